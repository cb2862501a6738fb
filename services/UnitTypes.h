#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "UnitTables.h"

namespace services {

// The types a unit declares, by name, with the namespace and XML name each is
// registered under: known before anything is registered, since the interfaces
// come first and their parameters name the types.
class UnitTypes {
public:
    enum class Kind { Class, Enumeration, Array, ByteStream };

    struct Type {
        Kind kind;
        std::string xmlNamespace;
        std::string xmlName;
    };

    // A type class with its element class (empty for none), in table order.
    struct ClassPair {
        std::string_view type;
        std::string_view element;
    };

    explicit UnitTypes(const UnitTable& unit);

    // Null for a scalar or a name the unit does not declare.
    const Type* find(std::string_view name) const;
    const Type& at(std::string_view name) const;
    const std::vector<ClassPair>& classPairs() const { return classPairs_; }

private:
    void addClasses(const ClassGroup& group);
    void addArray(const ArrayRow& row);
    // std::logic_error for a name the unit already declares.
    void declare(std::string_view name, Type type);
    // The name without a numeric suffix that marks a class name taken in the unit.
    std::string_view xmlNameOfClass(std::string_view name) const;

    std::unordered_map<std::string_view, Type> types_;
    std::vector<ClassPair> classPairs_;
};

}  // namespace services
