/*
 * Drives the engine's C interface. vdb_open gives a handle from a path and newline-separated
 * KEY=VALUE settings, vdb_exec runs a statement with arrays of parameter names and values, and
 * vdb_close ends the handle. Each failure returns null or -1 and leaves its text for
 * vdb_last_error. The tests also hand a C handle to a database component and to a module loaded
 * with dlopen, checking that both see the same open connection and that neither can use it after
 * the close.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/engine_c_api.h"
#include "support/TempDatabase.h"

namespace {

TEST(EngineCApi, OpensExecutesWithParametersAndCloses) {
    TempDatabase file("create table vorda_session(name text, c_value text, n_value number);");
    vdb_handle handle = vdb_open(file.path().c_str(), "USER NAME=host\nPASSWORD=x");
    ASSERT_NE(handle, nullptr) << vdb_last_error();

    const char* names[] = {"n", "v", "o"};
    // The names are lower case while the statement uses :N, :V and :O, so parameter names match
    // without regard to case.
    const char* values[] = {"*BDE*LANGUAGE", "2", "1"};
    ASSERT_EQ(vdb_exec(handle, "insert into vorda_session values (:N, :V, :O)", 3, names, values),
              0)
        << vdb_last_error();

    // The handle is the one a module adopts in the default session.
    db::Database database;
    database.setDatabaseName("CApiTest");
    // The C handle is the engine's DatabaseHandle, so the component adopts it instead of logging
    // in; its close releases it and leaves it open for vdb_close below.
    database.adoptHandle(reinterpret_cast<db::DatabaseHandle*>(handle));
    db::Query query;
    query.setDatabaseName("CApiTest");
    query.sql().add("select name, c_value from vorda_session");
    query.open();
    EXPECT_EQ(query.fieldByName("NAME").asString(), "*BDE*LANGUAGE");
    EXPECT_EQ(database.connection().state().user, "host");
    database.close();

    EXPECT_EQ(vdb_close(handle), 0);
    // A second close of the same handle fails, and the message is left for vdb_last_error.
    EXPECT_EQ(vdb_close(handle), -1);
    EXPECT_STREQ(vdb_last_error(), "Invalid database handle");
}

TEST(EngineCApi, ReportsFailures) {
    EXPECT_EQ(vdb_open("/nonexistent/x.db", nullptr), nullptr);
    EXPECT_NE(std::string(vdb_last_error()), "");

    TempDatabase file;
    vdb_handle handle = vdb_open(file.path().c_str(), nullptr);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(vdb_exec(handle, "select :missing", 0, nullptr, nullptr), -1);
    // The missing parameter is named in upper case in the message.
    EXPECT_STREQ(vdb_last_error(), "No value for parameter 'MISSING'");
    EXPECT_EQ(vdb_exec(handle, "not sql", 0, nullptr, nullptr), -1);
    // A null handle is refused with -1.
    EXPECT_EQ(vdb_exec(nullptr, "select 1", 0, nullptr, nullptr), -1);
    EXPECT_EQ(vdb_close(handle), 0);
}

// The engine is one shared library: a module loaded with dlopen, its own symbols
// hidden, finds open the handle its host opened, writes through it, and no longer
// finds it once the host closed it.
TEST(EngineCApi, AModuleFindsTheHandlesItsHostOpens) {
    TempDatabase file("create table hand_off(n number);");
    vdb_handle handle = vdb_open(file.path().c_str(), nullptr);
    ASSERT_NE(handle, nullptr) << vdb_last_error();
    // RTLD_LOCAL keeps the module's symbols out of the global scope, so it reaches the handle only
    // through the engine library both share.
    void* module = dlopen(HANDLE_PROBE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    using Run = const char* (*)(void*, const char*);
    auto run = reinterpret_cast<Run>(dlsym(module, "probe_run"));
    ASSERT_NE(run, nullptr);

    // probe_run returns an empty text on success and the error message otherwise.
    EXPECT_STREQ(run(handle, "insert into hand_off values (7)"), "");
    {
        // The block ends the prepared statement before the handle is closed below.
        auto read = reinterpret_cast<db::DatabaseHandle*>(handle)->connection().prepare(
            "select n from hand_off");
        read->execute();
        std::vector<db::Variant> row;
        ASSERT_TRUE(read->fetch(row));
        EXPECT_EQ(row.at(0).toInt64(), 7);
    }
    EXPECT_EQ(vdb_close(handle), 0);
    // After the host's close the module gets the same invalid-handle message as the host.
    EXPECT_STREQ(run(handle, "select 1"), "Invalid database handle");
    dlclose(module);
}

}  // namespace
