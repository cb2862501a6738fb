#pragma once

#include <functional>
#include <string>

struct sqlite3;
struct pg_conn;

namespace standin {

// Copies the tables of a stand-in SQLite database (stored as "SCHEMA.TABLE")
// into a PostgreSQL database as real schemas and tables: each schema made when
// missing, each table with the PostgreSQL types of its declared columns
// (NUMBER(p,s) numeric(p,s), VARCHAR2(n) varchar(n), DATE timestamp(0), BLOB
// bytea) and its primary key, its rows sent with COPY. Views and indexes are not
// copied. An empty text arrives as a null, as Oracle keeps it. `include` picks
// the tables by stored name (all when empty). Throws std::runtime_error.
void copyTables(sqlite3* from, pg_conn* to,
                const std::function<bool(const std::string&)>& include = {});

// Runs statements on the server; throws std::runtime_error with its message.
void runOnServer(pg_conn* connection, const std::string& sql);

// Runs `step` with the SQLite database file at `path` open for reading and a
// connection to the server database of `uri` (its notices not shown); both are
// closed after it, also when it throws.
void withFileAndServer(const std::string& path, const std::string& uri,
                       const std::function<void(sqlite3* from, pg_conn* to)>& step);

}  // namespace standin
