/*
 * Registers every unit's table, in link order, into the runtime's registries, at the first
 * initialisation only, using a counter of loads.
 */
#include "Units.h"

#include "UnitTables.h"
#include "platform/soap/Registries.h"

namespace services {

namespace {

using UnitTableOf = UnitTable (*)(const ServiceHosts&);

constexpr UnitTableOf kUnitsInLinkOrder[] = {
    wsIntegracaoRavex, wsIntegracaoSafeTrace, wsCep, wsCTe, wsMDFe, wsNFe, wsCargas};

int initializations = 0;

}  // namespace

void registerUnits(soap::Registries& registries, const ServiceHosts& hosts) {
    for (const UnitTableOf tableOf : kUnitsInLinkOrder) {
        registerUnit(tableOf(hosts), registries);
    }
}

void initializeUnits(const ServiceHosts& hosts) {
    // Compares the count from before the increment, so only the first call registers.
    if (initializations++ == 0) {
        registerUnits(soap::registries(), hosts);
    }
}

void finalizeUnits() {
    if (initializations > 0) {
        // Never drops below zero, even for an unmatched finalisation.
        --initializations;
    }
}

}  // namespace services
