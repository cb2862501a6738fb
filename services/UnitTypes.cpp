/*
 * Builds a unit's name-to-Type map in a fixed order. Class pairs come first, then the classes' XML
 * names once every class name is known, then enumerations. Arrays come last, because they copy
 * their item type's namespace and XML name and so need those entries already present. Keys are
 * views into the unit's table text, which must outlive the map, and each name may be declared only
 * once.
 */
#include "UnitTypes.h"

#include <stdexcept>

#include "Namespaces.h"
#include "Words.h"

namespace services {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The scalar items of arrays: their XML names and namespace.
struct ScalarItem {
    std::string_view type;
    std::string_view xmlName;
};
// Scalar array items and their XML names; an array of these lives in the serialization arrays
// namespace.
constexpr ScalarItem kScalarItems[] = {
    {"string", "string"}, {"Integer", "int"}, {"Variant", "anyType"}};
// An item type "Byte" makes the row a byte stream rather than an array.
constexpr std::string_view kByteItem = "Byte";
constexpr std::string_view kArrayPrefix = "ArrayOf";

}  // namespace

UnitTypes::UnitTypes(const UnitTable& unit) {
    for (const ClassGroup& group : unit.classes) {
        addClasses(group);
    }
    for (auto& [name, type] : types_) {
        type.xmlName = xmlNameOfClass(name);
    }
    for (const EnumerationRow* row : unit.enumerations) {
        declare(row->name, Type{Kind::Enumeration, dataContractNamespace(row->namespaceName),
                                std::string(row->xmlName.empty() ? row->name : row->xmlName)});
    }
    for (const ArrayRow& row : unit.arrays) {
        addArray(row);
    }
}

void UnitTypes::addClasses(const ClassGroup& group) {
    for (const std::string_view entry : words(group.classes)) {
        const auto slash = entry.find('/');
        ClassPair pair{entry.substr(0, slash), slash == std::string_view::npos
                                                   ? std::string_view()
                                                   : entry.substr(slash + 1)};
        classPairs_.push_back(pair);
        declare(pair.type, Type{Kind::Class, group.xmlNamespace, {}});
        if (!pair.element.empty()) {
            declare(pair.element, Type{Kind::Class, group.xmlNamespace, {}});
        }
    }
}

std::string_view UnitTypes::xmlNameOfClass(std::string_view name) const {
    // The shortest numeric suffix from 2 up whose removal leaves another class's
    // name: "CTe4" is "CTe", "...knUzgH842" is "...knUzgH84", "Table1" stays.
    for (std::size_t length = 1; length < name.size() && isDigit(name[name.size() - length]);
         ++length) {
        const std::string_view suffix = name.substr(name.size() - length);
        const std::string_view rest = name.substr(0, name.size() - length);
        // A suffix starting with '0', or the single digit "1", never counts. The loop stops at the
        // first non-digit and never strips the whole name. Only a rest that names a class
        // qualifies, so "Observacao4" becomes "Observacao" because "Observacao" is a class of the
        // unit.
        const bool numbered = suffix.front() != '0' && !(length == 1 && suffix == "1");
        const auto taken = types_.find(rest);
        if (numbered && taken != types_.end() && taken->second.kind == Kind::Class) {
            return rest;
        }
    }
    return name;
}

// The namespace has three sources. A byte stream goes to the message namespace with no item name,
// a declared item lends its own namespace and XML name, and a scalar takes the arrays namespace;
// any other item type throws.
void UnitTypes::addArray(const ArrayRow& row) {
    Type array{Kind::Array, {}, std::string(row.name)};
    std::string_view itemXmlName;
    if (row.itemType == kByteItem) {
        array.kind = Kind::ByteStream;
        array.xmlNamespace = kMessageNamespace;
    } else if (const Type* item = find(row.itemType)) {
        array.xmlNamespace = item->xmlNamespace;
        itemXmlName = item->xmlName;
    } else {
        for (const ScalarItem& scalar : kScalarItems) {
            if (scalar.type == row.itemType) {
                array.xmlNamespace = kArraysNamespace;
                itemXmlName = scalar.xmlName;
            }
        }
        if (itemXmlName.empty()) {
            throw std::logic_error("array " + std::string(row.name) + " of an unknown type " +
                                   std::string(row.itemType));
        }
    }
    // Only "ArrayOf..." names are renamed after the item: "ArrayOfCTe2" of "CTe3", whose XML name
    // is "CTe", becomes "ArrayOfCTe"; "StreamBody" keeps its name.
    if (row.name.starts_with(kArrayPrefix) && !itemXmlName.empty()) {
        array.xmlName = std::string(kArrayPrefix) + std::string(itemXmlName);
    }
    declare(row.name, std::move(array));
}

void UnitTypes::declare(std::string_view name, Type type) {
    // The first declaration stays and the duplicate throws, which stops construction of the whole
    // unit's types.
    if (!types_.emplace(name, std::move(type)).second) {
        throw std::logic_error(std::string(name) + " is declared twice in its unit");
    }
}

const UnitTypes::Type* UnitTypes::find(std::string_view name) const {
    const auto found = types_.find(name);
    return found == types_.end() ? nullptr : &found->second;
}

const UnitTypes::Type& UnitTypes::at(std::string_view name) const {
    const Type* type = find(name);
    if (!type) {
        throw std::logic_error("unknown type " + std::string(name));
    }
    return *type;
}

}  // namespace services
