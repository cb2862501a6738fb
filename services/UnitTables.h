#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Units.h"
#include "platform/soap/Registries.h"

// The units' tables and the one registration that reads them. The names are
// data: each unit lists its interfaces with their operations, its array types,
// enumerations and contract classes in the order it registers them.
namespace services {

// An array type and the type of its items: a class, an enumeration, or "string",
// "Integer", "Variant", "Byte".
struct ArrayRow {
    std::string_view name;
    std::string_view itemType;
};

// A namespace's contract classes, separated by spaces: "Type/Element" is a type
// class with its element class, "Type" alone a type class without one. A class
// whose name ends in a numeric suffix (2, 3, ...) that marks a name already taken
// in the unit is registered under the name without it.
struct ClassGroup {
    std::string xmlNamespace;
    std::string_view classes;
};

// The same with the dotted name of a data-contract namespace.
struct DataContractGroup {
    std::string_view namespaceName;
    std::string_view classes;
};

// The item element's name of an array member of a type class.
struct ItemNameRow {
    std::string_view className;
    std::string_view member;
    std::string_view itemName;
};

// Units that declare an enumeration, as flags.
enum UnitFlag : unsigned { kCa = 1, kCT = 2, kNF = 4, kMD = 8 };

// An enumeration: its members' names in ordinal order, separated by spaces, and
// the freight-management units that declare it.
struct EnumerationRow {
    std::string_view name;
    std::string_view namespaceName;  // a data-contract namespace's dotted name
    std::string_view values;
    unsigned units;
    std::string_view xmlName = {};  // when not the name
};

// Whether the operations carry the data-contract message settings of the
// freight-management services or take the runtime's defaults.
enum class MessageSettings { RuntimeDefaults, DataContract };

// An interface and its operations in interface order, each written
// "Name(parameter Type, ...) -> Result": a type is a class, array or enumeration
// of the unit or one of text, wide text, integer, Boolean, decimal, date-time,
// variant; "in-out" or "out" after a parameter gives its direction; "nothing" is
// no result.
struct InterfaceRow {
    std::string_view name;
    std::string_view guid;
    std::string xmlNamespace;
    std::string defaultAction;  // empty for none
    soap::Style style;
    std::string_view encoding;
    MessageSettings messages;
    std::span<const std::string_view> operations;
};

struct UnitTable {
    std::string_view name;
    std::vector<InterfaceRow> interfaces;
    std::span<const ArrayRow> arrays;
    std::vector<const EnumerationRow*> enumerations;
    std::vector<ClassGroup> classes;
    std::span<const ItemNameRow> itemNames;
};

// Registers the unit: its interfaces, each followed by its operations with their
// parameter entries; then its array types, enumerations and classes, each type
// class followed by the item-name entries of its array members and its element
// class.
void registerUnit(const UnitTable& unit, soap::Registries& registries);

// A freight-management unit: one interface in the default service namespace
// with the action "<namespace><name>/%operationName%", document style, "utf-8"
// and data-contract message settings; its classes in data-contract namespaces.
struct FreightUnit {
    std::string_view name;
    UnitFlag flag;
    std::string_view interfaceName;
    std::string_view guid;
    std::span<const std::string_view> operations;
    std::span<const ArrayRow> arrays;
    std::span<const DataContractGroup> classes;
    std::span<const ItemNameRow> itemNames = {};
};
UnitTable freightUnit(const FreightUnit& unit);

// The enumerations a freight-management unit declares, in catalogue order.
std::vector<const EnumerationRow*> enumerationsOf(UnitFlag unit);

UnitTable wsIntegracaoRavex(const ServiceHosts& hosts);
UnitTable wsIntegracaoSafeTrace(const ServiceHosts& hosts);
UnitTable wsCep(const ServiceHosts& hosts);
UnitTable wsCTe(const ServiceHosts& hosts);
UnitTable wsMDFe(const ServiceHosts& hosts);
UnitTable wsNFe(const ServiceHosts& hosts);
UnitTable wsCargas(const ServiceHosts& hosts);

}  // namespace services
