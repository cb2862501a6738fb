// REGEXP_LIKE, REGEXP_SUBSTR, REGEXP_INSTR, REGEXP_REPLACE and REGEXP_COUNT with
// Oracle's documented results; the examples marked "Oracle's" are those of
// Oracle's reference. Positions count characters, not bytes.

#include "ScalarSemantics.h"

namespace {

using Rows = std::vector<std::string>;

// Checks Oracle-compatible regular expression functions by comparing SQL expressions with their
// expected text results. ValueCase pairs of an expression and its result feed the ScalarSemantics
// suite, the DialectFixture test runs REGEXP_LIKE inside a WHERE clause, and ErrorCase pairs feed
// RefusedStatements with the exact ORA- message each statement must raise. Each instantiation
// covers one function or one behaviour: optional arguments and their defaults, null arguments,
// subexpressions, match flags, which match a search picks, and the newline rules. Accented strings
// check that positions and lengths count characters, not bytes.
INSTANTIATE_TEST_SUITE_P(
    RegexpSubstr, ScalarSemantics,
    testing::Values(ValueCase{"regexp_substr('500 Oracle Parkway, Redwood Shores, CA', ',[^,]+,')",
                              ", Redwood Shores,"},  // Oracle's
                    ValueCase{"regexp_substr('1234567890', '(123)(4(56)(78))', 1, 1, 'i', 4)",
                              "78"},  // Oracle's
                    ValueCase{"regexp_substr('a1b22c333', '[0-9]+', 1, 3)", "333"},
                    ValueCase{"regexp_substr('a1b22c333', '[0-9]+', 4)", "22"},
                    ValueCase{"regexp_substr('a1b22c333', '[0-9]+', 1, 4)", "~"},
                    ValueCase{"regexp_substr('ação rápida', '[[:alpha:]]+', 1, 2)", "rápida"},
                    ValueCase{"regexp_substr('ação', '\\w+$')", "ação"},
                    ValueCase{"regexp_substr('ABC', 'b', 1, 1, 'i')", "B"},
                    ValueCase{"regexp_substr('ABC', 'b', 1, 1, 'ic')",
                              "~"},  // the last of i and c wins
                    ValueCase{"regexp_substr('aabb', 'a+b+')", "aabb"},
                    ValueCase{"regexp_substr('aaabbb', 'a+b{2}')", "aaabb"},
                    ValueCase{"regexp_substr('abc', 'b', null)", "~"},
                    ValueCase{"regexp_substr(null, 'b')", "~"},
                    ValueCase{"regexp_substr('abc', '')", "~"},
                    ValueCase{"regexp_substr('abc', 'b', 9)", "~"}));

// REGEXP_INSTR gives 0 when nothing matches. It gives 0 for a subexpression the pattern lacks, as
// in asking for group 2 of '(123)', rather than raising an error. In the first example the sixth
// run of non-blanks is 'CA', which starts at character 37. In the second, the search starts at 3
// and 'i' lets 'P' and 'R' match, so the matches are 'Parkway' (12 to 18) and then 'Redwood' (21
// to 27). Return option 1 then gives 28, the position just after the second match. In
// '(123)(4(56)(78))', groups 1, 2 and 4 begin at 1, 4 and 7.
INSTANTIATE_TEST_SUITE_P(
    RegexpInstr, ScalarSemantics,
    testing::Values(
        ValueCase{"regexp_instr('500 Oracle Parkway, Redwood Shores, CA', '[^ ]+', 1, 6)",
                  "37"},  // Oracle's
        ValueCase{"regexp_instr('500 Oracle Parkway, Redwood Shores, CA',"
                  " '[s|r|p][[:alpha:]]{6}', 3, 2, 1, 'i')",
                  "28"},  // Oracle's
        ValueCase{"regexp_instr('1234567890', '(123)(4(56)(78))', 1, 1, 0, 'i', 1)",
                  "1"},  // Oracle's
        ValueCase{"regexp_instr('1234567890', '(123)(4(56)(78))', 1, 1, 0, 'i', 2)",
                  "4"},  // Oracle's
        ValueCase{"regexp_instr('1234567890', '(123)(4(56)(78))', 1, 1, 0, 'i', 4)",
                  "7"},  // Oracle's
        ValueCase{"regexp_instr('1234567890', '(123)', 1, 1, 0, 'i', 2)", "0"},
        ValueCase{"regexp_instr('ação', 'ã')", "3"},
        ValueCase{"regexp_instr('ação', 'ã', 1, 1, 1)", "4"},
        ValueCase{"regexp_instr('abc', 'x')", "0"},
        ValueCase{"regexp_instr('abc', 'b', 1, null)", "~"},
        ValueCase{"regexp_instr('abc', null)", "~"}));

// The fifth argument picks which occurrence to replace, and leaving it out replaces every
// occurrence from the start position on. So ('aaa', 'a', 'b', 1, 2) changes only the second 'a',
// while ('aaa', 'a', 'b', 2) changes both 'a's from position 2. A missing or null replacement
// deletes the match, and a null pattern returns the text unchanged. Deleting all of 'abc' leaves
// an empty result, which Oracle treats as null. A start position past the end returns the text as
// it is. In the '\\\\1' case the SQL replacement is a backslash pair, which yields a literal
// backslash followed by 1.
INSTANTIATE_TEST_SUITE_P(
    RegexpReplace, ScalarSemantics,
    testing::Values(
        ValueCase{"regexp_replace('515.123.4567',"
                  " '([[:digit:]]{3})\\.([[:digit:]]{3})\\.([[:digit:]]{4})', '(\\1) \\2-\\3')",
                  "(515) 123-4567"},                                                    // Oracle's
        ValueCase{"regexp_replace('Argentina', '(.)', '\\1 ')", "A r g e n t i n a "},  // Oracle's
        ValueCase{
            "regexp_replace('500   Oracle     Parkway,    Redwood  Shores, CA', '( ){2,}', ' ')",
            "500 Oracle Parkway, Redwood Shores, CA"},  // Oracle's
        ValueCase{"regexp_replace('aaa', 'a', 'b', 1, 2)", "aba"},
        ValueCase{"regexp_replace('aaa', 'a', 'b', 2)", "abb"},
        ValueCase{"regexp_replace('abc', 'b')", "ac"},
        ValueCase{"regexp_replace('abc', 'b', null)", "ac"},
        ValueCase{"regexp_replace('abc', null, 'x')", "abc"},
        ValueCase{"regexp_replace('abc', 'abc')", "~"},
        ValueCase{"regexp_replace('ação', '[ãç]', '_')", "a__o"},
        ValueCase{"regexp_replace('abab-ab', '(ab)+', '<>')", "<>-<>"},
        ValueCase{"regexp_replace('a.b', '\\.', '[.]')", "a[.]b"},
        ValueCase{"regexp_replace('x', 'x', '\\\\1')", "\\1"},  // \\ is a backslash
        ValueCase{"regexp_replace('abc', 'b', 'x', 1, 5)", "abc"},
        ValueCase{"regexp_replace(null, 'b', 'x')", "~"}));

// Matches are counted without overlap, so 'aa' occurs once in 'aaa'. The search starts at the
// given position, so from 3 in '123123123123' only the copies at 4, 7 and 10 count. The flag 'n'
// lets '.' match a newline, and 'm' makes ^ and $ match at each line. The flag 'x' drops blanks
// from the pattern, so 'a b c' matches 'abc', but a blank inside brackets stays a literal
// character. A null match parameter behaves like the default, whereas a null text or null pattern
// gives a null count.
INSTANTIATE_TEST_SUITE_P(
    RegexpCount, ScalarSemantics,
    testing::Values(ValueCase{"regexp_count('123123123123123', '(12)3', 1, 'i')", "5"},  // Oracle's
                    ValueCase{"regexp_count('123123123123', '123', 3, 'i')", "3"},       // Oracle's
                    ValueCase{"regexp_count('Mississippi', 'i', 1)", "4"},               // Oracle's
                    ValueCase{"regexp_count('ABC abc', 'abc', 1, 'i')", "2"},
                    ValueCase{"regexp_count('aaa', 'aa')", "1"},
                    ValueCase{"regexp_count('a' || chr(10) || 'b', 'a.b')", "0"},
                    ValueCase{"regexp_count('a' || chr(10) || 'b', 'a.b', 1, 'n')", "1"},
                    ValueCase{"regexp_count('x' || chr(10) || 'abc', '^abc$')", "0"},
                    ValueCase{"regexp_count('x' || chr(10) || 'abc', '^abc$', 1, 'm')", "1"},
                    ValueCase{"regexp_count('abc', 'a b c', 1, 'x')", "1"},
                    ValueCase{"regexp_count('abc', 'a[ ]b', 1, 'x')", "0"},
                    // x only drops blanks: '#' is a character, not a comment
                    ValueCase{"regexp_count('a#b#b', 'a # b', 1, 'x')", "1"},
                    ValueCase{"regexp_count('a#a', 'a #', 1, 'x')", "1"},
                    ValueCase{"regexp_count(null, 'a')", "~"},
                    ValueCase{"regexp_count('abc', null)", "~"},
                    ValueCase{"regexp_count('abc', 'b', 1, null)", "1"}));

// Which match is chosen: the first alternative that leads to a match, greedy
// quantifiers taking as much as the rest allows and lazy ones as little, as in
// Perl (not the longest match of POSIX).
INSTANTIATE_TEST_SUITE_P(
    RegexpChoice, ScalarSemantics,
    testing::Values(ValueCase{"regexp_substr('http://www.example.com/products',"
                              " 'http://([[:alnum:]]+\\.?){3,4}/?')",
                              "http://www.example.com/"},  // Oracle's
                    ValueCase{"regexp_substr('ab', 'a|ab')", "a"},
                    ValueCase{"regexp_substr('abc', '(a)|(x)', 1, 1, null, 2)", "~"},
                    ValueCase{"regexp_substr('abcd', '(ab)?(abcd)?')", "ab"},
                    ValueCase{"regexp_substr('aabb', 'a+b+?')", "aab"},
                    ValueCase{"regexp_substr('<a><b>', '<.+?>')", "<a>"},
                    ValueCase{"regexp_instr('ab', 'a|ab', 1, 1, 1)", "2"},
                    ValueCase{"regexp_replace('<a><b>', '<.+?>', 'x')", "xx"},
                    ValueCase{"regexp_replace('abc', 'x*', '-')", "-a-b-c-"},
                    ValueCase{"regexp_count('aaa', 'a|aa')", "3"},
                    ValueCase{"regexp_instr('aabb', 'a+b+?', 1, 1, 1)", "4"},
                    ValueCase{"regexp_replace('aa', '(a)\\1', 'x')", "x"},
                    ValueCase{"regexp_replace('abab', '(ab)+', '<\\1>')", "<ab>"},
                    ValueCase{"regexp_substr('abab', '(ab){2}', 1, 1, null, 1)", "ab"}));

// Without the n flag '.' stops at a newline; a bracket that leaves a character
// out takes it.
INSTANTIATE_TEST_SUITE_P(
    RegexpNewline, ScalarSemantics,
    testing::Values(
        ValueCase{"case when regexp_like('a' || chr(10) || 'b', '^a[^x]b$') then 1 else 0 end",
                  "1"},
        ValueCase{"case when regexp_like('a' || chr(10) || 'b', '^a.b$') then 1 else 0 end", "0"},
        ValueCase{"case when regexp_like('a' || chr(10) || 'b', '^a.b$', 'n') then 1 else 0 end",
                  "1"},
        ValueCase{"length(regexp_substr('x' || chr(10) || 'y', '[^a]+'))", "3"},
        ValueCase{"regexp_substr('x' || chr(10) || 'y', '.+')", "x"},
        ValueCase{"length(regexp_substr('x' || chr(10) || 'y', '.+', 1, 1, 'n'))", "3"},
        ValueCase{"regexp_instr('x' || chr(10) || 'y', '[^x]')", "2"},
        ValueCase{"regexp_count('x' || chr(10) || 'y', '^[^a]$', 1, 'm')", "2"}));

// REGEXP_LIKE is a condition: null (neither true nor false) when the text or the
// pattern is null.
TEST_F(DialectFixture, RegexpLikeIsACondition) {
    // Wraps a condition in a count over dual. The WHERE clause keeps a row only when the condition
    // is true, so a false or null condition both yield "0".
    const auto count = [this](const std::string& condition) {
        return single("select count(*) from dual where " + condition);
    };
    EXPECT_EQ(count("regexp_like('Steven', '^Ste(v|ph)en$')"), "1");  // Oracle's
    EXPECT_EQ(count("regexp_like('Stephen', '^Ste(v|ph)en$')"), "1");
    EXPECT_EQ(count("regexp_like('Stefan', '^Ste(v|ph)en$')"), "0");
    // The back reference \1 repeats the captured vowel, so the doubled 'aa' in 'De Haan' matches.
    // 'Ernst' has no doubled vowel.
    EXPECT_EQ(count("regexp_like('De Haan', '([aeiou])\\1', 'i')"), "1");  // Oracle's
    EXPECT_EQ(count("regexp_like('Ernst', '([aeiou])\\1', 'i')"), "0");
    // Matching is case-sensitive unless the 'i' flag is given.
    EXPECT_EQ(count("regexp_like('ABC', 'abc')"), "0");
    // Case-insensitive matching also folds accented letters, so 'Á' matches 'á'.
    EXPECT_EQ(count("regexp_like('ÁBC', 'ábc', 'i')"), "1");
    // A null text makes the condition null, so this line and its negation below both count 0. That
    // could not happen if null were read as false.
    EXPECT_EQ(count("regexp_like(null, 'a')"), "0");
    EXPECT_EQ(count("not regexp_like(null, 'a')"), "0");
    // An empty pattern behaves like a null one: the condition and its NOT both keep no row.
    EXPECT_EQ(count("regexp_like('a', '')"), "0");
    EXPECT_EQ(count("not regexp_like('a', '')"), "0");
    // Runs against the fixture table ven.pedido, where $ anchors 'um' at the end of obs. Only seq
    // 1 is expected, ordered by the first column.
    EXPECT_EQ(rows("select seq from ven.pedido where regexp_like(obs, 'um$') order by 1"),
              (Rows{"1"}));
}

// Positions and occurrences below 1, negative return options, and subexpression numbers above 9
// (10 here) raise ORA-01428, which quotes the offending value. A replace occurrence of -1 and a
// count position of -2 are refused in the same way. An unknown match flag such as 'z' raises
// ORA-01760. Each kind of pattern syntax error has its own code: unmatched parenthesis or bracket,
// a back reference to a missing group, a reversed range, an unknown class, and an interval whose
// minimum exceeds its maximum. A 513-character pattern is refused as too long. REGEXP_LIKE with
// only one argument raises ORA-00909.
INSTANTIATE_TEST_SUITE_P(
    Regexp, RefusedStatements,
    testing::Values(ErrorCase{"select regexp_substr('abc', 'b', 0) from dual",
                              "ORA-01428: argument '0' is out of range"},
                    ErrorCase{"select regexp_substr('abc', 'b', 1, 0) from dual",
                              "ORA-01428: argument '0' is out of range"},
                    ErrorCase{"select regexp_substr('abc', '(b)', 1, 1, 'c', 10) from dual",
                              "ORA-01428: argument '10' is out of range"},
                    ErrorCase{"select regexp_instr('abc', 'b', 1, 1, -1) from dual",
                              "ORA-01428: argument '-1' is out of range"},
                    ErrorCase{"select regexp_replace('abc', 'b', 'x', 1, -1) from dual",
                              "ORA-01428: argument '-1' is out of range"},
                    ErrorCase{"select regexp_count('abc', 'b', -2) from dual",
                              "ORA-01428: argument '-2' is out of range"},
                    ErrorCase{"select 1 from dual where regexp_like('a', 'a', 'z')",
                              "ORA-01760: illegal argument for function"},
                    ErrorCase{"select 1 from dual where regexp_like('a', '(a')",
                              "ORA-12725: unmatched parentheses in regular expression"},
                    ErrorCase{"select 1 from dual where regexp_like('a', '[a')",
                              "ORA-12726: unmatched bracket in regular expression"},
                    ErrorCase{"select 1 from dual where regexp_like('a', '(a)\\2')",
                              "ORA-12727: invalid back reference in regular expression"},
                    ErrorCase{"select 1 from dual where regexp_like('a', '[b-a]')",
                              "ORA-12728: invalid range in regular expression"},
                    ErrorCase{"select 1 from dual where regexp_like('a', '[[:letter:]]')",
                              "ORA-12729: invalid character class in regular expression"},
                    ErrorCase{"select 1 from dual where regexp_like('a', 'a{3,2}')",
                              "ORA-12732: invalid interval value in regular expression"},
                    ErrorCase{"select 1 from dual where regexp_like('a', rpad('a', 513, 'a'))",
                              "ORA-12733: regular expression is too long"},
                    ErrorCase{"select 1 from dual where regexp_like('a')",
                              "ORA-00909: invalid number of arguments for REGEXP_LIKE"}));

}  // namespace
