/*
 * Turns Oracle statement text into a flat list of tokens, and turns a byte offset into a line and
 * column for syntax errors. tokenize runs a Lexer that skips blanks and comments, reads one token
 * in next(), and repeats until the text ends. It then appends an End token whose offset is the
 * text length. Unquoted identifiers and parameter names are stored folded, while strings and
 * quoted identifiers keep their case with doubled quotes collapsed. Each token keeps its byte
 * offset and length so the parser can quote the source text in messages.
 */
#include "Lexer.h"

#include <cctype>

#include "SyntaxError.h"
#include "platform/db/ParameterList.h"

namespace oracle {

SyntaxError::SyntaxError(std::string_view sql, std::size_t offset, const std::string& message)
    : db::EngineError([&] {
          std::size_t line = 1;
          std::size_t column = 1;
          for (std::size_t i = 0; i < offset && i < sql.size(); ++i) {
              if (sql[i] == '\n') {
                  ++line;
                  column = 1;
              } else if ((static_cast<unsigned char>(sql[i]) & 0xC0) != 0x80) {
                  // UTF-8 continuation bytes (10xxxxxx) do not advance the column, so a multi-byte
                  // character counts as one column.
                  ++column;
              }
          }
          return message + " at line " + std::to_string(line) + ", column " +
                 std::to_string(column);
      }()) {}

// The parser calls this too when it rebuilds select-item text, so both fold names the same way.
std::string foldIdentifier(std::string_view name) {
    return db::toUpperAscii(name);
}

namespace {

// Any byte of 0x80 or above counts as a letter, so UTF-8 names are read whole. Digits, '_', '$'
// and '#' may follow but cannot begin a name, so "_A" fails as an unexpected character.
bool isIdentifierStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80;
}

bool isIdentifierPart(char c) {
    return isIdentifierStart(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '_' ||
           c == '$' || c == '#';
}

class Lexer {
public:
    explicit Lexer(std::string_view sql) : sql_(sql) {}

    std::vector<Token> run() {
        std::vector<Token> tokens;
        while (true) {
            skipBlanksAndComments();
            if (pos_ >= sql_.size()) {
                // The End token sits last, at the text length with zero length, which lets the
                // parser look ahead without bounds checks.
                tokens.push_back({TokenKind::End, "", sql_.size(), 0});
                return tokens;
            }
            tokens.push_back(next());
        }
    }

private:
    // Yields '\0' past the end, so lookahead near the end simply fails to match.
    char peek(std::size_t ahead = 0) const {
        return pos_ + ahead < sql_.size() ? sql_[pos_ + ahead] : '\0';
    }

    void skipBlanksAndComments() {
        while (pos_ < sql_.size()) {
            const char c = sql_[pos_];
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++pos_;
            } else if (c == '-' && peek(1) == '-') {
                const auto end = sql_.find('\n', pos_);
                pos_ = end == std::string_view::npos ? sql_.size() : end + 1;
            } else if (c == '/' && peek(1) == '*') {
                const auto end = sql_.find("*/", pos_ + 2);
                if (end == std::string_view::npos) {
                    throw SyntaxError(sql_, pos_, "Unterminated comment");
                }
                pos_ = end + 2;
            } else {
                return;
            }
        }
    }

    Token make(TokenKind kind, std::string value, std::size_t start) {
        return {kind, std::move(value), start, pos_ - start};
    }

    // Called with pos_ on the opening quote. A doubled quote becomes one, so 'it''s' yields it's.
    // Running out of text reports the opening quote's offset.
    std::string quoted(char quote, std::size_t start, const char* what) {
        std::string value;
        ++pos_;
        while (true) {
            if (pos_ >= sql_.size()) {
                throw SyntaxError(sql_, start, std::string("Unterminated ") + what);
            }
            if (sql_[pos_] == quote) {
                if (peek(1) == quote) {
                    value += quote;
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                return value;
            }
            value += sql_[pos_++];
        }
    }

    Token number(std::size_t start) {
        while (std::isdigit(static_cast<unsigned char>(peek()))) {
            ++pos_;
        }
        // A second dot ends the number without a fraction, so "1..2" reads as Number "1", Symbol
        // ".", Number ".2".
        if (peek() == '.' && peek(1) != '.') {
            ++pos_;
            while (std::isdigit(static_cast<unsigned char>(peek()))) {
                ++pos_;
            }
        }
        // The exponent is taken only when digits follow the E or its sign. So "2E" reads as Number
        // "2" then Identifier "E", while "1.5e+3" is one Number.
        if ((peek() == 'e' || peek() == 'E') &&
            (std::isdigit(static_cast<unsigned char>(peek(1))) ||
             ((peek(1) == '+' || peek(1) == '-') &&
              std::isdigit(static_cast<unsigned char>(peek(2)))))) {
            pos_ += 2;
            while (std::isdigit(static_cast<unsigned char>(peek()))) {
                ++pos_;
            }
        }
        return make(TokenKind::Number, std::string(sql_.substr(start, pos_ - start)), start);
    }

    // "(+)" with blanks allowed inside: the outer-join marker.
    bool outerJoinMarker() {
        // Scans with a local index and moves pos_ past ")" only on a full match, so a plain "(" is
        // left for the symbol rules.
        std::size_t i = pos_ + 1;
        auto skip = [&] {
            while (i < sql_.size() && std::isspace(static_cast<unsigned char>(sql_[i]))) {
                ++i;
            }
        };
        skip();
        if (i >= sql_.size() || sql_[i] != '+') {
            return false;
        }
        ++i;
        skip();
        if (i >= sql_.size() || sql_[i] != ')') {
            return false;
        }
        pos_ = i + 1;
        return true;
    }

    // The order of tests matters: name letters first, then a digit or a dot followed by a digit.
    // So ".5" is a Number, while "." alone is a Symbol.
    Token next() {
        const std::size_t start = pos_;
        const char c = sql_[pos_];
        if (isIdentifierStart(c)) {
            while (pos_ < sql_.size() && isIdentifierPart(sql_[pos_])) {
                ++pos_;
            }
            return make(TokenKind::Identifier, foldIdentifier(sql_.substr(start, pos_ - start)),
                        start);
        }
        if (std::isdigit(static_cast<unsigned char>(c)) ||
            (c == '.' && std::isdigit(static_cast<unsigned char>(peek(1))))) {
            return number(start);
        }
        if (c == '\'') {
            std::string value = quoted('\'', start, "string literal");
            return make(TokenKind::String, std::move(value), start);
        }
        if (c == '"') {
            std::string value = quoted('"', start, "quoted identifier");
            if (value.empty()) {
                throw SyntaxError(sql_, start, "Zero-length quoted identifier");
            }
            return make(TokenKind::QuotedIdentifier, std::move(value), start);
        }
        // Digits may follow the colon, so ":1" is a parameter named "1". In ":=" the '=' is not a
        // name character, so the assignment symbol is matched below instead.
        if (c == ':' && isIdentifierPart(peek(1))) {
            ++pos_;
            while (pos_ < sql_.size() && isIdentifierPart(sql_[pos_])) {
                ++pos_;
            }
            return make(TokenKind::Parameter,
                        foldIdentifier(sql_.substr(start + 1, pos_ - start - 1)), start);
        }
        if (c == '(' && outerJoinMarker()) {
            return make(TokenKind::OuterJoin, "(+)", start);
        }
        // Two-character symbols are tried before single ones so "<=" is not split. "!=" and "^="
        // are stored as "<>", leaving the parser one spelling for inequality.
        static constexpr std::string_view kTwoChar[] = {"||", "<>", "!=", "^=", "<=", ">=", ":="};
        for (auto symbol : kTwoChar) {
            if (sql_.substr(pos_, 2) == symbol) {
                pos_ += 2;
                return make(TokenKind::Symbol,
                            std::string(symbol == "!=" || symbol == "^=" ? "<>" : symbol), start);
            }
        }
        if (std::string_view("(),.;+-*/=<>").find(c) != std::string_view::npos) {
            ++pos_;
            return make(TokenKind::Symbol, std::string(1, c), start);
        }
        throw SyntaxError(sql_, start, std::string("Unexpected character '") + c + "'");
    }

    std::string_view sql_;
    std::size_t pos_ = 0;
};

}  // namespace

std::vector<Token> tokenize(std::string_view sql) {
    return Lexer(sql).run();
}

}  // namespace oracle
