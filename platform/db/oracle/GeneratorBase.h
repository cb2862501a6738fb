#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Ast.h"
#include "BuiltinFunctions.h"
#include "platform/db/ParameterList.h"
#include "platform/db/SqlText.h"

namespace oracle {

// What every back end's generator writes alike, once it says how it writes an
// expression, a query and a simple statement, and how it converts a value to
// text, a number or a date: Oracle's implicit conversions, CASE and DECODE, the
// factored queries of WITH and the statements of a block. `Generator` derives
// from this and gives it access to `expr`, `asText`, `asNumber`, `asDate`,
// `select`, `simpleStatement` and `kNullSafeEquals` (the operator by which two
// nulls are equal).
template <typename Generator>
class GeneratorBase {
protected:
    // The statements of a block in order, inner blocks opened, NULL dropped.
    void block(const Statement& statement, std::vector<std::string>& steps) {
        for (const auto& inner : statement.block) {
            if (inner->kind == StatementKind::Block) {
                block(*inner, steps);
            } else if (inner->kind != StatementKind::Null) {
                generator().simpleStatement(*inner, steps);
            }
        }
    }

    static const ColumnDef* targetColumn(const Source& target, const std::string& name) {
        for (const auto& column : target.columns) {
            if (db::equalsIgnoringCase(column.name, name)) {
                return &column;
            }
        }
        return nullptr;
    }

    std::string with(const Select& s) {
        std::string sql;
        for (const auto& factored : s.with) {
            sql += (sql.empty() ? "WITH " : ", ") + db::quoteIdentifier(factored.name) + " AS (" +
                   generator().select(*factored.query) + ")";
        }
        return sql.empty() ? sql : sql + " ";
    }

    // The value of `e` as `target`, converted as Oracle converts implicitly.
    std::string coerce(const Expr& e, SqlType target) {
        Generator& g = generator();
        if (e.type == target) {
            return g.expr(e);
        }
        switch (target) {
            case SqlType::Text:
                return g.asText(e);
            case SqlType::Number:
                return g.asNumber(e);
            case SqlType::Date:
                return g.asDate(e);
            default:
                return g.expr(e);
        }
    }

    // Oracle's implicit conversion between two compared values: text gives way
    // to a number or a date.
    std::pair<std::string, std::string> comparable(const Expr& a, const Expr& b) {
        if (a.type == SqlType::Text && (b.type == SqlType::Number || b.type == SqlType::Date)) {
            return {coerce(a, b.type), generator().expr(b)};
        }
        if (b.type == SqlType::Text && (a.type == SqlType::Number || a.type == SqlType::Date)) {
            return {generator().expr(a), coerce(b, a.type)};
        }
        return {generator().expr(a), generator().expr(b)};
    }
    std::string comparableTo(const Expr& operand, const Expr& reference) {
        if (operand.type == SqlType::Text &&
            (reference.type == SqlType::Number || reference.type == SqlType::Date)) {
            return coerce(operand, reference.type);
        }
        return generator().expr(operand);
    }

    std::string caseExpression(const Expr& e) {
        std::string sql = "CASE";
        if (e.caseOperand) {
            sql += " " + generator().expr(*e.caseOperand);
        }
        for (const auto& [when, then] : e.whens) {
            sql += " WHEN " +
                   (e.caseOperand ? comparableTo(*when, *e.caseOperand) : generator().expr(*when)) +
                   " THEN " + coerce(*then, e.type);
        }
        if (e.elseExpr) {
            sql += " ELSE " + coerce(*e.elseExpr, e.type);
        }
        return sql + " END";
    }

    // DECODE(subject, search, result, ..., default): a null search finds a null
    // subject, as does the empty text, which is null in Oracle.
    std::string decode(const Expr& e) {
        const Expr& subject = *e.args[0];
        std::string sql = "CASE";
        std::size_t i = 1;
        for (; i + 1 < e.args.size(); i += 2) {
            const Expr& search = *e.args[i];
            if (search.kind == ExprKind::Null ||
                (search.kind == ExprKind::String && search.text.empty())) {
                sql += " WHEN " + generator().expr(subject) + " IS NULL";
            } else {
                auto [left, right] = comparable(subject, search);
                sql += " WHEN " + left + Generator::kNullSafeEquals + right;
            }
            sql += " THEN " + coerce(*e.args[i + 1], e.type);
        }
        if (i < e.args.size()) {
            sql += " ELSE " + coerce(*e.args[i], e.type);
        }
        return sql + " END";
    }

    // The operands of a chain of || in order.
    static void concatenationOperands(const Expr& e, std::vector<const Expr*>& out) {
        if (e.kind == ExprKind::Binary && e.text == "||") {
            concatenationOperands(*e.args[0], out);
            concatenationOperands(*e.args[1], out);
        } else {
            out.push_back(&e);
        }
    }

    // The type a built-in function takes its argument `index` as; Unknown when
    // it takes it as given.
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

private:
    Generator& generator() { return static_cast<Generator&>(*this); }
};

}  // namespace oracle
