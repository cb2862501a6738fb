#include "DisplayFormat.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/db/DayNumber.h"

namespace report {

namespace {

// One section taken apart: the literal text around the digits and the digit
// placeholders' rules.
struct Section {
    QString prefix;
    QString suffix;
    int minimumIntegerDigits = 0;
    int minimumDecimals = 0;
    int maximumDecimals = 0;
    bool grouped = false;
};

bool isPlaceholder(QChar c) {
    return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char(',') ||
           c == QLatin1Char('.');
}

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

// The absolute value rounded, half away from zero, to `decimals` decimal
// places: integer and fraction digits. Fifteen significant digits first, so a
// binary neighbour (2.0005 stored as 2.000499...) rounds as its decimal reads.
std::pair<QString, QString> roundedDigits(double value, int decimals) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    const QString text = QString::fromLatin1(buffer);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    const QString digits15 = text.left(1) + text.mid(2, e - 2);
    const int pointAfter = text.mid(e + 1).toInt() + 1;  // integer digits
    QString integer;
    QString fraction;
    if (pointAfter <= 0) {
        integer = QStringLiteral("0");
        fraction = QString(-pointAfter, QLatin1Char('0')) + digits15;
    } else if (pointAfter >= digits15.size()) {
        integer = digits15 + QString(pointAfter - digits15.size(), QLatin1Char('0'));
    } else {
        integer = digits15.left(pointAfter);
        fraction = digits15.mid(pointAfter);
    }
    while (fraction.size() < decimals) {
        fraction += QLatin1Char('0');
    }
    const bool roundUp = fraction.size() > decimals && fraction[decimals] >= QLatin1Char('5');
    fraction.truncate(decimals);
    if (roundUp) {
        QString digits = integer + fraction;
        qsizetype at = digits.size() - 1;
        while (at >= 0 && digits[at] == QLatin1Char('9')) {
            digits[at--] = QLatin1Char('0');
        }
        if (at < 0) {
            digits.prepend(QLatin1Char('1'));
        } else {
            digits[at] = QChar(digits[at].unicode() + 1);
        }
        integer = digits.left(digits.size() - decimals);
        fraction = digits.right(decimals);
    }
    return {integer, fraction};
}

QString apply(const Section& section, double value, const TextSymbols& symbols) {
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
        for (qsizetype at = integer.size() - 3; at > 0; at -= 3) {
            integer.insert(at, symbols.thousandSeparator);
        }
    }
    QString number = integer;
    if (!fraction.isEmpty()) {
        number += symbols.decimalSeparator + fraction;
    }
    return section.prefix + number + section.suffix;
}

bool roundsToZero(double value, int decimals) {
    const auto [integer, fraction] = roundedDigits(value, decimals);
    const QString digits = integer + fraction;
    return std::all_of(digits.begin(), digits.end(), [](QChar c) { return c == QLatin1Char('0'); });
}

QString plainNumber(const db::Variant& value, const TextSymbols& symbols) {
    if (value.isInteger()) {
        return QString::number(value.toInt64());
    }
    QString text = QString::number(value.toDouble(), 'g', 15);
    return text.replace(QLatin1Char('.'), symbols.decimalSeparator);
}

QString dateText(double dayNumber, const TextSymbols& symbols) {
    const db::CivilDateTime civil = db::civilFromDayNumber(dayNumber);
    const QDate date(civil.year, civil.month, civil.day);
    if (civil.hour == 0 && civil.minute == 0 && civil.second == 0) {
        return date.toString(symbols.shortDateFormat);
    }
    return date.toString(symbols.shortDateFormat) + QLatin1Char(' ') +
           QTime(civil.hour, civil.minute, civil.second).toString(QStringLiteral("HH:mm:ss"));
}

}  // namespace

QString formatFloat(double value, const QString& format, const TextSymbols& symbols) {
    const QStringList sections = format.split(QLatin1Char(';'));
    const Section positive = parseSection(sections[0]);
    if (sections.size() > 2 && !sections[2].isEmpty() &&
        roundsToZero(value, positive.maximumDecimals)) {
        return apply(parseSection(sections[2]), 0, symbols);
    }
    if (value < 0 && !roundsToZero(value, positive.maximumDecimals)) {
        if (sections.size() > 1 && !sections[1].isEmpty()) {
            return apply(parseSection(sections[1]), value, symbols);
        }
        return QLatin1Char('-') + apply(positive, value, symbols);
    }
    return apply(positive, value, symbols);
}

QString valueText(const db::Variant& value, const QString& format, const TextSymbols& symbols) {
    if (value.isNull()) {
        return {};
    }
    if (value.isNumber()) {
        return format.isEmpty() ? plainNumber(value, symbols)
                                : formatFloat(value.toDouble(), format, symbols);
    }
    if (value.isDate()) {
        return dateText(value.toDayNumber(), symbols);
    }
    return QString::fromStdString(value.toString());
}

}  // namespace report
