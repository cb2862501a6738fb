#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace oracle {

enum class SqlType { Unknown, Number, Text, Date, Boolean, Blob };

// How deep a statement may nest (expressions within expressions, subqueries
// within subqueries): every pass over a statement recurses along its nesting, so
// this keeps all of them far from the end of the stack.
inline constexpr int kMaxNesting = 400;

struct Expr;
struct Select;
struct Source;
struct Routine;
struct BuiltinFunction;
using ExprPtr = std::unique_ptr<Expr>;

// A name as written: each part folded (unquoted) or kept (quoted).
using Name = std::vector<std::string>;

struct OrderItem {
    ExprPtr expr;
    bool descending = false;
    std::optional<bool> nullsFirst;
};

// One end of an analytic function's window: ROWS or RANGE BETWEEN one AND another.
enum class FrameBound : unsigned char {
    UnboundedPreceding,
    Preceding,  // offset PRECEDING
    CurrentRow,
    Following,  // offset FOLLOWING
    UnboundedFollowing
};

struct WindowFrame {
    bool range = false;  // RANGE (by value) rather than ROWS
    FrameBound start = FrameBound::UnboundedPreceding;
    FrameBound end = FrameBound::CurrentRow;
    ExprPtr startOffset;
    ExprPtr endOffset;
};

enum class ExprKind {
    Number,  // text: the literal
    String,  // text: the value ('' is a null in Oracle)
    Null,
    Name,       // parts: column, pseudo-column or routine without arguments
    Parameter,  // text: upper-case name
    Unary,      // text: "-", "+" or "NOT"; args[0]
    Binary,     // text: operator ("+", "-", "*", "/", "||", "=", "<>", "<", "<=", ">", ">=", "AND",
                // "OR")
    Call,       // parts: function name; args; distinct, star, over; text: the keyword of
                // EXTRACT (its field) and TRIM (LEADING, TRAILING or BOTH)
    Case,       // caseOperand (simple CASE), whens, elseExpr
    Exists,     // subquery
    InList,     // args[0] IN (args[1..]); negated
    InSubquery,  // args[0] IN (subquery); negated
    Between,     // args[0] BETWEEN args[1] AND args[2]; negated
    Like,        // args[0] LIKE args[1] [ESCAPE args[2]]; negated
    IsNull,      // args[0] IS [NOT] NULL; negated
    Subquery,    // scalar subquery
};

// What a name turned out to be, once resolved.
enum class NameMeaning { Unresolved, Column, RowId, User, Sysdate, Routine, SelectAlias };

struct Expr {
    ExprKind kind;
    std::size_t offset = 0;
    std::string text;
    Name parts;
    std::vector<ExprPtr> args;
    bool outerJoin = false;  // a column followed by (+)
    bool negated = false;
    bool distinct = false;  // COUNT(DISTINCT x)
    bool star = false;      // COUNT(*)
    bool over = false;      // analytic: f(x) OVER (PARTITION BY ... ORDER BY ... frame)
    std::vector<ExprPtr> partitionBy;
    std::vector<OrderItem> overOrderBy;
    std::unique_ptr<WindowFrame> frame;
    std::vector<OrderItem> withinGroup;  // LISTAGG(...) WITHIN GROUP (ORDER BY ...)
    ExprPtr caseOperand;
    std::vector<std::pair<ExprPtr, ExprPtr>> whens;
    ExprPtr elseExpr;
    std::unique_ptr<Select> subquery;
    int height = 1;  // levels of expressions and subqueries down to the deepest leaf

    // Filled by the analyzer.
    SqlType type = SqlType::Unknown;
    NameMeaning meaning = NameMeaning::Unresolved;
    const Source* source = nullptr;  // the FROM item of a column or ROWID
    std::string column;              // the column's name in its source
    const Routine* routine = nullptr;
    const BuiltinFunction* function = nullptr;  // a call of a built-in function
    int scopeDepth = 0;  // 0: the select the name appears in; 1: its parent...

    Expr(ExprKind k, std::size_t at) : kind(k), offset(at) {}
};

struct SelectItem {
    ExprPtr expr;  // null for * and t.*
    bool star = false;
    std::string starQualifier;
    std::string alias;           // as written: folded or quoted
    std::string outputName;      // the column name reported (analyzer)
    std::string expressionText;  // the item's text without blanks, for unnamed items
};

struct ColumnDef {
    std::string name;
    SqlType type = SqlType::Unknown;
};

struct Source {
    Name table;  // schema and name parts; empty for a subquery
    std::unique_ptr<Select> subquery;
    std::string alias;  // as written; the table name when none
    std::size_t offset = 0;

    // Filled by the analyzer.
    std::string storageName;  // the back end's table name
    bool isDual = false;
    std::vector<ColumnDef> columns;
    std::string primaryKey;  // a single-column key of the table, if any
};

// How the FROM list runs once (+) conditions became outer joins: the preserved
// sources, then each optional source with the conditions of its ON clause, in an
// order where every ON names only sources already placed.
struct JoinStep {
    std::size_t source;
    std::vector<Expr*> onConditions;
};

struct JoinPlan {
    std::vector<std::size_t> preserved;
    std::vector<JoinStep> outerJoins;
    std::vector<Expr*> whereConditions;  // what stays in WHERE
};

struct Select {
    bool distinct = false;
    std::vector<SelectItem> items;
    std::vector<std::unique_ptr<Source>> from;
    ExprPtr where;
    std::vector<ExprPtr> groupBy;
    ExprPtr having;
    std::vector<OrderItem> orderBy;
    std::size_t offset = 0;
    int height = 1;  // the deepest of its expressions and subqueries, plus one

    // Filled by the analyzer.
    JoinPlan plan;
    Select* parent = nullptr;
};

enum class StatementKind {
    Select,
    Insert,
    Update,
    Delete,
    Block,
    Call,
    SetRole,
    AlterSession,
    Null
};

struct Statement {
    StatementKind kind = StatementKind::Null;
    std::unique_ptr<Select> select;                 // Select; Insert ... SELECT
    std::unique_ptr<Source> target;                 // Insert, Update, Delete
    std::vector<std::string> columns;               // Insert column list; Update targets
    std::vector<ExprPtr> values;                    // Insert VALUES; Update new values
    ExprPtr where;                                  // Update, Delete
    ExprPtr call;                                   // Call: an Expr of kind Call or Name
    std::vector<std::unique_ptr<Statement>> block;  // Block
    std::string role;                               // SetRole; AlterSession parameter
    std::string password;                           // SetRole; AlterSession value

    // Set by analyze(), on the statement it was given: every name and call below
    // is resolved, every expression typed and every SELECT has its join plan.
    bool analyzed = false;
};

}  // namespace oracle
