/*
 * Splits text at runs of spaces into views of the caller's buffer, which must outlive them: "  a
 * bc " gives a and bc with no empty words, and tabs do not separate.
 */
#pragma once

#include <string_view>
#include <vector>

namespace services {

// The words of a table's text, separated by spaces.
inline std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> found;
    while (!text.empty()) {
        const auto start = text.find_first_not_of(' ');
        if (start == std::string_view::npos) {
            break;
        }
        text.remove_prefix(start);
        const auto end = text.find(' ');
        found.push_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end);
    }
    return found;
}

}  // namespace services
