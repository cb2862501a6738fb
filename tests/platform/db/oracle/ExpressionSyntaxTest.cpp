// Functions with a syntax of their own (EXTRACT, TRIM ... FROM) and the DATE
// literal, with Oracle's documented results; the examples marked "Oracle's" are
// those of Oracle's reference.

#include "ScalarSemantics.h"

namespace {

TEST_P(RefusedStatements, FailWithOraclesErrorOrNameTheConstruct) {
    EXPECT_EQ(errorOf(GetParam().statement), GetParam().error);
}

// EXTRACT reads a DATE as an ANSI date: year, month and day only.
INSTANTIATE_TEST_SUITE_P(
    Extract, ScalarSemantics,
    testing::Values(ValueCase{"extract(year from date '1998-03-07')", "1998"},  // Oracle's
                    ValueCase{"extract(month from to_date('29/02/2024 23:59', "
                              "'DD/MM/YYYY HH24:MI'))",
                              "2"},
                    ValueCase{"extract(day from to_date('29/02/2024', 'DD/MM/YYYY'))", "29"},
                    ValueCase{"extract(day from last_day(date '2023-02-01'))", "28"},
                    ValueCase{"extract(year from date '0001-01-01')", "1"},
                    ValueCase{"extract(day from null)", "~"},
                    ValueCase{"extract(day from to_date(''))", "~"},
                    ValueCase{"date '2024-02-29' + 1", "2024-03-01 00:00:00"}));

INSTANTIATE_TEST_SUITE_P(
    Extract, RefusedStatements,
    testing::Values(
        ErrorCase{"select extract(hour from sysdate) from dual",
                  "ORA-30076: invalid extract field for extract source"},
        ErrorCase{"select extract(second from date '2023-01-01') from dual",
                  "ORA-30076: invalid extract field for extract source"},
        ErrorCase{"select extract(year from '2023-01-01') from dual",
                  "ORA-30076: invalid extract field for extract source"},
        ErrorCase{"select extract(year from 2023) from dual",
                  "ORA-30076: invalid extract field for extract source"},
        ErrorCase{"select extract(timezone_hour from sysdate) from dual",
                  "Unsupported EXTRACT field 'timezone_hour' at line 1, column 16"},
        ErrorCase{"select extract(week from sysdate) from dual",
                  "Expected YEAR, MONTH, DAY, HOUR, MINUTE or SECOND but found 'week' at line 1, "
                  "column 16"},
        ErrorCase{"select extract(year sysdate) from dual",
                  "Expected FROM but found 'sysdate' at line 1, column 21"},
        ErrorCase{"select date '2023-02-29' from dual",
                  "ORA-01847: day of month must be between 1 and last day of month"},
        ErrorCase{"select 1 from dual\nwhere sysdate > timestamp '2001-02-16 20:38:40'",
                  "Unsupported TIMESTAMP literal at line 2, column 17"},
        ErrorCase{"select sysdate + interval '1' day from dual",
                  "Unsupported INTERVAL literal at line 1, column 18"}));

// TRIM takes one character off the start, the end or both, as often as it
// stands there; a blank when none is given. A null character or text gives null,
// and so does an empty result.
INSTANTIATE_TEST_SUITE_P(
    Trim, ScalarSemantics,
    testing::Values(ValueCase{"trim(0 from 0009872348900)", "98723489"},  // Oracle's
                    ValueCase{"trim(leading 0 from to_date('03/01/1990', 'DD/MM/YYYY'))",
                              "3/01/1990"},  // Oracle's, with the session's date format
                    ValueCase{"trim(leading '0' from '000120')", "120"},
                    ValueCase{"trim(trailing 'x' from 'xxaxx')", "xxa"},
                    ValueCase{"trim(both 'x' from 'xxaxx')", "a"},
                    ValueCase{"'[' || trim(leading from '  a  ') || ']'", "[a  ]"},
                    ValueCase{"'[' || trim(trailing from '  a  ') || ']'", "[  a]"},
                    ValueCase{"trim('ç' from 'ççaçç')", "a"},
                    ValueCase{"trim('x' from 'xxx')", "~"}, ValueCase{"trim(null from 'a')", "~"},
                    ValueCase{"trim('' from 'a')", "~"}, ValueCase{"trim(both 'a' from null)", "~"},
                    ValueCase{"trim('  ')", "~"}));

INSTANTIATE_TEST_SUITE_P(
    Trim, RefusedStatements,
    testing::Values(ErrorCase{"select trim('ab' from 'abc') from dual",
                              "ORA-30001: trim set should have only one character"},
                    ErrorCase{"select trim(from 'abc') from dual",
                              "ORA-30000: missing either trim side or char expression in "
                              "TRIM at line 1, column 13"},
                    ErrorCase{"select trim('a', 'b') from dual",
                              "Expected ')' but found ',' at line 1, column 16"},
                    ErrorCase{"select trim(leading 'a' 'abc') from dual",
                              "Expected FROM but found ''abc'' at line 1, column 25"}));

}  // namespace
