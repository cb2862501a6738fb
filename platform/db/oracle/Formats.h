#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace oracle {

// Oracle's conversions between numbers, dates and text, independent of any back
// end. Dates are day numbers (days since 1899-12-30). Errors are EngineErrors with
// Oracle's messages.

// A number as Oracle writes it without a format: "12", "1.5", ".5", "-.25".
std::string numberToText(double value);
// The same of a number literal as a statement writes it ("12.50", "1e3"), from
// its own digits, 38 significant at most as an Oracle number keeps them: a double
// would keep 17.
std::string literalToText(std::string_view literal);

// Whether a number is past what an Oracle number holds: a magnitude of 1e126 or
// more (ORA-01426: numeric overflow).
bool exceedsNumber(double value);
// The same of a number literal, read from its digits (38 significant), which a
// double near the limit might round either way.
bool literalExceedsNumber(std::string_view literal);
// TO_CHAR(number, format): 9, 0, ".", "D", ",", "G", "S", "MI", "PR", "B", "V",
// "X", "EEEE", "FM". A number too wide for the format gives "#" in every position
// plus the sign positions.
std::string formatNumber(double value, std::string_view format);
// The names of months and days in one of Oracle's date languages, upper case,
// days from Sunday.
struct DateLanguage {
    std::array<std::string_view, 12> months;
    std::array<std::string_view, 12> monthAbbreviations;
    std::array<std::string_view, 7> days;
    std::array<std::string_view, 7> dayAbbreviations;
};
// Name of the session variable that holds the language of month and day names
// (ALTER SESSION SET NLS_DATE_LANGUAGE); AMERICAN when it is not set.
inline constexpr const char* kDateLanguageVariable = "NLS_DATE_LANGUAGE";
// AMERICAN, Oracle's default.
const DateLanguage& englishDates();
// The language of an NLS_DATE_LANGUAGE value (AMERICAN, ENGLISH, BRAZILIAN
// PORTUGUESE, PORTUGUESE, SPANISH, LATIN AMERICAN SPANISH, MEXICAN SPANISH) in any
// case; null for any other.
const DateLanguage* dateLanguageNamed(std::string_view name);
// The language of TO_CHAR's and TO_DATE's NLS parameter, "NLS_DATE_LANGUAGE =
// name" (the name may be quoted); ORA-12702 for anything else.
const DateLanguage& dateLanguageOfParameter(std::string_view parameter);

// TO_CHAR(date, format): YYYY, YYY, YY, Y, RRRR, RR, MM, MON, MONTH, DD, DY, DAY,
// HH24, HH12, HH, MI, SS, AM, PM, quoted text and punctuation; names in the
// language, MONTH and DAY blank-padded to the language's longest name unless FM
// is on.
std::string formatDate(double dayNumber, std::string_view format,
                       const DateLanguage& language = englishDates());
// TO_DATE(text, format); fields left out take Oracle's defaults (day 1, the month
// and year of `today`); names whole or abbreviated, in the language.
double parseDate(std::string_view text, std::string_view format, double today,
                 const DateLanguage& language = englishDates());
// TO_NUMBER(text) with "." as decimal separator.
double parseNumber(std::string_view text);
// TO_NUMBER with a format: group separators (, G), a dollar sign, a trailing MI
// sign and PR's angle brackets are read where the format has them; no more
// integer digits than the format has places. X reads hexadecimal digits.
double parseNumber(std::string_view text, std::string_view format);

// ROUND and TRUNC of numbers at `places` decimal places, on the decimal digits
// (2.675 rounds to 2.68, as Oracle's decimal numbers do).
double roundNumber(double value, int places);
double truncateNumber(double value, int places);
// TRUNC and ROUND of a date to the unit of a format element: the year (YYYY,
// YEAR, YY, Y, RR...), quarter (Q), month (MM, MON, MONTH), week (WW: as 1 January
// falls, IW: Monday, W: as the month's first day falls, DAY/DY/D: Sunday), day
// (DD, the default), hour (HH, HH24) or minute (MI). ORA-01821 for anything else.
double truncateDate(double dayNumber, std::string_view format);
double roundDate(double dayNumber, std::string_view format);

// Text functions on UTF-8, by characters.
std::string upperText(std::string_view text);
std::string lowerText(std::string_view text);
std::string initcapText(std::string_view text);
std::size_t characterLength(std::string_view text);
// LPAD (left) or RPAD by characters to `width`, the pad repeated; as a VARCHAR2
// in SQL the result holds at most kMaxVarcharBytes bytes.
inline constexpr std::size_t kMaxVarcharBytes = 4000;
std::string padText(std::string_view text, double width, std::string_view pad, bool left);

// The whole part of a count or position argument, within [-limit, limit]; NaN
// counts as 0. Converting any double this way never overflows.
long long boundedWhole(double value, long long limit);

// INSTR by characters: where the `occurrence`-th match of `find` starts (from 1),
// searching forwards from `position`, or backwards from the character that a
// negative `position` counts from the end; 0 when there is none or `position`
// is 0. ORA-01428 for an occurrence below 1.
long long instrText(std::string_view text, std::string_view find, double position,
                    double occurrence);

// TRIM(side character FROM text): `character` removed from the start (leading),
// the end (trailing) or both as often as it stands there. ORA-30001 unless
// `character` is exactly one character.
std::string trimCharacter(std::string_view text, std::string_view character, bool leading,
                          bool trailing);

// TRANSLATE by characters: each character of `from` becomes the one at the same
// place in `to`, or is removed when `to` is shorter.
std::string translateText(std::string_view text, std::string_view from, std::string_view to);

// Date arithmetic on day numbers, keeping the time of day: ADD_MONTHS (the last
// day of a month stays the last day), LAST_DAY, MONTHS_BETWEEN (whole when the
// days of the month match or both are last days, else by 31-day months) and
// NEXT_DAY (the first later date on the named day of the week, in the language,
// whole or abbreviated; ORA-01846 otherwise).
double addMonths(double dayNumber, double months);
double lastDay(double dayNumber);
double monthsBetween(double later, double earlier);
double nextDay(double dayNumber, std::string_view dayName,
               const DateLanguage& language = englishDates());

// SUBSTR with Oracle's positions: 0 counts as 1, negative counts from the end.
std::string substring(std::string_view text, double position, std::optional<double> length);

}  // namespace oracle
