#pragma once

#include <string>

namespace soap {
struct Registries;
}

// The client-side data contracts and service interfaces of seven outside SOAP
// services, one unit per service. Registering them is all the module does with
// them: nothing obtains a proxy, calls an operation or reads a registration back.
namespace services {

// The hosts of the two providers whose namespaces are URLs on their own host:
// deployment settings, never constants of the module.
struct ServiceHosts {
    std::string tracking = "localhost";
    std::string meatReader = "localhost";
};

// Every unit's registrations, unit after unit in link order: WSIntegracaoRavex,
// WSIntegracaoSafeTrace, WS_CEP, WSCTe, WSMDFe, WSNFe, WSCargas.
void registerUnits(soap::Registries& registries, const ServiceHosts& hosts);

// The units' initialisations and finalisations at the library's load and unload.
// The first initialisation registers into the runtime's registries, later ones
// only count; finalisations count down and unregister nothing, since the
// registries belong to the runtime.
void initializeUnits(const ServiceHosts& hosts);
void finalizeUnits();

}  // namespace services
