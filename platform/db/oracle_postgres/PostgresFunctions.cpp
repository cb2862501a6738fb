/*
 * Holds the table that tells the PostgreSQL back end how to write each built-in function call,
 * keyed by its upper-case name. Each entry gives a form and a text; the generator's call()
 * branches on the form. For Template, the text's slots are filled with converted arguments: NVL(a,
 * b) becomes coalesce(a, b), and LPAD(x, 5) fills the left-out {2:' '} with ' ', giving
 * vorda_oracle.pad(x, 5, ' ', true). For Aggregate, Extreme and DateOrNumber the text is only a
 * function name. Decode, ListAggregate, ToChar and ToNumber have empty text because their writers
 * build the whole call. The table lives in static storage, so the span and pointers handed out
 * stay valid for the whole program.
 */
#include "PostgresFunctions.h"

#include <algorithm>

namespace oracle {

namespace {

using F = PostgresForm;

// In the order of the front end's table.
constexpr PostgresFunction kFunctions[] = {
    {"ABS", F::Template, "abs({0})"},
    {"ADD_MONTHS", F::Template, "vorda_oracle.add_months({0}, {1})"},
    {"ASCII", F::Template, "vorda_oracle.ascii({0})"},
    {"AVG", F::Aggregate, "avg"},
    {"CEIL", F::Template, "ceil({0})"},
    {"CHR", F::Template, "vorda_oracle.chr({0})"},
    {"COALESCE", F::Template, "coalesce({*})"},
    {"CONCAT", F::Template, "nullif(concat({0}, {1}), '')"},
    {"COUNT", F::Aggregate, "count"},
    {"CUME_DIST", F::Template, "CAST(cume_dist(){o} AS numeric)"},
    {"DENSE_RANK", F::Template, "CAST(dense_rank(){o} AS numeric)"},
    {"DECODE", F::Decode, ""},
    {"EXTRACT", F::Template, "trunc(extract({k} FROM {0}))"},
    {"FIRST_VALUE", F::Template, "first_value({0}){o}"},
    {"FLOOR", F::Template, "floor({0})"},
    {"GREATEST", F::Extreme, "greatest"},
    {"INITCAP", F::Template, "vorda_oracle.initcap({0})"},
    {"INSTR", F::Template, "vorda_oracle.instr({0}, {1}, {2:1}, {3:1})"},
    {"LEAST", F::Extreme, "least"},
    {"LAG", F::Template, "lag({0}, vorda_oracle.whole({1:1}, 2147483647), {2:NULL}){o}"},
    {"LAST_DAY", F::Template, "vorda_oracle.last_day({0})"},
    {"LAST_VALUE", F::Template, "last_value({0}){o}"},
    {"LEAD", F::Template, "lead({0}, vorda_oracle.whole({1:1}, 2147483647), {2:NULL}){o}"},
    {"LENGTH", F::Template, "length({0})"},
    {"LISTAGG", F::ListAggregate, ""},
    {"LOWER", F::Template, "lower({0})"},
    {"LPAD", F::Template, "vorda_oracle.pad({0}, {1}, {2:' '}, true)"},
    {"LTRIM", F::Template, "nullif(ltrim({0}, {1:' '}), '')"},
    {"MAX", F::Aggregate, "max"},
    {"MIN", F::Aggregate, "min"},
    {"MOD", F::Template, "vorda_oracle.mod({0}, {1})"},
    {"MONTHS_BETWEEN", F::Template, "vorda_oracle.months_between({0}, {1})"},
    {"NEXT_DAY", F::Template, "vorda_oracle.next_day({0}, {1})"},
    {"NTILE", F::Template, "CAST(ntile(vorda_oracle.whole({0}, 2147483647)){o} AS numeric)"},
    {"NULLIF", F::Template, "nullif({0}, {1})"},
    {"NVL", F::Template, "coalesce({0}, {1})"},
    {"NVL2", F::Template, "CASE WHEN {0} IS NOT NULL THEN {1} ELSE {2} END"},
    {"PERCENT_RANK", F::Template, "CAST(percent_rank(){o} AS numeric)"},
    {"POWER", F::Template, "vorda_oracle.power(CAST({0} AS numeric), CAST({1} AS numeric))"},
    {"RANK", F::Template, "CAST(rank(){o} AS numeric)"},
    {"RATIO_TO_REPORT", F::Template,
     "CAST(CAST({0} / nullif(sum({0}){o}, 0) AS double precision) AS numeric)"},
    {"REGEXP_COUNT", F::Template,
     "vorda_oracle.regexp_count({0}, {1}, {2:1}, CAST({3:NULL} AS text))"},
    {"REGEXP_INSTR", F::Template,
     "vorda_oracle.regexp_instr({0}, {1}, {2:1}, CAST({3:1} AS numeric), CAST({4:0} AS numeric), "
     "CAST({5:NULL} AS text), CAST({6:0} AS numeric))"},
    {"REGEXP_LIKE", F::Template, "vorda_oracle.regexp_like({0}, {1}, {2:NULL})"},
    {"REGEXP_REPLACE", F::Template,
     "vorda_oracle.regexp_replace({0}, {1}, {2:NULL}, CAST({3:1} AS numeric), "
     "CAST({4:0} AS numeric), CAST({5:NULL} AS text))"},
    {"REGEXP_SUBSTR", F::Template,
     "vorda_oracle.regexp_substr({0}, {1}, {2:1}, CAST({3:1} AS numeric), CAST({4:NULL} AS text), "
     "CAST({5:0} AS numeric))"},
    {"REPLACE", F::Template, "nullif(replace({0}, coalesce({1}, ''), coalesce({2:NULL}, '')), '')"},
    {"ROUND", F::DateOrNumber, "round"},
    {"ROW_NUMBER", F::Template, "CAST(row_number(){o} AS numeric)"},
    {"RPAD", F::Template, "vorda_oracle.pad({0}, {1}, {2:' '}, false)"},
    {"RTRIM", F::Template, "nullif(rtrim({0}, {1:' '}), '')"},
    {"SIGN", F::Template, "sign({0})"},
    {"SUBSTR", F::Template, "vorda_oracle.substr({0}, {1}, {2:NULL})"},
    {"SUM", F::Aggregate, "sum"},
    {"TO_CHAR", F::ToChar, ""},
    {"TO_DATE", F::Template, "vorda_oracle.to_date({0}, {1:NULL}, {2:NULL})"},
    {"TO_NUMBER", F::ToNumber, ""},
    {"TRANSLATE", F::Template, "nullif(translate({0}, {1}, {2}), '')"},
    {"TRIM", F::Template, "vorda_oracle.trim('{k}', {0}, {1})"},
    {"TRUNC", F::DateOrNumber, "trunc"},
    {"UPPER", F::Template, "upper({0})"},
};

}  // namespace

// Gives the whole table in its written order, as a view over the static array rather than a copy.
std::span<const PostgresFunction> postgresFunctions() {
    return kFunctions;
}

// Matches the name exactly and with case, so callers must pass the front end's upper-case name:
// "NVL" is found but "nvl" is not. A null result makes the generator refuse the call as not yet
// written, rather than write it some other way.
const PostgresFunction* findPostgresFunction(std::string_view name) {
    // A linear search compares each entry's name through the projection, so it does not rely on
    // the table's order. That matters because the order is not fully alphabetical: DECODE follows
    // DENSE_RANK, and LAG follows LEAST.
    const auto* found = std::ranges::find(kFunctions, name, &PostgresFunction::name);
    return found == std::end(kFunctions) ? nullptr : found;
}

}  // namespace oracle
