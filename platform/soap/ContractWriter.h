#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <string_view>
#include <vector>

#include "Registries.h"
#include "Remotable.h"

class QXmlStreamWriter;

namespace soap {

class TRemotableXS;

inline constexpr std::string_view kXmlSchemaInstance = "http://www.w3.org/2001/XMLSchema-instance";

// A member as its contract declares it: the name, the XML options and, for an
// optional member, whether it was assigned.
struct MemberInfo {
    std::string_view name;
    int options = kRequired;
    bool specified = false;
};

// Writes contracts as XML, each under the name and namespace of its
// registration. A contract's members are elements of its namespace, in member
// order: an optional member only once specified, a required one always; a
// nillable member that holds nothing (a null text, no object, an empty array) is
// written as nil.
class ContractWriter {
public:
    ContractWriter(QXmlStreamWriter& xml, const RemoteClassRegistry& classes);

    // The contract as the element of its registration; std::logic_error for a
    // class the registry does not know.
    void writeContract(const TRemotable& contract);

    // A contract's members, from its writeMembers.
    void text(const MemberInfo& member, const QString& value);
    void integer(const MemberInfo& member, qint64 value);
    void boolean(const MemberInfo& member, bool value);
    // A decimal or date-time object.
    void value(const MemberInfo& member, const TRemotableXS* value);
    void contract(const MemberInfo& member, const TRemotable* value);
    // The enumeration's XML value of the ordinal.
    void enumeration(const MemberInfo& member, std::string_view enumeration, int ordinal);
    // An array of contracts of the registered array type; each item is an element
    // named by the member's item-name registration, in the array type's namespace.
    template <typename Contract>
    void contracts(const MemberInfo& member, std::string_view arrayType,
                   const std::vector<std::unique_ptr<Contract>>& items) {
        std::vector<const TRemotable*> view;
        view.reserve(items.size());
        for (const auto& item : items) {
            view.push_back(item.get());
        }
        contractArray(member, arrayType, view);
    }

private:
    const RemoteClass& registrationOf(const TRemotable& contract) const;
    const RemoteClass& current() const { return *open_.back(); }
    bool leftOut(const MemberInfo& member) const;
    // True when the member is done with: an optional one not specified, or a
    // nillable one that holds nothing, written as nil.
    bool leftOutOrNil(const MemberInfo& member, bool holdsNothing);
    void writeNil(std::string_view ns, std::string_view name);
    void writeText(const MemberInfo& member, const QString& text);
    // The contract's element, named as given, with its members.
    void writeMembersOf(const TRemotable& contract, const RemoteClass& registration,
                        std::string_view ns, std::string_view name);
    void contractArray(const MemberInfo& member, std::string_view arrayType,
                       const std::vector<const TRemotable*>& items);

    QXmlStreamWriter& xml_;
    const RemoteClassRegistry& classes_;
    std::vector<const RemoteClass*> open_;  // the contracts being written, innermost last
};

// The contract as an XML document in UTF-8.
QByteArray toXml(const TRemotable& contract, const RemoteClassRegistry& classes);

}  // namespace soap
