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
    Postgres, NotWrittenOnPostgres,
    testing::Values(
        ErrorCase{"select rank() over (order by sal) from hr.emp",
                  "Unsupported on PostgreSQL yet: RANK"},
        ErrorCase{"select sum(sal) over (order by sal) from hr.emp",
                  "Unsupported on PostgreSQL yet: ORDER BY in OVER"},
        ErrorCase{"select listagg(ename) within group (order by ename) from hr.emp",
                  "Unsupported on PostgreSQL yet: LISTAGG"},
        ErrorCase{"select 1 from dual union select 2 from dual",
                  "Unsupported on PostgreSQL yet: UNION, INTERSECT and MINUS"},
        ErrorCase{"select e.ename from hr.emp e join hr.dept d on d.deptno = e.deptno",
                  "Unsupported on PostgreSQL yet: JOIN"},
        ErrorCase{"with d as (select 1 n from dual) select n from d",
                  "Unsupported on PostgreSQL yet: WITH"},
        ErrorCase{"select ename from hr.emp order by 1 fetch first 2 rows only",
                  "Unsupported on PostgreSQL yet: OFFSET and FETCH"},
        ErrorCase{"select ename from hr.emp where rownum <= 2",
                  "Unsupported on PostgreSQL yet: ROWNUM"},
        ErrorCase{"select 1 from dual where 1 = any (1, 2)",
                  "Unsupported on PostgreSQL yet: ANY, SOME and ALL"},
        ErrorCase{"select 1 from dual where regexp_like('a', 'a')",
                  "Unsupported on PostgreSQL yet: REGEXP_LIKE"},
        ErrorCase{"select to_char(sysdate, 'Month', 'NLS_DATE_LANGUAGE = SPANISH') from dual",
                  "Unsupported on PostgreSQL yet: NLS_DATE_LANGUAGE in TO_CHAR and TO_DATE"},
        ErrorCase{"alter session set nls_date_language = 'PORTUGUESE'",
                  "Unsupported on PostgreSQL yet: NLS_DATE_LANGUAGE PORTUGUESE"},
        ErrorCase{"select to_char(255, 'XX') from dual",
                  "Unsupported on PostgreSQL yet: number format elements B, PR, V and X"},
        ErrorCase{"create table t (n number)",
                  "Unsupported on PostgreSQL yet: CREATE, DROP, ALTER TABLE and COMMENT"},
        ErrorCase{"commit", "Unsupported on PostgreSQL yet: COMMIT, ROLLBACK and SAVEPOINT"},
        ErrorCase{"merge into hr.dept d using dual on (d.deptno = 10)"
                  " when matched then update set d.loc = 'X'",
                  "Unsupported on PostgreSQL yet: MERGE"}));

}  // namespace
