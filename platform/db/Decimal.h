#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace db {

// A number's decimal digits: sign, digit string without leading or trailing
// zeros (empty for zero), and the place of the decimal point relative to the
// first digit (value = 0.DIGITS * 10^exponent). Rounding on these digits is
// decimal, as Oracle's numbers and printed figures are.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// The digits of `value`: by default the shortest that read back as it; with
// `significantDigits`, that many at most, so that binary noise of arithmetic
// (2.0004999999999997 for 1.0005 + 1) reads as the decimal it stands for.
Decimal toDecimal(double value, int significantDigits = 0);
double fromDecimal(const Decimal& decimal);
// The exact digits of a plain decimal text: digits with at most one "." and no
// sign or exponent ("0012.50" is 12.5).
Decimal decimalFromPlainText(std::string_view plain);
// Keeps `places` digits after the decimal point, rounding half away from zero or
// truncating.
Decimal roundDecimal(Decimal decimal, int places, bool truncate = false);
// Integer and fraction digit strings ("" for none on either side).
std::pair<std::string, std::string> splitDecimal(const Decimal& decimal);

}  // namespace db
