#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace soap {

class ContractWriter;

// A contract class as the registry knows it: the unit that declares it and its
// name there (several units declare classes of the same name).
struct ClassRef {
    std::string_view unit;
    std::string_view name;
};

// The XML options of a contract member, kept in its property's index.
enum MemberOptions : int {
    kRequired = 0,
    kOptional = 1,  // may be absent
    kNillable = 4,  // may be sent as nil
    kOptionalNillable = kOptional | kNillable,
    kEmbeddedSchema = 128,  // a reference to an embedded schema
};

// The base of every data contract: a class the runtime can write as XML through
// its registration.
class TRemotable {
public:
    virtual ~TRemotable() = default;
    TRemotable(const TRemotable&) = delete;
    TRemotable& operator=(const TRemotable&) = delete;

    virtual ClassRef classRef() const = 0;
    // The members in their declared order, each through the writer's call of its kind.
    virtual void writeMembers(ContractWriter& out) const = 0;

protected:
    TRemotable() = default;
};

// An optional member's setter: stores the value (an object or array as given,
// without copying it) and marks the member specified.
template <typename Field, typename Value>
void assignSpecified(Field& field, bool& specified, Value&& value) {
    field = std::forward<Value>(value);
    specified = true;
}

// A contract's destruction, step by step: each element of an array of contracts
// freed in array order, then the array emptied.
template <typename Contract>
void freeElements(std::vector<std::unique_ptr<Contract>>& array) {
    for (auto& element : array) {
        element.reset();
    }
    array.clear();
}

}  // namespace soap
