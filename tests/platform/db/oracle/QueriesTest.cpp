// Oracle's query forms beyond the single query block: set operators, ANSI
// joins, ROWNUM and the row limit. Expected rows follow Oracle's documented
// rules on the fixture's HR.DEPT and HR.EMP (the classic departments and
// employees, with MILLER in no department and OPERATIONS without employees).

#include "ScalarSemantics.h"

namespace {

using Rows = std::vector<std::string>;

// The expected rows are listed in order, and the whole list is compared, so the count of rows
// counts too. An empty Rows means no rows, as with FETCH FIRST 0 ROWS.
struct QueryCase {
    const char* sql;
    Rows expected;  // "v1|v2", "~" for null
};

// Prints the SQL, so a failing case is named by its statement.
void PrintTo(const QueryCase& c, std::ostream* out) {
    *out << c.sql;
}

// One parameterised suite serves every Queries case table below, each through its own
// instantiation.
class Queries : public DialectFixture, public testing::WithParamInterface<QueryCase> {};

// The fixture data implied by these tables is 8 employees (ROWNUM > 0 keeps 8) and 4 departments
// (a cross join of HR.DEPT with itself gives 16). Percent limits round up: 30 percent of 8 rows is
// 2.4, which gives 3 rows; 25 percent gives exactly 2.
TEST_P(Queries, GiveOraclesRows) {
    EXPECT_EQ(rows(GetParam().sql), GetParam().expected);
}

// Set operators have equal precedence and run left to right; UNION, INTERSECT and
// MINUS drop duplicate rows (nulls count as equal), UNION ALL keeps them; the
// columns are named by the first query; ORDER BY sorts the whole compound.
INSTANTIATE_TEST_SUITE_P(
    SetOperators, Queries,
    testing::Values(
        QueryCase{"select deptno from hr.dept union select deptno from hr.emp order by 1",
                  {"10", "20", "30", "40", "~"}},
        QueryCase{"select count(*) from (select deptno from hr.dept union all"
                  " select deptno from hr.emp)",
                  {"12"}},
        QueryCase{"select deptno from hr.dept intersect select deptno from hr.emp order by 1",
                  {"10", "20", "30"}},
        QueryCase{"select deptno from hr.dept minus select deptno from hr.emp", {"40"}},
        QueryCase{"select 1 a from dual union select 2 from dual intersect select 2 from dual",
                  {"2"}},
        QueryCase{"select 1 a from dual union (select 2 from dual intersect select 2 from dual)"
                  " order by 1",
                  {"1", "2"}},
        QueryCase{"select ename nome from hr.emp where empno = 7839 union"
                  " select dname from hr.dept where deptno = 10 order by nome desc",
                  {"KING", "ACCOUNTING"}},
        QueryCase{"select null d from dual union all select 5 from dual order by 1", {"5", "~"}},
        QueryCase{"select '' from dual union select null from dual", {"~"}},
        QueryCase{"select deptno from hr.emp where deptno = 10 union all"
                  " select deptno from hr.emp where deptno = 10",
                  {"10", "10"}},
        QueryCase{"select ename from hr.emp where deptno = 20 minus"
                  " select ename from hr.emp where sal = 3000 order by ename",
                  {"JONES"}},
        QueryCase{"select count(*) from hr.emp where deptno in"
                  " (select 10 from dual union select 20 from dual)",
                  {"4"}},
        QueryCase{"select d.n from (select 1 n from dual union all select 2 from dual) d"
                  " where d.n > 1",
                  {"2"}},
        QueryCase{"select (select max(x) from (select 3 x from dual union select 4 from dual))"
                  " from dual",
                  {"4"}},
        QueryCase{"select deptno from hr.dept union select 50 from dual"
                  " order by 1 desc fetch first 2 rows only",
                  {"50", "40"}},
        QueryCase{"(select deptno from hr.dept order by deptno desc fetch first 1 row only)"
                  " union all select 5 from dual order by 1",
                  {"5", "40"}}));

// Positions point at the construct at fault. Column 29 is the second SELECT, whose list has one
// column against two. Column 33 is 'a', which is text where the first query has a number. In the
// ORDER BY case, column 76 is the '+' of deptno + 1, because a compound may be sorted only by a
// column of its select list. A compound used as a scalar subquery fails only when it yields two
// rows, with no position.
INSTANTIATE_TEST_SUITE_P(
    SetOperators, RefusedStatements,
    testing::Values(
        ErrorCase{"select 1, 2 from dual union select 1 from dual",
                  "ORA-01789: query block has incorrect number of result columns"
                  " at line 1, column 29"},
        ErrorCase{"select 1 from dual union select 'a' from dual",
                  "ORA-01790: expression must have same datatype as corresponding expression"
                  " at line 1, column 33"},
        ErrorCase{"select deptno from hr.dept union select deptno from hr.emp"
                  " order by deptno + 1",
                  "ORA-01785: ORDER BY item must be the number of a SELECT-list expression"
                  " at line 1, column 76"},
        ErrorCase{"select (select 1 from dual union select 2 from dual) from dual",
                  "ORA-01427: single-row subquery returns more than one row"}));

// The first branch selects a bare null, so it has no type. The column takes the name D from that
// branch and the type Date from the second branch, the first one with a type.
TEST_F(DialectFixture, ACompoundTakesItsColumnTypesFromTheFirstTypedQuery) {
    auto q = query(
        "select null d from dual union all select to_date('01/02/2023', 'DD/MM/YYYY') from dual");
    // The query is opened before its fields are read.
    q->open();
    // The alias d is folded to upper case, as the lexer folds unquoted names.
    EXPECT_EQ(q->fields()[0].fieldName(), "D");
    EXPECT_EQ(q->fields()[0].dataType(), db::FieldType::Date);
}

// ANSI joins. USING and NATURAL make one column of each pair, reached only
// without a qualifier: the left value in inner and left joins, the right value
// in right joins, the first not null in full joins; SELECT * shows it first.
INSTANTIATE_TEST_SUITE_P(
    Joins, Queries,
    testing::Values(
        QueryCase{"select e.ename, d.dname from hr.emp e join hr.dept d on e.deptno = d.deptno"
                  " where e.sal >= 3000 order by 1",
                  {"FORD|RESEARCH", "KING|ACCOUNTING", "SCOTT|RESEARCH"}},
        QueryCase{"select count(*) from hr.emp e inner join hr.dept d on e.deptno = d.deptno",
                  {"7"}},
        QueryCase{"select d.dname, count(e.empno) from hr.dept d left outer join hr.emp e"
                  " on e.deptno = d.deptno group by d.dname order by 1",
                  {"ACCOUNTING|1", "OPERATIONS|0", "RESEARCH|3", "SALES|3"}},
        QueryCase{"select d.dname, e.ename from hr.dept d left join hr.emp e"
                  " on e.deptno = d.deptno and e.sal > 2000 where d.deptno in (30, 40) order by 1",
                  {"OPERATIONS|~", "SALES|~"}},
        QueryCase{"select e.ename, d.dname from hr.dept d right join hr.emp e"
                  " on e.deptno = d.deptno where d.deptno is null",
                  {"MILLER|~"}},
        QueryCase{"select e.ename, d.dname from hr.emp e full outer join hr.dept d"
                  " on e.deptno = d.deptno where e.empno is null or d.deptno is null order by 1",
                  {"MILLER|~", "~|OPERATIONS"}},
        QueryCase{"select count(*) from hr.dept cross join hr.dept d2", {"16"}},
        QueryCase{"select deptno, e.ename, d.dname from hr.emp e join hr.dept d using (deptno)"
                  " where deptno = 10",
                  {"10|KING|ACCOUNTING"}},
        QueryCase{"select deptno, ename from hr.emp full join hr.dept using (deptno)"
                  " where ename is null or deptno is null order by 1",
                  {"40|~", "~|MILLER"}},
        QueryCase{"select deptno from hr.emp right join hr.dept using (deptno) where ename is null",
                  {"40"}},
        QueryCase{"select deptno, dname from hr.emp left join hr.dept using (deptno)"
                  " where ename = 'MILLER'",
                  {"~|~"}},
        QueryCase{"select * from hr.dept join hr.emp using (deptno) where empno = 7839",
                  {"10|ACCOUNTING|NEW YORK|7839|KING|5000|~"}},
        QueryCase{"select * from hr.dept natural join hr.emp where empno = 7839",
                  {"10|ACCOUNTING|NEW YORK|7839|KING|5000|~"}},
        QueryCase{"select count(*) from hr.dept natural join fin.cliente", {"8"}},
        QueryCase{"select deptno, count(*) from hr.emp join hr.dept using (deptno)"
                  " join hr.emp e2 using (deptno) group by deptno order by 1",
                  {"10|1", "20|9", "30|9"}},
        // A full join in a comma list joins only its own item: 4 x (7 matched + MILLER
        // + OPERATIONS).
        QueryCase{"select count(*) from hr.dept d, hr.emp e full join hr.dept x"
                  " on x.deptno = e.deptno",
                  {"36"}},
        QueryCase{"select v.n, d.dname from (select 10 n from dual) v left join hr.dept d"
                  " on d.deptno = v.n",
                  {"10|ACCOUNTING"}}));

// A column joined by USING or NATURAL may not be qualified; column 8 is the qualified reference.
// The (+) operator is refused next to an ANSI join, whether it stands in ON or in WHERE. An
// unqualified deptno after ON is ambiguous, because both tables keep their own deptno. In a comma
// list the join takes only its own item, so d is not visible in its ON.
INSTANTIATE_TEST_SUITE_P(
    Joins, RefusedStatements,
    testing::Values(
        ErrorCase{"select e.deptno from hr.emp e join hr.dept d using (deptno)",
                  "ORA-25154: column part of USING clause cannot have qualifier"
                  " at line 1, column 8"},
        ErrorCase{"select d.deptno from hr.emp e natural join hr.dept d",
                  "ORA-25155: column used in NATURAL join cannot have qualifier"
                  " at line 1, column 8"},
        ErrorCase{"select 1 from hr.dept d join hr.emp e on d.deptno = e.deptno(+)",
                  "ORA-25156: old style outer join (+) cannot be used with ANSI joins"},
        ErrorCase{"select 1 from hr.dept d join hr.emp e on 1 = 1 where d.deptno = e.deptno(+)",
                  "ORA-25156: old style outer join (+) cannot be used with ANSI joins"},
        ErrorCase{"select deptno from hr.emp join hr.dept on 1 = 1",
                  "ORA-00918: column ambiguously defined: DEPTNO"},
        ErrorCase{"select 1 from hr.dept d, hr.emp e join hr.dept x on x.deptno = d.deptno",
                  "ORA-00904: \"D.DEPTNO\": invalid identifier"},
        // The engine ends the text with a line break.
        ErrorCase{"select 1 from hr.dept d join hr.emp e",
                  "Expected ON or USING but found end of statement at line 2, column 1"}));

// ROWNUM numbers the rows as they pass WHERE, before grouping and ORDER BY; a row
// that fails a condition on ROWNUM does not take its number, so ROWNUM > 1 and
// ROWNUM = 2 keep nothing, and ROWNUM <= n keeps the first n rows.
INSTANTIATE_TEST_SUITE_P(
    Rownum, Queries,
    testing::Values(
        QueryCase{"select count(*) from hr.emp where rownum <= 3", {"3"}},
        QueryCase{"select count(*) from hr.emp where rownum < 3", {"2"}},
        QueryCase{"select count(*) from hr.emp where rownum < 2.5", {"2"}},
        QueryCase{"select count(*) from hr.emp where rownum <= 2.5", {"2"}},
        QueryCase{"select count(*) from hr.emp where rownum = 1", {"1"}},
        QueryCase{"select count(*) from hr.emp where rownum = 2", {"0"}},
        QueryCase{"select count(*) from hr.emp where rownum > 1", {"0"}},
        QueryCase{"select count(*) from hr.emp where rownum > 0", {"8"}},
        QueryCase{"select count(*) from hr.emp where rownum >= 1", {"8"}},
        QueryCase{"select count(*) from hr.emp where rownum between 1 and 3", {"3"}},
        QueryCase{"select count(*) from hr.emp where rownum between 2 and 3", {"0"}},
        QueryCase{"select count(*) from hr.emp where rownum <> 3", {"2"}},
        QueryCase{"select count(*) from hr.emp where rownum <= 0", {"0"}},
        QueryCase{"select count(*) from hr.emp where rownum <= null", {"0"}},
        QueryCase{"select count(*) from hr.emp where 3 >= rownum", {"3"}},
        QueryCase{"select count(*) from hr.emp where sal > 4000 and rownum <= 3", {"1"}},
        QueryCase{"select max(rownum) from hr.emp", {"8"}},
        QueryCase{"select count(*) from (select ename from hr.emp where rownum <= 3)", {"3"}},
        QueryCase{"select ename from (select ename from hr.emp order by sal desc, ename)"
                  " where rownum <= 3",
                  {"KING", "FORD", "SCOTT"}},
        QueryCase{"select rownum, ename from"
                  " (select ename from hr.emp where deptno = 30 order by sal) order by ename",
                  {"3|ALLEN", "1|JAMES", "2|WARD"}},
        QueryCase{"select ename from (select rownum rn, ename from"
                  " (select ename from hr.emp order by ename) where rownum <= 4) where rn > 2",
                  {"JAMES", "JONES"}},
        QueryCase{"select rownum from hr.dept where rownum < 3 order by 1 desc", {"2", "1"}},
        QueryCase{"select count(*) from hr.dept d where exists"
                  " (select 1 from hr.emp e where e.deptno = d.deptno and rownum = 1)",
                  {"3"}}));

// ROWNUM may only be compared with a value that is the same for every row. An OR with another
// condition, or a bound read from the row such as sal, is refused at ROWNUM's own column, 32. In
// DELETE, column 26 is the ROWNUM after WHERE.
INSTANTIATE_TEST_SUITE_P(
    Rownum, RefusedStatements,
    testing::Values(
        ErrorCase{"select ename from hr.emp where rownum <= 2 or sal > 1000",
                  "Unsupported condition on ROWNUM (only ROWNUM compared with a value that is"
                  " the same for every row) at line 1, column 32"},
        ErrorCase{"select ename from hr.emp where rownum <= sal",
                  "Unsupported condition on ROWNUM (only ROWNUM compared with a value that is"
                  " the same for every row) at line 1, column 32"},
        ErrorCase{"delete from hr.emp where rownum <= 1",
                  "Unsupported ROWNUM outside a query at line 1, column 26"}));

// Analytic functions and LISTAGG inside the other query forms: the columns only
// their OVER or WITHIN GROUP clause reads are still read when ROWNUM numbers the
// rows first; a branch of a compound keeps its own window.
INSTANTIATE_TEST_SUITE_P(
    AnalyticFunctions, Queries,
    testing::Values(
        QueryCase{"select ename, rank() over (order by sal desc) from hr.emp"
                  " where rownum <= 8 and deptno = 20 order by ename",
                  {"FORD|1", "JONES|3", "SCOTT|1"}},
        QueryCase{"select listagg(ename, ',') within group (order by sal) from hr.emp"
                  " where deptno = 30 and rownum <= 8",
                  {"JAMES,WARD,ALLEN"}},
        QueryCase{"select ename, row_number() over (partition by deptno order by sal desc)"
                  " from hr.emp where deptno = 10 union all"
                  " select dname, 0 from hr.dept where deptno = 40 order by 1",
                  {"KING|1", "OPERATIONS|0"}},
        QueryCase{"with t as (select deptno, sum(sal) over (partition by deptno) s from hr.emp)"
                  " select distinct deptno, s from t where deptno = 30",
                  {"30|3800"}},
        QueryCase{"select d.dname, count(*) over (partition by d.deptno) from hr.dept d"
                  " join hr.emp e on e.deptno = d.deptno where e.sal >= 3000 order by 1",
                  {"ACCOUNTING|1", "RESEARCH|2", "RESEARCH|2"}},
        QueryCase{"select ename, dense_rank() over (order by sal desc) from hr.emp"
                  " order by sal desc, ename fetch first 3 rows only",
                  {"KING|1", "FORD|2", "SCOTT|2"}}));

// A window function in the WHERE of a compound's branch is refused with ORA-30483, with no
// position.
INSTANTIATE_TEST_SUITE_P(AnalyticFunctions, RefusedStatements,
                         testing::Values(ErrorCase{
                             "select 1 from dual union select 2 from dual"
                             " where row_number() over (order by 1) = 1",
                             "ORA-30483: window functions are not allowed here"}));

// The bound is read when the query runs, like a literal count.
TEST_F(DialectFixture, RownumTakesABoundCount) {
    // In name order the employees are ALLEN, FORD, JAMES, JONES, KING, MILLER, SCOTT, WARD, so a
    // bound of 2 keeps ALLEN and FORD.
    auto q =
        query("select ename from (select ename from hr.emp order by ename) where rownum <= :n");
    // The name is given as "N" because the lexer folds bind names to upper case, so ":n" becomes
    // N.
    q->paramByName("N").setFloat(2);
    EXPECT_EQ(rows(*q), (Rows{"ALLEN", "FORD"}));
}

// The row limit: a negative offset or count is 0, a fraction is cut off, a null
// gives no rows; WITH TIES adds the rows that sort level with the last one
// (without ORDER BY it adds none); PERCENT is of all rows, rounded up. The
// salaries, highest first: KING 5000, FORD and SCOTT 3000, JONES 2975, ALLEN 1600,
// MILLER 1300, WARD 1250, JAMES 950.
INSTANTIATE_TEST_SUITE_P(
    RowLimit, Queries,
    testing::Values(
        QueryCase{"select ename from hr.emp order by sal desc, ename fetch first 2 rows only",
                  {"KING", "FORD"}},
        QueryCase{"select ename from hr.emp order by sal desc, ename"
                  " offset 1 rows fetch next 2 rows only",
                  {"FORD", "SCOTT"}},
        QueryCase{"select ename from hr.emp order by sal desc, ename offset 6 rows",
                  {"WARD", "JAMES"}},
        QueryCase{"select ename from hr.emp order by sal fetch first 0 rows only", {}},
        QueryCase{"select ename from hr.emp order by sal fetch first -1 rows only", {}},
        QueryCase{"select ename from hr.emp order by sal desc fetch first 1.9 rows only", {"KING"}},
        QueryCase{"select ename from hr.emp order by sal desc fetch first row only", {"KING"}},
        QueryCase{"select ename from hr.emp order by sal desc offset -3 rows"
                  " fetch first 1 row only",
                  {"KING"}},
        QueryCase{"select ename from hr.emp order by sal offset null rows", {}},
        QueryCase{"select ename from hr.emp order by sal fetch first null rows only", {}},
        QueryCase{"select ename from (select ename from hr.emp order by sal desc"
                  " fetch first 2 rows with ties) order by ename",
                  {"FORD", "KING", "SCOTT"}},
        QueryCase{"select ename from (select ename from hr.emp order by sal desc"
                  " offset 1 row fetch first 1 row with ties) order by ename",
                  {"FORD", "SCOTT"}},
        QueryCase{"select count(*) from (select ename from hr.emp fetch first 3 rows with ties)",
                  {"3"}},
        QueryCase{"select ename from hr.emp order by sal fetch first 25 percent rows only",
                  {"JAMES", "WARD"}},
        QueryCase{"select ename from hr.emp order by sal fetch first 30 percent rows only",
                  {"JAMES", "WARD", "MILLER"}},
        QueryCase{"select deptno from hr.dept union select 50 from dual"
                  " order by 1 fetch first 40 percent rows only",
                  {"10", "20"}}));

// A row limit over a select list with two columns of the same name is refused with ORA-00918
// naming ENAME, with no position.
INSTANTIATE_TEST_SUITE_P(RowLimit, RefusedStatements,
                         testing::Values(ErrorCase{
                             "select ename, ename from hr.emp fetch first 1 rows only",
                             "ORA-00918: column ambiguously defined: ENAME"}));

// WITH: each query may name those before it; the main query and its subqueries
// name them all, before any table of the same name.
INSTANTIATE_TEST_SUITE_P(
    With, Queries,
    testing::Values(
        QueryCase{"with d as (select deptno, dname from hr.dept where deptno < 30)"
                  " select dname from d order by 1",
                  {"ACCOUNTING", "RESEARCH"}},
        QueryCase{"with d as (select deptno from hr.dept),"
                  " e as (select ename from hr.emp join d using (deptno)) select count(*) from e",
                  {"7"}},
        QueryCase{"with t (n, nome) as (select deptno, dname from hr.dept)"
                  " select nome from t where n = 40",
                  {"OPERATIONS"}},
        QueryCase{"with s as (select deptno, sum(sal) total from hr.emp group by deptno)"
                  " select s.deptno from s where s.total = (select max(total) from s)",
                  {"20"}},
        QueryCase{"select (with x as (select 2 n from dual) select n * 3 from x) from dual", {"6"}},
        QueryCase{"select count(*) from hr.emp where deptno in"
                  " (with d as (select 10 n from dual) select n from d)",
                  {"1"}},
        QueryCase{"with emp as (select 1 empno from dual) select count(*) from emp", {"1"}},
        QueryCase{"with a as (select 1 n from dual) select n from a union all"
                  " select n + 1 from a order by 1",
                  {"1", "2"}}));

// A WITH query that names itself is refused as recursive. Column 26 is the Q in its own FROM. A
// column list of two names against a one-column query fails with ORA-32038 at the query's name,
// column 6.
INSTANTIATE_TEST_SUITE_P(
    With, RefusedStatements,
    testing::Values(ErrorCase{"with q as (select 1 from q) select * from q",
                              "Unsupported recursive WITH query Q at line 1, column 26"},
                    ErrorCase{"with q (a, b) as (select 1 from dual) select * from q",
                              "ORA-32038: number of WITH clause column names does not match "
                              "number of elements in select list at line 1, column 6"}));

// ANY (SOME) is true when the comparison holds for a value, ALL when it holds for
// every value; with no values ANY is false and ALL true, and a null comparison
// that decides nothing makes the answer null, which NOT keeps null.
INSTANTIATE_TEST_SUITE_P(
    AnyAndAll, Queries,
    testing::Values(
        QueryCase{"select ename from hr.emp where sal = any (1250, 1300) order by 1",
                  {"MILLER", "WARD"}},
        QueryCase{"select ename from hr.emp where sal > all (select sal from hr.emp"
                  " where deptno = 20)",
                  {"KING"}},
        QueryCase{"select count(*) from hr.emp where sal > any (select sal from hr.emp"
                  " where deptno = 30)",
                  {"7"}},
        QueryCase{"select count(*) from hr.emp where sal < some (select sal from hr.emp"
                  " where deptno = 10)",
                  {"7"}},
        QueryCase{"select count(*) from hr.emp where sal > all (select sal from hr.emp"
                  " where deptno = 40)",
                  {"8"}},
        QueryCase{"select count(*) from hr.emp where sal > any (select sal from hr.emp"
                  " where deptno = 40)",
                  {"0"}},
        QueryCase{"select count(*) from hr.emp where sal > all (select comm from hr.emp"
                  " where deptno = 30)",
                  {"0"}},
        QueryCase{"select count(*) from hr.emp where not (sal > all (select comm from hr.emp"
                  " where deptno = 30))",
                  {"0"}},
        QueryCase{"select count(*) from hr.emp where not (sal = any (select comm from hr.emp))",
                  {"0"}},
        QueryCase{"select count(*) from hr.emp where deptno = any (10, null)", {"1"}},
        QueryCase{"select count(*) from hr.emp where deptno <> all (10, 20)", {"3"}},
        QueryCase{"select count(*) from hr.emp where sal >= all (1000, 2000)", {"4"}},
        QueryCase{"select count(*) from hr.dept where deptno = any (select '10' from dual)",
                  {"1"}}));

// The subquery of ANY must give one column; two columns give ORA-00913.
INSTANTIATE_TEST_SUITE_P(AnyAndAll, RefusedStatements,
                         testing::Values(ErrorCase{
                             "select 1 from dual where 1 = any (select 1, 2 from dual)",
                             "ORA-00913: too many values"}));

// CASE anywhere an expression goes. A simple CASE compares with =, so WHEN NULL
// (or '') never matches; without ELSE no match gives null; all results, and the
// operand with its values, share one type group.
INSTANTIATE_TEST_SUITE_P(
    Case, Queries,
    testing::Values(
        QueryCase{
            "select ename from hr.emp where case when comm is null then 0 else comm end > 400",
            {"WARD"}},
        QueryCase{"select count(*) from hr.emp where case deptno when null then 1 else 0 end = 1",
                  {"0"}},
        QueryCase{"select case '' when '' then 'igual' else 'diferente' end from dual",
                  {"diferente"}},
        QueryCase{"select case when 1 = 2 then 'x' end from dual", {"~"}},
        QueryCase{"select case when sal > 1000 then 'a' when sal > 4000 then 'b' end"
                  " from hr.emp where empno = 7839",
                  {"a"}},
        QueryCase{"select dname from hr.dept order by case loc when 'DALLAS' then 0 else 1 end,"
                  " dname",
                  {"RESEARCH", "ACCOUNTING", "OPERATIONS", "SALES"}},
        QueryCase{"select case when sal >= 3000 then 'alto' else 'baixo' end faixa, count(*)"
                  " from hr.emp group by case when sal >= 3000 then 'alto' else 'baixo' end"
                  " order by 1",
                  {"alto|3", "baixo|5"}},
        QueryCase{"select sum(case when deptno = 30 then sal end),"
                  " count(case when comm > 0 then 1 end) from hr.emp",
                  {"3800|2"}},
        QueryCase{"select case when count(*) > 5 then 'muitos' else 'poucos' end from hr.emp",
                  {"muitos"}},
        QueryCase{"select deptno from hr.emp group by deptno"
                  " having case when count(*) > 1 then 1 else 0 end = 1 order by 1",
                  {"20", "30"}},
        QueryCase{"select ename, case deptno when 10 then 'A' when 20 then 'B' else 'C' end grupo"
                  " from hr.emp order by grupo, ename fetch first 2 rows only",
                  {"KING|A", "FORD|B"}},
        QueryCase{"select count(*) from hr.emp e join hr.dept d"
                  " on d.deptno = case when e.deptno is null then 40 else e.deptno end",
                  {"8"}}));

// All CASE results take the type group of the first result. In the first statement the first
// result is a number, so the ELSE 'a' at column 36 is refused. In a simple CASE, each WHEN value
// must match the operand's type, so 'a' at column 20 is refused against the operand 1.
INSTANTIATE_TEST_SUITE_P(
    Case, RefusedStatements,
    testing::Values(ErrorCase{"select case when 1 = 1 then 1 else 'a' end from dual",
                              "ORA-00932: inconsistent datatypes: expected NUMBER got CHAR"
                              " at line 1, column 36"},
                    ErrorCase{"select case 1 when 'a' then 1 end from dual",
                              "ORA-00932: inconsistent datatypes: expected NUMBER got CHAR"
                              " at line 1, column 20"}));

}  // namespace
