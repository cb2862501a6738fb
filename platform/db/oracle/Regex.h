#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace oracle {

// One of Oracle's regular expressions, as REGEXP_LIKE, REGEXP_SUBSTR,
// REGEXP_INSTR, REGEXP_REPLACE and REGEXP_COUNT take it: POSIX extended syntax
// with Perl's extensions (\d, \w, \s, lazy quantifiers, back references), on
// UTF-8 text, by characters. The match parameter holds i (ignore case), c
// (respect case, the default; the last of i and c wins), n (the period matches a
// newline), m (^ and $ match at every line) and x (blanks in the pattern are
// ignored). Positions and occurrences count from 1; subexpressions from 1 in the
// order of their opening parentheses, 0 being the whole match. Errors are
// EngineErrors with Oracle's messages: ORA-01760 for another match parameter,
// ORA-01428 for a position, occurrence or subexpression out of range, ORA-127xx
// for a pattern that does not compile.
class RegularExpression {
public:
    RegularExpression(std::string_view pattern, std::string_view matchParameter);
    ~RegularExpression();
    RegularExpression(const RegularExpression&) = delete;
    RegularExpression& operator=(const RegularExpression&) = delete;

    // The expression of a pattern and match parameter, compiled once per thread
    // while it stays in use.
    static std::shared_ptr<const RegularExpression> of(std::string_view pattern,
                                                       std::string_view matchParameter);

    bool matches(std::string_view text) const;
    // Where the subexpression of the `occurrence`-th match from `position` starts
    // (or, with `afterEnd`, the character after it ends); 0 when there is none.
    long long instr(std::string_view text, double position, double occurrence, bool afterEnd,
                    double subexpression) const;
    // The text of that subexpression; none when there is no match or the
    // subexpression took no part in it.
    std::optional<std::string> substr(std::string_view text, double position, double occurrence,
                                      double subexpression) const;
    // The text with the `occurrence`-th match from `position` replaced, or every
    // one when `occurrence` is 0. \1 to \9 in the replacement stand for the
    // subexpressions, \\ for a backslash.
    std::string replace(std::string_view text, std::string_view replacement, double position,
                        double occurrence) const;
    long long count(std::string_view text, double position) const;

private:
    static constexpr std::size_t kGroups = 10;  // the whole match and \1 to \9
    // Byte offsets of the whole match and of each subexpression; npos for those
    // that took no part.
    using Match = std::array<std::pair<std::size_t, std::size_t>, kGroups>;

    // The group of a subexpression argument; ORA-01428 beyond \9.
    static std::size_t groupOf(double subexpression);
    std::optional<Match> search(std::string_view text, std::size_t from) const;
    // Where the search for the next match starts.
    static std::size_t searchAfter(std::string_view text, const Match& match);
    std::optional<Match> nth(std::string_view text, double position, double occurrence) const;
    static std::string expand(std::string_view text, std::string_view replacement,
                              const Match& match);

    struct Compiled;
    std::unique_ptr<Compiled> compiled_;
};

}  // namespace oracle
