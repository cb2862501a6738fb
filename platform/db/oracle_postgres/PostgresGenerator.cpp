#include "PostgresGenerator.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include "PostgresFunctions.h"
#include "PostgresSchema.h"
#include "platform/db/EngineError.h"
#include "platform/db/ParameterList.h"
#include "platform/db/SqlText.h"
#include "platform/db/oracle/BuiltinFunctions.h"
#include "platform/db/oracle/FieldTypes.h"
#include "platform/db/oracle/GeneratorBase.h"
#include "platform/db/oracle/QueryWords.h"
#include "platform/db/oracle/Routines.h"
#include "platform/db/oracle/RownumShape.h"
#include "platform/db/oracle/StatementShape.h"
#include "platform/db/oracle/SyntaxError.h"

namespace oracle {

namespace {

using db::quoteIdentifier;
using db::quoteText;

const char* serverType(SqlType type) {
    switch (type) {
        case SqlType::Number:
            return "numeric";
        case SqlType::Text:
            return "text";
        case SqlType::Date:
            return "timestamp(0)";
        case SqlType::Blob:
            return "bytea";
        case SqlType::Boolean:
            return "boolean";
        case SqlType::Unknown:
            break;
    }
    return nullptr;
}

// A construct of the dialect that this back end does not write yet: refused by
// name, never written with another meaning.
[[noreturn]] void notWrittenYet(const std::string& construct) {
    throw SyntaxError("Unsupported on PostgreSQL yet: " + construct);
}

bool isWholeLiteral(const Expr& e) {
    return e.kind == ExprKind::Number && e.text.find_first_of(".eE") == std::string::npos;
}

class Generator : public GeneratorBase<Generator> {
    friend class GeneratorBase<Generator>;
    static constexpr const char* kNullSafeEquals = " IS NOT DISTINCT FROM ";

public:
    explicit Generator(const PostgresNames& names) : names_(names) {}

    db::TranslatedStatement run(const Statement& statement) {
        db::TranslatedStatement out;
        out.emptyTextIsNull = true;
        switch (statement.kind) {
            case StatementKind::Select:
                out.steps.push_back(select(*statement.select));
                out.returnsRows = true;
                for (const auto& item : statement.select->items) {
                    out.columns.push_back({item.outputName, fieldTypeOf(item.expr->type)});
                }
                break;
            case StatementKind::Block:
                block(statement, out.steps);
                if (out.steps.empty()) {
                    out.steps.push_back(kNothing);
                }
                out.returnsRows = false;
                // One step is atomic by itself, and may be a procedure that commits.
                out.atomic = out.steps.size() > 1;
                out.changesSession = true;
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
                auto steps = schemaSteps(statement);
                standAlone(std::move(steps), !parameters_.empty(), out);
                break;
            }
            default:
                simpleStatement(statement, out.steps);
                out.returnsRows = false;
                out.atomic = out.steps.size() > 1;
                out.changesSession = statement.kind == StatementKind::Call ||
                                     statement.kind == StatementKind::SetRole ||
                                     statement.kind == StatementKind::AlterSession;
                break;
        }
        out.parameters = parameters_;
        out.boundTexts = boundTexts_;
        return out;
    }

private:
    static constexpr const char* kNothing = "SELECT NULL WHERE false";

    // --- statements ----------------------------------------------------------------
    void simpleStatement(const Statement& s, std::vector<std::string>& steps) {
        switch (s.kind) {
            case StatementKind::Insert:
                steps.push_back(insert(s));
                break;
            case StatementKind::Update:
                steps.push_back(update(s));
                break;
            case StatementKind::Delete:
                steps.push_back("DELETE FROM " + s.target->storageName + " AS " +
                                quoteIdentifier(s.target->alias) +
                                (s.where ? " WHERE " + expr(*s.where) : ""));
                break;
            case StatementKind::Call: {
                const auto call = names_.routineCall(s.call->routine->name);
                steps.push_back((call.procedure ? "CALL " : "SELECT ") + routineCall(*s.call));
                break;
            }
            case StatementKind::SetRole:
                // The password is bound, never written: a failed check is logged
                // with its statement's text.
                steps.push_back("SELECT vorda_oracle.check_role_password(" + boundText(s.role) +
                                ", " + boundText(s.password) + ")");
                steps.push_back("SET ROLE " + quoteIdentifier(serverName(s.role)));
                break;
            case StatementKind::AlterSession:
                steps.push_back("SELECT vorda_oracle.alter_session(" + quoteText(s.role) + ", " +
                                quoteText(s.password) + ")");
                break;
            case StatementKind::Merge:
                merge(s, steps);
                break;
            default:
                break;
        }
    }

    // A table being defined names its columns bare in its checks and index keys.
    std::vector<std::string> schemaSteps(const Statement& s) {
        if (s.schema->tableSource) {
            bareColumns_.insert(s.schema->tableSource.get());
        }
        return postgresSchemaSteps(s,
                                   {[this](const Expr& e, SqlType type) { return stored(e, type); },
                                    [this](const Expr& e) { return expr(e); },
                                    [this](const Select& query) { return select(query); }});
    }

    std::string columnOf(const Source& target, const ColumnDef& column) const {
        return quoteIdentifier(names_.columnName(target.storageName, column.name));
    }

    std::string insert(const Statement& s) {
        nextvalsOfRow_.clear();
        const auto columns = insertedColumns(*s.target, s.columns);
        std::string sql = "INSERT INTO " + s.target->storageName + " (";
        for (std::size_t i = 0; i < columns.size(); ++i) {
            sql += (i ? ", " : "") + columnOf(*s.target, *columns[i]);
        }
        sql += ") ";
        if (s.select) {
            return sql + select(*s.select);
        }
        if (s.values.size() != columns.size()) {
            throw SyntaxError(s.values.size() < columns.size() ? "ORA-00947: not enough values"
                                                               : "ORA-00913: too many values");
        }
        sql += "VALUES (";
        for (std::size_t i = 0; i < s.values.size(); ++i) {
            sql += (i ? ", " : "") + stored(*s.values[i], columns[i]->type);
        }
        return sql + ")";
    }

    std::string update(const Statement& s) {
        std::string sql = "UPDATE " + s.target->storageName + " AS " +
                          quoteIdentifier(s.target->alias) + " SET " +
                          assignments(*s.target, s.columns, s.values);
        if (s.where) {
            sql += " WHERE " + expr(*s.where);
        }
        return sql;
    }

    std::string assignments(const Source& target, const std::vector<std::string>& columns,
                            const std::vector<ExprPtr>& values) {
        nextvalsOfRow_.clear();
        std::string sql;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const ColumnDef* column = targetColumn(target, columns[i]);
            sql += (i ? ", " : "") + columnOf(target, *column) + " = " +
                   stored(*values[i], column->type);
        }
        return sql;
    }

    // --- MERGE -------------------------------------------------------------------
    // Matched rows are updated, then the source rows that matched none are
    // inserted (ON cannot read an updated column, so the matching stands), then
    // the updated rows that DELETE WHERE picks, read as updated, are deleted. A
    // target row that two source rows match is ORA-30926. An updated row is a new
    // row version: the rows to delete are those versions, kept in a temporary
    // table between the steps.
    void merge(const Statement& s, std::vector<std::string>& steps) {
        const Merge& m = *s.merge;
        const Source& target = *s.target;
        const std::string table = target.storageName + " AS " + quoteIdentifier(target.alias);
        const std::string on = expr(*m.on);
        const std::string matched = m.updateWhere ? on + " AND " + expr(*m.updateWhere) : on;
        const std::string rowOf = quoteIdentifier(target.alias) + ".ctid";
        if (m.updates) {
            steps.push_back(
                "SELECT vorda_oracle.error('ORA-30926: unable to get a stable set of rows in "
                "the source tables') FROM " +
                table + ", " + source(*m.source) + " WHERE " + matched + " GROUP BY " + rowOf +
                " HAVING count(*) > 1 LIMIT 1");
            std::string update = "UPDATE " + table + " SET " +
                                 assignments(target, m.updateColumns, m.updateValues) + " FROM " +
                                 source(*m.source) + " WHERE " + matched;
            if (m.deleteWhere) {
                steps.push_back("CREATE TEMP TABLE IF NOT EXISTS \"ora$merged\" (id tid)");
                steps.push_back("DELETE FROM pg_temp.\"ora$merged\"");
                update = "WITH updated AS (" + update + " RETURNING " + rowOf + " AS id, " +
                         expr(*m.deleteWhere) +
                         " AS gone) INSERT INTO pg_temp.\"ora$merged\" SELECT id FROM updated"
                         " WHERE gone";
            }
            steps.push_back(update);
        }
        if (m.inserts) {
            steps.push_back(mergeInsert(s));
        }
        if (m.updates && m.deleteWhere) {
            steps.push_back("DELETE FROM " + table + " WHERE " + rowOf +
                            " IN (SELECT id FROM pg_temp.\"ora$merged\")");
        }
    }

    std::string mergeInsert(const Statement& s) {
        const Merge& m = *s.merge;
        const Source& target = *s.target;
        const auto columns = insertedColumns(target, m.insertColumns);
        nextvalsOfRow_.clear();
        std::string names;
        std::string values;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            names += (i ? ", " : "") + columnOf(target, *columns[i]);
            values += (i ? ", " : "") + stored(*m.insertValues[i], columns[i]->type);
        }
        return "INSERT INTO " + target.storageName + " (" + names + ") SELECT " + values +
               " FROM " + source(*m.source) + " WHERE NOT EXISTS (SELECT 1 FROM " +
               target.storageName + " AS " + quoteIdentifier(target.alias) + " WHERE " +
               expr(*m.on) + ")" + (m.insertWhere ? " AND " + expr(*m.insertWhere) : "");
    }

    // A value as a column or parameter of `target` takes it: converted, and typed
    // when it has no type of its own.
    std::string stored(const Expr& e, SqlType target) {
        return typed(coerce(e, target), e, target);
    }

    // A value of no known type (a bare null) takes the type of its target.
    static std::string typed(const std::string& sql, const Expr& e, SqlType target) {
        if (e.type == SqlType::Unknown && serverType(target)) {
            return "CAST(" + sql + " AS " + serverType(target) + ")";
        }
        return sql;
    }

    // --- SELECT ------------------------------------------------------------------------
    const std::string& aliasOf(const Source& source) {
        if (!source.alias.empty()) {
            return source.alias;
        }
        auto it = generatedAliases_.find(&source);
        if (it == generatedAliases_.end()) {
            it = generatedAliases_
                     .emplace(&source, "view$" + std::to_string(generatedAliases_.size() + 1))
                     .first;
        }
        return it->second;
    }

    std::string source(const Source& src) {
        const std::string alias = quoteIdentifier(aliasOf(src));
        if (src.subquery) {
            return "(" + select(*src.subquery) + ") AS " + alias;
        }
        if (src.isDual) {
            return "(SELECT 'X'::text AS \"DUMMY\") AS " + alias;
        }
        if (src.factored) {
            return quoteIdentifier(src.storageName) + " AS " + alias;
        }
        return src.storageName + " AS " + alias;
    }

    std::string conjunction(const std::vector<Expr*>& conditions) {
        std::string sql;
        for (const Expr* condition : conditions) {
            sql += (sql.empty() ? "" : " AND ") + expr(*condition);
        }
        return sql;
    }

    // The sources of this SELECT that an expression names.
    static void namedSources(const Expr& e, std::set<const Source*>& out) {
        if ((e.meaning == NameMeaning::Column || e.meaning == NameMeaning::RowId) &&
            e.scopeDepth == 0 && e.source) {
            out.insert(e.source);
        }
        for (const auto& arg : e.args) {
            namedSources(*arg, out);
        }
    }

    // JOIN as written; USING and NATURAL come as ON from the analyser.
    std::string ansiFrom(const Select& s) {
        std::string sql;
        for (const auto& src : s.from) {
            if (src->join == JoinKind::None) {
                sql += (sql.empty() ? " FROM " : ", ") + source(*src);
                continue;
            }
            sql += joinWord(src->join) + source(*src);
            if (src->join != JoinKind::Cross) {
                sql += " ON " + (src->on ? expr(*src->on) : std::string("true"));
            }
        }
        return sql;
    }

    static const char* joinWord(JoinKind kind) {
        switch (kind) {
            case JoinKind::Left:
                return " LEFT JOIN ";
            case JoinKind::Right:
                return " RIGHT JOIN ";
            case JoinKind::Full:
                return " FULL JOIN ";
            case JoinKind::Cross:
                return " CROSS JOIN ";
            default:
                return " JOIN ";
        }
    }

    // The FROM list: the preserved sources side by side, so that the planner
    // orders their joins freely, each with the sources outer-joined to it (or to
    // one of those) in a join of its own. An optional source is outer-joined to
    // one other source (ORA-01417); one whose conditions name no source or several
    // goes with the first preserved one.
    std::string fromList(const Select& s) {
        if (s.plan.ansiJoins) {
            return ansiFrom(s);
        }
        std::map<const Source*, std::size_t> rootOf;
        for (std::size_t i = 0; i < s.plan.preserved.size(); ++i) {
            rootOf[s.from[s.plan.preserved[i]].get()] = i;
        }
        std::vector<std::string> joins(s.plan.preserved.size());
        for (const auto& join : s.plan.outerJoins) {
            const Source* optional = s.from[join.source].get();
            std::set<const Source*> named;
            for (const Expr* condition : join.onConditions) {
                namedSources(*condition, named);
            }
            named.erase(optional);
            std::size_t root = 0;
            if (named.size() == 1 && rootOf.contains(*named.begin())) {
                root = rootOf[*named.begin()];
            }
            rootOf[optional] = root;
            joins[root] +=
                " LEFT JOIN " + source(*optional) + " ON " + conjunction(join.onConditions);
        }
        std::string from;
        for (std::size_t i = 0; i < s.plan.preserved.size(); ++i) {
            const std::string preserved = source(*s.from[s.plan.preserved[i]]);
            from +=
                (i ? ", " : "") + (joins[i].empty() ? preserved : "(" + preserved + joins[i] + ")");
        }
        return " FROM " + from;
    }

    // A query: one block, or a compound whose queries run left to right (Oracle's
    // set operators have equal precedence), each with the compound's column types;
    // then ORDER BY and the row limit.
    std::string select(const Select& s, const std::vector<SqlType>* columnTypes = nullptr) {
        std::string sql;
        if (s.limit.percent) {
            sql = percentOfRows(s, columnTypes);
        } else if (s.setBranches.empty()) {
            sql = queryBlock(s, columnTypes, true) + rowLimit(s);
        } else {
            sql = compound(s, columnTypes) + orderBy(s) + rowLimit(s);
        }
        return s.with.empty() ? sql : with(s) + sql;
    }

    // The queries of a compound, unsorted.
    std::string compound(const Select& s, const std::vector<SqlType>* columnTypes) {
        std::vector<SqlType> types;
        for (const auto& item : s.items) {
            types.push_back(item.expr->type);
        }
        const auto* own = columnTypes ? columnTypes : &types;
        std::string sql = "(" + queryBlock(s, own, false) + ")";
        for (const auto& branch : s.setBranches) {
            sql = "(" + sql + setOperatorWords(branch.op) + "(" + select(*branch.query, own) + "))";
        }
        return sql;
    }

    // A select item's name stands for it only as a whole sort key: within an
    // expression the item is written out.
    std::string orderBy(const Select& s) {
        if (s.orderBy.empty()) {
            return "";
        }
        sorted_.push_back(&s);
        std::string sql = " ORDER BY " + orderList(s.orderBy, true);
        sorted_.pop_back();
        return sql;
    }

    // One query block, sorted by its ORDER BY when `sorted`.
    std::string queryBlock(const Select& s, const std::vector<SqlType>* columnTypes, bool sorted) {
        if (s.usesRownum && !rownumIsACount(s)) {
            return numberedRows(s, columnTypes, sorted);
        }
        const std::string from = fromList(s);
        std::string sql = selectList(s, columnTypes) + from + where(s.plan.whereConditions) +
                          groupAndHaving(s) + (sorted ? orderBy(s) : "");
        return s.usesRownum ? sql + " LIMIT " + rownumCount(s) : sql;
    }

    // The select list; a null item of a compound takes the compound's type.
    std::string selectList(const Select& s, const std::vector<SqlType>* columnTypes) {
        nextvalsOfRow_.clear();
        std::string sql = s.distinct ? "SELECT DISTINCT " : "SELECT ";
        for (std::size_t i = 0; i < s.items.size(); ++i) {
            const Expr& e = *s.items[i].expr;
            const bool untyped = e.type == SqlType::Unknown || e.kind == ExprKind::Null ||
                                 (e.kind == ExprKind::String && e.text.empty());
            const char* type = columnTypes && untyped && i < columnTypes->size()
                                   ? serverType((*columnTypes)[i])
                                   : nullptr;
            sql += (i ? ", " : "") + (type ? "CAST(" + expr(e) + " AS " + type + ")" : item(e)) +
                   " AS " + quoteIdentifier(s.items[i].outputName);
        }
        return sql;
    }

    std::string where(const std::vector<Expr*>& conditions) {
        return conditions.empty() ? "" : " WHERE " + conjunction(conditions);
    }

    std::string groupAndHaving(const Select& s) {
        std::string sql;
        for (std::size_t i = 0; i < s.groupBy.size(); ++i) {
            sql += (i ? ", " : " GROUP BY ") + expr(*s.groupBy[i]);
        }
        if (s.having) {
            sql += " HAVING " + expr(*s.having);
        }
        return sql;
    }

    // --- ROWNUM ----------------------------------------------------------------------
    // How many first rows the conditions on ROWNUM keep (rownumIsACount).
    std::string rownumCount(const Select& s) {
        std::string sql;
        for (const Expr* condition : s.plan.rownumConditions) {
            const auto [op, value] = rownumComparison(*condition);
            sql += (sql.empty() ? "" : ", ") + rowCount(op, *value);
        }
        return s.plan.rownumConditions.size() == 1 ? sql : "least(" + sql + ")";
    }

    // How many first rows ROWNUM op value keeps.
    std::string rowCount(const std::string& op, const Expr& value) {
        if (value.kind == ExprKind::Number) {
            return firstRowsKept(op, value.text);
        }
        const std::string number = asNumber(value);
        const std::string rows = op == "<=" ? "floor(" + number + ")" : "ceil(" + number + ") - 1";
        return "CAST(coalesce(least(greatest(" + rows + ", 0), 9e18), 0) AS bigint)";
    }

    // The general case: the rows that pass WHERE numbered in a subquery, then
    // filtered, grouped and sorted outside it. Every column the rest of the query
    // reads of its sources comes out of the subquery.
    std::string numberedRows(const Select& s, const std::vector<SqlType>* columnTypes,
                             bool sorted) {
        const std::string view = "rows$" + std::to_string(++numberedViews_);
        std::string inner = "SELECT ";
        for (const auto& [index, name] : columnsRead(s)) {
            const Source& src = *s.from[index];
            inner += (name == kRowIdColumn ? rowId(src) : sourceColumn(src, name)) + " AS " +
                     quoteIdentifier(src.alias + "." + name) + ", ";
        }
        inner += "CAST(row_number() OVER () AS numeric) AS \"ROWNUM\"" + fromList(s) +
                 where(s.plan.whereConditions);
        for (const auto& src : s.from) {
            numbered_[src.get()] = view;
        }
        rownums_.push_back(view);
        std::string filter;
        const std::string rownum = quoteIdentifier(view) + ".\"ROWNUM\"";
        const auto number = [this](const Expr& e) { return asNumber(e); };
        const auto wholePart = [](const std::string& value) { return "trunc(" + value + ")"; };
        for (const Expr* condition : s.plan.rownumConditions) {
            filter += (filter.empty() ? " WHERE " : " AND ") +
                      rownumFilter(*condition, rownum, number, wholePart);
        }
        std::string sql = selectList(s, columnTypes) + " FROM (" + inner + ") AS " +
                          quoteIdentifier(view) + filter + groupAndHaving(s) +
                          (sorted ? orderBy(s) : "");
        rownums_.pop_back();
        for (const auto& src : s.from) {
            numbered_.erase(src.get());
        }
        return sql;
    }

    // OFFSET and FETCH FIRST: a fraction is cut off, a negative count is none, and
    // a null offset or count gives no rows. WITH TIES needs an order to tie in.
    std::string rowLimit(const Select& s) {
        const RowLimit& limit = s.limit;
        std::string sql;
        std::string count = limit.count ? wholeRows(*limit.count) : "";
        if (limit.offset) {
            sql += " OFFSET " + wholeRows(*limit.offset) + " ROWS";
            if (limit.offset->kind != ExprKind::Number) {
                count = "CASE WHEN " + expr(*limit.offset) + " IS NULL THEN 0" +
                        (count.empty() ? "" : " ELSE " + count) + " END";
            }
        }
        if (!count.empty()) {
            sql += " FETCH FIRST (" + count + ") ROWS " +
                   (limit.withTies && !s.orderBy.empty() ? "WITH TIES" : "ONLY");
        }
        return sql;
    }

    // FETCH ... PERCENT: every row numbered and ranked in the query's order and
    // counted, then cut to the percentage of all rows, rounded up (WITH TIES: and
    // the rows ranked level with the last one kept). The order reads the query's
    // output columns by position or name.
    std::string percentOfRows(const Select& s, const std::vector<SqlType>* columnTypes) {
        // A query block of its own numbers its rows by its own expressions; a
        // compound or DISTINCT by its output columns.
        const bool onOutputs = !s.setBranches.empty() || s.distinct || s.usesRownum;
        std::string keys;
        for (const auto& order : s.orderBy) {
            const bool nullsFirst = order.nullsFirst.value_or(order.descending);
            keys += (keys.empty() ? "" : ", ") + percentKey(s, *order.expr, onOutputs) +
                    (order.descending ? " DESC" : " ASC") +
                    (nullsFirst ? " NULLS FIRST" : " NULLS LAST");
        }
        const std::string over = keys.empty() ? " OVER ()" : " OVER (ORDER BY " + keys + ")";
        const std::string windows = ", row_number()" + over + " AS \"$RN\", rank()" + over +
                                    " AS \"$RANK\", count(*) OVER () AS \"$TOTAL\"";
        std::string ranked;
        if (!onOutputs) {
            const std::string from = fromList(s);
            ranked = selectList(s, columnTypes) + windows + from + where(s.plan.whereConditions) +
                     groupAndHaving(s);
        } else {
            const std::string rows = s.setBranches.empty() ? queryBlock(s, columnTypes, false)
                                                           : compound(s, columnTypes);
            ranked = "SELECT *" + windows + " FROM (" + rows + ") AS q";
        }
        const std::string offset = s.limit.offset ? wholeRows(*s.limit.offset) : "0";
        const std::string last = s.limit.withTies && !s.orderBy.empty() ? "\"$RANK\"" : "\"$RN\"";
        std::string sql = "SELECT ";
        for (std::size_t i = 0; i < s.items.size(); ++i) {
            sql += (i ? ", " : "") + quoteIdentifier(s.items[i].outputName);
        }
        sql += " FROM (" + ranked + ") AS r WHERE \"$RN\" > " + offset + " AND " + last +
               " <= " + offset + " + ceil(\"$TOTAL\" * greatest(" + asNumber(*s.limit.count) +
               ", 0) / 100)";
        if (s.limit.offset && s.limit.offset->kind != ExprKind::Number) {
            sql += " AND " + expr(*s.limit.offset) + " IS NOT NULL";
        }
        return sql + " ORDER BY \"$RN\"";
    }

    // A RANGE offset from a date counts days.
    std::string frameBound(FrameBound bound, const Expr* offset, bool days) {
        if (!offset) {
            return frameBoundWords(bound, "");
        }
        return frameBoundWords(
            bound, days ? "(" + asNumber(*offset) + " * interval '1 day')" : asNumber(*offset));
    }

    // A sort key of percentOfRows: a position or a select item's name is that
    // item, as an output column or as its expression.
    std::string percentKey(const Select& s, const Expr& key, bool onOutputs) {
        const SelectItem* item = nullptr;
        if (isWholeLiteral(key)) {
            const auto position = std::strtoul(key.text.c_str(), nullptr, 10);
            if (position < 1 || position > s.items.size()) {
                throw SyntaxError(
                    "ORA-01785: ORDER BY item must be the number of a SELECT-list expression");
            }
            item = &s.items[position - 1];
        } else if (key.meaning == NameMeaning::SelectAlias) {
            item = &*std::ranges::find(s.items, key.column, &SelectItem::outputName);
        }
        if (!onOutputs) {
            sorted_.push_back(&s);
            std::string sql = expr(item ? *item->expr : key);
            sorted_.pop_back();
            return sql;
        }
        if (!item) {
            notWrittenYet("FETCH ... PERCENT after DISTINCT sorted by an expression");
        }
        return quoteIdentifier(item->outputName);
    }

    std::string wholeRows(const Expr& e) {
        if (e.kind == ExprKind::Number) {
            return wholeRowCount(e.text);
        }
        return "CAST(coalesce(least(greatest(trunc(" + asNumber(e) + "), 0), 9e18), 0) AS bigint)";
    }

    // Sort keys with Oracle's nulls: last in ascending order, first in descending.
    // A whole number stands for a select item only in the query's own ORDER BY.
    std::string orderList(const std::vector<OrderItem>& items, bool positions = false) {
        std::string sql;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const auto& order = items[i];
            const bool nullsFirst = order.nullsFirst.value_or(order.descending);
            const Expr& e = *order.expr;
            const std::string key = positions && isWholeLiteral(e) ? e.text
                                    : positions && e.meaning == NameMeaning::SelectAlias
                                        ? quoteIdentifier(e.column)
                                        : expr(e);
            sql += (i ? ", " : "") + key + (order.descending ? " DESC" : " ASC") +
                   (nullsFirst ? " NULLS FIRST" : " NULLS LAST");
        }
        return sql;
    }

    // OVER (PARTITION BY ... ORDER BY ... frame). Without a frame PostgreSQL's
    // default is Oracle's: RANGE BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW when
    // ordered, the whole partition when not. `wholePartition` asks for the whole
    // partition in the order given (LISTAGG's WITHIN GROUP).
    std::string overClause(const Expr& e, const std::vector<OrderItem>& order,
                           bool wholePartition = false) {
        std::string sql = " OVER (";
        for (std::size_t i = 0; i < e.partitionBy.size(); ++i) {
            sql += (i ? ", " : "PARTITION BY ") + expr(*e.partitionBy[i]);
        }
        if (!order.empty()) {
            sql += (e.partitionBy.empty() ? "ORDER BY " : " ORDER BY ") + orderList(order);
        }
        if (wholePartition) {
            sql += " ROWS BETWEEN UNBOUNDED PRECEDING AND UNBOUNDED FOLLOWING";
        } else if (e.frame) {
            const WindowFrame& frame = *e.frame;
            const bool days = frame.range && !order.empty() && order[0].expr->type == SqlType::Date;
            sql += std::string(frame.range ? " RANGE" : " ROWS") + " BETWEEN " +
                   frameBound(frame.start, frame.startOffset.get(), days) + " AND " +
                   frameBound(frame.end, frame.endOffset.get(), days);
        }
        return sql + ")";
    }

    // A result column: a bare null is text, as Oracle reports it.
    std::string item(const Expr& e) {
        const std::string sql = expr(e);
        return e.type == SqlType::Unknown ? "CAST(" + sql + " AS text)" : sql;
    }

    // --- conversions ---------------------------------------------------------------------
    std::string asText(const Expr& e) {
        switch (e.type) {
            case SqlType::Date:
                return "vorda_oracle.to_char(" + expr(e) + ")";
            case SqlType::Number:
                return "vorda_oracle.to_text(" + expr(e) + ")";
            case SqlType::Unknown:
                return "CAST(" + expr(e) + " AS text)";
            default:
                return expr(e);
        }
    }
    std::string asNumber(const Expr& e) {
        if (e.type == SqlType::Text) {
            return "vorda_oracle.to_number(" + expr(e) + ")";
        }
        return "CAST(" + expr(e) + " AS numeric)";
    }
    std::string asDate(const Expr& e) {
        if (e.type == SqlType::Text) {
            return "vorda_oracle.to_date(" + expr(e) + ", NULL)";
        }
        if (e.type == SqlType::Number) {
            throw SyntaxError("ORA-00932: inconsistent datatypes: expected DATE got NUMBER");
        }
        return "CAST(" + expr(e) + " AS timestamp(0))";
    }

    // --- expressions ------------------------------------------------------------------
    std::string parameter(const Expr& e) {
        auto it = std::ranges::find(parameters_, e.text);
        if (it == parameters_.end()) {
            parameters_.push_back(e.text);
            it = parameters_.end() - 1;
        }
        const std::string placeholder = "$" + std::to_string(it - parameters_.begin() + 1);
        const char* type = serverType(e.type);
        return type ? "CAST(" + placeholder + " AS " + type + ")" : placeholder;
    }

    // A text the statement binds itself, in a statement of no parameters (SET
    // ROLE): its placeholder follows theirs.
    std::string boundText(const std::string& text) {
        assert(parameters_.empty() && "bound texts follow parameters that are all known");
        boundTexts_.push_back(text);
        return "CAST($" + std::to_string(parameters_.size() + boundTexts_.size()) + " AS text)";
    }

    std::string column(const Expr& e) {
        if (auto view = numbered_.find(e.source); view != numbered_.end()) {
            return quoteIdentifier(view->second) + "." +
                   quoteIdentifier(e.source->alias + "." + e.column);
        }
        return sourceColumn(*e.source, e.column);
    }

    std::string sourceColumn(const Source& source, const std::string& name) {
        if (bareColumns_.contains(&source)) {
            return quoteIdentifier(names_.columnName(source.storageName, name));
        }
        const std::string qualifier = quoteIdentifier(aliasOf(source)) + ".";
        if (source.subquery || source.isDual || source.factored) {
            return qualifier + quoteIdentifier(name);
        }
        return qualifier + quoteIdentifier(names_.columnName(source.storageName, name));
    }

    std::string rowId(const Source& source) {
        return "CAST(" + quoteIdentifier(aliasOf(source)) + ".ctid AS text)";
    }

    std::string like(const Expr& e) {
        // Oracle's LIKE has no escape character unless one is named.
        std::string sql = "(" + asText(*e.args[0]) + (e.negated ? " NOT LIKE " : " LIKE ") +
                          asText(*e.args[1]) + " ESCAPE ";
        sql += e.args.size() > 2 ? asText(*e.args[2]) : std::string("''");
        return sql + ")";
    }

    std::string name(const Expr& e) {
        switch (e.meaning) {
            case NameMeaning::Column:
                return column(e);
            case NameMeaning::RowId:
                if (auto view = numbered_.find(e.source); view != numbered_.end()) {
                    return quoteIdentifier(view->second) + "." +
                           quoteIdentifier(e.source->alias + "." + kRowIdColumn);
                }
                return rowId(*e.source);
            case NameMeaning::User:
                return "upper(session_user::text)";
            case NameMeaning::Sysdate:
                return "vorda_oracle.sysdate()";
            case NameMeaning::Routine:
                return routineCall(e);
            case NameMeaning::SelectAlias:
                if (!sorted_.empty()) {
                    const auto& items = sorted_.back()->items;
                    const auto item = std::ranges::find(items, e.column, &SelectItem::outputName);
                    if (item != items.end()) {
                        return expr(*item->expr);
                    }
                }
                return quoteIdentifier(e.column);
            case NameMeaning::Rownum:
                assert(!rownums_.empty() && "ROWNUM is read in a numbered query block");
                return quoteIdentifier(rownums_.back()) + ".\"ROWNUM\"";
            case NameMeaning::JoinColumn:
                return expr(*e.joined);
            case NameMeaning::NextVal:
            case NameMeaning::CurrVal: {
                // A row takes one value of a sequence, however many times it names
                // NEXTVAL: the first takes it, the others read it.
                const bool next =
                    e.meaning == NameMeaning::NextVal && nextvalsOfRow_.insert(e.column).second;
                return std::string(next ? "vorda_oracle.nextval(" : "vorda_oracle.currval(") +
                       quoteText(e.column) + "::regclass, " +
                       quoteText(joinName({e.parts.begin(), e.parts.end() - 1})) + ")";
            }
            case NameMeaning::Unresolved:
                break;
        }
        throw SyntaxError("ORA-00904: \"" + joinName(e.parts) + "\": invalid identifier");
    }

    // Arguments are converted to the types of the function's parameters, as Oracle
    // converts them for a stored routine.
    std::string routineCall(const Expr& e) {
        const auto call = names_.routineCall(e.routine->name);
        std::string sql = call.function + "(";
        for (std::size_t i = 0; i < e.args.size(); ++i) {
            const SqlType target = i < call.arguments.size() ? call.arguments[i] : SqlType::Unknown;
            sql += (i ? ", " : "") +
                   (target == SqlType::Unknown ? expr(*e.args[i]) : stored(*e.args[i], target));
        }
        return sql + ")";
    }

    std::string arithmetic(const Expr& e) {
        const Expr& a = *e.args[0];
        const Expr& b = *e.args[1];
        const std::string& op = e.text;
        if (a.type == SqlType::Date && b.type == SqlType::Date && op == "-") {
            return "vorda_oracle.days_between(" + expr(a) + ", " + expr(b) + ")";
        }
        if (a.type == SqlType::Date && (op == "+" || op == "-")) {
            return "vorda_oracle.add_days(" + expr(a) + ", " + (op == "-" ? "-" : "") +
                   asNumber(b) + ")";
        }
        if (b.type == SqlType::Date && op == "+") {
            return "vorda_oracle.add_days(" + expr(b) + ", " + asNumber(a) + ")";
        }
        // Within an Oracle number's range, as every result of arithmetic is.
        return "vorda_oracle.num(" + asNumber(a) + " " + op + " " + asNumber(b) + ")";
    }

    std::string concatenation(const std::vector<const Expr*>& operands) {
        std::string sql = "nullif(concat(";
        for (std::size_t i = 0; i < operands.size(); ++i) {
            sql += (i ? ", " : "") + asText(*operands[i]);
        }
        return sql + "), '')";
    }

    // x op ANY|ALL (a subquery), with Oracle's conversion of text to the subject's
    // number or date.
    std::string quantifiedSubquery(const Expr& e) {
        const Expr& subject = *e.args[0];
        const SelectItem& item = e.subquery->items[0];
        std::string value = "q." + quoteIdentifier(item.outputName);
        std::string left = expr(subject);
        const SqlType valueType = item.expr->type;
        if (subject.type == SqlType::Text &&
            (valueType == SqlType::Number || valueType == SqlType::Date)) {
            left = coerce(subject, valueType);
        } else if (valueType == SqlType::Text && subject.type == SqlType::Number) {
            value = "vorda_oracle.to_number(" + value + ")";
        } else if (valueType == SqlType::Text && subject.type == SqlType::Date) {
            value = "vorda_oracle.to_date(" + value + ", NULL)";
        }
        return "(" + left + " " + e.text + (e.all ? " ALL" : " ANY") + " (SELECT " + value +
               " FROM (" + select(*e.subquery) + ") AS q))";
    }

    std::string argument(const Expr& call, std::size_t index) {
        const Expr& arg = *call.args[index];
        const SqlType target = conversion(call, index);
        return target == SqlType::Unknown ? expr(arg) : stored(arg, target);
    }

    // Fills a template: {N} the Nth argument converted, {N:default} the same or
    // the default when the call leaves it out, {*} every argument, {k} the keyword
    // of the call (EXTRACT's field, TRIM's side: one the parser knows), {o} its
    // OVER clause.
    std::string fill(const Expr& e, std::string_view pattern) {
        std::string sql;
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            if (pattern[i] != '{') {
                sql += pattern[i];
                continue;
            }
            const auto end = pattern.find('}', i);
            const std::string_view slot = pattern.substr(i + 1, end - i - 1);
            i = end;
            if (slot == "k") {
                sql += e.text;
                continue;
            }
            if (slot == "o") {
                sql += e.over ? overClause(e, e.overOrderBy) : "";
                continue;
            }
            if (slot == "*") {
                for (std::size_t a = 0; a < e.args.size(); ++a) {
                    sql += (a ? ", " : "") + argument(e, a);
                }
                continue;
            }
            const auto colon = slot.find(':');
            const auto index = static_cast<std::size_t>(std::atoi(std::string(slot).c_str()));
            if (index < e.args.size()) {
                sql += argument(e, index);
            } else if (colon != std::string_view::npos) {
                sql += slot.substr(colon + 1);
            } else {
                sql += "NULL";
            }
        }
        return sql;
    }

    std::string aggregate(const Expr& e, const char* function) {
        std::string sql = std::string(function) + "(";
        if (e.star) {
            sql += "*";
        } else {
            sql += (e.distinct ? "DISTINCT " : "") + fill(e, "{*}");
        }
        sql += ")";
        return e.over ? sql + overClause(e, e.overOrderBy) : sql;
    }

    // LISTAGG: the values in the order of WITHIN GROUP, joined by the runtime.
    std::string listAggregate(const Expr& e) {
        std::string values = "array_agg(CAST(" + argument(e, 0) + " AS text)";
        if (e.over) {
            values += ")" + overClause(e, e.withinGroup, true);
        } else {
            values += e.withinGroup.empty() ? ")" : " ORDER BY " + orderList(e.withinGroup) + ")";
        }
        return "vorda_oracle.listagg(" + values + ", " +
               (e.args.size() > 1 ? argument(e, 1) : std::string("NULL")) + ", " +
               (e.distinct ? "true" : "false") + ")";
    }

    // GREATEST and LEAST: null when any argument is, as in Oracle.
    std::string extreme(const Expr& e, const char* function) {
        std::string anyNull;
        std::vector<std::string> args;
        for (std::size_t i = 0; i < e.args.size(); ++i) {
            args.push_back(argument(e, i));
            anyNull += (i ? " OR " : "") + args.back() + " IS NULL";
        }
        std::string sql = "CASE WHEN " + anyNull + " THEN NULL ELSE " + function + "(";
        for (std::size_t i = 0; i < args.size(); ++i) {
            sql += (i ? ", " : "") + args[i];
        }
        return sql + ") END";
    }

    // ROUND and TRUNC: a date to the unit of a format (the day by default), anything
    // else as a number to a count of places.
    std::string dateOrNumber(const Expr& e, const char* function) {
        const std::string format = e.args.size() > 1 ? coerce(*e.args[1], SqlType::Text) : "NULL";
        if (e.args[0]->type == SqlType::Date) {
            return std::string("vorda_oracle.") + function + "(" + expr(*e.args[0]) + ", " +
                   "CAST(" + format + " AS text))";
        }
        const std::string places =
            e.args.size() > 1 ? "vorda_oracle.whole(" + asNumber(*e.args[1]) + ", 1000)" : "0";
        return std::string(function) + "(" + asNumber(*e.args[0]) + ", " + places + ")";
    }

    // TO_CHAR by the type of the value; the NLS parameter, a third argument, names
    // the language of a date's month and day names.
    std::string toChar(const Expr& e) {
        const Expr& value = *e.args[0];
        if (e.args.size() < 2) {
            return value.type == SqlType::Unknown ? "CAST(NULL AS text)" : asText(value);
        }
        std::string rest = ", CAST(" + coerce(*e.args[1], SqlType::Text) + " AS text)";
        if (e.args.size() > 2) {
            rest += ", CAST(" + coerce(*e.args[2], SqlType::Text) + " AS text)";
        }
        switch (value.type) {
            case SqlType::Date:
                return "vorda_oracle.to_char(" + expr(value) + rest + ")";
            case SqlType::Number:
            case SqlType::Text:
                return "vorda_oracle.to_char(" + asNumber(value) + rest + ")";
            default:
                return "CAST(NULL AS text)";
        }
    }

    std::string toNumber(const Expr& e) {
        const Expr& value = *e.args[0];
        if (e.args.size() > 1) {
            return "vorda_oracle.to_number(" + asText(value) + ", CAST(" +
                   coerce(*e.args[1], SqlType::Text) + " AS text))";
        }
        return value.type == SqlType::Number ? expr(value) : asNumber(value);
    }

    std::string call(const Expr& e) {
        if (e.routine) {
            return routineCall(e);
        }
        assert(e.function && "the analyser resolves every call");
        const PostgresFunction* function = findPostgresFunction(e.function->name);
        if (!function) {
            notWrittenYet(std::string(e.function->name));
        }
        switch (function->form) {
            case PostgresForm::Template:
                return fill(e, function->text);
            case PostgresForm::Aggregate:
                return aggregate(e, function->text);
            case PostgresForm::ListAggregate:
                return listAggregate(e);
            case PostgresForm::Decode:
                return decode(e);
            case PostgresForm::Extreme:
                return extreme(e, function->text);
            case PostgresForm::DateOrNumber:
                return dateOrNumber(e, function->text);
            case PostgresForm::ToChar:
                return toChar(e);
            case PostgresForm::ToNumber:
                return toNumber(e);
        }
        return "NULL";
    }

private:
    const PostgresNames& names_;
    std::vector<std::string> parameters_;
    std::vector<std::string> boundTexts_;  // after the parameters: $n+1, ...
    std::map<const Source*, std::string> generatedAliases_;
    std::map<const Source*, std::string> numbered_;  // sources read through a ROWNUM subquery
    std::vector<std::string> rownums_;               // the ROWNUM subqueries being written
    int numberedViews_ = 0;
    std::vector<const Select*> sorted_;    // the queries whose ORDER BY is being written
    std::set<const Source*> bareColumns_;  // a table being defined: its columns unqualified
    std::set<std::string> nextvalsOfRow_;  // the sequences whose NEXTVAL the row has taken
};

}  // namespace

db::TranslatedStatement generatePostgres(const Statement& statement, const PostgresNames& names) {
    assert(statement.analyzed && "generatePostgres takes an analysed statement");
    return Generator(names).run(statement);
}

}  // namespace oracle
