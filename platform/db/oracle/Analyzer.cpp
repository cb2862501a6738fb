#include "Analyzer.h"

#include <algorithm>
#include <functional>
#include <set>

#include "BuiltinFunctions.h"
#include "SyntaxError.h"
#include "platform/db/ParameterList.h"

namespace oracle {

namespace {

[[noreturn]] void invalidIdentifier(const Name& name) {
    throw SyntaxError("ORA-00904: \"" + joinName(name) + "\": invalid identifier");
}

// One SELECT's view of its sources, chained to the enclosing SELECT for
// correlated names.
struct Scope {
    Select* select = nullptr;
    std::vector<Source*> sources;
    const Scope* parent = nullptr;
    bool allowSelectAliases = false;  // ORDER BY
};

class Analyzer {
public:
    Analyzer(const Catalog& catalog, const RoutineRegistry& routines,
             const ParameterTypeMap& parameterTypes)
        : catalog_(catalog), routines_(routines), parameterTypes_(parameterTypes) {}

    void statement(Statement& s) {
        switch (s.kind) {
            case StatementKind::Select:
                select(*s.select, nullptr);
                break;
            case StatementKind::Insert:
            case StatementKind::Update:
            case StatementKind::Delete:
                dml(s);
                break;
            case StatementKind::Block:
                for (auto& inner : s.block) {
                    statement(*inner);
                }
                break;
            case StatementKind::Call:
                callStatement(s);
                break;
            case StatementKind::SetRole:
            case StatementKind::AlterSession:
            case StatementKind::Null:
                break;
        }
    }

private:
    // --- sources -------------------------------------------------------------
    void resolveSource(Source& source) {
        if (source.subquery) {
            if (source.alias.empty()) {
                // Not nameable from the statement, but the back end needs a name.
                source.alias = "$INLINE" + std::to_string(++inlineViews_);
            }
            select(*source.subquery, nullptr);
            for (const auto& item : source.subquery->items) {
                source.columns.push_back(
                    {item.outputName, item.expr ? item.expr->type : SqlType::Unknown});
            }
            return;
        }
        if (source.alias.empty()) {
            source.alias = source.table.back();
        }
        if (source.table.size() == 1 && source.table[0] == "DUAL") {
            source.isDual = true;
            source.columns = {{"DUMMY", SqlType::Text}};
            return;
        }
        auto table = catalog_.findTable(source.table);
        if (!table) {
            throw SyntaxError("ORA-00942: table or view does not exist");
        }
        source.storageName = table->storageName;
        source.columns = table->columns;
        source.primaryKey = table->primaryKey;
    }

    // --- SELECT --------------------------------------------------------------
    void select(Select& s, const Scope* parent) {
        Scope scope{&s, {}, parent, false};
        std::set<std::string> aliases;
        for (auto& source : s.from) {
            resolveSource(*source);
            if (!source->subquery || !source->alias.empty()) {
                if (!aliases.insert(source->alias).second && !source->alias.empty()) {
                    throw SyntaxError("ORA-00918: column ambiguously defined: alias " +
                                      source->alias + " used twice");
                }
            }
            scope.sources.push_back(source.get());
        }
        expandStars(s, scope);
        for (auto& item : s.items) {
            expression(*item.expr, scope);
            item.outputName = outputName(item);
        }
        if (s.where) {
            expression(*s.where, scope);
        }
        for (auto& group : s.groupBy) {
            expression(*group, scope);
        }
        if (s.having) {
            expression(*s.having, scope);
        }
        refuseAnalytic(s.where.get());
        std::ranges::for_each(s.groupBy, [](const ExprPtr& group) { refuseAnalytic(group.get()); });
        refuseAnalytic(s.having.get());
        Scope orderScope = scope;
        orderScope.allowSelectAliases = true;
        for (auto& order : s.orderBy) {
            expression(*order.expr, orderScope);
        }
        planJoins(s, scope);
    }

    static std::string outputName(const SelectItem& item) {
        if (!item.alias.empty()) {
            return item.alias;
        }
        if (item.expr->kind == ExprKind::Name && item.expr->meaning == NameMeaning::Column) {
            return item.expr->column;
        }
        if (item.expr->kind == ExprKind::Name) {
            return item.expr->parts.back();
        }
        return item.expressionText;
    }

    void expandStars(Select& s, const Scope& scope) {
        std::vector<SelectItem> expanded;
        for (auto& item : s.items) {
            if (!item.star) {
                expanded.push_back(std::move(item));
                continue;
            }
            bool matched = false;
            for (Source* source : scope.sources) {
                if (!item.starQualifier.empty() && source->alias != item.starQualifier) {
                    continue;
                }
                matched = true;
                for (const auto& column : source->columns) {
                    SelectItem columnItem;
                    columnItem.expr = std::make_unique<Expr>(ExprKind::Name, s.offset);
                    columnItem.expr->parts = {source->alias, column.name};
                    expanded.push_back(std::move(columnItem));
                }
            }
            if (!matched) {
                invalidIdentifier({item.starQualifier});
            }
        }
        s.items = std::move(expanded);
    }

    // --- names ---------------------------------------------------------------
    static const ColumnDef* findColumn(const Source& source, const std::string& name) {
        // Catalogue columns follow the back end's spelling: compare without regard to
        // ASCII case. Columns of a subquery are Oracle names: compare exactly.
        for (const auto& column : source.columns) {
            if (source.subquery ? column.name == name : db::equalsIgnoringCase(column.name, name)) {
                return &column;
            }
        }
        return nullptr;
    }

    static Source* findSourceByAlias(const Scope& scope, const std::string& alias) {
        for (Source* source : scope.sources) {
            if (source->alias == alias) {
                return source;
            }
        }
        return nullptr;
    }

    void bindColumn(Expr& e, Source& source, const ColumnDef& column, int depth) {
        e.meaning = NameMeaning::Column;
        e.source = &source;
        e.column = column.name;
        e.type = column.type;
        e.scopeDepth = depth;
    }

    bool resolveUnqualified(Expr& e, const Scope& scope) {
        const std::string& name = e.parts[0];
        int depth = 0;
        for (const Scope* level = &scope; level; level = level->parent, ++depth) {
            Source* found = nullptr;
            const ColumnDef* foundColumn = nullptr;
            for (Source* source : level->sources) {
                if (const ColumnDef* column = findColumn(*source, name)) {
                    if (found) {
                        throw SyntaxError("ORA-00918: column ambiguously defined: " + name);
                    }
                    found = source;
                    foundColumn = column;
                }
            }
            if (found) {
                bindColumn(e, *found, *foundColumn, depth);
                return true;
            }
        }
        return false;
    }

    bool resolveQualified(Expr& e, const Scope& scope) {
        const std::string& qualifier = e.parts[0];
        const std::string& name = e.parts[1];
        int depth = 0;
        for (const Scope* level = &scope; level; level = level->parent, ++depth) {
            if (Source* source = findSourceByAlias(*level, qualifier)) {
                if (name == "ROWID") {
                    e.meaning = NameMeaning::RowId;
                    e.source = source;
                    e.type = SqlType::Text;
                    e.scopeDepth = depth;
                    return true;
                }
                const ColumnDef* column = findColumn(*source, name);
                if (!column) {
                    invalidIdentifier(e.parts);
                }
                bindColumn(e, *source, *column, depth);
                return true;
            }
        }
        return false;
    }

    bool resolveSelectAlias(Expr& e, const Scope& scope) {
        if (!scope.allowSelectAliases || e.parts.size() != 1) {
            return false;
        }
        for (const auto& item : scope.select->items) {
            if (item.outputName == e.parts[0]) {
                e.meaning = NameMeaning::SelectAlias;
                e.column = item.outputName;
                e.type = item.expr->type;
                return true;
            }
        }
        return false;
    }

    void name(Expr& e, const Scope& scope) {
        if (e.parts.size() == 1 && (e.parts[0] == "USER" || e.parts[0] == "SYSDATE")) {
            e.meaning = e.parts[0] == "USER" ? NameMeaning::User : NameMeaning::Sysdate;
            e.type = e.parts[0] == "USER" ? SqlType::Text : SqlType::Date;
            return;
        }
        if (e.parts.size() == 1 && e.parts[0] == "ROWID") {
            if (scope.sources.size() != 1) {
                throw SyntaxError("ORA-00918: column ambiguously defined: ROWID");
            }
            e.meaning = NameMeaning::RowId;
            e.source = scope.sources[0];
            e.type = SqlType::Text;
            return;
        }
        // A select-list alias wins in ORDER BY, as in Oracle.
        if (resolveSelectAlias(e, scope)) {
            return;
        }
        if (e.parts.size() == 1 && resolveUnqualified(e, scope)) {
            return;
        }
        if (e.parts.size() == 2 && resolveQualified(e, scope)) {
            return;
        }
        if (const Routine* routine = routines_.find(e.parts)) {
            if (e.outerJoin) {
                invalidIdentifier(e.parts);
            }
            e.meaning = NameMeaning::Routine;
            e.routine = routine;
            e.type = routine->returnType;
            return;
        }
        invalidIdentifier(e.parts);
    }

    // --- expressions ---------------------------------------------------------
    void expression(Expr& e, const Scope& scope) {
        for (auto& arg : e.args) {
            expression(*arg, scope);
        }
        switch (e.kind) {
            case ExprKind::Number:
                e.type = SqlType::Number;
                break;
            case ExprKind::String:
                e.type = SqlType::Text;
                break;
            case ExprKind::Null:
                break;
            case ExprKind::Name:
                name(e, scope);
                break;
            case ExprKind::Parameter: {
                auto it = parameterTypes_.find(e.text);
                e.type = it == parameterTypes_.end() ? SqlType::Unknown : it->second;
                break;
            }
            case ExprKind::Unary:
                e.type = e.text == "NOT" ? SqlType::Boolean : e.args[0]->type;
                break;
            case ExprKind::Binary:
                e.type = binaryType(e);
                break;
            case ExprKind::Call:
                call(e, scope);
                break;
            case ExprKind::Case:
                caseExpression(e, scope);
                break;
            case ExprKind::Exists:
            case ExprKind::InSubquery:
                select(*e.subquery, &scope);
                e.type = SqlType::Boolean;
                break;
            case ExprKind::Subquery:
                select(*e.subquery, &scope);
                if (e.subquery->items.size() != 1) {
                    throw SyntaxError("ORA-00913: too many values");
                }
                e.type = e.subquery->items[0].expr->type;
                break;
            case ExprKind::InList:
            case ExprKind::Between:
            case ExprKind::Like:
            case ExprKind::IsNull:
                e.type = SqlType::Boolean;
                break;
        }
    }

    static SqlType binaryType(const Expr& e) {
        const SqlType left = e.args[0]->type;
        const SqlType right = e.args[1]->type;
        if (e.text == "||") {
            return SqlType::Text;
        }
        if (e.text == "+" || e.text == "-") {
            if (left == SqlType::Date && right == SqlType::Date && e.text == "-") {
                return SqlType::Number;
            }
            if (left == SqlType::Date || (right == SqlType::Date && e.text == "+")) {
                return SqlType::Date;
            }
            return SqlType::Number;
        }
        if (e.text == "*" || e.text == "/") {
            return SqlType::Number;
        }
        return SqlType::Boolean;
    }

    void caseExpression(Expr& e, const Scope& scope) {
        if (e.caseOperand) {
            expression(*e.caseOperand, scope);
        }
        for (auto& [when, then] : e.whens) {
            expression(*when, scope);
            expression(*then, scope);
            if (e.type == SqlType::Unknown) {
                e.type = then->type;
            }
        }
        if (e.elseExpr) {
            expression(*e.elseExpr, scope);
            if (e.type == SqlType::Unknown) {
                e.type = e.elseExpr->type;
            }
        }
    }

    void call(Expr& e, const Scope& scope) {
        for (auto& partition : e.partitionBy) {
            expression(*partition, scope);
        }
        for (auto* order : {&e.overOrderBy, &e.withinGroup}) {
            for (auto& item : *order) {
                expression(*item.expr, scope);
            }
        }
        if (e.frame) {
            for (auto* offset : {&e.frame->startOffset, &e.frame->endOffset}) {
                if (*offset) {
                    expression(**offset, scope);
                }
            }
        }
        if (e.parts.size() == 1) {
            if (const BuiltinFunction* function = findBuiltinFunction(e.parts[0])) {
                builtinCall(e, *function);
                return;
            }
        }
        if (e.over) {
            missingWindowClause(e);
        }
        if (const Routine* routine = routines_.find(e.parts)) {
            e.routine = routine;
            e.meaning = NameMeaning::Routine;
            e.type = routine->returnType;
            return;
        }
        invalidIdentifier(e.parts);
    }

    [[noreturn]] static void missingWindowClause(const Expr& e) {
        throw SyntaxError("ORA-30484: missing window clause for this function: " +
                          joinName(e.parts));
    }

    static void builtinCall(Expr& e, const BuiltinFunction& function) {
        // The star of COUNT(*) stands for its argument.
        if (!function.takes(e.args.size() + (e.star && function.aggregate ? 1 : 0))) {
            throw SyntaxError("ORA-00909: invalid number of arguments for " +
                              std::string(function.name));
        }
        if (e.over ? function.analytic == Analytic::Never : function.analyticOnly()) {
            missingWindowClause(e);
        }
        if (e.over) {
            checkAnalyticClause(e, function.analytic);
        }
        if (!e.withinGroup.empty() && function.name != "LISTAGG") {
            throw SyntaxError("Unsupported WITHIN GROUP for " + std::string(function.name));
        }
        if (e.withinGroup.empty() && function.name == "LISTAGG") {
            throw SyntaxError("ORA-02000: missing WITHIN keyword");
        }
        if (function.name == "EXTRACT") {
            checkExtractField(e);
        }
        e.function = &function;
        e.type = resultType(function, e);
    }

    static void checkAnalyticClause(const Expr& e, Analytic analytic) {
        if (analytic == Analytic::Ordered && e.overOrderBy.empty()) {
            throw SyntaxError("ORA-30485: missing ORDER BY expression in the window clause");
        }
        if (analytic == Analytic::Unordered && !e.overOrderBy.empty()) {
            throw SyntaxError("ORA-30487: ORDER BY not allowed here");
        }
        // A window of values (RANGE n PRECEDING) lies along one ordering value.
        const bool byValue =
            e.frame && e.frame->range && (e.frame->startOffset || e.frame->endOffset);
        if ((e.frame && analytic != Analytic::Framed) || (byValue && e.overOrderBy.size() != 1)) {
            throw SyntaxError("ORA-30486: invalid window aggregation group in the window clause");
        }
    }

    // Analytic functions are computed once the rows are chosen and grouped: not
    // in WHERE, GROUP BY or HAVING (subqueries there have their own).
    static void refuseAnalytic(const Expr* e) {
        if (!e) {
            return;
        }
        if (e->kind == ExprKind::Call && e->over) {
            throw SyntaxError("ORA-30483: window functions are not allowed here");
        }
        for (const auto& arg : e->args) {
            refuseAnalytic(arg.get());
        }
        refuseAnalytic(e->caseOperand.get());
        for (const auto& [when, then] : e->whens) {
            refuseAnalytic(when.get());
            refuseAnalytic(then.get());
        }
        refuseAnalytic(e->elseExpr.get());
    }

    // EXTRACT takes a DATE as an ANSI date: YEAR, MONTH and DAY only. Nothing but a
    // date (or a value of unknown type) has fields to extract.
    static void checkExtractField(const Expr& e) {
        const SqlType source = e.args[0]->type;
        const bool dateField = e.text == "YEAR" || e.text == "MONTH" || e.text == "DAY";
        if ((source != SqlType::Date && source != SqlType::Unknown) ||
            (source == SqlType::Date && !dateField)) {
            throw SyntaxError("ORA-30076: invalid extract field for extract source");
        }
    }

    static SqlType resultType(const BuiltinFunction& function, const Expr& e) {
        auto argType = [&e](std::size_t i) {
            return i < e.args.size() ? e.args[i]->type : SqlType::Unknown;
        };
        switch (function.result) {
            case ResultType::Text:
                return SqlType::Text;
            case ResultType::Number:
                return SqlType::Number;
            case ResultType::Date:
                return SqlType::Date;
            case ResultType::FirstArgument:
                return argType(0) == SqlType::Unknown ? argType(1) : argType(0);
            case ResultType::SecondArgument:
                return argType(1) == SqlType::Unknown ? argType(2) : argType(1);
            case ResultType::FirstResult:
                return argType(2) == SqlType::Unknown ? SqlType::Text : argType(2);
            case ResultType::Boolean:
                return SqlType::Boolean;
        }
        return SqlType::Unknown;
    }

    void callStatement(Statement& s) {
        Expr& call = *s.call;
        Scope empty;
        for (auto& arg : call.args) {
            expression(*arg, empty);
        }
        const Routine* routine = routines_.find(call.parts);
        if (!routine) {
            throw SyntaxError("PLS-00201: identifier '" + joinName(call.parts) +
                              "' must be declared");
        }
        call.routine = routine;
        call.meaning = NameMeaning::Routine;
    }

    void dml(Statement& s) {
        resolveSource(*s.target);
        Scope scope;
        scope.sources.push_back(s.target.get());
        for (const auto& column : s.columns) {
            if (!findColumn(*s.target, column)) {
                invalidIdentifier({column});
            }
        }
        if (s.select) {
            select(*s.select, nullptr);
        }
        for (auto& value : s.values) {
            expression(*value, s.kind == StatementKind::Insert ? Scope{} : scope);
        }
        if (s.where) {
            expression(*s.where, scope);
        }
    }

    // --- outer joins ---------------------------------------------------------
    static void splitConjuncts(Expr* e, std::vector<Expr*>& out) {
        if (e->kind == ExprKind::Binary && e->text == "AND") {
            splitConjuncts(e->args[0].get(), out);
            splitConjuncts(e->args[1].get(), out);
        } else {
            out.push_back(e);
        }
    }

    // Sources of this SELECT that a condition names, and those marked with (+).
    static void collectSources(const Expr& e, std::set<const Source*>& named,
                               std::set<const Source*>& marked, bool insideOr) {
        if ((e.meaning == NameMeaning::Column || e.meaning == NameMeaning::RowId) &&
            e.scopeDepth == 0) {
            named.insert(e.source);
            if (e.outerJoin) {
                if (insideOr) {
                    throw SyntaxError(
                        "ORA-01719: outer join operator (+) not allowed in operand of OR or IN");
                }
                marked.insert(e.source);
            }
        }
        const bool orHere = insideOr || (e.kind == ExprKind::Binary && e.text == "OR") ||
                            e.kind == ExprKind::InList;
        for (const auto& arg : e.args) {
            collectSources(*arg, named, marked, orHere);
        }
        if (e.caseOperand) {
            collectSources(*e.caseOperand, named, marked, orHere);
        }
        for (const auto& [when, then] : e.whens) {
            collectSources(*when, named, marked, orHere);
            collectSources(*then, named, marked, orHere);
        }
        if (e.elseExpr) {
            collectSources(*e.elseExpr, named, marked, orHere);
        }
    }

    static std::size_t indexOf(const Select& s, const Source* source) {
        for (std::size_t i = 0; i < s.from.size(); ++i) {
            if (s.from[i].get() == source) {
                return i;
            }
        }
        return s.from.size();
    }

    void planJoins(Select& s, const Scope&) {
        JoinPlan plan;
        std::vector<Expr*> conjuncts;
        if (s.where) {
            splitConjuncts(s.where.get(), conjuncts);
        }
        const std::size_t n = s.from.size();
        std::vector<std::vector<Expr*>> onConditions(n);
        std::vector<std::set<std::size_t>> parents(n);
        std::vector<bool> optional(n, false);
        for (Expr* conjunct : conjuncts) {
            std::set<const Source*> named;
            std::set<const Source*> marked;
            collectSources(*conjunct, named, marked, false);
            if (marked.empty()) {
                plan.whereConditions.push_back(conjunct);
                continue;
            }
            if (marked.size() > 1) {
                throw SyntaxError(
                    "ORA-01468: a predicate may reference only one outer-joined table");
            }
            const std::size_t inner = indexOf(s, *marked.begin());
            optional[inner] = true;
            onConditions[inner].push_back(conjunct);
            for (const Source* other : named) {
                if (other != *marked.begin()) {
                    parents[inner].insert(indexOf(s, other));
                }
            }
        }
        for (std::size_t i = 0; i < n; ++i) {
            if (parents[i].size() > 1) {
                throw SyntaxError(
                    "ORA-01417: a table may be outer joined to at most one other table: " +
                    s.from[i]->alias);
            }
            if (!optional[i]) {
                plan.preserved.push_back(i);
            }
        }
        // Place optional sources once the source they hang on is placed.
        std::vector<bool> placed(n, false);
        for (std::size_t i : plan.preserved) {
            placed[i] = true;
        }
        bool progress = true;
        while (progress) {
            progress = false;
            for (std::size_t i = 0; i < n; ++i) {
                if (placed[i] || !optional[i]) {
                    continue;
                }
                const bool ready = parents[i].empty() || placed[*parents[i].begin()];
                if (ready) {
                    plan.outerJoins.push_back({i, onConditions[i]});
                    placed[i] = true;
                    progress = true;
                }
            }
        }
        if (std::ranges::find(placed, false) != placed.end()) {
            throw SyntaxError("ORA-01416: two tables cannot be outer-joined to each other");
        }
        if (plan.preserved.empty() && n > 0) {
            throw SyntaxError("ORA-01416: two tables cannot be outer-joined to each other");
        }
        s.plan = std::move(plan);
    }

    const Catalog& catalog_;
    const RoutineRegistry& routines_;
    const ParameterTypeMap& parameterTypes_;
    int inlineViews_ = 0;
};

}  // namespace

void analyze(Statement& statement, const Catalog& catalog, const RoutineRegistry& routines,
             const ParameterTypeMap& parameterTypes) {
    Analyzer(catalog, routines, parameterTypes).statement(statement);
    statement.analyzed = true;
}

}  // namespace oracle
