#include "SqliteGenerator.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>

#include "OracleFunctions.h"
#include "platform/db/ParameterList.h"
#include "platform/db/SqlText.h"
#include "platform/db/oracle/BuiltinFunctions.h"
#include "platform/db/oracle/Routines.h"
#include "platform/db/oracle/SyntaxError.h"

namespace oracle {

namespace {

using db::quoteIdentifier;
using db::quoteText;

class Generator {
public:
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
                out.returnsRows = false;
                out.atomic = true;
                if (out.steps.empty()) {
                    out.steps.push_back("SELECT NULL WHERE 0");
                }
                break;
            default:
                simpleStatement(statement, out.steps);
                out.returnsRows = false;
                break;
        }
        out.parameters = parameters_;
        return out;
    }

private:
    // --- statements ------------------------------------------------------------
    void block(const Statement& statement, std::vector<std::string>& steps) {
        for (const auto& inner : statement.block) {
            if (inner->kind == StatementKind::Block) {
                block(*inner, steps);
            } else if (inner->kind != StatementKind::Null) {
                simpleStatement(*inner, steps);
            }
        }
    }

    void simpleStatement(const Statement& s, std::vector<std::string>& steps) {
        switch (s.kind) {
            case StatementKind::Insert:
                steps.push_back(insert(s));
                break;
            case StatementKind::Update:
                steps.push_back(update(s));
                break;
            case StatementKind::Delete:
                steps.push_back("DELETE FROM " + quoteIdentifier(s.target->storageName) + " AS " +
                                quoteIdentifier(s.target->alias) +
                                (s.where ? " WHERE " + expr(*s.where) : ""));
                break;
            case StatementKind::Call:
                steps.push_back("SELECT " + routineCall(*s.call));
                break;
            case StatementKind::SetRole:
                steps.push_back("SELECT ora_call('SYS.SET_ROLE', " + quoteText(s.role) + ", " +
                                quoteText(s.password) + ")");
                break;
            case StatementKind::AlterSession:
                steps.push_back("SELECT ora_alter_session(" + quoteText(s.role) + ", " +
                                quoteText(s.password) + ")");
                break;
            default:
                break;
        }
    }

    const ColumnDef* targetColumn(const Source& target, const std::string& name) const {
        for (const auto& column : target.columns) {
            if (db::equalsIgnoringCase(column.name, name)) {
                return &column;
            }
        }
        return nullptr;
    }

    std::string insert(const Statement& s) {
        std::vector<const ColumnDef*> columns;
        if (s.columns.empty()) {
            for (const auto& column : s.target->columns) {
                columns.push_back(&column);
            }
        } else {
            for (const auto& name : s.columns) {
                columns.push_back(targetColumn(*s.target, name));
            }
        }
        std::string sql = "INSERT INTO " + quoteIdentifier(s.target->storageName) + " (";
        for (std::size_t i = 0; i < columns.size(); ++i) {
            sql += (i ? ", " : "") + quoteIdentifier(columns[i]->name);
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
            sql += (i ? ", " : "") + coerce(*s.values[i], columns[i]->type);
        }
        return sql + ")";
    }

    std::string update(const Statement& s) {
        std::string sql = "UPDATE " + quoteIdentifier(s.target->storageName) + " AS " +
                          quoteIdentifier(s.target->alias) + " SET ";
        for (std::size_t i = 0; i < s.columns.size(); ++i) {
            const ColumnDef* column = targetColumn(*s.target, s.columns[i]);
            sql += (i ? ", " : "") + quoteIdentifier(column->name) + " = " +
                   coerce(*s.values[i], column->type);
        }
        if (s.where) {
            sql += " WHERE " + expr(*s.where);
        }
        return sql;
    }

    // --- SELECT --------------------------------------------------------------------
    std::string source(const Source& src) {
        const std::string alias = quoteIdentifier(src.alias);
        if (src.subquery) {
            return "(" + select(*src.subquery) + ")" + (src.alias.empty() ? "" : " AS " + alias);
        }
        if (src.isDual) {
            return "(SELECT 'X' AS \"DUMMY\") AS " + alias;
        }
        return quoteIdentifier(src.storageName) + " AS " + alias;
    }

    static std::string conjunction(const std::vector<Expr*>& conditions, Generator& g) {
        std::string sql;
        for (const Expr* condition : conditions) {
            sql += (sql.empty() ? "" : " AND ") + g.expr(*condition);
        }
        return sql;
    }

    // A scalar subquery that could give more rows than one reads its only item
    // through ora_single_row, which turns a second row into ORA-01427; one that
    // aggregates without groups gives one row whatever happens.
    static bool singleRowAsAggregate(const Select& s) {
        return s.items.size() == 1 && s.items[0].expr && !s.distinct && s.groupBy.empty() &&
               !s.having && !aggregates(*s.items[0].expr);
    }

    static bool aggregates(const Expr& e) {
        if (e.kind == ExprKind::Call && e.function && e.function->aggregate && !e.over) {
            return true;
        }
        const auto any = [](const ExprPtr& part) { return part && aggregates(*part); };
        return std::any_of(e.args.begin(), e.args.end(), any) || any(e.caseOperand) ||
               any(e.elseExpr) ||
               std::any_of(e.whens.begin(), e.whens.end(),
                           [&](const auto& when) { return any(when.first) || any(when.second); });
    }

    std::string select(const Select& s, bool singleRow = false) {
        // FROM first: flattening an optional view decides how its columns read.
        std::string from = " FROM ";
        for (std::size_t i = 0; i < s.plan.preserved.size(); ++i) {
            from += (i ? ", " : "") + source(*s.from[s.plan.preserved[i]]);
        }
        for (const auto& join : s.plan.outerJoins) {
            const Source& optional = *s.from[join.source];
            if (optional.subquery && flattenOptionalView(optional, join.onConditions, from)) {
                continue;
            }
            from +=
                " LEFT JOIN " + source(optional) + " ON " + conjunction(join.onConditions, *this);
        }
        std::string sql = s.distinct ? "SELECT DISTINCT " : "SELECT ";
        for (std::size_t i = 0; i < s.items.size(); ++i) {
            const std::string item = expr(*s.items[i].expr);
            sql += (i ? ", " : "") + (singleRow ? "ora_single_row(" + item + ")" : item) + " AS " +
                   quoteIdentifier(s.items[i].outputName);
        }
        sql += from;
        if (!s.plan.whereConditions.empty()) {
            sql += " WHERE " + conjunction(s.plan.whereConditions, *this);
        }
        if (!s.groupBy.empty()) {
            sql += " GROUP BY ";
            for (std::size_t i = 0; i < s.groupBy.size(); ++i) {
                sql += (i ? ", " : "") + expr(*s.groupBy[i]);
            }
        }
        if (s.having) {
            sql += " HAVING " + expr(*s.having);
        }
        if (!s.orderBy.empty() && !singleRow) {
            sql += " ORDER BY " + orderList(s.orderBy);
        }
        return sql;
    }

    std::string orderList(const std::vector<OrderItem>& items) {
        std::string sql;
        for (const auto& item : items) {
            // Oracle puts nulls last in ascending order and first in descending.
            const bool nullsFirst = item.nullsFirst.value_or(item.descending);
            sql += (sql.empty() ? "" : ", ") + expr(*item.expr) +
                   (item.descending ? " DESC" : " ASC") +
                   (nullsFirst ? " NULLS FIRST" : " NULLS LAST");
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

    std::string frameBound(FrameBound bound, const Expr* offset) {
        switch (bound) {
            case FrameBound::UnboundedPreceding:
                return "UNBOUNDED PRECEDING";
            case FrameBound::Preceding:
                return asNumber(*offset) + " PRECEDING";
            case FrameBound::CurrentRow:
                return "CURRENT ROW";
            case FrameBound::Following:
                return asNumber(*offset) + " FOLLOWING";
            case FrameBound::UnboundedFollowing:
                return "UNBOUNDED FOLLOWING";
        }
        return "CURRENT ROW";
    }

    // --- conversions -------------------------------------------------------------------
    std::string asText(const Expr& e) {
        switch (e.type) {
            case SqlType::Date:
                return "ora_to_char(" + expr(e) + ", NULL, NULL, 'D')";
            case SqlType::Number:
                return "ora_to_char(" + expr(e) + ", NULL, NULL, 'N')";
            default:
                return expr(e);
        }
    }
    std::string asNumber(const Expr& e) {
        return e.type == SqlType::Text ? "ora_to_number(" + expr(e) + ")" : expr(e);
    }
    std::string asDate(const Expr& e) {
        return e.type == SqlType::Text ? "ora_to_date(" + expr(e) + ", NULL, NULL)" : expr(e);
    }
    std::string coerce(const Expr& e, SqlType target) {
        if (e.type == SqlType::Unknown || e.type == target) {
            return expr(e);
        }
        switch (target) {
            case SqlType::Text:
                return asText(e);
            case SqlType::Number:
                return asNumber(e);
            case SqlType::Date:
                return asDate(e);
            default:
                return expr(e);
        }
    }

    // Oracle's implicit conversion between two compared values: text gives way
    // to a number or a date.
    std::pair<std::string, std::string> comparable(const Expr& a, const Expr& b) {
        if (a.type == SqlType::Text && (b.type == SqlType::Number || b.type == SqlType::Date)) {
            return {coerce(a, b.type), expr(b)};
        }
        if (b.type == SqlType::Text && (a.type == SqlType::Number || a.type == SqlType::Date)) {
            return {expr(a), coerce(b, a.type)};
        }
        return {expr(a), expr(b)};
    }
    std::string comparableTo(const Expr& operand, const Expr& reference) {
        if (operand.type == SqlType::Text &&
            (reference.type == SqlType::Number || reference.type == SqlType::Date)) {
            return coerce(operand, reference.type);
        }
        return expr(operand);
    }

    // --- expressions ------------------------------------------------------------------
    std::string parameter(const std::string& name) {
        auto it = std::ranges::find(parameters_, name);
        if (it == parameters_.end()) {
            parameters_.push_back(name);
            it = parameters_.end() - 1;
        }
        return "?" + std::to_string(it - parameters_.begin() + 1);
    }

    std::string name(const Expr& e) {
        switch (e.meaning) {
            case NameMeaning::Column:
                if (auto view = flattened_.find(e.source); view != flattened_.end()) {
                    return viewColumn(view->second, e.column);
                }
                return quoteIdentifier(aliasOf(*e.source)) + "." + quoteIdentifier(e.column);
            case NameMeaning::RowId:
                return "CAST(" + quoteIdentifier(aliasOf(*e.source)) + ".rowid AS TEXT)";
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
        throw SyntaxError("ORA-00904: \"" + joinName(e.parts) + "\": invalid identifier");
    }

    std::string routineCall(const Expr& e) {
        std::string sql = "ora_call(" + quoteText(e.routine->name);
        for (const auto& arg : e.args) {
            sql += ", " + expr(*arg);
        }
        return sql + ")";
    }

    void concatenationOperands(const Expr& e, std::vector<const Expr*>& out) {
        if (e.kind == ExprKind::Binary && e.text == "||") {
            concatenationOperands(*e.args[0], out);
            concatenationOperands(*e.args[1], out);
        } else {
            out.push_back(&e);
        }
    }

    std::string binary(const Expr& e) {
        const Expr& a = *e.args[0];
        const Expr& b = *e.args[1];
        const std::string& op = e.text;
        if (op == "AND" || op == "OR") {
            return "(" + expr(a) + " " + op + " " + expr(b) + ")";
        }
        if (op == "||") {
            std::vector<const Expr*> operands;
            concatenationOperands(e, operands);
            std::string sql = "ora_concat(";
            for (std::size_t i = 0; i < operands.size(); ++i) {
                const Expr& operand = *operands[i];
                sql += (i ? ", " : "") +
                       (operand.type == SqlType::Date ? asText(operand) : expr(operand));
            }
            return sql + ")";
        }
        if (op == "/") {
            return "ora_div(" + asNumber(a) + ", " + asNumber(b) + ")";
        }
        if (op == "+" || op == "-" || op == "*") {
            const std::string number =
                "ora_num(" + asNumber(a) + " " + op + " " + asNumber(b) + ")";
            return e.type == SqlType::Date ? "ora_date(" + number + ")" : number;
        }
        auto [left, right] = comparable(a, b);
        return "(" + left + " " + op + " " + right + ")";
    }

    std::string decode(const Expr& e) {
        const Expr& subject = *e.args[0];
        std::string sql = "CASE";
        std::size_t i = 1;
        for (; i + 1 < e.args.size(); i += 2) {
            const Expr& search = *e.args[i];
            if (search.kind == ExprKind::Null ||
                (search.kind == ExprKind::String && search.text.empty())) {
                sql += " WHEN " + expr(subject) + " IS NULL";
            } else {
                auto [left, right] = comparable(subject, search);
                sql += " WHEN " + left + " IS " + right;
            }
            sql += " THEN " + coerce(*e.args[i + 1], e.type);
        }
        if (i < e.args.size()) {
            sql += " ELSE " + coerce(*e.args[i], e.type);
        }
        return sql + " END";
    }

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
                return "ora_num(" + value + " * 1.0 / NULLIF(SUM(" + value + ")" + overClause(e) +
                       ", 0))";
            }
        }
        return "NULL";
    }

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

    static SqlType conversion(const Expr& call, std::size_t index) {
        switch (call.function->argument(index)) {
            case ArgumentType::Text:
                return SqlType::Text;
            case ArgumentType::Number:
                return SqlType::Number;
            case ArgumentType::Date:
                return SqlType::Date;
            case ArgumentType::Result:
                return call.type;
            case ArgumentType::AsGiven:
                break;
        }
        return SqlType::Unknown;
    }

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

    std::string caseExpression(const Expr& e) {
        std::string sql = "CASE";
        if (e.caseOperand) {
            sql += " " + expr(*e.caseOperand);
        }
        for (const auto& [when, then] : e.whens) {
            sql += " WHEN " + (e.caseOperand ? comparableTo(*when, *e.caseOperand) : expr(*when)) +
                   " THEN " + coerce(*then, e.type);
        }
        if (e.elseExpr) {
            sql += " ELSE " + coerce(*e.elseExpr, e.type);
        }
        return sql + " END";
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

    static bool isAggregate(const Expr& e) {
        if (e.kind == ExprKind::Call && e.function && (e.function->aggregate || e.over)) {
            return true;
        }
        return std::ranges::any_of(e.args, [](const ExprPtr& arg) { return isAggregate(*arg); });
    }

    static bool isFlattenable(const Select& v) {
        if (v.distinct || !v.groupBy.empty() || v.having || !v.plan.outerJoins.empty()) {
            return false;
        }
        const bool plainTables = std::ranges::all_of(v.from, [](const auto& source) {
            return !source->subquery && !source->isDual && !source->storageName.empty();
        });
        return plainTables && std::ranges::none_of(v.items, [](const SelectItem& item) {
                   return isAggregate(*item.expr);
               });
    }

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
        flattened_[&view] = {&v, anchorAlias};

        sql += " LEFT JOIN " + quoteIdentifier(anchor->storageName) + " AS " +
               quoteIdentifier(anchorAlias) + " ON " + conjunction(onConditions, *this);
        if (!v.plan.whereConditions.empty()) {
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

    const std::string& aliasOf(const Source& source) const {
        auto it = aliases_.find(&source);
        return it == aliases_.end() ? source.alias : it->second;
    }

    static bool isBoundValue(const Expr& e) {
        if (e.kind == ExprKind::Parameter) {
            return true;
        }
        if (e.kind == ExprKind::Binary && (e.text == "+" || e.text == "-")) {
            return (isBoundValue(*e.args[0]) && e.args[1]->kind == ExprKind::Number) ||
                   (isBoundValue(*e.args[1]) && e.args[0]->kind == ExprKind::Number);
        }
        return false;
    }

public:
    std::string expr(const Expr& e) {
        switch (e.kind) {
            case ExprKind::Number:
                if (!std::isfinite(std::strtod(e.text.c_str(), nullptr))) {
                    throw db::EngineError("ORA-01426: numeric overflow");
                }
                return e.text;
            case ExprKind::String:
                return e.text.empty() ? "NULL" : quoteText(e.text);
            case ExprKind::Null:
                return "NULL";
            case ExprKind::Name:
                return name(e);
            case ExprKind::Parameter:
                return parameter(e.text);
            case ExprKind::Unary:
                if (e.text == "NOT") {
                    return "(NOT " + expr(*e.args[0]) + ")";
                }
                return "(" + e.text + asNumber(*e.args[0]) + ")";
            case ExprKind::Binary:
                return binary(e);
            case ExprKind::Call:
                return call(e);
            case ExprKind::Case:
                return caseExpression(e);
            case ExprKind::Exists:
                return "EXISTS (" + select(*e.subquery) + ")";
            case ExprKind::InSubquery:
                return "(" + expr(*e.args[0]) + (e.negated ? " NOT IN (" : " IN (") +
                       select(*e.subquery) + "))";
            case ExprKind::InList: {
                std::string sql = "(" + expr(*e.args[0]) + (e.negated ? " NOT IN (" : " IN (");
                for (std::size_t i = 1; i < e.args.size(); ++i) {
                    sql += (i > 1 ? ", " : "") + comparableTo(*e.args[i], *e.args[0]);
                }
                return sql + "))";
            }
            case ExprKind::Between: {
                const Expr& subject = *e.args[0];
                const Expr& low = *e.args[1];
                const std::string left =
                    subject.type == SqlType::Text &&
                            (low.type == SqlType::Number || low.type == SqlType::Date)
                        ? coerce(subject, low.type)
                        : expr(subject);
                const std::string lowText = comparableTo(low, subject);
                const std::string highText = comparableTo(*e.args[2], subject);
                const std::string between = "(" + left +
                                            (e.negated ? " NOT BETWEEN " : " BETWEEN ") + lowText +
                                            " AND " + highText + ")";
                // A report's range on bound values is narrow. Without histograms SQLite
                // cannot know it and may scan around an index it should start from.
                if (!e.negated && isBoundValue(low) && isBoundValue(*e.args[2])) {
                    return "likelihood(" + between + ", 0.001)";
                }
                return between;
            }
            case ExprKind::Like: {
                std::string sql = "(" + asText(*e.args[0]) + (e.negated ? " NOT LIKE " : " LIKE ") +
                                  asText(*e.args[1]);
                if (e.args.size() > 2) {
                    sql += " ESCAPE " + expr(*e.args[2]);
                }
                return sql + ")";
            }
            case ExprKind::IsNull:
                return "(" + expr(*e.args[0]) + (e.negated ? " IS NOT NULL)" : " IS NULL)");
            case ExprKind::Subquery:
                return "(" + select(*e.subquery, singleRowAsAggregate(*e.subquery)) + ")";
        }
        return "NULL";
    }

private:
    std::vector<std::string> parameters_;
    std::map<const Source*, std::string> aliases_;
    std::map<const Source*, FlattenedView> flattened_;
};

}  // namespace

db::FieldType fieldTypeOf(SqlType type) {
    switch (type) {
        case SqlType::Number:
            return db::FieldType::Float;
        case SqlType::Text:
            return db::FieldType::Text;
        case SqlType::Date:
            return db::FieldType::Date;
        case SqlType::Blob:
            return db::FieldType::Blob;
        case SqlType::Boolean:
            return db::FieldType::Integer;
        case SqlType::Unknown:
            break;
    }
    return db::FieldType::Unknown;
}

db::TranslatedStatement generateSqlite(const Statement& statement) {
    assert(statement.analyzed && "generateSqlite takes an analysed statement");
    return Generator().run(statement);
}

}  // namespace oracle
