#include "FormatSettings.h"

#include <algorithm>
#include <cmath>

namespace ui {

FormatSettings& formatSettings() {
    static FormatSettings settings;
    return settings;
}

namespace {

QString format(double value, int decimals, bool grouped, const FormatSettings& settings) {
    // Precision: 'f' with the decimals; doubles hold about 15-17 significant digits.
    QString text = QString::number(std::fabs(value), 'f', decimals);
    QString integer = text.section(QLatin1Char('.'), 0, 0);
    const QString fraction = decimals > 0 ? text.section(QLatin1Char('.'), 1, 1) : QString();
    if (grouped) {
        for (int at = integer.size() - 3; at > 0; at -= 3) {
            integer.insert(at, settings.thousandSeparator);
        }
    }
    QString result = integer;
    if (decimals > 0) {
        result += settings.decimalSeparator + fraction;
    }
    // A value that rounds to zero shows no minus sign.
    const bool negative = value < 0 && std::any_of(text.begin(), text.end(),
                                                   [](QChar c) { return c >= '1' && c <= '9'; });
    return negative ? QLatin1Char('-') + result : result;
}

}  // namespace

QString formatFixed(double value, int decimals, const FormatSettings& settings) {
    return format(value, decimals, false, settings);
}

QString formatNumber(double value, int decimals, const FormatSettings& settings) {
    return format(value, decimals, true, settings);
}

}  // namespace ui
