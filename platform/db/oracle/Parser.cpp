#include "Parser.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <unordered_set>

#include "Lexer.h"
#include "SyntaxError.h"

namespace oracle {

namespace {

// Words that end an expression or a list, so they are never taken as aliases.
constexpr std::array kReserved = {
    "ALL",       "AND",    "AS",    "ASC",    "BETWEEN",   "BY",     "CASE",  "CONNECT", "DESC",
    "DISTINCT",  "ELSE",   "END",   "ESCAPE", "EXISTS",    "FROM",   "GROUP", "HAVING",  "IN",
    "INTERSECT", "IS",     "JOIN",  "LEFT",   "LIKE",      "MINUS",  "NOT",   "NULL",    "NULLS",
    "ON",        "OR",     "ORDER", "OVER",   "PARTITION", "SELECT", "SET",   "START",   "THEN",
    "UNION",     "VALUES", "WHEN",  "WHERE",  "INTO",      "FOR"};

bool isReserved(const Token& token) {
    static const std::unordered_set<std::string_view> reserved(kReserved.begin(), kReserved.end());
    return token.kind == TokenKind::Identifier && reserved.contains(token.value);
}

class Parser {
public:
    explicit Parser(std::string_view sql) : sql_(sql), tokens_(tokenize(sql)) {}

    std::unique_ptr<Statement> statement() {
        auto result = topLevelStatement();
        acceptSymbol(";");
        if (peek().kind != TokenKind::End) {
            fail(peek(), "Unexpected " + describe(peek()) + " after the end of the statement");
        }
        return result;
    }

private:
    // --- token helpers -------------------------------------------------------
    const Token& peek(std::size_t ahead = 0) const {
        return tokens_[std::min(pos_ + ahead, tokens_.size() - 1)];
    }
    const Token& advance() { return tokens_[std::min(pos_++, tokens_.size() - 1)]; }

    std::string describe(const Token& token) const {
        if (token.kind == TokenKind::End) {
            return "end of statement";
        }
        return "'" + std::string(sql_.substr(token.offset, token.length)) + "'";
    }

    [[noreturn]] void fail(const Token& token, const std::string& message) const {
        throw SyntaxError(sql_, token.offset, message);
    }

    bool acceptKeyword(std::string_view word) {
        if (peek().isKeyword(word)) {
            ++pos_;
            return true;
        }
        return false;
    }
    bool acceptSymbol(std::string_view symbol) {
        if (peek().isSymbol(symbol)) {
            ++pos_;
            return true;
        }
        return false;
    }
    void expectKeyword(std::string_view word) {
        if (!acceptKeyword(word)) {
            fail(peek(), "Expected " + std::string(word) + " but found " + describe(peek()));
        }
    }
    void expectSymbol(std::string_view symbol) {
        if (!acceptSymbol(symbol)) {
            fail(peek(), "Expected '" + std::string(symbol) + "' but found " + describe(peek()));
        }
    }

    bool isNameToken(const Token& token) const {
        return token.kind == TokenKind::QuotedIdentifier ||
               (token.kind == TokenKind::Identifier && !isReserved(token));
    }

    std::string identifier(const char* what) {
        const Token& token = peek();
        if (token.kind == TokenKind::QuotedIdentifier || token.kind == TokenKind::Identifier) {
            if (token.kind == TokenKind::Identifier && isReserved(token)) {
                fail(token, std::string("Expected ") + what + " but found reserved word " +
                                describe(token));
            }
            ++pos_;
            return token.value;
        }
        fail(token, std::string("Expected ") + what + " but found " + describe(token));
    }

    Name dottedName(const char* what) {
        Name name{identifier(what)};
        while (peek().isSymbol(".") && (peek(1).kind == TokenKind::Identifier ||
                                        peek(1).kind == TokenKind::QuotedIdentifier)) {
            ++pos_;
            name.push_back(advance().value);
        }
        return name;
    }

    ExprPtr make(ExprKind kind, const Token& at) { return std::make_unique<Expr>(kind, at.offset); }

    // --- statements ----------------------------------------------------------
    std::unique_ptr<Statement> topLevelStatement() {
        const Token& first = peek();
        if (first.isKeyword("SELECT") || first.isSymbol("(")) {
            auto statement = std::make_unique<Statement>();
            statement->kind = StatementKind::Select;
            statement->select = selectStatement();
            return statement;
        }
        if (first.isKeyword("BEGIN")) {
            return block();
        }
        if (first.isKeyword("SET")) {
            return setRole();
        }
        if (first.isKeyword("ALTER")) {
            return alterSession();
        }
        return simpleStatement();
    }

    std::unique_ptr<Statement> simpleStatement() {
        const Token& first = peek();
        if (first.isKeyword("DELETE")) {
            return deleteStatement();
        }
        if (first.isKeyword("INSERT")) {
            return insertStatement();
        }
        if (first.isKeyword("UPDATE")) {
            return updateStatement();
        }
        fail(first, "Unsupported statement starting with " + describe(first));
    }

    std::unique_ptr<Statement> block() {
        expectKeyword("BEGIN");
        auto statement = std::make_unique<Statement>();
        statement->kind = StatementKind::Block;
        while (!peek().isKeyword("END")) {
            if (peek().kind == TokenKind::End) {
                fail(peek(), "Expected END but found end of statement");
            }
            statement->block.push_back(blockStatement());
            expectSymbol(";");
        }
        expectKeyword("END");
        return statement;
    }

    std::unique_ptr<Statement> blockStatement() {
        const Token& first = peek();
        if (first.isKeyword("NULL")) {
            ++pos_;
            return std::make_unique<Statement>();
        }
        if (first.isKeyword("DELETE") || first.isKeyword("INSERT") || first.isKeyword("UPDATE")) {
            return simpleStatement();
        }
        if (first.isKeyword("BEGIN")) {
            return block();
        }
        auto statement = std::make_unique<Statement>();
        statement->kind = StatementKind::Call;
        const Token& at = peek();
        auto call = make(ExprKind::Name, at);
        call->parts = dottedName("a routine name");
        if (acceptSymbol("(")) {
            call->kind = ExprKind::Call;
            if (!peek().isSymbol(")")) {
                do {
                    call->args.push_back(expression());
                } while (acceptSymbol(","));
            }
            expectSymbol(")");
        }
        statement->call = std::move(call);
        return statement;
    }

    std::unique_ptr<Statement> setRole() {
        expectKeyword("SET");
        expectKeyword("ROLE");
        auto statement = std::make_unique<Statement>();
        statement->kind = StatementKind::SetRole;
        statement->role = identifier("a role name");
        expectKeyword("IDENTIFIED");
        expectKeyword("BY");
        const Token& password = peek();
        if (password.kind != TokenKind::Identifier &&
            password.kind != TokenKind::QuotedIdentifier && password.kind != TokenKind::Number) {
            fail(password, "Expected a password but found " + describe(password));
        }
        ++pos_;
        statement->password = password.value;
        return statement;
    }

    std::unique_ptr<Statement> alterSession() {
        expectKeyword("ALTER");
        expectKeyword("SESSION");
        expectKeyword("SET");
        auto statement = std::make_unique<Statement>();
        statement->kind = StatementKind::AlterSession;
        statement->role = identifier("a session parameter");
        expectSymbol("=");
        const Token& value = peek();
        if (value.kind != TokenKind::String && value.kind != TokenKind::Identifier &&
            value.kind != TokenKind::Number) {
            fail(value, "Expected a value but found " + describe(value));
        }
        ++pos_;
        statement->password = value.value;
        return statement;
    }

    std::unique_ptr<Source> dmlTarget() {
        auto target = std::make_unique<Source>();
        target->offset = peek().offset;
        target->table = dottedName("a table name");
        if (isNameToken(peek())) {
            target->alias = advance().value;
        }
        return target;
    }

    std::unique_ptr<Statement> deleteStatement() {
        expectKeyword("DELETE");
        acceptKeyword("FROM");
        auto statement = std::make_unique<Statement>();
        statement->kind = StatementKind::Delete;
        statement->target = dmlTarget();
        if (acceptKeyword("WHERE")) {
            statement->where = expression();
        }
        return statement;
    }

    std::unique_ptr<Statement> insertStatement() {
        expectKeyword("INSERT");
        expectKeyword("INTO");
        auto statement = std::make_unique<Statement>();
        statement->kind = StatementKind::Insert;
        statement->target = std::make_unique<Source>();
        statement->target->offset = peek().offset;
        statement->target->table = dottedName("a table name");
        if (peek().isSymbol("(") && !peek(1).isKeyword("SELECT")) {
            ++pos_;
            do {
                statement->columns.push_back(identifier("a column name"));
            } while (acceptSymbol(","));
            expectSymbol(")");
        }
        if (acceptKeyword("VALUES")) {
            expectSymbol("(");
            do {
                statement->values.push_back(expression());
            } while (acceptSymbol(","));
            expectSymbol(")");
        } else {
            statement->select = selectStatement();
        }
        return statement;
    }

    std::unique_ptr<Statement> updateStatement() {
        expectKeyword("UPDATE");
        auto statement = std::make_unique<Statement>();
        statement->kind = StatementKind::Update;
        statement->target = dmlTarget();
        expectKeyword("SET");
        do {
            Name column = dottedName("a column name");
            statement->columns.push_back(column.back());
            expectSymbol("=");
            statement->values.push_back(expression());
        } while (acceptSymbol(","));
        if (acceptKeyword("WHERE")) {
            statement->where = expression();
        }
        return statement;
    }

    // --- queries -------------------------------------------------------------
    std::unique_ptr<Select> selectStatement() {
        const Level level(*this);
        std::unique_ptr<Select> select;
        if (peek().isSymbol("(")) {
            ++pos_;
            select = selectStatement();
            expectSymbol(")");
        } else {
            select = query();
        }
        if (peek().isKeyword("UNION") || peek().isKeyword("MINUS") ||
            peek().isKeyword("INTERSECT")) {
            fail(peek(), "Unsupported set operator " + describe(peek()));
        }
        if (acceptKeyword("ORDER")) {
            expectKeyword("BY");
            do {
                select->orderBy.push_back(orderItem());
            } while (acceptSymbol(","));
        }
        return sealed(std::move(select));
    }

    OrderItem orderItem() {
        OrderItem item;
        item.expr = expression();
        if (acceptKeyword("DESC")) {
            item.descending = true;
        } else {
            acceptKeyword("ASC");
        }
        if (acceptKeyword("NULLS")) {
            if (acceptKeyword("FIRST")) {
                item.nullsFirst = true;
            } else {
                expectKeyword("LAST");
                item.nullsFirst = false;
            }
        }
        return item;
    }

    std::unique_ptr<Select> query() {
        auto select = std::make_unique<Select>();
        select->offset = peek().offset;
        expectKeyword("SELECT");
        if (acceptKeyword("DISTINCT") || acceptKeyword("UNIQUE")) {
            select->distinct = true;
        } else {
            acceptKeyword("ALL");
        }
        do {
            select->items.push_back(selectItem());
        } while (acceptSymbol(","));
        expectKeyword("FROM");
        do {
            select->from.push_back(fromItem());
        } while (acceptSymbol(","));
        if (acceptKeyword("WHERE")) {
            select->where = expression();
        }
        if (acceptKeyword("GROUP")) {
            expectKeyword("BY");
            do {
                select->groupBy.push_back(expression());
            } while (acceptSymbol(","));
        }
        if (acceptKeyword("HAVING")) {
            select->having = expression();
        }
        return select;
    }

    SelectItem selectItem() {
        SelectItem item;
        if (acceptSymbol("*")) {
            item.star = true;
            return item;
        }
        if (isNameToken(peek()) && peek(1).isSymbol(".") && peek(2).isSymbol("*")) {
            item.star = true;
            item.starQualifier = advance().value;
            pos_ += 2;
            return item;
        }
        const std::size_t start = pos_;
        item.expr = expression();
        item.expressionText = compactText(start, pos_);
        if (acceptKeyword("AS")) {
            item.alias = identifier("a column alias");
        } else if (isNameToken(peek())) {
            item.alias = advance().value;
        }
        return item;
    }

    // The tokens' text without blanks, identifiers in upper case: the name Oracle
    // gives an unnamed select item.
    std::string compactText(std::size_t from, std::size_t to) const {
        std::string text;
        for (std::size_t i = from; i < to; ++i) {
            const Token& token = tokens_[i];
            std::string_view raw = sql_.substr(token.offset, token.length);
            text += token.kind == TokenKind::Identifier ? foldIdentifier(raw) : std::string(raw);
        }
        return text;
    }

    std::unique_ptr<Source> fromItem() {
        auto source = std::make_unique<Source>();
        source->offset = peek().offset;
        if (acceptSymbol("(")) {
            source->subquery = selectStatement();
            expectSymbol(")");
        } else {
            source->table = dottedName("a table name");
        }
        if (isNameToken(peek())) {
            source->alias = advance().value;
        }
        if (peek().isKeyword("JOIN") || peek().isKeyword("LEFT")) {
            fail(peek(), "Unsupported join syntax " + describe(peek()));
        }
        return source;
    }

    // --- expressions ---------------------------------------------------------
    ExprPtr expression() {
        const Level level(*this);
        return disjunction();
    }

    ExprPtr binary(std::string op, const Token& at, ExprPtr left, ExprPtr right) {
        auto node = make(ExprKind::Binary, at);
        node->text = std::move(op);
        node->args.push_back(std::move(left));
        node->args.push_back(std::move(right));
        return sealed(std::move(node));
    }

    ExprPtr disjunction() {
        auto left = conjunction();
        while (peek().isKeyword("OR")) {
            const Token& at = advance();
            left = binary("OR", at, std::move(left), conjunction());
        }
        return left;
    }

    ExprPtr conjunction() {
        auto left = negation();
        while (peek().isKeyword("AND")) {
            const Token& at = advance();
            left = binary("AND", at, std::move(left), negation());
        }
        return left;
    }

    ExprPtr negation() {
        if (peek().isKeyword("NOT")) {
            const Level level(*this);
            const Token& at = advance();
            auto node = make(ExprKind::Unary, at);
            node->text = "NOT";
            node->args.push_back(negation());
            return sealed(std::move(node));
        }
        return comparison();
    }

    ExprPtr comparison() {
        if (peek().isKeyword("EXISTS")) {
            const Token& at = advance();
            auto node = make(ExprKind::Exists, at);
            expectSymbol("(");
            node->subquery = selectStatement();
            expectSymbol(")");
            return sealed(std::move(node));
        }
        auto left = additive();
        const Token& at = peek();
        static constexpr std::array kComparisons = {"=", "<>", "<", "<=", ">", ">="};
        for (const char* op : kComparisons) {
            if (at.isSymbol(op)) {
                ++pos_;
                return binary(op, at, std::move(left), additive());
            }
        }
        const bool negated =
            peek().isKeyword("NOT") &&
            (peek(1).isKeyword("IN") || peek(1).isKeyword("BETWEEN") || peek(1).isKeyword("LIKE"));
        if (negated) {
            ++pos_;
        }
        if (acceptKeyword("IN")) {
            return inPredicate(at, std::move(left), negated);
        }
        if (acceptKeyword("BETWEEN")) {
            auto node = make(ExprKind::Between, at);
            node->negated = negated;
            node->args.push_back(std::move(left));
            node->args.push_back(additive());
            expectKeyword("AND");
            node->args.push_back(additive());
            return sealed(std::move(node));
        }
        if (acceptKeyword("LIKE")) {
            auto node = make(ExprKind::Like, at);
            node->negated = negated;
            node->args.push_back(std::move(left));
            node->args.push_back(additive());
            if (acceptKeyword("ESCAPE")) {
                node->args.push_back(additive());
            }
            return sealed(std::move(node));
        }
        if (acceptKeyword("IS")) {
            auto node = make(ExprKind::IsNull, at);
            node->negated = acceptKeyword("NOT");
            expectKeyword("NULL");
            node->args.push_back(std::move(left));
            return sealed(std::move(node));
        }
        return left;
    }

    ExprPtr inPredicate(const Token& at, ExprPtr left, bool negated) {
        expectSymbol("(");
        ExprPtr node;
        if (peek().isKeyword("SELECT")) {
            node = make(ExprKind::InSubquery, at);
            node->subquery = selectStatement();
            node->args.push_back(std::move(left));
        } else {
            node = make(ExprKind::InList, at);
            node->args.push_back(std::move(left));
            do {
                node->args.push_back(additive());
            } while (acceptSymbol(","));
        }
        expectSymbol(")");
        node->negated = negated;
        return sealed(std::move(node));
    }

    ExprPtr additive() {
        auto left = multiplicative();
        while (peek().isSymbol("+") || peek().isSymbol("-") || peek().isSymbol("||")) {
            const Token& at = advance();
            left = binary(at.value, at, std::move(left), multiplicative());
        }
        return left;
    }

    ExprPtr multiplicative() {
        auto left = unary();
        while (peek().isSymbol("*") || peek().isSymbol("/")) {
            const Token& at = advance();
            left = binary(at.value, at, std::move(left), unary());
        }
        return left;
    }

    ExprPtr unary() {
        if (peek().isSymbol("-") || peek().isSymbol("+")) {
            const Level level(*this);
            const Token& at = advance();
            auto node = make(ExprKind::Unary, at);
            node->text = at.value;
            node->args.push_back(unary());
            return sealed(std::move(node));
        }
        return primary();
    }

    ExprPtr primary() {
        const Token& token = peek();
        switch (token.kind) {
            case TokenKind::Number: {
                ++pos_;
                auto node = make(ExprKind::Number, token);
                node->text = token.value;
                return node;
            }
            case TokenKind::String: {
                ++pos_;
                auto node = make(ExprKind::String, token);
                node->text = token.value;
                return node;
            }
            case TokenKind::Parameter: {
                ++pos_;
                auto node = make(ExprKind::Parameter, token);
                node->text = token.value;
                return node;
            }
            case TokenKind::Symbol:
                if (token.isSymbol("(")) {
                    return parenthesized();
                }
                break;
            case TokenKind::Identifier:
                if (token.isKeyword("NULL")) {
                    ++pos_;
                    return make(ExprKind::Null, token);
                }
                if (token.isKeyword("CASE")) {
                    return caseExpression();
                }
                if (isReserved(token)) {
                    break;
                }
                if (peek(1).kind == TokenKind::String) {
                    if (auto literal = datetimeLiteral()) {
                        return literal;
                    }
                }
                return nameOrCall();
            case TokenKind::QuotedIdentifier:
                return nameOrCall();
            default:
                break;
        }
        fail(token, "Unexpected " + describe(token));
    }

    ExprPtr parenthesized() {
        const Token& at = advance();
        if (peek().isKeyword("SELECT")) {
            auto node = make(ExprKind::Subquery, at);
            node->subquery = selectStatement();
            expectSymbol(")");
            return sealed(std::move(node));
        }
        auto inner = expression();
        expectSymbol(")");
        return inner;
    }

    ExprPtr caseExpression() {
        const Token& at = advance();
        auto node = make(ExprKind::Case, at);
        if (!peek().isKeyword("WHEN")) {
            node->caseOperand = expression();
        }
        if (!peek().isKeyword("WHEN")) {
            fail(peek(), "Expected WHEN but found " + describe(peek()));
        }
        while (acceptKeyword("WHEN")) {
            auto condition = expression();
            expectKeyword("THEN");
            node->whens.emplace_back(std::move(condition), expression());
        }
        if (acceptKeyword("ELSE")) {
            node->elseExpr = expression();
        }
        expectKeyword("END");
        return sealed(std::move(node));
    }

    // DATE 'YYYY-MM-DD', read as TO_DATE with that format; the other datetime and
    // interval literals are refused. Null for a name followed by a text.
    ExprPtr datetimeLiteral() {
        const Token& at = peek();
        if (at.isKeyword("TIMESTAMP") || at.isKeyword("INTERVAL")) {
            fail(at, "Unsupported " + at.value + " literal");
        }
        if (!at.isKeyword("DATE")) {
            return nullptr;
        }
        ++pos_;
        const Token& text = advance();
        auto node = make(ExprKind::Call, at);
        node->parts = {"TO_DATE"};
        node->args.push_back(make(ExprKind::String, text));
        node->args.back()->text = text.value;
        node->args.push_back(make(ExprKind::String, text));
        node->args.back()->text = "YYYY-MM-DD";
        return sealed(std::move(node));
    }

    // EXTRACT(field FROM expression): the field becomes the call's text.
    ExprPtr extractCall(const Token& at) {
        auto node = make(ExprKind::Call, at);
        node->parts = {"EXTRACT"};
        expectSymbol("(");
        const Token& field = peek();
        static constexpr std::array kFields = {"YEAR", "MONTH", "DAY", "HOUR", "MINUTE", "SECOND"};
        if (std::ranges::find(kFields, std::string_view(field.value)) == kFields.end() ||
            field.kind != TokenKind::Identifier) {
            if (field.kind == TokenKind::Identifier && field.value.starts_with("TIMEZONE_")) {
                fail(field, "Unsupported EXTRACT field " + describe(field));
            }
            fail(field,
                 "Expected YEAR, MONTH, DAY, HOUR, MINUTE or SECOND but found " + describe(field));
        }
        ++pos_;
        node->text = field.value;
        expectKeyword("FROM");
        node->args.push_back(expression());
        expectSymbol(")");
        return sealed(std::move(node));
    }

    // TRIM([[LEADING | TRAILING | BOTH] [character] FROM] text): the side becomes
    // the call's text, the arguments are the text and the character (a blank when
    // none is given).
    ExprPtr trimCall(const Token& at) {
        auto node = make(ExprKind::Call, at);
        node->parts = {"TRIM"};
        node->text = "BOTH";
        expectSymbol("(");
        ExprPtr character;
        const Token& first = peek();
        const bool side = (first.isKeyword("LEADING") || first.isKeyword("TRAILING") ||
                           first.isKeyword("BOTH")) &&
                          !(peek(1).kind == TokenKind::Symbol && !peek(1).isSymbol("("));
        if (side) {
            node->text = advance().value;
            if (!peek().isKeyword("FROM")) {
                character = expression();
            }
            expectKeyword("FROM");
        } else if (first.isKeyword("FROM")) {
            fail(first, "ORA-30000: missing either trim side or char expression in TRIM");
        } else {
            character = expression();
            if (!acceptKeyword("FROM")) {
                node->args.push_back(std::move(character));
            }
        }
        if (node->args.empty()) {
            node->args.push_back(expression());
        }
        if (!character) {
            character = make(ExprKind::String, at);
            character->text = " ";
        }
        node->args.push_back(std::move(character));
        expectSymbol(")");
        return sealed(std::move(node));
    }

    ExprPtr nameOrCall() {
        const Token& at = peek();
        Name name = dottedName("a name");
        if (name.size() == 1 && at.kind == TokenKind::Identifier && peek().isSymbol("(")) {
            if (name[0] == "EXTRACT") {
                return extractCall(at);
            }
            if (name[0] == "TRIM") {
                return trimCall(at);
            }
        }
        if (peek().isSymbol("(")) {
            ++pos_;
            auto node = make(ExprKind::Call, at);
            node->parts = std::move(name);
            if (acceptSymbol("*")) {
                node->star = true;
            } else if (!peek().isSymbol(")")) {
                if (acceptKeyword("DISTINCT")) {
                    node->distinct = true;
                } else {
                    acceptKeyword("ALL");
                }
                do {
                    node->args.push_back(expression());
                    nullsTreatment();
                    if (peek().isKeyword("ON") && peek(1).isKeyword("OVERFLOW")) {
                        fail(peek(), "Unsupported ON OVERFLOW clause");
                    }
                } while (acceptSymbol(","));
            }
            expectSymbol(")");
            callClauses(*node);
            return sealed(std::move(node));
        }
        auto node = make(ExprKind::Name, at);
        node->parts = std::move(name);
        if (peek().kind == TokenKind::OuterJoin) {
            ++pos_;
            node->outerJoin = true;
        }
        return node;
    }

    // What may follow a call's parentheses: WITHIN GROUP (ORDER BY ...) of
    // LISTAGG, RESPECT NULLS, and an analytic clause.
    void callClauses(Expr& node) {
        if (peek().isKeyword("WITHIN") && peek(1).isKeyword("GROUP")) {
            pos_ += 2;
            expectSymbol("(");
            node.withinGroup = orderList();
            expectSymbol(")");
        }
        if (peek().isKeyword("KEEP") && peek(1).isSymbol("(")) {
            fail(peek(), "Unsupported KEEP clause");
        }
        nullsTreatment();
        const Token& over = peek();
        if (acceptKeyword("OVER")) {
            if (node.distinct) {
                fail(over, "Unsupported DISTINCT in an analytic function");
            }
            analyticClause(node);
        }
    }

    // RESPECT NULLS is what analytic functions do anyway; IGNORE NULLS is refused.
    void nullsTreatment() {
        if (peek().isKeyword("IGNORE") && peek(1).isKeyword("NULLS")) {
            fail(peek(), "Unsupported IGNORE NULLS");
        }
        if (peek().isKeyword("RESPECT") && peek(1).isKeyword("NULLS")) {
            pos_ += 2;
        }
    }

    std::vector<OrderItem> orderList() {
        expectKeyword("ORDER");
        expectKeyword("BY");
        std::vector<OrderItem> items;
        do {
            items.push_back(orderItem());
        } while (acceptSymbol(","));
        return items;
    }

    void analyticClause(Expr& node) {
        node.over = true;
        expectSymbol("(");
        if (acceptKeyword("PARTITION")) {
            expectKeyword("BY");
            do {
                node.partitionBy.push_back(expression());
            } while (acceptSymbol(","));
        }
        if (peek().isKeyword("ORDER")) {
            node.overOrderBy = orderList();
        }
        if (peek().isKeyword("ROWS") || peek().isKeyword("RANGE")) {
            if (node.overOrderBy.empty()) {
                fail(peek(), "ORA-30485: missing ORDER BY expression in the window clause");
            }
            node.frame = windowFrame();
        }
        expectSymbol(")");
    }

    // ROWS | RANGE { BETWEEN bound AND bound | bound }: a lone bound starts the
    // window, which ends at the current row.
    std::unique_ptr<WindowFrame> windowFrame() {
        auto frame = std::make_unique<WindowFrame>();
        frame->range = advance().value == "RANGE";
        const Token& at = peek();
        if (acceptKeyword("BETWEEN")) {
            frame->start = frameBound(frame->startOffset);
            expectKeyword("AND");
            frame->end = frameBound(frame->endOffset);
        } else {
            frame->start = frameBound(frame->startOffset);
            frame->end = FrameBound::CurrentRow;
        }
        // Bounds in order from the partition's first row to its last: a window
        // may not start after it ends, nor at the partition's very end.
        if (frame->start > frame->end || frame->start == FrameBound::UnboundedFollowing ||
            frame->end == FrameBound::UnboundedPreceding) {
            fail(at, "ORA-30486: invalid window aggregation group in the window clause");
        }
        return frame;
    }

    FrameBound frameBound(ExprPtr& offset) {
        if (acceptKeyword("UNBOUNDED")) {
            if (acceptKeyword("PRECEDING")) {
                return FrameBound::UnboundedPreceding;
            }
            expectKeyword("FOLLOWING");
            return FrameBound::UnboundedFollowing;
        }
        if (acceptKeyword("CURRENT")) {
            expectKeyword("ROW");
            return FrameBound::CurrentRow;
        }
        offset = additive();
        if (acceptKeyword("PRECEDING")) {
            return FrameBound::Preceding;
        }
        expectKeyword("FOLLOWING");
        return FrameBound::Following;
    }

    // One level of the parser's own recursion, refused past the nesting limit.
    class Level {
    public:
        explicit Level(Parser& parser) : parser_(parser) {
            if (++parser_.depth_ > kMaxNesting) {
                --parser_.depth_;
                parser_.tooDeep(parser_.peek());
            }
        }
        ~Level() { --parser_.depth_; }
        Level(const Level&) = delete;
        Level& operator=(const Level&) = delete;

    private:
        Parser& parser_;
    };

    [[noreturn]] void tooDeep(const Token& at) const {
        fail(at, "Statement nested more than " + std::to_string(kMaxNesting) + " levels deep");
    }

    // Gives a node its height from its children, refused past the nesting limit.
    ExprPtr sealed(ExprPtr node) {
        int below = 0;
        const auto see = [&below](const ExprPtr& child) {
            if (child) {
                below = std::max(below, child->height);
            }
        };
        std::for_each(node->args.begin(), node->args.end(), see);
        std::for_each(node->partitionBy.begin(), node->partitionBy.end(), see);
        for (const auto* order : {&node->overOrderBy, &node->withinGroup}) {
            for (const auto& item : *order) {
                see(item.expr);
            }
        }
        if (node->frame) {
            see(node->frame->startOffset);
            see(node->frame->endOffset);
        }
        see(node->caseOperand);
        for (const auto& [condition, result] : node->whens) {
            see(condition);
            see(result);
        }
        see(node->elseExpr);
        if (node->subquery) {
            below = std::max(below, node->subquery->height);
        }
        node->height = below + 1;
        if (node->height > kMaxNesting) {
            tooDeep(tokenAt(node->offset));
        }
        return node;
    }

    std::unique_ptr<Select> sealed(std::unique_ptr<Select> select) {
        int below = 0;
        const auto see = [&below](const ExprPtr& e) {
            if (e) {
                below = std::max(below, e->height);
            }
        };
        for (const auto& item : select->items) {
            see(item.expr);
        }
        for (const auto& source : select->from) {
            if (source->subquery) {
                below = std::max(below, source->subquery->height);
            }
        }
        see(select->where);
        std::for_each(select->groupBy.begin(), select->groupBy.end(), see);
        see(select->having);
        for (const auto& item : select->orderBy) {
            see(item.expr);
        }
        select->height = below + 1;
        if (select->height > kMaxNesting) {
            tooDeep(tokenAt(select->offset));
        }
        return select;
    }

    const Token& tokenAt(std::size_t offset) const {
        const auto found = std::find_if(tokens_.begin(), tokens_.end(),
                                        [offset](const Token& t) { return t.offset >= offset; });
        return found == tokens_.end() ? tokens_.back() : *found;
    }

    std::string_view sql_;
    std::vector<Token> tokens_;
    std::size_t pos_ = 0;
    int depth_ = 0;
};

}  // namespace

std::unique_ptr<Statement> parseStatement(std::string_view sql) {
    return Parser(sql).statement();
}

}  // namespace oracle
