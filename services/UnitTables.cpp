/*
 * Turns a unit's table into registry calls. registerUnit builds UnitTypes from the whole table
 * first, because the interfaces are registered before any class and their parameters already need
 * each type's namespace. The helpers then walk the table's rows in order. freightUnit expands the
 * shorter FreightUnit description into a full UnitTable, turning dotted namespace names into
 * data-contract namespaces.
 */
#include "UnitTables.h"

#include "Namespaces.h"
#include "OperationSignature.h"
#include "UnitTypes.h"
#include "Words.h"
#include "platform/soap/Remotable.h"

namespace services {

namespace {

using soap::PartSettings;

// The freight-management services' message settings of a parameter; none for
// integers, decimals, Booleans and date-times, which take the runtime's defaults.
std::optional<PartSettings> dataContractSettings(const UnitTypes& types, std::string_view type) {
    // Plain text has no namespace and may be nil; "wide text", variants and the other scalars are
    // not declared types and fall to the unknown-name case below.
    if (type == "text") {
        return PartSettings{"", soap::kNillable};
    }
    const UnitTypes::Type* declared = types.find(type);
    if (!declared) {
        return std::nullopt;
    }
    // Classes and arrays are nillable, enumerations and byte streams required, each in the
    // namespace UnitTypes gave it.
    switch (declared->kind) {
        case UnitTypes::Kind::Class:
        case UnitTypes::Kind::Array:
            return PartSettings{declared->xmlNamespace, soap::kNillable};
        case UnitTypes::Kind::Enumeration:
        case UnitTypes::Kind::ByteStream:
            return PartSettings{declared->xmlNamespace, soap::kRequired};
    }
    return std::nullopt;
}

// Under data-contract settings the result goes in an element named after the operation,
// "EnviarCTe" giving "EnviarCTeResult", in the result-wrapper namespace; under runtime defaults
// the result and every parameter carry no settings.
soap::Operation operationOf(const OperationSignature& signature, MessageSettings messages,
                            const UnitTypes& types) {
    soap::Operation operation;
    operation.name = signature.name;
    operation.resultType = signature.result;
    const bool dataContract = messages == MessageSettings::DataContract;
    if (dataContract) {
        operation.resultElement = operation.name + "Result";
        operation.resultSettings =
            PartSettings{dataContractNamespace(kResultWrappers), soap::kOptionalNillable};
    }
    for (const ParameterText& text : signature.parameters) {
        soap::Parameter parameter{std::string(text.name), std::string(text.type), text.direction,
                                  std::nullopt};
        if (dataContract) {
            parameter.settings = dataContractSettings(types, text.type);
        }
        operation.parameters.push_back(std::move(parameter));
    }
    return operation;
}

// The interface is registered before its operations, in table order; a malformed operation line
// throws from parseSignature after the interface and any earlier operations are already in the
// registry.
void registerInterface(const UnitTable& unit, const InterfaceRow& row, const UnitTypes& types,
                       soap::InvokableRegistry& registry) {
    const std::string unitName(unit.name);
    registry.registerInterface({unitName,
                                std::string(row.name),
                                std::string(row.guid),
                                row.xmlNamespace,
                                row.defaultAction,
                                row.style,
                                std::string(row.encoding),
                                {}});
    for (const std::string_view text : row.operations) {
        registry.registerOperation(unitName, row.name,
                                   operationOf(parseSignature(text), row.messages, types));
    }
}

// Copies the space-separated names into owned strings; a name's position is its member's ordinal.
std::vector<std::string> valuesOf(std::string_view text) {
    const std::vector<std::string_view> names = words(text);
    return {names.begin(), names.end()};
}

// Each type class is registered under its table name with the XML name UnitTypes derived, linked
// to its element class. The item names of its array members follow, matched on the type class's
// exact name. The element class comes last, with the same namespace and XML name, linked back.
void registerClasses(const UnitTable& unit, const UnitTypes& types,
                     soap::RemoteClassRegistry& registry) {
    const std::string unitName(unit.name);
    for (const UnitTypes::ClassPair& pair : types.classPairs()) {
        const UnitTypes::Type& type = types.at(pair.type);
        registry.registerClass({unitName, std::string(pair.type), type.xmlNamespace, type.xmlName,
                                soap::ClassRole::Type, std::string(pair.element)});
        for (const ItemNameRow& item : unit.itemNames) {
            if (item.className == pair.type) {
                registry.registerExternalName({unitName, std::string(item.className),
                                               std::string(item.member),
                                               soap::arrayItemExternalName(item.itemName)});
            }
        }
        if (!pair.element.empty()) {
            registry.registerClass({unitName, std::string(pair.element), type.xmlNamespace,
                                    type.xmlName, soap::ClassRole::Element,
                                    std::string(pair.type)});
        }
    }
}

}  // namespace

void registerUnit(const UnitTable& unit, soap::Registries& registries) {
    // Built from the whole table before anything is registered; it throws std::logic_error for a
    // name declared twice or an array of an unknown item type.
    const UnitTypes types(unit);
    for (const InterfaceRow& row : unit.interfaces) {
        registerInterface(unit, row, types, registries.interfaces);
    }
    const std::string unitName(unit.name);
    for (const ArrayRow& row : unit.arrays) {
        // at cannot fail here, since UnitTypes declared every array and enumeration row.
        const UnitTypes::Type& type = types.at(row.name);
        registries.classes.registerArray({unitName, std::string(row.name), type.xmlNamespace,
                                          type.xmlName, std::string(row.itemType)});
    }
    for (const EnumerationRow* row : unit.enumerations) {
        const UnitTypes::Type& type = types.at(row->name);
        registries.classes.registerEnumeration({unitName, std::string(row->name), type.xmlNamespace,
                                                type.xmlName, valuesOf(row->values)});
    }
    registerClasses(unit, types, registries.classes);
}

UnitTable freightUnit(const FreightUnit& unit) {
    const std::string ns(kDefaultServiceNamespace);
    // The default action is the default service namespace followed by the interface name and
    // "/%operationName%", as "ICTe/%operationName%".
    InterfaceRow interface {
        unit.interfaceName, unit.guid, ns,
            ns + std::string(unit.interfaceName) + "/%operationName%", soap::Style::Document,
            "utf-8", MessageSettings::DataContract, unit.operations
    };
    std::vector<ClassGroup> classes;
    classes.reserve(unit.classes.size());
    for (const DataContractGroup& group : unit.classes) {
        classes.push_back({dataContractNamespace(group.namespaceName), group.classes});
    }
    // The enumerations come from the catalogue by the unit's flag, not from the unit's own
    // description.
    return {unit.name,          {std::move(interface)}, unit.arrays, enumerationsOf(unit.flag),
            std::move(classes), unit.itemNames};
}

}  // namespace services
