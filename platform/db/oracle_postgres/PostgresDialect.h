#pragma once

#include <string_view>

namespace db {
class PostgresConnection;
class PostgresDriver;
}  // namespace db

namespace oracle {

// Makes the PostgreSQL driver speak Oracle: every statement is parsed, checked
// against the server's catalogue, written as PostgreSQL (and cached) per
// connection; the server's errors read as Oracle's; login names are Oracle's
// (GERENTE logs in as the role gerente); a database without the dialect's
// runtime gets it when its first connection opens.
void installPostgresDialect(db::PostgresDriver& driver);

// The same on the engine's server driver. Idempotent.
void installPostgresDialect();

// The runtime's statements (OracleRuntime.sql): extensions, schema vorda_oracle.
std::string_view oracleRuntimeSql();

// Installs the runtime in the connection's database unless it is there; the
// installing role needs the right to create extensions and to read pg_authid
// (a superuser).
void installOracleRuntime(db::PostgresConnection& connection);

}  // namespace oracle
