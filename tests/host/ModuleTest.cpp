// The module's lifecycle as the exports drive it: load, DBSync, the report with
// the clock check, LibExit.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QTimer>

#include <cstdlib>
#include <fstream>

#include "host/Module.h"
#include "host/U_Datamodule_Library.h"
#include "host/routines/DatabaseRoutines.h"
#include "lookup/LookupForms.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/engine_c_api.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Translation.h"
#include "reports/shipping/U_RExpedicaoV2.h"
#include "standin/DemoData.h"
#include "standin/Schema.h"
#include "standin/Standin.h"
#include "support/PrivateFile.h"
#include "support/StandinFile.h"
#include "support/TempDatabase.h"

namespace {

// Each test gets a fresh database file, a host connection opened through the engine's C API and a
// loaded module. TearDown undoes them in reverse and puts language 1 back, so a DBSync in one test
// cannot carry its language into the next.
class ModuleLifecycle : public testing::Test {
protected:
    TempDatabase file;
    standin::DeploymentSettings secrets;
    vdb_handle host = nullptr;
    // The scripted sink replaces real message boxes, so a warning never blocks a test; tests read
    // `shown` to see what the module reported and of which kind.
    std::shared_ptr<ui::ScriptedMessages> messages = std::make_shared<ui::ScriptedMessages>();

    void SetUp() override {
        // The extra statement seeds one company row (code 1) into the new file; the returned
        // settings carry the passwords the logins below use.
        secrets = makeStandinFile(
            file.path(),
            "INSERT INTO \"VORDA_FIS.EMPRESA\" (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Um')");
        // The login is newline-separated KEY=VALUE lines, the same one-setting-per-line form the
        // hand-off rows must keep.
        const std::string login = "USER NAME=GERENTE\nPASSWORD=" + secrets.demoUsersPassword;
        host = vdb_open(file.path().c_str(), login.c_str());
        ASSERT_NE(host, nullptr) << vdb_last_error();
        // The sink is installed before load, so anything the module reports while loading already
        // goes to it.
        ui::setMessages(messages);
        module::load();
    }

    void TearDown() override {
        // The module is released before the host closes its handle, since DBSync may have adopted
        // that handle as Database1.
        module::exit();
        vdb_close(host);
        ui::setMessages(nullptr);
        ui::LanguageDispatcher::instance().setActiveLanguage(1);
    }

    // Each call adds one row to vorda_session with bound name, value and order; the order goes in
    // as text, e.g. 2 becomes "2".
    void handOff(const char* name, const char* value, int order) {
        const std::string n = std::to_string(order);
        const char* names[] = {"n", "v", "o"};
        const char* values[] = {name, value, n.c_str()};
        ASSERT_EQ(
            vdb_exec(host, "insert into vorda.vorda_session values (:n, :v, :o)", 3, names, values),
            0)
            << vdb_last_error();
    }

    // The offset is in days, the unit clocksDiffer compares: 0.1 still agrees, 0.13 is over the
    // eighth-of-a-day tolerance.
    void setServerClock(double offset) {
        const std::string sql =
            "BEGIN STANDIN.AJUSTA_RELOGIO(" + std::to_string(offset) + "); END;";
        ASSERT_EQ(vdb_exec(host, sql.c_str(), 0, nullptr, nullptr), 0) << vdb_last_error();
    }

    // Hands the C API handle to dbSync as the module's handle type, as the exported DBSync
    // receives it.
    db::DatabaseHandle* handle() { return reinterpret_cast<db::DatabaseHandle*>(host); }

    // Opens the report modally; true when the form was shown (and closed here).
    // Closes the first modal window that comes up (the form lets events through
    // while it is being made, before it shows).
    bool reportShown() {
        bool shown = false;
        QTimer poll;
        // openReport(true) runs a modal loop and does not return until that window closes, so this
        // timer is what fires inside it. The first modal widget found is closed whatever it is,
        // and `shown` records whether it was the report.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                shown = qobject_cast<TF_RExpedicaoV2*>(modal) != nullptr;
                modal->close();
                poll.stop();
            }
        });
        poll.start(5);
        // When the clocks differ, the warning goes to the scripted sink and no modal appears, so
        // `shown` stays false.
        module::openReport(true);
        // Lets the pending close finish before the next call opens the report again.
        QApplication::processEvents();
        return shown;
    }
};

// Load makes the forms and the data module, but Database1 stays Closed and there is no application
// window until DBSync.
TEST_F(ModuleLifecycle, LoadCreatesTheInstancesInOrderWithoutConnecting) {
    ASSERT_NE(F_PesquisaGlobal, nullptr);
    EXPECT_EQ(F_PesquisaGlobal->objectName(), "F_PesquisaGlobal");
    EXPECT_NE(F_PesquisaGlobal5Report, nullptr);
    EXPECT_NE(F_Erro, nullptr);
    ASSERT_NE(DataModule_Library, nullptr);
    EXPECT_EQ(DataModule_Library->Database1.state(), db::Database::State::Closed);
    EXPECT_EQ(module::applicationWindow(), nullptr);
}

TEST_F(ModuleLifecycle, DBSyncAdoptsTheHandleAndTheHandOffRows) {
    // The rows are inserted out of order: parameters come out by the order column (USER NAME at 1,
    // then LANGUAGE at 2). The *BDE* prefix is stripped, and OUTRO, which lacks it, is not a
    // parameter.
    handOff("*BDE*LANGUAGE", "3", 2);
    handOff("*BDE*USER NAME", "GERENTE", 1);
    handOff("OUTRO", "x", 3);
    module::dbSync(handle());
    EXPECT_NE(module::applicationWindow(), nullptr);
    auto& database = DataModule_Library->Database1;
    EXPECT_EQ(database.state(), db::Database::State::Adopted);
    EXPECT_EQ(database.params().lines(),
              (std::vector<std::string>{"USER NAME=GERENTE", "LANGUAGE=3"}));
    // LANGUAGE=3 also switches the active language.
    EXPECT_EQ(ui::LanguageDispatcher::instance().activeLanguage(), 3);
    EXPECT_EQ(UsuarioAtual(), "GERENTE");  // the host's connection, not an own login

    // A second DBSync with no rows leaves an empty parameter list and Portuguese.
    module::dbSync(handle());
    EXPECT_TRUE(database.params().empty());
    EXPECT_EQ(ui::LanguageDispatcher::instance().activeLanguage(), 1);
}

// A hand-off row is one parameter line: a row whose value would make more (a
// connection setting of its own) is refused, not taken as parameters.
TEST_F(ModuleLifecycle, AHandOffRowWithAControlCharacterIsRefused) {
    // The value embeds CRLF, which would split it into a second line, MMAP SIZE=0.
    handOff("*BDE*USER NAME", "GERENTE\r\nMMAP SIZE=0", 1);
    try {
        module::dbSync(handle());
        ADD_FAILURE() << "DBSync took the row";
    } catch (const db::EngineError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "The hand-off row *BDE*USER NAME must not contain control characters");
    }
    // The refusal leaves no trace of the injected setting in the parameters.
    EXPECT_FALSE(DataModule_Library->Database1.params().find("MMAP SIZE"));
}

// With no handle, the module logs in on its own using the settings file named by the environment,
// reads the rows, then closes that connection.
TEST_F(ModuleLifecycle, DBSyncWithANullHandleReadsTheRowsOverAnOwnLogin) {
    const std::string config = file.path() + ".conf";
    writePrivateFile(config, "SERVER NAME=" + file.path() + "\nPASSWORD=" + secrets.password +
                                 "\nROLE PASSWORD=" + secrets.rolePassword + "\n");
    // Set before the reload, because the data module reads the settings as it is made; it is
    // cleared at the end so later tests load without it.
    setenv("VORDA_EXPEDICAO_CONFIG", config.c_str(), 1);
    module::exit();
    module::load();  // the data module reads the deployment settings
    handOff("*BDE*LANGUAGE", "2", 1);
    module::dbSync(nullptr);
    auto& database = DataModule_Library->Database1;
    EXPECT_EQ(database.state(), db::Database::State::Closed);  // the own connection was closed
    EXPECT_EQ(database.params().lines(), (std::vector<std::string>{"LANGUAGE=2"}));
    EXPECT_EQ(ui::LanguageDispatcher::instance().activeLanguage(), 2);
    unsetenv("VORDA_EXPEDICAO_CONFIG");
    std::remove(config.c_str());
}

TEST(ClockTolerance, AnEighthOfADayEitherWayStillAgrees) {
    // Times are in days, so the tolerance of 0.125 is an eighth of a day. The boundary agrees in
    // both directions; 1e-6 past it differs.
    const double local = 45000.5;
    EXPECT_FALSE(module::clocksDiffer(local + 0.125, local));
    EXPECT_FALSE(module::clocksDiffer(local - 0.125, local));
    EXPECT_TRUE(module::clocksDiffer(local + 0.125 + 1e-6, local));
    EXPECT_TRUE(module::clocksDiffer(local - 0.125 - 1e-6, local));
    EXPECT_FALSE(module::clocksDiffer(local, local));
}

TEST(LanguageValue, AnythingButAnIntegerIsPortuguese) {
    // Only a whole integer string counts: "2x" and "" fall back to 1, as does "x".
    EXPECT_EQ(module::languageOf("2"), 2);
    EXPECT_EQ(module::languageOf("3"), 3);
    EXPECT_EQ(module::languageOf(""), 1);
    EXPECT_EQ(module::languageOf("x"), 1);
    EXPECT_EQ(module::languageOf("2x"), 1);
}

TEST_F(ModuleLifecycle, AHandleOfAnotherSessionIsRefused) {
    // A handle opened by a different engine session must be refused before it is adopted; the test
    // closes it itself.
    db::EngineSession other("Other");
    db::DatabaseHandle* foreign = other.openDatabase({"SERVER NAME=" + file.path()});
    try {
        module::dbSync(foreign);
        FAIL() << "adopted a foreign handle";
    } catch (const db::EngineError& error) {
        EXPECT_STREQ(error.what(), "Database handle owned by a different session");
    }
    other.closeDatabase(foreign);
}

TEST_F(ModuleLifecycle, ClockWithinAnEighthOfADayOpensTheReport) {
    module::dbSync(handle());
    // Both offsets are within 0.125, so the report opens each time and no warning is raised.
    setServerClock(0.1);
    EXPECT_TRUE(reportShown());
    setServerClock(-0.1);
    EXPECT_TRUE(reportShown());
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(ModuleLifecycle, ClockFurtherApartWarnsAndDoesNotOpen) {
    module::dbSync(handle());
    // Each of the three offsets is over the tolerance, so there is one warning per attempt and the
    // report form is never made.
    for (double offset : {0.13, -0.13, 2.0}) {
        setServerClock(offset);
        EXPECT_FALSE(reportShown()) << offset;
    }
    ASSERT_EQ(messages->shown.size(), 3u);
    EXPECT_EQ(messages->shown[0].kind, ui::MessageKind::Warning);
    EXPECT_EQ(messages->shown[0].text,
              "Data/hora do servidor é muito diferente do computador local.");
    EXPECT_EQ(F_RExpedicaoV2, nullptr);
}

TEST_F(ModuleLifecycle, NonModalOpensWhateverTheClocks) {
    module::dbSync(handle());
    // Non-modal opening skips the clock check: three days apart, the report still shows with no
    // message.
    setServerClock(3);
    module::openReport(false);
    ASSERT_NE(F_RExpedicaoV2, nullptr);
    EXPECT_TRUE(F_RExpedicaoV2->isVisible());
    EXPECT_TRUE(messages->shown.empty());
    F_RExpedicaoV2->close();
}

TEST_F(ModuleLifecycle, LibExitTwiceFreesOnce) {
    // The first exit frees the instances and sets their globals to null; the second call finds
    // nothing to free.
    module::exit();
    EXPECT_EQ(F_PesquisaGlobal, nullptr);
    EXPECT_EQ(DataModule_Library, nullptr);
    module::exit();  // frees nothing
    EXPECT_EQ(F_Erro, nullptr);
}

// The error dialog is gone after LibExit: what fails afterwards goes to the
// application's default handling, not to a released dialog.
TEST_F(ModuleLifecycle, AfterLibExitFailuresReachTheDefaultHandler) {
    module::exit();
    testing::internal::CaptureStderr();
    // Only the message text is checked in stderr, not its format.
    module::reportFailure(std::make_exception_ptr(std::runtime_error("depois do LibExit")));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("depois do LibExit"), std::string::npos);
}

}  // namespace
