#pragma once

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "Ast.h"
#include "BuiltinFunctions.h"
#include "Formats.h"
#include "platform/db/EngineError.h"
#include "platform/db/ParameterList.h"
#include "platform/db/SqlText.h"

namespace oracle {

// What every back end's generator writes alike: expressions and Oracle's
// implicit conversions in them, CASE and DECODE, the factored queries of WITH
// and the statements of a block. `Generator` derives from this and gives it
// access to what each back end writes its own way: `name`, `parameter`,
// `concatenation`, `arithmetic`, `call`, `like`, `quantifiedSubquery`,
// `asText`, `asNumber`, `asDate`, `select`, `simpleStatement` and
// `kNullSafeEquals` (the operator by which two nulls are equal). It may also write `between` and
// `scalarSubquery` its own way, by members of those names.
template <typename Generator>
class GeneratorBase {
public:
    std::string expr(const Expr& e) {
        Generator& g = generator();
        switch (e.kind) {
            case ExprKind::Number:
                if (literalExceedsNumber(e.text)) {
                    throw db::EngineError("ORA-01426: numeric overflow");
                }
                return e.text;
            case ExprKind::String:
                return e.text.empty() ? "NULL" : db::quoteText(e.text);
            case ExprKind::Null:
                return "NULL";
            case ExprKind::Name:
                return g.name(e);
            case ExprKind::Parameter:
                return g.parameter(e);
            case ExprKind::Unary:
                if (e.text == "NOT") {
                    return "(NOT " + expr(*e.args[0]) + ")";
                }
                return "(" + e.text + g.asNumber(*e.args[0]) + ")";
            case ExprKind::Binary:
                return binary(e);
            case ExprKind::Call:
                return g.call(e);
            case ExprKind::Case:
                return caseExpression(e);
            case ExprKind::Exists:
                return "EXISTS (" + g.select(*e.subquery) + ")";
            case ExprKind::InSubquery:
                return "(" + expr(*e.args[0]) + (e.negated ? " NOT IN (" : " IN (") +
                       g.select(*e.subquery) + "))";
            case ExprKind::InList: {
                std::string sql = "(" + expr(*e.args[0]) + (e.negated ? " NOT IN (" : " IN (");
                for (std::size_t i = 1; i < e.args.size(); ++i) {
                    sql += (i > 1 ? ", " : "") + comparableTo(*e.args[i], *e.args[0]);
                }
                return sql + "))";
            }
            case ExprKind::Between:
                return g.between(e);
            case ExprKind::Like:
                return g.like(e);
            case ExprKind::IsNull:
                return "(" + expr(*e.args[0]) + (e.negated ? " IS NOT NULL)" : " IS NULL)");
            case ExprKind::Subquery:
                return "(" + g.scalarSubquery(*e.subquery) + ")";
            case ExprKind::Quantified:
                return e.subquery ? g.quantifiedSubquery(e) : quantifiedValues(e);
        }
        return "NULL";
    }

protected:
    // [NOT] BETWEEN, a text subject compared as its low bound, the bounds as the
    // subject.
    std::string between(const Expr& e) {
        const Expr& subject = *e.args[0];
        const Expr& low = *e.args[1];
        return "(" + comparableTo(subject, low) + (e.negated ? " NOT BETWEEN " : " BETWEEN ") +
               comparableTo(low, subject) + " AND " + comparableTo(*e.args[2], subject) + ")";
    }

    std::string scalarSubquery(const Select& s) { return generator().select(s); }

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

    // The columns an INSERT fills: those it names, or all the table's.
    static std::vector<const ColumnDef*> insertedColumns(const Source& target,
                                                         const std::vector<std::string>& names) {
        std::vector<const ColumnDef*> columns;
        if (names.empty()) {
            for (const auto& column : target.columns) {
                columns.push_back(&column);
            }
        } else {
            for (const auto& name : names) {
                columns.push_back(targetColumn(target, name));
            }
        }
        return columns;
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
            return expr(e);
        }
        switch (target) {
            case SqlType::Text:
                return g.asText(e);
            case SqlType::Number:
                return g.asNumber(e);
            case SqlType::Date:
                return g.asDate(e);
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
                sql += " WHEN " + expr(subject) + " IS NULL";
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
    std::string binary(const Expr& e) {
        const std::string& op = e.text;
        if (op == "AND" || op == "OR") {
            return "(" + expr(*e.args[0]) + " " + op + " " + expr(*e.args[1]) + ")";
        }
        if (op == "||") {
            std::vector<const Expr*> operands;
            concatenationOperands(e, operands);
            return generator().concatenation(operands);
        }
        if (op == "+" || op == "-" || op == "*" || op == "/") {
            return generator().arithmetic(e);
        }
        auto [left, right] = comparable(*e.args[0], *e.args[1]);
        return "(" + left + " " + op + " " + right + ")";
    }

    // x op ANY|ALL (values): the comparisons joined by OR for ANY, AND for ALL.
    std::string quantifiedValues(const Expr& e) {
        const Expr& subject = *e.args[0];
        std::string sql = "(";
        for (std::size_t i = 1; i < e.args.size(); ++i) {
            auto [left, right] = comparable(subject, *e.args[i]);
            sql += (i > 1 ? (e.all ? " AND " : " OR ") : "") + left + " " + e.text + " " + right;
        }
        return sql + ")";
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

    Generator& generator() { return static_cast<Generator&>(*this); }
};

}  // namespace oracle
