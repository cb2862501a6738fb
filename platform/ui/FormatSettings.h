#pragma once

#include <QChar>
#include <QString>

#include <utility>

namespace ui {

// The module's own number and date formatting, independent of the C locale (the
// process keeps LC_NUMERIC "C" so that libraries writing numbers stay correct).
struct FormatSettings {
    QChar decimalSeparator = QLatin1Char(',');
    QChar thousandSeparator = QLatin1Char('.');
    QString shortDateFormat = QStringLiteral("dd/MM/yyyy");
};

FormatSettings& formatSettings();

// `value` with exactly `decimals` digits after the separator; with thousands
// separators when `grouped`. "-" marks negatives.
QString formatFixed(double value, int decimals, const FormatSettings& settings = formatSettings());
QString formatNumber(double value, int decimals, const FormatSettings& settings = formatSettings());

// The standard number format: as many digits as the value needs, the module's
// decimal separator, no grouping.
QString formatGeneral(double value, const FormatSettings& settings = formatSettings());

// A date (day number) in the short date format, followed by its time of day
// ("HH:mm:ss") when it has one.
QString formatDateTime(double dayNumber, const FormatSettings& settings = formatSettings());

// Integer digits with the thousands separator every three from the right.
QString groupThousands(QString digits, QChar separator);

// Integer and fraction digits of |value| rounded, half away from zero, to
// `decimals` places on its fifteen significant decimal digits (2.0005 rounds up
// however it was stored); the fraction has exactly `decimals` digits, the
// integer at least "0".
std::pair<QString, QString> roundedDigits(double value, int decimals);
bool roundsToZero(const QString& integer, const QString& fraction);

}  // namespace ui
