// Number format elements B, PR, V and X in TO_CHAR and TO_NUMBER, with Oracle's
// documented results: B blanks a zero integer part (a zero entirely), PR puts a
// negative value in angle brackets and a blank at each side of a positive one, V
// multiplies by ten to the number of places after it, X writes hexadecimal with
// one leading blank unless the format starts with 0.

#include "ScalarSemantics.h"

namespace {

INSTANTIATE_TEST_SUITE_P(
    NumberElements, ScalarSemantics,
    testing::Values(
        ValueCase{"'[' || to_char(0, 'B9999') || ']'", "[     ]"},    // Oracle's
        ValueCase{"'[' || to_char(1, 'B9999') || ']'", "[    1]"},    // Oracle's
        ValueCase{"'[' || to_char(0, 'B90.99') || ']'", "[      ]"},  // Oracle's
        ValueCase{"'[' || to_char(0.5, 'B90.99') || ']'", "[   .50]"},
        ValueCase{"'[' || to_char(-12, 'B9999') || ']'", "[  -12]"},
        ValueCase{"'[' || to_char(87, '999PR') || ']'", "[  87 ]"},
        ValueCase{"'[' || to_char(-87, '999PR') || ']'", "[ <87>]"},
        ValueCase{"'[' || to_char(-123.45, '9999.99PR') || ']'", "[ <123.45>]"},
        ValueCase{"to_char(-123.45, 'FM9999.99PR')", "<123.45>"},
        ValueCase{"to_char(123.45, 'FM9999.99PR')", "123.45"},
        ValueCase{"to_char(-1234, '99PR')", "####"},
        ValueCase{"'[' || to_char(3040, '99999V99') || ']'", "[  304000]"},  // Oracle's
        ValueCase{"to_char(123, '9999V99')", "  12300"},
        ValueCase{"to_char(1.255, '9V99')", " 126"}, ValueCase{"to_char(-5, '9V9')", "-50"},
        ValueCase{"to_char(1234, '99V9')", "####"},
        ValueCase{"'[' || to_char(255, 'XXXX') || ']'", "[   FF]"},
        ValueCase{"to_char(255, 'xx')", " ff"}, ValueCase{"to_char(255, '0XXX')", "00FF"},
        ValueCase{"to_char(255, 'FMXXXX')", "FF"}, ValueCase{"to_char(256, 'XX')", "###"},
        ValueCase{"to_char(10.5, 'X')", " B"}, ValueCase{"to_char(0, 'XX')", "  0"},
        ValueCase{"to_char(4294967295, 'XXXXXXXX')", " FFFFFFFF"},
        ValueCase{"to_number('FF', 'XX')", "255"},
        ValueCase{"to_number('7fffffff', 'xxxxxxxx')", "2147483647"},
        ValueCase{"to_number('<123>', '999PR')", "-123"},
        ValueCase{"to_number(' 123 ', '999PR')", "123"}, ValueCase{"to_number('1', 'B9')", "1"},
        ValueCase{"to_char(null, 'XX')", "~"}, ValueCase{"to_number('', 'XX')", "~"}));

INSTANTIATE_TEST_SUITE_P(
    NumberElements, RefusedStatements,
    testing::Values(
        ErrorCase{"select to_char(-1, 'XX') from dual", "ORA-01481: invalid number format model"},
        ErrorCase{"select to_char(1, '9X') from dual", "ORA-01481: invalid number format model"},
        ErrorCase{"select to_char(1, '99.9V9') from dual",
                  "ORA-01481: invalid number format model"},
        ErrorCase{"select to_number('12', '99V9') from dual",
                  "ORA-01481: invalid number format model"},
        ErrorCase{"select to_number('1FF', 'XX') from dual", "ORA-01722: invalid number"},
        ErrorCase{"select to_number('FG', 'XX') from dual", "ORA-01722: invalid number"}));

}  // namespace
