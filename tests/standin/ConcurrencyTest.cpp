// Many workstations on one plant database server: clerks run the report while
// another writes shipments and hand-off rows. No statement fails on a lock, every
// statement sees whole writes only, and each session's hand-off rows are its own.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "ReportStatement.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/ParameterList.h"
#include "platform/db/Query.h"
#include "reports/shipping/BaseQueries.h"
#include "standin/DemoData.h"
#include "standin/PostgresCopy.h"
#include "standin/Schema.h"
#include "standin/Standin.h"
#include "standin/StandinPostgres.h"
#include "support/PostgresServer.h"
#include "support/QueryRows.h"
#include "support/StandinServer.h"
#include "support/TempDatabase.h"

namespace {

using Rows = std::vector<std::string>;

// Reader threads, run alongside a single writer thread.
constexpr int kReaders = 3;
// Rounds per reader; the writer runs twice as many rounds of two boxes each, so manifest 4 ends
// kRounds * 4 = 48 boxes larger.
constexpr int kRounds = 12;
// The static_assert in the test ties this value to the literal 4 inside the SQL below.
constexpr double kWrittenManifest = 4;  // the report reads manifest 2

// One workstation: its own engine session and login.
class Workstation {
public:
    // Connects on its own session, then sets the role and runs the NLS procedure; every query made
    // afterwards shares that session and its settings.
    Workstation(const std::string& name, const std::string& uri, const std::string& user,
                const std::string& password, const std::string& rolePassword)
        : session_(name), database_(session_) {
        database_.setDatabaseName("Data_Base");
        database_.setParams({"SERVER NAME=" + uri, "USER NAME=" + user, "PASSWORD=" + password});
        run("SET ROLE VORDA_USER IDENTIFIED BY \"" + rolePassword + "\"");
        run("BEGIN VORDA.SET_NLS_PARAMETERS; END;");
    }

    // Returns a new query bound to this session; the caller owns it.
    std::unique_ptr<db::Query> query(const std::vector<std::string>& lines) {
        auto q = std::make_unique<db::Query>(session_);
        q->setDatabaseName("Data_Base");
        q->sql().assign(lines);
        return q;
    }
    std::unique_ptr<db::Query> query(const std::string& sql) { return query(db::splitLines(sql)); }
    void run(const std::string& sql) { query(sql)->execSQL(); }
    Rows rows(const std::string& sql) { return rowsOf(*query(sql)); }

private:
    // Must be declared before database_, because database_ is built from it in the initializer
    // list.
    db::EngineSession session_;
    db::Database database_;
};

class Concurrency : public testing::Test {
protected:
    // Skips unless a database server was requested and the admin URI is usable. It then builds a
    // SQLite file with schema and demo data, copies it into a scratch server database, and runs
    // ANALYZE.
    void SetUp() override {
        if (!pgtest::requested()) {
            GTEST_SKIP() << "on a database server only";
        }
        const auto admin = pgtest::adminUri();
        REQUIRE_POSTGRES_OR_SKIP(admin);
        standin::installStandin();
        scratch = std::make_unique<pgtest::ScratchDatabase>(*admin);
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(file.path().c_str(), &raw), SQLITE_OK);
        standin::createSchema(raw);
        standin::writeDemoData(raw, {1000, 5});
        // Read before the copy, because loadIntoPostgres uses these settings.
        settings = standin_server::testSettings();
        sqlite3_close(raw);
        standin::withFileAndServer(file.path(), scratch->uri(), [&](sqlite3* from, PGconn* to) {
            standin::loadIntoPostgres(from, to, settings);
            standin::runOnServer(to, "ANALYZE");
        });
    }

    // Reader and writer threads append failures concurrently, so the mutex guards the vector.
    void fail(const std::string& what) {
        std::lock_guard lock(mutex);
        failures.push_back(what);
    }

    // Each round: the reader's hand-off rows, the report of manifest 2, and the
    // boxes of the manifest being written.
    void reader(int index) {
        try {
            Workstation clerk("Clerk" + std::to_string(index), scratch->uri(), "GERENTE",
                              settings.demoUsersPassword, settings.rolePassword);
            Rows first;
            for (int round = 0; round < kRounds; ++round) {
                // The value is this reader's index. The select that follows uses a pattern that
                // also matches other sessions' rows, including the writer's, so it passes only if
                // each session sees just its own rows.
                clerk.run("insert into vorda.vorda_session values ('*BDE*CLERK', '" +
                          std::to_string(index) + "', " + std::to_string(round) + ")");
                const Rows own =
                    clerk.rows("select c_value from vorda.vorda_session where name like '*BDE*%'");
                if (own != Rows{std::to_string(index)}) {
                    fail("clerk " + std::to_string(index) + " saw hand-off rows not its own");
                }
                // Clears this reader's rows so that the next round starts from none and the table
                // is empty at the end.
                clerk.run("delete vorda.vorda_session where name like '*BDE*%'");
                // The first round's report is the baseline; the writer only touches manifest 4, so
                // the report of manifest 2 must never change.
                const Rows report = this->report(clerk);
                if (round == 0) {
                    first = report;
                } else if (report != first) {
                    fail("the report of manifest 2 changed while another manifest was written");
                }
                const int written = std::stoi(clerk.rows(kBoxesOfWrittenManifest).at(0));
                // Boxes arrive in pairs inside one block, so the growth must be even; with 10
                // boxes before, seeing 13 gives 3 and means a statement saw half of a block.
                if ((written - boxesBefore) % 2 != 0) {
                    fail("a statement saw half of a shipment");
                }
            }
            // An empty baseline would make the comparison above pass trivially.
            if (first.empty()) {
                fail("the report of manifest 2 has no rows");
            }
        } catch (const std::exception& error) {
            fail(std::string("clerk: ") + error.what());
        }
    }

    // The shipping report restricted to one manifest: company 1 and manifest 2, both set as
    // floats.
    Rows report(Workstation& clerk) {
        auto q = clerk.query(reportStatement(db::splitLines(shipping::Q_ExpedicaoAnalitico),
                                             {false, {shipping::Filtro::Romaneio}}));
        q->paramByName("EMPRESA").setFloat(1);
        q->paramByName("SEQ_ROM").setFloat(2);
        return rowsOf(*q);
    }

    // Shipments of two boxes each, written as one block, and hand-off rows.
    void writer() {
        try {
            Workstation shipping("Shipping", scratch->uri(), "VORDA$ADMIN", settings.password,
                                 settings.rolePassword);
            // All new boxes attach to the lowest item of manifest 4.
            const std::string item = shipping.rows(kItemOfWrittenManifest).at(0);
            // New ids continue from the current maximum: with next = 100, round 3 gives ids 107
            // and 108, so ids never repeat across rounds.
            const long next = std::stol(shipping
                                            .rows("select max(id_item_pedido_lote) from "
                                                  "vorda_ven.item_pedido_lote")
                                            .at(0));
            for (int round = 0; round < kRounds * 2; ++round) {
                // Both inserts go in one BEGIN ... END block sent as a single statement, so
                // readers should see either both boxes or neither.
                std::string block = "BEGIN\n";
                for (int box = 0; box < 2; ++box) {
                    const std::string id = std::to_string(next + 1 + round * 2 + box);
                    block +=
                        "INSERT INTO vorda_ven.item_pedido_lote (id_item_pedido_lote, "
                        "sequencial_item_pedido, numero_caixa, peso, quantidade, "
                        "data_movimentacao) VALUES (" +
                        id + ", " + item + ", '9" + id + "', 20.5, 1, sysdate);\n";
                }
                shipping.run(block + "END;");
                // Writes and deletes with the same name pattern the readers use; the readers'
                // own-row check fails if these rows become visible to them.
                shipping.run("insert into vorda.vorda_session values ('*BDE*SHIPPING', 'x', 1)");
                shipping.run("delete vorda.vorda_session where name like '*BDE*%'");
            }
        } catch (const std::exception& error) {
            fail(std::string("shipping: ") + error.what());
        }
    }

    // Counts the boxes on manifest 4 through item and order.
    static constexpr const char* kBoxesOfWrittenManifest =
        "select count(*) from vorda_ven.item_pedido_lote ipl, vorda_ven.item_pedido itp,"
        " vorda_ven.pedido ped where itp.sequencial_item_pedido = ipl.sequencial_item_pedido"
        " and ped.sequencial_pedido = itp.sequencial_pedido and ped.sequencial_romaneio = 4";
    static constexpr const char* kItemOfWrittenManifest =
        "select min(itp.sequencial_item_pedido) from vorda_ven.item_pedido itp,"
        " vorda_ven.pedido ped where ped.sequencial_pedido = itp.sequencial_pedido"
        " and ped.sequencial_romaneio = 4";

    TempDatabase file;
    std::unique_ptr<pgtest::ScratchDatabase> scratch;
    standin::DeploymentSettings settings;
    // Set once before the threads start; the threads only read it.
    int boxesBefore = 0;
    std::mutex mutex;
    std::vector<std::string> failures;
};

TEST_F(Concurrency, ClerksReadWhileShipmentsAreWritten) {
    static_assert(kWrittenManifest == 4, "the statements name manifest 4");
    {
        Workstation counter("Counter", scratch->uri(), "GERENTE", settings.demoUsersPassword,
                            settings.rolePassword);
        boxesBefore = std::stoi(counter.rows(kBoxesOfWrittenManifest).at(0));
    }
    std::vector<std::thread> threads;
    threads.emplace_back([this] { writer(); });
    for (int i = 0; i < kReaders; ++i) {
        threads.emplace_back([this, i] { reader(i + 1); });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // Compared with an empty list so that gtest prints every recorded failure.
    EXPECT_EQ(failures, Rows{});
    Workstation counter("Counter", scratch->uri(), "GERENTE", settings.demoUsersPassword,
                        settings.rolePassword);
    // kRounds * 2 writer rounds of 2 boxes each.
    EXPECT_EQ(std::stoi(counter.rows(kBoxesOfWrittenManifest).at(0)), boxesBefore + kRounds * 4);
    // Every session deleted its own hand-off rows, so none are left.
    EXPECT_EQ(counter.rows("select count(*) from vorda.vorda_session"), Rows{"0"});
}

}  // namespace
