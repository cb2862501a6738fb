#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace db {

// A list of "NAME=value" lines, as the engine keeps a database's connection
// parameters. Names compare without regard to case; when a name occurs twice, the
// first line wins on reading.
class ParameterList {
public:
    ParameterList() = default;
    ParameterList(std::initializer_list<std::string> lines) : lines_(lines) {}

    // Lines separated by CR LF or LF; a trailing line break adds no empty line.
    static ParameterList fromText(std::string_view text);
    // Every line followed by CR LF.
    std::string text() const;

    const std::vector<std::string>& lines() const { return lines_; }
    bool empty() const { return lines_.empty(); }
    void add(std::string line) { lines_.push_back(std::move(line)); }
    void clear() { lines_.clear(); }

    // The value of the first line with that name, or nothing.
    std::optional<std::string> find(std::string_view name) const;
    // The value, or "" when absent.
    std::string value(std::string_view name) const { return find(name).value_or(""); }
    // Replaces the first line with that name, or appends one. A name or value
    // with a control character is refused (refuseControlCharacters).
    void set(std::string_view name, std::string_view value);

    bool operator==(const ParameterList&) const = default;

private:
    std::vector<std::string> lines_;
};

// Each line followed by CR LF, as the engine writes line lists.
std::string joinLines(const std::vector<std::string>& lines);
// Lines separated by CR LF or LF; a trailing line break adds no empty line.
std::vector<std::string> splitLines(std::string_view text);

// Names, aliases and settings taken from outside (a command line, a file, a row
// of the database) become "NAME=value" lines: a control character in one (a
// line break above all) would start lines of its own or hide in one. True when
// the text holds one (below U+0020, or DEL).
bool hasControlCharacter(std::string_view text);
// Throws an EngineError saying that `what` must not contain control characters
// when the text holds one.
void refuseControlCharacters(std::string_view what, std::string_view text);

// Whether a URI ("postgresql://...") carries a password: in its user information
// ("user:password@") or as its "password" parameter.
bool carriesPassword(std::string_view uri);
// The text with the password of every URI in it shown as "***", for messages
// that show a server name or what a library said of one.
std::string withoutPasswords(std::string_view text);

bool equalsIgnoringCase(std::string_view a, std::string_view b);
std::string toUpperAscii(std::string_view text);
std::string toLowerAscii(std::string_view text);

}  // namespace db
