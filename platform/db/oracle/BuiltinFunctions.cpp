/*
 * A fixed table of the dialect's built-in SQL functions, one row each, with two ways in:
 * builtinFunctions hands out the whole table as a span, and findBuiltinFunction finds one row by
 * name. Each row gives the accepted argument counts, the rule for the result's type, the
 * conversion applied to each of the first three arguments, and whether the function aggregates,
 * converts every argument to the result's type and takes an OVER clause. Rows that stop early keep
 * the struct's defaults: not aggregate, no blanket conversion, Analytic::Never.
 */
#include "BuiltinFunctions.h"

#include <algorithm>

namespace oracle {

namespace {

using A = ArgumentType;
using R = ResultType;
using W = Analytic;
// As maxArguments it makes takes() accept any count from minArguments up, so COALESCE takes 2, 3
// or 50 arguments.
constexpr std::size_t kAny = kAnyNumberOfArguments;

// An argument list of fewer than three value-initialises the rest to AsGiven, the enum's first
// value, and argument() answers AsGiven past the third slot too, as for INSTR's fourth argument.
// Lookup is a linear scan that stops at the first row of a name, so each name appears once here
// and the rows' order does not matter to it. GREATEST and LEAST leave their list empty because
// everyArgumentAsResult makes argument() answer Result at every position.
constexpr BuiltinFunction kFunctions[] = {
    // name, arguments from..to, result, argument types, aggregate, every argument as the
    // result, analytic clause
    {"ABS", 1, 1, R::Number, {A::Number}},
    {"ADD_MONTHS", 2, 2, R::Date, {A::Date, A::Number}},
    {"ASCII", 1, 1, R::Number, {A::Text}},
    {"AVG", 1, 1, R::Number, {A::Number}, true, false, W::Framed},
    {"CEIL", 1, 1, R::Number, {A::Number}},
    {"CHR", 1, 1, R::Text, {A::Number}},
    {"COALESCE", 2, kAny, R::FirstArgument, {}},
    {"CONCAT", 2, 2, R::Text, {A::Text, A::Text}},
    {"COUNT", 1, 1, R::Number, {}, true, false, W::Framed},
    {"CUME_DIST", 0, 0, R::Number, {}, false, false, W::Ordered},
    {"DENSE_RANK", 0, 0, R::Number, {}, false, false, W::Ordered},
    {"DECODE", 3, kAny, R::FirstResult, {}},
    {"EXTRACT", 1, 1, R::Number, {A::Date}},  // EXTRACT(field FROM date): the field is the text
    {"FIRST_VALUE", 1, 1, R::FirstArgument, {}, false, false, W::Framed},
    {"FLOOR", 1, 1, R::Number, {A::Number}},
    {"GREATEST", 1, kAny, R::FirstArgument, {}, false, true},
    {"INITCAP", 1, 1, R::Text, {A::Text}},
    {"INSTR", 2, 4, R::Number, {A::Text, A::Text, A::Number}},
    {"LEAST", 1, kAny, R::FirstArgument, {}, false, true},
    {"LAG", 1, 3, R::FirstArgument, {A::AsGiven, A::Number, A::Result}, false, false, W::Ordered},
    {"LAST_DAY", 1, 1, R::Date, {A::Date}},
    {"LAST_VALUE", 1, 1, R::FirstArgument, {}, false, false, W::Framed},
    {"LEAD", 1, 3, R::FirstArgument, {A::AsGiven, A::Number, A::Result}, false, false, W::Ordered},
    {"LENGTH", 1, 1, R::Number, {A::Text}},
    {"LISTAGG", 1, 2, R::Text, {A::Text, A::Text}, true, false, W::Unordered},
    {"LOWER", 1, 1, R::Text, {A::Text}},
    {"LPAD", 2, 3, R::Text, {A::Text, A::Number, A::Text}},
    {"LTRIM", 1, 2, R::Text, {A::Text, A::Text}},
    {"MAX", 1, 1, R::FirstArgument, {}, true, false, W::Framed},
    {"MIN", 1, 1, R::FirstArgument, {}, true, false, W::Framed},
    {"MOD", 2, 2, R::Number, {A::Number, A::Number}},
    {"MONTHS_BETWEEN", 2, 2, R::Number, {A::Date, A::Date}},
    {"NEXT_DAY", 2, 2, R::Date, {A::Date, A::Text}},
    {"NTILE", 1, 1, R::Number, {A::Number}, false, false, W::Ordered},
    {"NULLIF", 2, 2, R::FirstArgument, {A::AsGiven, A::Result}},
    {"NVL", 2, 2, R::FirstArgument, {A::Result, A::Result}},
    {"NVL2", 3, 3, R::SecondArgument, {A::AsGiven, A::Result, A::Result}},
    {"PERCENT_RANK", 0, 0, R::Number, {}, false, false, W::Ordered},
    {"POWER", 2, 2, R::Number, {A::Number, A::Number}},
    {"RANK", 0, 0, R::Number, {}, false, false, W::Ordered},
    {"RATIO_TO_REPORT", 1, 1, R::Number, {A::Number}, false, false, W::Unordered},
    {"REGEXP_COUNT", 2, 4, R::Number, {A::Text, A::Text, A::Number}},
    {"REGEXP_INSTR", 2, 7, R::Number, {A::Text, A::Text, A::Number}},
    {"REGEXP_LIKE", 2, 3, R::Boolean, {A::Text, A::Text, A::Text}},
    {"REGEXP_REPLACE", 2, 6, R::Text, {A::Text, A::Text, A::Text}},
    {"REGEXP_SUBSTR", 2, 6, R::Text, {A::Text, A::Text, A::Number}},
    {"REPLACE", 2, 3, R::Text, {A::Text, A::Text, A::Text}},
    {"ROUND", 1, 2, R::FirstArgument, {}},  // a date to a format, a number to places
    {"ROW_NUMBER", 0, 0, R::Number, {}, false, false, W::Ordered},
    {"RPAD", 2, 3, R::Text, {A::Text, A::Number, A::Text}},
    {"RTRIM", 1, 2, R::Text, {A::Text, A::Text}},
    {"SIGN", 1, 1, R::Number, {A::Number}},
    {"SUBSTR", 2, 3, R::Text, {A::Text, A::Number, A::Number}},
    {"SUM", 1, 1, R::Number, {A::Number}, true, false, W::Framed},
    {"TO_CHAR", 1, 3, R::Text, {A::AsGiven, A::Text, A::Text}},
    {"TO_DATE",
     1,
     3,
     R::Date,
     {A::Text, A::Text, A::Text}},  // a date through its text, as in Oracle
    {"TO_NUMBER", 1, 2, R::Number, {A::AsGiven, A::Text}},
    {"TRANSLATE", 3, 3, R::Text, {A::Text, A::Text, A::Text}},
    {"TRIM", 2, 2, R::Text, {A::Text, A::Text}},  // the text, the character; the side is the text
    {"TRUNC", 1, 2, R::FirstArgument, {}},        // as ROUND
    {"UPPER", 1, 1, R::Text, {A::Text}},
};

}  // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const BuiltinFunction> builtinFunctions() {
    return kFunctions;
}

const BuiltinFunction* findBuiltinFunction(std::string_view name) {
    // Compares the exact bytes, so the caller upper-cases the name first: "nvl" finds nothing. A
    // row found is returned as a pointer into the static table.
    const auto* found = std::ranges::find(kFunctions, name, &BuiltinFunction::name);
    return found == std::end(kFunctions) ? nullptr : found;
}

}  // namespace oracle
