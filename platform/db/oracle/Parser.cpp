/*
 * Parses one Oracle statement into a Statement tree by recursive descent over tokens read up
 * front. statement() dispatches on the first keyword to a method per statement kind. All methods
 * share the cursor pos_ and the peek, accept and expect helpers, and most errors are thrown as
 * SyntaxError at a token's offset. Expressions descend a precedence chain from disjunction to
 * primary. Queries go through selectStatement, which wraps a query as SELECT * FROM (...) whenever
 * a further clause cannot attach to it. Level guards and the sealed overloads bound recursion
 * depth and tree height by kMaxNesting, and factoring_ tracks WITH names still being defined.
 */
#include "Parser.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "Lexer.h"
#include "SyntaxError.h"

namespace oracle {

namespace {

// Words that end an expression or a list, so they are never taken as aliases.
constexpr std::array kReserved = {
    "ALL",   "AND",       "ANY",    "AS",    "ASC",    "BETWEEN",   "BY",     "CASE",  "CONNECT",
    "DESC",  "DISTINCT",  "ELSE",   "END",   "ESCAPE", "EXISTS",    "FROM",   "GROUP", "HAVING",
    "IN",    "INTERSECT", "IS",     "JOIN",  "LEFT",   "LIKE",      "MINUS",  "NOT",   "NULL",
    "NULLS", "ON",        "OR",     "ORDER", "OVER",   "PARTITION", "SELECT", "SET",   "START",
    "THEN",  "UNION",     "VALUES", "WHEN",  "WHERE",  "INTO",      "FOR",    "WITH"};

// Builds the set once, on first use, from kReserved. Only unquoted identifiers count as reserved,
// so a name written "SELECT" in double quotes is a QuotedIdentifier and passes.
bool isReserved(const Token& token) {
    static const std::unordered_set<std::string_view> reserved(kReserved.begin(), kReserved.end());
    return token.kind == TokenKind::Identifier && reserved.contains(token.value);
}

class Parser {
public:
    // Tokenizes the whole text in the constructor, so lexical errors are thrown before any
    // parsing. tokens_ is not changed afterwards, which keeps the Token references held by the
    // methods below valid. It ends with the End token that peek and advance clamp to.
    explicit Parser(std::string_view sql) : sql_(sql), tokens_(tokenize(sql)) {}

    // Allows one trailing semicolon and nothing else: "COMMIT; COMMIT" fails at the second COMMIT
    // as unexpected after the end of the statement.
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
    [[gnu::always_inline]] const Token& peek(std::size_t ahead = 0) const {
        // Clamped to the last token, End, so looking past the input keeps returning End instead of
        // reading outside the vector.
        return tokens_[std::min(pos_ + ahead, tokens_.size() - 1)];
    }
    // Returns the token at pos_ and then moves on. pos_ itself may grow past the last index, but
    // lookups stay clamped to End.
    const Token& advance() { return tokens_[std::min(pos_++, tokens_.size() - 1)]; }

    // Quotes the token's spelling from the text rather than its folded value, so a message shows
    // 'select' as typed and a string literal with its quotes.
    std::string describe(const Token& token) const {
        if (token.kind == TokenKind::End) {
            return "end of statement";
        }
        return "'" + std::string(sql_.substr(token.offset, token.length)) + "'";
    }

    // SyntaxError turns the token's offset into a line and column for the message.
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
    // The keyword's token.
    const Token& expectKeyword(std::string_view word) {
        // The reference is taken before the token is consumed, so the caller gets the keyword
        // itself; create() uses it to report an error there later.
        const Token& at = peek();
        if (!acceptKeyword(word)) {
            fail(at, "Expected " + std::string(word) + " but found " + describe(at));
        }
        return at;
    }
    void expectSymbol(std::string_view symbol) {
        if (!acceptSymbol(symbol)) {
            fail(peek(), "Expected '" + std::string(symbol) + "' but found " + describe(peek()));
        }
    }

    // Decides whether a token can serve as a name or alias: a quoted identifier can, and an
    // unquoted one can only when it is not in kReserved.
    bool isNameToken(const Token& token) const {
        return token.kind == TokenKind::QuotedIdentifier ||
               (token.kind == TokenKind::Identifier && !isReserved(token));
    }

    // Returns the folded value for an unquoted name and the exact text for a quoted one. A
    // reserved word gets its own message, e.g. "Expected a column name but found reserved word
    // 'FROM'".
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

    // Continues only when a dot is followed by a name token, so in "T.*" the name stops at T and
    // leaves ".*" to the caller. Parts after the first skip the reserved-word check, so "T.NULL"
    // is a two-part name.
    Name dottedName(const char* what) {
        Name name{identifier(what)};
        while (peek().isSymbol(".") && (peek(1).kind == TokenKind::Identifier ||
                                        peek(1).kind == TokenKind::QuotedIdentifier)) {
            ++pos_;
            name.push_back(advance().value);
        }
        return name;
    }

    // Stamps the node with the offset of its first token; sealed and tokenAt use it to place
    // errors found after the node is built.
    ExprPtr make(ExprKind kind, const Token& at) { return std::make_unique<Expr>(kind, at.offset); }

    // --- statements ----------------------------------------------------------
    std::unique_ptr<Statement> topLevelStatement() {
        // A query may open with SELECT, WITH or "(". ALTER is split on its second word, so
        // anything but ALTER TABLE is read as ALTER SESSION. Other first words fall through to
        // simpleStatement, which reports what it cannot read.
        const Token& first = peek();
        if (first.isKeyword("SELECT") || first.isKeyword("WITH") || first.isSymbol("(")) {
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
            return peek(1).isKeyword("TABLE") ? alterTable() : alterSession();
        }
        if (first.isKeyword("CREATE")) {
            return create();
        }
        if (first.isKeyword("DROP")) {
            return drop();
        }
        if (first.isKeyword("COMMENT")) {
            return comment();
        }
        if (first.isKeyword("COMMIT") || first.isKeyword("ROLLBACK") ||
            first.isKeyword("SAVEPOINT")) {
            return transactionControl();
        }
        return simpleStatement();
    }

    // Kept apart from topLevelStatement so that blockStatement accepts the same DML forms inside
    // BEGIN ... END.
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
        if (first.isKeyword("MERGE")) {
            return mergeStatement();
        }
        fail(first, "Unsupported statement starting with " + describe(first));
    }

    // Each inner statement needs its own ";", the last one included: "BEGIN NULL; END" parses,
    // "BEGIN NULL END" fails expecting ";". "BEGIN END" gives an empty block, and the ";" after
    // END is the one statement() accepts.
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
        // NULL; yields a default-constructed Statement with nothing filled in.
        if (first.isKeyword("NULL")) {
            ++pos_;
            return std::make_unique<Statement>();
        }
        if (first.isKeyword("DELETE") || first.isKeyword("INSERT") || first.isKeyword("UPDATE") ||
            first.isKeyword("MERGE")) {
            return simpleStatement();
        }
        if (first.isKeyword("BEGIN")) {
            return block();
        }
        // Any other inner statement is read as a procedure call: a dotted name with an optional
        // argument list. "PKG.PROC(1, :X)" becomes a Call node with two arguments, while a bare
        // "PKG.PROC" stays a Name node.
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

    // The password may be a name, a quoted name or a number; an unquoted one has already been
    // folded to upper case by the lexer.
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

    // Reuses the role and password fields for the parameter name and its value. A string value is
    // stored without its quotes, and an unquoted name is folded.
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

    // The alias test goes through isAliasToken, so "DELETE FROM T WHERE ..." does not take WHERE
    // as an alias.
    std::unique_ptr<Source> dmlTarget() {
        auto target = std::make_unique<Source>();
        target->offset = peek().offset;
        target->table = dottedName("a table name");
        if (isAliasToken()) {
            target->alias = advance().value;
        }
        return target;
    }

    std::unique_ptr<Statement> deleteStatement() {
        expectKeyword("DELETE");
        // FROM is optional, so "DELETE T" and "DELETE FROM T" give the same statement.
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
        // A "(" followed by SELECT opens a query, not a column list, so "INSERT INTO T (SELECT
        // ...)" reaches selectStatement with the parenthesis still unread.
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
            // Without VALUES the rest must be a query; anything else fails in query() as "Expected
            // SELECT".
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
            // Only the last part of a qualified column is kept: "SET T.A = 1" records A. columns
            // and values grow in step, one entry each per assignment.
            statement->columns.push_back(column.back());
            expectSymbol("=");
            statement->values.push_back(expression());
        } while (acceptSymbol(","));
        if (acceptKeyword("WHERE")) {
            statement->where = expression();
        }
        return statement;
    }

    // MERGE INTO target [alias] USING source [alias] ON (condition)
    //   [WHEN MATCHED THEN UPDATE SET ... [WHERE ...] [DELETE WHERE ...]]
    //   [WHEN NOT MATCHED THEN INSERT [(columns)] VALUES (...) [WHERE ...]]
    std::unique_ptr<Statement> mergeStatement() {
        // The two branches may come in either order, each at most once, and at least one is
        // required. The ON condition must be in parentheses.
        expectKeyword("MERGE");
        expectKeyword("INTO");
        auto statement = std::make_unique<Statement>();
        statement->kind = StatementKind::Merge;
        statement->target = dmlTarget();
        statement->merge = std::make_unique<Merge>();
        Merge& merge = *statement->merge;
        expectKeyword("USING");
        merge.source = fromItem();
        expectKeyword("ON");
        expectSymbol("(");
        merge.on = expression();
        expectSymbol(")");
        while (peek().isKeyword("WHEN")) {
            // The WHEN token is passed on so that a repeated branch is reported where it starts.
            const Token& at = advance();
            if (acceptKeyword("MATCHED")) {
                mergeUpdate(merge, at);
            } else {
                expectKeyword("NOT");
                expectKeyword("MATCHED");
                mergeInsert(merge, at);
            }
        }
        if (!merge.updates && !merge.inserts) {
            fail(peek(), "Expected WHEN MATCHED or WHEN NOT MATCHED but found " + describe(peek()));
        }
        return statement;
    }

    // Inside the matched branch the order is fixed: the SET list, then an optional WHERE, then an
    // optional DELETE WHERE.
    void mergeUpdate(Merge& merge, const Token& at) {
        if (merge.updates) {
            fail(at, "WHEN MATCHED given twice");
        }
        merge.updates = true;
        expectKeyword("THEN");
        expectKeyword("UPDATE");
        expectKeyword("SET");
        do {
            merge.updateColumns.push_back(dottedName("a column name").back());
            expectSymbol("=");
            merge.updateValues.push_back(expression());
        } while (acceptSymbol(","));
        if (acceptKeyword("WHERE")) {
            merge.updateWhere = expression();
        }
        if (acceptKeyword("DELETE")) {
            expectKeyword("WHERE");
            merge.deleteWhere = expression();
        }
    }

    // The column list is optional and the VALUES list required; an optional WHERE may follow the
    // values.
    void mergeInsert(Merge& merge, const Token& at) {
        if (merge.inserts) {
            fail(at, "WHEN NOT MATCHED given twice");
        }
        merge.inserts = true;
        expectKeyword("THEN");
        expectKeyword("INSERT");
        if (acceptSymbol("(")) {
            do {
                merge.insertColumns.push_back(dottedName("a column name").back());
            } while (acceptSymbol(","));
            expectSymbol(")");
        }
        expectKeyword("VALUES");
        expectSymbol("(");
        do {
            merge.insertValues.push_back(expression());
        } while (acceptSymbol(","));
        expectSymbol(")");
        if (acceptKeyword("WHERE")) {
            merge.insertWhere = expression();
        }
    }

    // COMMIT [WORK], ROLLBACK [WORK] [TO [SAVEPOINT] name], SAVEPOINT name
    std::unique_ptr<Statement> transactionControl() {
        // topLevelStatement comes here only on COMMIT, ROLLBACK or SAVEPOINT, so without
        // SAVEPOINT, advance() consumes COMMIT or ROLLBACK. TO is looked for only after ROLLBACK;
        // in "COMMIT TO X" the TO is left for statement() to report.
        auto statement = std::make_unique<Statement>();
        if (acceptKeyword("SAVEPOINT")) {
            statement->kind = StatementKind::Savepoint;
            statement->savepoint = identifier("a savepoint name");
            return statement;
        }
        const bool commit = advance().isKeyword("COMMIT");
        acceptKeyword("WORK");
        statement->kind = commit ? StatementKind::Commit : StatementKind::Rollback;
        if (!commit && acceptKeyword("TO")) {
            acceptKeyword("SAVEPOINT");
            statement->kind = StatementKind::RollbackToSavepoint;
            statement->savepoint = identifier("a savepoint name");
        }
        return statement;
    }

    // --- schema statements ---------------------------------------------------
    std::unique_ptr<Statement> schemaStatement(StatementKind kind, SchemaObject object) {
        // The offset is that of the current token, which in each caller is the object's name;
        // comment() maps it back to a token through tokenAt.
        auto statement = std::make_unique<Statement>();
        statement->kind = kind;
        statement->schema = std::make_unique<SchemaChange>();
        statement->schema->object = object;
        statement->schema->offset = peek().offset;
        return statement;
    }

    // Modifiers are read in the order OR REPLACE, NOFORCE, then UNIQUE or BITMAP, and are then
    // checked against the object word. OR REPLACE is allowed only before VIEW, and UNIQUE or
    // BITMAP only before INDEX. Only the unique flag reaches createIndex, so a BITMAP index is
    // read as an ordinary one.
    std::unique_ptr<Statement> create() {
        const Token& at = expectKeyword("CREATE");
        bool orReplace = false;
        if (acceptKeyword("OR")) {
            expectKeyword("REPLACE");
            orReplace = true;
        }
        // GLOBAL is tested only without OR REPLACE; "CREATE OR REPLACE GLOBAL ..." fails below as
        // "Unsupported CREATE OR REPLACE 'GLOBAL'" instead.
        if (!orReplace && acceptKeyword("GLOBAL")) {
            fail(at, "Unsupported CREATE GLOBAL TEMPORARY TABLE");
        }
        acceptKeyword("NOFORCE");
        if (peek().isKeyword("FORCE")) {
            fail(peek(), "Unsupported CREATE FORCE VIEW");
        }
        const bool unique = acceptKeyword("UNIQUE");
        const bool bitmap = !unique && acceptKeyword("BITMAP");
        if (orReplace && !peek().isKeyword("VIEW")) {
            fail(peek(), "Unsupported CREATE OR REPLACE " + describe(peek()));
        }
        if ((unique || bitmap) && !peek().isKeyword("INDEX")) {
            fail(peek(), "Expected INDEX but found " + describe(peek()));
        }
        if (acceptKeyword("TABLE")) {
            return createTable();
        }
        if (acceptKeyword("VIEW")) {
            return createView(orReplace);
        }
        if (acceptKeyword("INDEX")) {
            return createIndex(unique);
        }
        if (acceptKeyword("SEQUENCE")) {
            return createSequence();
        }
        fail(peek(), "Unsupported CREATE " + describe(peek()));
    }

    // Column definitions and table constraints may be mixed in any order inside the parentheses;
    // startsTableConstraint decides what each entry is.
    std::unique_ptr<Statement> createTable() {
        auto statement = schemaStatement(StatementKind::Create, SchemaObject::Table);
        SchemaChange& table = *statement->schema;
        table.name = dottedName("a table name");
        if (peek().isKeyword("AS")) {
            fail(peek(), "Unsupported CREATE TABLE ... AS SELECT");
        }
        expectSymbol("(");
        do {
            if (startsTableConstraint()) {
                table.constraints.push_back(tableConstraint());
            } else {
                table.columns.push_back(columnDefinition());
            }
        } while (acceptSymbol(","));
        expectSymbol(")");
        storageClauses();
        return statement;
    }

    // Physical storage options change nothing the dialect keeps: they are read
    // and left out.
    void storageClauses() {
        // TABLESPACE, PCTFREE and INITRANS each skip exactly one following token, their name or
        // number, and may repeat. The short-circuit || below reads at most one of LOGGING and
        // NOLOGGING.
        while (acceptKeyword("TABLESPACE") || acceptKeyword("PCTFREE") ||
               acceptKeyword("INITRANS")) {
            advance();
        }
        acceptKeyword("LOGGING") || acceptKeyword("NOLOGGING");
        if (peek().isKeyword("STORAGE") || peek().isKeyword("PARTITION") ||
            peek().isKeyword("ORGANIZATION")) {
            fail(peek(), "Unsupported storage clause " + describe(peek()));
        }
    }

    // UNIQUE and CHECK count only when "(" follows: neither is reserved, so a column may carry the
    // name, and "CHECK NUMBER" is a column named CHECK.
    bool startsTableConstraint() const {
        return peek().isKeyword("CONSTRAINT") || peek().isKeyword("PRIMARY") ||
               (peek().isKeyword("UNIQUE") && peek(1).isSymbol("(")) ||
               (peek().isKeyword("CHECK") && peek(1).isSymbol("(")) || peek().isKeyword("FOREIGN");
    }

    // DEFAULT, NULL and column constraints may come in any order and may repeat; a later DEFAULT
    // replaces an earlier one. The loop ends at the first token that is none of these, normally
    // "," or ")".
    ColumnDefinition columnDefinition() {
        ColumnDefinition column;
        column.offset = peek().offset;
        column.name = identifier("a column name");
        dataType(column);
        while (true) {
            if (acceptKeyword("DEFAULT")) {
                column.defaultValue = expression();
                continue;
            }
            if (acceptKeyword("NULL")) {
                continue;
            }
            auto constraint = columnConstraint();
            if (!constraint) {
                break;
            }
            column.constraints.push_back(std::move(*constraint));
        }
        return column;
    }

    // Returns nullopt without consuming anything when no constraint starts here, which ends the
    // loop in columnDefinition. A CONSTRAINT name followed by no constraint kind is an error.
    // REFERENCES is only peeked because references() expects it itself.
    std::optional<Constraint> columnConstraint() {
        Constraint constraint;
        constraint.offset = peek().offset;
        if (acceptKeyword("CONSTRAINT")) {
            constraint.name = identifier("a constraint name");
        }
        if (acceptKeyword("NOT")) {
            expectKeyword("NULL");
            constraint.kind = ConstraintKind::NotNull;
        } else if (acceptKeyword("PRIMARY")) {
            expectKeyword("KEY");
            constraint.kind = ConstraintKind::PrimaryKey;
        } else if (acceptKeyword("UNIQUE")) {
            constraint.kind = ConstraintKind::Unique;
        } else if (acceptKeyword("CHECK")) {
            constraint.kind = ConstraintKind::Check;
            expectSymbol("(");
            constraint.check = expression();
            expectSymbol(")");
        } else if (peek().isKeyword("REFERENCES")) {
            constraint.kind = ConstraintKind::ForeignKey;
            references(constraint);
        } else if (constraint.name.empty()) {
            return std::nullopt;
        } else {
            fail(peek(), "Expected a constraint but found " + describe(peek()));
        }
        constraintState();
        return constraint;
    }

    // Unlike the column form, PRIMARY KEY, UNIQUE and FOREIGN KEY list their columns in
    // parentheses, and NOT NULL is not accepted.
    Constraint tableConstraint() {
        Constraint constraint;
        constraint.offset = peek().offset;
        if (acceptKeyword("CONSTRAINT")) {
            constraint.name = identifier("a constraint name");
        }
        if (acceptKeyword("PRIMARY")) {
            expectKeyword("KEY");
            constraint.kind = ConstraintKind::PrimaryKey;
            constraint.columns = columnList();
        } else if (acceptKeyword("UNIQUE")) {
            constraint.kind = ConstraintKind::Unique;
            constraint.columns = columnList();
        } else if (acceptKeyword("CHECK")) {
            constraint.kind = ConstraintKind::Check;
            expectSymbol("(");
            constraint.check = expression();
            expectSymbol(")");
        } else if (acceptKeyword("FOREIGN")) {
            expectKeyword("KEY");
            constraint.kind = ConstraintKind::ForeignKey;
            constraint.columns = columnList();
            references(constraint);
        } else {
            fail(peek(), "Expected a constraint but found " + describe(peek()));
        }
        constraintState();
        return constraint;
    }

    // ENABLE, VALIDATE and the like: Oracle's default states, the only ones kept.
    void constraintState() {
        // ENABLE and VALIDATE may appear any number of times and are not stored; DISABLE,
        // NOVALIDATE, DEFERRABLE and USING are refused.
        while (acceptKeyword("ENABLE") || acceptKeyword("VALIDATE")) {
        }
        if (peek().isKeyword("DISABLE") || peek().isKeyword("NOVALIDATE") ||
            peek().isKeyword("DEFERRABLE") || peek().isKeyword("USING")) {
            fail(peek(), "Unsupported constraint state " + describe(peek()));
        }
    }

    // The referenced column list is optional. ON DELETE takes CASCADE or SET NULL, which is stored
    // as that text.
    void references(Constraint& constraint) {
        expectKeyword("REFERENCES");
        constraint.referencedTable = dottedName("a table name");
        if (peek().isSymbol("(")) {
            constraint.referencedColumns = columnList();
        }
        if (acceptKeyword("ON")) {
            expectKeyword("DELETE");
            if (acceptKeyword("CASCADE")) {
                constraint.onDelete = "CASCADE";
            } else {
                expectKeyword("SET");
                expectKeyword("NULL");
                constraint.onDelete = "SET NULL";
            }
        }
    }

    std::vector<std::string> columnList() {
        std::vector<std::string> columns;
        expectSymbol("(");
        do {
            columns.push_back(identifier("a column name"));
        } while (acceptSymbol(","));
        expectSymbol(")");
        return columns;
    }

    // An Oracle data type, kept as the declaration the back end's catalogue reads
    // back: NUMBER, VARCHAR2 (NVARCHAR2 for lengths in characters), CHAR(1),
    // DATE, TIMESTAMP, CLOB, BLOB, RAW.
    void dataType(ColumnDefinition& column) {
        // Sizes are numbers or "*", and a BYTE or CHAR unit may close the list. The sized lambda
        // writes them back without blanks, so NUMBER(10, 2) becomes "NUMBER(10,2)". Names arrive
        // folded, so "varchar2" matches too.
        const Token& at = peek();
        const std::string name = identifier("a data type");
        std::vector<std::string> size;
        std::string semantics;
        if (acceptSymbol("(")) {
            do {
                const Token& part = advance();
                if (part.kind != TokenKind::Number && !part.isSymbol("*")) {
                    fail(part, "Expected a size but found " + describe(part));
                }
                size.push_back(part.value);
            } while (acceptSymbol(","));
            if (peek().isKeyword("BYTE") || peek().isKeyword("CHAR")) {
                semantics = advance().value;
            }
            expectSymbol(")");
        }
        const auto sized = [&size](const std::string& base) {
            std::string text = base;
            for (std::size_t i = 0; i < size.size(); ++i) {
                text += (i ? "," : "(") + size[i];
            }
            return size.empty() ? text : text + ")";
        };
        if (name == "NUMBER" || name == "DECIMAL" || name == "NUMERIC" || name == "DEC") {
            // A "*" precision becomes 38, so NUMBER(*,2) is kept as "NUMBER(38,2)"; a "*" in the
            // scale is left as written.
            if (!size.empty() && size[0] == "*") {
                size[0] = "38";
            }
            column.declaredType = sized("NUMBER");
            column.type = SqlType::Number;
        } else if (name == "INTEGER" || name == "INT" || name == "SMALLINT") {
            column.declaredType = "NUMBER(38)";
            column.type = SqlType::Number;
        } else if (name == "FLOAT" || name == "REAL" || name == "BINARY_FLOAT" ||
                   name == "BINARY_DOUBLE") {
            column.declaredType = "FLOAT";
            column.type = SqlType::Number;
        } else if (name == "DOUBLE") {
            expectKeyword("PRECISION");
            column.declaredType = "FLOAT";
            column.type = SqlType::Number;
        } else if (name == "VARCHAR2" || name == "VARCHAR" || name == "NVARCHAR2") {
            // Exactly one numeric length is required. Character semantics choose NVARCHAR2, so
            // "VARCHAR2(10 CHAR)" becomes "NVARCHAR2(10)"; NVARCHAR2(10 BYTE) also becomes
            // NVARCHAR2(10).
            if (size.size() != 1 || size[0] == "*") {
                fail(at, "Expected the length of " + name);
            }
            const bool characters = semantics == "CHAR" || name == "NVARCHAR2";
            column.declaredType = (characters ? "NVARCHAR2(" : "VARCHAR2(") + size[0] + ")";
            column.type = SqlType::Text;
        } else if (name == "CHAR" || name == "NCHAR") {
            // Only CHAR, CHAR(1), NCHAR and NCHAR(1) pass; CHAR(10) is refused with a hint to use
            // VARCHAR2.
            if (!size.empty() && size[0] != "1") {
                fail(at, "Unsupported " + name + "(" + size[0] +
                             "): blank-padded text longer than one character (use VARCHAR2)");
            }
            column.declaredType = "CHAR(1)";
            column.type = SqlType::Text;
        } else if (name == "DATE") {
            column.declaredType = "DATE";
            column.type = SqlType::Date;
        } else if (name == "TIMESTAMP") {
            // A fractional-seconds size such as TIMESTAMP(6) is read and then dropped.
            if (peek().isKeyword("WITH")) {
                fail(peek(), "Unsupported TIMESTAMP WITH TIME ZONE");
            }
            column.declaredType = "TIMESTAMP";
            column.type = SqlType::Date;
        } else if (name == "CLOB" || name == "NCLOB") {
            column.declaredType = "CLOB";
            column.type = SqlType::Text;
        } else if (name == "BLOB") {
            column.declaredType = "BLOB";
            column.type = SqlType::Blob;
        } else if (name == "RAW") {
            // RAW keeps its size, so RAW(16) is declared "RAW(16)".
            column.declaredType = sized("RAW");
            column.type = SqlType::Blob;
        } else {
            fail(at, "Unsupported data type " + describe(at));
        }
    }

    // The optional column list comes before AS. WITH READ ONLY after the query is accepted and not
    // stored; any other WITH there is refused.
    std::unique_ptr<Statement> createView(bool orReplace) {
        auto statement = schemaStatement(StatementKind::Create, SchemaObject::View);
        SchemaChange& view = *statement->schema;
        view.orReplace = orReplace;
        view.name = dottedName("a view name");
        if (peek().isSymbol("(")) {
            view.viewColumns = columnList();
        }
        expectKeyword("AS");
        view.query = selectStatement();
        if (acceptKeyword("WITH")) {
            if (acceptKeyword("READ")) {
                expectKeyword("ONLY");
            } else {
                fail(peek(), "Unsupported WITH " + describe(peek()) + " on a view");
            }
        }
        return statement;
    }

    // Keys are full expressions, so "UPPER(NAME) DESC" is a valid key. Storage clauses may follow,
    // and STATISTICS is looked for only after COMPUTE.
    std::unique_ptr<Statement> createIndex(bool unique) {
        auto statement = schemaStatement(StatementKind::Create, SchemaObject::Index);
        SchemaChange& index = *statement->schema;
        index.unique = unique;
        index.name = dottedName("an index name");
        expectKeyword("ON");
        index.table = dottedName("a table name");
        expectSymbol("(");
        do {
            OrderItem key;
            key.expr = expression();
            key.descending = acceptKeyword("DESC");
            if (!key.descending) {
                acceptKeyword("ASC");
            }
            index.keys.push_back(std::move(key));
        } while (acceptSymbol(","));
        expectSymbol(")");
        storageClauses();
        acceptKeyword("COMPUTE") && acceptKeyword("STATISTICS");
        return statement;
    }

    std::unique_ptr<Statement> createSequence() {
        auto statement = schemaStatement(StatementKind::Create, SchemaObject::Sequence);
        SchemaChange& sequence = *statement->schema;
        sequence.name = dottedName("a sequence name");
        SequenceOptions& options = sequence.sequence;
        // Options are read while the next token is an unquoted name, stopping at ";" or the end. A
        // repeated option overwrites its earlier value. CACHE's number is read and dropped, and
        // the NO... forms, ORDER and NOORDER are accepted without effect.
        while (peek().kind == TokenKind::Identifier) {
            const Token& option = advance();
            if (option.isKeyword("START")) {
                expectKeyword("WITH");
                options.start = signedNumber();
            } else if (option.isKeyword("INCREMENT")) {
                expectKeyword("BY");
                options.increment = signedNumber();
            } else if (option.isKeyword("MINVALUE")) {
                options.minValue = signedNumber();
            } else if (option.isKeyword("MAXVALUE")) {
                options.maxValue = signedNumber();
            } else if (option.isKeyword("CYCLE") || option.isKeyword("NOCYCLE")) {
                options.cycle = option.isKeyword("CYCLE");
            } else if (option.isKeyword("CACHE")) {
                signedNumber();
            } else if (!option.isKeyword("NOMINVALUE") && !option.isKeyword("NOMAXVALUE") &&
                       !option.isKeyword("NOCACHE") && !option.isKeyword("ORDER") &&
                       !option.isKeyword("NOORDER")) {
                fail(option, "Unsupported sequence option " + describe(option));
            }
        }
        // Checked once all options are read, so it applies to the final increment; this error is
        // raised without a token offset.
        if (options.increment == 0) {
            throw SyntaxError("ORA-04002: INCREMENT must be a non-zero integer");
        }
        return statement;
    }

    // Takes one optional sign, and the value comes from strtod on the token's text, so "-1E3"
    // yields -1000.
    double signedNumber() {
        const bool negative = acceptSymbol("-");
        if (!negative) {
            acceptSymbol("+");
        }
        const Token& number = advance();
        if (number.kind != TokenKind::Number) {
            fail(number, "Expected a number but found " + describe(number));
        }
        const double value = std::strtod(number.value.c_str(), nullptr);
        return negative ? -value : value;
    }

    // DROP TABLE|VIEW|INDEX|SEQUENCE name
    std::unique_ptr<Statement> drop() {
        // Table is only the starting value; one of the four object words is still required.
        // CASCADE CONSTRAINTS and PURGE are accepted only for a table and are not stored.
        expectKeyword("DROP");
        const Token& what = peek();
        SchemaObject object = SchemaObject::Table;
        if (acceptKeyword("VIEW")) {
            object = SchemaObject::View;
        } else if (acceptKeyword("INDEX")) {
            object = SchemaObject::Index;
        } else if (acceptKeyword("SEQUENCE")) {
            object = SchemaObject::Sequence;
        } else if (!acceptKeyword("TABLE")) {
            fail(what, "Unsupported DROP " + describe(what));
        }
        auto statement = schemaStatement(StatementKind::Drop, object);
        statement->schema->name = dottedName("a name");
        if (object == SchemaObject::Table) {
            if (acceptKeyword("CASCADE")) {
                expectKeyword("CONSTRAINTS");
            }
            acceptKeyword("PURGE");
        }
        return statement;
    }

    // ALTER TABLE name ADD column | ADD (column, ...)
    std::unique_ptr<Statement> alterTable() {
        // Without parentheses the loop runs once, since it continues only for a list: "ADD C
        // NUMBER" adds one column, "ADD (A NUMBER, B DATE)" adds two. Constraints cannot be added
        // this way.
        expectKeyword("ALTER");
        expectKeyword("TABLE");
        auto statement = schemaStatement(StatementKind::AlterTableAdd, SchemaObject::Table);
        SchemaChange& table = *statement->schema;
        table.name = dottedName("a table name");
        if (!acceptKeyword("ADD")) {
            fail(peek(), "Unsupported ALTER TABLE " + describe(peek()) + " (only ADD)");
        }
        const bool list = acceptSymbol("(");
        do {
            if (startsTableConstraint()) {
                fail(peek(), "Unsupported ALTER TABLE ADD " + describe(peek()));
            }
            table.columns.push_back(columnDefinition());
        } while (list && acceptSymbol(","));
        if (list) {
            expectSymbol(")");
        }
        return statement;
    }

    // COMMENT ON TABLE name IS 'text' | COMMENT ON COLUMN table.column IS 'text'
    std::unique_ptr<Statement> comment() {
        // A column needs a table prefix: "COMMENT ON COLUMN S.T.C" gives table [S, T] and column
        // C. A one-part column name is refused at its first token, which is found again through
        // change.offset.
        expectKeyword("COMMENT");
        expectKeyword("ON");
        const bool column = acceptKeyword("COLUMN");
        if (!column && !acceptKeyword("TABLE")) {
            fail(peek(), "Unsupported COMMENT ON " + describe(peek()));
        }
        auto statement = schemaStatement(StatementKind::Comment, SchemaObject::Table);
        SchemaChange& change = *statement->schema;
        Name name = dottedName(column ? "a column name" : "a table name");
        if (column) {
            if (name.size() < 2) {
                fail(tokenAt(change.offset), "Expected table.column");
            }
            change.column = name.back();
            name.pop_back();
        }
        change.table = std::move(name);
        expectKeyword("IS");
        const Token& text = advance();
        if (text.kind != TokenKind::String) {
            fail(text, "Expected a text but found " + describe(text));
        }
        change.comment = text.value;
        return statement;
    }

    // --- queries -------------------------------------------------------------
    // A full query: [WITH ...] query {set operator query} [ORDER BY] [OFFSET] [FETCH].
    std::unique_ptr<Select> selectStatement() {
        // Reads an optional WITH, the first query and any set operators, then a trailing ORDER BY,
        // OFFSET and FETCH. It wraps the result whenever a clause would land on a query that
        // already has one, and each call counts as one Level.
        const Level level(*this);
        std::vector<FactoredQuery> with;
        if (peek().isKeyword("WITH")) {
            with = withClause();
        }
        auto select = queryTerm();
        while (const auto op = setOperator()) {
            // A term that already sorts, cuts or has its own WITH cannot head the compound. For
            // "(SELECT A FROM T ORDER BY A) UNION SELECT B FROM U", the first term is wrapped as
            // SELECT * FROM (...) and the UNION goes on the wrapper. Terms without such clauses
            // gather flat, left to right.
            if (!isCompoundHead(*select)) {
                select = wrapped(std::move(select));
            }
            select->setBranches.push_back({*op, queryTerm()});
        }
        if (peek().isKeyword("ORDER") || peek().isKeyword("OFFSET") || startsFetch()) {
            // A query in parentheses may already carry ORDER BY or a row limit; wrapping makes the
            // new clauses apply to its result. So "(SELECT ... FETCH FIRST 5 ROWS ONLY) ORDER BY
            // X" sorts those five rows.
            if (!select->orderBy.empty() || select->limit.offset || select->limit.count) {
                select = wrapped(std::move(select));
            }
        }
        if (acceptKeyword("ORDER")) {
            expectKeyword("BY");
            do {
                select->orderBy.push_back(orderItem());
            } while (acceptSymbol(","));
        }
        rowLimit(select->limit);
        if (!with.empty()) {
            // The WITH list attaches to the outermost query. If that query brought its own WITH
            // from a parenthesised statement, it is wrapped first so the two lists stay apart.
            if (!select->with.empty()) {
                select = wrapped(std::move(select));
            }
            select->with = std::move(with);
        }
        // Sealed last, once every clause is attached, so the height covers them all.
        return sealed(std::move(select));
    }

    // A query of a compound, or the start of one: a query block or a full query in
    // parentheses.
    std::unique_ptr<Select> queryTerm() {
        // A parenthesised term is a full selectStatement, so it may bring its own WITH, ORDER BY
        // and limits, which selectStatement then wraps as needed.
        if (peek().isSymbol("(")) {
            ++pos_;
            auto select = selectStatement();
            expectSymbol(")");
            return select;
        }
        return query();
    }

    // Returns nullopt without consuming anything when no set operator follows; EXCEPT is refused
    // with a hint to use MINUS.
    std::optional<SetOperator> setOperator() {
        if (acceptKeyword("UNION")) {
            return acceptKeyword("ALL") ? SetOperator::UnionAll : SetOperator::Union;
        }
        if (acceptKeyword("INTERSECT")) {
            return SetOperator::Intersect;
        }
        if (acceptKeyword("MINUS")) {
            return SetOperator::Minus;
        }
        if (peek().isKeyword("EXCEPT")) {
            fail(peek(), "Unsupported set operator " + describe(peek()) + " (Oracle writes MINUS)");
        }
        return std::nullopt;
    }

    // Set operators run left to right: a compound takes more queries after it as
    // long as nothing sorts or cuts it first.
    static bool isCompoundHead(const Select& select) {
        return select.with.empty() && select.orderBy.empty() && !select.limit.offset &&
               !select.limit.count;
    }

    // SELECT * FROM (inner): a query that can take a clause of its own again.
    std::unique_ptr<Select> wrapped(std::unique_ptr<Select> inner) {
        // The inner query is sealed again before it becomes the source, and the wrapper takes its
        // offset so errors point at the same place. The wrapper itself is sealed later by
        // selectStatement.
        auto outer = std::make_unique<Select>();
        outer->offset = inner->offset;
        SelectItem all;
        all.star = true;
        outer->items.push_back(std::move(all));
        auto source = std::make_unique<Source>();
        source->offset = inner->offset;
        source->subquery = sealed(std::move(inner));
        outer->from.push_back(std::move(source));
        return outer;
    }

    // Each query name is on factoring_ only while its own query is parsed, so fromItem can refuse
    // a reference to it there. A later query in the same WITH may still use an earlier name.
    std::vector<FactoredQuery> withClause() {
        expectKeyword("WITH");
        std::vector<FactoredQuery> queries;
        do {
            FactoredQuery factored;
            factored.offset = peek().offset;
            factored.name = identifier("a query name");
            if (acceptSymbol("(")) {
                do {
                    factored.columns.push_back(identifier("a column name"));
                } while (acceptSymbol(","));
                expectSymbol(")");
            }
            expectKeyword("AS");
            expectSymbol("(");
            factoring_.push_back(factored.name);
            factored.query = selectStatement();
            factoring_.pop_back();
            expectSymbol(")");
            queries.push_back(std::move(factored));
        } while (acceptSymbol(","));
        return queries;
    }

    // FETCH is not reserved; only FETCH FIRST or FETCH NEXT starts a row limit, so FETCH alone can
    // still be an alias.
    bool startsFetch() const {
        return peek().isKeyword("FETCH") &&
               (peek(1).isKeyword("FIRST") || peek(1).isKeyword("NEXT"));
    }

    // [OFFSET n ROW|ROWS] [FETCH FIRST|NEXT [n [PERCENT]] ROW|ROWS ONLY|WITH TIES]
    void rowLimit(RowLimit& limit) {
        // OFFSET needs ROW or ROWS after its count. After FETCH FIRST a missing count means one
        // row: "FETCH FIRST ROW ONLY" builds a Number node "1" at the ROW token. PERCENT is read
        // only after an explicit count, and WITH TIES takes the place of ONLY.
        if (acceptKeyword("OFFSET")) {
            limit.offset = additive();
            rowsKeyword();
        }
        if (!startsFetch()) {
            return;
        }
        // startsFetch has already matched FETCH and FIRST or NEXT, so both are skipped together.
        pos_ += 2;
        if (!peek().isKeyword("ROW") && !peek().isKeyword("ROWS")) {
            limit.count = additive();
            limit.percent = acceptKeyword("PERCENT");
        } else {
            limit.count = make(ExprKind::Number, peek());
            limit.count->text = "1";
        }
        rowsKeyword();
        if (acceptKeyword("WITH")) {
            expectKeyword("TIES");
            limit.withTies = true;
        } else {
            expectKeyword("ONLY");
        }
    }

    void rowsKeyword() {
        if (!acceptKeyword("ROWS")) {
            expectKeyword("ROW");
        }
    }

    // DESC and ASC are both optional. NULLS FIRST or NULLS LAST sets nullsFirst; without them the
    // field keeps its default.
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

    // Reads one query block: the SELECT list, the required FROM list, then WHERE, GROUP BY and
    // HAVING. ORDER BY and row limits are left to selectStatement so that they follow any set
    // operators. DISTINCT and UNIQUE mean the same, and ALL is read and ignored.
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
            fromChain(select->from);
        } while (acceptSymbol(","));
        if (acceptKeyword("WHERE")) {
            select->where = expression();
        }
        // CONNECT BY and START WITH are refused by name rather than left as unexpected tokens.
        if (peek().isKeyword("CONNECT") || peek().isKeyword("START")) {
            fail(peek(), "Unsupported hierarchical query " + describe(peek()));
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

    // "T.*" is recognised by looking three tokens ahead before any expression is tried, since an
    // expression would stop at the star. The token range an expression consumes gives its compact
    // text.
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

    // One item of the FROM list: a table or subquery and the ones it joins.
    void fromChain(std::vector<std::unique_ptr<Source>>& from) {
        // Joined items go into the same flat list as the first one, in order, each marked with its
        // join kind. NATURAL and CROSS joins take no ON or USING.
        from.push_back(fromItem());
        while (auto kind = joinKeywords()) {
            const bool natural = kind->second;
            auto source = fromItem();
            source->join = kind->first;
            source->natural = natural;
            if (!natural && source->join != JoinKind::Cross) {
                joinCondition(*source);
            }
            from.push_back(std::move(source));
        }
    }

    // The words before JOIN: the kind of join and whether it is NATURAL.
    std::optional<std::pair<JoinKind, bool>> joinKeywords() {
        // Reads an optional NATURAL, then LEFT, RIGHT, FULL, CROSS or INNER, an optional OUTER for
        // the outer kinds, and a required JOIN; a bare JOIN is an inner join. "NATURAL CROSS JOIN"
        // fails, expecting JOIN after 'NATURAL' but finding 'CROSS'.
        const Token& at = peek();
        static const std::unordered_set<std::string_view> kJoinWords = {
            "NATURAL", "LEFT", "RIGHT", "FULL", "CROSS", "INNER", "JOIN", "OUTER"};
        if (at.kind != TokenKind::Identifier || !kJoinWords.contains(at.value)) {
            return std::nullopt;  // "," or the next clause: the usual case, decided at once
        }
        const bool natural = acceptKeyword("NATURAL");
        JoinKind kind = JoinKind::Inner;
        if (acceptKeyword("LEFT")) {
            kind = JoinKind::Left;
        } else if (acceptKeyword("RIGHT")) {
            kind = JoinKind::Right;
        } else if (acceptKeyword("FULL")) {
            kind = JoinKind::Full;
        } else if (!natural && acceptKeyword("CROSS")) {
            kind = JoinKind::Cross;
        } else if (acceptKeyword("INNER")) {
            kind = JoinKind::Inner;
        } else if (!natural && !peek().isKeyword("JOIN")) {
            if (peek().isKeyword("OUTER") || peek().isKeyword("CROSS")) {
                fail(peek(), "Unsupported join syntax " + describe(peek()));
            }
            return std::nullopt;
        }
        if (kind == JoinKind::Left || kind == JoinKind::Right || kind == JoinKind::Full) {
            acceptKeyword("OUTER");
        }
        if (!peek().isKeyword("JOIN")) {
            fail(peek(), "Expected JOIN after " + describe(at) + " but found " + describe(peek()));
        }
        ++pos_;
        return std::pair{kind, natural};
    }

    // ON takes a full expression; USING takes a parenthesised list of column names.
    void joinCondition(Source& source) {
        if (acceptKeyword("ON")) {
            source.on = expression();
            return;
        }
        if (!acceptKeyword("USING")) {
            fail(peek(), "Expected ON or USING but found " + describe(peek()));
        }
        expectSymbol("(");
        do {
            source.usingColumns.push_back(identifier("a column name"));
        } while (acceptSymbol(","));
        expectSymbol(")");
    }

    // An item in parentheses must be a query, possibly nested in more parentheses, so "(T JOIN U
    // ON ...)" is refused. A one-part name matching a WITH query still being defined is refused as
    // recursive, reported at the name's token through tokenAt. AS before a table alias is an
    // error.
    std::unique_ptr<Source> fromItem() {
        auto source = std::make_unique<Source>();
        source->offset = peek().offset;
        if (peek().isSymbol("(")) {
            if (!peek(1).isKeyword("SELECT") && !peek(1).isKeyword("WITH") &&
                !peek(1).isSymbol("(")) {
                fail(peek(1), "Unsupported join in parentheses at " + describe(peek(1)));
            }
            ++pos_;
            source->subquery = selectStatement();
            expectSymbol(")");
        } else {
            source->table = dottedName("a table name");
            if (source->table.size() == 1 &&
                std::ranges::find(factoring_, source->table[0]) != factoring_.end()) {
                fail(tokenAt(source->offset),
                     "Unsupported recursive WITH query " + source->table[0]);
            }
        }
        if (peek().isKeyword("AS")) {
            fail(peek(), "ORA-00933: SQL command not properly ended: AS before a table alias");
        }
        if (isAliasToken()) {
            source->alias = advance().value;
        }
        return source;
    }

    // A name after a FROM item is its alias, unless it starts the next clause.
    bool isAliasToken() const {
        // USING, OFFSET and EXCEPT are never aliases, and FETCH is one unless FIRST or NEXT
        // follows. INNER, RIGHT, FULL, CROSS and NATURAL are aliases unless a join word follows:
        // in "FROM T FULL JOIN U" FULL starts the join, while "FROM T FULL" gives T the alias
        // FULL.
        const Token& token = peek();
        if (!isNameToken(token)) {
            return false;
        }
        // Not reserved, yet the start of what follows: checked only for these words.
        static const std::unordered_set<std::string_view> kClauseWords = {
            "INNER", "RIGHT", "FULL", "CROSS", "NATURAL", "USING", "OFFSET", "EXCEPT", "FETCH"};
        if (token.kind != TokenKind::Identifier || !kClauseWords.contains(token.value)) {
            return true;
        }
        if (token.isKeyword("USING") || token.isKeyword("OFFSET") || token.isKeyword("EXCEPT")) {
            return false;
        }
        if (token.isKeyword("FETCH")) {
            return !startsFetch();
        }
        const Token& next = peek(1);
        return !(next.isKeyword("JOIN") || next.isKeyword("OUTER") || next.isKeyword("LEFT") ||
                 next.isKeyword("RIGHT") || next.isKeyword("FULL") || next.isKeyword("INNER"));
    }

    // --- expressions ---------------------------------------------------------
    ExprPtr expression() {
        // Each expression counts one Level, so parentheses, subqueries and CASE arms nested inside
        // one another are bounded by kMaxNesting.
        const Level level(*this);
        return disjunction();
    }

    // The node is sealed at once, so its height is known before it becomes the left side of the
    // next operator.
    ExprPtr binary(std::string op, const Token& at, ExprPtr left, ExprPtr right) {
        auto node = make(ExprKind::Binary, at);
        node->text = std::move(op);
        node->args.push_back(std::move(left));
        node->args.push_back(std::move(right));
        return sealed(std::move(node));
    }

    // Precedence rises down the chain: OR, AND, NOT, comparisons, then + - ||, then * /, then a
    // unary sign. Each loop builds left-associative nodes, so "A OR B AND C" is OR(A, AND(B, C))
    // and "A - B - C" is -(-(A, B), C).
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

    // NOT recurses into itself, so "NOT NOT X" nests two Unary nodes, each under its own Level.
    // The NOT of NOT IN, NOT BETWEEN and NOT LIKE follows the left operand, so comparison reads it
    // instead.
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

    // Reads at most one comparison after the left operand, so comparisons do not chain: in "A = B
    // = C" the second "=" is left for the caller. The node's offset is that of the operator token.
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
                if (peek().isKeyword("ANY") || peek().isKeyword("SOME") ||
                    peek().isKeyword("ALL")) {
                    return quantified(op, at, std::move(left));
                }
                return binary(op, at, std::move(left), additive());
            }
        }
        // NOT is consumed only when IN, BETWEEN or LIKE comes next; otherwise it stays unread.
        const bool negated =
            peek().isKeyword("NOT") &&
            (peek(1).isKeyword("IN") || peek(1).isKeyword("BETWEEN") || peek(1).isKeyword("LIKE"));
        if (negated) {
            ++pos_;
        }
        if (acceptKeyword("IN")) {
            return inPredicate(at, std::move(left), negated);
        }
        // The bounds are additive expressions, so the AND inside BETWEEN is not read as a
        // conjunction: "X BETWEEN 1 AND 2 AND Y" becomes AND(BETWEEN(X, 1, 2), Y).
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
        // After IS only NULL or NOT NULL is accepted.
        if (acceptKeyword("IS")) {
            auto node = make(ExprKind::IsNull, at);
            node->negated = acceptKeyword("NOT");
            expectKeyword("NULL");
            node->args.push_back(std::move(left));
            return sealed(std::move(node));
        }
        return left;
    }

    // x op ANY|SOME|ALL (subquery) or (list of values).
    ExprPtr quantified(const char* op, const Token& at, ExprPtr left) {
        // args[0] is the left operand, and a value list follows it in args, while a subquery goes
        // to subquery. SOME reads the same as ANY; only ALL sets the flag.
        auto node = make(ExprKind::Quantified, at);
        node->text = op;
        node->all = advance().isKeyword("ALL");
        node->args.push_back(std::move(left));
        expectSymbol("(");
        if (peek().isKeyword("SELECT") || peek().isKeyword("WITH")) {
            node->subquery = selectStatement();
        } else {
            do {
                node->args.push_back(additive());
            } while (acceptSymbol(","));
        }
        expectSymbol(")");
        return sealed(std::move(node));
    }

    // args[0] is the tested value in both forms; for a list, the values follow it.
    ExprPtr inPredicate(const Token& at, ExprPtr left, bool negated) {
        expectSymbol("(");
        ExprPtr node;
        if (peek().isKeyword("SELECT") || peek().isKeyword("WITH")) {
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

    // +, - and || share one level and apply left to right: "A || B + C" is +(||(A, B), C).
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

    // Signs nest one Unary node each, so "- -1" gives two nodes, each counted as a Level.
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

    // Literal and parameter leaves are returned without sealing. NULL and CASE are the only
    // reserved words accepted here; other reserved words fall to the error. An unquoted name
    // followed by a string is first tried as a datetime literal.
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

    // Grouping parentheses add no node, so "(A)" yields A itself; only a query inside gives a
    // Subquery node.
    ExprPtr parenthesized() {
        const Token& at = advance();
        if (peek().isKeyword("SELECT") || peek().isKeyword("WITH")) {
            auto node = make(ExprKind::Subquery, at);
            node->subquery = selectStatement();
            expectSymbol(")");
            return sealed(std::move(node));
        }
        auto inner = expression();
        expectSymbol(")");
        return inner;
    }

    // When a word other than WHEN follows CASE, the first expression is the operand of a simple
    // CASE. Either form needs at least one WHEN, and whens keeps the condition and result pairs in
    // order.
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
        // The Call is placed at DATE and both arguments at the string token; the text itself is
        // not checked here.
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
        // The field must be one of the six words as an unquoted identifier. TIMEZONE_ fields get
        // their own message, and a quoted "YEAR" is refused because the kind is checked too.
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
        // "TRIM(X)" gives args [X, ' '] with text BOTH; "TRIM('a' FROM X)" gives [X, 'a'];
        // "TRIM(LEADING FROM X)" gives [X, ' '] with text LEADING. A side word followed by a
        // symbol other than "(" is read as a column instead, as in "TRIM(LEADING || 'x')".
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
            // Without FROM the single expression is the text itself. It moves into args and leaves
            // character empty, so the blank is supplied below.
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

    // EXTRACT and TRIM get their own parsing only as one-part unquoted names followed by "(". A
    // call may hold "*", as in COUNT(*), or DISTINCT or ALL before its arguments, and each
    // argument may carry RESPECT NULLS. The (+) marker is accepted only after a plain name, not
    // after a call.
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
        // The clauses are read in a fixed order: WITHIN GROUP, then a refused KEEP, then a null
        // treatment, then OVER. A DISTINCT call with OVER is refused and reported at OVER.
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

    // PARTITION BY, ORDER BY and a frame are each optional, in that order; a frame without ORDER
    // BY is refused.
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
        // The checks below compare FrameBound values by their declared order. "ROWS 2 PRECEDING"
        // becomes BETWEEN 2 PRECEDING AND CURRENT ROW. "ROWS BETWEEN CURRENT ROW AND 1 PRECEDING"
        // fails because the start comes after the end, and a lone "UNBOUNDED FOLLOWING" fails as a
        // start at the partition's end.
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

    // Only the PRECEDING and FOLLOWING forms with a count store an expression in offset; the other
    // bounds leave it untouched.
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
        // Past the limit the count is restored before throwing, because a constructor that throws
        // never reaches the destructor that would otherwise undo it.
        explicit Level(Parser& parser) : parser_(parser) {
            if (++parser_.depth_ > kMaxNesting) {
                --parser_.depth_;
                parser_.tooDeep(parser_.peek());
            }
        }
        // Runs on normal exit and during exception unwinding alike, so depth_ returns to its
        // earlier value however the guarded call ends.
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
        // Loops such as additive build deep left-leaning trees without recursing, so Level alone
        // cannot bound them; the height stored on each node catches that. Child heights are
        // already set when the parent is built, so one pass over the direct parts and any subquery
        // suffices: a node whose tallest child has height 3 gets height 4.
        int below = 0;
        forEachPart(*node, [&below](const Expr& child) { below = std::max(below, child.height); });
        if (node->subquery) {
            below = std::max(below, node->subquery->height);
        }
        node->height = below + 1;
        if (node->height > kMaxNesting) {
            tooDeep(tokenAt(node->offset));
        }
        return node;
    }

    // Takes the greatest height among the query's items, FROM subqueries and ON conditions, WITH
    // queries, set branches, limits, WHERE, GROUP BY, HAVING and ORDER BY. A query's height
    // therefore grows with its deepest part and with each wrapper put around it.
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
        const auto seeQuery = [&below](const std::unique_ptr<Select>& query) {
            if (query) {
                below = std::max(below, query->height);
            }
        };
        for (const auto& source : select->from) {
            seeQuery(source->subquery);
            see(source->on);
        }
        for (const auto& factored : select->with) {
            seeQuery(factored.query);
        }
        for (const auto& branch : select->setBranches) {
            seeQuery(branch.query);
        }
        see(select->limit.offset);
        see(select->limit.count);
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

    // Finds the first token starting at or after a stored offset, or End when there is none,
    // turning a node's offset back into a token for fail.
    const Token& tokenAt(std::size_t offset) const {
        const auto found = std::find_if(tokens_.begin(), tokens_.end(),
                                        [offset](const Token& t) { return t.offset >= offset; });
        return found == tokens_.end() ? tokens_.back() : *found;
    }

    // Only a view: the statement text must outlive the parser, which reads it in describe and
    // compactText.
    std::string_view sql_;
    std::vector<Token> tokens_;
    std::size_t pos_ = 0;
    // Counts the Level guards currently alive.
    int depth_ = 0;
    std::vector<std::string> factoring_;  // the WITH queries being defined, innermost last
};

}  // namespace

// Each call builds a fresh Parser, so no state carries over between statements.
std::unique_ptr<Statement> parseStatement(std::string_view sql) {
    return Parser(sql).statement();
}

}  // namespace oracle
