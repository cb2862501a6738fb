/*
 * Keeps one settings object for the module, made on first call.
 */
#include "FormatSettings.h"

namespace ui {

FormatSettings& formatSettings() {
    static FormatSettings settings;
    return settings;
}

}  // namespace ui
