#pragma once

#include <string>
#include <string_view>

namespace db {

// `name` as a quoted identifier, inner double quotes doubled.
inline std::string quoteIdentifier(std::string_view name) {
    std::string quoted = "\"";
    for (char c : name) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

// `text` as a string literal, inner single quotes doubled.
inline std::string quoteText(std::string_view text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c;
        if (c == '\'') {
            quoted += '\'';
        }
    }
    return quoted + "'";
}

}  // namespace db
