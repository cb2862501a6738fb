/*
 * Walks a parsed Oracle statement before it runs: resolves every name against the catalog, the
 * FROM sources, enclosing queries, WITH queries and routines, gives each expression node a
 * SqlType, and raises Oracle's error for what Oracle would refuse. SELECT analysis threads a chain
 * of Scopes so a correlated name finds an outer source and records how many levels up it was.
 * USING and NATURAL joins are rewritten into ON conditions plus join columns, and each SELECT ends
 * with a JoinPlan that sorts its WHERE into ROWNUM, plain and old-style outer-join conditions.
 * SequencePlace tracks where NEXTVAL and CURRVAL may appear.
 */
#include "Analyzer.h"

#include <algorithm>
#include <array>
#include <functional>
#include <set>

#include "BuiltinFunctions.h"
#include "Parser.h"
#include "SyntaxError.h"
#include "platform/db/ParameterList.h"

namespace oracle {

namespace {

// Builds Oracle's unknown-name error with the name's parts joined as written, so t.x reports the
// qualifier too.
[[noreturn]] void invalidIdentifier(const Name& name) {
    throw SyntaxError("ORA-00904: \"" + joinName(name) + "\": invalid identifier");
}

// One SELECT's view of its sources, chained to the enclosing SELECT for
// correlated names.
struct Scope {
    // The SELECT that owns this scope. It stays null in the bare scopes made for DML, MERGE, CALL,
    // defaults, checks and row limits, and ROWNUM is refused there.
    Select* select = nullptr;
    std::vector<Source*> sources;
    // The enclosing query's scope. Name resolution walks up this chain and counts the levels it
    // climbs.
    const Scope* parent = nullptr;
    bool allowSelectAliases = false;             // ORDER BY
    std::vector<const JoinColumn*> joinColumns;  // USING and NATURAL columns in sight
};

// A column that SELECT * shows of a FROM item: a source's own or a join column.
struct VisibleColumn {
    std::string_view name;     // of the source's column or of the join column
    Source* source = nullptr;  // null for a join column
    const JoinColumn* join = nullptr;
};

// Holds the read-only catalog, routines and bound-value types, plus the state one statement's
// analysis builds up. Each routine read gets a fresh Analyzer so that state never leaks between
// them.
class Analyzer {
public:
    Analyzer(const Catalog& catalog, const RoutineRegistry& routines,
             const ParameterTypeMap& parameterTypes)
        : catalog_(catalog), routines_(routines), parameterTypes_(parameterTypes) {}

    // Dispatches on the statement kind. For a plain SELECT it first records the top query as the
    // one whose select list may take sequence values. A block analyzes its inner statements in
    // order, and session and transaction statements need no analysis.
    void statement(Statement& s) {
        switch (s.kind) {
            case StatementKind::Select:
                sequenceSelect_ = s.select.get();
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
            case StatementKind::Merge:
                merge(s);
                break;
            case StatementKind::Create:
                create(*s.schema);
                break;
            case StatementKind::Drop:
                drop(*s.schema);
                break;
            case StatementKind::AlterTableAdd:
                alterTable(*s.schema);
                break;
            case StatementKind::Comment:
                comment(*s.schema);
                break;
            case StatementKind::SetRole:
            case StatementKind::AlterSession:
            case StatementKind::Commit:
            case StatementKind::Rollback:
            case StatementKind::Savepoint:
            case StatementKind::RollbackToSavepoint:
            case StatementKind::Null:
                break;
        }
    }

private:
    // --- sources -------------------------------------------------------------
    void resolveSource(Source& source) {
        // An inline view's query is analyzed with no parent scope, so it cannot read columns of
        // its neighbours. Its select items then become the source's columns, with their output
        // names and analyzed types.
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
        // A table's default alias is the last part of its name, so HR.EMP is named EMP.
        if (source.alias.empty()) {
            source.alias = source.table.back();
        }
        // A WITH query in sight shadows a catalog table of the same one-part name. Its items'
        // output names and types become the source's columns.
        if (const FactoredQuery* factored = findFactored(source.table)) {
            source.factored = factored;
            source.storageName = factored->name;
            for (const auto& item : factored->query->items) {
                source.columns.push_back({item.outputName, item.expr->type});
            }
            return;
        }
        // DUAL gets its one text column DUMMY and no storage name.
        if (source.table.size() == 1 && source.table[0] == "DUAL") {
            source.isDual = true;
            source.columns = {{"DUMMY", SqlType::Text}};
            return;
        }
        // Otherwise the catalog must know the table. Its storage name, columns and primary key
        // move into the source.
        auto table = catalog_.findTable(source.table);
        if (!table) {
            throw SyntaxError("ORA-00942: table or view does not exist");
        }
        source.storageName = table->storageName;
        source.columns = std::move(table->columns);
        source.primaryKey = table->primaryKey;
    }

    // Only a one-part name can name a WITH query. Searching from the back finds the innermost
    // match, so a nested WITH of the same name shadows an outer one.
    const FactoredQuery* findFactored(const Name& name) const {
        if (name.size() != 1) {
            return nullptr;
        }
        for (auto it = factored_.rbegin(); it != factored_.rend(); ++it) {
            if ((*it)->name == name[0]) {
                return *it;
            }
        }
        return nullptr;
    }

    // Analyzes a WITH query and, when the clause lists column names, renames its items to them by
    // position. The counts must agree: WITH q(a, b) AS (SELECT 1 FROM DUAL) raises ORA-32038.
    void factoredQuery(FactoredQuery& factored) {
        select(*factored.query, nullptr);
        auto& items = factored.query->items;
        if (!factored.columns.empty()) {
            if (factored.columns.size() != items.size()) {
                throw PlacedError(factored.offset,
                                  "ORA-32038: number of WITH clause column names does not match "
                                  "number of elements in select list");
            }
            for (std::size_t i = 0; i < items.size(); ++i) {
                items[i].outputName = factored.columns[i];
            }
        }
    }

    // --- SELECT --------------------------------------------------------------
    void select(Select& s, const Scope* parent) {
        // Sequence values go only in the select list of the statement's own query,
        // when nothing sorts, groups, merges or limits its rows.
        const SequencePlace items(
            *this, &s == sequenceSelect_ && !s.distinct && s.groupBy.empty() && s.orderBy.empty() &&
                       s.setBranches.empty() && !s.limit.count && !s.limit.offset);
        // Sequences are refused while the WITH queries and the FROM list are analyzed. The
        // SequencePlace above puts the caller's setting back when select returns.
        sequencesHere_ = false;
        // WITH queries pushed by this SELECT are dropped at its end, so they stay in sight only
        // inside it and its subqueries.
        const std::size_t factoredBefore = factored_.size();
        // Each WITH query is analyzed before it is pushed, so it sees the earlier queries of the
        // same clause but never itself or later ones.
        for (auto& factored : s.with) {
            factoredQuery(factored);
            factored_.push_back(&factored);
        }
        // The scope starts with no sources; fromList adds them one at a time, so an ON condition
        // can only see the sources before it.
        Scope scope{&s, {}, parent, false, {}};
        const auto visible = fromList(s, scope);
        // Stars become ready-resolved column nodes before the items are analyzed. expression keeps
        // their meaning because it is no longer Unresolved.
        expandStars(s, scope, visible);
        // Sequences may go only in this select list, and only when the SequencePlace found this to
        // be the statement's own unsorted, ungrouped, unlimited query.
        sequencesHere_ = items.allowed;
        for (auto& item : s.items) {
            expression(*item.expr, scope);
            // The output name is taken after analysis, because a plain column's name is the
            // catalog spelling that resolution found.
            item.outputName = outputName(item);
        }
        sequencesHere_ = false;
        if (s.where) {
            expression(*s.where, scope);
        }
        for (auto& group : s.groupBy) {
            expression(*group, scope);
        }
        if (s.having) {
            expression(*s.having, scope);
        }
        // WHERE, GROUP BY and HAVING may not hold a window function. The check runs after those
        // parts are analyzed, so their names resolve first.
        refuseAnalytic(s.where.get());
        std::ranges::for_each(s.groupBy, [](const ExprPtr& group) { refuseAnalytic(group.get()); });
        refuseAnalytic(s.having.get());
        // Each set-operator branch is analyzed with this SELECT's parent rather than its scope, so
        // it sees only outer queries. Its columns are then checked against the first query's
        // columns.
        for (auto& branch : s.setBranches) {
            select(*branch.query, parent);
            compoundColumns(s, *branch.query);
        }
        // Without set operators, ORDER BY may name select-list aliases as well as source columns.
        // With them, only positions or first-query names are accepted.
        if (s.setBranches.empty()) {
            Scope orderScope = scope;
            orderScope.allowSelectAliases = true;
            for (auto& order : s.orderBy) {
                expression(*order.expr, orderScope);
            }
        } else {
            compoundOrder(s);
        }
        // These run last because they need the final output names and a fully resolved WHERE.
        rowLimit(s);
        planJoins(s, scope);
        factored_.resize(factoredBefore);
    }

    // The FROM list: every source resolved, its joins made, and what SELECT *
    // shows of each item.
    std::vector<std::vector<VisibleColumn>> fromList(Select& s, Scope& scope) {
        // Aliases must be unique within one FROM list: FROM emp e, dept e raises ORA-00918.
        std::set<std::string> aliases;
        std::vector<std::vector<VisibleColumn>> visible;
        // Index of the first source of the current join chain. A comma-separated item starts a
        // chain, and each JOIN extends it.
        std::size_t chainStart = 0;
        // What SELECT * shows is worked out only for a SELECT * or a join that needs it.
        const bool showsColumns =
            std::ranges::any_of(s.items, [](const SelectItem& i) { return i.star; }) ||
            std::ranges::any_of(s.from, [](const auto& source) {
                return source->natural || !source->usingColumns.empty();
            });
        for (std::size_t i = 0; i < s.from.size(); ++i) {
            Source& source = *s.from[i];
            resolveSource(source);
            if (!aliases.insert(source.alias).second) {
                throw SyntaxError("ORA-00918: column ambiguously defined: alias " + source.alias +
                                  " used twice");
            }
            scope.sources.push_back(&source);
            // A comma item opens a new entry in visible. A joined item folds its columns into the
            // last entry instead.
            if (source.join == JoinKind::None) {
                chainStart = i;
                visible.push_back(showsColumns ? ownColumns(source) : std::vector<VisibleColumn>{});
                continue;
            }
            // ON and USING see only the sources of their own chain. In FROM a, b JOIN c ON a.x =
            // c.x the condition cannot find a, and the query fails with ORA-00904.
            Scope joinScope = scope;
            joinScope.sources.assign(scope.sources.begin() + static_cast<long>(chainStart),
                                     scope.sources.end());
            join(source, visible.back(), joinScope);
            // The joined chain's join columns become the SELECT's. A join may also have removed an
            // earlier join column that it merged again.
            scope.joinColumns = joinScope.joinColumns;
        }
        return visible;
    }

    static std::vector<VisibleColumn> ownColumns(Source& source) {
        std::vector<VisibleColumn> columns;
        for (const auto& column : source.columns) {
            columns.push_back({column.name, &source, nullptr});
        }
        return columns;
    }

    // --- ANSI joins ------------------------------------------------------------
    void join(Source& right, std::vector<VisibleColumn>& left, Scope& scope) {
        // Names to merge are the USING list plus, for NATURAL, each left column that the right
        // side also has. With left (ID, NAME) NATURAL JOIN right (ID, CITY), ID is merged.
        std::vector<std::string> names = right.usingColumns;
        if (right.natural) {
            for (const auto& entry : left) {
                if (findColumn(right, entry.name)) {
                    names.emplace_back(entry.name);
                }
            }
        }
        if (names.empty()) {
            // With no merged names, the ON condition is analyzed in the chain scope and may carry
            // no (+) marker. The right side's own columns are then appended to the chain.
            if (right.on) {
                expression(*right.on, scope);
                refuseOldStyleMarkers(*right.on);
            }
            if (!left.empty() || !right.columns.empty()) {
                auto own = ownColumns(right);
                left.insert(left.end(), own.begin(), own.end());
            }
            return;
        }
        std::vector<VisibleColumn> joined;
        ExprPtr condition;
        // Reserving the full count keeps the pointers taken below valid while more join columns
        // are pushed.
        right.joinColumns.reserve(names.size());  // `joined` points into it
        for (const auto& name : names) {
            // Each merged name must match exactly one left column (ORA-00918 if more, ORA-00904 if
            // none) and one right column.
            const auto leftEntry = findVisible(left, name, right.offset);
            const ColumnDef* rightColumn = findColumn(right, name);
            if (!rightColumn) {
                invalidIdentifier({right.alias, name});
            }
            // Both sides record the name as merged. From then on it cannot be read qualified
            // (ORA-25154 or ORA-25155), and unqualified reads skip those columns in favour of the
            // join column.
            right.mergedColumns.push_back({rightColumn->name, right.natural});
            if (leftEntry->source) {
                leftEntry->source->mergedColumns.push_back(
                    {std::string(leftEntry->name), right.natural});
            }
            // Builds left = right for this name and ANDs it to the ones before. USING (a, b) gives
            // l.a = r.a AND l.b = r.b, which then replaces the ON condition.
            auto equal = std::make_unique<Expr>(ExprKind::Binary, right.offset);
            equal->text = "=";
            equal->args.push_back(reference(*leftEntry, right.offset));
            equal->args.push_back(reference({rightColumn->name, &right, nullptr}, right.offset));
            equal->type = SqlType::Boolean;
            condition = condition ? both(std::move(condition), std::move(equal)) : std::move(equal);

            // The join column's value depends on the join kind; see joinValue.
            right.joinColumns.push_back(
                {name, joinValue(right.join, *leftEntry, right, *rightColumn)});
            const JoinColumn* made = &right.joinColumns.back();
            // If the left entry was itself an earlier join's column, the new join column
            // supersedes it, so the old one leaves the scope.
            std::erase_if(scope.joinColumns,
                          [&](const JoinColumn* c) { return c == leftEntry->join; });
            // In the rebuilt list the merged columns come first, then the rest of the left side,
            // then the rest of the right.
            joined.push_back({made->name, nullptr, made});
        }
        right.on = std::move(condition);
        for (auto& column : right.joinColumns) {
            scope.joinColumns.push_back(&column);
        }
        for (const auto& entry : left) {
            if (!isMerged(entry, names)) {
                joined.push_back(entry);
            }
        }
        for (const auto& column : right.columns) {
            if (!isMerged({column.name, &right, nullptr}, names)) {
                joined.push_back({column.name, &right, nullptr});
            }
        }
        left = std::move(joined);
    }

    // Catalog columns match ignoring ASCII case. Columns of subqueries and WITH queries, and join
    // columns, match exactly.
    static bool sameName(const VisibleColumn& entry, const std::string& name) {
        if (entry.source && !entry.source->subquery && !entry.source->factored) {
            return db::equalsIgnoringCase(entry.name, name);
        }
        return entry.name == name;
    }

    static bool isMerged(const VisibleColumn& entry, const std::vector<std::string>& names) {
        return std::ranges::any_of(names, [&](const auto& name) { return sameName(entry, name); });
    }

    // The one column of the left side of a join by that name.
    static std::vector<VisibleColumn>::const_iterator findVisible(
        const std::vector<VisibleColumn>& left, const std::string& name, std::size_t offset) {
        auto found = left.end();
        for (auto it = left.begin(); it != left.end(); ++it) {
            if (sameName(*it, name)) {
                // A second match makes the name ambiguous, for example two earlier tables that
                // both have ID before JOIN ... USING (ID).
                if (found != left.end()) {
                    throw PlacedError(offset, "ORA-00918: column ambiguously defined: " + name);
                }
                found = it;
            }
        }
        if (found == left.end()) {
            invalidIdentifier({name});
        }
        return found;
    }

    // A new node that reads a column of a join's side.
    static ExprPtr reference(const VisibleColumn& entry, std::size_t offset) {
        // Builds an already-resolved node. A join column reads its value expression, while a
        // source column takes the catalog spelling and type that findColumn finds.
        auto node = std::make_unique<Expr>(ExprKind::Name, offset);
        node->parts = {std::string(entry.name)};
        if (entry.join) {
            node->meaning = NameMeaning::JoinColumn;
            node->joined = entry.join->value.get();
            node->type = entry.join->value->type;
            return node;
        }
        const ColumnDef* column = findColumn(*entry.source, entry.name);
        node->meaning = NameMeaning::Column;
        node->source = entry.source;
        node->column = column->name;
        node->type = column->type;
        return node;
    }

    static ExprPtr joinValue(JoinKind kind, const VisibleColumn& left, Source& right,
                             const ColumnDef& rightColumn) {
        // A merged column shows the right side's column for a RIGHT join, COALESCE(left, right)
        // for a FULL join, and the left side's column otherwise. The COALESCE takes the left's
        // type unless that is Unknown, in which case it takes the right's.
        const VisibleColumn rightEntry{rightColumn.name, &right, nullptr};
        if (kind == JoinKind::Right) {
            return reference(rightEntry, right.offset);
        }
        if (kind != JoinKind::Full) {
            return reference(left, right.offset);
        }
        auto coalesce = std::make_unique<Expr>(ExprKind::Call, right.offset);
        coalesce->parts = {"COALESCE"};
        coalesce->args.push_back(reference(left, right.offset));
        coalesce->args.push_back(reference(rightEntry, right.offset));
        coalesce->function = findBuiltinFunction("COALESCE");
        coalesce->type = coalesce->args[0]->type != SqlType::Unknown ? coalesce->args[0]->type
                                                                     : coalesce->args[1]->type;
        return coalesce;
    }

    // Joins two conditions with AND at the first one's offset and types the result Boolean.
    static ExprPtr both(ExprPtr a, ExprPtr b) {
        auto node = std::make_unique<Expr>(ExprKind::Binary, a->offset);
        node->text = "AND";
        node->type = SqlType::Boolean;
        node->args.push_back(std::move(a));
        node->args.push_back(std::move(b));
        return node;
    }

    // Any (+) inside an ANSI ON condition is refused. collectSources raises ORA-01719 first when
    // the marker sits under OR or IN.
    static void refuseOldStyleMarkers(const Expr& e) {
        std::set<const Source*> named;
        std::set<const Source*> marked;
        collectSources(e, named, marked, false);
        if (!marked.empty()) {
            oldStyleWithAnsi();
        }
    }

    [[noreturn]] static void oldStyleWithAnsi() {
        throw SyntaxError("ORA-25156: old style outer join (+) cannot be used with ANSI joins");
    }

    // --- compound queries --------------------------------------------------------
    static const char* typeName(SqlType type) {
        // Names a type group in ORA-00932 messages. Text, and every type not listed, reads as
        // CHAR.
        switch (type) {
            case SqlType::Number:
                return "NUMBER";
            case SqlType::Date:
                return "DATE";
            case SqlType::Blob:
                return "BLOB";
            default:
                return "CHAR";
        }
    }

    // A later query of a compound gives as many columns as the first, each of the
    // same type group; a column the first leaves untyped (NULL) takes the later one's.
    static void compoundColumns(Select& first, const Select& later) {
        if (first.items.size() != later.items.size()) {
            throw PlacedError(later.offset,
                              "ORA-01789: query block has incorrect number of result columns");
        }
        for (std::size_t i = 0; i < first.items.size(); ++i) {
            Expr& column = *first.items[i].expr;
            const SqlType type = later.items[i].expr->type;
            // An untyped or NULL first column accepts any later type. An Unknown one takes the
            // later type, so SELECT NULL ... UNION SELECT 5 ... makes the first column Number.
            if (column.type == SqlType::Unknown || column.kind == ExprKind::Null) {
                if (column.type == SqlType::Unknown) {
                    column.type = type;
                }
                continue;
            }
            // A later NULL or untyped column also fits anything. Otherwise the types must be
            // equal: NUMBER against TEXT raises ORA-01790.
            if (type != SqlType::Unknown && type != column.type &&
                later.items[i].expr->kind != ExprKind::Null) {
                throw PlacedError(later.items[i].expr->offset,
                                  "ORA-01790: expression must have same datatype as corresponding "
                                  "expression");
            }
        }
    }

    // ORDER BY of a compound names a column by its position or by its name in the
    // first query; an expression is refused (Oracle: "If the query contains set
    // operators, then you must specify positions or column aliases").
    static void compoundOrder(Select& s) {
        for (auto& order : s.orderBy) {
            Expr& e = *order.expr;
            // A number literal is taken as a position. It is not checked against the item count
            // here.
            if (e.kind == ExprKind::Number) {
                e.type = SqlType::Number;
                continue;
            }
            if (e.kind == ExprKind::Name && e.parts.size() == 1) {
                // A name must equal a first-query output name exactly, as in ORDER BY ENAME.
                const auto item = std::ranges::find(s.items, e.parts[0], &SelectItem::outputName);
                if (item != s.items.end()) {
                    e.meaning = NameMeaning::SelectAlias;
                    e.column = item->outputName;
                    e.type = item->expr->type;
                    continue;
                }
                invalidIdentifier(e.parts);
            }
            throw PlacedError(e.offset,
                              "ORA-01785: ORDER BY item must be the number of a SELECT-list "
                              "expression");
        }
    }

    // A row limit reads the query's columns by name: they must differ (ORA-00918, as
    // Oracle says for a row limit over same-named columns).
    void rowLimit(Select& s) {
        // Bounds are analyzed in an empty scope, so they cannot read columns. For each bound
        // present, output names must be unique: SELECT a, a FROM t FETCH FIRST 1 ROWS ONLY raises
        // ORA-00918.
        Scope none;
        for (Expr* bound : {s.limit.offset.get(), s.limit.count.get()}) {
            if (bound) {
                expression(*bound, none);
                std::set<std::string> names;
                for (const auto& item : s.items) {
                    if (!names.insert(item.outputName).second) {
                        throw SyntaxError("ORA-00918: column ambiguously defined: " +
                                          item.outputName);
                    }
                }
            }
        }
    }

    static std::string outputName(const SelectItem& item) {
        // An alias wins. Otherwise a resolved column gives its catalog name, any other name its
        // last part (such as ROWNUM or a join column), and anything else its text as written.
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

    void expandStars(Select& s, const Scope& scope,
                     const std::vector<std::vector<VisibleColumn>>& visible) {
        // Rebuilds the select list. A bare * takes every visible column of every FROM item in
        // order, while t.* takes all of t's own columns.
        std::vector<SelectItem> expanded;
        for (auto& item : s.items) {
            if (!item.star) {
                expanded.push_back(std::move(item));
                continue;
            }
            if (item.starQualifier.empty()) {
                for (const auto& chain : visible) {
                    for (const auto& column : chain) {
                        expanded.push_back(starItem(column, s.offset));
                    }
                }
                continue;
            }
            Source* source = findSourceByAlias(scope, item.starQualifier);
            if (!source) {
                invalidIdentifier({item.starQualifier});
            }
            for (const auto& column : ownColumns(*source)) {
                expanded.push_back(starItem(column, s.offset));
            }
        }
        s.items = std::move(expanded);
    }

    static SelectItem starItem(const VisibleColumn& column, std::size_t offset) {
        // Each star column becomes a resolved item aliased with the column's name.
        SelectItem item;
        item.expr = reference(column, offset);
        item.alias = std::string(column.name);
        return item;
    }

    // --- names ---------------------------------------------------------------
    static const ColumnDef* findColumn(const Source& source, std::string_view name) {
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
        // Looks for an exact alias match on one scope level only; the callers walk the parent
        // chain themselves.
        for (Source* source : scope.sources) {
            if (source->alias == alias) {
                return source;
            }
        }
        return nullptr;
    }

    void bindColumn(Expr& e, Source& source, const ColumnDef& column, int depth) {
        // Marks a name as a source column. depth is 0 for this query and counts the levels up for
        // a correlated reference; later checks rely on it.
        e.meaning = NameMeaning::Column;
        e.source = &source;
        e.column = column.name;
        e.type = column.type;
        e.scopeDepth = depth;
    }

    static const MergedColumn* mergedColumn(const Source& source, const std::string& column) {
        const auto it = std::ranges::find(source.mergedColumns, column, &MergedColumn::name);
        return it == source.mergedColumns.end() ? nullptr : &*it;
    }

    // Searches from the innermost scope outward and stops at the first level where the name is
    // found. On one level, a join column together with a source column, or two source columns, is
    // ambiguous (ORA-00918). A column merged by a join does not count, because its join column
    // stands for it.
    bool resolveUnqualified(Expr& e, const Scope& scope) {
        const std::string& name = e.parts[0];
        int depth = 0;
        for (const Scope* level = &scope; level; level = level->parent, ++depth) {
            Source* found = nullptr;
            const ColumnDef* foundColumn = nullptr;
            const JoinColumn* foundJoin = nullptr;
            const auto ambiguous = [&name] {
                throw SyntaxError("ORA-00918: column ambiguously defined: " + name);
            };
            for (const JoinColumn* join : level->joinColumns) {
                if (join->name == name) {
                    foundJoin = join;
                }
            }
            for (Source* source : level->sources) {
                const ColumnDef* column = findColumn(*source, name);
                if (column && !mergedColumn(*source, column->name)) {
                    if (found || foundJoin) {
                        ambiguous();
                    }
                    found = source;
                    foundColumn = column;
                }
            }
            if (foundJoin) {
                e.meaning = NameMeaning::JoinColumn;
                e.joined = foundJoin->value.get();
                e.type = foundJoin->value->type;
                e.scopeDepth = depth;
                return true;
            }
            if (found) {
                bindColumn(e, *found, *foundColumn, depth);
                return true;
            }
        }
        return false;
    }

    // t.col looks for alias t from the innermost scope outward. Once t is found, the column must
    // exist on that source; the search never goes further out. t.ROWID reads the source's row id
    // as text.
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
                if (const MergedColumn* merged = mergedColumn(*source, column->name)) {
                    throw PlacedError(e.offset, merged->natural
                                                    ? "ORA-25155: column used in NATURAL join "
                                                      "cannot have qualifier"
                                                    : "ORA-25154: column part of USING clause "
                                                      "cannot have qualifier");
                }
                bindColumn(e, *source, *column, depth);
                return true;
            }
        }
        return false;
    }

    bool resolveSelectAlias(Expr& e, const Scope& scope) {
        // Select aliases are tried only in ORDER BY, only for one-part names, and matched exactly
        // against output names.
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
        // The resolution order is USER and SYSDATE, ROWNUM, ROWID, select aliases, columns,
        // qualified columns, routines, then sequences. A column therefore hides a routine of the
        // same name.
        if (e.parts.size() == 1 && (e.parts[0] == "USER" || e.parts[0] == "SYSDATE")) {
            e.meaning = e.parts[0] == "USER" ? NameMeaning::User : NameMeaning::Sysdate;
            e.type = e.parts[0] == "USER" ? SqlType::Text : SqlType::Date;
            return;
        }
        if (e.parts.size() == 1 && e.parts[0] == "ROWNUM") {
            // ROWNUM needs an enclosing SELECT, which is marked as using it.
            if (!scope.select) {
                throw PlacedError(e.offset, "Unsupported ROWNUM outside a query");
            }
            e.meaning = NameMeaning::Rownum;
            e.type = SqlType::Number;
            scope.select->usesRownum = true;
            return;
        }
        if (e.parts.size() == 1 && e.parts[0] == "ROWID") {
            // An unqualified ROWID is allowed only when this scope level has exactly one source.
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
            // A routine written with (+) is reported as an unknown name.
            if (e.outerJoin) {
                invalidIdentifier(e.parts);
            }
            routineCall(e, *routine);
            return;
        }
        if (sequenceValue(e)) {
            return;
        }
        invalidIdentifier(e.parts);
    }

    // sequence.NEXTVAL and sequence.CURRVAL.
    bool sequenceValue(Expr& e) {
        // Accepts seq.NEXTVAL or schema.seq.NEXTVAL, meaning two or three parts that end in
        // NEXTVAL or CURRVAL.
        if (e.parts.size() < 2 || e.parts.size() > 3 ||
            (e.parts.back() != "NEXTVAL" && e.parts.back() != "CURRVAL")) {
            return false;
        }
        const Name sequence(e.parts.begin(), e.parts.end() - 1);
        const auto stored = catalog_.findSequence(sequence);
        if (!stored) {
            throw PlacedError(e.offset, "ORA-02289: sequence does not exist");
        }
        // Existence is checked before placement, so a missing sequence reports ORA-02289 wherever
        // it stands.
        if (!sequencesHere_) {
            throw PlacedError(e.offset, "ORA-02287: sequence number not allowed here");
        }
        e.meaning = e.parts.back() == "NEXTVAL" ? NameMeaning::NextVal : NameMeaning::CurrVal;
        // column carries the stored name that findSequence returned.
        e.column = *stored;
        e.type = SqlType::Number;
        return true;
    }

    // --- expressions ---------------------------------------------------------
    void expression(Expr& e, const Scope& scope) {
        // Arguments are analyzed first, bottom-up, so every node can derive its type from its
        // arguments' types.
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
                // Nodes built already resolved, such as those for stars and joins, keep their
                // meaning.
                if (e.meaning == NameMeaning::Unresolved) {
                    name(e, scope);
                }
                break;
            case ExprKind::Parameter: {
                // A bound value's type comes from the caller's map; a name not in the map stays
                // Unknown.
                auto it = parameterTypes_.find(e.text);
                e.type = it == parameterTypes_.end() ? SqlType::Unknown : it->second;
                break;
            }
            case ExprKind::Unary:
                // NOT gives Boolean; any other unary operator keeps its operand's type.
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
                // EXISTS and IN subqueries get this scope as their parent, so they may correlate.
                select(*e.subquery, &scope);
                e.type = SqlType::Boolean;
                break;
            case ExprKind::Subquery:
                select(*e.subquery, &scope);
                // A scalar subquery must give exactly one column, and its type becomes the node's.
                if (e.subquery->items.size() != 1) {
                    throw SyntaxError("ORA-00913: too many values");
                }
                e.type = e.subquery->items[0].expr->type;
                break;
            case ExprKind::Quantified:
                // A quantified comparison with a subquery needs one column. Without a subquery,
                // its list was analyzed as arguments above.
                if (e.subquery) {
                    select(*e.subquery, &scope);
                    if (e.subquery->items.size() != 1) {
                        throw SyntaxError("ORA-00913: too many values");
                    }
                }
                e.type = SqlType::Boolean;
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
        // || is Text. For + and -, date - date is Number, date ± n is Date and n + date is Date,
        // while n - date and plain arithmetic are Number. * and / are Number. Everything else,
        // such as comparisons, AND and OR, is Boolean.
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

    // Every result of a CASE, and in a simple CASE the operand and every value it is
    // compared with, are of one type group; Oracle refuses the statement otherwise.
    void caseExpression(Expr& e, const Scope& scope) {
        SqlType compared = SqlType::Unknown;
        if (e.caseOperand) {
            expression(*e.caseOperand, scope);
            sameTypeGroup(compared, *e.caseOperand);
        }
        SqlType result = SqlType::Unknown;
        SqlType firstKnown = SqlType::Unknown;
        const auto seeResult = [&](const Expr& value) {
            sameTypeGroup(result, value);
            if (firstKnown == SqlType::Unknown) {
                firstKnown = value.type;
            }
        };
        for (auto& [when, then] : e.whens) {
            expression(*when, scope);
            expression(*then, scope);
            if (e.caseOperand) {
                sameTypeGroup(compared, *when);
            }
            seeResult(*then);
        }
        if (e.elseExpr) {
            expression(*e.elseExpr, scope);
            seeResult(*e.elseExpr);
        }
        // The result is the first type group the checks saw. If they saw none, it is the first
        // typed result, so CASE WHEN c THEN :p ELSE NULL END with :p typed Number gives Number.
        e.type = result != SqlType::Unknown ? result : firstKnown;
    }

    // Checks a value against the type group seen so far. A bound value may come as
    // any type, and a null has none: neither counts.
    static void sameTypeGroup(SqlType& expected, const Expr& e) {
        // Boolean values are skipped too, so they never fix or break a group.
        if (e.kind == ExprKind::Parameter || e.type == SqlType::Unknown ||
            e.type == SqlType::Boolean) {
            return;
        }
        if (expected == SqlType::Unknown) {
            expected = e.type;
        } else if (expected != e.type) {
            throw PlacedError(e.offset,
                              std::string("ORA-00932: inconsistent datatypes: expected ") +
                                  typeName(expected) + " got " + typeName(e.type));
        }
    }

    void call(Expr& e, const Scope& scope) {
        // The window and WITHIN GROUP parts are analyzed before the function is looked up, so
        // their names resolve even when the call is then refused.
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
        // One-part names are tried as built-ins first. OVER on anything else raises ORA-30484
        // before routines are tried.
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
            routineCall(e, *routine);
            return;
        }
        invalidIdentifier(e.parts);
    }

    // A call of a routine, its arguments analyzed: what the routine reads of the
    // database becomes queries of the statement, each analyzed on its own with the
    // arguments as its bound values :1, :2...
    void routineCall(Expr& e, const Routine& routine) {
        e.routine = &routine;
        e.meaning = NameMeaning::Routine;
        e.type = routine.returnType;
        // A routine that reads nothing needs no further analysis.
        if (routine.reads.empty()) {
            return;
        }
        ParameterTypeMap arguments;
        // Arguments become bound values named 1, 2, ... with their analyzed types, so F(x, 'a')
        // gives :1 the type of x and :2 Text.
        for (std::size_t i = 0; i < e.args.size(); ++i) {
            arguments.emplace(std::to_string(i + 1), e.args[i]->type);
        }
        for (const std::string& text : routine.reads) {
            auto read = parseStatement(text);
            if (read->kind != StatementKind::Select) {
                throw SyntaxError("A read of " + routine.name + " is not a query");
            }
            // A fresh Analyzer means the read sees none of this statement's scopes, WITH queries
            // or sequence state.
            Analyzer(catalog_, routines_, arguments).statement(*read);
            if (read->select->items.size() != 1) {
                throw SyntaxError("ORA-00913: too many values");
            }
            e.routineReads.push_back(std::move(read->select));
        }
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
        // With OVER, the function must allow analytic use; without OVER, an analytic-only function
        // is refused. Both cases raise ORA-30484.
        if (e.over ? function.analytic == Analytic::Never : function.analyticOnly()) {
            missingWindowClause(e);
        }
        if (e.over) {
            checkAnalyticClause(e, function.analytic);
        }
        // WITHIN GROUP belongs to LISTAGG alone, and LISTAGG requires it.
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
        // The type is set only after every check has passed.
        e.type = resultType(function, e);
    }

    static void checkAnalyticClause(const Expr& e, Analytic analytic) {
        // Ordered functions need ORDER BY in OVER, Unordered ones refuse it, and only Framed ones
        // take a frame.
        if (analytic == Analytic::Ordered && e.overOrderBy.empty()) {
            throw SyntaxError("ORA-30485: missing ORDER BY expression in the window clause");
        }
        if (analytic == Analytic::Unordered && !e.overOrderBy.empty()) {
            throw SyntaxError("ORA-30487: ORDER BY not allowed here");
        }
        // A window of values (RANGE n PRECEDING) lies along one ordering value.
        const bool byValue =
            e.frame && e.frame->range && (e.frame->startOffset || e.frame->endOffset);
        // A RANGE frame with an offset needs exactly one ORDER BY key: RANGE 3 PRECEDING with
        // ORDER BY a, b raises ORA-30486.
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
        forEachPart(*e, [](const Expr& part) { refuseAnalytic(&part); });
    }

    // EXTRACT takes a DATE as an ANSI date: YEAR, MONTH and DAY only. Nothing but a
    // date (or a value of unknown type) has fields to extract.
    static void checkExtractField(const Expr& e) {
        const SqlType source = e.args[0]->type;
        const bool dateField = e.text == "YEAR" || e.text == "MONTH" || e.text == "DAY";
        // EXTRACT(HOUR FROM d) on a DATE is refused, and so is EXTRACT(YEAR FROM 'x'), because
        // text is not a date.
        if ((source != SqlType::Date && source != SqlType::Unknown) ||
            (source == SqlType::Date && !dateField)) {
            throw SyntaxError("ORA-30076: invalid extract field for extract source");
        }
    }

    static SqlType resultType(const BuiltinFunction& function, const Expr& e) {
        // An argument that is not there reads as Unknown.
        auto argType = [&e](std::size_t i) {
            return i < e.args.size() ? e.args[i]->type : SqlType::Unknown;
        };
        // FirstArgument falls back to the second argument when the first is untyped, so arguments
        // (NULL, 5) give Number. SecondArgument falls back to the third argument. FirstResult
        // takes the third argument, or Text when it is untyped.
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
        // CALL arguments are analyzed in an empty scope, so they cannot name columns. An unknown
        // routine raises PLS-00201.
        Scope empty;
        for (auto& arg : call.args) {
            expression(*arg, empty);
        }
        const Routine* routine = routines_.find(call.parts);
        if (!routine) {
            throw SyntaxError("PLS-00201: identifier '" + joinName(call.parts) +
                              "' must be declared");
        }
        routineCall(call, *routine);
    }

    // --- MERGE -------------------------------------------------------------------
    // ON, the updates and DELETE WHERE see the target and the source; the inserted
    // values and their WHERE only the source.
    void merge(Statement& s) {
        Merge& m = *s.merge;
        // Target and source are both resolved before any condition is analyzed, and their aliases
        // must differ.
        resolveSource(*s.target);
        resolveSource(*m.source);
        if (m.source->alias == s.target->alias) {
            throw SyntaxError("ORA-00918: column ambiguously defined: alias " + m.source->alias +
                              " used twice");
        }
        Scope both;
        both.sources = {s.target.get(), m.source.get()};
        Scope sourceOnly;
        sourceOnly.sources = {m.source.get()};
        expression(*m.on, both);
        for (const auto& column : m.updateColumns) {
            const ColumnDef* target = findColumn(*s.target, column);
            if (!target) {
                invalidIdentifier({column});
            }
            // An updated column may not be one that ON reads of the target: ON (t.id = s.id) ...
            // UPDATE SET id = ... raises ORA-38104.
            if (readsColumn(*m.on, *s.target, target->name)) {
                throw SyntaxError(
                    "ORA-38104: Columns referenced in the ON Clause cannot be updated: " +
                    s.target->alias + "." + target->name);
            }
        }
        for (auto& value : m.updateValues) {
            // Each value gets its own SequencePlace, so NEXTVAL is allowed in the set and insert
            // values but not in ON or in the WHERE conditions.
            const SequencePlace here(*this, true);
            expression(*value, both);
        }
        for (Expr* condition : {m.updateWhere.get(), m.deleteWhere.get()}) {
            if (condition) {
                expression(*condition, both);
            }
        }
        for (const auto& column : m.insertColumns) {
            if (!findColumn(*s.target, column)) {
                invalidIdentifier({column});
            }
        }
        // Without a column list, an insert gives one value per target column. The counts must
        // match exactly.
        const std::size_t columns =
            m.insertColumns.empty() ? s.target->columns.size() : m.insertColumns.size();
        if (m.inserts && m.insertValues.size() != columns) {
            throw SyntaxError(m.insertValues.size() < columns ? "ORA-00947: not enough values"
                                                              : "ORA-00913: too many values");
        }
        for (auto& value : m.insertValues) {
            const SequencePlace here(*this, true);
            expression(*value, sourceOnly);
        }
        if (m.insertWhere) {
            expression(*m.insertWhere, sourceOnly);
        }
    }

    static bool readsColumn(const Expr& e, const Source& source, const std::string& column) {
        // Matches resolved column nodes of that very source object and stored column name,
        // anywhere in the tree.
        if (e.meaning == NameMeaning::Column && e.source == &source && e.column == column) {
            return true;
        }
        return anyPart(e, [&](const Expr& part) { return readsColumn(part, source, column); });
    }

    // --- schema statements --------------------------------------------------------
    void create(SchemaChange& change) {
        // The storage name is the declared name's parts joined.
        change.storageName = joinName(change.name);
        switch (change.object) {
            case SchemaObject::Table:
                tableDefinition(change, {});
                break;
            case SchemaObject::View:
                select(*change.query, nullptr);
                viewColumns(change);
                // dictionaryKept records whether the catalog holds the view-column-types table.
                change.dictionaryKept = catalog_.findTable({kViewColumnTypes}).has_value();
                break;
            case SchemaObject::Index:
                // An index's key expressions are analyzed with the indexed table as their only
                // source.
                change.tableSource = tableOf(change.table);
                for (auto& key : change.keys) {
                    Scope scope;
                    scope.sources = {change.tableSource.get()};
                    expression(*key.expr, scope);
                }
                break;
            case SchemaObject::Sequence:
                // A sequence name that is already in use is refused.
                if (catalog_.findSequence(change.name)) {
                    nameTaken();
                }
                break;
        }
    }

    [[noreturn]] static void nameTaken() {
        throw SyntaxError("ORA-00955: name is already used by an existing object");
    }

    std::unique_ptr<Source> tableOf(const Name& name) {
        // Resolves a name as a catalog table; DUAL or a WITH query name is refused.
        auto source = std::make_unique<Source>();
        source->table = name;
        resolveSource(*source);
        if (source->isDual || source->factored) {
            throw SyntaxError("ORA-00942: table or view does not exist");
        }
        return source;
    }

    // The columns of CREATE TABLE (or those ALTER TABLE adds to `existing`): their
    // defaults read no column, their checks the table's columns.
    void tableDefinition(SchemaChange& change, std::vector<ColumnDef> existing) {
        // Builds a Source for the table so that CHECK constraints resolve against it. For ALTER
        // TABLE it starts from the existing columns.
        auto table = std::make_unique<Source>();
        table->table = change.name;
        table->alias = change.name.back();
        table->storageName = change.storageName;
        table->columns = std::move(existing);
        std::set<std::string> names;
        for (const auto& column : table->columns) {
            names.insert(column.name);
        }
        for (const auto& column : change.columns) {
            // A new column repeating another new or existing name raises ORA-00957. The comparison
            // is exact.
            if (!names.insert(column.name).second) {
                throw PlacedError(column.offset, "ORA-00957: duplicate column name " + column.name);
            }
            table->columns.push_back({column.name, column.type, column.declaredType});
        }
        Scope none;
        Scope scope;
        scope.sources = {table.get()};
        const auto constraint = [&](Constraint& c) {
            if (c.check) {
                expression(*c.check, scope);
            }
            for (const auto& column : c.columns) {
                if (!findColumn(*table, column)) {
                    invalidIdentifier({column});
                }
            }
            if (c.kind == ConstraintKind::ForeignKey) {
                foreignKey(c);
            }
        };
        for (auto& column : change.columns) {
            if (column.defaultValue) {
                // Defaults are analyzed in an empty scope, so a default that names a column raises
                // ORA-00904.
                expression(*column.defaultValue, none);
            }
            std::ranges::for_each(column.constraints, constraint);
        }
        std::ranges::for_each(change.constraints, constraint);
        change.tableSource = std::move(table);
    }

    // REFERENCES a table, by default its primary key.
    void foreignKey(Constraint& c) {
        const auto table = catalog_.findTable(c.referencedTable);
        // A view cannot be referenced by a foreign key.
        if (!table || table->isView) {
            throw SyntaxError("ORA-00942: table or view does not exist");
        }
        c.referencedStorage = table->storageName;
        for (auto& column : c.referencedColumns) {
            const auto found = std::ranges::find_if(table->columns, [&](const ColumnDef& known) {
                return db::equalsIgnoringCase(known.name, column);
            });
            if (found == table->columns.end()) {
                invalidIdentifier({column});
            }
            // Each referenced column is rewritten to the catalog's spelling.
            column = found->name;
        }
        // With no column list, the referenced table's primary key is taken; a table without one
        // raises ORA-02268.
        if (c.referencedColumns.empty()) {
            if (table->primaryKey.empty()) {
                throw SyntaxError("ORA-02268: referenced table does not have a primary key");
            }
            c.referencedColumns = {table->primaryKey};
        }
    }

    static void viewColumns(SchemaChange& view) {
        auto& items = view.query->items;
        // A column list renames the items by position. Afterwards every output name must be
        // unique, so SELECT a, a raises ORA-00957.
        if (!view.viewColumns.empty()) {
            if (view.viewColumns.size() != items.size()) {
                throw SyntaxError("ORA-01730: invalid number of column names specified");
            }
            for (std::size_t i = 0; i < items.size(); ++i) {
                items[i].outputName = view.viewColumns[i];
            }
        }
        std::set<std::string> names;
        for (const auto& item : items) {
            if (!names.insert(item.outputName).second) {
                throw SyntaxError("ORA-00957: duplicate column name " + item.outputName);
            }
        }
    }

    void drop(SchemaChange& change) {
        switch (change.object) {
            case SchemaObject::Table:
            case SchemaObject::View: {
                const auto table = catalog_.findTable(change.name);
                // The catalog entry must be of the kind the statement names: DROP VIEW on a table
                // raises ORA-00942.
                if (!table || table->isView != (change.object == SchemaObject::View)) {
                    throw SyntaxError("ORA-00942: table or view does not exist");
                }
                change.storageName = table->storageName;
                // dictionaryKept records whether the catalog holds the view-column-types table
                // (for a view) or the table-comments table (for a table).
                change.dictionaryKept =
                    catalog_
                        .findTable({change.object == SchemaObject::View ? kViewColumnTypes
                                                                        : kTableComments})
                        .has_value();
                break;
            }
            case SchemaObject::Index: {
                const auto index = catalog_.findIndex(change.name);
                if (!index) {
                    throw SyntaxError("ORA-01418: specified index does not exist");
                }
                change.storageName = *index;
                break;
            }
            case SchemaObject::Sequence: {
                const auto sequence = catalog_.findSequence(change.name);
                if (!sequence) {
                    throw SyntaxError("ORA-02289: sequence does not exist");
                }
                change.storageName = *sequence;
                break;
            }
        }
    }

    void alterTable(SchemaChange& change) {
        const auto table = catalog_.findTable(change.name);
        if (!table || table->isView) {
            throw SyntaxError("ORA-00942: table or view does not exist");
        }
        change.storageName = table->storageName;
        // Existing columns are passed in, so added names are checked against them.
        tableDefinition(change, table->columns);
    }

    void comment(SchemaChange& change) {
        change.tableSource = tableOf(change.table);
        change.storageName = change.tableSource->storageName;
        // A column comment's column must exist and is rewritten to the catalog spelling.
        if (!change.column.empty()) {
            const ColumnDef* column = findColumn(*change.tableSource, change.column);
            if (!column) {
                invalidIdentifier({change.column});
            }
            change.column = column->name;
        }
    }

    void dml(Statement& s) {
        // The target is the only source, and every listed column must exist in it.
        resolveSource(*s.target);
        Scope scope;
        scope.sources.push_back(s.target.get());
        for (const auto& column : s.columns) {
            if (!findColumn(*s.target, column)) {
                invalidIdentifier({column});
            }
        }
        if (s.select) {
            // For INSERT ... SELECT, that query's select list may take sequence values.
            sequenceSelect_ = s.select.get();
            select(*s.select, nullptr);
        }
        for (auto& value : s.values) {
            const SequencePlace here(*this, true);
            // INSERT values see no columns, while UPDATE values see the target. Each value may
            // take NEXTVAL.
            expression(*value, s.kind == StatementKind::Insert ? Scope{} : scope);
        }
        // WHERE sees the target. The sequence setting is back to the caller's at this point.
        if (s.where) {
            expression(*s.where, scope);
        }
    }

    // Where sequence values may go while a part of the statement is analysed; the
    // place before it comes back after.
    class SequencePlace {
    public:
        // Sets the flag on construction and restores the saved value on destruction, so nested
        // places unwind in order.
        SequencePlace(Analyzer& analyzer, bool allowed)
            : allowed(allowed), analyzer_(analyzer), saved_(analyzer.sequencesHere_) {
            analyzer_.sequencesHere_ = allowed;
        }
        ~SequencePlace() { analyzer_.sequencesHere_ = saved_; }
        SequencePlace(const SequencePlace&) = delete;
        SequencePlace& operator=(const SequencePlace&) = delete;

        // The setting this place made. select reads it after it has itself cleared the flag for
        // the WITH queries and the FROM list.
        const bool allowed;

    private:
        Analyzer& analyzer_;
        bool saved_;
    };

    // --- outer joins ---------------------------------------------------------
    static void splitConjuncts(Expr* e, std::vector<Expr*>& out) {
        // Flattens nested ANDs: a AND (b AND c) gives [a, b, c]. An OR stays one conjunct.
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
        // Only columns and row ids of this query (depth 0) count; outer references act as
        // constants here.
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
        // Once under OR or an IN list, any deeper (+) raises ORA-01719.
        const bool orHere = insideOr || (e.kind == ExprKind::Binary && e.text == "OR") ||
                            e.kind == ExprKind::InList;
        forEachPart(e, [&](const Expr& part) { collectSources(part, named, marked, orHere); });
    }

    // Finds a (+) anywhere among the arguments, at any depth.
    static bool hasMarker(const Expr& e) {
        return e.outerJoin ||
               std::ranges::any_of(e.args, [](const ExprPtr& arg) { return hasMarker(*arg); });
    }

    // Whether a condition is on this query block's ROWNUM, in a form whose meaning
    // the back end keeps: ROWNUM compared with (or BETWEEN) values that stay the
    // same for every row. ROWNUM counts the rows that passed, so such a condition
    // keeps a first run of rows; one that mixes ROWNUM with the row's own values
    // is refused rather than answered wrongly.
    static bool rownumCondition(const Expr& e) {
        // A condition without ROWNUM passes on. One that mentions ROWNUM must compare it, on
        // exactly one side, with values the same for every row, or be a non-negated BETWEEN
        // starting with it. ROWNUM <= :n passes, while ROWNUM < e.id and ROWNUM + 1 < 5 are
        // refused.
        if (!mentionsRownum(e)) {
            return false;
        }
        static constexpr std::array kComparisons = {"=", "<>", "<", "<=", ">", ">="};
        const bool comparison = e.kind == ExprKind::Binary &&
                                std::ranges::find(kComparisons, e.text) != kComparisons.end() &&
                                (isRownum(*e.args[0]) != isRownum(*e.args[1]));
        const bool between = e.kind == ExprKind::Between && !e.negated && isRownum(*e.args[0]);
        if (comparison || between) {
            const bool valuesStay = std::ranges::all_of(
                e.args, [](const ExprPtr& arg) { return isRownum(*arg) || isRowInvariant(*arg); });
            if (valuesStay) {
                return true;
            }
        }
        throw PlacedError(rownumOffset(e),
                          "Unsupported condition on ROWNUM (only ROWNUM compared with a value "
                          "that is the same for every row)");
    }

    static bool isRownum(const Expr& e) {
        return e.kind == ExprKind::Name && e.meaning == NameMeaning::Rownum;
    }

    static bool mentionsRownum(const Expr& e) { return isRownum(e) || anyPart(e, mentionsRownum); }

    // Points the error at the first ROWNUM found, searching the arguments depth-first.
    static std::size_t rownumOffset(const Expr& e) {
        if (isRownum(e)) {
            return e.offset;
        }
        for (const auto& arg : e.args) {
            if (mentionsRownum(*arg)) {
                return rownumOffset(*arg);
            }
        }
        return e.offset;
    }

    // Literals, bound values and outer columns, and what is made of them.
    static bool isRowInvariant(const Expr& e) {
        // Subqueries, aggregates, this query's columns, row ids and join columns, ROWNUM and
        // NEXTVAL vary per row. Columns of outer queries do not.
        if (e.subquery || (e.kind == ExprKind::Call && e.function && e.function->aggregate)) {
            return false;
        }
        if ((e.meaning == NameMeaning::Column || e.meaning == NameMeaning::RowId ||
             e.meaning == NameMeaning::JoinColumn) &&
            e.scopeDepth == 0) {
            return false;
        }
        if (e.meaning == NameMeaning::Rownum || e.meaning == NameMeaning::NextVal) {
            return false;
        }
        return !anyPart(e, [](const Expr& part) { return !isRowInvariant(part); });
    }

    // Position of a source in FROM, or the FROM count when it is not there.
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
        // ROWNUM conditions leave WHERE first; they are checked in ANSI-join queries too.
        std::erase_if(conjuncts, [&plan](Expr* conjunct) {
            if (!rownumCondition(*conjunct)) {
                return false;
            }
            plan.rownumConditions.push_back(conjunct);
            return true;
        });
        const std::size_t n = s.from.size();
        plan.ansiJoins = std::ranges::any_of(
            s.from, [](const auto& source) { return source->join != JoinKind::None; });
        // With ANSI joins no WHERE conjunct may carry (+). Every source is preserved in FROM
        // order, and the remaining conjuncts stay in WHERE.
        if (plan.ansiJoins) {
            if (std::ranges::any_of(conjuncts, [](const Expr* e) { return hasMarker(*e); })) {
                oldStyleWithAnsi();
            }
            for (std::size_t i = 0; i < n; ++i) {
                plan.preserved.push_back(i);
            }
            plan.whereConditions = std::move(conjuncts);
            s.plan = std::move(plan);
            return;
        }
        std::vector<std::vector<Expr*>> onConditions(n);
        std::vector<std::set<std::size_t>> parents(n);
        std::vector<bool> optional(n, false);
        // For old-style joins, a conjunct with (+) belongs to the one source it marks, which
        // becomes optional. The other sources it names become that source's parents, so WHERE
        // e.dept = d.id(+) makes d optional with parent e.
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
            // A source joined to two others, as in d.id(+) = e.a AND d.id(+) = f.b, raises
            // ORA-01417.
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
        // Repeatedly places optional sources whose parent is already placed, so a chain a, b(+),
        // c(+) comes out parent first. A source marked with no other source named has no parent
        // and is placed on the first pass.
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
        // Any source still unplaced lies in a cycle, as in a.x(+) = b.y AND b.z(+) = a.w.
        if (std::ranges::find(placed, false) != placed.end()) {
            throw SyntaxError("ORA-01416: two tables cannot be outer-joined to each other");
        }
        // When every source is optional, for example a single table with a.x(+) = 1, nothing is
        // left to preserve.
        if (plan.preserved.empty() && n > 0) {
            throw SyntaxError("ORA-01416: two tables cannot be outer-joined to each other");
        }
        s.plan = std::move(plan);
    }

    const Catalog& catalog_;
    const RoutineRegistry& routines_;
    const ParameterTypeMap& parameterTypes_;
    // Numbers generated inline-view aliases ($INLINE1, $INLINE2, ...) across the statement.
    int inlineViews_ = 0;
    std::vector<const FactoredQuery*> factored_;  // the WITH queries in sight, innermost last
    const Select* sequenceSelect_ = nullptr;      // the query whose select list may take NEXTVAL
    bool sequencesHere_ = false;                  // NEXTVAL and CURRVAL may go where analysis is
};

}  // namespace

void analyze(Statement& statement, const Catalog& catalog, const RoutineRegistry& routines,
             const ParameterTypeMap& parameterTypes) {
    // analyzed is set only when analysis throws no error.
    Analyzer(catalog, routines, parameterTypes).statement(statement);
    statement.analyzed = true;
}

}  // namespace oracle
