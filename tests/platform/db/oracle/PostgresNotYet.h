#pragma once

#include <algorithm>
#include <string>
#include <string_view>

// What the PostgreSQL back end does not write yet. Its generator refuses each of
// these constructs by name ("Unsupported on PostgreSQL yet: ..."), never with
// another meaning; their case tables run on SQLite only until it writes them,
// and show as skipped on PostgreSQL.
namespace postgres_not_yet {

// Case tables by their instantiation ("Joins/", every suite of that name) or
// single tests ("Suite.Test").
inline constexpr std::string_view kCaseTables[] = {
    // analytic functions with ORDER BY and windows; LISTAGG
    "Ranking/", "Aggregates/", "Offsets/", "Analytic/", "AnalyticFunctions/", "Listagg/",
    "DialectFixture.AnalyticFunctionsStandInTheSelectListAndOrderBy",
    "DialectFixture.ListaggJoinsAGroupInItsOwnOrder",
    // UNION, INTERSECT and MINUS
    "SetOperators/", "DialectFixture.ACompoundTakesItsColumnTypesFromTheFirstTypedQuery",
    // JOIN, OFFSET and FETCH, ROWNUM, WITH, ANY and ALL
    "Joins/", "RowLimit/", "Rownum/", "DialectFixture.RownumTakesABoundCount", "With/",
    "AnyAndAll/",
    // CASE: the cases that join, fetch or take a set operator
    "Case/Queries.GiveOraclesRows/10", "Case/Queries.GiveOraclesRows/11",
    // REGEXP_LIKE, REGEXP_SUBSTR, REGEXP_INSTR, REGEXP_REPLACE, REGEXP_COUNT
    "Regexp/", "RegexpSubstr/", "RegexpInstr/", "RegexpReplace/", "RegexpCount/",
    "DialectFixture.RegexpLikeIsACondition",
    // month and day names in another date language; number format elements B, PR, V, X
    "DateNames/", "DialectFixture.TheSessionsDateLanguageNamesMonthsAndDays", "NumberElements/",
    // CREATE, DROP, ALTER TABLE, COMMENT ON, sequences, MERGE, COMMIT, ROLLBACK, SAVEPOINT
    "Schema.", "Schema/"};

// Built-in functions it does not write, from a number of arguments on (0: none
// of their calls).
struct Function {
    std::string_view name;
    std::size_t fromArguments = 0;
};
inline constexpr Function kFunctions[] = {
    {"CUME_DIST"},    {"DENSE_RANK"},  {"FIRST_VALUE"},     {"LAG"},
    {"LAST_VALUE"},   {"LEAD"},        {"LISTAGG"},         {"NTILE"},
    {"PERCENT_RANK"}, {"RANK"},        {"RATIO_TO_REPORT"}, {"REGEXP_COUNT"},
    {"REGEXP_INSTR"}, {"REGEXP_LIKE"}, {"REGEXP_REPLACE"},  {"REGEXP_SUBSTR"},
    {"ROW_NUMBER"},   {"TO_CHAR", 3},  // NLS_DATE_LANGUAGE
    {"TO_DATE", 3},
};

// Whether a test ("Suite.Test", the suite with its instantiation) is one of them.
inline bool listed(const std::string& test) {
    return std::ranges::any_of(kCaseTables, [&test](std::string_view entry) {
        return test == entry ||
               ((entry.ends_with('/') || entry.ends_with('.')) && test.starts_with(entry));
    });
}

}  // namespace postgres_not_yet
