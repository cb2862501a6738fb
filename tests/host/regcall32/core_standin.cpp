// A stand-in for the module's core, for the 32-bit export test: it records what
// the exports pass on.
#include <cstdint>

#include "host/Module.h"

namespace db {
class DatabaseHandle;
}

extern "C" {
std::uintptr_t received_handle = 0;
int received_modal = -1;
int exit_calls = 0;
int load_calls = 0;
}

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
