#pragma once

#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/db/Database.h"
#include "platform/db/PostgresDriver.h"
#include "platform/db/Query.h"
#include "standin/DemoData.h"

// Sessions on a stand-in plant file, as the module's default database
// "Data_Base" sees them.
namespace plant_session {

// Runs a statement on "Data_Base".
inline void run(const std::string& sql) {
    db::Query query;
    query.setDatabaseName("Data_Base");
    query.sql().setText(sql);
    query.execSQL();
}

// A new session of `user` (the demo users' password of `secrets`) with
// `company` as its company and the session's date formats set. On a server the
// session first enables the role of the plant's data, as the ERP does.
inline std::unique_ptr<db::Database> login(const std::string& server,
                                           const standin::DeploymentSettings& secrets,
                                           const std::string& user, int company) {
    auto database = std::make_unique<db::Database>();
    database->setDatabaseName("Data_Base");
    database->setParams(
        {"SERVER NAME=" + server, "USER NAME=" + user, "PASSWORD=" + secrets.demoUsersPassword});
    if (db::isPostgresServerName(server)) {
        run("SET ROLE VORDA_USER IDENTIFIED BY \"" + secrets.rolePassword + "\"");
    }
    run("BEGIN VORDA.SET_NLS_PARAMETERS; END;");
    run("BEGIN VORDA.PKG_VORDA.SET_EMPRESA(" + std::to_string(company) + "); END;");
    return database;
}

// Takes a table or a view ("TABLE", "VIEW") away behind the engine's back, so
// that what reads it fails.
inline void drop(const std::string& file, const std::string& kind, const std::string& name) {
    sqlite3* raw = nullptr;
    const std::string sql = "DROP " + kind + " \"" + name + "\"";
    const bool dropped = sqlite3_open(file.c_str(), &raw) == SQLITE_OK &&
                         sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(raw);
    if (!dropped) {
        throw std::runtime_error("cannot drop " + name);
    }
}

inline void dropView(const std::string& file, const std::string& view) {
    drop(file, "VIEW", view);
}

}  // namespace plant_session
