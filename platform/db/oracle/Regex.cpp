// Carries out Oracle's regular-expression functions on top of PCRE2. The constructor checks the
// match parameter and length, strips blanks for x, and compiles the pattern with a match context
// that caps backtracking; of() hands out compiled expressions from a small per-thread cache. Every
// query goes through search(), which matches from a byte offset and turns PCRE2's offset vector
// into a Match of ten byte pairs. nth(), replace() and count() walk successive matches, and
// results are turned back into 1-based character positions, with errors thrown as EngineErrors
// carrying ORA messages.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "Regex.h"

#include <pcre2.h>

#include <unordered_map>

#include "Formats.h"
#include "platform/db/EngineError.h"

namespace oracle {

namespace {

[[noreturn]] void fail(const std::string& message) {
    throw db::EngineError(message);
}

constexpr std::size_t kMaxPatternBytes = 512;  // Oracle's limit
// Marks both ends of a group that took no part in a match; expand(), instr() and substr() test the
// start against it.
constexpr std::size_t kNone = std::string::npos;

// Oracle's message for a pattern PCRE2 refuses.
std::string compileError(int code) {
    switch (code) {
        case PCRE2_ERROR_MISSING_CLOSING_PARENTHESIS:
        case PCRE2_ERROR_UNMATCHED_CLOSING_PARENTHESIS:
            return "ORA-12725: unmatched parentheses in regular expression";
        case PCRE2_ERROR_MISSING_SQUARE_BRACKET:
            return "ORA-12726: unmatched bracket in regular expression";
        case PCRE2_ERROR_BAD_SUBPATTERN_REFERENCE:
            return "ORA-12727: invalid back reference in regular expression";
        case PCRE2_ERROR_CLASS_RANGE_ORDER:
            return "ORA-12728: invalid range in regular expression";
        case PCRE2_ERROR_UNKNOWN_POSIX_CLASS:
            return "ORA-12729: invalid character class in regular expression";
        case PCRE2_ERROR_POSIX_NO_SUPPORT_COLLATING:
            return "ORA-12731: invalid collation class in regular expression";
        case PCRE2_ERROR_QUANTIFIER_OUT_OF_ORDER:
        case PCRE2_ERROR_QUANTIFIER_TOO_BIG:
            return "ORA-12732: invalid interval value in regular expression";
        case PCRE2_ERROR_PATTERN_TOO_LARGE:
            return "ORA-12733: regular expression is too long";
        default:
            break;
    }
    // PCRE2's own text covers any other code, including errors that pcre2_match reports, such as a
    // reached match or depth limit.
    PCRE2_UCHAR text[256];
    pcre2_get_error_message(code, text, sizeof text);
    return std::string("ORA-12722: regular expression internal error: ") +
           reinterpret_cast<const char*>(text);
}

// The options of a match parameter; x is applied to the pattern itself.
struct MatchOptions {
    std::uint32_t flags = 0;
    bool ignoreBlanks = false;
};

// Reads the parameter letter by letter, so c after i clears the caseless flag again: "ic" respects
// case, "ci" ignores it. Repeated letters change nothing, an empty parameter leaves every option
// off, and any other character, uppercase letters included, raises ORA-01760.
MatchOptions matchOptions(std::string_view parameter) {
    MatchOptions options;
    for (const char c : parameter) {
        switch (c) {
            case 'i':
                options.flags |= PCRE2_CASELESS;
                break;
            case 'c':
                options.flags &= ~PCRE2_CASELESS;
                break;
            case 'n':
                options.flags |= PCRE2_DOTALL;
                break;
            case 'm':
                options.flags |= PCRE2_MULTILINE;
                break;
            case 'x':
                options.ignoreBlanks = true;
                break;
            default:
                fail("ORA-01760: illegal argument for function");
        }
    }
    return options;
}

// x: the pattern without its blanks, those of bracket expressions and escaped
// ones kept.
std::string withoutBlanks(std::string_view pattern) {
    std::string out;
    bool inBrackets = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '\\' && i + 1 < pattern.size()) {
            out += c;
            out += pattern[++i];
            continue;
        }
        if (c == '[') {
            inBrackets = true;
        } else if (c == ']') {
            inBrackets = false;
        }
        if (inBrackets || (c != ' ' && c != '\t' && c != '\n' && c != '\r')) {
            out += c;
        }
    }
    return out;
}

// Byte offset of the character at a position counted from 1 (the size when it
// lies beyond the text).
std::size_t byteOfCharacter(std::string_view text, long long position) {
    // Counts only bytes that are not UTF-8 continuation bytes (10xxxxxx), so each character is
    // counted once, at its first byte. Example: in "é1" (bytes C3 A9 31), position 2 is found at
    // byte 2.
    long long seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && ++seen == position) {
            return i;
        }
    }
    return text.size();
}

long long characterOfByte(std::string_view text, std::size_t offset) {
    // Turns a byte offset back into a 1-based position, one more than characterLength of the bytes
    // before it; instr() passes the end of a match to get the character after it.
    return static_cast<long long>(characterLength(text.substr(0, offset))) + 1;
}

// The start of the character after the one at `offset`.
std::size_t nextCharacter(std::string_view text, std::size_t offset) {
    // At the end of the text this returns the size plus one, which nth(), replace() and count()
    // take as the sign that no search is left.
    ++offset;
    while (offset < text.size() && (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80) {
        ++offset;
    }
    return offset;
}

constexpr long long kFar = 1LL << 40;  // beyond any text

long long wholeArgument(double value, long long lowest) {
    // A result under `lowest` raises ORA-01428, quoting the value as numberToText writes it.
    const long long whole = boundedWhole(value, kFar);
    if (whole < lowest) {
        fail("ORA-01428: argument '" + numberToText(value) + "' is out of range");
    }
    return whole;
}

}  // namespace

// PCRE2's free functions ignore a null pointer, so freeing works while the context is still null,
// as when the constructor throws after a failed compile.
struct RegularExpression::Compiled {
    pcre2_code* code = nullptr;
    pcre2_match_context* context = nullptr;
    ~Compiled() {
        pcre2_match_context_free(context);
        pcre2_code_free(code);
    }
};

RegularExpression::RegularExpression(std::string_view pattern, std::string_view matchParameter)
    : compiled_(std::make_unique<Compiled>()) {
    // The parameter is checked first, so a bad one gives ORA-01760 even for a too long pattern;
    // the length counts the pattern's bytes as written, blanks that x would drop included.
    const MatchOptions options = matchOptions(matchParameter);
    if (pattern.size() > kMaxPatternBytes) {
        fail("ORA-12733: regular expression is too long");
    }
    const std::string text = options.ignoreBlanks ? withoutBlanks(pattern) : std::string(pattern);
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    // UTF and UCP make the pattern work on Unicode characters and classes, MATCH_INVALID_UTF lets
    // malformed UTF-8 text be searched without an error, and DOLLAR_ENDONLY keeps $ from matching
    // before a final newline unless m is given.
    compiled_->code = pcre2_compile(
        reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(),
        options.flags | PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF | PCRE2_DOLLAR_ENDONLY,
        &error, &errorOffset, nullptr);
    if (!compiled_->code) {
        fail(compileError(error));
    }
    // A pattern that backtracks without end is stopped, not left to hang the query.
    compiled_->context = pcre2_match_context_create(nullptr);
    // When a limit is reached pcre2_match returns an error, which search() raises as ORA-12722
    // with PCRE2's message.
    pcre2_set_match_limit(compiled_->context, 10'000'000);
    pcre2_set_depth_limit(compiled_->context, 100'000);
}

RegularExpression::~RegularExpression() = default;

std::shared_ptr<const RegularExpression> RegularExpression::of(std::string_view pattern,
                                                               std::string_view matchParameter) {
    // Each thread has its own cache, so no lock is needed; the NUL keeps pattern "ai" with no
    // parameter apart from pattern "a" with parameter "i".
    thread_local std::unordered_map<std::string, std::shared_ptr<const RegularExpression>> cache;
    std::string key(pattern);
    key += '\0';
    key += matchParameter;
    if (const auto it = cache.find(key); it != cache.end()) {
        return it->second;
    }
    // A pattern that fails to compile is never stored and throws again on each call.
    auto compiled = std::make_shared<const RegularExpression>(pattern, matchParameter);
    // Once more than 64 entries are held the whole cache is dropped, so it never exceeds 65;
    // expressions already handed out stay alive through their shared pointers.
    if (cache.size() > 64) {
        cache.clear();
    }
    cache.emplace(std::move(key), compiled);
    return compiled;
}

std::optional<RegularExpression::Match> RegularExpression::search(std::string_view text,
                                                                  std::size_t from) const {
    std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data(
        pcre2_match_data_create(kGroups, nullptr), pcre2_match_data_free);
    const int found = pcre2_match(compiled_->code, reinterpret_cast<PCRE2_SPTR>(text.data()),
                                  text.size(), from, 0, data.get(), compiled_->context);
    if (found == PCRE2_ERROR_NOMATCH) {
        return std::nullopt;
    }
    if (found < 0) {
        fail(compileError(found));
    }
    const PCRE2_SIZE* offsets = pcre2_get_ovector_pointer(data.get());
    Match match;
    for (std::size_t i = 0; i < kGroups; ++i) {
        // pcre2_match returns one more than the highest group it set, so groups at or past that
        // count, or marked unset, become (kNone, kNone).
        const bool took = static_cast<int>(i) < found && offsets[2 * i] != PCRE2_UNSET;
        match[i] = took ? std::pair{offsets[2 * i], offsets[2 * i + 1]} : std::pair{kNone, kNone};
    }
    return match;
}

// Each search after a match starts where it ended, or a character further after
// an empty match.
std::size_t RegularExpression::searchAfter(std::string_view text, const Match& match) {
    const auto [start, end] = match[0];
    return end > start ? end : nextCharacter(text, end);
}

std::optional<RegularExpression::Match> RegularExpression::nth(std::string_view text,
                                                               double position,
                                                               double occurrence) const {
    std::size_t from = byteOfCharacter(text, wholeArgument(position, 1));
    const long long wanted = wholeArgument(occurrence, 1);
    // Both arguments are checked before this test, so a bad occurrence is reported even past the
    // end; an empty text is still searched from 0, where a pattern can match the empty string.
    if (from >= text.size() && !text.empty()) {
        return std::nullopt;
    }
    // Example: text "aaa", pattern "a", occurrence 2: the first match is bytes 0 to 1, the search
    // restarts at 1, and the second match, bytes 1 to 2, is returned.
    for (long long seen = 1;; ++seen) {
        auto match = search(text, from);
        if (!match || seen == wanted) {
            return match;
        }
        from = searchAfter(text, *match);
        // Past the size only after an empty match at the very end, where no further match can
        // start.
        if (from > text.size()) {
            return std::nullopt;
        }
    }
}

std::size_t RegularExpression::groupOf(double subexpression) {
    // 0 is allowed for the whole match; 10 and more raise ORA-01428 because Match holds ten
    // groups.
    const auto group = static_cast<std::size_t>(wholeArgument(subexpression, 0));
    if (group >= kGroups) {
        fail("ORA-01428: argument '" + numberToText(subexpression) + "' is out of range");
    }
    return group;
}

bool RegularExpression::matches(std::string_view text) const {
    return search(text, 0).has_value();
}

long long RegularExpression::instr(std::string_view text, double position, double occurrence,
                                   bool afterEnd, double subexpression) const {
    // The subexpression is checked before any search, so a bad one fails even when nothing
    // matches. Example: in "xaby", pattern "ab" spans bytes 1 to 3, giving 2, or 4 with afterEnd.
    const std::size_t group = groupOf(subexpression);
    const auto match = nth(text, position, occurrence);
    if (!match || (*match)[group].first == kNone) {
        return 0;
    }
    return characterOfByte(text, afterEnd ? (*match)[group].second : (*match)[group].first);
}

std::optional<std::string> RegularExpression::substr(std::string_view text, double position,
                                                     double occurrence,
                                                     double subexpression) const {
    const std::size_t group = groupOf(subexpression);
    const auto match = nth(text, position, occurrence);
    // A group that took part but matched nothing gives an empty string, not none.
    if (!match || (*match)[group].first == kNone) {
        return std::nullopt;
    }
    const auto [start, end] = (*match)[group];
    return std::string(text.substr(start, end - start));
}

std::string RegularExpression::expand(std::string_view text, std::string_view replacement,
                                      const Match& match) {
    std::string out;
    for (std::size_t i = 0; i < replacement.size(); ++i) {
        const char c = replacement[i];
        const char next = i + 1 < replacement.size() ? replacement[i + 1] : '\0';
        // Only a digit from 1 to 9 after a backslash refers to a group; \0, other escapes and a
        // final backslash are copied as they stand. Example: "<\2>" with group 2 "b" gives "<b>".
        if (c == '\\' && next >= '1' && next <= '9') {
            const auto [start, end] = match[static_cast<std::size_t>(next - '0')];
            if (start != kNone) {
                out += text.substr(start, end - start);
            }
            ++i;
        } else if (c == '\\' && next == '\\') {
            out += '\\';
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

std::string RegularExpression::replace(std::string_view text, std::string_view replacement,
                                       double position, double occurrence) const {
    // Occurrence 0 is allowed here and means every match; the text before the position is copied
    // unchanged.
    const long long wanted = wholeArgument(occurrence, 0);
    std::size_t from = byteOfCharacter(text, wholeArgument(position, 1));
    std::string out(text.substr(0, from));
    for (long long seen = 1; from <= text.size(); ++seen) {
        const auto match = search(text, from);
        if (!match) {
            break;
        }
        const auto [start, end] = (*match)[0];
        const bool replaced = wanted == 0 || seen == wanted;
        out += text.substr(from, start - from);
        out += replaced ? expand(text, replacement, *match) : text.substr(start, end - start);
        from = end;
        // After an empty match the next character is copied and skipped; std::min keeps the copy
        // inside the text when next is the size plus one. Example: "abc", pattern "x*",
        // replacement "-", every occurrence: empty matches at 0, 1, 2 and 3 give "-a-b-c-".
        if (end == start) {
            const std::size_t next = nextCharacter(text, end);
            out += text.substr(end, std::min(next, text.size()) - end);
            from = next;
        }
        if (seen == wanted) {
            break;
        }
    }
    if (from < text.size()) {
        out += text.substr(from);
    }
    return out;
}

long long RegularExpression::count(std::string_view text, double position) const {
    std::size_t from = byteOfCharacter(text, wholeArgument(position, 1));
    long long found = 0;
    // Empty matches count too, the one at the very end included: "abc" with pattern "x*" gives 4.
    while (from <= text.size()) {
        const auto match = search(text, from);
        if (!match) {
            break;
        }
        ++found;
        from = searchAfter(text, *match);
    }
    return found;
}

}  // namespace oracle
