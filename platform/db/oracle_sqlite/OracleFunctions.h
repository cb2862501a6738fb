#pragma once

#include <span>
#include <string_view>

#include "platform/db/oracle/Formats.h"

struct sqlite3_context;
struct sqlite3_value;

namespace db {
class SqliteConnection;
}

namespace oracle {

// How the SQLite back end writes a call of a built-in function.
enum class SqliteForm : unsigned char {
    Call,             // sqlName(arguments), each converted to the type the function takes
    CallWithKind,     // the same, then the kind of the first argument: 'D', 'N', 'T' or NULL
    CallWithKeyword,  // the call's keyword (EXTRACT's field, TRIM's side) as a text, then the same
    DecimalCall,      // the same as Call, its result kept decimal as an Oracle NUMBER is
    Decode,           // a CASE that compares as DECODE does
    RatioToReport,    // the argument over its SUM in the same window
    ListAggregate,    // ora_listagg with the keys of WITHIN GROUP (ListAggregate.h)
};

using SqliteFunctionBody = void (*)(sqlite3_context*, int, sqlite3_value**);

// The SQLite side of a built-in function of the front end (BuiltinFunctions.h),
// by the same name: how a call is written and, when the SQLite function it calls
// is ours, the body that every connection registers.
struct SqliteFunction {
    std::string_view name;
    SqliteForm form;
    const char* sqlName;  // the SQLite function called; none for Decode
    int arguments;  // how many it is passed: the call's, NULL for any left out; -1: all the call's
    SqliteFunctionBody body;  // null: SQLite's own function
};

std::span<const SqliteFunction> sqliteFunctions();

// The SQLite side of a built-in function; null when the back end has none.
const SqliteFunction* findSqliteFunction(std::string_view name);

// Registers the Oracle runtime functions (those of the built-in functions, and
// ora_concat, ora_call, ... of the operators and statements) on a connection and
// makes LIKE compare case-sensitively, as Oracle does.
void registerOracleFunctions(db::SqliteConnection& connection);

// Name of the session variable that sets the server clock apart from the local
// clock, in days (SYSDATE reads the local clock plus this offset).
inline constexpr const char* kSysdateOffsetVariable = "SYSDATE_OFFSET";

}  // namespace oracle
