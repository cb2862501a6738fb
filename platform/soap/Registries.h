#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The runtime's registries: what the units register when the module loads, kept
// in the order they register it. Every record names its unit, since several
// units register types of the same name.
namespace soap {

enum class ClassRole { Type, Element };

// A contract class under its XML name. A type class maps a complex type; an
// element class maps the top-level element of the same name and derives from
// its type class, so both share one XML name and namespace.
struct RemoteClass {
    std::string unit;
    std::string name;
    std::string xmlNamespace;
    std::string xmlName;
    ClassRole role = ClassRole::Type;
    // The type's element class, or the element's type class; empty for a type
    // class without an element.
    std::string partner;
};

// A dynamic array of a contract class, an enumeration or a scalar ("string",
// "Integer", "Variant", "Byte").
struct ArrayType {
    std::string unit;
    std::string name;
    std::string xmlNamespace;
    std::string xmlName;
    std::string itemType;
};

// An enumeration; its XML values are its members' names, in ordinal order.
struct Enumeration {
    std::string unit;
    std::string name;
    std::string xmlNamespace;
    std::string xmlName;
    std::vector<std::string> values;
};

// The external name of a class member; for an array member it names the element
// of each item, as [ArrayItemName="Produto"].
struct ExternalName {
    std::string unit;
    std::string className;
    std::string member;
    std::string externalName;
};

// The external name that names each item of an array member: [ArrayItemName="Produto"].
std::string arrayItemExternalName(std::string_view itemName);

enum class Style { Rpc, Document };
enum class Direction { In, InOut, Out };

// The registered settings of a message part (a parameter or the result): its
// namespace ("" for none) and its XML options.
struct PartSettings {
    std::string xmlNamespace;
    int options = 0;

    bool operator==(const PartSettings&) const = default;
};

// A parameter; without settings it takes the runtime's defaults.
struct Parameter {
    std::string name;
    std::string type;
    Direction direction = Direction::In;
    std::optional<PartSettings> settings;
};

struct Operation {
    std::string name;
    std::string resultType;  // empty when the operation returns nothing
    // The element that carries the result, when registered.
    std::string resultElement;
    std::optional<PartSettings> resultSettings;
    std::vector<Parameter> parameters;
};

// An invokable interface: its identifier, namespace, default SOAP action (with
// "%operationName%" standing for each operation's name; empty for none), style,
// WSDL encoding and operations in interface order.
struct InvokableInterface {
    std::string unit;
    std::string name;
    std::string guid;
    std::string xmlNamespace;
    std::string defaultAction;
    Style style = Style::Rpc;
    std::string encoding;
    std::vector<Operation> operations;
};

// The interface's default action with the operation's name in it; empty when the
// interface registered none.
std::string soapAction(const InvokableInterface& interface, const Operation& operation);

enum class RegistrationKind { Interface, Operation, Class, Array, Enumeration, ExternalName };

// One registration, in the order made: the record's index in its registry (for
// an operation, its interface's index and its own within the interface).
struct Registration {
    RegistrationKind kind;
    std::size_t index;
    std::size_t operation = 0;
};

class Journal {
public:
    void record(const Registration& registration) { entries_.push_back(registration); }
    const std::vector<Registration>& entries() const { return entries_; }

private:
    std::vector<Registration> entries_;
};

class RemoteClassRegistry {
public:
    explicit RemoteClassRegistry(Journal& journal) : journal_(journal) {}
    RemoteClassRegistry(const RemoteClassRegistry&) = delete;
    RemoteClassRegistry& operator=(const RemoteClassRegistry&) = delete;

    void registerClass(RemoteClass remoteClass);
    void registerArray(ArrayType array);
    void registerEnumeration(Enumeration enumeration);
    void registerExternalName(ExternalName name);

    const std::vector<RemoteClass>& classes() const { return classes_; }
    const std::vector<ArrayType>& arrays() const { return arrays_; }
    const std::vector<Enumeration>& enumerations() const { return enumerations_; }
    const std::vector<ExternalName>& externalNames() const { return externalNames_; }

    // Look-ups by unit and name; null when not registered.
    const RemoteClass* findClass(std::string_view unit, std::string_view name) const;
    const ArrayType* findArray(std::string_view unit, std::string_view name) const;
    const Enumeration* findEnumeration(std::string_view unit, std::string_view name) const;
    // The item element's name registered for an array member; empty when none.
    std::string arrayItemName(std::string_view unit, std::string_view className,
                              std::string_view member) const;

private:
    Journal& journal_;
    std::vector<RemoteClass> classes_;
    std::vector<ArrayType> arrays_;
    std::vector<Enumeration> enumerations_;
    std::vector<ExternalName> externalNames_;
};

class InvokableRegistry {
public:
    explicit InvokableRegistry(Journal& journal) : journal_(journal) {}
    InvokableRegistry(const InvokableRegistry&) = delete;
    InvokableRegistry& operator=(const InvokableRegistry&) = delete;

    // The interface without its operations, which follow one by one.
    void registerInterface(InvokableInterface interface);
    // Adds an operation, with its parameter and result settings, to a registered
    // interface; std::logic_error when the unit registered no such interface.
    void registerOperation(std::string_view unit, std::string_view interfaceName,
                           Operation operation);

    const std::vector<InvokableInterface>& interfaces() const { return interfaces_; }
    const InvokableInterface* findInterface(std::string_view unit, std::string_view name) const;

private:
    Journal& journal_;
    std::vector<InvokableInterface> interfaces_;
};

// Both registries and the order of their registrations.
struct Registries {
    Journal journal;
    RemoteClassRegistry classes{journal};
    InvokableRegistry interfaces{journal};
};

// The runtime's own registries, for the life of the module.
Registries& registries();

}  // namespace soap
