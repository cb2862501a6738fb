#pragma once

#include <QChar>
#include <QString>

#include <utility>

#include "platform/db/Decimal.h"

namespace text {

// How numbers and dates are written: the module's own separators and date
// format, independent of the C locale (the process keeps LC_NUMERIC "C" so that
// libraries writing numbers stay correct). The defaults are the module's.
struct FormatSettings {
    QChar decimalSeparator = QLatin1Char(',');
    QChar thousandSeparator = QLatin1Char('.');
    QString shortDateFormat = QStringLiteral("dd/MM/yyyy");
};

// `value` with exactly `decimals` digits after the separator, with thousands
// separators (formatNumber) or without (formatFixed). "-" marks negatives; a
// value that rounds to zero has none.
QString formatFixed(double value, int decimals, const FormatSettings& settings);
QString formatNumber(double value, int decimals, const FormatSettings& settings);
// The same for exact digits, kept to `significantDigits` before the rounding to
// `decimals` places.
QString formatFixed(const db::Decimal& value, int decimals, int significantDigits,
                    const FormatSettings& settings);
QString formatNumber(const db::Decimal& value, int decimals, int significantDigits,
                     const FormatSettings& settings);

// As many digits as the value needs, the decimal separator, no grouping.
QString formatGeneral(double value, const FormatSettings& settings);

// A date (day number) in the short date format, followed by its time of day
// ("HH:mm:ss") when it has one.
QString formatDateTime(double dayNumber, const FormatSettings& settings);

// Integer digits with the separator every three from the right.
QString groupThousands(QString digits, QChar separator);

// Integer and fraction digits of |value| rounded, half away from zero, to
// `decimals` places on its fifteen significant decimal digits (2.0005 rounds up
// however it was stored); the fraction has exactly `decimals` digits, the
// integer at least "0".
std::pair<QString, QString> roundedDigits(double value, int decimals);
bool roundsToZero(const QString& integer, const QString& fraction);

}  // namespace text
