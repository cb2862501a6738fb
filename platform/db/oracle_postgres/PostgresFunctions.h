#pragma once

#include <span>
#include <string_view>

namespace oracle {

// How the PostgreSQL back end writes a call of a built-in function.
enum class PostgresForm : unsigned char {
    Template,       // `text` with {N} for the Nth argument converted to the type the
                    // function takes, {N:default} when it may be left out, {*} for all,
                    // {k} for the call's keyword (EXTRACT's field, TRIM's side), {o}
                    // for its OVER clause
    Aggregate,      // `text` is the aggregate: DISTINCT, * and OVER as written
    ListAggregate,  // LISTAGG: its values in the order of WITHIN GROUP, joined
    Decode,         // a CASE that compares as DECODE does
    Extreme,        // GREATEST and LEAST: `text`, null when any argument is
    DateOrNumber,   // ROUND and TRUNC: `text` is the runtime's date form, else PostgreSQL's
    ToChar,         // by the type of the value, with or without a format
    ToNumber,       // from text, with or without a format
};

// The PostgreSQL side of a built-in function of the front end (BuiltinFunctions.h),
// by the same name. Where orafce's function behaves as Oracle's it is called (in
// the runtime's wrappers); elsewhere PostgreSQL's own or the runtime's
// (OracleRuntime.sql).
struct PostgresFunction {
    std::string_view name;
    PostgresForm form;
    const char* text;
};

std::span<const PostgresFunction> postgresFunctions();

// The PostgreSQL side of a built-in function; null when the back end has none.
const PostgresFunction* findPostgresFunction(std::string_view name);

}  // namespace oracle
