// What the PostgreSQL back end does not write yet (PostgresNotYet.h) is refused
// with an error that names it, never run with another meaning.

#include "ScalarSemantics.h"

namespace {

class NotWrittenOnPostgres : public RefusedStatements {};

TEST_P(NotWrittenOnPostgres, IsRefusedByName) {
    if (!onPostgres()) {
        GTEST_SKIP() << "the PostgreSQL back end's refusals";
    }
    EXPECT_EQ(errorOf(GetParam().statement), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, NotWrittenOnPostgres,
    testing::Values(
        ErrorCase{"select distinct ename from hr.emp order by ename || 'x'"
                  " fetch first 10 percent rows only",
                  "Unsupported on PostgreSQL yet: FETCH ... PERCENT after DISTINCT sorted by an "
                  "expression"},
        ErrorCase{"select regexp_substr('ab', 'a|ab') from dual",
                  "Unsupported on PostgreSQL yet: REGEXP_SUBSTR with alternation (|)"},
        ErrorCase{"select regexp_instr('aabb', 'a+b+?') from dual",
                  "Unsupported on PostgreSQL yet: REGEXP_INSTR with an optional or lazy "
                  "quantifier (?, *, {0,...})"},
        ErrorCase{"select regexp_count('abc', 'x*') from dual",
                  "Unsupported on PostgreSQL yet: REGEXP_COUNT with an optional or lazy "
                  "quantifier (?, *, {0,...})"},
        ErrorCase{"select regexp_count('abab', 'b{0,1}') from dual",
                  "Unsupported on PostgreSQL yet: REGEXP_COUNT with an optional or lazy "
                  "quantifier (?, *, {0,...})"},
        ErrorCase{"select regexp_replace('aa', '(a)\\1', 'x') from dual",
                  "Unsupported on PostgreSQL yet: REGEXP_REPLACE with a back reference"},
        ErrorCase{"select regexp_replace('abab', '(ab)+', '\\1') from dual",
                  "Unsupported on PostgreSQL yet: REGEXP_REPLACE with a repeated group whose "
                  "text is used"},
        ErrorCase{"select regexp_substr('abab', '(ab){2}', 1, 1, null, 1) from dual",
                  "Unsupported on PostgreSQL yet: REGEXP_SUBSTR with a repeated group whose "
                  "text is used"}));

}  // namespace
