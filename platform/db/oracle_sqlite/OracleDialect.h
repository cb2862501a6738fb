#pragma once

namespace db {
class SqliteDriver;
}

namespace oracle {

// Makes a SQLite driver speak Oracle: every statement is parsed, checked against
// the database's catalogue, and translated (and cached) per connection; the
// Oracle runtime functions are registered on every new connection.
void installOracleDialect(db::SqliteDriver& driver);

// The same on the engine's current driver, when it is the SQLite driver.
void installOracleDialect();

}  // namespace oracle
