/*
 * Splits a script into statements with a fresh reader per call, whose state carries from one line
 * to the next. read hands each line to scan, which tracks whether the text is inside a literal, a
 * quoted name or a block comment and appends characters to the statement being built. finish moves
 * that statement into the result unless it holds only blanks and comments. Whether a ";" ends the
 * statement is decided by isPlsqlBlock from its leading words, which leadingWords takes with
 * comments skipped.
 */
#include "ScriptReader.h"

#include <cctype>
#include <istream>
#include <stdexcept>

namespace console {

namespace {

// True only when the line's one non-blank character is a single "/": "  / " counts, while "//" and
// "/x" do not.
bool isSeparatorLine(const std::string& line) {
    const auto begin = line.find_first_not_of(" \t\r");
    return begin != std::string::npos && line[begin] == '/' &&
           line.find_first_not_of(" \t\r", begin + 1) == std::string::npos;
}

// The statement's words, upper case, with comments and literals left out.
std::vector<std::string> leadingWords(const std::string& text, std::size_t count) {
    // Words are runs of letters and underscores; every other visible character, digits included,
    // is a word of one character, so "CREATE(" gives CREATE and "(".
    std::vector<std::string> words;
    std::string word;
    for (std::size_t i = 0; i < text.size() && words.size() < count; ++i) {
        const char c = text[i];
        if (c == '-' && i + 1 < text.size() && text[i + 1] == '-') {
            // The loop's ++i then steps over the newline, and the pending word is flushed below as
            // at a space.
            i = text.find('\n', i);
            if (i == std::string::npos) {
                break;
            }
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            i = text.find("*/", i + 2);
            if (i == std::string::npos) {
                break;
            }
            // Leaves i on the closing "/", which the loop's ++i steps over; an unclosed comment
            // ends the scan.
            ++i;
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            word += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            continue;
        } else if (!std::isspace(static_cast<unsigned char>(c))) {
            if (!word.empty()) {
                words.push_back(word);
            }
            words.push_back(std::string(1, c));
            word.clear();
            continue;
        }
        if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    // The last word counts only if the limit is not yet reached.
    if (!word.empty() && words.size() < count) {
        words.push_back(word);
    }
    return words;
}

bool isBlank(const std::string& text) {
    // No words at all means only whitespace and comments, so finish drops the statement.
    return leadingWords(text, 1).empty();
}

bool isPlsqlBlock(const std::string& text) {
    auto words = leadingWords(text, 4);
    if (words.empty()) {
        return false;
    }
    if (words[0] == "BEGIN" || words[0] == "DECLARE") {
        return true;
    }
    if (words[0] != "CREATE") {
        return false;
    }
    // words[kind] is the kind of unit: "CREATE OR REPLACE PACKAGE" has PACKAGE at 3, "CREATE
    // TABLE" has TABLE at 1, which matches no unit.
    std::size_t kind = 1;
    if (words.size() > 2 && words[1] == "OR" && words[2] == "REPLACE") {
        kind = 3;
    }
    if (kind >= words.size()) {
        return false;
    }
    for (const char* unit : {"FUNCTION", "PROCEDURE", "PACKAGE", "TRIGGER", "TYPE"}) {
        if (words[kind] == unit) {
            return true;
        }
    }
    return false;
}

// Reads a script line by line, keeping what the text is inside of from one line
// to the next.
class ScriptReader {
public:
    std::vector<std::string> read(std::istream& in) {
        std::string line;
        while (std::getline(in, line)) {
            ++lineNumber_;
            // Inside a literal, quoted name or comment, a "/" line is part of the text; the
            // separator line itself is never kept.
            if (inside_ == Inside::Nothing && isSeparatorLine(line)) {
                finish();
                continue;
            }
            scan(line);
            // getline drops the newline, so it is put back to keep the statement's lines apart.
            current_ += '\n';
        }
        // An open literal or quoted name is not refused: the rest of the script becomes its last
        // statement.
        if (inside_ == Inside::Comment) {
            throw std::runtime_error("sql-console: the comment opened on line " +
                                     std::to_string(commentLine_) + " is never closed");
        }
        finish();
        return statements_;
    }

private:
    enum class Inside { Nothing, Text, QuotedName, Comment };

    void scan(const std::string& line) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            const char next = i + 1 < line.size() ? line[i + 1] : '\0';
            switch (inside_) {
                case Inside::Text:
                    // For '' the first quote closes here and the second reopens through the
                    // Nothing case.
                    inside_ = c == '\'' ? Inside::Nothing : inside_;  // '' reopens at once
                    break;
                case Inside::QuotedName:
                    inside_ = c == '"' ? Inside::Nothing : inside_;
                    break;
                case Inside::Comment:
                    if (c == '*' && next == '/') {
                        current_ += "*/";
                        ++i;
                        inside_ = Inside::Nothing;
                        continue;
                    }
                    break;
                case Inside::Nothing:
                    if (c == '-' && next == '-') {
                        // The rest of the line goes in unscanned, so a ";" or quote after "--"
                        // ends nothing.
                        current_ += line.substr(i);
                        return;
                    }
                    // Decided on the text before the ";": "BEGIN x;" keeps its ";" and goes on,
                    // "SELECT 1 FROM DUAL;" ends there without it.
                    if (c == ';' && !isPlsqlBlock(current_)) {
                        finish();
                        continue;
                    }
                    if (c == '/' && next == '*') {
                        inside_ = Inside::Comment;
                        commentLine_ = lineNumber_;
                        current_ += "/*";
                        ++i;
                        continue;
                    }
                    inside_ = c == '\'' ? Inside::Text : c == '"' ? Inside::QuotedName : inside_;
                    break;
            }
            // Every character reaches the statement, quotes included; only an ending ";" is
            // skipped.
            current_ += c;
        }
    }

    void finish() {
        if (!isBlank(current_)) {
            statements_.push_back(current_);
        }
        current_.clear();
    }

    Inside inside_ = Inside::Nothing;
    int lineNumber_ = 0;
    int commentLine_ = 0;  // where the comment being read opened
    std::string current_;
    std::vector<std::string> statements_;
};

}  // namespace

// A new reader each call, since its fields hold the state of one script.
std::vector<std::string> splitStatements(std::istream& in) {
    return ScriptReader().read(in);
}

}  // namespace console
