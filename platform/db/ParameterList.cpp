/*
 * Keeps connection parameters as "NAME=value" lines and supplies the text helpers around them:
 * ASCII case folding, CR LF line splitting and joining, refusal of control characters, and masking
 * of passwords in server URIs. find() reads the first line whose name matches without regard to
 * case, and set() rewrites that same line, so reading and writing agree on which duplicate counts.
 * carriesPassword() and withoutPasswords() share one reading of a URI's user information and one
 * pattern for its "password" parameter.
 */
#include "ParameterList.h"

#include <algorithm>
#include <cctype>
#include <regex>

#include "EngineError.h"

namespace db {

// Only a to z are folded, so the bytes of UTF-8 characters compare as they are; std::ranges::equal
// with a predicate also requires equal lengths.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    return std::ranges::equal(a, b, [&](char x, char y) { return up(x) == up(y); });
}

// Only a to z change, so a byte of a multi-byte UTF-8 character is left as it is and the text
// stays valid.
std::string toUpperAscii(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A')
                                 : c;  // never the locale's rules
    }
    return result;
}

// Each LF ends a line and one CR just before it is dropped: "a\r\nb\n" gives "a" and "b", "a\n\nb"
// keeps the empty middle line, and an empty text gives no lines. The loop stops once nothing
// remains, so a final line break adds no line.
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
// The whole text before the first "=", untrimmed: "HOST =x" is named "HOST " and does not match
// HOST. A line without "=" is its own name, which is why callers check for "=" first.
std::string_view nameOf(std::string_view line) {
    return line.substr(0, line.find('='));
}
}  // namespace

// Lines without "=" are passed over; the value is everything after the first "=", so "A=b=c" gives
// "b=c".
std::optional<std::string> ParameterList::find(std::string_view name) const {
    for (const auto& line : lines_) {
        const auto equals = line.find('=');
        if (equals != std::string::npos && equalsIgnoringCase(nameOf(line), name)) {
            return line.substr(equals + 1);
        }
    }
    return std::nullopt;
}

bool hasControlCharacter(std::string_view text) {
    return std::ranges::any_of(text, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

void refuseControlCharacters(std::string_view what, std::string_view text) {
    if (hasControlCharacter(text)) {
        throw EngineError(std::string(what) + " must not contain control characters");
    }
}

namespace {

// The user information of a URI starting at `from` (just past "://"): up to the
// first "@" that comes before any "/", as libpq reads it; npos when none.
std::string_view::size_type userInformationEnd(std::string_view text,
                                               std::string_view::size_type from) {
    const auto end = text.find_first_of("@/", from);
    return end != std::string_view::npos && text[end] == '@' ? end : std::string_view::npos;
}

// A URI's parameter name with its %XX escapes decoded.
std::string decoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() &&
            std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// "?name=value" and "&name=value" anywhere in a text.
const std::regex& uriParameter() {
    // Group 1 is the "?" or "&", group 2 the name and group 3 the value. A value ends at "&", "#",
    // white space or a quote, so a URI quoted inside a message ends where its quotes do.
    static const std::regex pattern(R"(([?&])([^=&?#\s"']*)=([^&#\s"']*))");
    return pattern;
}

}  // namespace

// Only the user information after the first "://" is checked, and only a non-empty password
// counts: "u:@h" carries none. A parameter's name is decoded before the case-sensitive comparison,
// so an escaped spelling of "password" is found too.
bool carriesPassword(std::string_view uri) {
    if (const auto scheme = uri.find("://"); scheme != std::string_view::npos) {
        const auto at = userInformationEnd(uri, scheme + 3);
        if (at != std::string_view::npos) {
            const auto colon = uri.substr(0, at).find(':', scheme + 3);
            if (colon != std::string_view::npos && colon + 1 < at) {
                return true;
            }
        }
    }
    const std::string text(uri);
    for (std::sregex_iterator it(text.begin(), text.end(), uriParameter()), end; it != end; ++it) {
        if (decoded((*it)[2].str()) == "password" && (*it)[3].length() > 0) {
            return true;
        }
    }
    return false;
}

std::string withoutPasswords(std::string_view text) {
    std::string out(text);
    for (auto scheme = out.find("://"); scheme != std::string::npos;
         scheme = out.find("://", scheme + 3)) {
        const auto at = userInformationEnd(out, scheme + 3);
        const auto colon = at == std::string::npos ? at : out.substr(0, at).find(':', scheme + 3);
        if (colon != std::string::npos && colon + 1 < at) {
            out.replace(colon + 1, at - colon - 1, "***");
        }
    }
    // Rebuilds the text match by match: it copies what lies between matches and writes each
    // parameter as "?name=value", with a password's value replaced by "***". The name keeps its
    // escapes.
    std::string masked;
    auto from = out.cbegin();
    for (std::sregex_iterator it(out.begin(), out.end(), uriParameter()), end; it != end; ++it) {
        const auto& match = *it;
        masked.append(from, match[0].first);
        masked += match[1].str() + match[2].str() + "=";
        masked += decoded(match[2].str()) == "password" ? "***" : match[3].str();
        from = match[0].second;
    }
    masked.append(from, out.cend());
    return masked;
}

// Both checks run before the list changes, so a refused name or value leaves the list as it was;
// the value's message names the parameter.
void ParameterList::set(std::string_view name, std::string_view value) {
    refuseControlCharacters("A parameter's name", name);
    refuseControlCharacters(name, value);
    std::string line = std::string(name) + "=" + std::string(value);
    for (auto& existing : lines_) {
        // Only the first matching line is replaced, the one find() reads; later duplicates stay
        // but are never read.
        if (existing.find('=') != std::string::npos && equalsIgnoringCase(nameOf(existing), name)) {
            existing = std::move(line);
            return;
        }
    }
    lines_.push_back(std::move(line));
}

}  // namespace db
