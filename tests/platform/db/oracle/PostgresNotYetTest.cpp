// What the PostgreSQL back end does not write yet is refused with an error that
// names it, never run with another meaning.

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
    testing::Values(ErrorCase{
        "select distinct ename from hr.emp order by ename || 'x'"
        " fetch first 10 percent rows only",
        "Unsupported on PostgreSQL yet: FETCH ... PERCENT after DISTINCT sorted by an "
        "expression"}));

}  // namespace
