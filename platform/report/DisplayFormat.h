#pragma once

#include <QChar>
#include <QString>

#include "platform/db/Variant.h"
#include "platform/text/NumberText.h"

namespace report {

// How a report writes numbers and dates. The engine keeps no settings of its
// own: the caller fills these (the application from its format settings) and
// hands them to every generation.
using FormatSettings = text::FormatSettings;

// A number through a display format of the kind "#,0.000;-#,0.000": up to three
// sections (positive; negative; zero), '0' a digit always shown, '#' a digit
// shown when significant, ',' anywhere before the point groups thousands, '.'
// the decimal point, quoted or other characters printed as they stand around
// the digits. Without a negative section negatives get a leading minus.
// Rounding is decimal, half away from zero.
QString formatFloat(double value, const QString& format, const FormatSettings& settings);

// A field value as a data text prints it: numbers through `format` when given,
// else with as many digits as they need; dates in the short date format (with
// the time when it has one), null empty.
QString valueText(const db::Variant& value, const QString& format, const FormatSettings& settings);

}  // namespace report
