#pragma once

#include "platform/soap/Registries.h"
#include "services/Units.h"

// The seven units' registrations with the default hosts, made once per test
// program.
inline const soap::Registries& registered() {
    static soap::Registries instance;
    static const bool made = (services::registerUnits(instance, {}), true);
    (void)made;
    return instance;
}
