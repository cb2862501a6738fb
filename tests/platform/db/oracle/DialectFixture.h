/*
 * Supplies the Oracle dialect tests with a logged-in Database and helpers that run SQL through
 * Queries bound to it by name and return its rows or error text. SetUp picks the back end for each
 * test: on SQLite the schema is built in a fresh temporary file, while on PostgreSQL the shared
 * database is named by a hash of all the SQL that builds it, so changing any of that SQL leads to
 * a new database rather than a stale one. Tests that override commits() work on a private copy
 * made from a template.
 */
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/PostgresDriver.h"
#include "platform/db/Query.h"
#include "platform/db/oracle_postgres/PostgresDialect.h"
#include "platform/db/oracle_sqlite/OracleDialect.h"
#include "standin/PostgresCopy.h"
#include "support/PostgresServer.h"
#include "support/QueryRows.h"
#include "support/TempDatabase.h"

// A small plant-like database spoken to in Oracle through the engine, on either
// back end: on SQLite, tables of a schema are stored as "SCHEMA.TABLE"; on
// PostgreSQL (when the tests run on the suite's cluster) the same tables are
// copied into real schemas of a database that every test shares, each test
// inside a transaction that is never committed.
class DialectFixture : public testing::Test {
protected:
    // SQLite creates these tables in the temporary file, schema and table joined into one quoted
    // name; on PostgreSQL the copy step carries them from that file into real schemas. EMISSAO and
    // PRODUCAO hold plain numbers that the dialect shows as dates.
    static constexpr const char* kSchema = R"(
create table "VEN.PEDIDO" (SEQ NUMBER, ROMANEIO NUMBER, CLIENTE NUMBER, EMISSAO DATE, OBS VARCHAR2(200));
create table "VEN.ROMANEIO" (SEQ NUMBER, MOTORISTA NUMBER, PLACA VARCHAR2(8));
create table "RH.FUNCIONARIO" (CODIGO NUMBER, NOME VARCHAR2(40), USERNAME VARCHAR2(30));
create table "FIN.CLIENTE" (CODIGO NUMBER, NOME VARCHAR2(40));
create table "VEN.CAIXA" (PEDIDO NUMBER, NUMERO VARCHAR2(20), PESO NUMBER, PRODUCAO DATE);
create table "VEN.LOG" (ENTRY VARCHAR2(100));
insert into "VEN.PEDIDO" values (1, 10, 100, 45000, '  nota um'), (2, 20, 100, 45001, null),
                                (3, null, 200, 45002.5, 'três'), (4, 30, 999, 45003, null);
insert into "VEN.ROMANEIO" values (10, 7, 'ABC1234'), (20, null, 'XYZ9876'), (30, 8, null);
insert into "RH.FUNCIONARIO" values (7, 'Joao', 'JOAO'), (9, 'Maria', 'MARIA');
insert into "FIN.CLIENTE" values (100, 'Açougue Central'), (200, 'Mercado Sul');
create table "K.LOTE" (ID NUMBER PRIMARY KEY);
create table "K.QUARTO" (ID NUMBER PRIMARY KEY, LOTE NUMBER, REGISTRO NUMBER, PRODUTO NUMBER);
create table "K.REGISTRO" (ID NUMBER PRIMARY KEY, DATA DATE, RASTREADO NUMBER);
create table "K.PRODUTO" (ID NUMBER PRIMARY KEY, CLASSE VARCHAR2(5));
insert into "K.LOTE" values (1), (2), (3), (4);
insert into "K.QUARTO" values (10, 1, 100, 1), (11, 2, 101, 2), (12, 3, 100, 1), (13, 3, 101, 1);
insert into "K.REGISTRO" values (100, 45000, 1), (101, 45001, 0);
insert into "K.PRODUTO" values (1, 'CCO'), (2, 'XXX');
create table "HR.DEPT" (DEPTNO NUMBER(2), DNAME VARCHAR2(14), LOC VARCHAR2(13));
create table "HR.EMP" (EMPNO NUMBER(4), ENAME VARCHAR2(10), DEPTNO NUMBER(2), SAL NUMBER(7,2), COMM NUMBER(7,2));
insert into "HR.DEPT" values (10, 'ACCOUNTING', 'NEW YORK'), (20, 'RESEARCH', 'DALLAS'),
                             (30, 'SALES', 'CHICAGO'), (40, 'OPERATIONS', 'BOSTON');
insert into "HR.EMP" values (7839, 'KING', 10, 5000, null), (7566, 'JONES', 20, 2975, null),
                            (7788, 'SCOTT', 20, 3000, null), (7902, 'FORD', 20, 3000, null),
                            (7499, 'ALLEN', 30, 1600, 300), (7521, 'WARD', 30, 1250, 500),
                            (7900, 'JAMES', 30, 950, null), (7934, 'MILLER', null, 1300, null);
insert into "VEN.CAIXA" values (1, '0001234567890001', 20.5, 45000.25), (1, '0001234567890002', 19.5, null),
                              (2, '0001234567890003', 21, 45001), (3, '0001234567890004', 22.25, 45002);
)";

    // What the case tables need beyond the tables on PostgreSQL: the login JOAO,
    // a role with a password, and the routines the SQLite tests write in C++.
    static constexpr const char* kPostgresExtras = R"(
DO $$ BEGIN CREATE ROLE joao LOGIN PASSWORD 'joao';
            EXCEPTION WHEN duplicate_object THEN NULL; END $$;
DO $$ BEGIN CREATE ROLE vorda_dialect_role PASSWORD 'S3GR3D0';
            EXCEPTION WHEN duplicate_object THEN NULL; END $$;
GRANT vorda_dialect_role TO joao;
GRANT USAGE ON SCHEMA ven, rh, fin, k, hr TO joao;
GRANT ALL ON ALL TABLES IN SCHEMA ven, rh, fin, k, hr TO joao;
CREATE SCHEMA vendas;
CREATE SCHEMA joao;
DO $$ DECLARE s text; t record; BEGIN
  FOREACH s IN ARRAY ARRAY['ven', 'rh', 'fin', 'k', 'hr', 'vendas', 'joao'] LOOP
    EXECUTE format('ALTER SCHEMA %I OWNER TO joao', s);
  END LOOP;
  FOR t IN SELECT schemaname, tablename FROM pg_tables
            WHERE schemaname IN ('ven', 'rh', 'fin', 'k', 'hr') LOOP
    EXECUTE format('ALTER TABLE %I.%I OWNER TO joao', t.schemaname, t.tablename);
  END LOOP;
END $$;
CREATE SCHEMA teste;
GRANT USAGE ON SCHEMA teste TO joao;
CREATE FUNCTION teste.pkg_empresa__set_empresa(empresa numeric) RETURNS void LANGUAGE plpgsql AS
  $$ BEGIN PERFORM set_config('teste.empresa', empresa::text, false); END $$;
CREATE FUNCTION teste.pkg_empresa__get_empresa() RETURNS numeric LANGUAGE sql STABLE AS
  $$ SELECT coalesce(nullif(current_setting('teste.empresa', true), '')::numeric, 1) $$;
CREATE FUNCTION teste.falha() RETURNS void LANGUAGE plpgsql AS
  $$ BEGIN RAISE EXCEPTION 'ORA-20001: CTB_ONLINE falhou'; END $$;
)";

    // The members are destroyed in reverse order, so the Database goes before its session and the
    // temporary file last; the file also serves as the source of the PostgreSQL copy.
    TempDatabase file{kSchema};
    // Set only for tests that commit on PostgreSQL, where it holds the private copy taken from the
    // template.
    std::optional<pgtest::ScratchDatabase> ownDatabase;
    db::EngineSession session{"DialectTest"};
    db::Database database{session};

    static bool onPostgres() { return pgtest::requested(); }

    // Whether the test's statements commit (schema statements, COMMIT): on
    // PostgreSQL such a test cannot share the database, and has one of its own.
    virtual bool commits() const { return false; }

    void SetUp() override {
        // Every Query that query() builds finds this Database through this name, so the name is
        // set before either back end is prepared.
        database.setDatabaseName("Data_Base");
        if (onPostgres()) {
            setUpPostgres();
            return;
        }
        // No explicit open follows; the Database logs in when the first Query opens through it, as
        // a JOAO login on the temporary file.
        oracle::installOracleDialect();
        database.setParams({"SERVER NAME=" + file.path(), "USER NAME=JOAO"});
        // Sets on the connection state directly the same date format that the PostgreSQL path sets
        // with ALTER SESSION.
        database.connection().state().dateFormat = "DD/MM/YYYY";
    }

    // The shared database is there but for the first test of a run: its login
    // comes first, the building only when it fails.
    void setUpPostgres() {
        const auto admin = pgtest::adminUri();
        REQUIRE_POSTGRES_OR_SKIP(admin);
        oracle::installPostgresDialect();
        // The suffix is the hash of the schema, the extras and the dialect's runtime SQL taken
        // modulo 100000000, so at most eight digits.
        const std::string name =
            "vorda_dialect_" +
            std::to_string(std::hash<std::string>()(std::string(kSchema) + kPostgresExtras +
                                                    std::string(oracle::oracleRuntimeSql())) %
                           100000000);
        if (commits()) {
            // A template is copied only while no one is connected to it.
            buildPostgres(*admin, name + "_template");
            // The test's statements may commit in this private database without touching the
            // shared one.
            ownDatabase.emplace(*admin, name + "_template");
            database.setParams(
                {"SERVER NAME=" + ownDatabase->uri(), "USER NAME=JOAO", "PASSWORD=joao"});
            database.open();
        } else {
            database.setParams({"SERVER NAME=" + pgtest::uriOfDatabase(*admin, name),
                                "USER NAME=JOAO", "PASSWORD=joao"});
            // A failure on the second open, after building, is not caught and fails the test.
            try {
                database.open();
            } catch (const db::EngineError&) {
                buildPostgres(*admin, name);
                database.open();
            }
            // BEGIN runs on the connection itself, outside the engine; nothing commits it, so the
            // test's changes never reach the shared database.
            static_cast<db::PostgresConnection&>(database.connection()).run("BEGIN");
        }
        // Runs for both the shared and the private database, through the dialect's own statement.
        query("ALTER SESSION SET NLS_DATE_FORMAT = 'DD/MM/YYYY'")->execSQL();
    }

    void buildPostgres(const std::string& admin, const std::string& name) {
        // The build step runs in this order because the extras change owners of, and grant on, the
        // tables that copyTables has just created.
        pgtest::sharedDatabase(admin, name, [&](const std::string& built) {
            standin::withFileAndServer(file.path(), built, [](sqlite3* from, PGconn* to) {
                standin::runOnServer(to, std::string(oracle::oracleRuntimeSql()));
                standin::copyTables(from, to);
                standin::runOnServer(to, kPostgresExtras);
            });
        });
    }

    // Returns an unopened Query on the fixture's session, bound to the Database by name; the
    // caller chooses open, execSQL or openOrExec.
    std::unique_ptr<db::Query> query(const std::string& sql) {
        auto q = std::make_unique<db::Query>(session);
        q->setDatabaseName("Data_Base");
        q->sql().setText(sql);
        return q;
    }

    static std::vector<std::string> rows(db::Query& q) { return rowsOf(q); }
    std::vector<std::string> rows(const std::string& sql) { return rows(*query(sql)); }

    std::string single(const std::string& sql) {
        auto result = rows(sql);
        // An empty result becomes the text <no row>, so a missing row shows up readably in a
        // failed comparison.
        return result.empty() ? "<no row>" : result.front();
    }

    // openOrExec lets one helper check both queries and other statements. The result is the
    // EngineError text, or <no error> when the statement succeeds; other exception types
    // propagate.
    std::string errorOf(const std::string& sql) {
        try {
            query(sql)->openOrExec();
        } catch (const db::EngineError& error) {
            return error.what();
        }
        return "<no error>";
    }
};
