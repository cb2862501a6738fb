// soap-registry: what the module registers with the SOAP runtime when it loads,
// one tab-separated line per registration, so that the registry can be compared
// with the services' descriptions.

#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/soap/Registries.h"
#include "platform/soap/RegistryListing.h"
#include "services/Units.h"

namespace {

constexpr const char* kUsage =
    "usage: soap-registry --list [options]\n"
    "Prints every registration of the seven service units, in registration order:\n"
    "unit, kind (interface, operation, class, array, enumeration), name, namespace,\n"
    "XML name and, for a class, its element/type pairing, separated by tabs.\n"
    "  --list                     print the registrations\n"
    "  --tracking-host HOST       the tracking service's host (default localhost)\n"
    "  --meat-reader-host HOST    the meat-reader service's host (default localhost)\n"
    "  --help                     this text\n";

// Every command-line error goes to standard error, followed by the usage text, and ends the
// program with status 2.
[[noreturn]] void usageError(const std::string& message) {
    std::cerr << "soap-registry: " << message << '\n' << kUsage;
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    services::ServiceHosts hosts;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // This consumes the following argument as the option's value. A value-taking option in
        // last position is a usage error.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                usageError(argument + " needs a value");
            }
            return argv[++i];
        };
        // --help prints the usage and exits 0 at once, whatever came before it; arguments after it
        // are not checked.
        if (argument == "--help") {
            std::cout << kUsage;
            return 0;
        } else if (argument == "--list") {
            list = true;
        } else if (argument == "--tracking-host") {
            hosts.tracking = value();
        } else if (argument == "--meat-reader-host") {
            hosts.meatReader = value();
        } else {
            usageError("unknown option " + argument);
        }
    }
    // Host options alone do nothing: without --list the program exits with status 2 before
    // registering anything.
    if (!list) {
        usageError("nothing to do without --list");
    }
    soap::Registries registries;
    // Units are registered with the hosts parsed above, then listed through registrationLines, one
    // output line per string.
    services::registerUnits(registries, hosts);
    for (const std::string& line : soap::registrationLines(registries)) {
        std::cout << line << '\n';
    }
    return 0;
}
