/*
 * Writes query results as tab-separated text. The first line holds the escaped field names, an
 * optional second line holds type names, and one line follows per row. Escaping keeps each value
 * in one cell on one line. NULL prints as "\N", dates go through formatDayNumber, and blobs print
 * as "\x" followed by two uppercase hex digits per byte.
 */
#include "ConsoleOutput.h"

#include <ostream>

namespace console {

namespace {
// Backslash is doubled before anything else is escaped. So the text "\N" becomes "\\N" and cannot
// be taken for NULL.
std::string escapeText(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\':
                escaped += "\\\\";
                break;
            case '\t':
                escaped += "\\t";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\r':
                escaped += "\\r";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::string hex(const db::Blob& blob) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text = "\\x";
    for (auto byte : blob) {
        // The high nibble comes before the low one: byte 171 gives 171>>4 = 10 → 'A', then 171&15
        // = 11 → 'B'.
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}
}  // namespace

std::string formatValue(const db::Variant& value) {
    if (value.isNull()) {
        return "\\N";
    }
    if (value.isDate()) {
        return db::formatDayNumber(value.toDayNumber());
    }
    if (value.isBlob()) {
        return hex(value.toBlob());
    }
    return escapeText(value.toString());
}

void writeResult(std::ostream& out, db::Query& query, bool withTypes) {
    const auto& fields = query.fields();
    auto writeLine = [&out, &fields](auto&& cell) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            // Tabs go only between cells, so a line has no trailing tab.
            out << (i ? "\t" : "") << cell(fields[i]);
        }
        out << '\n';
    };
    writeLine([](const db::Field& field) { return escapeText(field.fieldName()); });
    if (withTypes) {
        writeLine([](const db::Field& field) { return db::fieldTypeName(field.dataType()); });
    }
    // The query is rewound with first() and read through to eof, leaving its cursor at the end.
    for (query.first(); !query.eof(); query.next()) {
        writeLine([](const db::Field& field) { return formatValue(field.value()); });
    }
}

}  // namespace console
