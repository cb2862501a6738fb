#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <span>
#include <string_view>

#include "Ast.h"

namespace oracle {

// What a built-in function does with an argument before it uses it: Oracle's
// implicit conversion to the type the function takes.
enum class ArgumentType : unsigned char {
    AsGiven,  // used as it comes
    Text,
    Number,
    Date,
    Result,  // converted to the type of the call's result
};

// How the type of a call's result follows from its arguments.
enum class ResultType : unsigned char {
    Text,
    Number,
    Date,
    FirstArgument,   // that of the first argument; of the second when the first is a bare null
    SecondArgument,  // that of the second argument; of the third when the second is a bare null
    FirstResult,     // DECODE's: that of its first result (the third argument), text when unknown
    Boolean,         // a condition (REGEXP_LIKE)
};

// How a function takes an analytic clause, OVER (PARTITION BY ... ORDER BY ... window).
enum class Analytic : unsigned char {
    Never,      // a function of one row
    Framed,     // ORDER BY and a window optional: the aggregates, FIRST_VALUE, LAST_VALUE
    Ordered,    // ORDER BY required, no window: ranking, LAG, LEAD, NTILE
    Unordered,  // PARTITION BY only: RATIO_TO_REPORT, LISTAGG
};

inline constexpr std::size_t kAnyNumberOfArguments = std::numeric_limits<std::size_t>::max();

// A built-in SQL function of the dialect, as the front end knows it. Each back end
// writes the calls from a table of its own keyed by the same names, and has a test
// that the two tables name the same functions.
struct BuiltinFunction {
    std::string_view name;
    std::size_t minArguments;
    std::size_t maxArguments;  // kAnyNumberOfArguments: no limit
    ResultType result;
    std::array<ArgumentType, 3> arguments;  // by position; AsGiven beyond
    bool aggregate = false;  // over rows: takes DISTINCT, * (COUNT) and an OVER clause
    // Every argument converted to the type of the result (GREATEST, LEAST compare
    // as their first argument's type).
    bool everyArgumentAsResult = false;
    Analytic analytic = Analytic::Never;

    ArgumentType argument(std::size_t index) const {
        if (everyArgumentAsResult) {
            return ArgumentType::Result;
        }
        return index < arguments.size() ? arguments[index] : ArgumentType::AsGiven;
    }
    bool takes(std::size_t argumentCount) const {
        return argumentCount >= minArguments && argumentCount <= maxArguments;
    }
    // Only with an OVER clause: ROW_NUMBER, LAG...
    bool analyticOnly() const { return !aggregate && analytic != Analytic::Never; }
};

std::span<const BuiltinFunction> builtinFunctions();

// The built-in function of an upper-case name; null when there is none.
const BuiltinFunction* findBuiltinFunction(std::string_view name);

}  // namespace oracle
