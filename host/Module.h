#pragma once

#include <exception>
#include <memory>
#include <string>

class QWidget;
class TF_Erro;
class TDataModule_Library;
class TF_RExpedicaoV2;

namespace db {
class DatabaseHandle;
}
namespace shipping {
struct BatchRequest;
struct BatchOutcome;
}  // namespace shipping

// The module-wide instances, created at load and freed by LibExit (the look-up
// dialogs' are declared with them, in lookup/LookupForms.h).
extern TF_Erro* F_Erro;
extern TDataModule_Library* DataModule_Library;
extern TF_RExpedicaoV2* F_RExpedicaoV2;

namespace module {

// Load: the application object (the process's, or the module's own when it has
// none), the module-wide instances in their order, the short date format.
void load();
// Adopts the host's handle and session parameters; sets the language.
void dbSync(db::DatabaseHandle* handle);
// Opens the report; modal only when the server and local clocks agree within
// 0.125 day.
void openReport(bool modal);
// Runs the report into a PDF file on a form of its own that no screen shows.
shipping::BatchOutcome printReport(const shipping::BatchRequest& request);
// Frees the module-wide instances in order; a second call frees nothing.
void exit();
// Library unload: frees what the application object still owns.
void unload();
// What ends an export call goes to the module's error handling: it cannot unwind
// into a host of any language.
void reportFailure(std::exception_ptr error);
// The hidden application window that owns the module's dialogs, once DBSync made it.
QWidget* applicationWindow();
// The interface language of a LANGUAGE value: 1 unless it is an integer.
int languageOf(const std::string& value);

inline constexpr double kClockTolerance = 0.125;

// True when the server's clock is more than the tolerance ahead of or behind the
// local clock (exactly the tolerance apart still agrees).
inline bool clocksDiffer(double server, double local) {
    return server - kClockTolerance > local || server + kClockTolerance < local;
}

}  // namespace module
