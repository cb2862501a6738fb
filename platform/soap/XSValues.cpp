/*
 * Converts the two schema value types to and from their XML text. The decimal keeps exact digits
 * in a db::Decimal and rebuilds canonical text from its split integer and fraction digits. The
 * date-time maps its day number to civil fields and back. Parsing rejects bad text with
 * std::invalid_argument, thrown before the held value is touched.
 */
#include "XSValues.h"

#include <QRegularExpression>

#include <stdexcept>

namespace soap {

namespace {

[[noreturn]] void refuse(const char* type, const QString& text) {
    throw std::invalid_argument(std::string("not an ") + type + ": \"" + text.toStdString() + "\"");
}

}  // namespace

TXSDecimal::TXSDecimal(double value) : value_(db::toDecimal(value)) {}

QString TXSDecimal::xmlText() const {
    const auto [integer, fraction] = db::splitDecimal(value_);
    // An empty integer part becomes "0", so a half is written "0.5" and not ".5".
    QString text = QString::fromStdString(integer.empty() ? "0" : integer);
    if (!fraction.empty()) {
        text += QLatin1Char('.') + QString::fromStdString(fraction);
    }
    // The minus is added only when there are digits, so a negative flag on a value without digits
    // never gives "-0".
    return value_.negative && !value_.digits.empty() ? QLatin1Char('-') + text : text;
}

void TXSDecimal::setXmlText(const QString& text) {
    // Accepts "12", "12.", ".5" and "+3.0"; rejects an empty text, exponents and spaces. Group 2
    // is the unsigned number.
    static const QRegularExpression decimal(QStringLiteral("^([+-]?)(\\d+\\.?\\d*|\\.\\d+)$"));
    const auto match = decimal.match(text);
    if (!match.hasMatch()) {
        refuse("xsd:decimal", text);
    }
    value_ = db::decimalFromPlainText(match.captured(2).toStdString());
    // A minus sign on a value without digits is dropped, so the stored zero is never negative.
    value_.negative = match.captured(1) == QLatin1String("-") && !value_.digits.empty();
}

double TXSDecimal::asDouble() const {
    return db::fromDecimal(value_);
}

TXSDateTime::TXSDateTime(double dayNumber) : dayNumber_(dayNumber) {}

QString TXSDateTime::xmlText() const {
    const db::CivilDateTime c = db::civilFromDayNumber(dayNumber_);
    QString text = QStringLiteral("%1-%2-%3T%4:%5:%6")
                       .arg(c.year, 4, 10, QLatin1Char('0'))
                       .arg(c.month, 2, 10, QLatin1Char('0'))
                       .arg(c.day, 2, 10, QLatin1Char('0'))
                       .arg(c.hour, 2, 10, QLatin1Char('0'))
                       .arg(c.minute, 2, 10, QLatin1Char('0'))
                       .arg(c.second, 2, 10, QLatin1Char('0'));
    if (c.millisecond != 0) {
        // The milliseconds are padded to three digits: 5 ms gives ".005".
        text += QStringLiteral(".%1").arg(c.millisecond, 3, 10, QLatin1Char('0'));
    }
    return text;
}

void TXSDateTime::setXmlText(const QString& text) {
    static const QRegularExpression dateTime(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2})T(\\d{2}):(\\d{2}):(\\d{2})(?:\\.(\\d{1,3}))?$"));
    const auto match = dateTime.match(text);
    db::CivilDateTime c;
    if (match.hasMatch()) {
        // The fraction is right-padded to three digits: ".5" is 500 ms and ".05" is 50 ms. An
        // absent fraction pads to "000", which is 0.
        c = {match.captured(1).toInt(),
             match.captured(2).toInt(),
             match.captured(3).toInt(),
             match.captured(4).toInt(),
             match.captured(5).toInt(),
             match.captured(6).toInt(),
             match.captured(7).leftJustified(3, QLatin1Char('0')).toInt()};
    }
    // Fields that match the pattern must still form a real date and time: a February 30 or an hour
    // of 24 is refused.
    if (!match.hasMatch() || !db::isValidCivilDate(c.year, c.month, c.day) || c.hour > 23 ||
        c.minute > 59 || c.second > 59) {
        refuse("xsd:dateTime", text);
    }
    dayNumber_ = db::dayNumberFromCivil(c);
}

}  // namespace soap
