#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "DemoData.h"

struct sqlite3;
struct pg_conn;

namespace standin {

// The stand-in's own objects on PostgreSQL after its tables (StandinPostgres.sql):
// the view, the indexes, the session hand-off, the routines, the privileges.
std::string_view standinPostgresSql();

// Makes an empty PostgreSQL database (reached as a superuser) the stand-in plant
// of a stand-in SQLite database: the dialect's runtime, the same schemas and rows
// (sent with COPY), the stand-in's objects, and the logins of `settings` as
// roles (vorda$admin, gerente, vendedor), which reach the plant only through the
// role vorda_user (the group vorda_planta's privileges), enabled with the role
// password (SET ROLE VORDA_USER IDENTIFIED BY ...). Roles belong to the whole
// cluster: one that exists gets the password again.
void loadIntoPostgres(sqlite3* from, pg_conn* to, const DeploymentSettings& settings);

// The logins of `settings` as roles, members of no other, and the role
// vorda_user, a member of vorda_planta; a role that exists gets the password
// again. Needs the group role vorda_planta (StandinPostgres.sql).
void createRoles(pg_conn* to, const DeploymentSettings& settings);

// demo-db --pg: the demo plant of `options` in the database of `uri` (a
// postgresql:// URI; the password from PGPASSWORD or the password file), in one
// transaction that replaces the stand-in's schemas, so that a failure leaves the
// database as it was. The settings name `uri` as the server; `beforeFinal` takes
// them before the commit.
DeploymentSettings writeDemoPostgres(
    const std::string& uri, const DemoOptions& options,
    const std::function<void(const DeploymentSettings&)>& beforeFinal = {});

}  // namespace standin
