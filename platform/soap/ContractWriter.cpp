/*
 * Writes a TRemotable contract as XML with QXmlStreamWriter, looking up each class's XML namespace
 * and name in a RemoteClassRegistry. The contract calls back the typed member methods through
 * writeMembers, and each method writes one child element in the namespace of the class open at
 * that moment. The open classes form a stack pushed and popped around every nested contract.
 * Optional members that were not specified are skipped, and nillable members holding nothing
 * become xsi:nil elements. toXml wraps one contract in a document that declares the xsi prefix.
 */
#include "ContractWriter.h"

#include <QXmlStreamWriter>

#include <stdexcept>

#include "XSValues.h"

namespace soap {

namespace {

// Uses the view's length, so the text needs no terminating null.
QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool nillable(const MemberInfo& member) {
    return (member.options & kNillable) != 0;
}

}  // namespace

ContractWriter::ContractWriter(QXmlStreamWriter& xml, const RemoteClassRegistry& classes)
    : xml_(xml), classes_(classes) {}

// An unregistered class throws logic_error naming the class and its unit.
const RemoteClass& ContractWriter::registrationOf(const TRemotable& contract) const {
    const ClassRef ref = contract.classRef();
    const RemoteClass* registration = classes_.findClass(ref.unit, ref.name);
    if (!registration) {
        throw std::logic_error("class " + std::string(ref.name) + " of " + std::string(ref.unit) +
                               " is not registered");
    }
    return *registration;
}

void ContractWriter::writeContract(const TRemotable& contract) {
    const RemoteClass& registration = registrationOf(contract);
    writeMembersOf(contract, registration, registration.xmlNamespace, registration.xmlName);
}

void ContractWriter::writeMembersOf(const TRemotable& contract, const RemoteClass& registration,
                                    std::string_view ns, std::string_view name) {
    xml_.writeStartElement(qs(ns), qs(name));
    // Pushed before and popped after writeMembers, so the stack follows the element nesting while
    // members are written.
    open_.push_back(&registration);
    contract.writeMembers(*this);
    open_.pop_back();
    xml_.writeEndElement();
}

bool ContractWriter::leftOut(const MemberInfo& member) const {
    // Only members marked kOptional can be left out, and only when not specified.
    return (member.options & kOptional) != 0 && !member.specified;
}

bool ContractWriter::leftOutOrNil(const MemberInfo& member, bool holdsNothing) {
    if (leftOut(member)) {
        return true;
    }
    // A nillable member with no value becomes an xsi:nil element; a non-nillable one falls
    // through, and its caller writes it empty.
    if (holdsNothing && nillable(member)) {
        writeNil(current().xmlNamespace, member.name);
        return true;
    }
    return false;
}

void ContractWriter::writeNil(std::string_view ns, std::string_view name) {
    xml_.writeStartElement(qs(ns), qs(name));
    xml_.writeAttribute(qs(kXmlSchemaInstance), QStringLiteral("nil"), QStringLiteral("true"));
    xml_.writeEndElement();
}

void ContractWriter::writeText(const MemberInfo& member, const QString& text) {
    xml_.writeTextElement(qs(current().xmlNamespace), qs(member.name), text);
}

void ContractWriter::text(const MemberInfo& member, const QString& value) {
    // Only a null QString counts as nothing; an empty non-null string is written as an empty
    // element.
    if (!leftOutOrNil(member, value.isNull())) {
        writeText(member, value);
    }
}

void ContractWriter::integer(const MemberInfo& member, qint64 value) {
    // Integers and booleans always hold a value, so only optionality can leave them out.
    if (!leftOut(member)) {
        writeText(member, QString::number(value));
    }
}

void ContractWriter::boolean(const MemberInfo& member, bool value) {
    if (!leftOut(member)) {
        writeText(member, value ? QStringLiteral("true") : QStringLiteral("false"));
    }
}

void ContractWriter::value(const MemberInfo& member, const TRemotableXS* value) {
    if (!leftOutOrNil(member, !value)) {
        writeText(member, value ? value->xmlText() : QString());
    }
}

void ContractWriter::contract(const MemberInfo& member, const TRemotable* value) {
    if (leftOutOrNil(member, !value)) {
        return;
    }
    // Reached with null only for a member that is not nillable; an empty element then stands for
    // it.
    if (!value) {
        xml_.writeEmptyElement(qs(current().xmlNamespace), qs(member.name));
    } else {
        // A nested contract takes its parent class's namespace and the member's name, not its own
        // registered element name.
        writeMembersOf(*value, registrationOf(*value), current().xmlNamespace, member.name);
    }
}

void ContractWriter::enumeration(const MemberInfo& member, std::string_view enumeration,
                                 int ordinal) {
    if (leftOut(member)) {
        return;
    }
    const Enumeration* registered = classes_.findEnumeration(current().unit, enumeration);
    // The ordinal indexes the registered value names: with three names, ordinals 0 to 2 are
    // written and 3 or -1 throws, as does an unregistered enumeration.
    if (!registered || ordinal < 0 ||
        static_cast<std::size_t>(ordinal) >= registered->values.size()) {
        throw std::logic_error("no value " + std::to_string(ordinal) + " of enumeration " +
                               std::string(enumeration));
    }
    writeText(member,
              QString::fromStdString(registered->values[static_cast<std::size_t>(ordinal)]));
}

void ContractWriter::contractArray(const MemberInfo& member, std::string_view arrayType,
                                   const std::vector<const TRemotable*>& items) {
    // An empty vector counts as nothing: a nillable array becomes xsi:nil, otherwise an empty
    // wrapper element is written with no items.
    if (leftOutOrNil(member, items.empty())) {
        return;
    }
    const ArrayType* array = classes_.findArray(current().unit, arrayType);
    if (!array) {
        throw std::logic_error("array type " + std::string(arrayType) + " is not registered");
    }
    // The item-name registration is the declaring type class's, also when an
    // element class is being written.
    const RemoteClass& owner = current();
    const std::string& declaring = owner.role == ClassRole::Element ? owner.partner : owner.name;
    std::string itemName = classes_.arrayItemName(owner.unit, declaring, member.name);
    // Without a registered item name, the item class's XML name is used, else the array's item
    // type name as it stands.
    if (itemName.empty()) {
        const RemoteClass* item = classes_.findClass(owner.unit, array->itemType);
        itemName = item ? item->xmlName : array->itemType;
    }
    xml_.writeStartElement(qs(owner.xmlNamespace), qs(member.name));
    for (const TRemotable* item : items) {
        // A null item is always written as nil, whatever the member's options.
        if (item) {
            writeMembersOf(*item, registrationOf(*item), array->xmlNamespace, itemName);
        } else {
            writeNil(array->xmlNamespace, itemName);
        }
    }
    xml_.writeEndElement();
}

QByteArray toXml(const TRemotable& contract, const RemoteClassRegistry& classes) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    // Declared before the root element, so every nil attribute below uses this one xsi prefix.
    xml.writeNamespace(qs(kXmlSchemaInstance), QStringLiteral("xsi"));
    ContractWriter(xml, classes).writeContract(contract);
    xml.writeEndDocument();
    return bytes;
}

}  // namespace soap
