// TO_DATE on texts written exactly in their format, field by field as wide as its
// element, and on texts written more loosely (fewer digits, other marks, blanks),
// which read alike; dates out of range fail with Oracle's error either way.

#include "ScalarSemantics.h"

namespace {

// Worked through: '1/2/2025' reads day 1 and month 2 from single digits, '10-12-2025' accepts '-'
// where the format has '/', and the blanks around ' 10/12/2025 ' are skipped. Elements the format
// leaves out take defaults: MM/YYYY alone gives the 1st at midnight. RR with 25 gives 2025. A call
// without a format falls back to the DD/MM/YYYY that the fixture sets for the session. Formatting
// a date with TO_CHAR and reading it back gives the same date.
INSTANTIATE_TEST_SUITE_P(
    DateInput, ScalarSemantics,
    testing::Values(
        ValueCase{"to_date('10/12/2025', 'DD/MM/YYYY')", "2025-12-10 00:00:00"},
        ValueCase{"to_date('1/2/2025', 'DD/MM/YYYY')", "2025-02-01 00:00:00"},
        ValueCase{"to_date('10-12-2025', 'DD/MM/YYYY')", "2025-12-10 00:00:00"},
        ValueCase{"to_date(' 10/12/2025 ', 'DD/MM/YYYY')", "2025-12-10 00:00:00"},
        ValueCase{"to_date('10122025', 'DDMMYYYY')", "2025-12-10 00:00:00"},
        ValueCase{"to_date('29/02/2024')", "2024-02-29 00:00:00"},  // the session's format
        ValueCase{"to_date('2025-12-10 07:08:09', 'YYYY-MM-DD HH24:MI:SS')", "2025-12-10 07:08:09"},
        ValueCase{"to_date('10/12/2025 7:08', 'DD/MM/YYYY HH24:MI')", "2025-12-10 07:08:00"},
        ValueCase{"to_date('12/2025', 'MM/YYYY')", "2025-12-01 00:00:00"},
        ValueCase{"to_date('10/12/25', 'DD/MM/RR')", "2025-12-10 00:00:00"},
        ValueCase{"to_date(to_char(date '2025-12-10', 'DD/MM/YYYY'))", "2025-12-10 00:00:00"}));

// Each refusal names the field out of range: day 31 or 29 of a February with fewer days, whether
// the format is written or taken from the session, then month 13, year 0, hour 24 and minute 60.
// YYYQ fails on the format itself, since Q may not appear in an input format.
INSTANTIATE_TEST_SUITE_P(
    DateInput, RefusedStatements,
    testing::Values(ErrorCase{"select to_date('31/02/2025', 'DD/MM/YYYY') from dual",
                              "ORA-01847: day of month must be between 1 and last day of month"},
                    ErrorCase{"select to_date('29/02/2025') from dual",
                              "ORA-01847: day of month must be between 1 and last day of month"},
                    ErrorCase{"select to_date('10/13/2025', 'DD/MM/YYYY') from dual",
                              "ORA-01843: not a valid month"},
                    ErrorCase{
                        "select to_date('10/12/0000', 'DD/MM/YYYY') from dual",
                        "ORA-01841: (full) year must be between -4713 and +9999, and not be 0"},
                    ErrorCase{"select to_date('10/12/2025 24:00', 'DD/MM/YYYY HH24:MI') from dual",
                              "ORA-01850: hour must be between 0 and 23"},
                    ErrorCase{"select to_date('10/12/2025 23:60', 'DD/MM/YYYY HH24:MI') from dual",
                              "ORA-01851: minutes must be between 0 and 59"},
                    ErrorCase{"select to_date('10/12/2025', 'DD/MM/YYYQ') from dual",
                              "ORA-01820: format code cannot appear in date input format"}));

}  // namespace
