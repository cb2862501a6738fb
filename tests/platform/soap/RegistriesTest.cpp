// The registries: look-ups by unit, the operations' actions, item names, and
// the listing of what was registered, in order.

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/soap/Registries.h"
#include "platform/soap/RegistryListing.h"

namespace {

// One registration of each kind, in a made-up unit.
class SmallRegistry : public testing::Test {
protected:
    // Each test gets fresh registries, filled in SetUp in the order the listing test expects.
    soap::Registries registries;

    void SetUp() override {
        // The default action holds %operationName%, which soapAction replaces with the operation's
        // name, giving urn:s#Send for Send.
        registries.interfaces.registerInterface({"U",
                                                 "IService",
                                                 "GUID",
                                                 "urn:s",
                                                 "urn:s#%operationName%",
                                                 soap::Style::Rpc,
                                                 "utf-8",
                                                 {}});
        // Registered after its interface; an operation for an interface the unit did not register
        // throws, as the last test shows.
        registries.interfaces.registerOperation("U", "IService", {"Send", "", "", {}, {}});
        registries.classes.registerArray({"U", "ArrayOfItem2", "urn:t", "ArrayOfItem", "Item3"});
        registries.classes.registerEnumeration({"U", "Kind2", "urn:e", "Kind", {"A", "B"}});
        // Item3 and Item2 refer to each other: Item3 is a type whose element is Item2, and Item2
        // is the element of Item3, listed as 'type, element Item2' and 'element of Item3'.
        registries.classes.registerClass(
            {"U", "Item3", "urn:t", "Item", soap::ClassRole::Type, "Item2"});
        // The bracketed text sets the item name of Item3's Parts array, which arrayItemName
        // returns as Part.
        registries.classes.registerExternalName(
            {"U", "Item3", "Parts", "[ArrayItemName=\"Part\"]"});
        registries.classes.registerClass(
            {"U", "Item2", "urn:t", "Item", soap::ClassRole::Element, "Item3"});
        registries.classes.registerClass({"U", "Lone", "urn:t", "Lone", soap::ClassRole::Type, ""});
    }
};

TEST_F(SmallRegistry, ListsEveryRegistrationButTheExternalNamesInOrder) {
    const std::vector<std::string> expected = {
        "U\tinterface\tIService\turn:s\tIService",
        "U\toperation\tIService.Send\turn:s\tSend",
        "U\tarray\tArrayOfItem2\turn:t\tArrayOfItem",
        "U\tenumeration\tKind2\turn:e\tKind",
        "U\tclass\tItem3\turn:t\tItem\ttype, element Item2",
        "U\tclass\tItem2\turn:t\tItem\telement of Item3",
        "U\tclass\tLone\turn:t\tLone\ttype",
    };
    EXPECT_EQ(soap::registrationLines(registries), expected);
    // The journal holds one entry per registration, eight in all, including the external name the
    // listing leaves out.
    EXPECT_EQ(registries.journal.entries().size(), expected.size() + 1);
}

TEST_F(SmallRegistry, FindsByUnitAndName) {
    EXPECT_EQ(registries.classes.findClass("U", "Item2")->role, soap::ClassRole::Element);
    // Look-ups are per unit: the same name in unit V finds nothing.
    EXPECT_EQ(registries.classes.findClass("V", "Item2"), nullptr);
    EXPECT_EQ(registries.classes.findArray("U", "ArrayOfItem2")->itemType, "Item3");
    EXPECT_EQ(registries.classes.findEnumeration("U", "Kind2")->values[1], "B");
    EXPECT_EQ(registries.classes.arrayItemName("U", "Item3", "Parts"), "Part");
    // A class with no external name for that member gives an empty string rather than an error.
    EXPECT_EQ(registries.classes.arrayItemName("U", "Item2", "Parts"), "");
}

TEST_F(SmallRegistry, AnOperationsActionIsTheDefaultWithItsName) {
    const auto& service = *registries.interfaces.findInterface("U", "IService");
    EXPECT_EQ(soap::soapAction(service, service.operations.at(0)), "urn:s#Send");
    soap::InvokableInterface silent = service;
    // With the default action cleared, soapAction gives an empty string, not a bare operation
    // name.
    silent.defaultAction.clear();
    EXPECT_EQ(soap::soapAction(silent, service.operations.at(0)), "");
}

TEST_F(SmallRegistry, RefusesAnOperationOfAnInterfaceTheUnitDidNotRegister) {
    // Both a unit and an interface name that do not match a registered interface throw
    // std::logic_error.
    EXPECT_THROW(registries.interfaces.registerOperation("V", "IService", {"Send"}),
                 std::logic_error);
    EXPECT_THROW(registries.interfaces.registerOperation("U", "IOther", {"Send"}),
                 std::logic_error);
}

}  // namespace
