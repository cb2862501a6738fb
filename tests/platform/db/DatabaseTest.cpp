/*
 * Checks the database component's life cycle in a session of its own: logging in on first use,
 * adopting a handle opened elsewhere, dropping and closing, unique names and a driver's login
 * check. The component owns the connection it opens itself but only borrows one it adopts, so the
 * tests check which handles stay open after close or dropHandle. Queries find the component by
 * name without regard to case.
 */
#include <gtest/gtest.h>

#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Query.h"
#include "platform/db/SqliteDriver.h"
#include "support/TempDatabase.h"

namespace {

// A database component named "Data_Base" in a session of its own, over a file
// with a log table that the after-connect event writes to.
class DatabaseComponent : public testing::Test {
protected:
    // t holds one row, 7, for queries to read; log stays empty until the after-connect event
    // writes to it.
    TempDatabase file{"create table log(entry text); create table t(x); insert into t values (7);"};
    db::EngineSession session{"Test"};
    db::Database database{session};

    void SetUp() override {
        database.setDatabaseName("Data_Base");
        // With no login prompt, an open uses the parameters as they are.
        database.setLoginPrompt(false);
        database.setParams({"SERVER NAME=" + file.path(), "USER NAME=vorda$admin"});
    }

    std::unique_ptr<db::Query> query(const std::string& sql,
                                     const std::string& name = "data_base") {
        // Each query belongs to the fixture's session and finds the database by name when it runs;
        // the default name differs in case from "Data_Base".
        auto q = std::make_unique<db::Query>(session);
        q->setDatabaseName(name);
        q->sql().setText(sql);
        return q;
    }

    std::int64_t countLog() {
        auto q = query("select count(*) from log");
        q->open();
        return q->fields()[0].asInteger();
    }
};

TEST_F(DatabaseComponent, AStatementWhileClosedLogsInAndRunsTheAfterConnectEvent) {
    int connects = 0;
    // The event's insert runs through the same component while it is connecting, and the log count
    // below shows it was written once.
    database.setAfterConnect([&](db::Database& sender) {
        ++connects;
        EXPECT_EQ(&sender, &database);
        auto insert = query("insert into log values ('after connect')");
        insert->execSQL();
    });
    auto q = query("select x from t");
    // The database is closed until here; opening the query logs in.
    q->open();
    EXPECT_EQ(database.state(), db::Database::State::OwnConnection);
    EXPECT_EQ(q->fieldByName("x").asInteger(), 7);
    EXPECT_EQ(connects, 1);
    EXPECT_EQ(countLog(), 1);
    EXPECT_EQ(database.connection().state().user, "vorda$admin");
}

TEST_F(DatabaseComponent, AdoptionNeverRunsTheAfterConnectEvent) {
    // The session opens the host handle outside the component, so only the session's closeDatabase
    // ends it.
    db::DatabaseHandle* host = session.openDatabase({"SERVER NAME=" + file.path()});
    int connects = 0;
    database.setAfterConnect([&](db::Database&) { ++connects; });
    database.adoptHandle(host);
    auto q = query("select x from t");
    q->open();
    EXPECT_EQ(connects, 0);
    EXPECT_EQ(database.state(), db::Database::State::Adopted);

    // Closing releases the adopted handle without closing the host's connection.
    database.close();
    // Closing the component also deactivates the query that used it.
    EXPECT_FALSE(q->active());
    EXPECT_TRUE(db::Engine::isOpenHandle(host));
    session.closeDatabase(host);
}

TEST_F(DatabaseComponent, AFailingAfterConnectEventKeepsTheLogin) {
    database.setAfterConnect(
        [](db::Database&) { throw db::EngineError("ORA-01924: role not granted"); });
    auto q = query("select x from t");
    // The event's failure reaches the query's open, yet the component keeps its own connection.
    EXPECT_THROW(q->open(), db::EngineError);
    EXPECT_EQ(database.state(), db::Database::State::OwnConnection);
    q->open();  // the connection stays: no second login, no second event
    EXPECT_EQ(q->fieldByName("x").asInteger(), 7);
}

TEST_F(DatabaseComponent, ParameterListIsReplaceableOnlyWithoutAHandle) {
    db::DatabaseHandle* host = session.openDatabase({"SERVER NAME=" + file.path()});
    database.adoptHandle(host);
    // Parameters cannot change while a handle is held, adopted or not.
    EXPECT_THROW(database.setParams({"LANGUAGE=2"}), db::EngineError);
    database.dropHandle();
    database.setParams({"LANGUAGE=2", "LANGUAGE=3"});
    database.adoptHandle(host);
    // Of two LANGUAGE entries, value returns the first, "2".
    EXPECT_EQ(database.params().value("LANGUAGE"), "2");
    EXPECT_TRUE(db::Engine::isOpenHandle(host));
    database.close();
    session.closeDatabase(host);
}

TEST_F(DatabaseComponent, DroppingAnOwnConnectionClosesIt) {
    auto q = query("select x from t");
    q->open();
    db::DatabaseHandle* own = database.handle();
    ASSERT_NE(own, nullptr);
    database.dropHandle();
    EXPECT_FALSE(q->active());
    EXPECT_EQ(database.state(), db::Database::State::Closed);
    // Unlike an adopted handle, one the component opened itself is closed by dropHandle.
    EXPECT_FALSE(db::Engine::isOpenHandle(own));
}

TEST_F(DatabaseComponent, AdoptingANullHandleAdoptsNothing) {
    database.adoptHandle(nullptr);
    EXPECT_EQ(database.state(), db::Database::State::Closed);
}

TEST_F(DatabaseComponent, AnOpenComponentCannotAdopt) {
    database.open();
    db::DatabaseHandle* host = session.openDatabase({"SERVER NAME=" + file.path()});
    // A component with its own connection refuses to adopt another handle.
    EXPECT_THROW(database.adoptHandle(host), db::EngineError);
    database.close();
    session.closeDatabase(host);
}

TEST_F(DatabaseComponent, NamesAreUniquePerSessionWithoutRegardToCase) {
    db::Database twin(session);
    // "DATA_BASE" clashes with "Data_Base" because names compare without regard to case.
    EXPECT_THROW(twin.setDatabaseName("DATA_BASE"), db::EngineError);
    EXPECT_EQ(session.findDatabase("dAtA_bAsE"), &database);
    auto q = query("select 1", "Unknown_Base");
    EXPECT_THROW(q->open(), db::EngineError);
}

TEST_F(DatabaseComponent, ALoginCheckOfTheDriverCanRefuse) {
    auto driver = std::make_shared<db::SqliteDriver>();
    // The check runs at each login of the driver's connections, and throwing refuses the login.
    driver->addLoginCheck([](db::SqliteConnection&, const db::LoginRequest& request) {
        if (request.password != "right") {
            throw db::EngineError("ORA-01017: invalid username/password; logon denied");
        }
    });
    // The driver is engine-wide, so the previous one is kept and restored at the end.
    const auto previous = db::Engine::driver();
    db::Engine::setDriver(driver);
    // The fixture's parameters name no PASSWORD, so the check refuses and the component stays
    // closed.
    EXPECT_THROW(database.open(), db::EngineError);
    EXPECT_EQ(database.state(), db::Database::State::Closed);
    // setParams replaces the whole list, so this login names a password and no user.
    database.setParams({"SERVER NAME=" + file.path(), "PASSWORD=right"});
    EXPECT_NO_THROW(database.open());
    database.close();
    db::Engine::setDriver(previous);
}

}  // namespace
