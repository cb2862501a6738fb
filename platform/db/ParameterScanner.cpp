/*
 * Finds ":NAME" parameters in one pass over the SQL, skipping quoted runs and comments, and
 * records each occurrence's offset, length and upper-case name. distinctParameterNames() and
 * numberParameters() both build on that scan, so both number names in order of first occurrence.
 */
#include "ParameterScanner.h"

#include <algorithm>
#include <cctype>

#include "ParameterList.h"

namespace db {

namespace {
// Bytes from 0x80 up count, so a name spelled in UTF-8 letters stays whole; the cast keeps
// std::isalnum defined for those bytes.
bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// Index just past a quoted run that starts at `start` with `quote`; doubled
// quotes stay inside. An unterminated run ends at the end of the text.
std::size_t skipQuoted(std::string_view sql, std::size_t start, char quote) {
    std::size_t i = start + 1;
    while (i < sql.size()) {
        if (sql[i] == quote) {
            if (i + 1 < sql.size() && sql[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return sql.size();
}
}  // namespace

std::vector<ParameterOccurrence> scanParameters(std::string_view sql) {
    std::vector<ParameterOccurrence> found;
    std::size_t i = 0;
    while (i < sql.size()) {
        const char c = sql[i];
        // Single quotes enclose literals and double quotes identifiers; a colon inside either is
        // no parameter, so 'a:b' yields nothing.
        if (c == '\'' || c == '"') {
            i = skipQuoted(sql, i, c);
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            const auto end = sql.find('\n', i);
            i = end == std::string_view::npos ? sql.size() : end;
        } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
            const auto end = sql.find("*/", i + 2);
            i = end == std::string_view::npos ? sql.size() : end + 2;
        } else if (c == ':' && i + 1 < sql.size() && isNameChar(sql[i + 1]) &&
                   (i == 0 || sql[i - 1] != ':')) {
            // Reached only when the colon does not follow another colon, so neither colon of
            // "x::text" starts a parameter. ":=" never matches because "=" is not a name
            // character.
            std::size_t end = i + 1;
            while (end < sql.size() && isNameChar(sql[end])) {
                ++end;
            }
            // The name is stored upper case, so :id and :ID are one parameter.
            found.push_back({i, end - i, toUpperAscii(sql.substr(i + 1, end - i - 1))});
            i = end;
        } else {
            ++i;
        }
    }
    return found;
}

std::vector<std::string> distinctParameterNames(std::string_view sql) {
    std::vector<std::string> names;
    for (auto& occurrence : scanParameters(sql)) {
        if (std::ranges::find(names, occurrence.name) == names.end()) {
            names.push_back(std::move(occurrence.name));
        }
    }
    return names;
}

// With marker '$', "a=:x OR b=:y OR c=:X" becomes "a=$1 OR b=$2 OR c=$1" and names becomes X, Y.
// names is cleared first, and the text between occurrences is copied unchanged.
std::string numberParameters(std::string_view sql, std::vector<std::string>& names, char marker) {
    names.clear();
    std::string result;
    std::size_t copied = 0;
    for (const auto& occurrence : scanParameters(sql)) {
        auto it = std::ranges::find(names, occurrence.name);
        if (it == names.end()) {
            names.push_back(occurrence.name);
            it = names.end() - 1;
        }
        result.append(sql.substr(copied, occurrence.offset - copied));
        result += marker;
        result += std::to_string(it - names.begin() + 1);
        copied = occurrence.offset + occurrence.length;
    }
    result.append(sql.substr(copied));
    return result;
}

}  // namespace db
