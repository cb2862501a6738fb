#pragma once

#include <algorithm>
#include <string>
#include <string_view>

// What the PostgreSQL back end does not write yet. Its generator refuses each of
// these constructs by name ("Unsupported on PostgreSQL yet: ..."), never with
// another meaning; their case tables run on SQLite only until it writes them,
// and show as skipped on PostgreSQL.
namespace postgres_not_yet {

// Case tables by their instantiation ("Joins/", every suite of that name) or
// single tests ("Suite.Test").
inline constexpr std::string_view kCaseTables[] = {
    // REGEXP_SUBSTR, REGEXP_INSTR, REGEXP_REPLACE and REGEXP_COUNT where Oracle
    // chooses another match than the longest
    "RegexpChoice/"};

// Whether a test ("Suite.Test", the suite with its instantiation) is one of them.
inline bool listed(const std::string& test) {
    return std::ranges::any_of(kCaseTables, [&test](std::string_view entry) {
        return test == entry ||
               ((entry.ends_with('/') || entry.ends_with('.')) && test.starts_with(entry));
    });
}

}  // namespace postgres_not_yet
