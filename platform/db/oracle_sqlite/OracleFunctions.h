#pragma once

namespace db {
class SqliteConnection;
}

namespace oracle {

// Registers the Oracle runtime functions (ora_concat, ora_to_char, ora_call, ...)
// on a connection and makes LIKE compare case-sensitively, as Oracle does.
void registerOracleFunctions(db::SqliteConnection& connection);

// Name of the session variable that sets the server clock apart from the local
// clock, in days (SYSDATE reads the local clock plus this offset).
inline constexpr const char* kSysdateOffsetVariable = "SYSDATE_OFFSET";

}  // namespace oracle
