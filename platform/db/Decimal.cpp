/*
 * Converts doubles and plain digit text to a decimal form read as 0.digits × 10^exponent with a
 * separate sign, rounds that form to a number of places, and splits it back into integer and
 * fraction digit strings. Leading and trailing zeros are stripped from the digits, and zero is
 * returned as a default Decimal.
 */
#include "Decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace db {

Decimal toDecimal(double value, int significantDigits) {
    Decimal decimal;
    // Zero, negative zero, infinities and NaN all give the default Decimal.
    if (value == 0 || !std::isfinite(value)) {
        return decimal;
    }
    decimal.negative = value < 0;
    char buffer[64];
    // A positive count prints that many significant digits; otherwise the shortest text that reads
    // back the same double is used.
    const auto result = significantDigits > 0
                            ? std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                            std::chars_format::scientific, significantDigits - 1)
                            : std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                            std::chars_format::scientific);
    std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const auto e = text.find('e');
    std::string mantissa(text.substr(0, e));
    // For 123.45 the text is 1.2345e+02: mantissa 1.2345 and exponent 2. Removing the point gives
    // digits 12345, and adding one to the exponent gives 3, that is 0.12345 × 10^3.
    const int exponent = std::stoi(std::string(text.substr(e + 1)));
    mantissa.erase(std::remove(mantissa.begin(), mantissa.end(), '.'), mantissa.end());
    // With three significant digits, 100 prints as 1.00e+02 and keeps only the digit 1.
    while (mantissa.size() > 1 && mantissa.back() == '0') {
        mantissa.pop_back();
    }
    decimal.digits = mantissa;
    decimal.exponent = exponent + 1;
    return decimal;
}

double fromDecimal(const Decimal& decimal) {
    if (decimal.digits.empty()) {
        return 0;
    }
    std::string text =
        (decimal.negative ? "-0." : "0.") + decimal.digits + "e" + std::to_string(decimal.exponent);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

Decimal decimalFromPlainText(std::string_view plain) {
    const auto point = plain.find('.');
    const std::string_view integer = plain.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : plain.substr(point + 1);
    Decimal decimal;
    decimal.digits = std::string(integer) + std::string(fraction);
    // The exponent starts as the count of integer digits. For 012.340 the digits are 012340 with
    // exponent 3; dropping one leading zero gives 12340 with exponent 2, and trailing zeros leave
    // 1234, which is 12.34.
    decimal.exponent = static_cast<int>(integer.size());
    const auto first = decimal.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        // Empty text and text of zeros only both come back as the default Decimal.
        return Decimal{};
    }
    decimal.digits.erase(0, first);
    decimal.exponent -= static_cast<int>(first);
    while (decimal.digits.back() == '0') {
        decimal.digits.pop_back();
    }
    return decimal;
}

Decimal roundDecimal(Decimal decimal, int places, bool truncate) {
    // `keep` counts the digits before the cut. For 12.345 (digits 12345, exponent 2) at 2 places
    // it is 4; the next digit, 5, rounds the result up to 1235, which is 12.35.
    const int keep = decimal.exponent + places;  // digits that stay
    if (decimal.digits.empty() || keep >= static_cast<int>(decimal.digits.size())) {
        return decimal;
    }
    if (keep < 0) {
        return Decimal{};
    }
    // Rounding acts on the magnitude only, so halves go away from zero for negative values too.
    const bool roundUp = !truncate && decimal.digits[static_cast<std::size_t>(keep)] >= '5';
    decimal.digits.resize(static_cast<std::size_t>(keep));
    if (roundUp) {
        int i = keep - 1;
        while (i >= 0 && decimal.digits[static_cast<std::size_t>(i)] == '9') {
            decimal.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            // A carry through all nines adds a leading 1. For 9.96 at one place, 99 becomes 00,
            // then 100 with exponent 2, and stripping gives 10.
            decimal.digits.insert(decimal.digits.begin(), '1');
            ++decimal.exponent;
        } else {
            ++decimal.digits[static_cast<std::size_t>(i)];
        }
    }
    while (!decimal.digits.empty() && decimal.digits.back() == '0') {
        decimal.digits.pop_back();
    }
    // With `keep` 0, 0.006 at 2 places keeps no digits but rounds up to 0.01, while 0.004 comes
    // back empty here and returns zero.
    if (decimal.digits.empty()) {
        return Decimal{};
    }
    return decimal;
}

std::pair<std::string, std::string> splitDecimal(const Decimal& decimal) {
    std::string integer;
    std::string fraction;
    const int n = static_cast<int>(decimal.digits.size());
    // Digits at positions below the exponent go to the integer part, padded with zeros past the
    // last digit. Digits 1 with exponent 2 give 10 and an empty fraction, and the sign is never
    // included.
    for (int i = 0; i < std::max(n, decimal.exponent); ++i) {
        const char digit = i < n ? decimal.digits[static_cast<std::size_t>(i)] : '0';
        (i < decimal.exponent ? integer : fraction) += digit;
    }
    // A negative exponent puts that many zeros before the fraction. Digit 5 with exponent -1 gives
    // an empty integer part and the fraction 05.
    for (int i = decimal.exponent; i < 0; ++i) {
        fraction.insert(fraction.begin(), '0');
    }
    return {integer, fraction};
}

}  // namespace db
