#include "Exports.h"

#include "DeploymentSettings.h"
#include "Module.h"
#include "services/Units.h"

namespace {

// A failure inside an export ends the call; it cannot unwind into a host of any
// language, so it goes to the module's error handling instead.
template <typename Action>
void guardedExport(Action&& action) {
    try {
        action();
    } catch (...) {
        module::reportFailure(std::current_exception());
    }
}

// The services' hosts that the deployment names; the others keep their defaults,
// all of them when the settings file is refused (the data module says why).
services::ServiceHosts serviceHosts() {
    DeploymentSettings settings;
    try {
        settings = DeploymentSettings::load();
    } catch (const SettingsFileRefused&) {
    }
    services::ServiceHosts hosts;
    if (!settings.trackingServiceHost.empty()) {
        hosts.tracking = settings.trackingServiceHost;
    }
    if (!settings.meatReaderServiceHost.empty()) {
        hosts.meatReader = settings.meatReaderServiceHost;
    }
    return hosts;
}

// Library load: the units' initialisations (the service registrations), then the
// module's start-up block.
__attribute__((constructor)) void loadModule() {
    guardedExport([] {
        services::initializeUnits(serviceHosts());
        module::load();
    });
}

__attribute__((destructor)) void unloadModule() {
    guardedExport([] {
        module::unload();
        services::finalizeUnits();
    });
}

}  // namespace

extern "C" {

void EXPEDICAO_CALL DBSync(uintptr_t, void* database_handle, uintptr_t) {
    guardedExport([&] { module::dbSync(static_cast<db::DatabaseHandle*>(database_handle)); });
}

void EXPEDICAO_CALL Ex_F_RExpedicaoV2(uintptr_t, uintptr_t modal, uintptr_t) {
    guardedExport([&] { module::openReport((modal & 0xFF) != 0); });
}

void EXPEDICAO_CALL LibExit(uintptr_t, uintptr_t, uintptr_t) {
    guardedExport([] { module::exit(); });
}

}  // extern "C"
