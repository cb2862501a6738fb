/*
 * Turns numbers and field values into report text. formatFloat splits a display format at ';'.
 * parseSection takes each section apart into its literal prefix and suffix and its digit rules,
 * and apply builds the digits from the decimally rounded value, trimming, padding and grouping
 * them as the section says. The zero and negative sections are chosen by whether the value rounds
 * to zero at the positive section's number of decimals. valueText picks between that, plain
 * integers, general numbers and dates by the kind of the value.
 */
#include "DisplayFormat.h"

#include <QDate>
#include <QStringList>
#include <QTime>

#include <algorithm>
#include <utility>

#include "platform/db/DayNumber.h"
#include "platform/db/Decimal.h"

namespace report {

namespace {

using text::formatDateTime;
using text::formatGeneral;
using text::groupThousands;
using text::roundedDigits;
using text::roundsToZero;

// One section taken apart: the literal text around the digits and the digit
// placeholders' rules.
struct Section {
    QString prefix;
    QString suffix;
    // Counts only the '0's before the point; a '#' there sets no minimum.
    int minimumIntegerDigits = 0;
    int minimumDecimals = 0;
    // Every placeholder after the point raises the maximum, and minimumDecimals is the count up to
    // the last '0' there: "0.#0" gives 2 and 2, "0.0#" gives 1 and 2.
    int maximumDecimals = 0;
    bool grouped = false;
};

bool isPlaceholder(QChar c) {
    return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char(',') ||
           c == QLatin1Char('.');
}

// Placeholders count only in their first run. Once literal text follows the digits, any later '0',
// '#', ',' or '.' goes into the suffix as it stands. A quote outside the digits opens a literal up
// to the next quote of the same kind, or to the end of the text when it is not closed. The literal
// lands in the prefix or the suffix by where it stands.
Section parseSection(const QString& text) {
    Section section;
    bool inDigits = false;
    bool afterDigits = false;
    bool afterPoint = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if ((c == QLatin1Char('"') || c == QLatin1Char('\'')) && !inDigits) {
            const qsizetype end = text.indexOf(c, i + 1);
            const QString literal = text.mid(i + 1, end < 0 ? -1 : end - i - 1);
            (afterDigits ? section.suffix : section.prefix) += literal;
            i = end < 0 ? text.size() : end;
            continue;
        }
        if (isPlaceholder(c) && !afterDigits) {
            inDigits = true;
            if (c == QLatin1Char('.')) {
                afterPoint = true;
            } else if (c == QLatin1Char(',')) {
                // A comma after the point groups nothing.
                section.grouped = section.grouped || !afterPoint;
            } else if (afterPoint) {
                ++section.maximumDecimals;
                if (c == QLatin1Char('0')) {
                    section.minimumDecimals = section.maximumDecimals;
                }
            } else if (c == QLatin1Char('0')) {
                ++section.minimumIntegerDigits;
            }
            continue;
        }
        if (inDigits) {
            inDigits = false;
            afterDigits = true;
        }
        (afterDigits ? section.suffix : section.prefix) += c;
    }
    return section;
}

// For example, 1234.5 through "#,0.00" rounds to "1234" and "50". The two minimum decimals keep
// "50", and the integer is grouped and joined to them by the decimal separator. Without a '0'
// before the point, a value below one loses its leading zero: 0.5 through "#.##" gives the
// separator and "5" alone. An empty fraction drops the separator, so 3 through "0.##" gives "3".
QString apply(const Section& section, double value, const FormatSettings& settings) {
    auto [integer, fraction] = roundedDigits(value, section.maximumDecimals);
    while (fraction.size() > section.minimumDecimals && fraction.endsWith(QLatin1Char('0'))) {
        fraction.chop(1);
    }
    while (integer.startsWith(QLatin1Char('0')) && integer.size() > 0) {
        integer.remove(0, 1);
    }
    while (integer.size() < section.minimumIntegerDigits) {
        integer.prepend(QLatin1Char('0'));
    }
    if (section.grouped) {
        integer = groupThousands(integer, settings.thousandSeparator);
    }
    QString number = integer;
    if (!fraction.isEmpty()) {
        number += settings.decimalSeparator + fraction;
    }
    return section.prefix + number + section.suffix;
}

bool roundsToZero(double value, int decimals) {
    const auto [integer, fraction] = roundedDigits(value, decimals);
    return roundsToZero(integer, fraction);
}

}  // namespace

// A format without ';' has one section, used for every value. For example, -0.0004 through "0.00"
// rounds to zero, so without a zero section it prints through the positive section with no minus.
// A negative that does not round to zero, without a negative section, gets the minus in front of
// the positive section's prefix.
QString formatFloat(double value, const QString& format, const FormatSettings& settings) {
    const QStringList sections = format.split(QLatin1Char(';'));
    const Section positive = parseSection(sections[0]);
    if (sections.size() > 2 && !sections[2].isEmpty() &&
        roundsToZero(value, positive.maximumDecimals)) {
        // The zero section is given 0 rather than the value, so a tiny negative takes no sign from
        // it.
        return apply(parseSection(sections[2]), 0, settings);
    }
    if (value < 0 && !roundsToZero(value, positive.maximumDecimals)) {
        if (sections.size() > 1 && !sections[1].isEmpty()) {
            return apply(parseSection(sections[1]), value, settings);
        }
        return QLatin1Char('-') + apply(positive, value, settings);
    }
    return apply(positive, value, settings);
}

// An integer that has a format goes through formatFloat too; without a format it prints as plain
// digits, with no grouping. A date is written from its day number.
QString valueText(const db::Variant& value, const QString& format, const FormatSettings& settings) {
    if (value.isNull()) {
        return {};
    }
    if (value.isNumber() && !format.isEmpty()) {
        return formatFloat(value.toDouble(), format, settings);
    }
    if (value.isInteger()) {
        return QString::number(value.toInt64());
    }
    if (value.isNumber()) {
        return formatGeneral(value.toDouble(), settings);
    }
    if (value.isDate()) {
        return formatDateTime(value.toDayNumber(), settings);
    }
    return QString::fromStdString(value.toString());
}

}  // namespace report
