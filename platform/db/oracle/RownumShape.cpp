/*
 * Rewrites ROWNUM conditions for back ends that have no ROWNUM. rownumIsACount, built on
 * rownumComparison and isBoundValue, spots conditions that only cut the rows to a count, and
 * firstRowsKept and wholeRowCount turn their literals into counts. Otherwise rownumFilter restates
 * each condition over rows numbered in a subquery, and columnsRead collects the columns that
 * subquery must yield. Nothing here holds state, and the tree is only read.
 */
#include "RownumShape.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

#include "BuiltinFunctions.h"

namespace oracle {

namespace {

// Window calls (with OVER) leave one result per row, so they do not count as aggregating.
bool aggregates(const Expr& e) {
    if (e.kind == ExprKind::Call && e.function && e.function->aggregate && !e.over) {
        return true;
    }
    return anyPart(e, [](const Expr& part) { return aggregates(part); });
}

}  // namespace

bool isBoundValue(const Expr& e) {
    if (e.kind == ExprKind::Parameter) {
        return true;
    }
    // :1 + 1 and 2 - (:1 - 3) qualify; :1 * 2 and :1 + :2 do not.
    if (e.kind == ExprKind::Binary && (e.text == "+" || e.text == "-")) {
        return (isBoundValue(*e.args[0]) && e.args[1]->kind == ExprKind::Number) ||
               (isBoundValue(*e.args[1]) && e.args[0]->kind == ExprKind::Number);
    }
    return false;
}

bool hasRownum(const Expr& e) {
    if (e.meaning == NameMeaning::Rownum) {
        return true;
    }
    return anyPart(e, [](const Expr& part) { return hasRownum(part); });
}

std::pair<std::string, const Expr*> rownumComparison(const Expr& condition) {
    if (condition.kind == ExprKind::Between) {
        return {"BETWEEN", nullptr};
    }
    // Otherwise ROWNUM is taken to be on the right and the operator is mirrored, so 5 > ROWNUM
    // reads as ROWNUM < 5; an operator outside the table makes at() throw.
    if (condition.args[0]->meaning == NameMeaning::Rownum) {
        return {condition.text, condition.args[1].get()};
    }
    static const std::map<std::string, std::string> kFlipped = {
        {"<", ">"}, {">", "<"}, {"<=", ">="}, {">=", "<="}, {"=", "="}, {"<>", "<>"}};
    return {kFlipped.at(condition.text), condition.args[0].get()};
}

bool rownumIsACount(const Select& s) {
    if (s.distinct || !s.groupBy.empty() || s.having || !s.orderBy.empty() || s.limit.count ||
        s.limit.offset || s.plan.rownumConditions.empty() ||
        std::ranges::any_of(s.items, [](const SelectItem& i) { return aggregates(*i.expr); }) ||
        std::ranges::any_of(s.items, [](const SelectItem& i) { return hasRownum(*i.expr); })) {
        return false;
    }
    // = needs a literal because ROWNUM = v keeps one row for 1 and none otherwise, which a bound
    // value leaves open; BETWEEN fails here for want of a value.
    return std::ranges::all_of(s.plan.rownumConditions, [](const Expr* condition) {
        const auto [op, value] = rownumComparison(*condition);
        return value && (value->kind == ExprKind::Number || isBoundValue(*value)) &&
               (op == "<" || op == "<=" || (op == "=" && value->kind == ExprKind::Number));
    });
}

namespace {

std::string rowsText(double rows) {
    // Counts at or below 0, and NaN, give 0; the cap keeps the cast within long long.
    return std::to_string(rows > 0 ? static_cast<long long>(std::min(rows, 9e18)) : 0);
}

}  // namespace

std::string firstRowsKept(const std::string& op, const std::string& literal) {
    const double v = std::strtod(literal.c_str(), nullptr);
    // ROWNUM <= 3.7 keeps 3, ROWNUM < 3 keeps 2 and ROWNUM < 3.2 keeps 3. Any other op is taken as
    // =, which keeps one row only for 1: a first row that fails is never numbered, so no row is
    // ever numbered 2.
    return rowsText(op == "<=" ? std::floor(v) : op == "<" ? std::ceil(v) - 1 : (v == 1 ? 1 : 0));
}

std::string wholeRowCount(const std::string& literal) {
    return rowsText(std::strtod(literal.c_str(), nullptr));
}

std::string rownumFilter(const Expr& condition, const std::string& rownum,
                         const std::function<std::string(const Expr&)>& number,
                         const std::function<std::string(const std::string&)>& wholePart) {
    if (condition.kind == ExprKind::Between) {
        // The first row passes only if a <= 1, and then each row up to b does.
        return "(1 >= " + number(*condition.args[1]) + " AND " + rownum +
               " <= " + number(*condition.args[2]) + ")";
    }
    const auto [op, valueExpr] = rownumComparison(condition);
    const std::string value = number(*valueExpr);
    if (op == "<" || op == "<=") {
        return "(" + rownum + " " + op + " " + value + ")";
    }
    if (op == "=") {
        return "(" + rownum + " = 1 AND " + value + " = 1)";
    }
    if (op == "<>") {
        // Row v fails and is not numbered, so later rows are numbered v again. Rows below v pass,
        // or all of them when v is below 1 or not whole, as with 2.5.
        return "(" + rownum + " < " + value + " OR " + value + " < 1 OR " + value + " <> " +
               wholePart(value) + ")";
    }
    return "(1 " + op + " " + value + ")";  // > and >=: the first row decides
}

std::set<std::pair<std::size_t, std::string>> columnsRead(const Select& s) {
    std::map<const Source*, std::size_t> own;
    for (std::size_t i = 0; i < s.from.size(); ++i) {
        own.emplace(s.from[i].get(), i);
    }
    std::set<std::pair<std::size_t, std::string>> read;
    std::function<void(const Expr&)> visitExpr;
    // visitExpr and visitSelect capture each other by reference, so the walk recurses through
    // subqueries, set branches and joined expressions. Only names whose source is in this block's
    // own FROM are kept: correlated references are recorded and the inner sources are dropped.
    std::function<void(const Select&)> visitSelect = [&](const Select& q) {
        for (const auto& item : q.items) {
            visitExpr(*item.expr);
        }
        for (const auto& src : q.from) {
            if (src->subquery) {
                visitSelect(*src->subquery);
            }
            if (src->on) {
                visitExpr(*src->on);
            }
        }
        for (const ExprPtr* part : {&q.where, &q.having}) {
            if (*part) {
                visitExpr(**part);
            }
        }
        for (const auto& group : q.groupBy) {
            visitExpr(*group);
        }
        for (const auto& order : q.orderBy) {
            visitExpr(*order.expr);
        }
        for (const auto& branch : q.setBranches) {
            visitSelect(*branch.query);
        }
    };
    visitExpr = [&](const Expr& e) {
        if ((e.meaning == NameMeaning::Column || e.meaning == NameMeaning::RowId) &&
            own.contains(e.source)) {
            read.emplace(own.at(e.source),
                         e.meaning == NameMeaning::RowId ? kRowIdColumn : e.column);
        }
        if (e.joined) {
            visitExpr(*e.joined);
        }
        forEachPart(e, visitExpr);
        if (e.subquery) {
            visitSelect(*e.subquery);
        }
    };
    // This block's WHERE and ON conditions, which run before the rows are numbered, are not
    // walked; subqueries are walked whole.
    for (const auto& item : s.items) {
        visitExpr(*item.expr);
    }
    for (const auto& group : s.groupBy) {
        visitExpr(*group);
    }
    if (s.having) {
        visitExpr(*s.having);
    }
    for (const auto& order : s.orderBy) {
        visitExpr(*order.expr);
    }
    for (const Expr* condition : s.plan.rownumConditions) {
        visitExpr(*condition);
    }
    return read;
}

}  // namespace oracle
