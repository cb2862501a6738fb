// A stand-in for the module's core, for the 32-bit export test: it records what
// the exports pass on, and what the library's load and unload call in which order.
#include <cstdint>

#include "host/DeploymentSettings.h"
#include "host/Module.h"
#include "services/Units.h"

namespace db {
class DatabaseHandle;
}

extern "C" {
std::uintptr_t received_handle = 0;
int received_modal = -1;
int exit_calls = 0;
int load_calls = 0;
// The units initialised before the module's start-up, with the deployment's host.
int units_before_load = 0;
}

DeploymentSettings DeploymentSettings::load() {
    DeploymentSettings settings;
    settings.trackingServiceHost = "tracking.plant";
    return settings;
}

namespace services {
void initializeUnits(const ServiceHosts& hosts) {
    if (load_calls == 0 && hosts.tracking == "tracking.plant" && hosts.meatReader == "localhost") {
        ++units_before_load;
    }
}
void finalizeUnits() {}
}  // namespace services

namespace module {
void load() {
    ++load_calls;
}
void dbSync(db::DatabaseHandle* handle) {
    received_handle = reinterpret_cast<std::uintptr_t>(handle);
}
void openReport(bool modal) {
    received_modal = modal ? 1 : 0;
}
void exit() {
    ++exit_calls;
}
void unload() {}
void reportFailure(std::exception_ptr) {}
}  // namespace module
