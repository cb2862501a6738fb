// The stand-in's routines, logins and controls.

#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "StandinFixture.h"
#include "platform/db/oracle_sqlite/OracleFunctions.h"

namespace {

// GERENTE is granted company 1 only. The two error-message rows both match an ORA-00001 text, and
// the message test expects priority 10's more specific pattern to win over 20's. The parameter
// rows differ per company, and the traceability test expects company 1 to reformat codes and
// company 2 not.
constexpr const char* kCompanies = R"SQL(
INSERT INTO "VORDA_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL, SIF) VALUES (1, 'Frigorífico Um', 12), (2, 'Dois', 34);
INSERT INTO "VORDA_VEN.PARAMETROS" VALUES (1, 0, 'R', 1), (2, 1, 'E', 0);
INSERT INTO "VORDA.PERMISSAO_EMPRESA" VALUES ('GERENTE', 1);
INSERT INTO "VORDA.MENSAGEM_ERRO" VALUES (20, '%ORA-00001%', 'Registro já cadastrado.'),
                                         (10, '%ORA-00001%UK_PEDIDO%', 'Pedido já cadastrado.');
)SQL";

class StandinRoutines : public StandinFixture {
protected:
    void SetUp() override {
        // Each test gets a fresh file holding these rows, logged in as the default user GERENTE.
        build([](sqlite3* raw) { script(raw, kCompanies); });
    }
};

// The session company starts at 1 and changes only through SET_EMPRESA. The date format checked
// last is the one SET_NLS_PARAMETERS set when the fixture connected.
TEST_F(StandinRoutines, SessionCompanyAndDateFormat) {
    EXPECT_EQ(single("select VORDA.PKG_VORDA.GET_EMPRESA from dual"), "1");
    auto set = query("BEGIN VORDA.PKG_VORDA.SET_EMPRESA(:empresa); END;");
    set->paramByName("empresa").setFloat(2);
    set->execSQL();
    EXPECT_EQ(single("select VORDA.PKG_VORDA.Get_Empresa EMPRESA from dual"), "2");
    EXPECT_EQ(database.connection().state().dateFormat, "DD/MM/YYYY");
}

TEST_F(StandinRoutines, CompanyPermissionFollowsTheUser) {
    // Only company 1 passes, because GERENTE's permission row names no other company.
    EXPECT_EQ(rows("select codigo_empresa from vorda_fis.empresa "
                   "where vorda.permissao_empresa(empresa.codigo_empresa) = 1"),
              (std::vector<std::string>{"1"}));
}

TEST_F(StandinRoutines, ErrorMessagesByPriorityWithAGenericFallback) {
    auto message = [this](const std::string& technical) {
        auto q = query("select vorda.pkg_erro.mensagem_erro(:1) mensagem from dual");
        q->paramByName("1").setText(technical);
        return rows(*q).at(0);
    };
    EXPECT_EQ(message("ORA-00001: unique constraint (VORDA.UK_PEDIDO) violated"),
              "Pedido já cadastrado.");
    EXPECT_EQ(message("ORA-00001: unique constraint (VORDA.UK_X) violated"),
              "Registro já cadastrado.");
    // With no pattern matching, the generic text comes back, then CR LF, then the technical
    // message unchanged.
    EXPECT_EQ(message("ORA-12345: outra coisa"),
              "Ocorreu um erro ao acessar o banco de dados.\r\nORA-12345: outra coisa");
}

TEST_F(StandinRoutines, AccountingFailureRecordsAndClearsInconsistencies) {
    try {
        // FALHA_CONTABIL must raise; reaching the next line fails the test.
        run("BEGIN STANDIN.FALHA_CONTABIL('K2', '456'); END;");
        FAIL() << "no accounting failure";
    } catch (const db::EngineError& error) {
        EXPECT_NE(std::string(error.what()).find("CTB_ONLINE"), std::string::npos);
    }
    // The package keeps what failed although the failing block rolled back.
    run("BEGIN  VORDA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    EXPECT_EQ(
        rows(
            "select codigo_empresa, chave, documento from vorda_fis.inconsistencia_contabilizacao"),
        (std::vector<std::string>{"1|K2|456"}));
    // zera_inconsistencia clears the package's kept failure, so the grava_inconsistencia that
    // follows has nothing to write and the table stays empty.
    run("BEGIN  VORDA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
        "VORDA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
    EXPECT_EQ(single("select count(*) from vorda_fis.inconsistencia_contabilizacao"), "0");
    run("BEGIN  VORDA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    EXPECT_EQ(single("select count(*) from vorda_fis.inconsistencia_contabilizacao"), "0");
}

TEST_F(StandinRoutines, TraceabilityCodeFormatPerCompany) {
    auto format = [this](double company, const char* code) {
        auto q = query(
            "select VORDA_PCP.PKG_PARAMETROS.REFORMATA_COD_RASTREABILIDADE(:e, :c) r from dual");
        q->paramByName("e").setFloat(company);
        q->paramByName("c").setText(code);
        return rows(*q).at(0);
    };
    // Company 1 splits a 14-character code as 4, 6 and 4 with hyphens, as in 0012-150323-ØØØØ.
    // Codes of any other shape, such as RT100001 or "-", come back as given.
    EXPECT_EQ(format(1, "0012150323ØØØØ"), "0012-150323-ØØØØ");
    EXPECT_EQ(format(2, "0012150323ØØØØ"), "0012150323ØØØØ");
    EXPECT_EQ(format(1, "RT100001"), "RT100001");
    EXPECT_EQ(format(1, "-"), "-");
}

TEST_F(StandinRoutines, ServerClockCanBeSetApartFromTheLocalClock) {
    const double before =
        std::stod(single("select sysdate - trunc(sysdate) + trunc(sysdate) - to_date('01/01/2000', "
                         "'DD/MM/YYYY') from dual"));
    // The offset is in days: 0.5 moves the server clock twelve hours. The 0.001 tolerance is about
    // 86 seconds.
    run("BEGIN STANDIN.AJUSTA_RELOGIO(0.5); END;");
    const double after =
        std::stod(single("select sysdate - to_date('01/01/2000', 'DD/MM/YYYY') from dual"));
    EXPECT_NEAR(after - before, 0.5, 0.001);
    // A new connection keeps the offset.
    database.close();
    const double reconnected =
        std::stod(single("select sysdate - to_date('01/01/2000', 'DD/MM/YYYY') from dual"));
    EXPECT_NEAR(reconnected - before, 0.5, 0.001);
}

TEST_F(StandinRoutines, NamedLoginsNeedTheirPassword) {
    // A separate session leaves the fixture's own connection untouched.
    db::EngineSession other("Other");
    db::ParameterList login{"SERVER NAME=" + file.path(), "USER NAME=GERENTE", "PASSWORD=wrong"};
    try {
        other.openDatabase(login);
        FAIL() << "a wrong password was accepted";
    } catch (const db::EngineError& error) {
        EXPECT_STREQ(error.what(), "ORA-01017: invalid username/password; logon denied");
    }
    login.set("USER NAME", "NINGUEM");
    EXPECT_THROW(other.openDatabase(login), db::EngineError);
    // The login name is accepted in lower case but reported in upper case.
    login.set("USER NAME", "vorda$admin");
    login.set("PASSWORD", settings.password);
    db::DatabaseHandle* handle = other.openDatabase(login);
    EXPECT_EQ(handle->connection().state().user, "VORDA$ADMIN");
    other.closeDatabase(handle);
}

// A file that cannot be read as it should refuses every login, with its cause:
// the password check is never skipped on a fault.
TEST_F(StandinRoutines, AFileThatCannotBeReadRefusesTheLoginWithItsCause) {
    // No fixture connection stays open while the file is locked and overwritten below.
    database.close();
    const auto refusal = [&](const std::string& password) {
        db::EngineSession other("Other");
        try {
            other.openDatabase(
                {"SERVER NAME=" + file.path(), "USER NAME=GERENTE", "PASSWORD=" + password});
        } catch (const db::EngineError& error) {
            return std::string(error.what());
        }
        return std::string("logged in");
    };
    // A plant file's readers wait for no writer: only a connection that keeps the
    // file to itself (its exclusive locking mode) locks them out.
    sqlite3* locker = nullptr;
    ASSERT_EQ(sqlite3_open(file.path().c_str(), &locker), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(locker, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    // The exclusive lock makes the login's read fail, and the refusal carries SQLite's own cause.
    EXPECT_NE(refusal("wrong").find("database is locked"), std::string::npos);
    // Releases the lock so that the file can be rewritten.
    sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(locker);

    const auto overwrite = [&](const std::string& bytes) {
        std::ofstream(file.path(), std::ios::binary | std::ios::trunc) << bytes;
    };
    std::ifstream in(file.path(), std::ios::binary);
    // The whole file is read before the first overwrite truncates it.
    const std::string whole((std::istreambuf_iterator<char>(in)), {});
    overwrite(whole.substr(0, 1024));  // the first page only
    const std::string truncated = refusal("wrong");
    // A file cut to its first page fails on opening, so the message must begin with that text.
    EXPECT_EQ(truncated.find("Unable to open database"), 0u) << truncated;
    // Plain text in place of the database must be refused too, even though it lists GERENTE.
    overwrite("usuario;senha\nGERENTE;x\n");
    EXPECT_NE(refusal("wrong").find("file is not a database"), std::string::npos);
}

// The hand-off rows a process writes are its own: its other connections see
// them (the module's own login does), another process does not, and they go
// with the process's last connection.
TEST_F(StandinRoutines, SessionRowsBelongToTheirProcess) {
    run("insert into vorda.vorda_session values ('*BDE*LANGUAGE', '2', 1)");
    const auto countOverAnotherLogin = [&] {
        db::EngineSession other("Other");
        db::Database otherDatabase{other};
        otherDatabase.setDatabaseName("Outro");
        otherDatabase.setParams({"SERVER NAME=" + file.path(), "USER NAME=vorda$admin",
                                 "PASSWORD=" + settings.password});
        db::Query query(other);
        query.setDatabaseName("Outro");
        query.sql().setText("select count(*) n from vorda.vorda_session");
        query.open();
        return static_cast<int>(query.fieldByName("N").asFloat());
    };
    // A second login in the same process sees the row.
    EXPECT_EQ(countOverAnotherLogin(), 1);
    // The child's exit status carries the count it saw, and it must be 0: another process sees
    // none of this process's rows.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::_exit(countOverAnotherLogin());
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The delete clears this process's rows, leaving the table empty.
    run("delete vorda.vorda_session where name like '*BDE*%'");
    EXPECT_EQ(single("select count(*) from vorda.vorda_session"), "0");
    run("insert into vorda.vorda_session values ('*BDE*LANGUAGE', '3', 1)");
    // With no connection left, the inserted row goes too. The count below comes from a new
    // connection.
    database.close();  // the process's last connection
    EXPECT_EQ(single("select count(*) from vorda.vorda_session"), "0");
}

TEST(PasswordHashes, AreSaltedAndVerified) {
    const auto first = standin::hashPassword("segredo");
    const auto second = standin::hashPassword("segredo");
    // Two hashes of the same password differ in salt and hash, and neither hash contains the
    // password.
    EXPECT_NE(first.salt, second.salt);
    EXPECT_NE(first.hash, second.hash);
    EXPECT_EQ(first.hash.find("segredo"), std::string::npos);
    EXPECT_TRUE(standin::verifyPassword("segredo", first));
    // Verification is case-sensitive, and an empty hash verifies nothing.
    EXPECT_FALSE(standin::verifyPassword("Segredo", first));
    EXPECT_FALSE(standin::verifyPassword("segredo", {first.salt, ""}));
}

}  // namespace
