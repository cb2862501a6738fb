/*
 * Carries out Oracle's format models and its date and text arithmetic: writing and reading numbers
 * and dates by format, rounding and truncating both, adding and comparing months, and case,
 * padding, search and substring on text counted in characters. Text is decoded from UTF-8 into
 * code points, worked on, and encoded again. Numbers pass through db::Decimal digit strings, so
 * rounding happens on decimal digits rather than on the double. Dates are day numbers counting
 * from 1899-12-30 with the time as the fraction, split into civil fields by the db helpers; date
 * formats are parsed into element lists, cached per thread, that formatDate and parseDate both
 * walk.
 */
#include "Formats.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/db/DayNumber.h"
#include "platform/db/Decimal.h"
#include "platform/db/EngineError.h"
#include "platform/db/ParameterList.h"

namespace oracle {

using db::Decimal;
using db::fromDecimal;
using db::roundDecimal;
using db::splitDecimal;
using db::toDecimal;

namespace {

// The names Oracle gives months and days in its date languages, upper case.
constexpr DateLanguage kEnglish = {
    {"JANUARY", "FEBRUARY", "MARCH", "APRIL", "MAY", "JUNE", "JULY", "AUGUST", "SEPTEMBER",
     "OCTOBER", "NOVEMBER", "DECEMBER"},
    {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"},
    {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"},
    {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"}};
// Names keep their accented letters in UTF-8 ("MARÇO", "SÁBADO"), so a name can be longer in bytes
// than in characters; longest() counts characters, and nameAtStart can match these names because
// toUpper maps the accented letters too.
constexpr DateLanguage kPortuguese = {
    {"JANEIRO", "FEVEREIRO", "MARÇO", "ABRIL", "MAIO", "JUNHO", "JULHO", "AGOSTO", "SETEMBRO",
     "OUTUBRO", "NOVEMBRO", "DEZEMBRO"},
    {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"},
    {"DOMINGO", "SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA", "QUINTA-FEIRA", "SEXTA-FEIRA",
     "SÁBADO"},
    {"DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SÁB"}};
constexpr DateLanguage kSpanish = {
    {"ENERO", "FEBRERO", "MARZO", "ABRIL", "MAYO", "JUNIO", "JULIO", "AGOSTO", "SEPTIEMBRE",
     "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"},
    {"ENE", "FEB", "MAR", "ABR", "MAY", "JUN", "JUL", "AGO", "SEP", "OCT", "NOV", "DIC"},
    {"DOMINGO", "LUNES", "MARTES", "MIÉRCOLES", "JUEVES", "VIERNES", "SÁBADO"},
    {"DOM", "LUN", "MAR", "MIÉ", "JUE", "VIE", "SÁB"}};

// Every error raised in this file leaves through here as a db::EngineError carrying Oracle's
// message; [[noreturn]] lets nextDay end on a call to it without a return.
[[noreturn]] void fail(const std::string& message) {
    throw db::EngineError(message);
}

// --- UTF-8 -------------------------------------------------------------------

std::vector<char32_t> decodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: below 0x80 one byte, 110xxxxx two, 1110xxxx three,
        // 11110xxx four. Any other byte, a stray continuation byte included, stands alone as its
        // own value, and so does a sequence cut off by the end of the text.
        int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        if (i + static_cast<std::size_t>(length) > text.size()) {
            length = 1;
        }
        // The mask keeps the lead byte's payload bits (0x1F, 0x0F or 0x07), and each continuation
        // byte adds its low six bits unchecked: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9, "é".
        char32_t code = length == 1 ? c : c & (0x3F >> (length - 1));
        for (int k = 1; k < length; ++k) {
            code = (code << 6) |
                   (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        }
        out.push_back(code);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

std::string encodeUtf8(const std::vector<char32_t>& codes) {
    std::string out;
    for (char32_t c : codes) {
        // The inverse of decodeUtf8 by code point size; a byte that decoding took on its own as
        // 0x80 to 0xFF comes back as two bytes.
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Latin letters, accented ones included (Latin-1 Supplement and Latin Extended-A).
char32_t toUpper(char32_t c) {
    if (c >= 'a' && c <= 'z') {
        return c - 32;
    }
    // Lower-case Latin-1 letters 0xE0 to 0xFE, bar the division sign 0xF7, sit 32 above their
    // capitals; ÿ's capital lies in Latin Extended-A.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) {
        return c - 32;
    }
    if (c == 0xFF) {
        return 0x178;
    }
    // In Latin Extended-A letters come in pairs with the capital on the even code point, except in
    // 0x139 to 0x148 and 0x179 to 0x17E where it is odd: 0x101 becomes 0x100, 0x13A becomes 0x139.
    // The five code points excluded here, and everything outside these ranges, come back
    // unchanged.
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 &&
        c != 0x17F) {
        const bool oddIsLower = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddIsLower ? (c % 2 == 0) : (c % 2 == 1)) {
            return c - 1;
        }
    }
    return c;
}

// The mirror of toUpper over the same ranges: 0xC0 to 0xDE bar 0xD7 go up 32, 0x178 goes to ÿ, and
// a pair's capital moves to its neighbour.
char32_t toLower(char32_t c) {
    if (c >= 'A' && c <= 'Z') {
        return c + 32;
    }
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) {
        return c + 32;
    }
    if (c == 0x178) {
        return 0xFF;
    }
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 &&
        c != 0x17F) {
        const bool oddIsLower = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddIsLower ? (c % 2 == 1) : (c % 2 == 0)) {
            return c + 1;
        }
    }
    return c;
}

bool isLetter(char32_t c) {
    // A letter is whatever case mapping changes, plus all of 0xDF to 0xFF, so ß, which toUpper
    // leaves alone, still counts as a letter and INITCAP keeps it inside a word.
    return toUpper(c) != toLower(c) || (c >= 0xDF && c <= 0xFF);
}

// --- date format elements ----------------------------------------------------

struct DateElement {
    // One piece of a date format: a word such as YYYY or MON, or Literal text that formatting
    // copies out and reading skips.
    enum Kind {
        Literal,
        Year4,
        Year3,
        Year2,
        Year1,
        RoundYear4,
        RoundYear2,
        Month,
        MonthAbbrev,
        MonthName,
        Day,
        DayAbbrev,
        DayName,
        Hour24,
        Hour12,
        Minute,
        Second,
        Meridian,
        Quarter,    // Q: 1 to 4
        DayOfYear,  // DDD: 001 to 366
        DayOfWeek,  // D: 1 (Sunday) to 7
        YearWeek,   // WW: weeks from 1 January
        IsoWeek,    // IW: the ISO 8601 week
        MonthWeek,  // W: weeks from the 1st of the month
        FillMode    // FM: turns leading zeros and blank padding off, and on again
    };
    Kind kind;
    std::string literal;
    bool capitalised = false;  // "Mon": first letter upper, rest lower
    bool lowered = false;      // "mon"
};

// Declared ahead because parseDateFormat, just below, calls it.
std::vector<DateElement> parseDateFormatText(std::string_view format);

// Formats repeat row after row: each is parsed once per thread.
const std::vector<DateElement>& parseDateFormat(std::string_view format) {
    // One map per thread, so no lock is needed; once it holds more than 64 formats it is emptied
    // before the next insert, which bounds its memory. The reference returned stays valid until
    // this thread's next miss that empties the map, and formatDate and parseDate walk it in loops
    // that parse no other format.
    thread_local std::unordered_map<std::string, std::vector<DateElement>> parsed;
    auto it = parsed.find(std::string(format));
    if (it == parsed.end()) {
        if (parsed.size() > 64) {
            parsed.clear();
        }
        it = parsed.emplace(std::string(format), parseDateFormatText(format)).first;
    }
    return it->second;
}

std::vector<DateElement> parseDateFormatText(std::string_view format) {
    struct Word {
        const char* text;
        DateElement::Kind kind;
    };
    // Tried in order and the first match wins, so each word precedes its own prefixes: YYYY before
    // YYY, YY and Y; MONTH before MON; DDD before DD before D; HH24 and HH12 before HH. "DDD" thus
    // reads as one DayOfYear, not Day then DayOfWeek. AM and PM make one element, and formatting
    // prints whichever the hour calls for.
    static constexpr Word kWords[] = {
        {"YYYY", DateElement::Year4},      {"RRRR", DateElement::RoundYear4},
        {"YYY", DateElement::Year3},       {"YY", DateElement::Year2},
        {"RR", DateElement::RoundYear2},   {"Y", DateElement::Year1},
        {"MONTH", DateElement::MonthName}, {"MON", DateElement::MonthAbbrev},
        {"MM", DateElement::Month},        {"DAY", DateElement::DayName},
        {"DY", DateElement::DayAbbrev},    {"DDD", DateElement::DayOfYear},
        {"DD", DateElement::Day},          {"D", DateElement::DayOfWeek},
        {"Q", DateElement::Quarter},       {"WW", DateElement::YearWeek},
        {"IW", DateElement::IsoWeek},      {"W", DateElement::MonthWeek},
        {"FM", DateElement::FillMode},     {"HH24", DateElement::Hour24},
        {"HH12", DateElement::Hour12},     {"HH", DateElement::Hour12},
        {"MI", DateElement::Minute},       {"SS", DateElement::Second},
        {"AM", DateElement::Meridian},     {"PM", DateElement::Meridian},
    };
    std::vector<DateElement> elements;
    std::size_t i = 0;
    while (i < format.size()) {
        if (format[i] == '"') {
            // Double-quoted text is one literal with the quotes dropped; an unclosed quote fails
            // with ORA-01861.
            const auto end = format.find('"', i + 1);
            if (end == std::string_view::npos) {
                fail("ORA-01861: literal does not match format string");
            }
            elements.push_back(
                {DateElement::Literal, std::string(format.substr(i + 1, end - i - 1))});
            i = end + 1;
            continue;
        }
        bool matched = false;
        for (const auto& word : kWords) {
            const std::string_view text(word.text);
            // Matched without regard to case; near the end of the format the substr can be shorter
            // than the word, and then it cannot match.
            if (db::toUpperAscii(format.substr(i, text.size())) == text) {
                DateElement element{word.kind, {}};
                const std::string_view written = format.substr(i, text.size());
                // The case of the first two letters as written chooses the style: "mon" lowered,
                // "Mon" capitalised, "MON" and "MOn" left upper case. A one-letter word can only
                // be lowered.
                element.lowered = std::islower(static_cast<unsigned char>(written[0])) != 0;
                element.capitalised = !element.lowered && written.size() > 1 &&
                                      std::islower(static_cast<unsigned char>(written[1]));
                elements.push_back(element);
                i += text.size();
                matched = true;
                break;
            }
        }
        if (matched) {
            continue;
        }
        const char c = format[i];
        // An unknown letter or digit fails with ORA-01821; any other character, a blank or
        // punctuation, becomes a one-character literal.
        if (std::isalnum(static_cast<unsigned char>(c))) {
            fail("ORA-01821: date format not recognized");
        }
        elements.push_back({DateElement::Literal, std::string(1, c)});
        ++i;
    }
    return elements;
}

std::string styled(std::string_view word, const DateElement& element) {
    // Names are stored upper case, so the three outcomes for January's name are "january",
    // "January" and "JANUARY".
    if (element.lowered) {
        return lowerText(word);
    }
    if (element.capitalised) {
        return initcapText(word);
    }
    return std::string(word);
}

// Characters in the longest of some names: the width names are padded to.
template <std::size_t N>
double longest(const std::array<std::string_view, N>& names) {
    // Counts characters, not bytes: English months give 9, from SEPTEMBER, so MONTH pads "MAY" to
    // "MAY" and six blanks.
    std::size_t most = 0;
    for (const auto name : names) {
        most = std::max(most, decodeUtf8(name).size());
    }
    return static_cast<double>(most);
}

// The name of `names` that the text starts with, the whole name tried before
// the abbreviation, without regard to case; its index and length in bytes.
template <std::size_t N>
std::optional<std::pair<std::size_t, std::size_t>> nameAtStart(
    std::string_view text, const std::array<std::string_view, N>& names,
    const std::array<std::string_view, N>& abbreviations) {
    // Only the first 64 bytes are upper-cased, more than any name here needs. The whole names of
    // every month or day are tried before any abbreviation, so "JUNE" reads as June's name and
    // "JUNTO" falls back to "JUN"; the length returned is the table entry's, in bytes.
    const std::string upper = upperText(text.substr(0, 64));
    for (const auto* list : {&names, &abbreviations}) {
        for (std::size_t i = 0; i < N; ++i) {
            if (upper.starts_with((*list)[i])) {
                return std::pair{i, (*list)[i].size()};
            }
        }
    }
    return std::nullopt;
}

}  // namespace

// --- numbers -----------------------------------------------------------------

namespace {

std::string decimalToText(const Decimal& decimal) {
    // No digits means zero, printed "0"; otherwise the text is plain positional notation from
    // splitDecimal, with no exponent and no point when the fraction is empty.
    if (decimal.digits.empty()) {
        return "0";
    }
    auto [integer, fraction] = splitDecimal(decimal);
    std::string text = decimal.negative ? "-" : "";
    text += integer;
    if (!fraction.empty()) {
        text += "." + fraction;
    }
    return text;
}

// The digits an Oracle number keeps of a literal ("12.5", ".5", "1E-3"; no
// sign), rounded to 38 significant. An exponent far past the limit stops there.
Decimal literalDecimal(std::string_view literal) {
    // The mantissa is read as plain digits and the exponent only moves Decimal's exponent, so no
    // double enters the conversion. A zero mantissa keeps its exponent untouched.
    const auto mark = literal.find_first_of("eE");
    Decimal decimal = db::decimalFromPlainText(literal.substr(0, mark));
    if (mark != std::string_view::npos && !decimal.digits.empty()) {
        std::string_view power = literal.substr(mark + 1);
        const bool negative = !power.empty() && power.front() == '-';
        if (!power.empty() && (power.front() == '-' || power.front() == '+')) {
            power.remove_prefix(1);
        }
        long long shift = 0;
        for (const char digit : power) {
            // Clamped at every digit, so an exponent such as "1E99999999999" cannot overflow the
            // accumulator.
            shift = std::min(shift * 10 + (digit - '0'), 1'000'000LL);
        }
        decimal.exponent = static_cast<int>(
            std::clamp(decimal.exponent + (negative ? -shift : shift), -1'000'000LL, 1'000'000LL));
    }
    constexpr int kSignificant = 38;
    // The value is 0.DIGITS times ten to the exponent, so rounding at 38 - exponent places keeps
    // 38 significant digits: "12.5" has exponent 2 and rounds at 36 places.
    return roundDecimal(decimal, kSignificant - decimal.exponent);
}

}  // namespace

std::string numberToText(double value) {
    // Prints the digits toDecimal gives for the double, with no exponent.
    return decimalToText(toDecimal(value));
}

std::string literalToText(std::string_view literal) {
    return decimalToText(literalDecimal(literal));
}

bool exceedsNumber(double value) {
    // Infinities fail the comparison as well, so they count as past the range.
    return !(std::fabs(value) < 1e126);  // a NaN too
}

bool literalExceedsNumber(std::string_view literal) {
    // 0.DIGITS * 10^exponent reaches 1e126 = 0.1 * 10^127 at exponent 127.
    const Decimal decimal = literalDecimal(literal);
    // "1E126" has digits "1" and exponent 127, so it exceeds; "9.9E125" has exponent 126 and does
    // not. Zero never exceeds.
    return !decimal.digits.empty() && decimal.exponent >= 127;
}

double parseNumber(std::string_view text) {
    // Blanks, tabs and line ends around the number are ignored; a text of nothing else fails with
    // ORA-01722.
    const auto begin = text.find_first_not_of(" \t\r\n");
    const auto end = text.find_last_not_of(" \t\r\n");
    if (begin == std::string_view::npos) {
        fail("ORA-01722: invalid number");
    }
    std::string_view trimmed = text.substr(begin, end - begin + 1);
    // from_chars refuses a leading plus, so it is dropped here; a leading minus from_chars reads
    // itself.
    if (trimmed.front() == '+') {
        trimmed.remove_prefix(1);
    }
    double value = 0;
    const auto result = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    // Digits, a point and an exponent only: no hexadecimal, infinity or NaN.
    if (trimmed.empty() ||
        (result.ec != std::errc() && result.ec != std::errc::result_out_of_range) ||
        result.ptr != trimmed.data() + trimmed.size() ||
        trimmed.find_first_of("xXpPiInN") != std::string_view::npos) {
        fail("ORA-01722: invalid number");
    }
    // Past an Oracle number's range, however near a double it is; below it, 0.
    if (literalExceedsNumber(trimmed.front() == '-' ? trimmed.substr(1) : trimmed)) {
        fail("ORA-01426: numeric overflow");
    }
    // A value too small for a double reports result_out_of_range but passes the overflow test, so
    // it reads as 0: "1E-400" gives 0.
    return result.ec == std::errc() ? value : 0;
}

namespace {

// FM: the fraction's trailing zeros in "9" places are not printed ("0" places
// keep theirs).
void dropTrailingZerosOfNines(std::string_view fractionFormat, std::string& fractionDigits) {
    std::string places;
    std::copy_if(fractionFormat.begin(), fractionFormat.end(), std::back_inserter(places),
                 [](char c) { return c == '9' || c == '0'; });
    // Needs one fraction digit per 9 or 0 place, as formatNumber's resize leaves it. With fraction
    // format "099" and digits "100" both trailing zeros sit on 9 places and go, leaving "1"; with
    // "090" the last zero sits on a 0 place and nothing goes.
    while (!fractionDigits.empty() && fractionDigits.back() == '0' &&
           places[fractionDigits.size() - 1] == '9') {
        fractionDigits.pop_back();
    }
}

// An X format: X places, after leading 0s if any, and nothing else; where its
// first X is.
std::size_t checkedHexadecimalFormat(const std::string& format) {
    // Only 0 may come before the first X and only X after it: "XX" and "00XX" pass, returning 0
    // and 2; "X0X" and "9X" fail with ORA-01481.
    const auto firstX = format.find('X');
    if (format.find_first_not_of('X', firstX) != std::string::npos ||
        format.substr(0, firstX).find_first_not_of('0') != std::string::npos) {
        fail("ORA-01481: invalid number format model");
    }
    return firstX;
}

// TO_NUMBER with X: hexadecimal digits, no more than the format has places.
double parseHexadecimal(std::string_view text, const std::string& format) {
    checkedHexadecimalFormat(format);
    const auto begin = text.find_first_not_of(' ');
    const auto end = text.find_last_not_of(' ');
    const std::string_view digits =
        begin == std::string_view::npos ? "" : text.substr(begin, end - begin + 1);
    // Only blanks are trimmed, and the digits may fill the format's whole length, its leading 0
    // places included: "FF" under "XX" is 255, "1FF" fails. Digits of either case are read.
    if (digits.empty() || digits.size() > format.size()) {
        fail("ORA-01722: invalid number");
    }
    double value = 0;
    for (const char c : digits) {
        const auto at = std::string_view("0123456789ABCDEF")
                            .find(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
        if (at == std::string_view::npos) {
            fail("ORA-01722: invalid number");
        }
        value = value * 16 + static_cast<double>(at);
    }
    return value;
}

}  // namespace

double parseNumber(std::string_view text, std::string_view rawFormat) {
    // FM changes nothing when reading and is dropped; B is dropped too, and a trailing PR is
    // remembered and removed.
    std::string format = db::toUpperAscii(rawFormat);
    if (format.starts_with("FM")) {
        format.erase(0, 2);
    }
    if (format.find('X') != std::string::npos) {
        return parseHexadecimal(text, format);
    }
    std::erase(format, 'B');
    const bool angleBrackets = format.ends_with("PR");
    if (angleBrackets) {
        format.erase(format.size() - 2);
    }
    // After that only 9, 0, comma, point, G, D, S, $ and the letters of MI may remain, each letter
    // checked alone; anything else fails with ORA-01481.
    if (format.find_first_not_of("90,.GDS$MI") != std::string::npos) {
        fail("ORA-01481: invalid number format model");
    }
    const bool grouped = format.find_first_of(",G") != std::string::npos;
    const bool dollar = format.find('$') != std::string::npos;
    const bool trailingMinus = format.ends_with("MI");
    std::string plain;
    for (char c : text) {
        // Commas are skipped only when the format groups and dollar signs only when it has one, so
        // "1,234" under "9999" keeps its comma and then fails in parseNumber; blanks always go.
        if ((c == ',' && grouped) || (c == '$' && dollar) || c == ' ') {
            continue;
        }
        plain += c;
    }
    // With MI the text's trailing minus moves to the front, "12-" becoming "-12", for parseNumber
    // to read.
    if (trailingMinus && plain.ends_with('-')) {
        plain = "-" + plain.substr(0, plain.size() - 1);
    }
    // PR: a negative value stands in angle brackets.
    if (angleBrackets && plain.starts_with('<') && plain.ends_with('>') && plain.size() > 2) {
        plain = "-" + plain.substr(1, plain.size() - 2);
    }
    // The text may hold no more integer digits than the format has places for.
    const auto point = format.find_first_of(".D");
    // Format "999.99" has three integer places, so "1234.5" with four integer digits fails with
    // ORA-01722 while "123.456" passes this test. The text's integer part ends at its first '.',
    // whatever separator the format uses.
    const std::string integerFormat = format.substr(0, point);
    const auto places = std::count_if(integerFormat.begin(), integerFormat.end(),
                                      [](char c) { return c == '9' || c == '0'; });
    const std::string integer = plain.substr(0, plain.find('.'));
    const auto digits =
        std::count_if(integer.begin(), integer.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (digits > places) {
        fail("ORA-01722: invalid number");
    }
    // The cleaned text goes through the plain parser for its syntax and range checks.
    return parseNumber(plain);
}

namespace {

// X: the rounded value in hexadecimal, as many digits as the format has X (and
// leading 0) places; zeros fill when the format starts with 0, else one blank
// leads. Negative values are refused.
std::string hexadecimal(double value, const std::string& format, bool fillMode, bool lower) {
    // Formats longer than 63 characters, and values that round below zero or are NaN, fail with
    // ORA-01481.
    const auto firstX = checkedHexadecimalFormat(format);
    if (format.size() > 63) {
        fail("ORA-01481: invalid number format model");
    }
    double whole = std::round(value);
    if (whole < 0 || std::isnan(whole)) {
        fail("ORA-01481: invalid number format model");
    }
    std::string digits;
    // Each new digit goes in front; the loop stops one digit past the format's length, which is
    // enough to know the value does not fit.
    for (; whole >= 1 && digits.size() <= format.size(); whole = std::floor(whole / 16)) {
        digits.insert(digits.begin(),
                      (lower ? "0123456789abcdef"
                             : "0123456789ABCDEF")[static_cast<int>(std::fmod(whole, 16))]);
    }
    const bool zeroFill = firstX > 0;
    // A value too wide prints as '#', one per place plus one for the blank lead when zeros do not
    // fill.
    if (digits.size() > format.size()) {
        return std::string(format.size() + (zeroFill ? 0 : 1), '#');
    }
    if (digits.empty()) {
        digits = "0";
    }
    if (fillMode) {
        return digits;
    }
    // 255 under "XXX" gives two blanks and "FF" (3 + 1 - 2 blanks), under "0XX" it gives "0FF",
    // and under FM "FF". Zero prints one "0".
    return zeroFill ? std::string(format.size() - digits.size(), '0') + digits
                    : std::string(format.size() + 1 - digits.size(), ' ') + digits;
}

// V: the value times ten to the number of places after V, which join the
// integer places; a format with V has no decimal point.
double shiftedByV(double value, std::string& format) {
    const auto v = format.find('V');
    if (v == std::string::npos) {
        return value;
    }
    // V may not be followed by a point, a D or another V, and no point may precede it; either way
    // the format fails with ORA-01481.
    if (format.find_first_of(".DV", v + 1) != std::string::npos || format.find_first_of(".D") < v) {
        fail("ORA-01481: invalid number format model");
    }
    // 12.345 under "99V99": the two 9s after V make places 2, the value rounds in decimal to
    // 12.35, becomes 1235, and the format left is "9999". The final std::round removes the binary
    // error the multiplication can leave.
    const auto places = std::count_if(format.begin() + static_cast<std::ptrdiff_t>(v), format.end(),
                                      [](char c) { return c == '9' || c == '0'; });
    format.erase(v, 1);
    const auto shift = static_cast<int>(places);
    return std::round(roundNumber(value, shift) * std::pow(10.0, shift));
}

// EEEE: one digit, the fraction's places, "E", the exponent's sign and at least
// two digits ("1.2E+03"), after a sign place that is blank for positives.
std::string scientific(double value, const std::string& mantissaFormat, bool fillMode) {
    const auto point = mantissaFormat.find('.');
    const std::string integerFormat = mantissaFormat.substr(0, point);
    const std::string fractionFormat =
        point == std::string::npos ? "" : mantissaFormat.substr(point + 1);
    // The mantissa format is one 9 or 0, then optionally a point and only 9s and 0s: "9.99EEEE"
    // passes, "99EEEE" fails with ORA-01481.
    if ((integerFormat != "9" && integerFormat != "0") ||
        fractionFormat.find_first_not_of("90") != std::string::npos) {
        fail("ORA-01481: invalid number format model");
    }
    const int places = static_cast<int>(fractionFormat.size());
    Decimal digits = toDecimal(value);
    int exponent = 0;
    if (!digits.digits.empty()) {
        // Decimal's exponent counts the digits before the point, so rounding at places + 1 -
        // exponent keeps places + 1 significant digits, and the printed exponent is read after
        // rounding so a carry shifts it: 1234 with one place rounds to 1200 and prints "1.2E+03";
        // 9.96 rounds to 10 and prints "1.0E+01".
        digits = roundDecimal(digits, places + 1 - digits.exponent, false);
        exponent = digits.exponent - 1;
    }
    // Zero gets a mantissa of zeros and exponent +00; the mantissa is padded with zeros or cut to
    // places + 1 digits.
    std::string mantissa = digits.digits.empty() ? "0" : digits.digits;
    mantissa.resize(static_cast<std::size_t>(places) + 1, '0');
    std::string text = mantissa.substr(0, 1);
    if (point != std::string::npos) {
        text += "." + mantissa.substr(1);
    }
    char exponentText[16];
    // At least two exponent digits, three when needed, as in 1E+125.
    std::snprintf(exponentText, sizeof exponentText, "E%c%02d", exponent < 0 ? '-' : '+',
                  exponent < 0 ? -exponent : exponent);
    text += exponentText;
    // Only a nonzero negative value shows '-'; otherwise a blank holds the sign place, and FM
    // drops that blank.
    const char sign = value < 0 && !digits.digits.empty() ? '-' : ' ';
    return fillMode && sign == ' ' ? text : sign + text;
}

}  // namespace

// 1234.5 under "9,999.99": integer format "9,999", fraction format "99", rounded digits "1234" and
// "50"; the loop builds "1,234", the body is "1,234.50" and the blank sign place makes "
// 1,234.50".
std::string formatNumber(double value, std::string_view rawFormat) {
    std::string format = db::toUpperAscii(rawFormat);
    bool fillMode = false;
    if (format.starts_with("FM")) {
        fillMode = true;
        format.erase(0, 2);
    }
    if (format.ends_with("EEEE")) {
        return scientific(value, format.substr(0, format.size() - 4), fillMode);
    }
    if (format.find('X') != std::string::npos) {
        return hexadecimal(value, format, fillMode, rawFormat.find('x') != std::string_view::npos);
    }
    value = shiftedByV(value, format);
    const bool blankZero = std::erase(format, 'B') > 0;
    const bool angleBrackets = format.ends_with("PR");
    bool leadingSign = false;
    bool trailingSign = false;
    bool trailingMinus = false;
    // Only one sign element is honoured, chosen in this order: a trailing PR, a leading S, a
    // trailing MI, a trailing S.
    if (angleBrackets) {
        format.erase(format.size() - 2);
    } else if (format.starts_with("S")) {
        leadingSign = true;
        format.erase(0, 1);
    } else if (format.ends_with("MI")) {
        trailingMinus = true;
        format.erase(format.size() - 2);
    } else if (format.ends_with("S")) {
        trailingSign = true;
        format.pop_back();
    }
    const auto point = format.find_first_of(".D");
    const std::string integerFormat = format.substr(0, point);
    const std::string fractionFormat = point == std::string::npos ? "" : format.substr(point + 1);
    // Apart from the point, only 9, 0, comma and G remain valid here, so "$999" fails with
    // ORA-01481.
    for (char c : integerFormat + fractionFormat) {
        if (c != '9' && c != '0' && c != ',' && c != 'G') {
            fail("ORA-01481: invalid number format model");
        }
    }
    const int fractionPlaces = static_cast<int>(std::count_if(
        fractionFormat.begin(), fractionFormat.end(), [](char c) { return c == '9' || c == '0'; }));
    const int integerPlaces = static_cast<int>(std::count_if(
        integerFormat.begin(), integerFormat.end(), [](char c) { return c == '9' || c == '0'; }));

    // Rounded in decimal to the fraction places; the fraction digits are then padded with zeros to
    // exactly one per place.
    const Decimal rounded = roundDecimal(toDecimal(value), fractionPlaces, false);
    auto [integerDigits, fractionDigits] = splitDecimal(rounded);
    fractionDigits.resize(static_cast<std::size_t>(fractionPlaces), '0');
    const bool negative = rounded.negative;
    const bool explicitSign = leadingSign || trailingSign || trailingMinus;
    // The sign takes one more place, two with PR or MI; this width sizes the '#' and all-blank
    // results.
    const std::size_t width = format.size() + (angleBrackets || trailingMinus ? 2 : 1);

    // 12345 under "999" has five integer digits for three places, so it prints "####".
    if (static_cast<int>(integerDigits.size()) > integerPlaces) {
        return std::string(width, '#');
    }
    // B: a zero is all blanks, an integer part of zero blank whatever the zeros.
    if (blankZero && rounded.digits.empty()) {
        return fillMode ? "" : std::string(width, ' ');
    }
    // Zero with no fraction places prints one "0"; otherwise an integer part of
    // zero is left blank unless the format asks for zeros.
    if (integerDigits.empty() && fractionPlaces == 0 && integerPlaces > 0) {
        // Zero under "999" thus prints three blanks and "0"; under "999.99" its integer part stays
        // blank, giving four blanks and ".00".
        integerDigits = "0";
    }
    // Every place from the first 0 of the integer format rightwards prints a zero when no digit is
    // left for it, and places before it print blanks: 5 under "0999" gives "0005", under "9099" a
    // blank and "005". B with a zero integer part turns this filling off.
    const auto firstZero =
        blankZero && integerDigits.empty() ? std::string::npos : integerFormat.find('0');
    std::string integerText;
    int digitIndex = static_cast<int>(integerDigits.size()) - 1;
    bool anyDigitLeft = false;
    for (int i = static_cast<int>(integerFormat.size()) - 1; i >= 0; --i) {
        const char f = integerFormat[static_cast<std::size_t>(i)];
        const bool zeroFill =
            firstZero != std::string::npos && static_cast<std::size_t>(i) >= firstZero;
        if (f == ',' || f == 'G') {
            // A separator with digits still to place prints ','; one with none prints a blank
            // unless zeros fill there, so 5 under "9,999" gives four blanks and "5".
            integerText.insert(integerText.begin(), digitIndex >= 0 || zeroFill ? ',' : ' ');
            continue;
        }
        if (digitIndex >= 0) {
            integerText.insert(integerText.begin(),
                               integerDigits[static_cast<std::size_t>(digitIndex--)]);
            anyDigitLeft = true;
        } else {
            integerText.insert(integerText.begin(), zeroFill ? '0' : ' ');
        }
    }
    (void)anyDigitLeft;
    if (fillMode) {
        dropTrailingZerosOfNines(fractionFormat, fractionDigits);
    }
    std::string body = integerText;
    if (point != std::string::npos) {
        body += "." + fractionDigits;
    }
    // The sign sits just left of the first printed character.
    std::string text;
    // text is one longer than body, so text[at] is the place just before body[at]: a body of "
    // 12.00" becomes " -12.00" for a negative value. A leading S prints '+' or '-'; PR prints '<'
    // there and appends '>' or a blank.
    if (leadingSign || (!explicitSign)) {
        const char minus = angleBrackets ? '<' : '-';
        const char sign = leadingSign ? (negative ? '-' : '+') : (negative ? minus : ' ');
        const auto firstPrinted = body.find_first_not_of(' ');
        const std::size_t at = firstPrinted == std::string::npos ? body.size() : firstPrinted;
        text = " " + body;
        text[at] = sign;
        if (angleBrackets) {
            text += negative ? '>' : ' ';
        }
    } else {
        text = body;
        // A trailing S appends '+' or '-'; MI appends '-' or a blank.
        if (trailingSign) {
            text += negative ? '-' : '+';
        } else {
            text += negative ? '-' : ' ';
        }
    }
    if (fillMode) {
        // FM strips blanks on both sides, the blank sign place included.
        const auto begin = text.find_first_not_of(' ');
        const auto end = text.find_last_not_of(' ');
        text = begin == std::string::npos ? "" : text.substr(begin, end - begin + 1);
    }
    return text;
}

// Both work on the decimal digits toDecimal gives rather than on the binary double; roundNumber
// passes false and truncateNumber true as roundDecimal's last argument.
double roundNumber(double value, int places) {
    return fromDecimal(roundDecimal(toDecimal(value), places, false));
}

double truncateNumber(double value, int places) {
    return fromDecimal(roundDecimal(toDecimal(value), places, true));
}

// --- dates -------------------------------------------------------------------

namespace {

// 1 January gives 1, 31 December of a leap year 366.
int dayOfYear(const db::CivilDateTime& c) {
    return static_cast<int>(db::daysFromCivil(c.year, c.month, c.day) -
                            db::daysFromCivil(c.year, 1, 1)) +
           1;
}

// The ISO 8601 week: the week, from Monday, that holds the year's first
// Thursday is week 1.
int isoWeek(const db::CivilDateTime& c, std::size_t weekday) {
    // weekday counts 0 for Sunday to 6 for Saturday, as formatDate derives it. The Monday-based
    // shift finds the Thursday of the date's week, and whichever year holds that Thursday owns the
    // week: 1 January 2021, a Friday, has its Thursday on 31 December 2020, 365 days after 1
    // January 2020, so it is week 365 / 7 + 1 = 53 of 2020.
    const auto mondayBased = static_cast<std::int64_t>((weekday + 6) % 7);
    const std::int64_t thursday = db::daysFromCivil(c.year, c.month, c.day) - mondayBased + 3;
    int year = c.year;
    while (thursday < db::daysFromCivil(year, 1, 1)) {
        --year;
    }
    while (thursday >= db::daysFromCivil(year + 1, 1, 1)) {
        ++year;
    }
    return static_cast<int>((thursday - db::daysFromCivil(year, 1, 1)) / 7) + 1;
}

}  // namespace

std::string formatDate(double dayNumber, std::string_view format, const DateLanguage& language) {
    // The date is split into civil fields once; each format element then appends its piece, and
    // each FM toggles the padding of everything after it.
    const db::CivilDateTime c = db::civilFromDayNumber(dayNumber);
    const auto weekday =
        static_cast<std::size_t>(((db::daysFromCivil(c.year, c.month, c.day) % 7) + 7 + 6) %
                                 7);  // 1899-12-30 was a Saturday
    std::string out;
    bool fill = false;  // FM: no leading zeros, no blank padding
    // As printf's "%0*d": zeros after the sign up to the width. Written by hand,
    // for it runs for every element of every date a report prints.
    const auto number = [&](int value, int width) {
        char digits[16];
        const long magnitude = value < 0 ? -static_cast<long>(value) : value;
        const char* end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
        const auto length = static_cast<std::size_t>(end - digits);
        const auto written = static_cast<int>(length) + (value < 0 ? 1 : 0);
        std::string text(value < 0 ? "-" : "");
        // Zeros pad to the width, or under FM only to one digit: 7 at width 2 gives "07", and "7"
        // under FM; a year of 2024 under YYY is 24, printed "024".
        text.append(static_cast<std::size_t>(std::max(0, (fill ? 1 : width) - written)), '0');
        text.append(digits, length);
        return text;
    };
    // Blank-padded to the longest name of the language unless FM is on.
    const auto name = [&](std::string_view word, double width, const DateElement& element) {
        // padText with left false pads on the right, so names line up at their start.
        return fill ? styled(word, element) : padText(styled(word, element), width, " ", false);
    };
    const auto month = static_cast<std::size_t>(c.month - 1);
    for (const auto& element : parseDateFormat(format)) {
        switch (element.kind) {
            case DateElement::Literal:
                out += element.literal;
                break;
            case DateElement::FillMode:
                fill = !fill;
                break;
            case DateElement::Year4:
            case DateElement::RoundYear4:
                out += number(c.year, 4);
                break;
            case DateElement::Year3:
                out += number(c.year % 1000, 3);
                break;
            case DateElement::Year2:
            case DateElement::RoundYear2:
                out += number(c.year % 100, 2);
                break;
            case DateElement::Year1:
                out += std::to_string(c.year % 10);
                break;
            case DateElement::Month:
                out += number(c.month, 2);
                break;
            case DateElement::MonthAbbrev:
                out += styled(language.monthAbbreviations[month], element);
                break;
            case DateElement::MonthName:
                out += name(language.months[month], longest(language.months), element);
                break;
            case DateElement::Day:
                out += number(c.day, 2);
                break;
            case DateElement::Quarter:
                out += std::to_string((c.month - 1) / 3 + 1);
                break;
            case DateElement::DayOfYear:
                out += number(dayOfYear(c), 3);
                break;
            case DateElement::DayOfWeek:
                out += std::to_string(weekday + 1);
                break;
            case DateElement::YearWeek:
                // Weeks count from 1 January whatever weekday it was: days 1 to 7 make week 1. W
                // counts the same way from the month's 1st.
                out += number((dayOfYear(c) - 1) / 7 + 1, 2);
                break;
            case DateElement::IsoWeek:
                out += number(isoWeek(c, weekday), 2);
                break;
            case DateElement::MonthWeek:
                out += std::to_string((c.day - 1) / 7 + 1);
                break;
            case DateElement::DayAbbrev:
                out += styled(language.dayAbbreviations[weekday], element);
                break;
            case DateElement::DayName:
                out += name(language.days[weekday], longest(language.days), element);
                break;
            case DateElement::Hour24:
                out += number(c.hour, 2);
                break;
            case DateElement::Hour12:
                // Midnight and noon print 12; 13 o'clock prints 01.
                out += number(c.hour % 12 == 0 ? 12 : c.hour % 12, 2);
                break;
            case DateElement::Minute:
                out += number(c.minute, 2);
                break;
            case DateElement::Second:
                out += number(c.second, 2);
                break;
            case DateElement::Meridian:
                // AM and PM both print whichever the hour calls for, in the case the format wrote.
                out += styled(c.hour < 12 ? "AM" : "PM", element);
                break;
        }
    }
    return out;
}

double parseDate(std::string_view text, std::string_view format, double today,
                 const DateLanguage& language) {
    const db::CivilDateTime now = db::civilFromDayNumber(today);
    // Fields the format does not give take the year and month of today and the 1st of the month.
    db::CivilDateTime c;
    c.year = now.year;
    c.month = now.month;
    c.day = 1;
    bool pm = false;
    bool twelveHour = false;
    int yearDay = 0;  // DDD, when given
    std::size_t pos = 0;
    auto skipBlanks = [&] {
        while (pos < text.size() && text[pos] == ' ') {
            ++pos;
        }
    };
    // Skips blanks, then reads at most maxDigits digits; none at all fails with ORA-01858. The
    // limit lets fields run together: "20240115" reads under "YYYYMMDD".
    auto readNumber = [&](std::size_t maxDigits) {
        skipBlanks();
        std::size_t start = pos;
        while (pos < text.size() && pos - start < maxDigits &&
               std::isdigit(static_cast<unsigned char>(text[pos]))) {
            ++pos;
        }
        if (start == pos) {
            fail("ORA-01858: a non-numeric character was found where a numeric was expected");
        }
        return std::stoi(std::string(text.substr(start, pos - start)));
    };
    // A month's or day's name, whole or abbreviated, in the language.
    auto readName = [&](const auto& names, const auto& abbreviations, const char* error) -> int {
        skipBlanks();
        const auto found = nameAtStart(text.substr(pos), names, abbreviations);
        if (!found) {
            fail(error);
        }
        pos += found->second;
        return static_cast<int>(found->first);
    };
    for (const auto& element : parseDateFormat(format)) {
        switch (element.kind) {
            case DateElement::Literal:
                // Oracle lets any punctuation stand for any other.
                skipBlanks();
                // A punctuation character in the text is consumed whichever literal the format has
                // there; a quoted word is skipped by its length, its letters not compared. When
                // the text holds a letter or digit and the literal is punctuation, nothing is
                // consumed, so "20240115" also reads under "YYYY-MM-DD".
                if (pos < text.size() && !std::isalnum(static_cast<unsigned char>(text[pos]))) {
                    ++pos;
                } else if (pos < text.size() && element.literal.size() > 0 &&
                           std::isalnum(static_cast<unsigned char>(element.literal[0]))) {
                    pos += element.literal.size();
                }
                break;
            case DateElement::Year4:
            case DateElement::RoundYear4:
                c.year = readNumber(4);
                break;
            case DateElement::Year3:
                // Y, YY and YYY keep the current year's leading digits: in 2024, "99" under YY is
                // 2099.
                c.year = now.year / 1000 * 1000 + readNumber(3);
                break;
            case DateElement::Year2:
                c.year = now.year / 100 * 100 + readNumber(2);
                break;
            case DateElement::Year1:
                c.year = now.year / 10 * 10 + readNumber(1);
                break;
            case DateElement::RoundYear2: {
                const std::size_t start = pos;
                const int year = readNumber(4);
                // RR reads up to four digits and takes more than two as a full year. Two digits
                // take the century nearer now: in 2024 "99" gives 1999 and "49" gives 2049; in
                // 2075 "10" gives 2110.
                if (pos - start > 2) {
                    c.year = year;
                } else {
                    const int century = now.year / 100 * 100;
                    const int nowTwo = now.year % 100;
                    c.year = century + year;
                    if (nowTwo < 50 && year >= 50) {
                        c.year -= 100;
                    } else if (nowTwo >= 50 && year < 50) {
                        c.year += 100;
                    }
                }
                break;
            }
            case DateElement::Month:
                c.month = readNumber(2);
                break;
            case DateElement::MonthAbbrev:
            case DateElement::MonthName:
                c.month = readName(language.months, language.monthAbbreviations,
                                   "ORA-01843: not a valid month") +
                          1;
                break;
            case DateElement::Day:
                c.day = readNumber(2);
                break;
            case DateElement::DayOfYear:
                yearDay = readNumber(3);
                break;
            case DateElement::DayOfWeek:
                // D, and DAY or DY below, are read and checked as such but do not enter the date.
                readNumber(1);
                break;
            case DateElement::FillMode:
                break;  // reading is as lenient either way
            case DateElement::Quarter:
            case DateElement::YearWeek:
            case DateElement::IsoWeek:
            case DateElement::MonthWeek:
                // fail throws, so these cases do not fall through to the day names.
                fail("ORA-01820: format code cannot appear in date input format");
            case DateElement::DayAbbrev:
            case DateElement::DayName:
                readName(language.days, language.dayAbbreviations,
                         "ORA-01846: not a valid day of the week");
                break;
            case DateElement::Hour24:
                c.hour = readNumber(2);
                break;
            case DateElement::Hour12:
                c.hour = readNumber(2);
                twelveHour = true;
                break;
            case DateElement::Minute:
                c.minute = readNumber(2);
                break;
            case DateElement::Second:
                c.second = readNumber(2);
                break;
            case DateElement::Meridian: {
                skipBlanks();
                // Exactly two letters are compared, so "A.M." fails with ORA-01855.
                const std::string word = db::toUpperAscii(text.substr(pos, 2));
                if (word != "AM" && word != "PM") {
                    fail("ORA-01855: AM/A.M. or PM/P.M. required");
                }
                pm = word == "PM";
                pos += 2;
                break;
            }
        }
        // Skipping a quoted word by its length can run past the end; pos is pulled back to it.
        if (pos > text.size()) {
            pos = text.size();
        }
    }
    skipBlanks();
    // Text left over once the format is used up fails with ORA-01830.
    if (pos < text.size()) {
        fail("ORA-01830: date format picture ends before converting entire input string");
    }
    if (twelveHour) {
        if (c.hour < 1 || c.hour > 12) {
            fail("ORA-01849: hour must be between 1 and 12");
        }
        // 12 AM becomes 0, 12 PM 12, 1 PM 13.
        c.hour = c.hour % 12 + (pm ? 12 : 0);
    }
    // DDD replaces month and day: 060 in 2024 is 29 February, in 2023 1 March. It is checked
    // against that year's length, 365 or 366.
    if (yearDay != 0) {
        const int days =
            static_cast<int>(db::daysFromCivil(c.year + 1, 1, 1) - db::daysFromCivil(c.year, 1, 1));
        if (yearDay < 1 || yearDay > days) {
            fail("ORA-01848: day of year must be between 1 and 365 (366 for leap year)");
        }
        // Day numbers count from 1899-12-30, so the day number of 1 January plus yearDay - 1 is
        // the day wanted.
        const db::CivilDateTime first = db::civilFromDayNumber(static_cast<double>(
            db::daysFromCivil(c.year, 1, 1) - db::daysFromCivil(1899, 12, 30) + yearDay - 1));
        c.month = first.month;
        c.day = first.day;
    }
    // The checks run in this order, so with several bad fields the month's error is the one
    // reported.
    if (c.month < 1 || c.month > 12) {
        fail("ORA-01843: not a valid month");
    }
    if (!db::isValidCivilDate(c.year, c.month, c.day)) {
        fail("ORA-01847: day of month must be between 1 and last day of month");
    }
    if (c.year < 1 || c.year > 9999) {
        fail("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
    }
    if (c.hour > 23) {
        fail("ORA-01850: hour must be between 0 and 23");
    }
    if (c.minute > 59) {
        fail("ORA-01851: minutes must be between 0 and 59");
    }
    if (c.second > 59) {
        fail("ORA-01852: seconds must be between 0 and 59");
    }
    return db::dayNumberFromCivil(c);
}

namespace {

// The units a date rounds or truncates to, by their format elements.
enum class DateUnit {
    Year,
    Quarter,
    Month,
    YearWeek,
    IsoWeek,
    MonthWeek,
    WeekDay,
    Day,
    Hour,
    Minute
};

DateUnit dateUnitOf(std::string_view rawFormat) {
    static const std::unordered_map<std::string, DateUnit> units = {
        {"SYYYY", DateUnit::Year}, {"YYYY", DateUnit::Year},   {"YEAR", DateUnit::Year},
        {"SYEAR", DateUnit::Year}, {"YYY", DateUnit::Year},    {"YY", DateUnit::Year},
        {"Y", DateUnit::Year},     {"RR", DateUnit::Year},     {"RRRR", DateUnit::Year},
        {"Q", DateUnit::Quarter},  {"MONTH", DateUnit::Month}, {"MON", DateUnit::Month},
        {"MM", DateUnit::Month},   {"RM", DateUnit::Month},    {"WW", DateUnit::YearWeek},
        {"IW", DateUnit::IsoWeek}, {"W", DateUnit::MonthWeek}, {"DAY", DateUnit::WeekDay},
        {"DY", DateUnit::WeekDay}, {"D", DateUnit::WeekDay},   {"DDD", DateUnit::Day},
        {"DD", DateUnit::Day},     {"J", DateUnit::Day},       {"HH", DateUnit::Hour},
        {"HH12", DateUnit::Hour},  {"HH24", DateUnit::Hour},   {"MI", DateUnit::Minute}};
    // An empty format means DD, a day; any other must equal one of these names once upper-cased,
    // with no blanks, or it fails with ORA-01821.
    const std::string format = rawFormat.empty() ? "DD" : db::toUpperAscii(rawFormat);
    const auto it = units.find(format);
    if (it == units.end()) {
        fail("ORA-01821: date format not recognized");
    }
    return it->second;
}

double dayOf(int year, int month, int day) {
    db::CivilDateTime civil;
    // Months past 12 roll into later years, so callers can pass month + 1 for December:
    // dayOf(2024, 13, 1) is 1 January 2025. Months below 1 do not roll back; the callers here pass
    // 1 or more.
    civil.year = year + (month - 1) / 12;
    civil.month = (month - 1) % 12 + 1;
    civil.day = day;
    return db::dayNumberFromCivil(civil);
}

// Days since the week began on `firstDay` (a day number) for the day of `day`.
double sinceWeekStart(double day, double firstDay) {
    // The double fmod keeps the result in 0 to 6 when day is before firstDay: day 10 from Sunday 1
    // gives 2, day -1 gives 5.
    return std::fmod(std::fmod(day - firstDay, 7.0) + 7.0, 7.0);
}

// Day number 1 is a Sunday, so kSunday + k is weekday k, Sunday 0 to Saturday 6, as nextDay uses
// it.
constexpr double kSunday = 1;  // 1899-12-31

// The start of the unit that holds the date, and the start of the next one.
std::pair<double, double> unitSpan(double dayNumber, DateUnit unit) {
    const db::CivilDateTime c = db::civilFromDayNumber(dayNumber);
    // The 1e-9 guard counts a time a hair below midnight, left by floating error, as the next day.
    const double day = std::floor(dayNumber + 1e-9);
    // A week starts on the last day, at or before the date, with firstDay's weekday: WW weeks
    // start on the weekday of 1 January, W on that of the month's 1st, IW on Monday, DAY on
    // Sunday. 2024 began on a Monday, so WW truncates Wednesday 10 January to Monday 8 January.
    const auto week = [&](double firstDay) {
        const double start = day - sinceWeekStart(day, firstDay);
        return std::pair{start, start + 7};
    };
    switch (unit) {
        case DateUnit::Year:
            return {dayOf(c.year, 1, 1), dayOf(c.year + 1, 1, 1)};
        case DateUnit::Quarter: {
            const int first = (c.month - 1) / 3 * 3 + 1;
            return {dayOf(c.year, first, 1), dayOf(c.year, first + 3, 1)};
        }
        case DateUnit::Month:
            return {dayOf(c.year, c.month, 1), dayOf(c.year, c.month + 1, 1)};
        case DateUnit::YearWeek:
            return week(dayOf(c.year, 1, 1));
        case DateUnit::IsoWeek:
            return week(kSunday + 1);
        case DateUnit::MonthWeek:
            return week(dayOf(c.year, c.month, 1));
        case DateUnit::WeekDay:
            return week(kSunday);
        case DateUnit::Day:
            return {day, day + 1};
        case DateUnit::Hour: {
            const double start = day + c.hour / 24.0;
            return {start, start + 1 / 24.0};
        }
        case DateUnit::Minute: {
            const double start = day + (c.hour * 60 + c.minute) / 1440.0;
            return {start, start + 1 / 1440.0};
        }
    }
    // Reached only if the switch misses a unit.
    return {day, day + 1};
}

// Where rounding goes up: years on 1 July, quarters on the sixteenth day of their
// second month, months on the sixteenth, everything else at its middle.
double roundingPoint(DateUnit unit, double start, double next) {
    const db::CivilDateTime c = db::civilFromDayNumber(start);
    switch (unit) {
        case DateUnit::Year:
            return dayOf(c.year, 7, 1);
        case DateUnit::Quarter:
            // start is the quarter's first day, so c.month + 1 is its second month: 16 February
            // 2024 rounds to 1 April, 15 February to 1 January.
            return dayOf(c.year, c.month + 1, 16);
        case DateUnit::Month:
            return dayOf(c.year, c.month, 16);
        default:
            break;
    }
    // The other units round at half way: weeks three and a half days in, days at noon, hours at
    // half past, minutes at thirty seconds.
    return start + (next - start) / 2;
}

}  // namespace

double truncateDate(double dayNumber, std::string_view format) {
    // The start of the unit that holds the date.
    return unitSpan(dayNumber, dateUnitOf(format)).first;
}

double roundDate(double dayNumber, std::string_view format) {
    const DateUnit unit = dateUnitOf(format);
    const auto [start, next] = unitSpan(dayNumber, unit);
    // A date exactly on the rounding point rounds up; the 1e-9 absorbs floating error.
    return dayNumber + 1e-9 >= roundingPoint(unit, start, next) ? next : start;
}

// --- text --------------------------------------------------------------------

std::string upperText(std::string_view text) {
    // Works on code points, so accented Latin letters change case too; characters outside the
    // ranges toUpper covers stay as they are.
    auto codes = decodeUtf8(text);
    std::ranges::transform(codes, codes.begin(), toUpper);
    return encodeUtf8(codes);
}

std::string lowerText(std::string_view text) {
    auto codes = decodeUtf8(text);
    std::ranges::transform(codes, codes.begin(), toLower);
    return encodeUtf8(codes);
}

std::string initcapText(std::string_view text) {
    auto codes = decodeUtf8(text);
    bool wordStart = true;
    for (auto& c : codes) {
        // Letters and digits make up words and any other character ends one; a word's first
        // character is upper-cased and the rest lowered: "o'NEIL 2nd" becomes "O'Neil 2nd".
        const bool letter = isLetter(c) || (c >= '0' && c <= '9');
        c = letter ? (wordStart ? toUpper(c) : toLower(c)) : c;
        wordStart = !letter;
    }
    return encodeUtf8(codes);
}

long long boundedWhole(double value, long long limit) {
    // NaN reads as 0; other values, infinities included, are clamped to plus or minus limit and
    // cut toward zero: 2.9 gives 2, -2.9 gives -2.
    if (std::isnan(value)) {
        return 0;
    }
    const double bound = static_cast<double>(limit);
    return static_cast<long long>(std::trunc(std::clamp(value, -bound, bound)));
}

namespace {

std::size_t utf8Bytes(char32_t code) {
    return code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
}

}  // namespace

std::string padText(std::string_view text, double width, std::string_view pad, bool left) {
    // The width is cut toward zero and bounded by kMaxVarcharBytes; a negative one gives an empty
    // result. The text is first cut to that many characters, then cut from its end until its UTF-8
    // fits kMaxVarcharBytes.
    const auto wanted =
        static_cast<std::size_t>(std::max(0LL, boundedWhole(width, kMaxVarcharBytes)));
    std::vector<char32_t> codes = decodeUtf8(text);
    codes.resize(std::min(codes.size(), wanted));
    std::size_t bytes = 0;
    for (const char32_t code : codes) {
        bytes += utf8Bytes(code);
    }
    while (bytes > kMaxVarcharBytes) {
        bytes -= utf8Bytes(codes.back());
        codes.pop_back();
    }
    // The pad repeated from its start, as long as it fits: the text stays whole.
    const std::vector<char32_t> padding = decodeUtf8(pad);
    std::vector<char32_t> filler;
    // An empty pad adds nothing and the text stays short. Padding "7" on the left to 3 with "0"
    // gives "007"; padding "abc" on the right to 5 with "xy" gives "abcxy".
    while (!padding.empty() && codes.size() + filler.size() < wanted) {
        const char32_t next = padding[filler.size() % padding.size()];
        if (bytes + utf8Bytes(next) > kMaxVarcharBytes) {
            break;
        }
        bytes += utf8Bytes(next);
        filler.push_back(next);
    }
    codes.insert(left ? codes.begin() : codes.end(), filler.begin(), filler.end());
    return encodeUtf8(codes);
}

std::size_t characterLength(std::string_view text) {
    // Characters as decodeUtf8 counts them, so "é" counts 1.
    return decodeUtf8(text).size();
}

long long instrText(std::string_view text, std::string_view find, double position,
                    double occurrence) {
    constexpr long long kFar = 1LL << 40;  // beyond any text
    // Occurrences below 1 fail with ORA-01428, naming the value cut to a whole: 0.5 is reported as
    // 0.
    const long long wanted = boundedWhole(occurrence, kFar);
    if (wanted < 1) {
        throw db::EngineError("ORA-01428: argument '" + std::to_string(wanted) +
                              "' is out of range");
    }
    const auto codes = decodeUtf8(text);
    const auto pattern = decodeUtf8(find);
    const auto size = static_cast<long long>(codes.size());
    const auto matchesAt = [&](long long at) {  // 0-based
        return at + static_cast<long long>(pattern.size()) <= size &&
               std::equal(pattern.begin(), pattern.end(), codes.begin() + at);
    };
    // Position 0 finds nothing and returns 0. A negative position searches backwards from that
    // many characters before the end: in "ABCABC", "BC" from -1 starts at the last C and is found
    // at 5. Matches may overlap, so "AAA" holds "AA" a second time at 2. The result is a 1-based
    // character position.
    const long long start = boundedWhole(position, kFar);
    const long long step = start < 0 ? -1 : 1;
    long long at = start < 0 ? size + start : start - 1;
    long long found = 0;
    for (; start != 0 && at >= 0 && at < size; at += step) {
        if (matchesAt(at) && ++found == wanted) {
            return at + 1;
        }
    }
    return 0;
}

std::string trimCharacter(std::string_view text, std::string_view character, bool leading,
                          bool trailing) {
    // The set must be exactly one character, however many bytes it takes; an empty one fails too.
    // Repeats of it go from the ends asked for: "x" trimmed from both ends of "xxaxx" leaves "a".
    if (characterLength(character) != 1) {
        fail("ORA-30001: trim set should have only one character");
    }
    while (leading && text.starts_with(character)) {
        text.remove_prefix(character.size());
    }
    while (trailing && text.ends_with(character)) {
        text.remove_suffix(character.size());
    }
    return std::string(text);
}

std::string translateText(std::string_view text, std::string_view from, std::string_view to) {
    const auto source = decodeUtf8(from);
    const auto target = decodeUtf8(to);
    std::vector<char32_t> out;
    for (char32_t c : decodeUtf8(text)) {
        // A character found in from becomes the one at the same position in to, or is dropped when
        // to is shorter; for a character repeated in from, its first position decides. Text "a-b"
        // with from "a-" and to "A" gives "Ab".
        const auto at = std::find(source.begin(), source.end(), c);
        if (at == source.end()) {
            out.push_back(c);
        } else if (const auto index = static_cast<std::size_t>(at - source.begin());
                   index < target.size()) {
            out.push_back(target[index]);
        }
    }
    return encodeUtf8(out);
}

namespace {

int daysInMonth(int year, int month) {
    // December's length comes through dayOf's roll into the next January.
    return static_cast<int>(dayOf(year, month + 1, 1) - dayOf(year, month, 1));
}

double timeOfDay(double dayNumber) {
    // The same 1e-9 guard as unitSpan, so a time a hair below midnight reads as about zero rather
    // than almost a whole day.
    return dayNumber - std::floor(dayNumber + 1e-9);
}

}  // namespace

double addMonths(double dayNumber, double months) {
    const db::CivilDateTime c = db::civilFromDayNumber(dayNumber);
    // Months are cut toward zero and bounded to plus or minus 120000; index counts months from
    // year 0, and wholeYears is its floor division by 12, so index -1 is December of year -1.
    const long long shift = boundedWhole(months, 12 * 10000);
    const long long index = c.year * 12LL + (c.month - 1) + shift;
    const long long wholeYears = index >= 0 ? index / 12 : -((-index + 11) / 12);
    // Oracle's years, 4712 BC (astronomical -4711) to 9999.
    if (wholeYears < -4711 || wholeYears > 9999) {
        fail("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
    }
    const int year = static_cast<int>(wholeYears);
    const int month = static_cast<int>(index - wholeYears * 12) + 1;
    // The last day of a month maps to the last day of the target month, any other day to the same
    // day or the month's last when shorter: 29 February 2024 plus one month is 31 March, 31
    // January 2024 plus one is 29 February. The time of day is kept.
    const bool lastOfMonth = c.day == daysInMonth(c.year, c.month);
    const int day =
        lastOfMonth ? daysInMonth(year, month) : std::min(c.day, daysInMonth(year, month));
    return dayOf(year, month, day) + timeOfDay(dayNumber);
}

double lastDay(double dayNumber) {
    const db::CivilDateTime c = db::civilFromDayNumber(dayNumber);
    return dayOf(c.year, c.month, daysInMonth(c.year, c.month)) + timeOfDay(dayNumber);
}

double monthsBetween(double later, double earlier) {
    const db::CivilDateTime a = db::civilFromDayNumber(later);
    const db::CivilDateTime b = db::civilFromDayNumber(earlier);
    // The same day of the month, or the last days of both months, gives whole months; otherwise
    // the difference in days and times counts in 31-day months: 15 March and 14 February 2024 give
    // 1 + 1/31, while 29 February and 31 January 2024 give exactly 1.
    const double whole = (a.year - b.year) * 12.0 + (a.month - b.month);
    const bool bothLast =
        a.day == daysInMonth(a.year, a.month) && b.day == daysInMonth(b.year, b.month);
    if (a.day == b.day || bothLast) {
        return whole;
    }
    return whole + ((a.day - b.day) + timeOfDay(later) - timeOfDay(earlier)) / 31.0;
}

double nextDay(double dayNumber, std::string_view dayName, const DateLanguage& language) {
    // The name is upper-cased and compared with the language's full day names and abbreviations.
    const std::string name = upperText(dayName);
    for (std::size_t weekday = 0; weekday < language.days.size(); ++weekday) {
        if (name == language.days[weekday] || name == language.dayAbbreviations[weekday]) {
            const double day = std::floor(dayNumber + 1e-9);
            // ahead is 1 to 7, so the result always lies after the date: a Monday asked for MONDAY
            // moves a full week. The time of day is kept.
            const double ahead = 7 - sinceWeekStart(day, kSunday + static_cast<double>(weekday));
            return day + ahead + timeOfDay(dayNumber);
        }
    }
    fail("ORA-01846: not a valid day of the week");
}

const DateLanguage& englishDates() {
    return kEnglish;
}

const DateLanguage* dateLanguageNamed(std::string_view name) {
    static const std::pair<std::string_view, const DateLanguage*> kNames[] = {
        {"AMERICAN", &kEnglish},
        {"ENGLISH", &kEnglish},
        {"BRAZILIAN PORTUGUESE", &kPortuguese},
        {"PORTUGUESE", &kPortuguese},
        {"SPANISH", &kSpanish},
        {"LATIN AMERICAN SPANISH", &kSpanish},
        {"MEXICAN SPANISH", &kSpanish}};
    // Compared after ASCII upper-casing; an unknown name gives null.
    const std::string wanted = db::toUpperAscii(name);
    for (const auto& [known, language] : kNames) {
        if (wanted == known) {
            return language;
        }
    }
    return nullptr;
}

const DateLanguage& dateLanguageOfParameter(std::string_view parameter) {
    const auto equals = parameter.find('=');
    const auto trimmed = [](std::string_view text, std::string_view blanks) {
        const auto begin = text.find_first_not_of(blanks);
        const auto end = text.find_last_not_of(blanks);
        return begin == std::string_view::npos ? std::string_view()
                                               : text.substr(begin, end - begin + 1);
    };
    const DateLanguage* language = nullptr;
    // Takes "NLS_DATE_LANGUAGE = name" with blanks and tabs around the key and blanks, tabs and
    // quotes around the value: "nls_date_language = 'SPANISH'" gives the Spanish names. Anything
    // else, an unknown language included, fails with ORA-12702.
    if (equals != std::string_view::npos &&
        db::toUpperAscii(trimmed(parameter.substr(0, equals), " \t")) == "NLS_DATE_LANGUAGE") {
        language = dateLanguageNamed(trimmed(parameter.substr(equals + 1), " \t'\""));
    }
    if (!language) {
        fail("ORA-12702: invalid NLS parameter string used in SQL function");
    }
    return *language;
}

std::string substring(std::string_view text, double position, std::optional<double> length) {
    const auto codes = decodeUtf8(text);
    const auto size = static_cast<long long>(codes.size());
    constexpr long long kFar = 1LL << 40;  // beyond any text
    // The position is cut to a whole; 0 counts as 1 and a negative one counts back from the end,
    // so -3 on "abcdef" starts at "d" and gives "def". A start before the text or past its end, or
    // a length below 1, gives empty text; position 2 with length 3 on "abcdef" gives "bcd".
    auto start = boundedWhole(position, kFar);
    if (start == 0) {
        start = 1;
    }
    if (start < 0) {
        start = size + start + 1;
        if (start < 1) {
            return {};
        }
    }
    if (start > size) {
        return {};
    }
    long long count = size - start + 1;
    if (length) {
        const auto wanted = boundedWhole(*length, kFar);
        if (wanted < 1) {
            return {};
        }
        count = std::min(count, wanted);
    }
    return encodeUtf8(
        std::vector<char32_t>(codes.begin() + (start - 1), codes.begin() + (start - 1 + count)));
}

}  // namespace oracle
