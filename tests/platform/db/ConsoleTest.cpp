/*
 * Checks the console's command-line behaviour against a temporary database built from kFixture.
 * Table-driven cases compare standard output for statement separators, parameters and
 * transactions, and single tests cover exit codes and error messages. Every run goes through
 * runConsole, so arguments are shell words and each run is a new process on the same file, which
 * is how commits are seen across runs. As the expectations show, exit code 0 is success, 1 is an
 * engine or data error and 2 is a refused command line.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "ConsoleRun.h"
#include "support/TempDatabase.h"

namespace {

// Row 1's description holds a literal tab, and 45000.5 is a day number stored as the date, shown
// later as 2023-03-15 12:00:00; row 2 is null in every column but id.
constexpr const char* kFixture = R"(
create table lote (id NUMBER, descricao VARCHAR2(40), producao DATE, foto BLOB);
insert into lote values (1, 'Costela	com osso', 45000.5, x'0AFF');
insert into lote values (2.25, null, null, null);
)";

struct ConsoleCase {
    const char* name;
    const char* arguments;
    const char* input;
    const char* expected;
};

// Shows each parameterized case by its name in test output instead of its raw bytes.
void PrintTo(const ConsoleCase& c, std::ostream* out) {
    *out << c.name;
}

class ConsoleCases : public testing::TestWithParam<ConsoleCase> {};

TEST_P(ConsoleCases, PrintsResultsAsTabSeparatedText) {
    TempDatabase file(kFixture);
    const auto& c = GetParam();
    // The fixture file is rebuilt for each case, so cases that change rows cannot affect each
    // other.
    const auto run = runConsole("--db " + file.path() + " " + c.arguments, c.input);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, c.expected);
}

// Output is a header line, an optional type line, then one line per row; a tab prints as \t, a
// null as \N, a blob as \x and hex digits, and results of separate statements are divided by a
// blank line. In typed_parameters row 1 passes producao >= 15/03/2023 and row 2 passes id = 2.25,
// with :de and :K matched regardless of case. The last argument names each case after its name
// field, which must be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(
    Console, ConsoleCases,
    testing::Values(
        ConsoleCase{"single_statement_with_types", "--types", "select * from lote order by id",
                    "ID\tDESCRICAO\tPRODUCAO\tFOTO\n"
                    "float\ttext\tdate\tblob\n"
                    "1\tCostela\\tcom osso\t2023-03-15 12:00:00\t\\x0AFF\n"
                    "2.25\t\\N\t\\N\t\\N\n"},
        ConsoleCase{"statements_separated_by_slash_lines", "",
                    "select id from lote where id = 1\n/\nupdate lote set id = 3 where id = 1\n"
                    "/\nselect count(*) n from lote where id = 3\n  /  \n",
                    "ID\n1\n\nN\n1\n"},
        ConsoleCase{"empty_result_prints_header_only", "--types",
                    "select descricao from lote where id > 10", "DESCRICAO\ntext\n"},
        ConsoleCase{"typed_parameters", "--param DE=date:15/03/2023 --param K=float:2.25",
                    "select id from lote where producao >= :de or id = :K order by id",
                    "ID\n1\n2.25\n"},
        ConsoleCase{"datetime_parameter", "--param 'T=datetime:15/03/2023 12:00:00'",
                    "select id from lote where producao = :t", "ID\n1\n"},
        // As SQL*Plus reads a script: ";" ends a statement outside literals and
        // comments, a "/" line after it adds nothing, a PL/SQL block ends at "/".
        ConsoleCase{"statements_ended_by_semicolons", "",
                    "select id from lote where id = 1;\nselect count(*) n from lote;\n",
                    "ID\n1\n\nN\n2\n"},
        ConsoleCase{"semicolons_in_literals_and_comments", "",
                    "select 'a;b' \"T;\" from lote where id = 1; -- x; y\n"
                    "/* ; */ select 2 n from dual;",
                    "T;\na;b\n\nN\n2\n"},
        ConsoleCase{"semicolon_and_slash", "",
                    "select 1 n from dual;\n/\nselect 2 m from dual\n/\n", "N\n1\n\nM\n2\n"},
        ConsoleCase{
            "plsql_block_ends_at_slash", "",
            "begin\n  update lote set id = 5 where id = 1;\n"
            "  update lote set id = 6 where id = 5;\nend;\n/\nselect id from lote where id = 6;",
            "ID\n6\n"},
        // Changes stay in one transaction until COMMIT or ROLLBACK; a schema
        // statement commits what came before it.
        ConsoleCase{"rollback_undoes_changes", "",
                    "delete from lote;\nrollback;\nselect count(*) n from lote;", "N\n2\n"},
        ConsoleCase{"rollback_to_savepoint", "",
                    "delete from lote where id = 1;\nsavepoint s;\ndelete from lote;\n"
                    "rollback to s;\nselect count(*) n from lote;",
                    "N\n1\n"},
        ConsoleCase{"schema_statement_commits", "",
                    "delete from lote where id = 1;\ncreate table t2 (a number);\nrollback;\n"
                    "select count(*) n from lote;\nselect count(*) m from t2;",
                    "N\n1\n\nM\n0\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Console, AnErrorPrintsTheEngineMessageAndExitsWithOne) {
    TempDatabase file(kFixture);
    const auto run =
        runConsole("--db " + file.path(), "select id from lote\n/\nselect * from nope\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "ID\n1\n2.25\n");
    EXPECT_EQ(run.err, "ORA-00942: table or view does not exist\n");
}

// A comment never closed would take in the rest of the script: nothing runs.
TEST(Console, AScriptEndingInsideACommentIsRefusedWhole) {
    TempDatabase file(kFixture);
    const auto run = runConsole("--db " + file.path(),
                                "delete from lote where id = 1;\n/* the second load\n"
                                "delete from lote;\nselect count(*) n from lote;\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "sql-console: the comment opened on line 2 is never closed\n");
    // A fresh run still counts two rows, so not even the first delete ran.
    EXPECT_EQ(runConsole("--db " + file.path(), "select count(*) n from lote;").out, "N\n2\n");
}

TEST(Console, TheEndOfTheScriptCommits) {
    TempDatabase file(kFixture);
    // The delete's run ends without COMMIT, yet the next process sees one row.
    EXPECT_EQ(runConsole("--db " + file.path(), "delete from lote where id = 1;").exitCode, 0);
    EXPECT_EQ(runConsole("--db " + file.path(), "select count(*) n from lote;").out, "N\n1\n");
}

TEST(Console, UnboundParameterIsAnError) {
    TempDatabase file(kFixture);
    const auto run = runConsole("--db " + file.path(), "select id from lote where id = :x");
    EXPECT_EQ(run.exitCode, 1);
    // The unbound name is reported in upper case.
    EXPECT_EQ(run.err, "No value for parameter 'X'\n");
}

TEST(Console, MissingDatabaseFileIsALoginError) {
    const auto run = runConsole("--db /nonexistent/none.db", "select 1");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("Unable to open database"), std::string::npos);
}

TEST(Console, OutputThatCannotBeWrittenIsAnError) {
    // /dev/full fails every write, so the console's output cannot be written; the test is skipped
    // where the device does not exist.
    if (!std::ifstream("/dev/full")) {
        GTEST_SKIP() << "no /dev/full here";
    }
    TempDatabase file(kFixture);
    const std::string command = "echo 'select id from lote' | " + std::string(SQL_CONSOLE_PATH) +
                                " --db " + file.path() + " >/dev/full 2>/dev/null";
    // The status of a pipeline is that of its last command, the console.
    const int status = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

// Values that would be bound wrongly are refused with the reason.
TEST(Console, ParametersAreReadInFullOrRefused) {
    TempDatabase file(kFixture);
    const struct {
        const char* param;
        const char* error;
    } cases[] = {
        {"p=date:1/1/20", "'1/1/20' is not a valid date"},
        {"p=date:01/01/0000", "'01/01/0000' is not a valid date"},
        {"p=datetime:01/01/2023 10:00", "'01/01/2023 10:00' is not a valid date-time"},
        {"p=float:nan", "'nan' is not a valid float"},
        {"p=float:1e999", "'1e999' is not a valid float"},
        {"p=integer:1.9", "'1.9' is not a valid integer"},
    };
    for (const auto& c : cases) {
        // The single quotes keep a value with spaces one shell word.
        const auto run = runConsole("--db " + file.path() + " --param '" + c.param + "'",
                                    "select :p a from dual");
        EXPECT_EQ(run.exitCode, 1) << c.param;
        EXPECT_EQ(run.err, std::string(c.error) + "\n") << c.param;
    }
    // An empty date format and an option given where a value belongs are command-line errors, exit
    // code 2.
    EXPECT_EQ(runConsole("--db " + file.path() + " --nls-date-format ''", "select 1 a from dual")
                  .exitCode,
              2);
    const auto optionAsValue = runConsole("--db " + file.path() + " --user --types", "select 1");
    EXPECT_EQ(optionAsValue.exitCode, 2);
    EXPECT_NE(optionAsValue.err.find("--user needs a value, not the option --types"),
              std::string::npos)
        << optionAsValue.err;
}

// A database or login name with a control character would add connection
// settings of its own ("MMAP SIZE=0"): a wrong command line.
TEST(Console, NamesWithControlCharactersAreRefused) {
    TempDatabase file(kFixture);
    // printf inside $(...) puts a newline or a carriage return into the argument itself; each must
    // be refused with exit code 2.
    const std::vector<std::string> options = {"--user \"$(printf 'JOAO\\nMMAP SIZE=0')\"",
                                              "--db \"$(printf '" + file.path() + "\\rx')\""};
    for (const std::string& option : options) {
        const auto run = runConsole("--db " + file.path() + " " + option, "select 1 a from dual");
        EXPECT_EQ(run.exitCode, 2) << option;
        EXPECT_NE(run.err.find("must not contain control characters"), std::string::npos)
            << run.err;
    }
}

// An empty database (a zero-length file, /dev/zero) is no plant's: a named login
// is refused so, where it would fail at the first table; the file's owner, who
// names no login, may still shape one by hand.
TEST(Console, AnEmptyDatabaseIsNotAPlantDatabase) {
    const TempDatabase empty;
    // A zero-length file and /dev/zero both hold no tables; with --user the login is refused
    // before any statement runs.
    for (const std::string& path : {empty.path(), std::string("/dev/zero")}) {
        const auto run = runConsole("--db " + path + " --user GERENTE", "select 1 a from dual");
        EXPECT_EQ(run.exitCode, 1) << path;
        EXPECT_EQ(run.err, "Unable to open database '" + path +
                               "': it is not a plant database (it holds no tables)\n");
    }
    // Without a login name the same empty file opens, and a table can be created in it.
    EXPECT_EQ(
        runConsole("--db " + empty.path(), "create table t (a number);\nselect count(*) n from t;")
            .out,
        "N\n0\n");
}

TEST(Console, AFileThatIsNotADatabaseIsNamedSo) {
    const std::string path = testing::TempDir() + "not-a-database.txt";
    // A text file is not a database, and the engine's own message must reach standard error.
    std::ofstream(path) << "pedido;peso\n1;20\n";
    const auto run = runConsole("--db " + path, "select 1 a from dual");
    std::remove(path.c_str());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("file is not a database"), std::string::npos) << run.err;
}

}  // namespace
