#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace db {

enum class FieldType { Unknown, Float, Integer, Text, Date, DateTime, Blob, Boolean };

std::string_view fieldTypeName(FieldType type);

using Blob = std::vector<std::uint8_t>;

// A date or date-time as a day number (days since 1899-12-30).
struct DayNumber {
    double days = 0;
    bool operator==(const DayNumber&) const = default;
};

// A database value with a real null. Conversions follow the engine's field
// accessors: a null reads as 0, "" or false; text converts to numbers only when it
// holds one (otherwise an EngineError).
class Variant {
public:
    Variant() = default;
    Variant(double value) : value_(value) {}
    Variant(std::int64_t value) : value_(value) {}
    Variant(int value) : value_(static_cast<std::int64_t>(value)) {}
    Variant(bool value) : value_(value) {}
    Variant(std::string value) : value_(std::move(value)) {}
    Variant(const char* value) : value_(std::string(value)) {}
    Variant(DayNumber value) : value_(value) {}
    Variant(Blob value) : value_(std::move(value)) {}

    static Variant null() { return {}; }

    bool isNull() const { return std::holds_alternative<std::monostate>(value_); }
    bool isNumber() const {
        return std::holds_alternative<double>(value_) ||
               std::holds_alternative<std::int64_t>(value_);
    }
    bool isText() const { return std::holds_alternative<std::string>(value_); }
    bool isDate() const { return std::holds_alternative<DayNumber>(value_); }
    bool isBlob() const { return std::holds_alternative<Blob>(value_); }
    bool isBoolean() const { return std::holds_alternative<bool>(value_); }
    bool isInteger() const { return std::holds_alternative<std::int64_t>(value_); }

    double toDouble() const;
    std::int64_t toInt64() const;
    bool toBool() const;
    // Numbers in their shortest round-trip form with "." as decimal separator;
    // dates as YYYY-MM-DD HH:MM:SS.
    std::string toString() const;
    double toDayNumber() const;
    Blob toBlob() const;

    // Replace the value in place, as a buffered row is refilled: a text or blob
    // reuses the memory of the text or blob it replaces.
    void setNull() { value_ = std::monostate{}; }
    void set(double value) { value_ = value; }
    void set(std::int64_t value) { value_ = value; }
    void set(bool value) { value_ = value; }
    void set(DayNumber value) { value_ = value; }
    void setText(std::string_view text) {
        if (auto* held = std::get_if<std::string>(&value_)) {
            held->assign(text);
        } else {
            value_.emplace<std::string>(text);
        }
    }
    void setBlob(const std::uint8_t* data, std::size_t size) {
        if (auto* held = std::get_if<Blob>(&value_)) {
            held->assign(data, data + size);
        } else {
            value_.emplace<Blob>(data, data + size);
        }
    }

    // Calls `visitor` with the value as it is held (std::monostate for a null).
    template <class Visitor>
    decltype(auto) visit(Visitor&& visitor) const {
        return std::visit(std::forward<Visitor>(visitor), value_);
    }

    bool operator==(const Variant&) const = default;

private:
    std::variant<std::monostate, double, std::int64_t, std::string, bool, DayNumber, Blob> value_;
};

// Shortest decimal form of a number with "." as separator ("12.5", "3", "-0.001").
std::string formatNumber(double value);
// "YYYY-MM-DD HH:MM:SS".
std::string formatDayNumber(double dayNumber);

}  // namespace db
