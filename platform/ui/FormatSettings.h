#pragma once

#include "platform/text/NumberText.h"

namespace ui {

// The module's number and date format settings, one set for the whole module.
using FormatSettings = text::FormatSettings;
FormatSettings& formatSettings();

// The writing of numbers and dates, with the module's settings unless told.
inline QString formatFixed(double value, int decimals,
                           const FormatSettings& settings = formatSettings()) {
    return text::formatFixed(value, decimals, settings);
}
inline QString formatNumber(double value, int decimals,
                            const FormatSettings& settings = formatSettings()) {
    return text::formatNumber(value, decimals, settings);
}
inline QString formatGeneral(double value, const FormatSettings& settings = formatSettings()) {
    return text::formatGeneral(value, settings);
}
inline QString formatDateTime(double dayNumber, const FormatSettings& settings = formatSettings()) {
    return text::formatDateTime(dayNumber, settings);
}
using text::groupThousands;
using text::roundedDigits;
using text::roundsToZero;

}  // namespace ui
