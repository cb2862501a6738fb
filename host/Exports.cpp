#include "Exports.h"

#include "Module.h"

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

// Library load: the module's start-up block.
__attribute__((constructor)) void loadModule() {
    guardedExport([] { module::load(); });
}

__attribute__((destructor)) void unloadModule() {
    guardedExport([] { module::unload(); });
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
