#pragma once

#include <QString>

// What the host does around the module's window, as a clerk's ERP does.

// Runs the event loop until no window of the program is shown any more. A
// window that hides (a look-up done, the report closed) ends it only when no
// other window is still shown.
void runUntilTheLastWindowCloses();
