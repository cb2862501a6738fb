#pragma once

#include <QChar>
#include <QString>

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

}  // namespace ui
