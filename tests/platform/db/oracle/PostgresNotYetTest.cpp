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
        ErrorCase{"create table t (n number)",
                  "Unsupported on PostgreSQL yet: CREATE, DROP, ALTER TABLE and COMMENT"},
        ErrorCase{"commit", "Unsupported on PostgreSQL yet: COMMIT, ROLLBACK and SAVEPOINT"},
        ErrorCase{"merge into hr.dept d using dual on (d.deptno = 10)"
                  " when matched then update set d.loc = 'X'",
                  "Unsupported on PostgreSQL yet: MERGE"}));

}  // namespace
