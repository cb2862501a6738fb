#pragma once

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "Ast.h"

namespace oracle {

// How a back end writes ROWNUM, which numbers the rows that pass WHERE, before
// grouping and sorting: the rows numbered in a subquery that yields every column
// the rest of the query block reads, or, when the conditions on it only cut the
// rows to a count, a limit.

// The name `columnsRead` gives a source's row id.
inline constexpr const char* kRowIdColumn = "rowid";

// A parameter, or one plus or minus a literal: the same value for every row.
bool isBoundValue(const Expr& e);

// Whether ROWNUM appears in an expression (not in its subqueries).
bool hasRownum(const Expr& e);

// A condition on ROWNUM as ROWNUM op value; BETWEEN gives op "BETWEEN" and no value.
std::pair<std::string, const Expr*> rownumComparison(const Expr& condition);

// Whether the query block's conditions on ROWNUM only cut its rows to a count:
// each ROWNUM <, <= a literal or bound value, or = a literal, and nothing groups,
// sorts, limits or reads ROWNUM in the select list.
bool rownumIsACount(const Select& s);

// How many first rows ROWNUM op value keeps for a literal value (op <, <= or =),
// and how many rows a literal count of FETCH or OFFSET stands for: a fraction is
// cut off, a negative count is none.
std::string firstRowsKept(const std::string& op, const std::string& literal);
std::string wholeRowCount(const std::string& literal);

// The condition that keeps the rows a condition on ROWNUM keeps when the rows
// are numbered in a subquery: those whose number passes it with every number
// before it, as the condition holds for a first run of numbers. `rownum` is the
// back end's text of the number, `number` writes an expression as a number and
// `wholePart` a number's text cut to its whole part.
std::string rownumFilter(const Expr& condition, const std::string& rownum,
                         const std::function<std::string(const Expr&)>& number,
                         const std::function<std::string(const std::string&)>& wholePart);

// The columns (kRowIdColumn for a row id) of a query block's sources that its
// expressions and their subqueries read: by the source's place in FROM and the
// column's name.
std::set<std::pair<std::size_t, std::string>> columnsRead(const Select& s);

}  // namespace oracle
