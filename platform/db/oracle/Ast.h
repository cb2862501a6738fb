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
    Quantified,  // args[0] op ANY|SOME|ALL (subquery or args[1..]); text: op; all
};

// What a name turned out to be, once resolved.
enum class NameMeaning {
    Unresolved,
    Column,
    RowId,
    User,
    Sysdate,
    Routine,
    SelectAlias,
    Rownum,      // the ROWNUM of the SELECT it appears in
    JoinColumn,  // a column of USING or NATURAL: `joined` is its value
    NextVal,     // sequence.NEXTVAL; `column` is the sequence's stored name
    CurrVal,     // sequence.CURRVAL; the same
};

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
    bool all = false;       // Quantified: ALL rather than ANY or SOME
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
    std::vector<std::unique_ptr<Select>> routineReads;  // the routine's reads, analyzed
    const BuiltinFunction* function = nullptr;          // a call of a built-in function
    const Expr* joined = nullptr;                       // JoinColumn: the column's value
    int scopeDepth = 0;  // 0: the select the name appears in; 1: its parent...

    Expr(ExprKind k, std::size_t at) : kind(k), offset(at) {}
};

// Calls `visit` with every expression directly under `e`: its arguments, the
// parts of its OVER and WITHIN GROUP clauses and of a CASE; not its subquery.
template <typename Visit>
void forEachPart(const Expr& e, Visit&& visit) {
    const auto see = [&visit](const ExprPtr& part) {
        if (part) {
            visit(*part);
        }
    };
    for (const auto& arg : e.args) {
        see(arg);
    }
    for (const auto& partition : e.partitionBy) {
        see(partition);
    }
    for (const auto* order : {&e.overOrderBy, &e.withinGroup}) {
        for (const auto& item : *order) {
            see(item.expr);
        }
    }
    if (e.frame) {
        see(e.frame->startOffset);
        see(e.frame->endOffset);
    }
    see(e.caseOperand);
    for (const auto& [condition, result] : e.whens) {
        see(condition);
        see(result);
    }
    see(e.elseExpr);
}

// Whether any expression directly under `e` passes the test.
template <typename Test>
bool anyPart(const Expr& e, Test&& test) {
    bool found = false;
    forEachPart(e, [&](const Expr& part) { found = found || test(part); });
    return found;
}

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
    std::string declaredType;  // of a table's column: "NUMBER(10,2)", "VARCHAR2(40)"
};

// How a FROM item joins the items before it (ANSI join syntax). None starts a
// new item of the comma-separated list.
enum class JoinKind { None, Inner, Left, Right, Full, Cross };

struct FactoredQuery;

// A column that USING or NATURAL makes of two same-named columns: only its
// unqualified name reaches it, and its value is the left one's (inner and left
// joins), the right one's (right joins) or the first not null (full joins).
struct JoinColumn {
    std::string name;
    ExprPtr value;
};

// A column of a source that went into a join column.
struct MergedColumn {
    std::string name;
    bool natural = false;  // by NATURAL rather than USING
};

struct Source {
    Name table;  // schema and name parts; empty for a subquery
    std::unique_ptr<Select> subquery;
    std::string alias;  // as written; the table name when none
    std::size_t offset = 0;
    JoinKind join = JoinKind::None;
    bool natural = false;
    ExprPtr on;                             // ON; the analyzer writes USING and NATURAL as ON
    std::vector<std::string> usingColumns;  // USING (...)

    // Filled by the analyzer.
    std::string storageName;  // the back end's table name
    bool isDual = false;
    const FactoredQuery* factored = nullptr;  // a query of a WITH clause
    std::vector<ColumnDef> columns;
    std::string primaryKey;               // a single-column key of the table, if any
    std::vector<JoinColumn> joinColumns;  // those this join makes
    std::vector<MergedColumn> mergedColumns;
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
    std::vector<Expr*> whereConditions;   // what stays in WHERE
    std::vector<Expr*> rownumConditions;  // conditions on ROWNUM, each ROWNUM op value
    bool ansiJoins = false;               // the FROM list joins with JOIN, not with (+)
};

enum class SetOperator { Union, UnionAll, Intersect, Minus };

struct SetBranch {
    SetOperator op;
    std::unique_ptr<Select> query;
};

// OFFSET n ROWS FETCH FIRST m [PERCENT] ROWS ONLY|WITH TIES: after ORDER BY.
struct RowLimit {
    ExprPtr offset;  // null: none
    ExprPtr count;   // null: every row after the offset
    bool percent = false;
    bool withTies = false;
};

// A query of a WITH clause: the queries after it and the main query may name it.
struct FactoredQuery {
    std::string name;
    std::vector<std::string> columns;  // the optional list of column names
    std::unique_ptr<Select> query;
    std::size_t offset = 0;
};

// One query block, or a compound one: its own SELECT is the first query, and
// ORDER BY and the row limit then sort and cut the whole compound.
struct Select {
    std::vector<FactoredQuery> with;
    bool distinct = false;
    std::vector<SelectItem> items;
    std::vector<std::unique_ptr<Source>> from;
    ExprPtr where;
    std::vector<ExprPtr> groupBy;
    ExprPtr having;
    std::vector<SetBranch> setBranches;  // the compound's other queries, left to right
    std::vector<OrderItem> orderBy;
    RowLimit limit;
    std::size_t offset = 0;
    int height = 1;  // the deepest of its expressions and subqueries, plus one

    // Filled by the analyzer.
    JoinPlan plan;
    Select* parent = nullptr;
    bool usesRownum = false;  // ROWNUM appears in this query block
};

// A constraint of a column or of a table.
enum class ConstraintKind { NotNull, PrimaryKey, Unique, Check, ForeignKey };

struct Constraint {
    ConstraintKind kind = ConstraintKind::NotNull;
    std::string name;                  // CONSTRAINT name; empty when none
    std::vector<std::string> columns;  // of a table constraint
    ExprPtr check;
    Name referencedTable;
    std::vector<std::string> referencedColumns;
    std::string onDelete;  // "CASCADE", "SET NULL" or empty
    std::size_t offset = 0;

    // Filled by the analyzer.
    std::string referencedStorage;
};

// A column of CREATE TABLE or ALTER TABLE ... ADD.
struct ColumnDefinition {
    std::string name;
    std::string declaredType;  // as the back end keeps it: "NUMBER(10,2)", "VARCHAR2(40)"
    SqlType type = SqlType::Unknown;
    ExprPtr defaultValue;
    std::vector<Constraint> constraints;
    std::size_t offset = 0;
};

enum class SchemaObject { Table, View, Index, Sequence };

struct SequenceOptions {
    std::optional<double> start;
    double increment = 1;
    std::optional<double> minValue;
    std::optional<double> maxValue;
    bool cycle = false;
};

// CREATE, DROP, ALTER TABLE ... ADD and COMMENT ON: what they name and define.
struct SchemaChange {
    SchemaObject object = SchemaObject::Table;
    Name name;
    std::size_t offset = 0;
    std::vector<ColumnDefinition> columns;  // Table; the columns ALTER TABLE adds
    std::vector<Constraint> constraints;    // Table
    bool orReplace = false;                 // View
    std::vector<std::string> viewColumns;   // View
    std::unique_ptr<Select> query;          // View
    bool unique = false;                    // Index
    Name table;                             // Index: its table; Comment: the table
    std::vector<OrderItem> keys;            // Index
    SequenceOptions sequence;               // Sequence
    std::string column;                     // Comment on a column
    std::string comment;                    // Comment

    // Filled by the analyzer.
    std::string storageName;              // of the object named
    std::unique_ptr<Source> tableSource;  // the table that CHECK, DEFAULT, keys and comments read
    bool dictionaryKept = false;  // the dictionary table of its comments or column types exists
};

// MERGE INTO target USING source ON (...) WHEN MATCHED ... WHEN NOT MATCHED ...
struct Merge {
    std::unique_ptr<Source> source;
    ExprPtr on;
    bool updates = false;
    std::vector<std::string> updateColumns;
    std::vector<ExprPtr> updateValues;
    ExprPtr updateWhere;
    ExprPtr deleteWhere;
    bool inserts = false;
    std::vector<std::string> insertColumns;
    std::vector<ExprPtr> insertValues;
    ExprPtr insertWhere;
};

enum class StatementKind {
    Select,
    Insert,
    Update,
    Delete,
    Merge,
    Block,
    Call,
    SetRole,
    AlterSession,
    Commit,
    Rollback,
    Savepoint,
    RollbackToSavepoint,
    Create,
    Drop,
    AlterTableAdd,
    Comment,
    Null
};

struct Statement {
    StatementKind kind = StatementKind::Null;
    std::unique_ptr<Select> select;                 // Select; Insert ... SELECT
    std::unique_ptr<Source> target;                 // Insert, Update, Delete, Merge
    std::vector<std::string> columns;               // Insert column list; Update targets
    std::vector<ExprPtr> values;                    // Insert VALUES; Update new values
    ExprPtr where;                                  // Update, Delete
    ExprPtr call;                                   // Call: an Expr of kind Call or Name
    std::vector<std::unique_ptr<Statement>> block;  // Block
    std::string role;                               // SetRole; AlterSession parameter
    std::string password;                           // SetRole; AlterSession value
    std::string savepoint;                          // Savepoint, RollbackToSavepoint
    std::unique_ptr<Merge> merge;                   // Merge
    std::unique_ptr<SchemaChange> schema;           // Create, Drop, AlterTableAdd, Comment

    // Set by analyze(), on the statement it was given: every name and call below
    // is resolved, every expression typed and every SELECT has its join plan.
    bool analyzed = false;
};

}  // namespace oracle
