#include "StandinPostgres.h"

#include <libpq-fe.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "PostgresCopy.h"
#include "platform/db/ParameterList.h"
#include "platform/db/SqlText.h"
#include "platform/db/oracle_postgres/PostgresDialect.h"

namespace standin {

extern const std::string_view kStandinPostgresSql;

namespace {

// The stand-in's schemas, replaced by a new load; the dialect's runtime stays.
constexpr const char* kDropSchemas =
    "DROP SCHEMA IF EXISTS vorda, vorda_fis, vorda_rh, vorda_ven, vorda_fin, vorda_pcp, "
    "vorda_pec, standin CASCADE";

// A role with its password sent as the server's SCRAM verifier, never as text.
void role(pg_conn* to, const std::string& name, const std::string& password, bool login) {
    const std::string quoted = db::quoteIdentifier(db::toLowerAscii(name));
    runOnServer(to, "DO $$ BEGIN CREATE ROLE " + quoted +
                        "; EXCEPTION WHEN duplicate_object THEN NULL; END $$");
    char* verifier =
        PQencryptPasswordConn(to, password.c_str(), db::toLowerAscii(name).c_str(), nullptr);
    if (!verifier) {
        throw std::runtime_error(std::string("PostgreSQL: ") + PQerrorMessage(to));
    }
    const std::string sql = "ALTER ROLE " + quoted + (login ? " LOGIN" : " NOLOGIN") +
                            " PASSWORD " + db::quoteText(verifier);
    PQfreemem(verifier);
    runOnServer(to, sql);
}

}  // namespace

void createRoles(pg_conn* to, const DeploymentSettings& settings) {
    role(to, "VORDA_USER", settings.rolePassword, false);
    runOnServer(to, "GRANT vorda_planta TO vorda_user");
    const std::pair<const char*, const std::string*> logins[] = {
        {"VORDA$ADMIN", &settings.password},
        {"GERENTE", &settings.demoUsersPassword},
        {"VENDEDOR", &settings.demoUsersPassword}};
    for (const auto& [name, password] : logins) {
        role(to, name, *password, true);
        // A member of a role may set it without its password: a login is a
        // member of neither (as an earlier load may have made it), and reaches
        // the plant only through SET ROLE VORDA_USER IDENTIFIED BY.
        runOnServer(to, "REVOKE vorda_planta, vorda_user FROM " +
                            db::quoteIdentifier(db::toLowerAscii(name)));
    }
}

namespace {}  // namespace

std::string_view standinPostgresSql() {
    return kStandinPostgresSql;
}

void loadIntoPostgres(sqlite3* from, pg_conn* to, const DeploymentSettings& settings) {
    runOnServer(to, "SET client_min_messages = warning");
    runOnServer(to, std::string(oracle::oracleRuntimeSql()));
    copyTables(from, to, [](const std::string& table) { return !table.starts_with("STANDIN."); });
    runOnServer(to, std::string(standinPostgresSql()));
    createRoles(to, settings);
}

DeploymentSettings writeDemoPostgres(
    const std::string& uri, const DemoOptions& options,
    const std::function<void(const DeploymentSettings&)>& beforeFinal) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("vorda-demo-" + std::to_string(::getpid()) + ".db");
    struct Removal {
        std::filesystem::path path;
        ~Removal() { std::filesystem::remove(path); }
    } removal{file};
    DeploymentSettings settings = writeDemoDatabase(file.string(), options);
    settings.serverName = uri;
    withFileAndServer(file.string(), uri, [&](sqlite3* from, pg_conn* to) {
        runOnServer(to, "BEGIN");
        runOnServer(to, kDropSchemas);
        loadIntoPostgres(from, to, settings);
        if (beforeFinal) {
            beforeFinal(settings);
        }
        runOnServer(to, "COMMIT");
        runOnServer(to, "ANALYZE");
    });
    return settings;
}

}  // namespace standin
