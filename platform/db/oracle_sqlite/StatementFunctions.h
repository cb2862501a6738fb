#pragma once

namespace db {
class SqliteConnection;
}

namespace oracle {

// Registers the SQLite functions that translated statements call beyond Oracle's
// built-in functions: ora_raise(message), which fails the statement with that
// message, and ora_nextval(owner, name) and ora_currval(owner, name), a sequence's
// next value and the value this session last took of it.
void registerStatementFunctions(db::SqliteConnection& connection);

}  // namespace oracle
