#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "host/DeploymentSettings.h"
#include "host/U_Datamodule_Library.h"
#include "host/routines/DatabaseRoutines.h"
#include "platform/db/EngineError.h"
#include "platform/db/Query.h"
#include "platform/ui/FormatSettings.h"
#include "standin/DemoData.h"
#include "standin/Schema.h"
#include "standin/Standin.h"
#include "support/PrivateFile.h"
#include "support/StandinFile.h"
#include "support/TempDatabase.h"

namespace {

// A stand-in database and a deployment configuration naming it.
class DataModule : public testing::Test {
protected:
    // Declared before configPath, whose initializer reads this member's path: swapping the two
    // would read a member not yet built.
    TempDatabase file;
    std::string configPath = file.path() + ".conf";
    // Passwords returned by makeStandinFile; writeConfig copies them into the settings file.
    standin::DeploymentSettings secrets;

    void SetUp() override {
        secrets = makeStandinFile(
            file.path(),
            "INSERT INTO \"VORDA_FIS.EMPRESA\" (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Um')");
        // The correct role password. A test that needs another one calls writeConfig again before
        // it builds the module.
        writeConfig(secrets.rolePassword);
        // The last argument 1 overwrites any value already set in the environment.
        setenv("VORDA_EXPEDICAO_CONFIG", configPath.c_str(), 1);
    }

    void TearDown() override {
        unsetenv("VORDA_EXPEDICAO_CONFIG");
        std::remove(configPath.c_str());
        // Puts back the default format settings, so that a test changing them cannot affect the
        // next one.
        ui::formatSettings() = {};
    }

    void writeConfig(const std::string& rolePassword) {
        // Four lines: a comment, the database file as server, the login password and the role
        // password.
        writePrivateFile(configPath, "# test\nSERVER NAME=" + file.path() +
                                         "\nPASSWORD=" + secrets.password +
                                         "\nROLE PASSWORD=" + rolePassword + "\n");
    }

    // The engine-side state of the module's own connection, holding the session variables and the
    // date format that the login statements set.
    static db::ConnectionState& state(TDataModule_Library& module) {
        return module.Database1.connection().state();
    }
};

TEST(DeploymentSettingsFile, NamesTheServicesHostsWhenItHasThem) {
    const std::string path = testing::TempDir() + "services.conf";
    writePrivateFile(path,
                     "SERVER NAME=x\nTRACKING SERVICE HOST=rastreio.example\n"
                     "MEAT READER SERVICE HOST=leitor.example:8080\n");
    const DeploymentSettings named = DeploymentSettings::fromFile(path);
    EXPECT_EQ(named.trackingServiceHost, "rastreio.example");
    EXPECT_EQ(named.meatReaderServiceHost, "leitor.example:8080");
    writePrivateFile(path, "SERVER NAME=x\n");
    // The same file without the two host lines gives empty hosts, not an error.
    const DeploymentSettings unnamed = DeploymentSettings::fromFile(path);
    EXPECT_EQ(unnamed.trackingServiceHost, "");
    EXPECT_EQ(unnamed.meatReaderServiceHost, "");
    std::remove(path.c_str());
}

// The file holds passwords: one that other users may read or write is refused,
// as ssh refuses such a key, whatever its owner may do with it; so is a setting
// with a control character.
TEST(DeploymentSettingsFile, AFileOthersMayReadOrWriteIsRefused) {
    const std::string path = testing::TempDir() + "modes.conf";
    writePrivateFile(path, "SERVER NAME=x\nPASSWORD=segredo\n");
    using P = std::filesystem::perms;
    // The mode's bits decide the case. 0600, 0400 and 0711 are read: owner bits and execute bits
    // for others do not matter. Any read or write bit for group or others is refused, and shown
    // names the octal mode, e.g. owner read/write plus group read gives "0640".
    const struct {
        P mode;
        const char* shown;  // nullptr: read
    } cases[] = {
        {P::owner_read | P::owner_write, nullptr},
        {P::owner_read, nullptr},
        {P::owner_all | P::group_exec | P::others_exec, nullptr},
        {P::owner_read | P::owner_write | P::group_read, "0640"},
        {P::owner_read | P::owner_write | P::group_write, "0620"},
        {P::owner_read | P::owner_write | P::others_read, "0604"},
        {P::owner_read | P::owner_write | P::others_write, "0602"},
        {P::owner_read | P::owner_write | P::group_read | P::others_read, "0644"},
    };
    for (const auto& c : cases) {
        // The default option replaces the whole mode, so each case starts from exactly its own
        // bits.
        std::filesystem::permissions(path, c.mode);
        if (!c.shown) {
            EXPECT_EQ(DeploymentSettings::fromFile(path).password, "segredo");
            continue;
        }
        try {
            DeploymentSettings::fromFile(path);
            ADD_FAILURE() << c.shown << ": read";
        } catch (const SettingsFileRefused& refused) {
            // The whole message is compared, path and mode included, so any wording change shows
            // here.
            EXPECT_EQ(std::string(refused.what()),
                      "The deployment settings file " + path +
                          " may be read or written by other users (mode " + c.shown +
                          "): it holds passwords and is not used. Make it readable and writable "
                          "by its owner only (chmod 600 " +
                          path + ").");
        }
    }
    // The escape byte inside the password is enough for a refusal.
    writePrivateFile(path, "SERVER NAME=x\nPASSWORD=seg\x1bredo\n");
    EXPECT_THROW(DeploymentSettings::fromFile(path), SettingsFileRefused);
    std::remove(path.c_str());
}

// The module loads with a refused file and takes the host's connection, but
// refuses its own login, saying why.
TEST_F(DataModule, ARefusedSettingsFileRefusesTheOwnLoginWithItsReason) {
    // Adds read access for others to the fixture's file, making it refused before the module is
    // built.
    std::filesystem::permissions(configPath, std::filesystem::perms::others_read,
                                 std::filesystem::perm_options::add);
    TDataModule_Library module;
    // With the file refused, no password reaches the module's parameters.
    EXPECT_EQ(module.Database1.params().value("PASSWORD"), "");
    try {
        // The first routine makes the module log in on its own, and that login throws the refusal.
        UsuarioAtual();
        ADD_FAILURE() << "logged in";
    } catch (const SettingsFileRefused& refused) {
        EXPECT_NE(std::string(refused.what()).find(configPath + " may be read or written"),
                  std::string::npos)
            << refused.what();
    }
    // A handle opened by the host as GERENTE, whose password comes from the host and not from the
    // refused file.
    db::DatabaseHandle* host = db::EngineSession::defaultSession().openDatabase(
        {"SERVER NAME=" + file.path(), "USER NAME=GERENTE",
         "PASSWORD=" + secrets.demoUsersPassword});
    module.Database1.adoptHandle(host);
    EXPECT_EQ(UsuarioAtual(), "GERENTE");
    // The module lets go of the adopted handle first; the session that opened it then closes it.
    module.Database1.close();
    db::EngineSession::defaultSession().closeDatabase(host);
}

TEST_F(DataModule, BuiltInParametersInOrderWithTheDeploymentsSettings) {
    TDataModule_Library module;
    const auto& lines = module.Database1.params().lines();
    // Twenty-one lines in a fixed order: the server first, the user at index 18, the password at
    // 19, and the default company last.
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines.front(), "SERVER NAME=" + file.path());
    EXPECT_EQ(lines[1], "NET PROTOCOL=TNS");
    EXPECT_EQ(lines[18], "USER NAME=vorda$admin");
    EXPECT_EQ(lines[19], "PASSWORD=" + secrets.password);
    EXPECT_EQ(lines.back(), "DEFAULT COMPANY=1");
    EXPECT_EQ(module.Database1.databaseName(), "Data_Base");
    EXPECT_FALSE(module.Database1.loginPrompt());
    // No translation file exists beside the test executable, so the localizer stays off.
    EXPECT_FALSE(module.cxLocalizer.active);  // no translation file beside the executable
}

TEST_F(DataModule, AnOwnLoginRunsTheRoleFormatAndCompanyStatements) {
    TDataModule_Library module;
    auto params = module.Database1.params();
    // Changed on a copy and set back before any statement runs, so that the login's company
    // statement uses 2.
    params.set("DEFAULT COMPANY", "2");
    module.Database1.setParams(params);
    EXPECT_EQ(UsuarioAtual(), "VORDA$ADMIN");  // the first statement logs in
    EXPECT_EQ(state(module).variables["ROLE"].toString(), "VORDA_USER");
    EXPECT_EQ(state(module).dateFormat, "DD/MM/YYYY");
    // The company from DEFAULT COMPANY is set by the login, and SetEmpresa changes it afterwards.
    EXPECT_EQ(EmpresaAtual(), db::Variant(2));
    module.SetEmpresa(1);
    EXPECT_EQ(EmpresaAtual(), db::Variant(1));
}

TEST_F(DataModule, AnAdoptedHandleGetsNoStatementsFromTheModule) {
    TDataModule_Library module;
    db::DatabaseHandle* host =
        db::EngineSession::defaultSession().openDatabase({"SERVER NAME=" + file.path()});
    module.Database1.adoptHandle(host);
    UsuarioAtual();
    // An adopted handle keeps the engine's defaults: no ROLE variable and the DD-MON-RR date
    // format.
    EXPECT_FALSE(state(module).variables.contains("ROLE"));
    EXPECT_EQ(state(module).dateFormat, "DD-MON-RR");
    module.Database1.close();
    db::EngineSession::defaultSession().closeDatabase(host);
}

TEST_F(DataModule, AWrongRolePasswordFailsTheStatementButKeepsTheLogin) {
    // The role statement fails with an engine error. The connection stays the module's own, so the
    // next call succeeds as the configured user.
    writeConfig("WRONG");
    TDataModule_Library module;
    EXPECT_THROW(UsuarioAtual(), db::EngineError);
    EXPECT_EQ(module.Database1.state(), db::Database::State::OwnConnection);
    EXPECT_EQ(UsuarioAtual(), "VORDA$ADMIN");
}

TEST_F(DataModule, ARolePasswordWithAQuoteIsRefusedNotSpliced) {
    // A quote in the role password makes the statement fail instead of becoming part of its text.
    writeConfig("AB\" IDENTIFIED BY \"X");
    TDataModule_Library module;
    EXPECT_THROW(UsuarioAtual(), db::EngineError);
}

struct CompanyCase {
    const char* line;  // nullptr: no DEFAULT COMPANY line
    double expected;
};

// A translation file beside the host that cannot be read as one (a folder of
// that name, bytes that are no text) leaves the built-in texts: the module loads.
TEST_F(DataModule, AnUnreadableTranslationFileLeavesTheBuiltInTexts) {
    // A folder is made at the translation file's path. The assertion before it makes sure no real
    // file is there, because rmdir at the end removes only an empty folder.
    const QString path =
        QCoreApplication::applicationDirPath() + QStringLiteral("/traducaodevexpress.ini");
    ASSERT_FALSE(QFileInfo::exists(path)) << "a translation file is already there";
    ASSERT_TRUE(QDir().mkdir(path));
    EXPECT_NO_THROW({
        TDataModule_Library module;
        EXPECT_FALSE(module.cxLocalizer.active);
    });
    QDir().rmdir(path);
}

TEST(DefaultCompany, ReadWithTheModulesDecimalSeparator) {
    // With the default comma separator: no line, an empty value, non-numeric text and "1.5" all
    // give 1; "2,5" gives 2.5; " 3 " gives 3, spaces ignored.
    const CompanyCase cases[] = {{nullptr, 1}, {"", 1},      {"abc", 1}, {"1.5", 1},
                                 {"2", 2},     {"2,5", 2.5}, {" 3 ", 3}};
    for (const auto& c : cases) {
        db::ParameterList list{"LANGUAGE=1"};
        if (c.line) {
            list.add(std::string("DEFAULT COMPANY=") + c.line);
        }
        EXPECT_DOUBLE_EQ(TDataModule_Library::defaultCompany(list), c.expected)
            << (c.line ? c.line : "(none)");
    }
    // With a point as separator "1.5" reads 1.5; the next line puts the defaults back.
    ui::formatSettings().decimalSeparator = QLatin1Char('.');
    EXPECT_DOUBLE_EQ(TDataModule_Library::defaultCompany({"DEFAULT COMPANY=1.5"}), 1.5);
    ui::formatSettings() = {};
}

TEST(Localizer, SelectsTheFilesSecondLanguage) {
    TempDatabase scratch;
    const std::string path = scratch.path() + ".ini";
    // Two language sections. The second, at index 1, is selected, and its text is the one kept.
    std::ofstream(path)
        << "[English]\nsdxGridNoData=<No data>\n[Português (Brasil)]\nsdxGridNoData=<Sem dados>\n";
    TcxLocalizer localizer;
    localizer.loadFromFile(QString::fromStdString(path));
    EXPECT_TRUE(localizer.active);
    EXPECT_EQ(localizer.languageIndex, 1);
    EXPECT_EQ(localizer.texts.at("sdxGridNoData"), "<Sem dados>");
    std::remove(path.c_str());
    TcxLocalizer missing;
    // A missing file throws an engine error, not a silent inactive localizer.
    EXPECT_THROW(missing.loadFromFile("/nonexistent/traducaodevexpress.ini"), db::EngineError);
}

}  // namespace
