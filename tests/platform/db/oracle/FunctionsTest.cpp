// Built-in functions: their argument counts, and the SQLite back end covering
// every one the front end knows.

#include <algorithm>
#include <functional>
#include <map>
#include <span>
#include <string_view>
#include <vector>

#include "DialectFixture.h"
#include "platform/db/oracle/BuiltinFunctions.h"
#include "platform/db/oracle_postgres/PostgresFunctions.h"
#include "platform/db/oracle_sqlite/OracleFunctions.h"

namespace {

// One function's argument-range check: tooFew and tooMany are calls that analysis must refuse with
// ORA-00909 followed by `function`, and valid is a call that must run and return `expected` as
// text. `function` is written in upper case because it is pasted into the expected message as it
// stands.
struct CountCase {
    const char* function;
    const char* tooFew;
    const char* tooMany;  // null: no limit
    const char* valid;
    const char* expected;
};

// GoogleTest prints a parameter through this overload, so a failing case is labelled by its
// function name alone.
void PrintTo(const CountCase& c, std::ostream* out) {
    *out << c.function;
}

class ArgumentCounts : public DialectFixture, public testing::WithParamInterface<CountCase> {};

// The refusal text is built once from c.function and used for both bad calls. For INSTR, the valid
// call looks for the second 'c' from position 1 in 'abcabc', which is at 6.
TEST_P(ArgumentCounts, OutsideTheRangeAreRefusedAtAnalysis) {
    const CountCase& c = GetParam();
    const std::string refused =
        std::string("ORA-00909: invalid number of arguments for ") + c.function;
    EXPECT_EQ(errorOf(std::string("select ") + c.tooFew + " from dual"), refused);
    // A null tooMany means the function takes any number of arguments above its minimum, so there
    // is no upper call to refuse.
    if (c.tooMany) {
        EXPECT_EQ(errorOf(std::string("select ") + c.tooMany + " from dual"), refused);
    }
    EXPECT_EQ(single(std::string("select ") + c.valid + " from dual"), c.expected);
}

// REPLACE with two arguments removes every '-', which gives "ab". TO_CHAR(7, '09') keeps a leading
// blank for the sign, which gives " 07". TRUNC(2.57, 1) cuts the value to 2.5. COUNT(*) over
// DUAL's single row gives 1. UPPER(*) counts as too few arguments, because a star is not an
// argument for any function but COUNT.
INSTANTIATE_TEST_SUITE_P(
    Builtins, ArgumentCounts,
    testing::Values(
        CountCase{"INSTR", "instr('abc')", "instr('abcabc', 'c', 1, 2, 3)",
                  "instr('abcabc', 'c', 1, 2)", "6"},
        CountCase{"REPLACE", "replace('a-b')", "replace('a-b', '-', '+', '*')",
                  "replace('a-b', '-')", "ab"},
        CountCase{"LPAD", "lpad('7')", "lpad('7', 3, '0', '0')", "lpad('7', 3, '0')", "007"},
        CountCase{"RPAD", "rpad('7')", "rpad('7', 3, '.', '.')", "rpad(7, 3)", "7  "},
        CountCase{"LTRIM", "ltrim()", "ltrim('xxa', 'x', 'y')", "ltrim('xxa', 'x')", "a"},
        CountCase{"RTRIM", "rtrim()", "rtrim('axx', 'x', 'y')", "rtrim('axx', 'x')", "a"},
        CountCase{"SUBSTR", "substr('abc')", "substr('abc', 1, 2, 3)", "substr('abc', 2)", "bc"},
        CountCase{"NVL", "nvl(null)", "nvl(null, 1, 2)", "nvl(null, 1)", "1"},
        CountCase{"DECODE", "decode(1, 1)", nullptr,
                  "decode(3, 1, 'um', 2, 'dois', 3, 'três', 'outro')", "três"},
        CountCase{"COALESCE", "coalesce(null)", nullptr, "coalesce(null, null, 3)", "3"},
        CountCase{"TO_CHAR", "to_char()", "to_char(7, '09', 'x', 'y')", "to_char(7, '09')", " 07"},
        CountCase{"TRUNC", "trunc()", "trunc(2.57, 1, 0)", "trunc(2.57, 1)", "2.5"},
        CountCase{"COUNT", "count()", "count(1, 2)", "count(*)", "1"},
        // Only COUNT takes a star for its argument.
        CountCase{"UPPER", "upper(*)", "upper('a', 'b')", "upper('a')", "A"}));

// A scalar function written with OVER is refused by name with ORA-30484 rather than run as a
// window.
TEST_F(DialectFixture, OnlyAggregatesTakeAWindow) {
    EXPECT_EQ(errorOf("select upper('a') over () from dual"),
              "ORA-30484: missing window clause for this function: UPPER");
}

// Calls at both ends of a function's argument range; those of the functions with
// a syntax of their own are written out.
std::vector<std::string> sampleCalls(const oracle::BuiltinFunction& function) {
    // These functions cannot be built as name(arguments). EXTRACT needs FROM, TRIM takes a side
    // and FROM, and LISTAGG needs WITHIN GROUP. A lookup by name returns their written-out calls
    // unchanged.
    static const std::map<std::string_view, std::vector<std::string>> ownSyntax = {
        {"EXTRACT", {"extract(year from sysdate)"}},
        {"TRIM", {"trim('1')", "trim(leading '1' from '1')"}},
        {"LISTAGG",
         {"listagg('1') within group (order by 1)", "listagg(1, ',') within group (order by 1)"}},
    };
    if (const auto it = ownSyntax.find(function.name); it != ownSyntax.end()) {
        return it->second;
    }
    std::vector<std::string> calls;
    // The upper call is capped at two arguments past the minimum, so a wide range still gives a
    // short call. Minimum 1 and maximum 3 give calls of 1 and 3 arguments; minimum 2 and maximum
    // 10 give 2 and 4. When the minimum equals the maximum, both calls are the same.
    const std::size_t most = std::min(function.maxArguments, function.minArguments + 2);
    for (const std::size_t count : {function.minArguments, most}) {
        std::string call = std::string(function.name) + "(";
        for (std::size_t i = 0; i < count; ++i) {
            // Each position gets a value of the type it declares: '1' for a Text argument and 1
            // otherwise. The separator goes before every argument but the first.
            call += (i ? ", " : "") +
                    std::string(function.argument(i) == oracle::ArgumentType::Text ? "'1'" : "1");
        }
        calls.push_back(call + ")");
    }
    // A function that runs only as a window needs OVER. An Unordered one gets an empty window, and
    // any other gets ORDER BY 1.
    if (function.analyticOnly()) {
        const char* over =
            function.analytic == oracle::Analytic::Unordered ? " over ()" : " over (order by 1)";
        std::ranges::for_each(calls, [over](std::string& call) { call += over; });
    }
    return calls;
}

// Each front-end function has a form on the back end under test whose calls run
// at both ends of its argument range (any error is Oracle's, not the back end's
// "no such function" or "wrong number of arguments"), and the back end writes no
// other function.
template <typename BackEndFunction>
void expectEveryBuiltinWritten(const std::function<std::string(const std::string&)>& errorOf,
                               const BackEndFunction* (*find)(std::string_view),
                               std::span<const BackEndFunction> backEnd) {
    // Each front-end function must be found on the back end, and each sample call must either run
    // or fail with an ORA- message. Any other text means the back end itself could not write the
    // call.
    for (const auto& function : oracle::builtinFunctions()) {
        SCOPED_TRACE(std::string(function.name));
        EXPECT_NE(find(function.name), nullptr);
        for (const std::string& call : sampleCalls(function)) {
            const std::string error = errorOf("select " + call + " from dual");
            EXPECT_TRUE(error == "<no error>" || error.starts_with("ORA-"))
                << call << ": " << error;
        }
    }
    // The reverse check: each back-end entry must name a front-end builtin, so the back-end table
    // holds no extra function.
    for (const auto& function : backEnd) {
        EXPECT_NE(oracle::findBuiltinFunction(function.name), nullptr) << function.name;
    }
}

TEST_F(DialectFixture, TheSqliteBackEndWritesEveryBuiltinFunction) {
    // Each table is checked only on the back end the fixture runs on; on the other back end the
    // test shows as skipped.
    if (onPostgres()) {
        GTEST_SKIP() << "the SQLite back end's table";
    }
    // The lambda wraps the fixture's errorOf member in a std::function, so the template can call
    // it without knowing the fixture type.
    expectEveryBuiltinWritten([this](const std::string& sql) { return errorOf(sql); },
                              oracle::findSqliteFunction, oracle::sqliteFunctions());
}

TEST_F(DialectFixture, ThePostgresBackEndWritesEveryBuiltinFunction) {
    if (!onPostgres()) {
        GTEST_SKIP() << "the PostgreSQL back end's table";
    }
    expectEveryBuiltinWritten([this](const std::string& sql) { return errorOf(sql); },
                              oracle::findPostgresFunction, oracle::postgresFunctions());
}

}  // namespace
