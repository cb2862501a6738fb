#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/PostgresDriver.h"
#include "platform/db/Query.h"
#include "platform/db/oracle_postgres/PostgresDialect.h"
#include "standin/DemoData.h"
#include "standin/PostgresCopy.h"
#include "standin/Schema.h"
#include "standin/Standin.h"
#include "standin/StandinPostgres.h"
#include "support/PostgresServer.h"
#include "support/QueryRows.h"
#include "support/StandinServer.h"
#include "support/TempDatabase.h"

// A stand-in plant database in a temporary file, built by `populate` (a script of
// hand-made rows, or the demo generator), spoken to through the engine as a
// logged-in user. When the tests run on the suite's PostgreSQL cluster, the same
// plant is loaded once per test suite into a database that the suite's tests
// share, each test inside a transaction that is never committed; its logins and
// role (the cluster's) have fixed test passwords, and the login enables the role.
class StandinFixture : public testing::Test {
protected:
    TempDatabase file;
    standin::DeploymentSettings settings;
    db::EngineSession session{"StandinTest"};
    db::Database database{session};

    static bool onPostgres() { return pgtest::requested(); }

    void build(const std::function<void(sqlite3*)>& populate, const std::string& user = "GERENTE") {
        standin::installStandin();
        database.setDatabaseName("Data_Base");
        if (onPostgres()) {
            buildOnPostgres(populate, user);
            return;
        }
        writeFile(populate);
        database.setParams(
            {"SERVER NAME=" + file.path(), "USER NAME=" + user, "PASSWORD=" + passwordOf(user)});
        run("BEGIN VORDA.SET_NLS_PARAMETERS; END;");
    }

    void writeFile(const std::function<void(sqlite3*)>& populate) {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(file.path().c_str(), &raw), SQLITE_OK);
        standin::createSchema(raw);
        populate(raw);
        standin::createIndexes(raw);
        settings = standin::createLogins(raw, file.path());
        sqlite3_close(raw);
    }

    std::string passwordOf(const std::string& user) const {
        return user == "VORDA$ADMIN" ? settings.password : settings.demoUsersPassword;
    }

    void buildOnPostgres(const std::function<void(sqlite3*)>& populate, const std::string& user) {
        const auto admin = pgtest::adminUri();
        REQUIRE_POSTGRES_OR_SKIP(admin);
        const std::string suite = testing::UnitTest::GetInstance()->current_test_suite()->name();
        const std::string uri =
            standin_server::sharedPlant(*admin, suite, file.path(), [&] { writeFile(populate); });
        settings = standin_server::testSettings();  // the file's own are random
        database.setParams(
            {"SERVER NAME=" + uri, "USER NAME=" + user, "PASSWORD=" + passwordOf(user)});
        // The login reaches the plant through the role its password enables.
        const auto login = [&] {
            database.open();
            run("SET ROLE VORDA_USER IDENTIFIED BY \"" + settings.rolePassword + "\"");
        };
        try {
            login();
        } catch (const db::EngineError&) {
            database.close();
            standin_server::resetRoles(uri, file.path());
            login();
        }
        static_cast<db::PostgresConnection&>(database.connection()).run("BEGIN");
        run("BEGIN VORDA.SET_NLS_PARAMETERS; END;");
    }

    static void script(sqlite3* raw, const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::string message = error ? error : "?";
            sqlite3_free(error);
            throw std::runtime_error("fixture: " + message);
        }
    }

    std::unique_ptr<db::Query> query(const std::string& sql) {
        auto q = std::make_unique<db::Query>(session);
        q->setDatabaseName("Data_Base");
        q->sql().setText(sql);
        return q;
    }

    void run(const std::string& sql) { query(sql)->execSQL(); }

    static std::vector<std::string> rows(db::Query& q) { return rowsOf(q); }
    std::vector<std::string> rows(const std::string& sql) { return rows(*query(sql)); }
    std::string single(const std::string& sql) {
        auto result = rows(sql);
        return result.empty() ? "<no row>" : result.front();
    }
};
