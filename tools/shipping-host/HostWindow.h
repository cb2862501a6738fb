#pragma once

#include <QString>

// What the host does around the module's window, as a clerk's ERP does.

// Types the manifest into the report window's field once the window has been
// shown (its show handler has run), and leaves the focus there: its
// description follows when the focus leaves the field.
void fillManifestWhenShown(const QString& manifest);

// Runs the event loop until no window of the program is shown any more. A
// window that hides (a look-up done, the report closed) ends it only when no
// other window is still shown.
void runUntilTheLastWindowCloses();
