// What the seven units register: every class, array type, enumeration,
// interface and operation under its namespace and XML name, unit after unit in
// link order, and the counts each unit is documented with.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Registered.h"
#include "platform/soap/Registries.h"
#include "platform/soap/RegistryListing.h"
#include "services/Units.h"

namespace {

using soap::RegistrationKind;

// Maps a journal entry to its unit; the entry's index points into the table for its kind, and
// Interface and Operation entries both index the interfaces table. An empty view is returned for a
// kind the switch does not list.
std::string_view unitOf(const soap::Registration& r) {
    const auto& classes = registered().classes;
    switch (r.kind) {
        case RegistrationKind::Interface:
        case RegistrationKind::Operation:
            return registered().interfaces.interfaces()[r.index].unit;
        case RegistrationKind::Class:
            return classes.classes()[r.index].unit;
        case RegistrationKind::Array:
            return classes.arrays()[r.index].unit;
        case RegistrationKind::Enumeration:
            return classes.enumerations()[r.index].unit;
        case RegistrationKind::ExternalName:
            return classes.externalNames()[r.index].unit;
    }
    return {};
}

// Counts journal entries of one kind in one unit; the bool adds as 0 or 1.
std::size_t count(std::string_view unit, RegistrationKind kind) {
    std::size_t n = 0;
    for (const soap::Registration& r : registered().journal.entries()) {
        n += r.kind == kind && unitOf(r) == unit;
    }
    return n;
}

// Reads the file named by EXPECTED_REGISTRATIONS, dropping blank lines and lines starting with
// '#'. A file that cannot be opened yields an empty list, which the size assertion below then
// reports.
std::vector<std::string> expectedLines() {
    std::ifstream in(EXPECTED_REGISTRATIONS);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.front() != '#') {
            lines.push_back(line);
        }
    }
    return lines;
}

// The fixed count of 1703 catches a truncated expectation file before the comparison; ASSERT_EQ
// stops at the first differing line and reports its 1-based position.
TEST(UnitRegistrations, AreTheServiceDescriptionsNamesInOrder) {
    const std::vector<std::string> expected = expectedLines();
    const std::vector<std::string> listed = soap::registrationLines(registered());
    ASSERT_EQ(expected.size(), 1703u);
    ASSERT_EQ(listed.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(listed[i], expected[i]) << "registration " << i + 1;
    }
}

struct UnitCounts {
    const char* unit;
    std::size_t interfaces, operations, typeClasses, elementClasses, arrays, enumerations;
};

void PrintTo(const UnitCounts& c, std::ostream* out) {
    *out << c.unit;
}

class CountsPerUnit : public testing::TestWithParam<UnitCounts> {};

// Interfaces, operations, arrays and enumerations are counted from the journal, while classes are
// counted from the class table and split by role.
TEST_P(CountsPerUnit, AreTheDocumentedOnes) {
    const UnitCounts& expected = GetParam();
    EXPECT_EQ(count(expected.unit, RegistrationKind::Interface), expected.interfaces);
    EXPECT_EQ(count(expected.unit, RegistrationKind::Operation), expected.operations);
    EXPECT_EQ(count(expected.unit, RegistrationKind::Array), expected.arrays);
    EXPECT_EQ(count(expected.unit, RegistrationKind::Enumeration), expected.enumerations);
    std::size_t types = 0;
    std::size_t elements = 0;
    for (const soap::RemoteClass& c : registered().classes.classes()) {
        if (c.unit == expected.unit) {
            (c.role == soap::ClassRole::Type ? types : elements) += 1;
        }
    }
    EXPECT_EQ(types, expected.typeClasses);
    EXPECT_EQ(elements, expected.elementClasses);
}

// Operations: 101, 42, 34, 11; 27 + 11 + 11; 1; 9.
INSTANTIATE_TEST_SUITE_P(Units, CountsPerUnit,
                         testing::Values(UnitCounts{"WSCargas", 1, 101, 234, 234, 89, 91},
                                         UnitCounts{"WSCTe", 1, 42, 119, 119, 49, 62},
                                         UnitCounts{"WSNFe", 1, 34, 87, 87, 30, 50},
                                         UnitCounts{"WSMDFe", 1, 11, 47, 47, 17, 32},
                                         UnitCounts{"WSIntegracaoRavex", 3, 49, 31, 4, 16, 0},
                                         UnitCounts{"WS_CEP", 1, 9, 1, 0, 1, 0},
                                         UnitCounts{"WSIntegracaoSafeTrace", 1, 1, 0, 0, 0, 0}));

// Interfaces and their operations first, then array types, enumerations and
// classes with their item names.
int stage(RegistrationKind kind) {
    // The rank a kind must not go below within one unit; -1 for an unlisted kind would break the
    // ordering check that follows it.
    switch (kind) {
        case RegistrationKind::Interface:
        case RegistrationKind::Operation:
            return 0;
        case RegistrationKind::Array:
            return 1;
        case RegistrationKind::Enumeration:
            return 2;
        case RegistrationKind::Class:
        case RegistrationKind::ExternalName:
            return 3;
    }
    return -1;
}

// A new unit starts whenever the unit changes and resets the stage to 0; within a unit the stage
// may only rise. A unit that returned later would be pushed twice, so the list would no longer
// equal linkOrder.
TEST(UnitRegistrations, RunUnitAfterUnitInLinkOrderEachInItsStages) {
    std::vector<std::string_view> units;
    int lastStage = 0;
    for (const soap::Registration& r : registered().journal.entries()) {
        if (units.empty() || units.back() != unitOf(r)) {
            units.push_back(unitOf(r));
            lastStage = 0;
        }
        EXPECT_GE(stage(r.kind), lastStage) << units.back();
        lastStage = stage(r.kind);
    }
    const std::vector<std::string_view> linkOrder = {
        "WSIntegracaoRavex", "WSIntegracaoSafeTrace", "WS_CEP", "WSCTe", "WSMDFe", "WSNFe",
        "WSCargas"};
    EXPECT_EQ(units, linkOrder);
}

// An item-name entry must sit in the journal between its type class and that class's element
// class.
TEST(UnitRegistrations, ItemNamesFollowTheirTypeClassBeforeItsElementClass) {
    struct ItemName {
        const char* unit;
        const char* typeClass;
        const char* member;
        const char* item;
        const char* elementClass;
    };
    for (const ItemName& expected :
         {ItemName{"WSCargas", "NotaFiscal4", "Produtos", "Produto", "NotaFiscal"},
          ItemName{"WSCTe", "CamposCCe2", "CampoCCe", "CampoCCe", "CamposCCe"}}) {
        EXPECT_EQ(
            registered().classes.arrayItemName(expected.unit, expected.typeClass, expected.member),
            expected.item);
        const auto& entries = registered().journal.entries();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].kind != RegistrationKind::ExternalName ||
                registered().classes.externalNames()[entries[i].index].className !=
                    expected.typeClass) {
                continue;
            }
            // Both neighbours must exist before they are indexed.
            ASSERT_TRUE(i > 0 && i + 1 < entries.size());
            EXPECT_EQ(registered().classes.classes()[entries[i - 1].index].name,
                      expected.typeClass);
            EXPECT_EQ(registered().classes.classes()[entries[i + 1].index].name,
                      expected.elementClass);
        }
    }
    // Exactly two item names in all, matching the two extra journal entries counted in the
    // initialization test.
    EXPECT_EQ(registered().classes.externalNames().size(), 2u);
}

// Enumeration values are the member names compared as exact UTF-8 text, accents included.
TEST(UnitRegistrations, EnumerationValuesAreTheMembersNamesAccentsIncluded) {
    const auto* conta = registered().classes.findEnumeration("WSCargas", "TipoContaBanco");
    ASSERT_NE(conta, nullptr);
    EXPECT_EQ(conta->values,
              (std::vector<std::string>{"Nenhum", "Corrente", "Poupança", "Salario"}));
    // The 51st of 56 members.
    const auto* embarcacao = registered().classes.findEnumeration("WSMDFe", "TipoEmbarcacao");
    ASSERT_NE(embarcacao, nullptr);
    ASSERT_EQ(embarcacao->values.size(), 56u);
    EXPECT_EQ(embarcacao->values[50], "LançamentoDeLinhas");
    EXPECT_EQ(embarcacao->values[55], "Psv");
    // The registered name and the XML name can differ: UnidadeMedida2 is written as UnidadeMedida.
    EXPECT_EQ(registered().classes.findEnumeration("WSCTe", "UnidadeMedida2")->xmlName,
              "UnidadeMedida");
}

// Uses its own Registries, not the shared one, so the other hosts never leak into the other tests.
// The first host builds the tracking namespace for interfaces, classes and arrays; the second,
// port included, builds the meat reader's namespace.
TEST(ServiceHosts, PlaceTheTrackingAndMeatReaderNamespaces) {
    soap::Registries registries;
    services::registerUnits(registries, {"rastreio.example", "leitor.example:8080"});
    const auto& interfaces = registries.interfaces;
    const std::string tracking = "http://rastreio.example/sivirafull/Service.asmx";
    EXPECT_EQ(
        interfaces.findInterface("WSIntegracaoRavex", "SiviraFullWebServiceHttpGet")->xmlNamespace,
        tracking);
    EXPECT_EQ(
        interfaces.findInterface("WSIntegracaoRavex", "SiviraFullWebServiceSoap")->defaultAction,
        tracking + "/%operationName%");
    EXPECT_EQ(registries.classes.findClass("WSIntegracaoRavex", "Retorno")->xmlNamespace, tracking);
    EXPECT_EQ(registries.classes.findArray("WSIntegracaoRavex", "ArrayOfItem")->xmlNamespace,
              tracking);
    EXPECT_EQ(interfaces.findInterface("WSIntegracaoSafeTrace", "LeitorCarnesWS")->xmlNamespace,
              "http://leitor.example:8080");
}

// Works on the runtime's global registries. A second initializeUnits adds nothing, and neither
// finalizeUnits call removes entries; the 1705 new entries are the 1703 listed lines plus the 2
// item names.
TEST(UnitInitialization, RegistersIntoTheRuntimeOnceAndUnregistersNothing) {
    const std::size_t before = soap::registries().journal.entries().size();
    services::initializeUnits({});
    const std::size_t once = soap::registries().journal.entries().size();
    services::initializeUnits({});
    services::finalizeUnits();
    services::finalizeUnits();
    EXPECT_EQ(once - before, 1705u);  // 1703 listed, 2 item names
    EXPECT_EQ(soap::registries().journal.entries().size(), once);
}

}  // namespace
