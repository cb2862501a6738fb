// Many processes on one plant file: readers never wait for a writer, a writer
// waits for another (one busy timeout, as everything on the file does) instead
// of failing at once, and a login meets a locked file once.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Query.h"
#include "platform/db/SqliteDriver.h"
#include "standin/DemoData.h"
#include "standin/Standin.h"
#include "support/TempDatabase.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string journalMode(const std::string& path) {
    sqlite3* raw = nullptr;
    sqlite3_open(path.c_str(), &raw);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(raw, "PRAGMA journal_mode", -1, &statement, nullptr);
    std::string mode = sqlite3_step(statement) == SQLITE_ROW
                           ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))
                           : "?";
    sqlite3_finalize(statement);
    sqlite3_close(raw);
    return mode;
}

class PlantFileLocks : public testing::Test {
protected:
    void SetUp() override {
        standin::installStandin();
        settings = standin::writeDemoDatabase(file.path(), {200, 3});
    }

    // Another process's writer: it holds the file's write lock (as exclusively
    // as it can) for `seconds`, then commits.
    std::future<void> holdWriteLock(double seconds) {
        std::promise<void> held;
        auto locked = held.get_future();
        auto done =
            std::async(std::launch::async, [this, seconds, held = std::move(held)]() mutable {
                sqlite3* raw = nullptr;
                sqlite3_open(file.path().c_str(), &raw);
                sqlite3_exec(raw,
                             "BEGIN EXCLUSIVE; INSERT INTO \"STANDIN.CONTROLE\" VALUES ('HOLD', 1)",
                             nullptr, nullptr, nullptr);
                held.set_value();
                std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
                sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
                sqlite3_close(raw);
            });
        locked.wait();
        return done;
    }

    // A workstation's login.
    struct Workstation {
        Workstation(const std::string& path, const std::string& password)
            : session("Workstation"), database(session) {
            database.setDatabaseName("Plant");
            database.setParams(
                {"SERVER NAME=" + path, "USER NAME=GERENTE", "PASSWORD=" + password});
            database.open();
        }
        void run(const std::string& sql) {
            db::Query query(session);
            query.setDatabaseName("Plant");
            query.sql().setText(sql);
            query.openOrExec();
        }
        db::EngineSession session;
        db::Database database;
    };

    TempDatabase file;
    standin::DeploymentSettings settings;
};

TEST_F(PlantFileLocks, AWriterKeepsNoReaderWaitingAndMakesAnotherWriterWait) {
    EXPECT_EQ(journalMode(file.path()), "wal");
    Workstation clerk(file.path(), settings.demoUsersPassword);
    Workstation office(file.path(), settings.demoUsersPassword);
    constexpr double kHold = 1.5;
    const auto cases = {
        // A block whose routine reads before it writes.
        +[](Workstation& w) { w.run("BEGIN STANDIN.AJUSTA_RELOGIO(0); END;"); },
        // A transaction as the console keeps one, that reads before it writes.
        +[](Workstation& w) {
            w.database.connection().beginTransaction();
            w.run("select count(*) from vorda_ven.item_pedido_lote");
            w.run("delete standin.controle where nome = 'NADA'");
            w.database.connection().commit();
        },
    };
    for (const auto& write : cases) {
        auto writer = holdWriteLock(kHold);
        const auto start = Clock::now();
        clerk.run("select count(*) from vorda_ven.item_pedido_lote");
        EXPECT_LT(secondsSince(start), kHold / 2) << "the reader waited for the writer";
        EXPECT_NO_THROW(write(office));
        EXPECT_GE(secondsSince(start), kHold * 0.9) << "the writer did not wait for the lock";
        writer.get();
    }
}

// A file that another connection keeps to itself: the login waits once, one
// busy timeout, and says why.
TEST_F(PlantFileLocks, ALoginToALockedFileWaitsOnce) {
    sqlite3* locker = nullptr;
    ASSERT_EQ(sqlite3_open(file.path().c_str(), &locker), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(locker, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    const auto start = Clock::now();
    try {
        Workstation late(file.path(), settings.demoUsersPassword);
        ADD_FAILURE() << "logged in to a locked file";
    } catch (const db::EngineError& error) {
        EXPECT_NE(std::string(error.what()).find("database is locked"), std::string::npos);
    }
    const double waited = secondsSince(start);
    EXPECT_GE(waited, db::kBusyTimeoutMilliseconds / 1000.0 * 0.9);
    EXPECT_LT(waited, db::kBusyTimeoutMilliseconds / 1000.0 * 1.5);
    sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(locker);
}

// A plant file written in another journal mode keeps its changes in the log from
// its first login on.
TEST_F(PlantFileLocks, APlantFileTakesTheLogAtItsFirstLogin) {
    sqlite3* raw = nullptr;
    sqlite3_open(file.path().c_str(), &raw);
    sqlite3_exec(raw, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    ASSERT_EQ(journalMode(file.path()), "delete");
    Workstation{file.path(), settings.demoUsersPassword};
    EXPECT_EQ(journalMode(file.path()), "wal");
}

}  // namespace
