/*
 * Keeps each registry as a vector in registration order. One helper appends a record and logs its
 * kind and index in the shared journal, so every journal entry can find its record again by
 * position. Look-ups scan linearly by unit and name and return the first match, so a later
 * duplicate is never found. Operations are appended inside their interface's record and journaled
 * with both indexes. Two free functions build and read item names and fill in the operation's SOAP
 * action.
 */
#include "Registries.h"

#include <algorithm>
#include <stdexcept>

namespace soap {

namespace {

template <typename Record>
const Record* findIn(const std::vector<Record>& records, std::string_view unit,
                     std::string_view name) {
    const auto found = std::find_if(records.begin(), records.end(), [&](const Record& record) {
        return record.unit == unit && record.name == name;
    });
    // The pointer aims into the vector, so it stays valid only until the next registration of that
    // kind reallocates it.
    return found == records.end() ? nullptr : &*found;
}

template <typename Record>
void add(std::vector<Record>& records, Record record, Journal& journal, RegistrationKind kind) {
    records.push_back(std::move(record));
    // After the push, size minus one is the new record's position; the listing reads records back
    // through this index.
    journal.record({kind, records.size() - 1});
}

constexpr std::string_view kOperationName = "%operationName%";
constexpr std::string_view kItemNameOpening = "[ArrayItemName=\"";
constexpr std::string_view kItemNameClosing = "\"]";

}  // namespace

// "Produto" gives [ArrayItemName="Produto"], the form arrayItemName takes apart again.
std::string arrayItemExternalName(std::string_view itemName) {
    return std::string(kItemNameOpening) + std::string(itemName) + std::string(kItemNameClosing);
}

std::string soapAction(const InvokableInterface& interface, const Operation& operation) {
    std::string action = interface.defaultAction;
    // Only the first placeholder is replaced: "urn:Svc#%operationName%" with operation "Adicionar"
    // gives "urn:Svc#Adicionar". An empty default action has no placeholder and comes back empty.
    const auto at = action.find(kOperationName);
    if (at != std::string::npos) {
        action.replace(at, kOperationName.size(), operation.name);
    }
    return action;
}

void RemoteClassRegistry::registerClass(RemoteClass remoteClass) {
    add(classes_, std::move(remoteClass), journal_, RegistrationKind::Class);
}

void RemoteClassRegistry::registerArray(ArrayType array) {
    add(arrays_, std::move(array), journal_, RegistrationKind::Array);
}

void RemoteClassRegistry::registerEnumeration(Enumeration enumeration) {
    add(enumerations_, std::move(enumeration), journal_, RegistrationKind::Enumeration);
}

void RemoteClassRegistry::registerExternalName(ExternalName name) {
    add(externalNames_, std::move(name), journal_, RegistrationKind::ExternalName);
}

const RemoteClass* RemoteClassRegistry::findClass(std::string_view unit,
                                                  std::string_view name) const {
    return findIn(classes_, unit, name);
}

const ArrayType* RemoteClassRegistry::findArray(std::string_view unit,
                                                std::string_view name) const {
    return findIn(arrays_, unit, name);
}

const Enumeration* RemoteClassRegistry::findEnumeration(std::string_view unit,
                                                        std::string_view name) const {
    return findIn(enumerations_, unit, name);
}

std::string RemoteClassRegistry::arrayItemName(std::string_view unit, std::string_view className,
                                               std::string_view member) const {
    // The first matching registration wins, and names not in the item form are skipped.
    for (const ExternalName& name : externalNames_) {
        const std::string_view external = name.externalName;
        if (name.unit == unit && name.className == className && name.member == member &&
            external.starts_with(kItemNameOpening) && external.ends_with(kItemNameClosing)) {
            // The length is the whole text minus both delimiters: [ArrayItemName="Produto"] is 25
            // characters, and 25 - 16 - 2 leaves the 7 of "Produto".
            return std::string(external.substr(
                kItemNameOpening.size(),
                external.size() - kItemNameOpening.size() - kItemNameClosing.size()));
        }
    }
    return {};
}

void InvokableRegistry::registerInterface(InvokableInterface interface) {
    add(interfaces_, std::move(interface), journal_, RegistrationKind::Interface);
}

void InvokableRegistry::registerOperation(std::string_view unit, std::string_view interfaceName,
                                          Operation operation) {
    const auto* found = findInterface(unit, interfaceName);
    if (!found) {
        throw std::logic_error("operation " + operation.name + " of an unregistered interface " +
                               std::string(interfaceName));
    }
    // findInterface returns a pointer into interfaces_, so its distance from the start is the
    // interface's index, which the journal needs.
    const auto index = static_cast<std::size_t>(found - interfaces_.data());
    auto& operations = interfaces_[index].operations;
    operations.push_back(std::move(operation));
    // The entry keeps both the interface's index and the operation's position within it, so the
    // listing can find the operation again.
    journal_.record({RegistrationKind::Operation, index, operations.size() - 1});
}

const InvokableInterface* InvokableRegistry::findInterface(std::string_view unit,
                                                           std::string_view name) const {
    return findIn(interfaces_, unit, name);
}

Registries& registries() {
    // A function-local static is built on the first call, thread-safely, and lives until the
    // program exits.
    static Registries instance;
    return instance;
}

}  // namespace soap
