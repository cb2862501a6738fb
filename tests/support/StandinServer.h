#pragma once

#include <libpq-fe.h>
#include <sqlite3.h>

#include <functional>
#include <string>

#include "platform/db/oracle_postgres/PostgresDialect.h"
#include "standin/DemoData.h"
#include "standin/PostgresCopy.h"
#include "standin/StandinPostgres.h"
#include "support/PostgresServer.h"

// Stand-in plants on the suite's PostgreSQL cluster: the plant of a stand-in
// file loaded once into a database that the tests of one kind share.
namespace standin_server {

// The secrets of a stand-in on the test cluster: its roles are the whole
// cluster's, so every test sets the same passwords.
inline standin::DeploymentSettings testSettings() {
    standin::DeploymentSettings settings;
    settings.password = "admin-test";
    settings.rolePassword = "ROLETEST";
    settings.demoUsersPassword = "demo-test";
    return settings;
}

// The URI of the shared database of `kind`: when it must be built, `writeFile`
// writes the stand-in file at `file` first, which is then loaded.
inline std::string sharedPlant(const std::string& admin, const std::string& kind,
                               const std::string& file, const std::function<void()>& writeFile) {
    const std::string name =
        "vorda_standin_" +
        std::to_string(std::hash<std::string>()(kind + std::string(standin::standinPostgresSql()) +
                                                std::string(oracle::oracleRuntimeSql())) %
                       100000000);
    return pgtest::sharedDatabase(admin, name, [&](const std::string& uri) {
        writeFile();
        standin::withFileAndServer(file, uri, [](sqlite3* from, PGconn* to) {
            standin::loadIntoPostgres(from, to, testSettings());
            standin::runOnServer(to, "ANALYZE");
        });
    });
}

// The test passwords again: a demo load in the same cluster sets its own.
inline void resetRoles(const std::string& uri, const std::string& file) {
    standin::withFileAndServer(
        file, uri, [](sqlite3*, PGconn* to) { standin::createRoles(to, testSettings()); });
}

}  // namespace standin_server
