#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Query.h"
#include "standin/DemoData.h"
#include "standin/Schema.h"
#include "standin/Standin.h"
#include "support/QueryRows.h"
#include "support/TempDatabase.h"

// A stand-in plant database in a temporary file, built by `populate` (a script of
// hand-made rows, or the demo generator), spoken to through the engine as a
// logged-in user.
class StandinFixture : public testing::Test {
protected:
    TempDatabase file;
    standin::DeploymentSettings settings;
    db::EngineSession session{"StandinTest"};
    db::Database database{session};

    void build(const std::function<void(sqlite3*)>& populate, const std::string& user = "GERENTE") {
        standin::installStandin();
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(file.path().c_str(), &raw), SQLITE_OK);
        standin::createSchema(raw);
        populate(raw);
        standin::createIndexes(raw);
        settings = standin::createLogins(raw, file.path());
        sqlite3_close(raw);
        database.setDatabaseName("Data_Base");
        database.setParams({"SERVER NAME=" + file.path(), "USER NAME=" + user,
                            "PASSWORD=" + (user == "VORDA$ADMIN" ? settings.password
                                                                 : settings.demoUsersPassword)});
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
