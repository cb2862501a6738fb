// The PostgreSQL driver on the suite's test cluster: logins, bound parameters,
// typed fields, errors, adopted handles, statements run as one and statements
// kept prepared.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/PostgresDriver.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "support/PostgresServer.h"
#include "support/QueryRows.h"

namespace {

using Rows = std::vector<std::string>;

class PostgresDriver : public testing::Test {
protected:
    void SetUp() override {
        admin = pgtest::adminUri();
        REQUIRE_POSTGRES_OR_SKIP(admin);
        scratch = std::make_unique<pgtest::ScratchDatabase>(*admin);
        database.setDatabaseName("Pg");
        database.setParams({"SERVER NAME=" + scratch->uri()});
    }

    std::unique_ptr<db::Query> query(const std::string& sql) {
        auto q = std::make_unique<db::Query>(session);
        q->setDatabaseName("Pg");
        q->sql().setText(sql);
        return q;
    }
    void run(const std::string& sql) { query(sql)->execSQL(); }
    std::string errorOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const db::EngineError& error) {
            return error.what();
        }
        return "<no error>";
    }

    std::optional<std::string> admin;
    std::unique_ptr<pgtest::ScratchDatabase> scratch;
    db::EngineSession session{"PostgresTest"};
    db::Database database{session};
};

TEST_F(PostgresDriver, ParametersAreBoundWithTheirTypesNeverSpliced) {
    run("create table t (n numeric, i bigint, s text, d timestamp, b bytea)");
    auto insert = query("insert into t values (:n, :i, :s, :d, :b)");
    insert->paramByName("n").setFloat(0.1);
    insert->paramByName("i").setInteger(9007199254740993);
    insert->paramByName("s").setText("it's'); drop table t; --");
    insert->paramByName("d").setDateTime(45000.5);  // 2023-03-15 12:00
    insert->paramByName("b").setValue(db::Variant(db::Blob{0, 1, 255}));
    insert->execSQL();
    auto select = query(
        "select n + 0.2 n, i, s, d, b, pg_typeof(:n)::text tn, pg_typeof(:d)::text td from t");
    select->paramByName("n").setFloat(1);
    select->paramByName("d").setDate(45000);
    select->open();
    EXPECT_EQ(select->fieldByName("N").asString(), "0.3");  // exact decimals on the server
    EXPECT_EQ(select->fieldByName("I").asInteger(), 9007199254740993);
    EXPECT_EQ(select->fieldByName("S").asString(), "it's'); drop table t; --");
    EXPECT_EQ(select->fieldByName("D").asString(), "2023-03-15 12:00:00");
    EXPECT_EQ(select->fieldByName("B").asBlob(), (db::Blob{0, 1, 255}));
    EXPECT_EQ(select->fieldByName("TN").asString(), "numeric");
    EXPECT_EQ(select->fieldByName("TD").asString(), "timestamp without time zone");
}

TEST_F(PostgresDriver, FieldsAreTypedByTheServersTypes) {
    auto q = query(
        "select 12345678901234.56::numeric n, 7::int4 i, 'x'::varchar s, timestamp '0044-03-15 "
        "BC' bc, date '2024-02-29' d, true b, null::numeric z");
    q->open();
    const std::vector<db::FieldType> expected = {
        db::FieldType::Float, db::FieldType::Integer, db::FieldType::Text, db::FieldType::DateTime,
        db::FieldType::Date,  db::FieldType::Boolean, db::FieldType::Float};
    ASSERT_EQ(q->fields().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(q->fields()[i].dataType(), expected[i]) << q->fields()[i].fieldName();
    }
    EXPECT_EQ(q->fieldByName("N").asFloat(), 12345678901234.56);
    EXPECT_EQ(q->fieldByName("BC").asString(), "-043-03-15 00:00:00");  // 44 BC: year -43
    EXPECT_EQ(q->fieldByName("D").asString(), "2024-02-29 00:00:00");
    EXPECT_TRUE(q->fieldByName("Z").isNull());
    EXPECT_EQ(rowsOf(*q), (Rows{"12345678901234.56|7|x|-043-03-15 00:00:00|2024-02-29 "
                                "00:00:00|True|~"}));
}

TEST_F(PostgresDriver, ErrorsCarryTheServersMessage) {
    EXPECT_EQ(errorOf([&] { query("select 1 / 0")->open(); }), "division by zero");
    EXPECT_EQ(errorOf([&] { query("select nothing from nowhere")->open(); }),
              "relation \"nowhere\" does not exist");
    EXPECT_EQ(errorOf([&] { query("create table x (a int)")->open(); }),
              "Error creating cursor handle");
}

TEST_F(PostgresDriver, AStatementThatFailsInsideATransactionLeavesItOpen) {
    run("create table t (a int primary key)");
    run("begin");
    run("insert into t values (1)");
    EXPECT_NE(errorOf([&] { run("insert into t values (1)"); }), "<no error>");
    run("insert into t values (2)");
    run("commit");
    EXPECT_EQ(rowsOf(*query("select a from t order by a")), (Rows{"1", "2"}));
}

// A handle the host opened is the connection the module's component runs on:
// what one sees of the session (a temporary table), the other sees.
TEST_F(PostgresDriver, AHostsHandleIsAdopted) {
    db::EngineSession& host = session;
    db::DatabaseHandle* handle = host.openDatabase({"SERVER NAME=" + scratch->uri()});
    db::Database module(host);
    module.setDatabaseName("Data_Base");
    module.adoptHandle(handle);
    auto write = handle->connection().prepare("create temporary table seen (x int)");
    write->execute();
    db::Query q(host);
    q.setDatabaseName("Data_Base");
    q.sql().setText("select count(*) from seen");
    EXPECT_EQ(rowsOf(q), (Rows{"0"}));
    module.dropHandle();
    host.closeDatabase(handle);
}

// The driver's statements prepared on the server, as the server lists them.
constexpr const char* kPrepared =
    "select regexp_replace(statement, '\\s+$', ''), generic_plans, custom_plans"
    " from pg_prepared_statements"
    " where name like 'vorda\\_ps\\_%' and statement not like '%pg_prepared_statements%'"
    " order by prepare_time";

// A statement is prepared the first time it runs and planned once: later runs,
// with other values, take the same plan.
TEST_F(PostgresDriver, AStatementIsPreparedOnceAndRunsAgainOnItsPlan) {
    run("create table t (a int primary key, b text)");
    auto insert = query("insert into t select g, 'n' || g from generate_series(1, :n) g");
    insert->paramByName("n").setInteger(100);
    insert->execSQL();
    auto select = query("select b from t where a = :a");
    for (const int a : {7, 42, 7, 1000}) {
        select->paramByName("a").setInteger(a);
        EXPECT_EQ(rowsOf(*select), a > 100 ? Rows{} : Rows{"n" + std::to_string(a)});
        select->close();
    }
    EXPECT_EQ(rowsOf(*query(kPrepared)),
              (Rows{"insert into t select g, 'n' || g from generate_series(1, $1) g|1|0",
                    "select b from t where a = $1|4|0"}));
}

// The server drops a prepared statement's plan when a table it reads changes;
// one whose columns changed, or one that the host deallocated, is prepared anew,
// inside a transaction too, where the transaction goes on.
TEST_F(PostgresDriver, AStatementOutdatedOrDeallocatedIsPreparedAnew) {
    run("create table t (a int)");
    run("insert into t values (1)");
    const auto all = [&] { return rowsOf(*query("select * from t")); };
    EXPECT_EQ(all(), (Rows{"1"}));
    run("alter table t add column b int default 2");
    EXPECT_EQ(all(), (Rows{"1|2"}));
    run("deallocate all");
    EXPECT_EQ(all(), (Rows{"1|2"}));

    run("begin");
    run("insert into t values (3, 4)");
    run("alter table t add column c int default 5");
    EXPECT_EQ(all(), (Rows{"1|2|5", "3|4|5"}));
    run("deallocate all");
    EXPECT_EQ(all(), (Rows{"1|2|5", "3|4|5"}));
    run("commit");
    EXPECT_EQ(all(), (Rows{"1|2|5", "3|4|5"}));
}

// The same text names another table once the session's search path changes: the
// server plans it anew.
TEST_F(PostgresDriver, APreparedStatementFollowsTheSearchPath) {
    run("create schema a");
    run("create schema b");
    run("create table a.t as select 1 x");
    run("create table b.t as select 2 x");
    run("set search_path = a");
    EXPECT_EQ(rowsOf(*query("select x from t")), (Rows{"1"}));
    run("set search_path = b");
    EXPECT_EQ(rowsOf(*query("select x from t")), (Rows{"2"}));
}

// A statement that fails inside a transaction, where it is prepared or where it
// runs, leaves the transaction open and the prepared statement usable.
TEST_F(PostgresDriver, PreparedStatementsFailingInsideATransactionLeaveItOpen) {
    run("create table t (a int primary key)");
    run("begin");
    auto insert = query("insert into t values (:a)");
    insert->paramByName("a").setInteger(1);
    insert->execSQL();
    EXPECT_NE(errorOf([&] { insert->execSQL(); }), "<no error>");  // a duplicate key
    insert->paramByName("a").setInteger(2);
    insert->execSQL();
    auto wrong = query("insert into nowhere values (:a)");
    wrong->paramByName("a").setInteger(3);
    EXPECT_EQ(errorOf([&] { wrong->execSQL(); }), "relation \"nowhere\" does not exist");
    run("commit");
    EXPECT_EQ(rowsOf(*query(kPrepared)), (Rows{"insert into t values ($1)|3|0"}));
    EXPECT_EQ(rowsOf(*query("select a from t order by a")), (Rows{"1", "2"}));
}

// A connection keeps at most PREPARED STATEMENTS of them, under names apart from
// those the host prepares on the same session; 0 prepares none.
TEST_F(PostgresDriver, PreparedStatementsAreBoundedAndNamedApart) {
    database.setParams({"SERVER NAME=" + scratch->uri(), "PREPARED STATEMENTS=2"});
    run("prepare mine as select 41 + 1");
    for (int i = 0; i < 5; ++i) {
        rowsOf(*query("select " + std::to_string(i)));
    }
    EXPECT_EQ(rowsOf(*query("select name like 'vorda\\_ps\\_%' ours, count(*) from "
                            "pg_prepared_statements group by 1 order by 1")),
              (Rows{"False|1", "True|2"}));
    EXPECT_EQ(rowsOf(*query("execute mine")), (Rows{"42"}));

    db::Database unprepared(session);
    unprepared.setDatabaseName("Unprepared");
    unprepared.setParams({"SERVER NAME=" + scratch->uri(), "PREPARED STATEMENTS=0"});
    db::Query q(session);
    q.setDatabaseName("Unprepared");
    q.sql().setText("select count(*) from pg_prepared_statements");
    EXPECT_EQ(rowsOf(q), (Rows{"0"}));
}

class PostgresLogin : public PostgresDriver {
protected:
    void SetUp() override {
        PostgresDriver::SetUp();
        if (IsSkipped()) {
            return;
        }
        // Roles belong to the whole cluster: each test process has its own.
        clerk = "vorda_clerk" + std::to_string(::getpid());
        pgtest::adminRun(*admin, "CREATE ROLE " + clerk + " LOGIN PASSWORD 'S3nha'");
    }
    void TearDown() override {
        if (!IsSkipped()) {
            scratch.reset();
            pgtest::adminRun(*admin, "DROP ROLE IF EXISTS " + clerk);
        }
    }

    std::string clerk;

    std::string loginAs(db::ParameterList parameters) {
        db::EngineSession other("Login");
        try {
            db::DatabaseHandle* handle = other.openDatabase(parameters);
            auto statement = handle->connection().prepare("select current_user::text");
            statement->execute();
            std::vector<db::Variant> row;
            statement->fetch(row);
            return row.at(0).toString();
        } catch (const db::EngineError& error) {
            return error.what();
        }
    }
};

TEST_F(PostgresLogin, ThePasswordComesFromTheListTheEnvironmentOrThePasswordFile) {
    const std::string server = "SERVER NAME=" + scratch->uri();
    EXPECT_EQ(loginAs({server, "USER NAME=" + clerk, "PASSWORD=S3nha"}), clerk);
    EXPECT_NE(loginAs({server, "USER NAME=" + clerk, "PASSWORD=errada"})
                  .find("password authentication failed"),
              std::string::npos);

    const auto file =
        std::filesystem::temp_directory_path() / ("vorda-pgpass-" + std::to_string(::getpid()));
    std::ofstream(file) << "*:*:*:" << clerk << ":S3nha\n";
    std::filesystem::permissions(
        file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ::setenv("PGPASSFILE", file.c_str(), 1);
    EXPECT_EQ(loginAs({server, "USER NAME=" + clerk}), clerk);
    ::unsetenv("PGPASSFILE");
    std::filesystem::remove(file);

    ::setenv("PGPASSWORD", "S3nha", 1);
    EXPECT_EQ(loginAs({server, "USER NAME=" + clerk}), clerk);
    ::unsetenv("PGPASSWORD");
}

TEST_F(PostgresLogin, AServerNameMayNotCarryThePassword) {
    std::string uri = scratch->uri();
    uri.replace(uri.find("://") + 3, uri.find('@') - uri.find("://") - 3, clerk + ":S3nha");
    EXPECT_EQ(loginAs({"SERVER NAME=" + uri}),
              "The server name must not carry a password: give it in PASSWORD, PGPASSWORD or the "
              "password file");
}

// A server name with a password is refused before libpq reads it, malformed or
// not: libpq's own message on a malformed name may quote the name whole.
TEST(PostgresServerName, APasswordInAMalformedServerNameIsNeverShown) {
    const char* const names[] = {
        "postgresql://ana:S3nha@[::1/plant",
        "postgresql://ana:S3%ZZnha@host/plant",
        "postgresql://ana:S3nha@host:12x/plant",
        "postgresql://ana@host/plant?password=S3nha&[",
        "postgresql://ana@host/plant?pass%77ord=S3nha&%ZZ",
    };
    for (const char* name : names) {
        db::EngineSession session("Login");
        try {
            session.openDatabase({std::string("SERVER NAME=") + name});
            ADD_FAILURE() << name << ": logged in";
        } catch (const db::EngineError& error) {
            const std::string message = error.what();
            EXPECT_EQ(message.find("S3"), std::string::npos) << message;
            EXPECT_NE(message.find("must not carry a password"), std::string::npos) << message;
        }
    }
}

// An alias names the server; the list's DATABASE NAME picks the database.
TEST_F(PostgresLogin, AliasesAndParameterLinesNameTheServer) {
    const auto aliases =
        std::filesystem::temp_directory_path() / ("vorda-aliases-" + std::to_string(::getpid()));
    std::ofstream(aliases) << "PLANTA=" << pgtest::uriOfDatabase(*admin, "postgres") << "\n";
    db::Engine::setAliasFile(aliases.string());
    EXPECT_EQ(loginAs({"SERVER NAME=planta", "DATABASE NAME=" + scratch->name(),
                       "USER NAME=" + clerk, "PASSWORD=S3nha"}),
              clerk);
    db::Engine::setAliasFile("");
    std::filesystem::remove(aliases);
}

// Steps of one statement run all or none.
class TwoSteps : public db::StatementTranslator {
public:
    std::shared_ptr<const db::TranslatedStatement> translate(std::string_view,
                                                             const db::ParameterTypes&) override {
        auto out = std::make_shared<db::TranslatedStatement>();
        out->steps = {"insert into t values ($1)", "insert into t values (1 / $1::numeric)"};
        out->parameters = {"V"};
        out->returnsRows = false;
        out->atomic = true;
        return out;
    }
};

TEST_F(PostgresDriver, StepsOfOneStatementRunAllOrNone) {
    run("create table t (a numeric)");
    auto& connection = static_cast<db::PostgresConnection&>(database.connection());
    connection.setTranslator(std::make_shared<TwoSteps>());
    auto statement = connection.prepare("two steps");
    statement->bind(0, db::Variant(0));
    EXPECT_THROW(statement->execute(), db::EngineError);
    statement->bind(0, db::Variant(4));
    statement->execute();
    connection.setTranslator(std::make_shared<db::PostgresPassThrough>());
    EXPECT_EQ(rowsOf(*query("select a from t order by a")), (Rows{"0.25", "4"}));
}

}  // namespace
