/*
 * Turns the shared journal into tab-separated lines, in registration order. Each entry's record is
 * fetched by its stored index from the registry of its kind. External-name entries are filtered
 * out and produce no line.
 */
#include "RegistryListing.h"

namespace soap {

namespace {

// Puts a tab before each field once the text is non-empty.
std::string line(std::initializer_list<std::string_view> fields) {
    std::string text;
    for (const std::string_view field : fields) {
        if (!text.empty()) {
            text += '\t';
        }
        text += field;
    }
    return text;
}

// Examples: "type" when there is no partner, "type, element NotaFiscal", or "element of
// NotaFiscal4".
std::string pairing(const RemoteClass& remoteClass) {
    if (remoteClass.role == ClassRole::Element) {
        return "element of " + remoteClass.partner;
    }
    return remoteClass.partner.empty() ? "type" : "type, element " + remoteClass.partner;
}

std::string lineOf(const Registries& registries, const Registration& registration) {
    const auto& classes = registries.classes;
    switch (registration.kind) {
        case RegistrationKind::Interface: {
            const auto& i = registries.interfaces.interfaces()[registration.index];
            // An interface has no separate XML name, so its name fills both the name and XML-name
            // fields.
            return line({i.unit, "interface", i.name, i.xmlNamespace, i.name});
        }
        case RegistrationKind::Operation: {
            const auto& i = registries.interfaces.interfaces()[registration.index];
            const auto& o = i.operations[registration.operation];
            // The operation is listed as "Interface.Operation" under the interface's namespace,
            // with its bare name as the XML name.
            return line({i.unit, "operation", i.name + "." + o.name, i.xmlNamespace, o.name});
        }
        case RegistrationKind::Class: {
            const auto& c = classes.classes()[registration.index];
            return line({c.unit, "class", c.name, c.xmlNamespace, c.xmlName, pairing(c)});
        }
        case RegistrationKind::Array: {
            const auto& a = classes.arrays()[registration.index];
            return line({a.unit, "array", a.name, a.xmlNamespace, a.xmlName});
        }
        case RegistrationKind::Enumeration: {
            const auto& e = classes.enumerations()[registration.index];
            return line({e.unit, "enumeration", e.name, e.xmlNamespace, e.xmlName});
        }
        // External names yield an empty line here; registrationLines never asks for one, since it
        // skips them first.
        case RegistrationKind::ExternalName:
            break;
    }
    return {};
}

}  // namespace

std::vector<std::string> registrationLines(const Registries& registries) {
    std::vector<std::string> lines;
    for (const Registration& registration : registries.journal.entries()) {
        if (registration.kind != RegistrationKind::ExternalName) {
            lines.push_back(lineOf(registries, registration));
        }
    }
    return lines;
}

}  // namespace soap
