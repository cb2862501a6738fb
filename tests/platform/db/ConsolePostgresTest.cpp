/*
 * Runs the console against a scratch database on a Postgres server, and is skipped when no admin
 * URI is configured. The three runs share that database in order: the first leaves row 1 updated
 * to Paleta, the second reads it with a bound parameter, and the third checks the translated
 * statement text.
 */
#include <gtest/gtest.h>

#include <string>

#include "ConsoleRun.h"
#include "support/PostgresServer.h"

namespace {

// The console on a server: one transaction of the server's until COMMIT or
// ROLLBACK, committed at the end of the script; --translate prints the server's
// statements.
TEST(ConsoleOnPostgres, RunsAScriptInTheServersTransaction) {
    const auto admin = pgtest::adminUri();
    REQUIRE_POSTGRES_OR_SKIP(admin);
    const pgtest::ScratchDatabase scratch(*admin);
    const std::string server = "--db '" + scratch.uri() + "'";

    auto run = runConsole(server,
                          "create table lote (id number, descricao varchar2(40));\n"
                          "insert into lote values (1, 'Costela');\ncommit;\n"
                          "insert into lote values (2, null);\nrollback;\n"
                          "select id, descricao from lote order by id;\n"
                          "update lote set descricao = 'Paleta';\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Row 2 was rolled back; the update after the select is committed at the end of the script, as
    // the next run shows.
    EXPECT_EQ(run.out, "ID\tDESCRICAO\n1\tCostela\n");

    run = runConsole(server + " --types --param K=integer:1",
                     "select descricao from lote where id = :k\n/\nselect * from nope;");
    EXPECT_EQ(run.exitCode, 1);
    // With --types a line of column types follows the header; the failing statement after the
    // slash keeps the earlier output and exits with 1.
    EXPECT_EQ(run.out, "DESCRICAO\ntext\nPaleta\n");
    EXPECT_EQ(run.err, "ORA-00942: table or view does not exist\n");

    run = runConsole(server + " --translate --param K=integer:1",
                     "select nvl(descricao, '-') d from lote where id = :k;");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // nvl is written as coalesce, the table is qualified with its schema, and :k becomes the
    // positional $1.
    EXPECT_NE(run.out.find("coalesce("), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"public\".\"lote\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("$1"), std::string::npos) << run.out;
}

}  // namespace
