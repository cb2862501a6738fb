// On a database server a login reaches the plant's data only through the role
// VORDA_USER, which the role password enables (SET ROLE ... IDENTIFIED BY), as
// the module's own login does; past that no login holds a privilege of its own,
// nor a membership that would set the role without the password. A wrong role
// password is written nowhere, the server's log included.

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Query.h"
#include "standin/Standin.h"
#include "support/PostgresServer.h"
#include "support/ShippingReportPlant.h"
#include "support/StandinFile.h"
#include "support/StandinServer.h"
#include "support/TempDatabase.h"

namespace {

using PgConnection = std::unique_ptr<PGconn, void (*)(PGconn*)>;

// The tables and views of the plant's schemas (their names as "name"), on which
// the role's group holds every privilege.
constexpr const char* kPlantTables =
    " FROM (SELECT format('%I.%I', n.nspname, c.relname) AS name FROM pg_class c"
    "         JOIN pg_namespace n ON n.oid = c.relnamespace"
    "        WHERE c.relkind IN ('r', 'v') AND n.nspname IN ('vorda', 'vorda_fis', 'vorda_rh',"
    "              'vorda_ven', 'vorda_fin', 'vorda_pcp', 'vorda_pec')) t WHERE true";

class PlantRoles : public testing::Test {
protected:
    void SetUp() override {
        if (!pgtest::requested()) {
            GTEST_SKIP() << "on a database server only";
        }
        admin = pgtest::adminUri();
        REQUIRE_POSTGRES_OR_SKIP(admin);
        standin::installStandin();
        plant = standin_server::sharedPlant(*admin, "plant roles", file.path(), [&] {
            makeStandinFile(file.path(), shipping_plant::kPlant);
        });
        standin_server::resetRoles(plant, file.path());  // a demo load may have set its own
        database.setDatabaseName("Plant");
        database.setParams(
            {"SERVER NAME=" + plant, "USER NAME=GERENTE", "PASSWORD=" + secrets.demoUsersPassword});
    }

    // The first column of the first row of an administrator's query.
    std::string scalar(const std::string& sql) const { return valueOf(connect({}), sql); }

    // A connection of libpq's own, as a login would have with any client.
    PgConnection connect(const std::string& user, const std::string& password = {}) const {
        const char* keywords[] = {"dbname", user.empty() ? nullptr : "user", "password", nullptr};
        const char* values[] = {plant.c_str(), user.c_str(), password.c_str(), nullptr};
        PgConnection connection(PQconnectdbParams(keywords, values, 1), PQfinish);
        EXPECT_EQ(PQstatus(connection.get()), CONNECTION_OK) << PQerrorMessage(connection.get());
        return connection;
    }

    static std::string valueOf(const PgConnection& connection, const std::string& sql) {
        PGresult* result = PQexec(connection.get(), sql.c_str());
        const std::string value = PQresultStatus(result) == PGRES_TUPLES_OK
                                      ? PQgetvalue(result, 0, 0)
                                      : std::string(PQresultErrorMessage(result));
        PQclear(result);
        return value;
    }

    // A statement through the engine as GERENTE: its first value, or its error.
    std::string run(const std::string& sql) {
        db::Query query(session);
        query.setDatabaseName("Plant");
        query.sql().setText(sql);
        try {
            if (!query.openOrExec()) {
                return "done";
            }
            return query.fields().at(0).asString();
        } catch (const db::EngineError& error) {
            lastDetail = error.detail();
            return error.what();
        }
    }

    std::string setRole(const std::string& password) {
        return run("SET ROLE VORDA_USER IDENTIFIED BY \"" + password + "\"");
    }

    TempDatabase file;
    std::optional<std::string> admin;
    std::string plant;
    standin::DeploymentSettings secrets = standin_server::testSettings();
    std::string lastDetail;  // what the server reported of run's last failure
    db::EngineSession session{"PlantRoles"};
    db::Database database{session};
};

TEST_F(PlantRoles, ALoginReachesThePlantOnlyThroughTheRoleThatItsPasswordEnables) {
    // Every one of the plant's 29 tables and views is the role's in full, and no
    // login's.
    const std::string tables = scalar("SELECT count(*)" + std::string(kPlantTables));
    EXPECT_EQ(tables, "29");
    std::string everyPrivilege;
    for (const char* privilege : {"SELECT", "INSERT", "UPDATE", "DELETE"}) {
        everyPrivilege +=
            " AND has_table_privilege('vorda_user', t.name, '" + std::string(privilege) + "')";
    }
    EXPECT_EQ(scalar("SELECT count(*)" + std::string(kPlantTables) + everyPrivilege), tables);
    for (const char* login : {"gerente", "vendedor", "vorda$admin"}) {
        EXPECT_EQ(
            scalar("SELECT count(*)" + std::string(kPlantTables) + " AND has_table_privilege('" +
                   login + "', t.name, 'SELECT, INSERT, UPDATE, DELETE')"),
            "0")
            << login;
        EXPECT_EQ(
            scalar("SELECT count(*) FROM pg_roles r WHERE r.rolname <> '" + std::string(login) +
                   "' AND pg_has_role('" + login + "', r.oid, 'MEMBER')"),
            "0")
            << login << " is a member of a role";
    }

    // Before the role, nothing is read; SET ROLE without its password is refused
    // to any client; a wrong password enables nothing.
    // Oracle's words; the server's own in the error's detail.
    EXPECT_EQ(run("select count(*) from vorda_ven.pedido"), "ORA-01031: insufficient privileges");
    EXPECT_EQ(lastDetail.rfind("42501: permission denied for ", 0), 0u) << lastDetail;
    const PgConnection raw = connect("gerente", secrets.demoUsersPassword);
    EXPECT_NE(valueOf(raw, "SET ROLE vorda_user; SELECT 1").find("permission denied to set role"),
              std::string::npos);
    EXPECT_EQ(setRole("ERRADA"), "ORA-01979: missing or invalid password for role 'VORDA_USER'");
    EXPECT_EQ(run("update vorda_ven.pedido set observacao = 'x'"),
              "ORA-01031: insufficient privileges");

    // With it, the plant's four orders; the session is still GERENTE's, and the
    // membership that let it set the role went with the statement.
    EXPECT_EQ(setRole(secrets.rolePassword), "done");
    EXPECT_EQ(run("select count(*) from vorda_ven.pedido"), "4");
    EXPECT_EQ(run("select user from dual"), "GERENTE");
    EXPECT_EQ(scalar("SELECT pg_has_role('gerente', 'vorda_user', 'MEMBER')"), "f");
    EXPECT_NE(valueOf(raw, "SET ROLE vorda_user; SELECT 1").find("permission denied to set role"),
              std::string::npos);
}

// The check's statement carries the password as a bound value, which the
// server's log does not show, never in its text.
TEST_F(PlantRoles, AWrongRolePasswordIsWrittenNowhere) {
    const char* state = std::getenv("VORDA_TEST_POSTGRES");
    std::ifstream folderFile(std::string(state ? state : "") + "/folder");
    std::string folder;
    if (!std::getline(folderFile, folder)) {
        GTEST_SKIP() << "the server's log is known for the suite's own cluster only";
    }
    const std::string wrong =
        "Errada" + std::to_string(::getpid()) +
        std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    const std::string refused = setRole(wrong);
    EXPECT_EQ(refused, "ORA-01979: missing or invalid password for role 'VORDA_USER'");
    std::ifstream logFile(folder + "/server.log");
    std::stringstream log;
    log << logFile.rdbuf();
    EXPECT_NE(log.str().find("ORA-01979: missing or invalid password for role 'VORDA_USER'"),
              std::string::npos)
        << "the failed check is logged";
    EXPECT_EQ(log.str().find(wrong), std::string::npos) << "the wrong password is in the log";
}

}  // namespace
