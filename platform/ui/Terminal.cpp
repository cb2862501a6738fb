/*
 * Asks the C runtime whether file descriptor 2, standard error, is a terminal.
 */
#include "Terminal.h"

#ifdef _WIN32
#include <io.h>
#define VORDA_ISATTY _isatty
#else
#include <unistd.h>
#define VORDA_ISATTY isatty
#endif

namespace ui {

bool standardErrorIsATerminal() {
    return VORDA_ISATTY(2) != 0;
}

}  // namespace ui
