#include "ParameterList.h"

#include <algorithm>
#include <cctype>

namespace db {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    return std::ranges::equal(a, b, [&](char x, char y) { return up(x) == up(y); });
}

std::string toUpperAscii(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A')
                                 : c;  // never the locale's rules
    }
    return result;
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.emplace_back(line);
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string result;
    for (const auto& line : lines) {
        result += line;
        result += "\r\n";
    }
    return result;
}

std::string toLowerAscii(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return result;
}

ParameterList ParameterList::fromText(std::string_view text) {
    ParameterList list;
    list.lines_ = splitLines(text);
    return list;
}

std::string ParameterList::text() const {
    return joinLines(lines_);
}

namespace {
std::string_view nameOf(std::string_view line) {
    return line.substr(0, line.find('='));
}
}  // namespace

std::optional<std::string> ParameterList::find(std::string_view name) const {
    for (const auto& line : lines_) {
        const auto equals = line.find('=');
        if (equals != std::string::npos && equalsIgnoringCase(nameOf(line), name)) {
            return line.substr(equals + 1);
        }
    }
    return std::nullopt;
}

void ParameterList::set(std::string_view name, std::string_view value) {
    std::string line = std::string(name) + "=" + std::string(value);
    for (auto& existing : lines_) {
        if (existing.find('=') != std::string::npos && equalsIgnoringCase(nameOf(existing), name)) {
            existing = std::move(line);
            return;
        }
    }
    lines_.push_back(std::move(line));
}

}  // namespace db
