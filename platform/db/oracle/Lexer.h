#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace oracle {

enum class TokenKind {
    Identifier,        // unquoted name, folded to upper case in `value`
    QuotedIdentifier,  // "name", case kept, doubled quotes undone in `value`
    String,            // 'text', doubled quotes undone in `value`
    Number,
    Parameter,  // :NAME, name upper case in `value`
    OuterJoin,  // (+)
    Symbol,     // operators and punctuation, in `value`
    End,
};

struct Token {
    TokenKind kind = TokenKind::End;
    std::string value;
    std::size_t offset = 0;  // in the statement text
    std::size_t length = 0;

    // Asked of nearly every token the parser reads: kept inline whatever the size of
    // the file that asks.
    [[gnu::always_inline]] bool isKeyword(std::string_view word) const {
        return kind == TokenKind::Identifier && value == word;
    }
    [[gnu::always_inline]] bool isSymbol(std::string_view symbol) const {
        return kind == TokenKind::Symbol && value == symbol;
    }
};

// Splits an Oracle statement into tokens; comments vanish. Throws SyntaxError on
// an unterminated literal or a character that belongs to no token.
std::vector<Token> tokenize(std::string_view sql);

// Upper case of an unquoted identifier: ASCII letters only, as Oracle folds names.
std::string foldIdentifier(std::string_view name);

}  // namespace oracle
