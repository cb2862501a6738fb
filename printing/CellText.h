#pragma once

#include <QString>

#include <optional>

#include "platform/ui/FormatSettings.h"

namespace db {
class Field;
}

// A field's value as the module writes it on screen, and that text read back as
// a number or a date-time with the same settings, as a spreadsheet program
// reads what is typed into a cell.
namespace celltext {

// Null empty; numbers with as many digits as they need; dates in the short date
// format with the time when they have one; anything else as it stands.
QString ofField(const db::Field& field, const ui::FormatSettings& settings);

// An optional sign, digits with at most one decimal separator, an optional
// exponent; blanks around it are allowed, group separators are not.
std::optional<double> toNumber(const QString& text, const ui::FormatSettings& settings);

// A date in the short date format, with or without a time ("HH:mm" or
// "HH:mm:ss"), or a time alone; as a day number.
std::optional<double> toDateTime(const QString& text, const ui::FormatSettings& settings);

}  // namespace celltext
