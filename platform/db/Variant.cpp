#include "Variant.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "DayNumber.h"
#include "EngineError.h"

namespace db {

std::string_view fieldTypeName(FieldType type) {
    switch (type) {
        case FieldType::Float:
            return "float";
        case FieldType::Integer:
            return "integer";
        case FieldType::Text:
            return "text";
        case FieldType::Date:
            return "date";
        case FieldType::DateTime:
            return "datetime";
        case FieldType::Blob:
            return "blob";
        case FieldType::Boolean:
            return "boolean";
        case FieldType::Unknown:
            break;
    }
    return "unknown";
}

std::string formatNumber(double value) {
    if (value == 0) {
        // Both 0 and -0 compare equal to 0, so both print "0".
        return "0";  // also folds -0
    }
    // Whole numbers of moderate size print without exponent, as people write them.
    if (std::nearbyint(value) == value && std::fabs(value) < 1e15) {
        // 3.0 prints "3"; below 1e15 the cast to int64 is exact. 2.5 or 1e15 go on to to_chars,
        // which gives "2.5" and "1e+15".
        return std::to_string(static_cast<std::int64_t>(value));
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string formatDayNumber(double dayNumber) {
    const CivilDateTime c = civilFromDayNumber(dayNumber);
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day,
                  c.hour, c.minute, c.second);
    // Precision stops at whole seconds.
    return buffer;
}

namespace {
double parseNumber(const std::string& text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin < end && *begin == ' ') {
        ++begin;
    }
    while (end > begin && end[-1] == ' ') {
        --end;
    }
    // from_chars accepts no leading '+', so it is removed here: " +4.5 " reads as 4.5. Empty text
    // and text with anything left over, such as "4x", throw.
    if (begin < end && *begin == '+') {
        ++begin;
    }
    double value = 0;
    const auto result = std::from_chars(begin, end, value);
    if (begin == end || result.ec != std::errc() || result.ptr != end) {
        throw EngineError("'" + text + "' is not a valid floating point value");
    }
    return value;
}
}  // namespace

double Variant::toDouble() const {
    struct Visitor {
        double operator()(std::monostate) const { return 0; }
        double operator()(double v) const { return v; }
        double operator()(std::int64_t v) const { return static_cast<double>(v); }
        double operator()(const std::string& v) const { return parseNumber(v); }
        double operator()(bool v) const { return v ? 1 : 0; }
        double operator()(DayNumber v) const { return v.days; }
        double operator()(const Blob&) const {
            throw EngineError("Invalid variant type conversion");
        }
    };
    return std::visit(Visitor{}, value_);
}

std::int64_t Variant::toInt64() const {
    if (const auto* integer = std::get_if<std::int64_t>(&value_)) {
        return *integer;
    }
    const double value = toDouble();
    // The 9.2e18 bound keeps the rounded value inside int64.
    if (!std::isfinite(value) || std::fabs(value) > 9.2e18) {
        throw EngineError("Integer overflow");
    }
    // llround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    return static_cast<std::int64_t>(std::llround(value));
}

bool Variant::toBool() const {
    if (const auto* text = std::get_if<std::string>(&value_)) {
        if (*text == "True" || *text == "TRUE" || *text == "true") {
            return true;
        }
        // Text other than these words must be a number: "2" is true, "0" false, and "yes" throws
        // from parseNumber.
        if (text->empty() || *text == "False" || *text == "FALSE" || *text == "false") {
            return false;
        }
    }
    return toDouble() != 0;
}

std::string Variant::toString() const {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(double v) const { return formatNumber(v); }
        std::string operator()(std::int64_t v) const { return std::to_string(v); }
        std::string operator()(const std::string& v) const { return v; }
        // These are words that toBool reads back.
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(DayNumber v) const { return formatDayNumber(v.days); }
        std::string operator()(const Blob& v) const { return {v.begin(), v.end()}; }
    };
    return std::visit(Visitor{}, value_);
}

double Variant::toDayNumber() const {
    return toDouble();
}

Blob Variant::toBlob() const {
    if (const auto* blob = std::get_if<Blob>(&value_)) {
        return *blob;
    }
    const std::string text = toString();
    // A value that is not a blob becomes the bytes of its text, e.g. integer 42 gives the two
    // bytes "42".
    return {text.begin(), text.end()};
}

}  // namespace db
