/*
 * Implements Oracle's built-in functions on SQLite and registers them on each connection.
 * kSqliteFunctions maps each Oracle name to the SQLite name the generator writes, with a C++ body
 * where SQLite's own function is not used. kRuntimeFunctions adds the operators, pseudo-columns
 * and statements the generated SQL calls. Bodies read arguments through textOf and numberOf so
 * conversions follow this dialect's number text. resultText turns an empty text into null. Thrown
 * errors become the statement's error through guarded. Session settings come from the connection
 * the function was registered with.
 */
#include "OracleFunctions.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FunctionCalls.h"
#include "ListAggregate.h"
#include "platform/db/DayNumber.h"
#include "platform/db/EngineError.h"
#include "platform/db/SqliteDriver.h"
#include "platform/db/oracle/Formats.h"
#include "platform/db/oracle/Regex.h"
#include "platform/db/oracle/Routines.h"

namespace oracle {

namespace {

using calls::connectionOf;
using calls::guarded;
using calls::registerFunction;
using calls::resultNumber;

bool isNull(sqlite3_value* value) {
    return sqlite3_value_type(value) == SQLITE_NULL;
}

bool isNumeric(sqlite3_value* value) {
    const int type = sqlite3_value_type(value);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

// Numbers are written by numberToText from their double value rather than by SQLite's own
// conversion. Texts and blobs give their bytes, and null gives an empty string.
std::string textOf(sqlite3_value* value) {
    if (isNumeric(value)) {
        return numberToText(sqlite3_value_double(value));
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_value_bytes(value)))
                : std::string();
}

// Only non-numeric values go through parseNumber, so texts are read as this dialect reads numbers.
double numberOf(sqlite3_value* value) {
    if (isNumeric(value)) {
        return sqlite3_value_double(value);
    }
    return parseNumber(textOf(value));
}

void resultText(sqlite3_context* context, const std::string& text) {
    // The empty string is a null in Oracle.
    if (text.empty()) {
        sqlite3_result_null(context);
    } else {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since text is often a temporary.
        sqlite3_result_text64(context, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
}

// The local clock as a day number, moved by the session's offset variable when it is set; the
// offset is added in days.
double sysdate(db::SqliteConnection& connection) {
    const auto& variables = connection.state().variables;
    auto it = variables.find(kSysdateOffsetVariable);
    const double offset = it == variables.end() ? 0 : it->second.toDouble();
    // Whole seconds, as an Oracle DATE holds.
    return std::round((db::localNowDayNumber() + offset) * 86400.0) / 86400.0;
}

// A reference to the connection's own setting, which oraAlterSession replaces.
const std::string& sessionDateFormat(sqlite3_context* context) {
    return connectionOf(context).state().dateFormat;
}

// The language of month and day names: the call's NLS parameter when it has one,
// the session's otherwise.
const DateLanguage& dateLanguage(sqlite3_context* context, sqlite3_value* nlsParameter) {
    if (nlsParameter && !isNull(nlsParameter)) {
        return dateLanguageOfParameter(textOf(nlsParameter));
    }
    const auto& variables = connectionOf(context).state().variables;
    const auto it = variables.find(kDateLanguageVariable);
    const DateLanguage* session =
        it == variables.end() ? nullptr : dateLanguageNamed(it->second.toString());
    // Falls back to English when the session has no language variable or names a language
    // dateLanguageNamed does not know.
    return session ? *session : englishDates();
}

// Null in, null out: the rule of nearly every Oracle function.
bool anyNull(int argc, sqlite3_value** argv, int count) {
    for (int i = 0; i < argc && i < count; ++i) {
        if (isNull(argv[i])) {
            return true;
        }
    }
    return false;
}

// The value's text as textOf gives it, a view of SQLite's own when it is text
// (valid while the value is), else kept in `storage`.
std::string_view textView(sqlite3_value* value, std::string& storage) {
    // Text values are viewed in place. Numbers and blobs go through textOf into storage, which
    // must outlive the returned view.
    if (sqlite3_value_type(value) == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return {text, static_cast<std::size_t>(sqlite3_value_bytes(value))};
    }
    storage = textOf(value);
    return storage;
}

// Integers stay 64-bit and blobs are copied. A null, the only type left, gives a
// default-constructed Variant.
db::Variant variantOf(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
        case SQLITE_INTEGER:
            return db::Variant(static_cast<std::int64_t>(sqlite3_value_int64(value)));
        case SQLITE_FLOAT:
            return db::Variant(sqlite3_value_double(value));
        case SQLITE_TEXT:
            return db::Variant(textOf(value));
        case SQLITE_BLOB: {
            const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_value_blob(value));
            return db::Variant(db::Blob(bytes, bytes + sqlite3_value_bytes(value)));
        }
        default:
            return {};
    }
}

// Booleans return as integers and dates as doubles. Texts go through resultText, so an empty text
// becomes null.
void resultVariant(sqlite3_context* context, const db::Variant& value) {
    if (value.isNull()) {
        sqlite3_result_null(context);
    } else if (value.isInteger() || value.isBoolean()) {
        sqlite3_result_int64(context, value.toInt64());
    } else if (value.isNumber() || value.isDate()) {
        sqlite3_result_double(context, value.toDouble());
    } else if (value.isBlob()) {
        const db::Blob blob = value.toBlob();
        sqlite3_result_blob64(context, blob.data(), blob.size(), SQLITE_TRANSIENT);
    } else {
        resultText(context, value.toString());
    }
}

// --- functions ---------------------------------------------------------------

void oraUser(sqlite3_context* context, int, sqlite3_value**) {
    // An empty user name comes back as null.
    resultText(context, connectionOf(context).state().user);
}

void oraSysdate(sqlite3_context* context, int, sqlite3_value**) {
    sqlite3_result_double(context, sysdate(connectionOf(context)));
}

// Nulls are skipped, so CONCAT('a', NULL) is 'a'. Only when every part is null or empty is the
// result null.
void oraConcat(sqlite3_context* context, int argc, sqlite3_value** argv) {
    std::string text;
    for (int i = 0; i < argc; ++i) {
        if (!isNull(argv[i])) {
            text += textOf(argv[i]);
        }
    }
    resultText(context, text);
}

// argv[0] is the value, argv[1] the format, argv[2] the NLS parameter, and argv[3] the kind the
// generator appends. Kind 'D' formats a date, 'N' a number, and anything else a text. A null kind
// means 'N' for a numeric value and 'T' otherwise.
void oraToChar(sqlite3_context* context, int, sqlite3_value** argv) {
    guarded(context, [&] {
        if (isNull(argv[0])) {
            sqlite3_result_null(context);
            return;
        }
        // The kind and the format are read where SQLite keeps them, uncopied: a
        // report calls this for every date and number it prints.
        std::string kindText;
        const std::string_view kind =
            isNull(argv[3]) ? (isNumeric(argv[0]) ? "N" : "T") : textView(argv[3], kindText);
        const bool hasFormat = !isNull(argv[1]);
        if (kind == "D") {
            const double date = numberOf(argv[0]);
            // formatText, like kindText, must stay in scope while its view is in use, because it
            // holds the bytes of a non-text argument.
            std::string formatText;
            resultText(context, formatDate(date,
                                           hasFormat ? textView(argv[1], formatText)
                                                     : std::string_view(sessionDateFormat(context)),
                                           dateLanguage(context, argv[2])));
        } else if (!isNull(argv[2])) {
            throw db::EngineError("ORA-12702: invalid NLS parameter string used in SQL function");
        } else if (kind == "N") {
            const double number = numberOf(argv[0]);
            resultText(context,
                       hasFormat ? formatNumber(number, textOf(argv[1])) : numberToText(number));
        } else if (hasFormat) {
            resultText(context, formatNumber(numberOf(argv[0]), textOf(argv[1])));
        } else {
            resultText(context, textOf(argv[0]));
        }
    });
}

void oraToDate(sqlite3_context* context, int, sqlite3_value** argv) {
    guarded(context, [&] {
        if (isNull(argv[0])) {
            sqlite3_result_null(context);
            return;
        }
        // A numeric argument is already a day number and is returned unchanged.
        if (isNumeric(argv[0])) {
            sqlite3_result_double(context, sqlite3_value_double(argv[0]));
            return;
        }
        // Without a format, the session's NLS_DATE_FORMAT applies. parseDate also receives the
        // current date, as sysdate gives it with the session offset, and the date language.
        const std::string format = isNull(argv[1]) ? sessionDateFormat(context) : textOf(argv[1]);
        sqlite3_result_double(context,
                              parseDate(textOf(argv[0]), format, sysdate(connectionOf(context)),
                                        dateLanguage(context, argv[2])));
    });
}

// Registered with any arity. A null format gives null. A numeric value is returned unchanged, so
// an integer stays an integer. Parsed results go through resultNumber, so whole numbers come back
// as integers.
void oraToNumber(sqlite3_context* context, int argc, sqlite3_value** argv) {
    guarded(context, [&] {
        if (isNull(argv[0]) || (argc > 1 && isNull(argv[1]))) {
            sqlite3_result_null(context);
        } else if (isNumeric(argv[0])) {
            sqlite3_result_value(context, argv[0]);
        } else if (argc > 1) {
            resultNumber(context, parseNumber(textOf(argv[0]), textOf(argv[1])));
        } else {
            resultNumber(context, parseNumber(textOf(argv[0])));
        }
    });
}

// Oracle numbers are decimal: results of arithmetic keep 15 significant digits,
// so 0.1 + 0.2 is 0.3 and sums carry no binary noise.
double decimalResult(double value) {
    if (value == 0 || !std::isfinite(value)) {
        return value;
    }
    // The nearest double to the value's 15 significant digits, read back from them
    // as written: every row of a sum or of arithmetic takes this path.
    char digits[32];
    // Precision 14 in scientific form writes 15 significant digits. For example,
    // 0.30000000000000004 is written as 3.00000000000000e-01 and read back as 0.3.
    const auto written =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::scientific, 14);
    // from_chars leaves rounded untouched on failure, so the value then passes through unrounded.
    double rounded = value;
    std::from_chars(digits, written.ptr, rounded);
    return rounded;
}

constexpr const char* kNumericOverflow = "ORA-01426: numeric overflow";

// The result of arithmetic, within an Oracle number's range.
void oraNum(sqlite3_context* context, int, sqlite3_value** argv) {
    // Integers, texts and nulls pass through as they are; only floats are rounded and
    // range-checked.
    if (sqlite3_value_type(argv[0]) != SQLITE_FLOAT) {
        sqlite3_result_value(context, argv[0]);
        return;
    }
    const double value = decimalResult(sqlite3_value_double(argv[0]));
    if (exceedsNumber(value)) {
        sqlite3_result_error(context, kNumericOverflow, -1);
    } else {
        sqlite3_result_double(context, value);
    }
}

// A date that arithmetic made: within Oracle's range of dates, from 1 January
// 4712 BC to the last second of 9999.
void oraDate(sqlite3_context* context, int, sqlite3_value** argv) {
    if (isNull(argv[0])) {
        sqlite3_result_null(context);
        return;
    }
    // Year -4711 in this count is 4712 BC. The bounds are computed once, on the first call.
    static const double first = db::dayNumberFromCivil({-4711, 1, 1});
    static const double last = db::dayNumberFromCivil({10000, 1, 1});
    const double day = sqlite3_value_double(argv[0]);
    // The upper bound, 1 January 10000, is excluded. The negated test also refuses NaN, which
    // fails both comparisons.
    if (!(day >= first && day < last)) {
        sqlite3_result_error(
            context, "ORA-01841: (full) year must be between -4713 and +9999, and not be 0", -1);
        return;
    }
    sqlite3_result_double(context, day);
}

// A null operand gives null and a zero divisor ORA-01476. The quotient is rounded to 15 digits
// before the range check, so 1/3 gives 0.333333333333333.
void oraDiv(sqlite3_context* context, int argc, sqlite3_value** argv) {
    guarded(context, [&] {
        if (anyNull(argc, argv, 2)) {
            sqlite3_result_null(context);
            return;
        }
        const double divisor = numberOf(argv[1]);
        if (divisor == 0) {
            throw db::EngineError("ORA-01476: divisor is equal to zero");
        }
        const double quotient = decimalResult(numberOf(argv[0]) / divisor);
        if (exceedsNumber(quotient)) {
            throw db::EngineError(kNumericOverflow);
        }
        sqlite3_result_double(context, quotient);
    });
}

// Registered with three arguments. A null length reaches substring as no length, while a null text
// or position gives null.
void oraSubstr(sqlite3_context* context, int, sqlite3_value** argv) {
    guarded(context, [&] {
        if (isNull(argv[0]) || isNull(argv[1])) {
            sqlite3_result_null(context);
            return;
        }
        std::optional<double> length;
        if (!isNull(argv[2])) {
            length = numberOf(argv[2]);
        }
        resultText(context, substring(textOf(argv[0]), numberOf(argv[1]), length));
    });
}

// On the left, the first character not in set starts the result; when every character is in set,
// nothing remains. On the right, end stops after the last such character. For example, text xxabxx
// with set x gives begin 2, last 3 and end 4, so the result is ab.
std::string trimSet(const std::string& text, const std::string& set, bool left, bool right) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    if (left) {
        begin = text.find_first_not_of(set);
        if (begin == std::string::npos) {
            return {};
        }
    }
    if (right) {
        const auto last = text.find_last_not_of(set);
        // Reaches npos only when left is false and every character is in set; end then equals
        // begin and the result is empty.
        end = last == std::string::npos ? begin : last + 1;
    }
    return end > begin ? text.substr(begin, end - begin) : std::string();
}

template <bool Left, bool Right>
void oraTrim(sqlite3_context* context, int argc, sqlite3_value** argv) {
    // LTRIM and RTRIM take any arity. A null set, like a null text, makes the result null. The set
    // defaults to a single space.
    if (anyNull(argc, argv, argc)) {
        sqlite3_result_null(context);
        return;
    }
    const std::string set = argc > 1 ? textOf(argv[1]) : " ";
    resultText(context, trimSet(textOf(argv[0]), set, Left, Right));
}

// TRIM(side character FROM text), the side first.
void oraTrimCharacter(sqlite3_context* context, int argc, sqlite3_value** argv) {
    guarded(context, [&] {
        if (anyNull(argc, argv, argc)) {
            sqlite3_result_null(context);
            return;
        }
        const std::string side = textOf(argv[0]);
        // Any side other than TRAILING trims the left, and any side other than LEADING trims the
        // right, so BOTH trims both ends.
        resultText(context, trimCharacter(textOf(argv[1]), textOf(argv[2]), side != "TRAILING",
                                          side != "LEADING"));
    });
}

// EXTRACT(field FROM date), the field first.
void oraExtract(sqlite3_context* context, int, sqlite3_value** argv) {
    guarded(context, [&] {
        if (isNull(argv[1])) {
            sqlite3_result_null(context);
            return;
        }
        // The field name is the keyword the generator passes first. Any field not listed, SECOND
        // among them, yields the seconds.
        const std::string field = textOf(argv[0]);
        const db::CivilDateTime c = db::civilFromDayNumber(numberOf(argv[1]));
        const int value = field == "YEAR"     ? c.year
                          : field == "MONTH"  ? c.month
                          : field == "DAY"    ? c.day
                          : field == "HOUR"   ? c.hour
                          : field == "MINUTE" ? c.minute
                                              : c.second;
        sqlite3_result_int(context, value);
    });
}

// One registered function per text transform, chosen at compile time.
template <std::string (*Transform)(std::string_view)>
void oraTextTransform(sqlite3_context* context, int, sqlite3_value** argv) {
    if (isNull(argv[0])) {
        sqlite3_result_null(context);
        return;
    }
    resultText(context, Transform(textOf(argv[0])));
}

void oraLength(sqlite3_context* context, int, sqlite3_value** argv) {
    if (isNull(argv[0])) {
        sqlite3_result_null(context);
        return;
    }
    // Counts with characterLength rather than SQLite's byte count.
    sqlite3_result_int64(context, static_cast<sqlite3_int64>(characterLength(textOf(argv[0]))));
}

void oraReplace(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (isNull(argv[0])) {
        sqlite3_result_null(context);
        return;
    }
    std::string text = textOf(argv[0]);
    // A null search text leaves the text unchanged, and a null or missing replacement removes each
    // match.
    const std::string find = isNull(argv[1]) ? "" : textOf(argv[1]);
    const std::string replacement = argc > 2 && !isNull(argv[2]) ? textOf(argv[2]) : "";
    if (!find.empty()) {
        std::string out;
        std::size_t from = 0;
        // Matches are found left to right without overlap. For example, aaa with aa replaced by b:
        // the match at 0 gives out b and from 2, no further match is found, and the result is ba.
        for (auto at = text.find(find); at != std::string::npos; at = text.find(find, from)) {
            out += text.substr(from, at - from) + replacement;
            from = at + find.size();
        }
        text = out + text.substr(from);
    }
    resultText(context, text);
}

void oraInstr(sqlite3_context* context, int argc, sqlite3_value** argv) {
    guarded(context, [&] {
        if (anyNull(argc, argv, argc)) {
            sqlite3_result_null(context);
            return;
        }
        // Position and occurrence default to 1 when the call leaves them out.
        sqlite3_result_int64(
            context, instrText(textOf(argv[0]), textOf(argv[1]), argc > 2 ? numberOf(argv[2]) : 1,
                               argc > 3 ? numberOf(argv[3]) : 1));
    });
}

template <bool Left>
void oraPad(sqlite3_context* context, int argc, sqlite3_value** argv) {
    guarded(context, [&] {
        if (anyNull(argc, argv, argc)) {
            sqlite3_result_null(context);
            return;
        }
        // The padding text defaults to a single space; Left selects LPAD, otherwise RPAD.
        resultText(context, padText(textOf(argv[0]), numberOf(argv[1]),
                                    argc > 2 ? textOf(argv[2]) : " ", Left));
    });
}

// ROUND and TRUNC: a date (kind 'D') to the unit of a format, the day when none is
// given; anything else as a number to a count of decimal places, none when not
// given.
template <double (*OfNumber)(double, int), double (*OfDate)(double, std::string_view)>
void oraRoundOrTruncate(sqlite3_context* context, int, sqlite3_value** argv) {
    guarded(context, [&] {
        if (isNull(argv[0])) {
            sqlite3_result_null(context);
            return;
        }
        // Only kind 'D' rounds as a date. A null or other kind treats the value as a number.
        if (!isNull(argv[2]) && textOf(argv[2]) == "D") {
            // A date without a format is rounded or truncated to the day.
            const std::string format = isNull(argv[1]) ? "DD" : textOf(argv[1]);
            sqlite3_result_double(context, OfDate(numberOf(argv[0]), format));
            return;
        }
        // Past 400 places either way every double rounds to itself or to 0.
        const int places =
            isNull(argv[1]) ? 0 : static_cast<int>(boundedWhole(numberOf(argv[1]), 400));
        // Whole results come back as integers through resultNumber.
        resultNumber(context, OfNumber(numberOf(argv[0]), places));
    });
}

template <double (*Apply)(double, double)>
void oraBinaryNumber(sqlite3_context* context, int argc, sqlite3_value** argv) {
    guarded(context, [&] {
        // Only the two operands are checked for null.
        if (anyNull(argc, argv, 2)) {
            sqlite3_result_null(context);
            return;
        }
        resultNumber(context, Apply(numberOf(argv[0]), numberOf(argv[1])));
    });
}

template <double (*Apply)(double)>
void oraUnaryNumber(sqlite3_context* context, int, sqlite3_value** argv) {
    guarded(context, [&] {
        if (isNull(argv[0])) {
            sqlite3_result_null(context);
            return;
        }
        resultNumber(context, Apply(numberOf(argv[0])));
    });
}

// MOD by 0 returns the dividend. The result takes the dividend's sign: -7 mod 3 is -7 - 3 *
// trunc(-2.33), which is -1.
double oracleMod(double a, double b) {
    return b == 0 ? a : a - b * std::trunc(a / b);
}
// A negative base takes whole exponents only, and 0 no negative one.
double oraclePower(double a, double b) {
    if ((a < 0 && std::trunc(b) != b) || (a == 0 && b < 0)) {
        throw db::EngineError("ORA-01428: argument '" + numberToText(a) + "' is out of range");
    }
    const double power = std::pow(a, b);
    if (exceedsNumber(power)) {
        throw db::EngineError(kNumericOverflow);
    }
    return power;
}
double oracleSign(double a) {
    return a > 0 ? 1 : (a < 0 ? -1 : 0);
}
double oracleCeil(double a) {
    return std::ceil(a);
}
double oracleFloor(double a) {
    return std::floor(a);
}

void oraChr(sqlite3_context* context, int, sqlite3_value** argv) {
    guarded(context, [&] {
        if (isNull(argv[0])) {
            sqlite3_result_null(context);
            return;
        }
        // The code is bounded, then only its low byte is kept. For example, CHR(321) gives 321 &
        // 0xFF = 65.
        const auto code = static_cast<unsigned>(boundedWhole(numberOf(argv[0]), 1LL << 32));
        resultText(context, std::string(1, static_cast<char>(code & 0xFF)));
    });
}

void oraAscii(sqlite3_context* context, int, sqlite3_value** argv) {
    if (isNull(argv[0])) {
        sqlite3_result_null(context);
        return;
    }
    const std::string text = textOf(argv[0]);
    // The first byte read as unsigned, so bytes above 127 give 128 to 255. A multi-byte character
    // yields only its first byte.
    sqlite3_result_int(context, static_cast<unsigned char>(text[0]));
}

// The routine is looked up once per statement: its name is a literal, by which
// SQLite keeps what the first call found.
void oraCall(sqlite3_context* context, int argc, sqlite3_value** argv) {
    guarded(context, [&] {
        // Aux data slot 0 holds the routine after the first row. The null destructor means this
        // code never frees it.
        const auto* routine = static_cast<const Routine*>(sqlite3_get_auxdata(context, 0));
        if (!routine) {
            const std::string name = textOf(argv[0]);
            routine = RoutineRegistry::global().find(name);
            if (!routine) {
                // SYS.SET_ROLE without a registered routine reports an unknown role rather than an
                // undeclared identifier.
                if (name == "SYS.SET_ROLE" && argc > 1) {
                    throw db::EngineError("ORA-01924: role '" + textOf(argv[1]) +
                                          "' not granted or does not exist");
                }
                throw db::EngineError("ORA-06550: PLS-00201: identifier '" + name +
                                      "' must be declared");
            }
            sqlite3_set_auxdata(context, 0, const_cast<Routine*>(routine), nullptr);
        }
        // Every argument after the routine's name is passed, converted to a Variant.
        std::vector<db::Variant> arguments;
        arguments.reserve(static_cast<std::size_t>(argc - 1));
        for (int i = 1; i < argc; ++i) {
            arguments.push_back(variantOf(argv[i]));
        }
        resultVariant(context, routine->body(connectionOf(context), arguments));
    });
}

void oraAlterSession(sqlite3_context* context, int, sqlite3_value** argv) {
    guarded(context, [&] {
        const std::string parameter = textOf(argv[0]);
        // The new format is tried on day 0 before it is stored, so a format that formatDate throws
        // on never reaches the session.
        if (parameter == "NLS_DATE_FORMAT") {
            const std::string format = textOf(argv[1]);
            formatDate(0, format);  // refuses a format Oracle would refuse
            connectionOf(context).state().dateFormat = format;
        } else if (parameter == "NLS_DATE_LANGUAGE" || parameter == "NLS_LANGUAGE") {
            // NLS_LANGUAGE sets the date language with the rest; languages whose
            // names the dialect does not know are refused, not printed in English.
            const std::string language = textOf(argv[1]);
            if (!dateLanguageNamed(language)) {
                throw db::EngineError(
                    "ORA-12705: Cannot access NLS data files or invalid environment specified");
            }
            connectionOf(context).state().variables[kDateLanguageVariable] = db::Variant(language);
        } else if (!parameter.starts_with("NLS_")) {
            throw db::EngineError("ORA-02248: invalid option for ALTER SESSION");
        }
        // The call returns null whatever it set.
        sqlite3_result_null(context);
    });
}

// A function of dates and numbers, null when any argument is.
template <double (*Apply)(double, double)>
void oraDateBinary(sqlite3_context* context, int argc, sqlite3_value** argv) {
    guarded(context, [&] {
        if (anyNull(argc, argv, argc)) {
            sqlite3_result_null(context);
            return;
        }
        sqlite3_result_double(context, Apply(numberOf(argv[0]), numberOf(argv[1])));
    });
}

void oraLastDay(sqlite3_context* context, int, sqlite3_value** argv) {
    guarded(context, [&] {
        if (isNull(argv[0])) {
            sqlite3_result_null(context);
            return;
        }
        sqlite3_result_double(context, lastDay(numberOf(argv[0])));
    });
}

void oraMonthsBetween(sqlite3_context* context, int argc, sqlite3_value** argv) {
    guarded(context, [&] {
        if (anyNull(argc, argv, argc)) {
            sqlite3_result_null(context);
            return;
        }
        // The month count is rounded to 15 significant digits before being returned.
        resultNumber(context, decimalResult(monthsBetween(numberOf(argv[0]), numberOf(argv[1]))));
    });
}

void oraNextDay(sqlite3_context* context, int argc, sqlite3_value** argv) {
    guarded(context, [&] {
        if (anyNull(argc, argv, argc)) {
            sqlite3_result_null(context);
            return;
        }
        // Day names are read in the session's date language, since no NLS parameter is passed.
        sqlite3_result_double(
            context, nextDay(numberOf(argv[0]), textOf(argv[1]), dateLanguage(context, nullptr)));
    });
}

void oraNvl2(sqlite3_context* context, int, sqlite3_value** argv) {
    // Hands back the chosen argument unchanged, keeping its SQLite type.
    sqlite3_result_value(context, isNull(argv[0]) ? argv[2] : argv[1]);
}

void oraTranslate(sqlite3_context* context, int argc, sqlite3_value** argv) {
    guarded(context, [&] {
        if (anyNull(argc, argv, argc)) {
            sqlite3_result_null(context);
            return;
        }
        resultText(context, translateText(textOf(argv[0]), textOf(argv[1]), textOf(argv[2])));
    });
}

// --- regular expressions ------------------------------------------------------

// The argument at `index` as a number, or `absent` when the call leaves it out;
// none when it is null.
std::optional<double> numberArgument(int argc, sqlite3_value** argv, int index, double absent) {
    if (index >= argc) {
        return absent;
    }
    if (isNull(argv[index])) {
        return std::nullopt;
    }
    return numberOf(argv[index]);
}

// The expression of a call's pattern (argument 1) and match parameter (a null or
// left-out one is the default).
std::shared_ptr<const RegularExpression> expressionOf(int argc, sqlite3_value** argv,
                                                      int matchIndex) {
    // The pattern is always argv[1]. The match parameter's position varies by function, and a
    // missing or null one becomes an empty text.
    const std::string parameter =
        matchIndex < argc && !isNull(argv[matchIndex]) ? textOf(argv[matchIndex]) : "";
    return RegularExpression::of(textOf(argv[1]), parameter);
}

// REGEXP_LIKE(text, pattern [, match]): a condition, null when either is.
void oraRegexpLike(sqlite3_context* context, int argc, sqlite3_value** argv) {
    guarded(context, [&] {
        if (anyNull(argc, argv, 2)) {
            sqlite3_result_null(context);
            return;
        }
        sqlite3_result_int(context, expressionOf(argc, argv, 2)->matches(textOf(argv[0])));
    });
}

// REGEXP_SUBSTR(text, pattern [, position [, occurrence [, match [, subexpression]]]])
void oraRegexpSubstr(sqlite3_context* context, int argc, sqlite3_value** argv) {
    guarded(context, [&] {
        // A null position, occurrence or subexpression gives null, while left-out ones take their
        // defaults. Subexpression 0 returns the whole match.
        const auto position = numberArgument(argc, argv, 2, 1);
        const auto occurrence = numberArgument(argc, argv, 3, 1);
        const auto subexpression = numberArgument(argc, argv, 5, 0);
        if (anyNull(argc, argv, 2) || !position || !occurrence || !subexpression) {
            sqlite3_result_null(context);
            return;
        }
        const auto found = expressionOf(argc, argv, 4)
                               ->substr(textOf(argv[0]), *position, *occurrence, *subexpression);
        // No match comes back as an empty text, and so as null.
        resultText(context, found.value_or(""));
    });
}

// REGEXP_INSTR(text, pattern [, position [, occurrence [, return option [, match
// [, subexpression]]]]])
void oraRegexpInstr(sqlite3_context* context, int argc, sqlite3_value** argv) {
    guarded(context, [&] {
        const auto position = numberArgument(argc, argv, 2, 1);
        const auto occurrence = numberArgument(argc, argv, 3, 1);
        // A return option below 0 is ORA-01428. From 1 upward it asks for the position after the
        // match; a fraction below 1 counts as 0.
        const auto returnOption = numberArgument(argc, argv, 4, 0);
        const auto subexpression = numberArgument(argc, argv, 6, 0);
        if (anyNull(argc, argv, 2) || !position || !occurrence || !returnOption || !subexpression) {
            sqlite3_result_null(context);
            return;
        }
        if (*returnOption < 0) {
            throw db::EngineError("ORA-01428: argument '" + numberToText(*returnOption) +
                                  "' is out of range");
        }
        sqlite3_result_int64(context, expressionOf(argc, argv, 5)
                                          ->instr(textOf(argv[0]), *position, *occurrence,
                                                  *returnOption >= 1, *subexpression));
    });
}

// REGEXP_REPLACE(text, pattern [, replacement [, position [, occurrence [, match]]]]):
// without a pattern the text stays; a null replacement removes what matches.
void oraRegexpReplace(sqlite3_context* context, int argc, sqlite3_value** argv) {
    guarded(context, [&] {
        const auto position = numberArgument(argc, argv, 3, 1);
        // Occurrence defaults to 0 when left out. The pattern is not checked by anyNull, because a
        // null pattern returns the text instead of null.
        const auto occurrence = numberArgument(argc, argv, 4, 0);
        if (isNull(argv[0]) || !position || !occurrence) {
            sqlite3_result_null(context);
            return;
        }
        if (isNull(argv[1])) {
            resultText(context, textOf(argv[0]));
            return;
        }
        const std::string replacement = argc > 2 && !isNull(argv[2]) ? textOf(argv[2]) : "";
        resultText(context, expressionOf(argc, argv, 5)
                                ->replace(textOf(argv[0]), replacement, *position, *occurrence));
    });
}

// REGEXP_COUNT(text, pattern [, position [, match]])
void oraRegexpCount(sqlite3_context* context, int argc, sqlite3_value** argv) {
    guarded(context, [&] {
        // A null text, pattern or given position gives null.
        const auto position = numberArgument(argc, argv, 2, 1);
        if (anyNull(argc, argv, 2) || !position) {
            sqlite3_result_null(context);
            return;
        }
        sqlite3_result_int64(context,
                             expressionOf(argc, argv, 3)->count(textOf(argv[0]), *position));
    });
}

// A scalar subquery's value: that of its only row, null without rows, and
// ORA-01427 at a second row.
struct SingleRow {
    sqlite3_value* value;
    bool seen;
};

void singleRowStep(sqlite3_context* context, int, sqlite3_value** argv) {
    auto* state = static_cast<SingleRow*>(sqlite3_aggregate_context(context, sizeof(SingleRow)));
    if (!state) {
        sqlite3_result_error_nomem(context);
        return;
    }
    if (state->seen) {
        sqlite3_result_error(context, "ORA-01427: single-row subquery returns more than one row",
                             -1);
        return;
    }
    state->seen = true;
    // Duplicated because argv is valid only during this call; singleRowFinal frees the copy.
    state->value = sqlite3_value_dup(argv[0]);
}

void singleRowFinal(sqlite3_context* context) {
    // With no rows, no context was ever allocated and the result is null.
    auto* state = static_cast<SingleRow*>(sqlite3_aggregate_context(context, 0));
    if (!state || !state->value) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_value(context, state->value);
    sqlite3_value_free(state->value);
}

// The SQLite side of every built-in function, in the order of the front end's
// table. ora_to_char, ora_to_number and ora_to_date also make the implicit
// conversions.
constexpr SqliteFunction kSqliteFunctions[] = {
    // name, form, SQLite function, arguments passed, body
    {"ABS", SqliteForm::Call, "abs", 1, nullptr},
    {"ADD_MONTHS", SqliteForm::Call, "ora_add_months", 2, oraDateBinary<addMonths>},
    {"ASCII", SqliteForm::Call, "ora_ascii", 1, oraAscii},
    {"AVG", SqliteForm::DecimalCall, "AVG", 1, nullptr},
    {"CEIL", SqliteForm::Call, "ora_ceil", 1, oraUnaryNumber<oracleCeil>},
    {"CHR", SqliteForm::Call, "ora_chr", 1, oraChr},
    {"COALESCE", SqliteForm::Call, "COALESCE", -1, nullptr},
    {"CONCAT", SqliteForm::Call, "ora_concat", 2, nullptr},
    {"COUNT", SqliteForm::Call, "COUNT", 1, nullptr},
    {"CUME_DIST", SqliteForm::DecimalCall, "cume_dist", 0, nullptr},
    {"DENSE_RANK", SqliteForm::Call, "dense_rank", 0, nullptr},
    {"DECODE", SqliteForm::Decode, nullptr, -1, nullptr},
    {"EXTRACT", SqliteForm::CallWithKeyword, "ora_extract", 1, oraExtract},
    {"FIRST_VALUE", SqliteForm::Call, "first_value", 1, nullptr},
    {"FLOOR", SqliteForm::Call, "ora_floor", 1, oraUnaryNumber<oracleFloor>},
    {"GREATEST", SqliteForm::Call, "max", -1, nullptr},
    {"INITCAP", SqliteForm::Call, "ora_initcap", 1, oraTextTransform<initcapText>},
    {"INSTR", SqliteForm::Call, "ora_instr", -1, oraInstr},
    {"LEAST", SqliteForm::Call, "min", -1, nullptr},
    {"LAG", SqliteForm::Call, "lag", -1, nullptr},
    {"LAST_DAY", SqliteForm::Call, "ora_last_day", 1, oraLastDay},
    {"LAST_VALUE", SqliteForm::Call, "last_value", 1, nullptr},
    {"LEAD", SqliteForm::Call, "lead", -1, nullptr},
    {"LENGTH", SqliteForm::Call, "ora_length", 1, oraLength},
    {"LISTAGG", SqliteForm::ListAggregate, "ora_listagg", -1, nullptr},
    {"LOWER", SqliteForm::Call, "ora_lower", 1, oraTextTransform<lowerText>},
    {"LPAD", SqliteForm::Call, "ora_lpad", -1, oraPad<true>},
    {"LTRIM", SqliteForm::Call, "ora_ltrim", -1, oraTrim<true, false>},
    {"MAX", SqliteForm::Call, "MAX", 1, nullptr},
    {"MIN", SqliteForm::Call, "MIN", 1, nullptr},
    {"MOD", SqliteForm::Call, "ora_mod", 2, oraBinaryNumber<oracleMod>},
    {"MONTHS_BETWEEN", SqliteForm::Call, "ora_months_between", 2, oraMonthsBetween},
    {"NEXT_DAY", SqliteForm::Call, "ora_next_day", 2, oraNextDay},
    {"NTILE", SqliteForm::Call, "ntile", 1, nullptr},
    {"NULLIF", SqliteForm::Call, "nullif", 2, nullptr},
    {"NVL", SqliteForm::Call, "COALESCE", 2, nullptr},
    {"NVL2", SqliteForm::Call, "ora_nvl2", 3, oraNvl2},
    {"PERCENT_RANK", SqliteForm::DecimalCall, "percent_rank", 0, nullptr},
    {"POWER", SqliteForm::Call, "ora_power", 2, oraBinaryNumber<oraclePower>},
    {"RANK", SqliteForm::Call, "rank", 0, nullptr},
    {"RATIO_TO_REPORT", SqliteForm::RatioToReport, nullptr, 1, nullptr},
    {"REGEXP_COUNT", SqliteForm::Call, "ora_regexp_count", -1, oraRegexpCount},
    {"REGEXP_INSTR", SqliteForm::Call, "ora_regexp_instr", -1, oraRegexpInstr},
    {"REGEXP_LIKE", SqliteForm::Call, "ora_regexp_like", -1, oraRegexpLike},
    {"REGEXP_REPLACE", SqliteForm::Call, "ora_regexp_replace", -1, oraRegexpReplace},
    {"REGEXP_SUBSTR", SqliteForm::Call, "ora_regexp_substr", -1, oraRegexpSubstr},
    {"REPLACE", SqliteForm::Call, "ora_replace", -1, oraReplace},
    {"ROUND", SqliteForm::CallWithKind, "ora_round", 2, oraRoundOrTruncate<roundNumber, roundDate>},
    {"ROW_NUMBER", SqliteForm::Call, "row_number", 0, nullptr},
    {"RPAD", SqliteForm::Call, "ora_rpad", -1, oraPad<false>},
    {"RTRIM", SqliteForm::Call, "ora_rtrim", -1, oraTrim<false, true>},
    {"SIGN", SqliteForm::Call, "ora_sign", 1, oraUnaryNumber<oracleSign>},
    {"SUBSTR", SqliteForm::Call, "ora_substr", 3, oraSubstr},
    {"SUM", SqliteForm::DecimalCall, "SUM", 1, nullptr},
    {"TO_CHAR", SqliteForm::CallWithKind, "ora_to_char", 3, oraToChar},
    {"TO_DATE", SqliteForm::Call, "ora_to_date", 3, oraToDate},
    {"TO_NUMBER", SqliteForm::Call, "ora_to_number", -1, oraToNumber},
    {"TRANSLATE", SqliteForm::Call, "ora_translate", 3, oraTranslate},
    {"TRIM", SqliteForm::CallWithKeyword, "ora_trim", 2, oraTrimCharacter},
    {"TRUNC", SqliteForm::CallWithKind, "ora_trunc", 2,
     oraRoundOrTruncate<truncateNumber, truncateDate>},
    {"UPPER", SqliteForm::Call, "ora_upper", 1, oraTextTransform<upperText>},
};

// The runtime of the operators, pseudo-columns and statements.
struct RuntimeFunction {
    const char* name;
    int arity;
    bool deterministic;
    SqliteFunctionBody body;
};

// ora_call and ora_alter_session are registered non-deterministic, so SQLite runs them on every
// call instead of factoring them out.
constexpr RuntimeFunction kRuntimeFunctions[] = {
    {"ora_user", 0, true, oraUser},      {"ora_sysdate", 0, true, oraSysdate},
    {"ora_concat", -1, true, oraConcat}, {"ora_div", 2, true, oraDiv},
    {"ora_num", 1, true, oraNum},        {"ora_date", 1, true, oraDate},
    {"ora_call", -1, false, oraCall},    {"ora_alter_session", 2, false, oraAlterSession},
};

}  // namespace

std::span<const SqliteFunction> sqliteFunctions() {
    return kSqliteFunctions;
}

// An exact, case-sensitive search of the table in order; null when no entry has the name.
const SqliteFunction* findSqliteFunction(std::string_view name) {
    const auto* found = std::ranges::find(kSqliteFunctions, name, &SqliteFunction::name);
    return found == std::end(kSqliteFunctions) ? nullptr : found;
}

void registerOracleFunctions(db::SqliteConnection& connection) {
    for (const auto& function : kSqliteFunctions) {
        // Entries without a body are not registered here.
        if (function.body) {
            // The kind comes after the arguments passed, the keyword before them.
            const bool oneMore = function.form == SqliteForm::CallWithKind ||
                                 function.form == SqliteForm::CallWithKeyword;
            // Kind and keyword forms receive one argument more than the Oracle call passes. For
            // example, ROUND's 2 becomes 3 and EXTRACT's 1 becomes 2, while any-count functions
            // stay -1.
            const int arity =
                function.arguments < 0 || !oneMore ? function.arguments : function.arguments + 1;
            registerFunction(connection, function.sqlName, arity, true, function.body);
        }
    }
    for (const auto& function : kRuntimeFunctions) {
        registerFunction(connection, function.name, function.arity, function.deterministic,
                         function.body);
    }
    // ora_single_row is an aggregate: a step and a final, with no scalar body.
    if (sqlite3_create_function_v2(connection.raw(), "ora_single_row", 1, SQLITE_UTF8, nullptr,
                                   nullptr, singleRowStep, singleRowFinal, nullptr) != SQLITE_OK) {
        throw db::EngineError(std::string("cannot register ora_single_row: ") +
                              sqlite3_errmsg(connection.raw()));
    }
    registerListAggregate(connection.raw());
    sqlite3_exec(connection.raw(), "PRAGMA case_sensitive_like = ON", nullptr, nullptr, nullptr);
}

}  // namespace oracle
