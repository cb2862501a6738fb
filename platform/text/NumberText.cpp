/*
 * Formats numbers and dates with the module's separators rather than the C locale's. A double is
 * first turned into a decimal of fifteen significant digits, so rounding works on decimal digits
 * and not on the binary value. The private format rounds to the requested places, splits the
 * digits, drops the minus of a zero result, groups the thousands when asked and joins the parts.
 * Dates become civil fields and go through QDate and QTime.
 */
#include "NumberText.h"

#include <QDate>
#include <QTime>

#include <algorithm>

#include "platform/db/DayNumber.h"
#include "platform/db/Decimal.h"
#include "platform/db/Variant.h"

namespace text {

namespace {

// The decimal places given to roundDecimal are the significant digits minus the value's exponent,
// so the number of places kept depends on the value's magnitude.
db::Decimal significant(const db::Decimal& value, int digits) {
    return db::roundDecimal(value, digits - value.exponent);
}

std::pair<QString, QString> digitsOf(const db::Decimal& value, int decimals) {
    const auto [integer, fraction] = db::splitDecimal(db::roundDecimal(value, decimals));
    QString integerDigits = QString::fromStdString(integer);
    QString fractionDigits = QString::fromStdString(fraction);
    if (integerDigits.isEmpty()) {
        integerDigits = QStringLiteral("0");
    }
    // Padding with truncation yields exactly `decimals` digits: with 2 places, "5" becomes "50".
    // With 0 places it becomes empty.
    fractionDigits = fractionDigits.leftJustified(decimals, QLatin1Char('0'), true);
    return {integerDigits, fractionDigits};
}

QString format(const db::Decimal& value, int decimals, bool grouped,
               const FormatSettings& settings) {
    auto [integer, fraction] = digitsOf(value, decimals);
    // A value that rounds to zero shows no minus sign.
    const bool negative = value.negative && !roundsToZero(integer, fraction);
    if (grouped) {
        integer = groupThousands(integer, settings.thousandSeparator);
    }
    // With no decimals the separator is left out, so 12.4 at 0 places gives "12".
    const QString result = decimals > 0 ? integer + settings.decimalSeparator + fraction : integer;
    return negative ? QLatin1Char('-') + result : result;
}

}  // namespace

QString formatGeneral(double value, const FormatSettings& settings) {
    // Every "." that formatNumber writes becomes the configured separator, "," by default.
    return QString::fromStdString(db::formatNumber(value))
        .replace(QLatin1Char('.'), settings.decimalSeparator);
}

QString formatDateTime(double dayNumber, const FormatSettings& settings) {
    const db::CivilDateTime c = db::civilFromDayNumber(dayNumber);
    const QString date = QDate(c.year, c.month, c.day).toString(settings.shortDateFormat);
    // A time of exactly midnight shows only the date, for example "05/03/2024".
    if (c.hour == 0 && c.minute == 0 && c.second == 0) {
        return date;
    }
    return date + QLatin1Char(' ') +
           QTime(c.hour, c.minute, c.second).toString(QStringLiteral("HH:mm:ss"));
}

bool roundsToZero(const QString& integer, const QString& fraction) {
    const auto zero = [](QChar c) { return c == QLatin1Char('0'); };
    return std::all_of(integer.begin(), integer.end(), zero) &&
           std::all_of(fraction.begin(), fraction.end(), zero);
}

QString groupThousands(QString digits, QChar separator) {
    // Inserting from the right keeps the earlier positions valid: "1234567" takes a separator at 4
    // and then at 1, giving "1.234.567". Three or fewer digits get none.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3) {
        digits.insert(at, separator);
    }
    return digits;
}

std::pair<QString, QString> roundedDigits(double value, int decimals) {
    // Fifteen significant digits absorb the binary error, so 2.0005 stays 2.0005 and rounds to "2"
    // and "001" at 3 places.
    return digitsOf(db::toDecimal(value, 15), decimals);
}

QString formatFixed(double value, int decimals, const FormatSettings& settings) {
    return format(db::toDecimal(value, 15), decimals, false, settings);
}

QString formatNumber(double value, int decimals, const FormatSettings& settings) {
    return format(db::toDecimal(value, 15), decimals, true, settings);
}

QString formatFixed(const db::Decimal& value, int decimals, int significantDigits,
                    const FormatSettings& settings) {
    return format(significant(value, significantDigits), decimals, false, settings);
}

QString formatNumber(const db::Decimal& value, int decimals, int significantDigits,
                     const FormatSettings& settings) {
    return format(significant(value, significantDigits), decimals, true, settings);
}

}  // namespace text
