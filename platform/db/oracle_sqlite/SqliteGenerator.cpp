/*
 * Turns an analysed Oracle statement tree into SQLite SQL: a list of steps that are run in order,
 * the parameter names in the order of their ?N placeholders and, for a query, its output columns
 * with their field types. One Generator serves one statement. run picks the writer for the
 * statement's kind, statement writers call select, source and expr, and expr, which comes from
 * GeneratorBase, reaches the private handlers here through the friend declaration. While it
 * writes, the generator keeps shared state: parameters met so far, renamed aliases and flattened
 * views for optional inline views, the stack of ROWNUM subqueries being written, tables whose
 * columns are written unqualified, and the sequences whose NEXTVAL the current row has already
 * taken. Several writers fill that state before writing the text that reads it, which is why FROM
 * is often built before the select list.
 */
#include "SqliteGenerator.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "OracleErrors.h"
#include "OracleFunctions.h"
#include "platform/db/ParameterList.h"
#include "platform/db/SqlText.h"
#include "platform/db/oracle/BuiltinFunctions.h"
#include "platform/db/oracle/Catalog.h"
#include "platform/db/oracle/DeclaredType.h"
#include "platform/db/oracle/FieldTypes.h"
#include "platform/db/oracle/GeneratorBase.h"
#include "platform/db/oracle/QueryWords.h"
#include "platform/db/oracle/Routines.h"
#include "platform/db/oracle/RownumShape.h"
#include "platform/db/oracle/SequenceBounds.h"
#include "platform/db/oracle/StatementShape.h"
#include "platform/db/oracle/SyntaxError.h"

namespace oracle {

namespace {

using db::quoteIdentifier;
using db::quoteText;

// The Oracle-to-SQLite writer. GeneratorBase is a CRTP base that calls back into the private
// members here, so they stay private and the base is a friend.
class Generator : public GeneratorBase<Generator> {
    friend class GeneratorBase<Generator>;
    // SQLite's IS is true for two nulls and false for a null against a value, so it serves
    // wherever equality must hold across nulls; no member in this class reads it, so it is there
    // for the base.
    static constexpr const char* kNullSafeEquals = " IS ";

public:
    // Fills one TranslatedStatement by kind. Blocks and MERGE become several steps marked atomic,
    // so they stand or fall together. Transaction control and schema changes go through helpers
    // that set the flags themselves. Any other kind is a single DML or call step.
    db::TranslatedStatement run(const Statement& statement) {
        db::TranslatedStatement out;
        // Set for every statement, whatever its kind: Oracle takes an empty string as NULL.
        out.emptyTextIsNull = true;
        // A DELETE gets its own error rewording; every other kind, queries included, gets the one
        // for writes.
        out.rewordError =
            statement.kind == StatementKind::Delete ? oracleErrorOfDelete : oracleErrorOfWrite;
        switch (statement.kind) {
            case StatementKind::Select:
                out.steps.push_back(select(*statement.select));
                out.returnsRows = true;
                for (const auto& item : statement.select->items) {
                    // Each output column takes its name from the select list and its field type
                    // from the analysed type of its expression.
                    out.columns.push_back({item.outputName, fieldTypeOf(item.expr->type)});
                }
                break;
            case StatementKind::Block:
                block(statement, out.steps);
                out.returnsRows = false;
                out.atomic = true;
                // An empty block still leaves one step, the no-rows query kNothing, so the
                // statement has something to run.
                if (out.steps.empty()) {
                    out.steps.push_back(kNothing);
                }
                break;
            case StatementKind::Merge:
                merge(statement, out.steps);
                out.returnsRows = false;
                out.atomic = true;
                out.compiledAsRun = true;
                break;
            case StatementKind::Commit:
            case StatementKind::Rollback:
                endTransaction(statement, kNothing, out);
                break;
            case StatementKind::Savepoint:
            case StatementKind::RollbackToSavepoint:
                markTransaction(statement, out);
                break;
            case StatementKind::Create:
            case StatementKind::Drop:
            case StatementKind::AlterTableAdd:
            case StatementKind::Comment: {
                std::vector<std::string> steps;
                schemaChange(statement, steps);
                // standAlone is told whether any step binds a parameter; parameters_ is complete
                // here because schemaChange has already written every step.
                standAlone(std::move(steps), !parameters_.empty(), out);
                out.compiledAsRun = true;
                break;
            }
            default:
                simpleStatement(statement, out.steps);
                out.returnsRows = false;
                break;
        }
        // Copied only after every step is written, because each parameter gets its ?N number when
        // first met, in any step.
        out.parameters = parameters_;
        return out;
    }

private:
    // --- statements ------------------------------------------------------------
    void simpleStatement(const Statement& s, std::vector<std::string>& steps) {
        switch (s.kind) {
            case StatementKind::Insert:
                steps.push_back(insert(s));
                break;
            case StatementKind::Update:
                steps.push_back(update(s));
                break;
            case StatementKind::Delete:
                // The target is written with its alias because columnOf qualifies the WHERE's
                // columns by alias.
                steps.push_back("DELETE FROM " + quoteIdentifier(s.target->storageName) + " AS " +
                                quoteIdentifier(s.target->alias) +
                                (s.where ? " WHERE " + expr(*s.where) : ""));
                break;
            case StatementKind::Call:
                // A CALL runs as a SELECT of ora_call, so the routine runs once for the one row
                // SELECT gives.
                steps.push_back("SELECT " + routineCall(*s.call));
                break;
            case StatementKind::SetRole:
                steps.push_back("SELECT ora_call('SYS.SET_ROLE', " + quoteText(s.role) + ", " +
                                quoteText(s.password) + ")");
                break;
            case StatementKind::AlterSession:
                // ALTER SESSION passes the same two fields, role and password, that SET ROLE uses.
                steps.push_back("SELECT ora_alter_session(" + quoteText(s.role) + ", " +
                                quoteText(s.password) + ")");
                break;
            case StatementKind::Merge:
                merge(s, steps);
                break;
            default:
                break;
        }
    }

    // --- MERGE -------------------------------------------------------------------
    // Matched rows are updated, then the source rows that matched none are
    // inserted (ON cannot read an updated column, so the matching stands), then
    // the updated rows that DELETE WHERE picks, read after their update, are
    // deleted. A target row that two source rows match is ORA-30926. The rows
    // updated are marked in a temporary table when DELETE WHERE needs them again.
    void merge(const Statement& s, std::vector<std::string>& steps) {
        const Merge& m = *s.merge;
        const Source& target = *s.target;
        const std::string table = quoteIdentifier(target.storageName);
        const std::string alias = quoteIdentifier(target.alias);
        const std::string on = expr(*m.on);
        // The condition that picks the rows to update: ON, narrowed by UPDATE WHERE when there is
        // one.
        const std::string updated = m.updateWhere ? on + " AND " + expr(*m.updateWhere) : on;
        // This check runs before anything is changed. It joins each target row to the source rows
        // that pick it and raises for the first rowid that two or more pick; for instance target
        // row 7 matched by two source rows gives count(*) = 2, so ora_raise fires once (LIMIT 1)
        // and the update never runs.
        if (m.updates) {
            steps.push_back(
                "SELECT ora_raise('ORA-30926: unable to get a stable set of rows in "
                "the source tables') FROM " +
                table + " AS " + alias + ", " + source(*m.source) + " WHERE " + updated +
                " GROUP BY " + alias + ".rowid HAVING count(*) > 1 LIMIT 1");
        }
        std::string marked;
        // The rows are marked before the update because UPDATE WHERE may read columns the update
        // changes; after it, the condition might no longer pick them. The temp table may be left
        // from an earlier MERGE on the connection, hence CREATE IF NOT EXISTS followed by emptying
        // it.
        if (m.deleteWhere) {
            steps.push_back(
                "CREATE TEMP TABLE IF NOT EXISTS \"ora$merged\" (id INTEGER PRIMARY KEY)");
            steps.push_back("DELETE FROM temp.\"ora$merged\"");
            steps.push_back("INSERT INTO temp.\"ora$merged\" SELECT " + alias + ".rowid FROM " +
                            table + " AS " + alias + ", " + source(*m.source) + " WHERE " +
                            updated);
            marked = alias + ".rowid IN (SELECT id FROM temp.\"ora$merged\")";
        }
        if (m.updates) {
            steps.push_back("UPDATE " + table + " AS " + alias + " SET " +
                            assignments(s, m.updateColumns, m.updateValues) + " FROM " +
                            source(*m.source) + " WHERE " +
                            (marked.empty() ? updated : marked + " AND " + on));
        }
        if (m.inserts) {
            // Written after the update, and the matching still holds because ON cannot read an
            // updated column.
            steps.push_back(mergeInsert(s));
        }
        if (m.deleteWhere) {
            // Only marked rows, that is rows the update touched, can be deleted, and only when a
            // source row matching on ON also passes DELETE WHERE, read against the updated values.
            steps.push_back("DELETE FROM " + table + " AS " + alias + " WHERE " + marked +
                            " AND EXISTS (SELECT 1 FROM " + source(*m.source) + " WHERE " + on +
                            " AND " + expr(*m.deleteWhere) + ")");
        }
    }

    // INSERT ... SELECT of the source rows for which no target row passes ON; the target is
    // brought into the NOT EXISTS under its own alias so that ON reads as written. INSERT WHERE is
    // added to the same WHERE. Each value goes through stored, so it is coerced and fitted as its
    // column keeps values. nextvalsOfRow_ is cleared so the inserted row takes its own NEXTVAL.
    std::string mergeInsert(const Statement& s) {
        const Merge& m = *s.merge;
        const Source& target = *s.target;
        const auto columns = insertedColumns(target, m.insertColumns);
        nextvalsOfRow_.clear();
        std::string values;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            values += (i ? ", " : "") + stored(*m.insertValues[i], *columns[i], target.storageName);
        }
        return "INSERT INTO " + quoteIdentifier(target.storageName) + " (" + columnNames(columns) +
               ") SELECT " + values + " FROM " + source(*m.source) +
               " WHERE NOT EXISTS (SELECT 1 FROM " + quoteIdentifier(target.storageName) + " AS " +
               quoteIdentifier(target.alias) + " WHERE " + expr(*m.on) + ")" +
               (m.insertWhere ? " AND " + expr(*m.insertWhere) : "");
    }

    // --- schema statements -----------------------------------------------------------
    void schemaChange(const Statement& s, std::vector<std::string>& steps) {
        const SchemaChange& change = *s.schema;
        switch (s.kind) {
            case StatementKind::Create:
                create(change, steps);
                break;
            case StatementKind::Drop:
                drop(change, steps);
                break;
            case StatementKind::AlterTableAdd:
                bareColumns_.insert(change.tableSource.get());
                for (const auto& column : change.columns) {
                    refuseComputedDefault(column);
                    steps.push_back("ALTER TABLE " + quoteIdentifier(change.storageName) +
                                    " ADD COLUMN " + columnDefinition(column));
                }
                break;
            case StatementKind::Comment:
                comment(change, steps);
                break;
            default:
                break;
        }
    }

    // SQLite adds a column only with a literal default: the values it gives the
    // rows already there.
    static void refuseComputedDefault(const ColumnDefinition& column) {
        // One leading minus is looked through, so DEFAULT -5 counts as a number literal; a nested
        // minus or any other operator does not.
        const Expr* value = column.defaultValue.get();
        if (value && value->kind == ExprKind::Unary && value->text == "-") {
            value = value->args[0].get();
        }
        if (value && value->kind != ExprKind::Number && value->kind != ExprKind::String &&
            value->kind != ExprKind::Null) {
            // PlacedError carries the column's offset, so the error points at that column of the
            // statement.
            throw PlacedError(column.offset,
                              "Unsupported ALTER TABLE ADD of a column whose DEFAULT is not a "
                              "literal");
        }
    }

    // A new object's name must be free among tables, views and indexes.
    static std::string nameIsFree(const std::string& storageName) {
        return "SELECT ora_raise('ORA-00955: name is already used by an existing object') FROM "
               "sqlite_master WHERE name = " +
               quoteText(storageName) + " COLLATE NOCASE";
    }

    // Table: columns, then table constraints, in one CREATE TABLE. Index: each key is an
    // expression over the table's bare columns, with DESC where asked. Both are preceded by the
    // name check; views and sequences have writers of their own.
    void create(const SchemaChange& change, std::vector<std::string>& steps) {
        const std::string name = quoteIdentifier(change.storageName);
        switch (change.object) {
            case SchemaObject::Table: {
                bareColumns_.insert(change.tableSource.get());
                std::string sql = "CREATE TABLE " + name + " (";
                for (std::size_t i = 0; i < change.columns.size(); ++i) {
                    sql += (i ? ", " : "") + columnDefinition(change.columns[i]);
                }
                for (const auto& constraint : change.constraints) {
                    sql += ", " + constraintSql(constraint);
                }
                steps.push_back(nameIsFree(change.storageName));
                steps.push_back(sql + ")");
                break;
            }
            case SchemaObject::View:
                createView(change, steps);
                break;
            case SchemaObject::Index: {
                bareColumns_.insert(change.tableSource.get());
                std::string keys;
                for (const auto& key : change.keys) {
                    keys += (keys.empty() ? "" : ", ") + expr(*key.expr) +
                            (key.descending ? " DESC" : "");
                }
                steps.push_back(nameIsFree(change.storageName));
                steps.push_back(
                    std::string("CREATE ") + (change.unique ? "UNIQUE " : "") + "INDEX " + name +
                    " ON " + quoteIdentifier(change.tableSource->storageName) + " (" + keys + ")");
                break;
            }
            case SchemaObject::Sequence:
                createSequence(change, steps);
                break;
        }
    }

    // The declared type is written as text, so SQLite keeps the Oracle type name (fitted reads it
    // back through the catalogue) and takes its affinity from it. A default is coerced to the
    // column's type and wrapped in parentheses, which SQLite requires for an expression default.
    std::string columnDefinition(const ColumnDefinition& column) {
        std::string sql = quoteIdentifier(column.name) + " " + column.declaredType;
        if (column.defaultValue) {
            sql += " DEFAULT (" + coerce(*column.defaultValue, column.type) + ")";
        }
        for (const auto& constraint : column.constraints) {
            sql += " " + constraintSql(constraint);
        }
        return sql;
    }

    // constraintClause is given quoteIdentifier for the two kinds of names it writes and expr for
    // its expressions, so constraint expressions are written as any other.
    std::string constraintSql(const Constraint& c) {
        return constraintClause(c, {[](const std::string& name) { return quoteIdentifier(name); },
                                    [](const std::string& name) { return quoteIdentifier(name); },
                                    [this](const Expr& e) { return expr(e); }});
    }

    // A view keeps the Oracle types of its columns in a dictionary table: SQLite
    // declares none for a column made by an expression.
    void createView(const SchemaChange& view, std::vector<std::string>& steps) {
        const std::string name = quoteIdentifier(view.storageName);
        if (view.orReplace) {
            steps.push_back("DROP VIEW IF EXISTS " + name);
        }
        steps.push_back(nameIsFree(view.storageName));
        steps.push_back("CREATE VIEW " + name + " AS " + select(*view.query));
        steps.push_back(std::string("CREATE TABLE IF NOT EXISTS ") +
                        quoteIdentifier(kViewColumnTypes) +
                        " (VIEW_NAME VARCHAR2(257), COLUMN_NAME VARCHAR2(128), DATA_TYPE "
                        "VARCHAR2(20))");
        steps.push_back(forgetViewTypes(view.storageName));
        std::string types;
        for (const auto& item : view.query->items) {
            types += (types.empty() ? "" : ", ") + std::string("(") + quoteText(view.storageName) +
                     ", " + quoteText(item.outputName) + ", " +
                     quoteText(typeName(item.expr->type)) + ")";
        }
        steps.push_back(std::string("INSERT INTO ") + quoteIdentifier(kViewColumnTypes) +
                        " VALUES " + types);
    }

    // Shared by CREATE VIEW, which clears before inserting, and DROP VIEW.
    static std::string forgetViewTypes(const std::string& view) {
        return std::string("DELETE FROM ") + quoteIdentifier(kViewColumnTypes) +
               " WHERE VIEW_NAME = " + quoteText(view);
    }

    // The Oracle name recorded for an analysed type; any other type, Unknown among them, gives an
    // empty text.
    static const char* typeName(SqlType type) {
        switch (type) {
            case SqlType::Number:
                return "NUMBER";
            case SqlType::Text:
                return "VARCHAR2";
            case SqlType::Date:
                return "DATE";
            case SqlType::Blob:
                return "BLOB";
            default:
                return "";
        }
    }

    // Owner (or NULL) and name of a stored sequence or table name "OWNER.NAME".
    static std::pair<std::string, std::string> ownerAndName(const std::string& stored) {
        const auto dot = stored.find('.');
        if (dot == std::string::npos) {
            return {"NULL", quoteText(stored)};
        }
        return {quoteText(stored.substr(0, dot)), quoteText(stored.substr(dot + 1))};
    }

    // A sequence is one row of a dictionary table created on first use. A second sequence with the
    // same owner and name raises ORA-00955 before the insert. LAST_NUMBER starts at the start
    // value that sequenceBounds derives, together with the minimum and maximum, from the options.
    void createSequence(const SchemaChange& change, std::vector<std::string>& steps) {
        const SequenceOptions& o = change.sequence;
        const auto [minValue, maxValue, start] = sequenceBounds(o);
        const auto [owner, name] = ownerAndName(change.storageName);
        const std::string table = quoteIdentifier(kSequences);
        steps.push_back("CREATE TABLE IF NOT EXISTS " + table +
                        " (SEQUENCE_OWNER VARCHAR2(128), SEQUENCE_NAME VARCHAR2(128), MIN_VALUE "
                        "NUMBER, MAX_VALUE NUMBER, INCREMENT_BY NUMBER, CYCLE_FLAG VARCHAR2(1), "
                        "LAST_NUMBER NUMBER)");
        steps.push_back(
            "SELECT ora_raise('ORA-00955: name is already used by an existing object') "
            "FROM " +
            table + " WHERE SEQUENCE_OWNER IS " + owner + " AND SEQUENCE_NAME = " + name);
        steps.push_back("INSERT INTO " + table + " VALUES (" + owner + ", " + name + ", " +
                        numberText(minValue) + ", " + numberText(maxValue) + ", " +
                        numberText(o.increment) + ", " + (o.cycle ? "'Y'" : "'N'") + ", " +
                        numberText(start) + ")");
    }

    // %.17g keeps enough digits to give the same double back, and 40 bytes hold any such text; for
    // example 20 gives "20" and 1e27 gives "1e+27".
    static std::string numberText(double value) {
        char text[40];
        std::snprintf(text, sizeof text, "%.17g", value);
        return text;
    }

    // Tables and views are dropped, and when dictionaryKept is set their comments or recorded
    // column types go too. An index is just dropped. A sequence has no SQLite object, so dropping
    // it deletes its dictionary row.
    void drop(const SchemaChange& change, std::vector<std::string>& steps) {
        const std::string name = quoteIdentifier(change.storageName);
        const auto [owner, table] = ownerAndName(change.storageName);
        const std::string ofTable = " WHERE OWNER IS " + owner + " AND TABLE_NAME = " + table;
        switch (change.object) {
            case SchemaObject::Table:
                steps.push_back("DROP TABLE " + name);
                if (change.dictionaryKept) {
                    steps.push_back("DELETE FROM " + quoteIdentifier(kTableComments) + ofTable);
                    steps.push_back("DELETE FROM " + quoteIdentifier(kColumnComments) + ofTable);
                }
                break;
            case SchemaObject::View:
                steps.push_back("DROP VIEW " + name);
                if (change.dictionaryKept) {
                    steps.push_back(forgetViewTypes(change.storageName));
                }
                break;
            case SchemaObject::Index:
                steps.push_back("DROP INDEX " + name);
                break;
            case SchemaObject::Sequence:
                steps.push_back("DELETE FROM " + quoteIdentifier(kSequences) +
                                " WHERE SEQUENCE_OWNER IS " + owner +
                                " AND SEQUENCE_NAME = " + table);
                break;
        }
    }

    // Comments go to dictionary tables shaped as Oracle's ALL_TAB_COMMENTS and
    // ALL_COL_COMMENTS; a new comment replaces the old, an empty one removes it.
    void comment(const SchemaChange& change, std::vector<std::string>& steps) {
        const auto [owner, table] = ownerAndName(change.storageName);
        // An empty comment is stored as NULL text.
        const std::string text = change.comment.empty() ? "NULL" : quoteText(change.comment);
        const std::string tableComments = quoteIdentifier(kTableComments);
        const std::string columnComments = quoteIdentifier(kColumnComments);
        steps.push_back("CREATE TABLE IF NOT EXISTS " + tableComments +
                        " (OWNER VARCHAR2(128), TABLE_NAME VARCHAR2(128), TABLE_TYPE VARCHAR2(11), "
                        "COMMENTS VARCHAR2(4000))");
        steps.push_back("CREATE TABLE IF NOT EXISTS " + columnComments +
                        " (OWNER VARCHAR2(128), TABLE_NAME VARCHAR2(128), COLUMN_NAME "
                        "VARCHAR2(128), COMMENTS VARCHAR2(4000))");
        const std::string ofTable = " WHERE OWNER IS " + owner + " AND TABLE_NAME = " + table;
        // No column names the table itself, whose comment row is always written with TABLE_TYPE
        // 'TABLE'; otherwise the row of that one column is replaced.
        if (change.column.empty()) {
            steps.push_back("DELETE FROM " + tableComments + ofTable);
            steps.push_back("INSERT INTO " + tableComments + " VALUES (" + owner + ", " + table +
                            ", 'TABLE', " + text + ")");
            return;
        }
        const std::string column = quoteText(change.column);
        steps.push_back("DELETE FROM " + columnComments + ofTable + " AND COLUMN_NAME = " + column);
        steps.push_back("INSERT INTO " + columnComments + " VALUES (" + owner + ", " + table +
                        ", " + column + ", " + text + ")");
    }

    static std::string columnNames(const std::vector<const ColumnDef*>& columns) {
        std::string sql;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            sql += (i ? ", " : "") + quoteIdentifier(columns[i]->name);
        }
        return sql;
    }

    // Checked before any SQL is written; for example two values for three columns is ORA-00947,
    // four is ORA-00913.
    static void sameCount(std::size_t values, std::size_t columns) {
        if (values != columns) {
            throw SyntaxError(values < columns ? "ORA-00947: not enough values"
                                               : "ORA-00913: too many values");
        }
    }

    // INSERT ... SELECT passes through storedRows; INSERT ... VALUES coerces and fits each value
    // to its column, with nextvalsOfRow_ cleared so the row takes each sequence's NEXTVAL once.
    std::string insert(const Statement& s) {
        const auto columns = insertedColumns(*s.target, s.columns);
        const std::string sql = "INSERT INTO " + quoteIdentifier(s.target->storageName) + " (" +
                                columnNames(columns) + ") ";
        if (s.select) {
            sameCount(s.select->items.size(), columns.size());
            return sql + storedRows(*s.select, columns, s.target->storageName);
        }
        sameCount(s.values.size(), columns.size());
        nextvalsOfRow_.clear();
        std::string values;
        for (std::size_t i = 0; i < s.values.size(); ++i) {
            values += (i ? ", " : "") + stored(*s.values[i], *columns[i], s.target->storageName);
        }
        return sql + "VALUES (" + values + ")";
    }

    // The rows of INSERT ... SELECT, each value as its column keeps it.
    std::string storedRows(const Select& rows, const std::vector<const ColumnDef*>& columns,
                           const std::string& table) {
        // Items are read back by output name, so the names must all differ for that to work.
        std::set<std::string> names;
        for (const auto& item : rows.items) {
            names.insert(item.outputName);
        }
        if (names.size() != rows.items.size()) {
            // When two items share a name they cannot be told apart by name, so the rows go in
            // without conversion or fitting.
            return select(rows);  // unnamed alike: taken as they come
        }
        std::string sql = "SELECT ";
        // sameCount has already made the counts equal, so each column has an item at the same
        // position.
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const SelectItem& item = rows.items[i];
            // Each value is read from the wrapped query as "$ROW".name, converted from the item's
            // type to the column's, then fitted.
            const std::string value = converted("\"$ROW\"." + quoteIdentifier(item.outputName),
                                                item.expr->type, columns[i]->type);
            sql += (i ? ", " : "") + fitted(value, *columns[i], table);
        }
        return sql + " FROM (" + select(rows) + ") AS \"$ROW\"";
    }

    std::string update(const Statement& s) {
        std::string sql = "UPDATE " + quoteIdentifier(s.target->storageName) + " AS " +
                          quoteIdentifier(s.target->alias) + " SET " +
                          assignments(s, s.columns, s.values);
        if (s.where) {
            sql += " WHERE " + expr(*s.where);
        }
        return sql;
    }

    // One SET list; nextvalsOfRow_ is cleared once, so all NEXTVALs of a sequence in the list
    // share one value per updated row. targetColumn gives the catalogue's column, whose own name
    // is the one written.
    std::string assignments(const Statement& s, const std::vector<std::string>& names,
                            const std::vector<ExprPtr>& values) {
        nextvalsOfRow_.clear();
        std::string sql;
        for (std::size_t i = 0; i < names.size(); ++i) {
            const ColumnDef* column = targetColumn(*s.target, names[i]);
            sql += (i ? ", " : "") + quoteIdentifier(column->name) + " = " +
                   stored(*values[i], *column, s.target->storageName);
        }
        return sql;
    }

    // --- values as a column keeps them ---------------------------------------------
    // A NUMBER(p,s) keeps s decimal places, rounded, and refuses more than p digits;
    // a VARCHAR2(n) refuses more than n bytes, an NVARCHAR2(n) (or CHAR) more than n
    // characters.
    std::string stored(const Expr& value, const ColumnDef& column, const std::string& table) {
        // Coerced to the column's type first, so the fitting functions see a value of that type.
        return fitted(coerce(value, column.type), column, table);
    }

    // A declared type without a size is left alone. NUMBER(p,s) becomes ora_fit_number(value, p,
    // s); VARCHAR2(n) or NVARCHAR2(n) becomes ora_fit_text(value, n, 1 when n counts characters
    // else 0, the quoted table and column name as a text for the error). Other kinds, such as
    // DATE, are left alone.
    static std::string fitted(const std::string& value, const ColumnDef& column,
                              const std::string& table) {
        const DeclaredType type = declaredType(column.declaredType);
        if (type.size == 0) {
            return value;
        }
        if (type.kind == DeclaredType::Kind::Number) {
            return "ora_fit_number(" + value + ", " + std::to_string(type.size) + ", " +
                   std::to_string(type.scale) + ")";
        }
        if (type.kind == DeclaredType::Kind::Text) {
            return "ora_fit_text(" + value + ", " + std::to_string(type.size) + ", " +
                   (type.inCharacters ? "1" : "0") + ", " +
                   quoteText(quotedColumnName(table + "." + column.name)) + ")";
        }
        return value;
    }

    // A value's SQL as another type, by Oracle's implicit conversion.
    static std::string converted(const std::string& sql, SqlType from, SqlType to) {
        // Unknown, as for a NULL or a parameter, is left for SQLite to take as it comes.
        if (from == to || from == SqlType::Unknown) {
            return sql;
        }
        if (from == SqlType::Text && to == SqlType::Number) {
            return "ora_to_number(" + sql + ")";
        }
        if (from == SqlType::Text && to == SqlType::Date) {
            return "ora_to_date(" + sql + ", NULL)";
        }
        // Only NUMBER and DATE become text; Blob and conversions between NUMBER and DATE fall
        // through and stay as they are.
        if (to == SqlType::Text && (from == SqlType::Number || from == SqlType::Date)) {
            return "ora_to_char(" + sql + ", NULL, " + (from == SqlType::Date ? "'D'" : "'N'") +
                   ")";
        }
        return sql;
    }

    // --- SELECT --------------------------------------------------------------------
    std::string source(const Source& src) {
        // An inline view is parenthesised and keeps its alias only when it has one. DUAL becomes a
        // one-row query with DUMMY = 'X', so it needs no table. A table is written by storage name
        // with its alias, which columnOf qualifies by.
        const std::string alias = quoteIdentifier(src.alias);
        if (src.subquery) {
            return "(" + select(*src.subquery) + ")" + (src.alias.empty() ? "" : " AS " + alias);
        }
        if (src.isDual) {
            return "(SELECT 'X' AS \"DUMMY\") AS " + alias;
        }
        return quoteIdentifier(src.storageName) + " AS " + alias;
    }

    // Joins conditions with AND; an empty list gives an empty text, so callers check before
    // writing WHERE or ON.
    static std::string conjunction(const std::vector<Expr*>& conditions, Generator& g) {
        std::string sql;
        for (const Expr* condition : conditions) {
            sql += (sql.empty() ? "" : " AND ") + g.expr(*condition);
        }
        return sql;
    }

    // A scalar subquery that could give more rows than one reads its only item
    // through ora_single_row, which turns a second row into ORA-01427; one that
    // aggregates without groups gives one row whatever happens. Its ROWNUM
    // conditions cut its rows before they are counted.
    static bool singleRowAsAggregate(const Select& s) {
        // True for one undistinct, ungrouped item that does not aggregate, the case that can give
        // more than one row; an aggregate without GROUP BY gives one row by itself.
        return s.items.size() == 1 && s.items[0].expr && !s.distinct && s.groupBy.empty() &&
               !s.having && !aggregates(*s.items[0].expr);
    }

    // Counts only aggregates used as such: a windowed call (with OVER) does not aggregate its
    // block. anyPart searches the parts of the expression.
    static bool aggregates(const Expr& e) {
        if (e.kind == ExprKind::Call && e.function && e.function->aggregate && !e.over) {
            return true;
        }
        return anyPart(e, [](const Expr& part) { return aggregates(part); });
    }

    // A query block alone: no WITH, no other queries of a compound, no ORDER BY or
    // row limit of its own.
    static bool isQueryBlock(const Select& s) {
        return s.with.empty() && s.setBranches.empty() && s.orderBy.empty() && !s.limit.count &&
               !s.limit.offset;
    }

    // Three ways: a query that cannot give more than one row is written as it stands; a plain
    // query block wraps each item in ora_single_row; anything else (WITH, compound, ORDER BY, row
    // limit, ROWNUM) is written in full and its single item read through ora_single_row outside,
    // so its ROWNUM and limits cut rows first.
    std::string scalarSubquery(const Select& s) {
        if (!singleRowAsAggregate(s)) {
            return select(s);
        }
        if (isQueryBlock(s) && !s.usesRownum) {
            return select(s, true);
        }
        return "SELECT ora_single_row(" + quoteIdentifier(s.items[0].outputName) + ") FROM (" +
               select(s) + ")";
    }

    // Three shapes. PERCENT, or WITH TIES under an ORDER BY, goes to rankedRows. A query block is
    // sorted unless it writes single-row items, which need no order, and takes its row limit. A
    // compound joins its members by their set operators, and its ORDER BY and limit apply to the
    // whole. WITH is put in front last, so it covers any shape.
    std::string select(const Select& s, bool singleRow = false) {
        std::string sql;
        if (s.limit.percent || (s.limit.withTies && !s.orderBy.empty())) {
            sql = rankedRows(s);
        } else if (s.setBranches.empty()) {
            sql = queryBlock(s, singleRow, !singleRow);
            sql += rowLimit(s);
        } else {
            sql = compoundMember(s, true);
            for (const auto& branch : s.setBranches) {
                sql += setOperatorWords(branch.op);
                sql += compoundMember(*branch.query, false);
            }
            sql += orderBy(s);
            sql += rowLimit(s);
        }
        if (!s.with.empty()) {
            sql.insert(0, with(s));
        }
        return sql;
    }

    // A query of a compound. SQLite takes only a bare query block there: anything
    // more goes in as a subquery.
    std::string compoundMember(const Select& s, bool head) {
        // The head is the compound's own Select, whose ORDER BY and limit belong to the whole
        // compound, so only ROWNUM sends it into a subquery; another member goes into a subquery
        // when it has anything beyond a query block.
        const bool bare = head ? !s.usesRownum : isQueryBlock(s) && !s.usesRownum;
        if (bare) {
            return queryBlock(s, false, false);
        }
        return "SELECT * FROM (" + (head ? queryBlock(s, false, false) : select(s)) + ")";
    }

    std::string orderBy(const Select& s) {
        if (s.orderBy.empty()) {
            return "";
        }
        return " ORDER BY " +
               orderList(s.orderBy, [&](const Expr& key) { return orderKey(s, key); });
    }

    template <typename Key>
    static std::string orderList(const std::vector<OrderItem>& items, Key key) {
        std::string sql;
        for (const auto& item : items) {
            // Oracle puts nulls last in ascending order and first in descending.
            const bool nullsFirst = item.nullsFirst.value_or(item.descending);
            sql += (sql.empty() ? "" : ", ") + key(*item.expr) +
                   (item.descending ? " DESC" : " ASC") +
                   (nullsFirst ? " NULLS FIRST" : " NULLS LAST");
        }
        return sql;
    }

    std::string orderList(const std::vector<OrderItem>& items) {
        return orderList(items, [this](const Expr& key) { return expr(key); });
    }

    // A compound sorts by the positions of its columns.
    std::string orderKey(const Select& s, const Expr& key) {
        // The alias must name an item of the select list; for example an alias naming the third
        // item is written as 3.
        if (!s.setBranches.empty() && key.meaning == NameMeaning::SelectAlias) {
            const auto item = std::ranges::find(s.items, key.column, &SelectItem::outputName);
            return std::to_string(item - s.items.begin() + 1);
        }
        return expr(key);
    }

    // --- row limits ----------------------------------------------------------------
    // OFFSET and FETCH FIRST n ROWS ONLY: a fraction is cut off, a negative count is
    // none, and a null offset or count gives no rows.
    std::string rowLimit(const Select& s) {
        // Neither part: no limit at all. Without a count the limit is -1, which SQLite takes as no
        // limit.
        const RowLimit& limit = s.limit;
        if (!limit.count && !limit.offset) {
            return "";
        }
        std::string count = limit.count ? wholeRows(*limit.count) : "-1";
        if (!limit.offset) {
            return " LIMIT " + count;
        }
        const std::string offset = wholeRows(*limit.offset);
        // A literal offset is known here; any other could be null at run time, and wholeRows would
        // make that 0, so the CASE turns the count to 0 and no rows come back.
        if (limit.offset->kind != ExprKind::Number) {
            count = "CASE WHEN " + expr(*limit.offset) + " IS NULL THEN 0 ELSE " + count + " END";
        }
        return " LIMIT " + count + " OFFSET " + offset;
    }

    // FETCH ... PERCENT or WITH TIES: every row numbered and ranked in the query's
    // order, and counted, then cut. WITH TIES keeps the rows that sort level with
    // the last one kept: those ranked no lower than its position. PERCENT keeps the
    // percentage of all rows, rounded up.
    std::string rankedRows(const Select& s) {
        const auto keys = [this, &s](bool onOutputs) {
            const std::string sql =
                orderList(s.orderBy, [&](const Expr& key) { return rankKey(s, key, onOutputs); });
            // Without an ORDER BY (a PERCENT fetch alone) the windows are ordered by NULL, so rows
            // are numbered as they come.
            return sql.empty() ? std::string("NULL") : sql;
        };
        const auto windows = [&keys](bool onOutputs) {
            const std::string order = keys(onOutputs);
            return ", ROW_NUMBER() OVER (ORDER BY " + order +
                   ") AS \"$RN\", RANK() OVER (ORDER BY " + order +
                   ") AS \"$RANK\", COUNT(*) OVER () AS \"$TOTAL\"";
        };
        std::string ranked;
        if (s.setBranches.empty() && !s.distinct) {
            // A plain block carries the windows in its own select list, where its sort keys read
            // as in that list; a compound or DISTINCT block has the windows put on top of its
            // output rows, sorted by the output names.
            ranked = queryBlock(s, false, false, [&] { return windows(false); });
        } else {
            ranked = "SELECT *" + windows(true) + " FROM (" + unsorted(s) + ")";
        }
        const RowLimit& limit = s.limit;
        const std::string offset = limit.offset ? wholeRows(*limit.offset) : "0";
        std::string count = wholeRows(*limit.count);
        if (limit.percent) {
            // A null percentage gives 0 rows through ifnull, and a negative one 0 through max.
            count = "ifnull(max(0, CAST(ora_ceil(\"$TOTAL\" * " + asNumber(*limit.count) +
                    " / 100.0) AS INTEGER)), 0)";
        }
        const std::string last = limit.withTies && !s.orderBy.empty() ? "\"$RANK\"" : "\"$RN\"";
        std::string sql = "SELECT ";
        for (std::size_t i = 0; i < s.items.size(); ++i) {
            sql += (i ? ", " : "") + quoteIdentifier(s.items[i].outputName);
        }
        // Only the items are selected, so $RN, $RANK and $TOTAL stay inside.
        sql += " FROM (" + ranked + ") WHERE \"$RN\" > " + offset + " AND " + last +
               " <= " + offset + " + " + count;
        if (limit.offset && limit.offset->kind != ExprKind::Number) {
            sql += " AND " + expr(*limit.offset) + " IS NOT NULL";
        }
        // Sorting by $RN gives the rows back in the query's own order.
        return sql + " ORDER BY \"$RN\"";
    }

    // The query without its ORDER BY and row limit.
    std::string unsorted(const Select& s) {
        if (s.setBranches.empty()) {
            return queryBlock(s, false, false);
        }
        std::string sql = compoundMember(s, true);
        for (const auto& branch : s.setBranches) {
            sql += setOperatorWords(branch.op) + compoundMember(*branch.query, false);
        }
        return sql;
    }

    // A sort key in the window of rankedRows: over the query's own rows, or over its
    // output columns (a compound, or DISTINCT) by their names.
    std::string rankKey(const Select& s, const Expr& key, bool onOutputs) {
        const SelectItem* item = nullptr;
        if (key.meaning == NameMeaning::SelectAlias) {
            item = &*std::ranges::find(s.items, key.column, &SelectItem::outputName);
        } else if (key.kind == ExprKind::Number) {
            const auto position = static_cast<std::size_t>(std::strtod(key.text.c_str(), nullptr));
            if (position < 1 || position > s.items.size()) {
                throw SyntaxError(
                    "ORA-01785: ORDER BY item must be the number of a SELECT-list "
                    "expression");
            }
            item = &s.items[position - 1];
        }
        if (!onOutputs) {
            return expr(item ? *item->expr : key);
        }
        if (!item) {
            throw SyntaxError(
                "Unsupported FETCH WITH TIES or PERCENT after DISTINCT sorted by an "
                "expression that is not a column of the query");
        }
        return quoteIdentifier(item->outputName);
    }

    // A literal goes through wholeRowCount. Anything else is cut toward zero by CAST, raised to 0
    // when negative and made 0 when null: for example 2.9 gives 2 and -3.5 gives 0.
    std::string wholeRows(const Expr& e) {
        if (e.kind == ExprKind::Number) {
            return wholeRowCount(e.text);
        }
        return "ifnull(max(0, CAST(" + asNumber(e) + " AS INTEGER)), 0)";
    }

    // --- query blocks ----------------------------------------------------------------
    // Items written after a query block's own, where its names read as they do in
    // its select list.
    using ExtraItems = std::function<std::string()>;

    // One query block, sorted by its ORDER BY when `sorted`.
    std::string queryBlock(const Select& s, bool singleRow, bool sorted,
                           const ExtraItems& extra = {}) {
        if (!s.usesRownum) {
            // FROM first: flattening an optional view decides how its columns read.
            const std::string rows = from(s);
            return selectList(s, singleRow, extra) + rows + where(s.plan.whereConditions) +
                   groupAndHaving(s) + (sorted ? orderBy(s) : "");
        }
        if (const auto count = rownumLimit(s)) {
            const std::string rows = from(s);
            return selectList(s, singleRow, extra) + rows + where(s.plan.whereConditions) +
                   " LIMIT " + *count;
        }
        return numberedRows(s, singleRow, sorted, extra);
    }

    std::string selectList(const Select& s, bool singleRow, const ExtraItems& extra = {}) {
        // Each row of a query takes its own NEXTVAL, so the set of sequences taken is cleared for
        // this list.
        nextvalsOfRow_.clear();
        std::string sql = s.distinct ? "SELECT DISTINCT " : "SELECT ";
        for (std::size_t i = 0; i < s.items.size(); ++i) {
            const std::string item = expr(*s.items[i].expr);
            sql += (i ? ", " : "") + (singleRow ? "ora_single_row(" + item + ")" : item) + " AS " +
                   quoteIdentifier(s.items[i].outputName);
        }
        // The extra items come after the block's items, so they cannot shift the positions of its
        // columns.
        return extra ? sql + extra() : sql;
    }

    std::string where(const std::vector<Expr*>& conditions) {
        return conditions.empty() ? "" : " WHERE " + conjunction(conditions, *this);
    }

    std::string groupAndHaving(const Select& s) {
        std::string sql;
        if (!s.groupBy.empty()) {
            sql += " GROUP BY ";
            for (std::size_t i = 0; i < s.groupBy.size(); ++i) {
                sql += (i ? ", " : "") + expr(*s.groupBy[i]);
            }
        }
        if (s.having) {
            sql += " HAVING " + expr(*s.having);
        }
        return sql;
    }

    // Three ways of writing FROM. A computed view read by a grouping is kept apart from it. ANSI
    // joins are written as the statement wrote them. Otherwise the sources kept in full come as a
    // comma list, and each optionally joined source, which the plan lists under outerJoins, is
    // LEFT JOINed on its conditions unless it flattens.
    std::string from(const Select& s) {
        if (const Source* view = computedViewOfGrouping(s)) {
            // LIMIT keeps SQLite from flattening the view into the grouping.
            return " FROM (" + select(*view->subquery) + " LIMIT -1) AS " +
                   quoteIdentifier(view->alias);
        }
        if (s.plan.ansiJoins) {
            return ansiFrom(s);
        }
        // Flattening an optional view decides how its columns read: the FROM list
        // is written before anything that names them.
        std::string sql = " FROM ";
        for (std::size_t i = 0; i < s.plan.preserved.size(); ++i) {
            sql += (i ? ", " : "") + source(*s.from[s.plan.preserved[i]]);
        }
        for (const auto& join : s.plan.outerJoins) {
            const Source& optional = *s.from[join.source];
            // When flattening succeeds the join is already in sql, written by flattenOptionalView.
            if (optional.subquery && flattenOptionalView(optional, join.onConditions, sql)) {
                continue;
            }
            sql +=
                " LEFT JOIN " + source(optional) + " ON " + conjunction(join.onConditions, *this);
        }
        return sql;
    }

    // The inline view that a grouping query reads alone, when the view computes
    // values. Flattened into the grouping, SQLite would compute each of them again
    // for the groups' output and for the sort, row after row; kept apart, it runs as
    // a co-routine whose rows carry them once computed. Only when nothing is lost:
    // the view would flatten (a plain query block), and the grouping's WHERE names
    // only computed columns of it, which no index of the view's tables could reach.
    static const Source* computedViewOfGrouping(const Select& s) {
        // Only a query with one source that is an inline view, no ROWNUM, and grouping or an
        // aggregate item qualifies.
        if (s.from.size() != 1 || !s.from[0]->subquery || s.usesRownum ||
            (s.groupBy.empty() && !std::ranges::any_of(s.items, [](const SelectItem& item) {
                 return item.expr && aggregates(*item.expr);
             }))) {
            return nullptr;
        }
        const Source& view = *s.from[0];
        const Select& v = *view.subquery;
        if (!isQueryBlock(v) || v.usesRownum || v.distinct || !v.groupBy.empty() || v.having ||
            std::ranges::any_of(v.items, [](const SelectItem& item) {
                return !item.expr || aggregates(*item.expr) || item.expr->over;
            })) {
            return nullptr;
        }
        const auto computed = [&v](const std::string& column) {
            const auto item = std::ranges::find(v.items, column, &SelectItem::outputName);
            return item != v.items.end() && isComputed(*item->expr);
        };
        // A view whose items are all plain columns or literals has nothing to compute again, so it
        // is left to flatten.
        if (!std::ranges::any_of(v.items,
                                 [](const SelectItem& item) { return isComputed(*item.expr); })) {
            return nullptr;
        }
        // With no WHERE conditions the check passes, since there is nothing an index could serve.
        for (const Expr* condition : s.plan.whereConditions) {
            if (!namesOnlyComputedColumns(*condition, view, computed)) {
                return nullptr;
            }
        }
        return &view;
    }

    // Names, literals and parameters cost nothing to read again; anything else, such as an
    // operator or a call, counts as computed.
    static bool isComputed(const Expr& e) {
        switch (e.kind) {
            case ExprKind::Name:
            case ExprKind::Number:
            case ExprKind::String:
            case ExprKind::Null:
            case ExprKind::Parameter:
                return false;
            default:
                return true;
        }
    }

    template <typename Computed>
    static bool namesOnlyComputedColumns(const Expr& e, const Source& view,
                                         const Computed& computed) {
        // A subquery anywhere in the condition refuses the whole condition.
        if (e.subquery) {
            return false;
        }
        if (e.kind == ExprKind::Name && e.source == &view) {
            return computed(e.column);
        }
        return !anyPart(
            e, [&](const Expr& part) { return !namesOnlyComputedColumns(part, view, computed); });
    }

    // JOIN as written. An item of a comma list that right or full joins goes in
    // parentheses: SQLite would join it with the whole list before it.
    std::string ansiFrom(const Select& s) {
        std::vector<std::string> items;
        bool keepsRightRows = false;
        for (const auto& src : s.from) {
            if (src->join == JoinKind::None) {
                if (keepsRightRows) {
                    items.back() = "(" + items.back() + ")";
                }
                items.push_back(source(*src));
                keepsRightRows = false;
                continue;
            }
            keepsRightRows |= src->join == JoinKind::Right || src->join == JoinKind::Full;
            items.back() += joinWord(src->join) + source(*src);
            if (src->on) {
                items.back() += " ON " + expr(*src->on);
            }
        }
        if (keepsRightRows && items.size() > 1) {
            items.back() = "(" + items.back() + ")";
        }
        std::string sql = " FROM ";
        for (std::size_t i = 0; i < items.size(); ++i) {
            sql += (i ? ", " : "") + items[i];
        }
        return sql;
    }

    // OVER (PARTITION BY ... ORDER BY ... frame); without a frame SQLite's default
    // is Oracle's: RANGE BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW when ordered,
    // the whole partition when not.
    std::string overClause(const Expr& e) {
        std::string sql = " OVER (";
        for (std::size_t i = 0; i < e.partitionBy.size(); ++i) {
            sql += (i ? ", " : "PARTITION BY ") + expr(*e.partitionBy[i]);
        }
        if (!e.overOrderBy.empty()) {
            sql += (e.partitionBy.empty() ? "ORDER BY " : " ORDER BY ") + orderList(e.overOrderBy);
        }
        if (e.frame) {
            const WindowFrame& frame = *e.frame;
            sql += std::string(frame.range ? " RANGE" : " ROWS") + " BETWEEN " +
                   frameBound(frame.start, frame.startOffset.get()) + " AND " +
                   frameBound(frame.end, frame.endOffset.get());
        }
        return sql + ")";
    }

    // An offset is written as a number; a bound without one, such as UNBOUNDED or CURRENT ROW,
    // gets an empty text.
    std::string frameBound(FrameBound bound, const Expr* offset) {
        return frameBoundWords(bound, offset ? asNumber(*offset) : "");
    }

    static const char* joinWord(JoinKind kind) {
        switch (kind) {
            case JoinKind::Left:
                return " LEFT JOIN ";
            case JoinKind::Right:
                return " RIGHT JOIN ";
            case JoinKind::Full:
                return " FULL JOIN ";
            default:
                // Inner and any other kind of join share the plain JOIN.
                return " JOIN ";
        }
    }

    // --- ROWNUM ----------------------------------------------------------------------
    // ROWNUM numbers the rows that pass WHERE, before grouping and sorting; a
    // condition on it keeps the first rows (see Analyzer: rownumCondition). When the
    // conditions only cut the rows to a count and nothing groups or sorts, the count
    // is a LIMIT.
    std::optional<std::string> rownumLimit(const Select& s) {
        if (!rownumIsACount(s)) {
            return std::nullopt;
        }
        std::vector<std::string> counts;
        for (const Expr* condition : s.plan.rownumConditions) {
            const auto [op, value] = rownumComparison(*condition);
            counts.push_back(rowCount(op, *value));
        }
        if (counts.size() == 1) {
            return counts[0];
        }
        std::string sql = "min(";
        for (std::size_t i = 0; i < counts.size(); ++i) {
            sql += (i ? ", " : "") + counts[i];
        }
        return sql + ")";
    }

    // How many first rows ROWNUM op value keeps.
    std::string rowCount(const std::string& op, const Expr& value) {
        if (value.kind == ExprKind::Number) {
            return firstRowsKept(op, value.text);
        }
        const std::string number = asNumber(value);
        const std::string rows =
            op == "<=" ? "ora_floor(" + number + ")" : "ora_ceil(" + number + ") - 1";
        return "ifnull(max(0, CAST(" + rows + " AS INTEGER)), 0)";
    }

    // The general case: the rows that pass WHERE numbered in a subquery, then
    // filtered, grouped and sorted outside it. Every column the rest of the query
    // reads of its sources comes out of the subquery.
    std::string numberedRows(const Select& s, bool singleRow, bool sorted,
                             const ExtraItems& extra) {
        const std::string view = "$ROWS" + std::to_string(++numberedViews_);
        const std::string rows = from(s);
        std::string inner = "SELECT ";
        for (const auto& [index, column] : columnsRead(s)) {
            const Source& src = *s.from[index];
            inner += (column == kRowId ? rowIdOf(src) : columnOf(src, column)) + " AS " +
                     quoteIdentifier(src.alias + "." + column) + ", ";
        }
        inner += "ROW_NUMBER() OVER () AS \"ROWNUM\"" + rows + where(s.plan.whereConditions);
        for (const auto& src : s.from) {
            numbered_[src.get()] = view;
        }
        // A stack, so that ROWNUM inside a nested numbered block reads its own subquery and the
        // outer one is found again once the inner is done.
        rownums_.push_back(view);
        std::string filter;
        const std::string rownum = quoteIdentifier(view) + ".\"ROWNUM\"";
        const auto number = [this](const Expr& e) { return asNumber(e); };
        const auto wholePart = [](const std::string& value) {
            return "CAST(" + value + " AS INTEGER)";
        };
        for (const Expr* condition : s.plan.rownumConditions) {
            filter += (filter.empty() ? " WHERE " : " AND ") +
                      rownumFilter(*condition, rownum, number, wholePart);
        }
        std::string sql = selectList(s, singleRow, extra) + " FROM (" + inner + ") AS " +
                          quoteIdentifier(view) + filter + groupAndHaving(s);
        if (sorted) {
            sql += orderBy(s);
        }
        // The mapping is undone so the same sources read directly again in any text written after
        // this block.
        rownums_.pop_back();
        for (const auto& src : s.from) {
            numbered_.erase(src.get());
        }
        return sql;
    }

    // --- conversions -------------------------------------------------------------------
    std::string asText(const Expr& e) {
        // A number literal's text comes from its own digits: the double it becomes
        // keeps 17 of them.
        if (e.kind == ExprKind::Number && !literalExceedsNumber(e.text)) {
            return db::quoteText(literalToText(e.text));
        }
        switch (e.type) {
            case SqlType::Date:
                return "ora_to_char(" + expr(e) + ", NULL, NULL, 'D')";
            case SqlType::Number:
                return "ora_to_char(" + expr(e) + ", NULL, NULL, 'N')";
            default:
                return expr(e);
        }
    }
    // Only text is converted; a number, date or unknown type is written as it is.
    std::string asNumber(const Expr& e) {
        return e.type == SqlType::Text ? "ora_to_number(" + expr(e) + ")" : expr(e);
    }
    std::string asDate(const Expr& e) {
        return e.type == SqlType::Text ? "ora_to_date(" + expr(e) + ", NULL, NULL)" : expr(e);
    }

    // --- expressions ------------------------------------------------------------------
    std::string parameter(const Expr& e) {
        // Inside a routine's read, :1, :2 ... stand for the call's arguments as written and are
        // put in parenthesised so their precedence holds; a position outside the arguments is
        // PLS-00306.
        if (routineArguments_) {
            const auto& arguments = routineArguments_->written;
            const std::size_t position = std::strtoul(e.text.c_str(), nullptr, 10);
            if (position < 1 || position > arguments.size()) {
                throw db::EngineError("PLS-00306: wrong number or types of arguments in call to '" +
                                      routineArguments_->routine + "'");
            }
            return "(" + arguments[position - 1] + ")";
        }
        // A name met again reuses its placeholder; for example :a, :b, :a gives ?1, ?2, ?1 and
        // parameters_ = [a, b].
        auto it = std::ranges::find(parameters_, e.text);
        if (it == parameters_.end()) {
            parameters_.push_back(e.text);
            it = parameters_.end() - 1;
        }
        return "?" + std::to_string(it - parameters_.begin() + 1);
    }

    std::string between(const Expr& e) {
        const std::string between = GeneratorBase::between(e);
        // A report's range on bound values is narrow. Without histograms SQLite
        // cannot know it and may scan around an index it should start from.
        if (!e.negated && isBoundValue(*e.args[1]) && isBoundValue(*e.args[2])) {
            return "likelihood(" + between + ", 0.001)";
        }
        return between;
    }

    // Both operands go through asText, so a number or date is matched as its Oracle text. The
    // ESCAPE expression is written as it is, and the whole test is parenthesised so it keeps its
    // precedence where it is placed.
    std::string like(const Expr& e) {
        std::string sql =
            "(" + asText(*e.args[0]) + (e.negated ? " NOT LIKE " : " LIKE ") + asText(*e.args[1]);
        if (e.args.size() > 2) {
            sql += " ESCAPE " + expr(*e.args[2]);
        }
        return sql + ")";
    }

    std::string name(const Expr& e) {
        switch (e.meaning) {
            case NameMeaning::Column:
                // A source read through a ROWNUM subquery is read by its column there.
                if (auto view = numbered_.find(e.source); view != numbered_.end()) {
                    return numberedColumn(view->second, *e.source, e.column);
                }
                return columnOf(*e.source, e.column);
            case NameMeaning::RowId:
                if (auto view = numbered_.find(e.source); view != numbered_.end()) {
                    // A rowid reads as text, whether from the table or through the ROWNUM
                    // subquery.
                    return "CAST(" + numberedColumn(view->second, *e.source, kRowId) + " AS TEXT)";
                }
                return "CAST(" + rowIdOf(*e.source) + " AS TEXT)";
            case NameMeaning::Rownum:
                assert(!rownums_.empty() && "ROWNUM is read in a numbered query block");
                return quoteIdentifier(rownums_.back()) + ".\"ROWNUM\"";
            case NameMeaning::JoinColumn:
                return expr(*e.joined);
            case NameMeaning::NextVal:
            // For example INSERT VALUES (s.NEXTVAL, s.NEXTVAL) writes ora_nextval for the first
            // and ora_currval for the second, so both hold one value; CURRVAL always reads.
            case NameMeaning::CurrVal: {
                // A row takes one value of a sequence, however many times it names
                // NEXTVAL: the first takes it, the others read it.
                const bool next =
                    e.meaning == NameMeaning::NextVal && nextvalsOfRow_.insert(e.column).second;
                const auto [owner, sequence] = ownerAndName(e.column);
                return std::string(next ? "ora_nextval(" : "ora_currval(") + owner + ", " +
                       sequence + ")";
            }
            case NameMeaning::User:
                return "ora_user()";
            case NameMeaning::Sysdate:
                return "ora_sysdate()";
            case NameMeaning::Routine:
                return routineCall(e);
            case NameMeaning::SelectAlias:
                return quoteIdentifier(e.column);
            case NameMeaning::Unresolved:
                break;
        }
        // Any unresolved name, or one of a meaning not handled above, is ORA-00904 with the parts
        // of the name joined.
        throw SyntaxError("ORA-00904: \"" + joinName(e.parts) + "\": invalid identifier");
    }

    // In order: a table being defined reads its columns bare; a flattened view reads the
    // expression behind the column; any other source is qualified by its alias, renamed when the
    // table was brought in by a flattened view.
    std::string columnOf(const Source& src, const std::string& column) {
        if (bareColumns_.contains(&src)) {
            return quoteIdentifier(column);
        }
        if (auto view = flattened_.find(&src); view != flattened_.end()) {
            return viewColumn(view->second, column);
        }
        return quoteIdentifier(aliasOf(src)) + "." + quoteIdentifier(column);
    }

    std::string rowIdOf(const Source& src) const {
        return quoteIdentifier(aliasOf(src)) + ".rowid";
    }

    // Inside the ROWNUM subquery a column's name is "alias.column" as one quoted identifier, as
    // numberedRows writes it.
    static std::string numberedColumn(const std::string& view, const Source& src,
                                      const std::string& column) {
        return quoteIdentifier(view) + "." + quoteIdentifier(src.alias + "." + column);
    }

    // What the routine reads follows its arguments as subqueries, where :1, :2...
    // stand for the arguments as written.
    std::string routineCall(const Expr& e) {
        std::string sql = "ora_call(" + quoteText(e.routine->name);
        RoutineArguments arguments{e.routine->name, {}};
        for (const auto& arg : e.args) {
            arguments.written.push_back(expr(*arg));
            sql += ", " + arguments.written.back();
        }
        for (const auto& read : e.routineReads) {
            const auto* outer = std::exchange(routineArguments_, &arguments);
            sql += ", (" + scalarSubquery(*read) + ")";
            routineArguments_ = outer;
        }
        return sql + ")";
    }

    std::string concatenation(const std::vector<const Expr*>& operands) {
        std::string sql = "ora_concat(";
        for (std::size_t i = 0; i < operands.size(); ++i) {
            const Expr& operand = *operands[i];
            // Dates and number literals are turned into their Oracle text here; other operands are
            // passed as they are.
            const bool asWritten =
                operand.type == SqlType::Date || operand.kind == ExprKind::Number;
            sql += (i ? ", " : "") + (asWritten ? asText(operand) : expr(operand));
        }
        return sql + ")";
    }

    // Division goes through ora_div; any other operator is wrapped in ora_num, and a date result
    // then in ora_date: for example date + 1 gives ora_date(ora_num(d + 1)). Text operands are
    // converted to numbers first.
    std::string arithmetic(const Expr& e) {
        const Expr& a = *e.args[0];
        const Expr& b = *e.args[1];
        if (e.text == "/") {
            return "ora_div(" + asNumber(a) + ", " + asNumber(b) + ")";
        }
        const std::string number =
            "ora_num(" + asNumber(a) + " " + e.text + " " + asNumber(b) + ")";
        return e.type == SqlType::Date ? "ora_date(" + number + ")" : number;
    }

    // x op ANY|ALL (a subquery): true, false or null as the comparisons with the
    // values decide. ANY is true when one comparison is, ALL false when one is;
    // otherwise a null comparison makes the answer null, and none at all makes ANY
    // false, ALL true.
    std::string quantifiedSubquery(const Expr& e) {
        const Expr& subject = *e.args[0];
        const SelectItem& item = e.subquery->items[0];
        const std::string rows = "$VALUES" + std::to_string(++numberedViews_);
        std::string value = quoteIdentifier(rows) + "." + quoteIdentifier(item.outputName);
        std::string left = expr(subject);
        const SqlType valueType = item.expr->type;
        if (subject.type == SqlType::Text &&
            (valueType == SqlType::Number || valueType == SqlType::Date)) {
            left = coerce(subject, valueType);
        } else if (valueType == SqlType::Text &&
                   (subject.type == SqlType::Number || subject.type == SqlType::Date)) {
            value = subject.type == SqlType::Number ? "ora_to_number(" + value + ")"
                                                    : "ora_to_date(" + value + ", NULL)";
        }
        const std::string comparison = "(" + left + " " + e.text + " " + value + ")";
        const std::string values =
            "SELECT 1 FROM (" + select(*e.subquery) + ") AS " + quoteIdentifier(rows);
        const std::string decided = e.all ? "NOT " + comparison : comparison;
        return "(CASE WHEN EXISTS (" + values + " WHERE " + decided + ") THEN " +
               (e.all ? "0" : "1") + " WHEN EXISTS (" + values + " WHERE " + comparison +
               " IS NULL) THEN NULL ELSE " + (e.all ? "1" : "0") + " END)";
    }

    // A call of a routine goes to routineCall. A built-in must have a SQLite side, or it is
    // ORA-00904. TO_CHAR of one number literal is the literal's own digits as text. Every other
    // call is written by the form its SQLite side gives.
    std::string call(const Expr& e) {
        if (e.routine) {
            return routineCall(e);
        }
        assert(e.function && "the analyser resolves every call");
        const SqliteFunction* function = findSqliteFunction(e.function->name);
        if (!function) {
            throw SyntaxError("ORA-00904: \"" + std::string(e.function->name) +
                              "\": invalid identifier");
        }
        if (e.function->name == std::string_view("TO_CHAR") && e.args.size() == 1 &&
            e.args[0]->kind == ExprKind::Number) {
            return asText(*e.args[0]);
        }
        switch (function->form) {
            case SqliteForm::Call:
            case SqliteForm::CallWithKind:
            case SqliteForm::CallWithKeyword:
                return functionCall(e, *function);
            case SqliteForm::DecimalCall:
                return "ora_num(" + functionCall(e, *function) + ")";
            case SqliteForm::Decode:
                return decode(e);
            case SqliteForm::ListAggregate:
                return listAggregate(e);
            case SqliteForm::RatioToReport: {
                const std::string value = asNumber(*e.args[0]);
                // Dividing by NULLIF makes a zero sum give NULL; for example values 1 and 3 in one
                // window give 0.25 and 0.75.
                return "ora_num(" + value + " * 1.0 / NULLIF(SUM(" + value + ")" + overClause(e) +
                       ", 0))";
            }
        }
        return "NULL";
    }

    // The third argument of ora_listagg is a code: D when DISTINCT, else -, then for each WITHIN
    // GROUP key A or D and F or L for where nulls go; the keys follow as arguments. For example
    // LISTAGG(DISTINCT n, ',') WITHIN GROUP (ORDER BY n DESC) gives 'DDF' and n. A missing
    // delimiter is NULL.
    std::string listAggregate(const Expr& e) {
        std::string order = e.distinct ? "D" : "-";
        std::string keys;
        for (const auto& item : e.withinGroup) {
            order += item.descending ? "D" : "A";
            order += item.nullsFirst.value_or(item.descending) ? "F" : "L";
            keys += ", " + expr(*item.expr);
        }
        const std::string delimiter = e.args.size() > 1 ? asText(*e.args[1]) : "NULL";
        const std::string sql = "ora_listagg(" + asText(*e.args[0]) + ", " + delimiter + ", " +
                                quoteText(order) + keys + ")";
        return e.over ? sql + overClause(e) : sql;
    }

    // The kind letters that CallWithKind passes after the arguments, or NULL for any other type.
    static const char* kindOf(const Expr& e) {
        switch (e.type) {
            case SqlType::Date:
                return "'D'";
            case SqlType::Text:
                return "'T'";
            case SqlType::Number:
                return "'N'";
            default:
                return "NULL";
        }
    }

    // Writes sqlName( [keyword,] [DISTINCT] arguments [, kind] ) [OVER ...]. The number of
    // arguments comes from the SQLite side: -1 passes all of the call's, a fixed count fills
    // missing ones with NULL and leaves out extra ones; for example a count of 3 with two
    // arguments gives f(a, b, NULL). Each argument is coerced to the type conversion gives for its
    // position.
    std::string functionCall(const Expr& e, const SqliteFunction& function) {
        std::string sql = std::string(function.sqlName) + "(";
        if (function.form == SqliteForm::CallWithKeyword) {
            sql += quoteText(e.text) + ", ";
        }
        if (e.star) {
            sql += "*";
        } else {
            if (e.distinct && e.function->aggregate) {
                sql += "DISTINCT ";
            }
            const std::size_t count = function.arguments < 0
                                          ? e.args.size()
                                          : static_cast<std::size_t>(function.arguments);
            for (std::size_t i = 0; i < count; ++i) {
                sql += (i ? ", " : "") +
                       (i < e.args.size() ? coerce(*e.args[i], conversion(e, i)) : "NULL");
            }
            if (function.form == SqliteForm::CallWithKind) {
                sql += std::string(", ") + kindOf(*e.args[0]);
            }
        }
        sql += ")";
        return e.over ? sql + overClause(e) : sql;
    }

    // --- optional inline views as joins -------------------------------------------
    // An outer-joined inline view whose tables hang together by primary keys from
    // one anchor table (no grouping, no aggregates) gives at most one row per
    // anchor row. It is joined as its tables instead of materialised: the anchor
    // outer-joined on the view's conditions, the view's filter as an EXISTS on the
    // anchor row, and the other tables by their keys. Its columns are its
    // expressions over those tables, null where the anchor did not match.
    struct FlattenedView {
        const Select* select;
        std::string anchorAlias;
    };

    // Unlike aggregates, a windowed call counts here too, since a window needs the view's rows as
    // a whole; only the arguments are searched.
    static bool isAggregate(const Expr& e) {
        if (e.kind == ExprKind::Call && e.function && (e.function->aggregate || e.over)) {
            return true;
        }
        return std::ranges::any_of(e.args, [](const ExprPtr& arg) { return isAggregate(*arg); });
    }

    // Only a plain query block over plain tables flattens: no DISTINCT, grouping, HAVING, joins of
    // its own, ROWNUM, or aggregate or windowed item.
    static bool isFlattenable(const Select& v) {
        if (v.distinct || !v.groupBy.empty() || v.having || !v.plan.outerJoins.empty() ||
            v.plan.ansiJoins || v.usesRownum || !isQueryBlock(v)) {
            return false;
        }
        const bool plainTables = std::ranges::all_of(v.from, [](const auto& source) {
            return !source->subquery && !source->isDual && !source->storageName.empty();
        });
        return plainTables && std::ranges::none_of(v.items, [](const SelectItem& item) {
                   return isAggregate(*item.expr);
               });
    }

    // The first item by that output name, or null when none has it.
    static const SelectItem* viewItem(const Select& v, const std::string& column) {
        for (const auto& item : v.items) {
            if (item.outputName == column) {
                return &item;
            }
        }
        return nullptr;
    }

    // The table of the view that the join conditions reach through the view's
    // columns, when it is exactly one.
    static const Source* anchorOf(const Source& view, const std::vector<Expr*>& conditions) {
        std::set<const Source*> anchors;
        bool usable = true;
        std::function<void(const Expr&)> visit = [&](const Expr& e) {
            if (e.meaning == NameMeaning::Column && e.source == &view) {
                const SelectItem* item = viewItem(*view.subquery, e.column);
                if (item && item->expr->kind == ExprKind::Name &&
                    item->expr->meaning == NameMeaning::Column && item->expr->scopeDepth == 0) {
                    anchors.insert(item->expr->source);
                } else {
                    usable = false;
                }
            }
            for (const auto& arg : e.args) {
                visit(*arg);
            }
        };
        for (const Expr* condition : conditions) {
            visit(*condition);
        }
        return usable && anchors.size() == 1 ? *anchors.begin() : nullptr;
    }

    // "reached.col = other.key": the table it brings in, when `key` is that table's
    // primary key and the table is not reached yet.
    static const Source* keyEdge(const Expr& condition, const std::set<const Source*>& reached) {
        if (condition.kind != ExprKind::Binary || condition.text != "=") {
            return nullptr;
        }
        const Expr& a = *condition.args[0];
        const Expr& b = *condition.args[1];
        if (a.meaning != NameMeaning::Column || b.meaning != NameMeaning::Column ||
            a.scopeDepth != 0 || b.scopeDepth != 0) {
            return nullptr;
        }
        for (const auto& [from, to] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
            if (reached.contains(from->source) && !reached.contains(to->source) &&
                !to->source->primaryKey.empty() &&
                db::equalsIgnoringCase(to->column, to->source->primaryKey)) {
                return to->source;
            }
        }
        return nullptr;
    }

    // Tables are taken in from the anchor by key equalities, pass after pass until none is added,
    // so the order of the conditions does not matter; every table of the view must be reached, or
    // nothing is written and no state changes. Then the view's tables are renamed view$table to
    // keep them apart from the outer sources. For example a view V over E and D with E.DEPT_ID =
    // D.ID, D's key, anchored on E writes LEFT JOIN E AS "V$E" ON ... then LEFT JOIN D AS "V$D" ON
    // the key.
    bool flattenOptionalView(const Source& view, const std::vector<Expr*>& onConditions,
                             std::string& sql) {
        const Select& v = *view.subquery;
        if (!isFlattenable(v)) {
            return false;
        }
        const Source* anchor = anchorOf(view, onConditions);
        if (!anchor) {
            return false;
        }
        std::set<const Source*> reached{anchor};
        std::vector<std::pair<const Source*, const Expr*>> chain;
        for (bool progress = true; progress;) {
            progress = false;
            for (const Expr* condition : v.plan.whereConditions) {
                if (const Source* next = keyEdge(*condition, reached)) {
                    reached.insert(next);
                    chain.emplace_back(next, condition);
                    progress = true;
                }
            }
        }
        if (reached.size() != v.from.size()) {
            return false;
        }
        for (const auto& source : v.from) {
            aliases_[source.get()] = view.alias + "$" + source->alias;
        }
        const std::string anchorAlias = aliases_[anchor];
        // Recorded before the ON conditions are written, since they name the view's columns and
        // columnOf must read them through the view.
        flattened_[&view] = {&v, anchorAlias};

        sql += " LEFT JOIN " + quoteIdentifier(anchor->storageName) + " AS " +
               quoteIdentifier(anchorAlias) + " ON " + conjunction(onConditions, *this);
        if (!v.plan.whereConditions.empty()) {
            // With one table the view's filter joins the ON itself; with more it becomes an EXISTS
            // over the other tables, so the anchor row matches only when the view would give a
            // row.
            if (v.from.size() == 1) {
                sql += " AND " + conjunction(v.plan.whereConditions, *this);
            } else {
                std::string others;
                for (const auto& source : v.from) {
                    if (source.get() != anchor) {
                        others += (others.empty() ? "" : ", ") +
                                  quoteIdentifier(source->storageName) + " AS " +
                                  quoteIdentifier(aliases_[source.get()]);
                    }
                }
                sql += " AND EXISTS (SELECT 1 FROM " + others + " WHERE " +
                       conjunction(v.plan.whereConditions, *this) + ")";
            }
        }
        for (const auto& [source, edge] : chain) {
            sql += " LEFT JOIN " + quoteIdentifier(source->storageName) + " AS " +
                   quoteIdentifier(aliases_[source]) + " ON " + expr(*edge);
        }
        return true;
    }

    // A plain column is its own expression, null when the anchor did not match. Anything else is
    // shown only when the anchor matched, as the materialised view's outer join would give; for
    // example 'Y' AS FLAG becomes CASE WHEN "V$E".rowid IS NOT NULL THEN 'Y' END.
    std::string viewColumn(const FlattenedView& view, const std::string& column) {
        const SelectItem* item = viewItem(*view.select, column);
        if (!item) {
            throw SyntaxError("ORA-00904: \"" + column + "\": invalid identifier");
        }
        const Expr& e = *item->expr;
        if (e.kind == ExprKind::Name && e.meaning == NameMeaning::Column) {
            return expr(e);
        }
        return "CASE WHEN " + quoteIdentifier(view.anchorAlias) + ".rowid IS NOT NULL THEN " +
               expr(e) + " END";
    }

    // The renamed alias of a table brought in by a flattened view, else the source's own.
    const std::string& aliasOf(const Source& source) const {
        auto it = aliases_.find(&source);
        return it == aliases_.end() ? source.alias : it->second;
    }

private:
    // numberedRows compares a column read with this name to write the rowid instead.
    static constexpr const char* kRowId = kRowIdColumn;
    // A query that gives no rows, used where a step is needed but nothing is to be done.
    static constexpr const char* kNothing = "SELECT NULL WHERE 0";

    // Parameter names in the order of their placeholders: ?1 is the first name.
    std::vector<std::string> parameters_;
    // In a routine's read: the routine and the arguments of its call, as written.
    struct RoutineArguments {
        std::string routine;
        std::vector<std::string> written;
    };
    // Null outside a routine's read, where parameters are the statement's own.
    const RoutineArguments* routineArguments_ = nullptr;
    std::map<const Source*, std::string> aliases_;
    std::map<const Source*, FlattenedView> flattened_;
    std::map<const Source*, std::string> numbered_;  // sources read through a ROWNUM subquery
    std::vector<std::string> rownums_;               // the ROWNUM subqueries being written
    // One counter for $ROWSn and $VALUESn, so every such name differs within a statement.
    int numberedViews_ = 0;
    std::set<const Source*> bareColumns_;  // a table being defined: its columns unqualified
    // Cleared by each writer of a row's values: a select list, a SET list and an inserted row.
    std::set<std::string> nextvalsOfRow_;  // the sequences whose NEXTVAL the row has taken
};

}  // namespace

// A fresh Generator for each statement, so no state of one translation reaches the next.
db::TranslatedStatement generateSqlite(const Statement& statement) {
    // The assert checks only in builds without NDEBUG; an unanalysed statement must not reach
    // here.
    assert(statement.analyzed && "generateSqlite takes an analysed statement");
    return Generator().run(statement);
}

}  // namespace oracle
