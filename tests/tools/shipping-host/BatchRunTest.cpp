#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "printing/WorkbookReader.h"
#include "support/PlantSession.h"
#include "support/ShippingReportPlant.h"
#include "support/StandinFile.h"
#include "support/TempDatabase.h"

namespace {

// The batch report of shipping-host on the hand-made plant of the report's
// rows: manifest 10 (company 1) carries 105 kg in six printed boxes of
// quantity 1, 1, 1, 2, 2 and 1. The analytic layout prints boxes 101 and 106 as
// one (their numbers differ only after the 15th character) of quantity 1.
class BatchRun : public testing::Test {
protected:
    TempDatabase file;
    standin::DeploymentSettings secrets = makeStandinFile(
        file.path(),
        std::string(shipping_plant::kPlant) +
            "INSERT INTO \"VORDA.PERMISSAO_EMPRESA\" VALUES ('GERENTE', 1), ('GERENTE', 2);");
    QTemporaryDir work;

    struct Run {
        int status = -1;
        QString out;
        QString err;
    };

    QString pdf() const { return work.filePath("expedicao.pdf"); }

    // The host's options after the database and the user (a later one wins).
    Run run(QStringList reportOptions, const QStringList& hostOptions = {}) {
        QProcess host;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("VORDA_DB_PASSWORD", QString::fromStdString(secrets.demoUsersPassword));
        environment.remove("QT_QPA_PLATFORM");  // the batch run needs no display of its own
        environment.remove("DISPLAY");
        host.setProcessEnvironment(environment);
        host.start(SHIPPING_HOST,
                   QStringList{"--db", QString::fromStdString(file.path()), "--user", "GERENTE"} +
                       hostOptions + QStringList{"report"} + reportOptions);
        EXPECT_TRUE(host.waitForFinished(60000));
        return {host.exitCode(), QString::fromUtf8(host.readAllStandardOutput()),
                QString::fromUtf8(host.readAllStandardError())};
    }

    QString printedText() const {
        QProcess text;
        text.start("pdftotext", {"-layout", pdf(), "-"});
        EXPECT_TRUE(text.waitForFinished(30000));
        return QString::fromUtf8(text.readAllStandardOutput());
    }
};

TEST_F(BatchRun, PrintsTheChosenLayoutIntoThePdfAndSaysHowManyPages) {
    const struct {
        QStringList options;
        const char* heading;
        const char* summary;
    } cases[] = {
        {{"--manifest", "10"},
         "Conferência de Expedição - Analítico",
         ": 1 page, 7 boxes, 105.000 kg net\n"},
        {{"--manifest", "10", "--synthetic", "--break", "order", "--title", "Embarque do dia"},
         "Embarque do dia",
         ": 1 page, 8 boxes, 105.000 kg net\n"},
        {{"--movement", "16/03/2023 00:00", "17/03/2023 12:00"},
         "Conferência de Expedição - Analítico",
         ": 1 page, 7 boxes, 105.000 kg net\n"},
    };
    for (const auto& c : cases) {
        QFile::remove(pdf());
        const Run r = run(c.options + QStringList{"--pdf", pdf()});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.out.toStdString(), (pdf() + c.summary).toStdString());
        const QString printed = printedText();
        EXPECT_TRUE(printed.contains(c.heading)) << printed.toStdString();
        EXPECT_TRUE(printed.contains("105,000")) << printed.toStdString();
    }
}

// What the form refuses ends the run with its message and no file.
TEST_F(BatchRun, ARefusedRunExitsWithOneAndTheFormsMessage) {
    const struct {
        QStringList options;
        const char* message;
    } cases[] = {
        {{"--manifest", "99"}, "Não há nada para Imprimir!!!"},
        {{}, "É Necessário escolher uma das opções!!!"},
        {{"--production", "02/01/2023", "01/01/2023"}, "Data de Produção Inválida!!!"},
        {{"--manifest", "10", "--lines", "1,,2"},
         "Lista de Linhas Inválida: informe os códigos separados por vírgula!!!"},
        {{"--company", "3", "--manifest", "10"}, "the user may not see company 3"},
    };
    for (const auto& c : cases) {
        const Run r = run(c.options + QStringList{"--pdf", pdf()});
        EXPECT_EQ(r.status, 1) << c.message;
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf())) << c.message;
    }
}

TEST_F(BatchRun, AWrongCommandLineExitsWithTwoBeforeTouchingTheDatabase) {
    const struct {
        QStringList options;
        const char* message;
    } cases[] = {
        {{"--manifest", "dez", "--pdf", "x.pdf"}, "--manifest needs a whole number"},
        {{"--manifest", "10"}, "--pdf names the file"},
        {{"--manifest", "10", "--break", "order", "--pdf", "x.pdf"},
         "--break goes with --synthetic"},
        {{"--movement", "16/03/2023", "17/03/2023", "--pdf", "x.pdf"}, "\"DD/MM/YYYY HH:MM\""},
        {{"--packing", "31/02/2023", "01/03/2023", "--pdf", "x.pdf"}, "DD/MM/YYYY"},
        {{"--colour", "red", "--pdf", "x.pdf"}, "unknown option --colour"},
        {{"--pdf"}, "--pdf needs a value"},
    };
    for (const auto& c : cases) {
        const Run r = run(c.options);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
    }
}

// Each of the host's values becomes one connection parameter or hand-off row: a
// control character, which would add settings of its own, is a wrong command
// line; a server name's password is never shown, even in a malformed one.
TEST_F(BatchRun, ValuesThatWouldAddSettingsOrShowAPasswordAreRefused) {
    const QString plant = QString::fromStdString(file.path());
    const struct {
        QStringList options;
        int status;
        const char* message;
    } cases[] = {
        {{"--user", "GERENTE\nMMAP SIZE=0"}, 2, "--user must not contain control characters"},
        {{"--db", plant + "\nUSER NAME=VORDA$ADMIN"},
         2,
         "--db must not contain control characters"},
        {{"--company", "1\r\nLANGUAGE=3"}, 2, "--company must not contain control characters"},
        {{"--language", "3\x1b"}, 2, "--language must not contain control characters"},
        {{"--db", "postgresql://ana:S3nha@[::1/plant"}, 3, "must not carry a password"},
        {{"--db", "postgresql://ana:S3%ZZnha@host/plant"}, 3, "must not carry a password"},
    };
    for (const auto& c : cases) {
        const Run r = run(QStringList{"--manifest", "10", "--pdf", pdf()}, c.options);
        EXPECT_EQ(r.status, c.status) << c.message;
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains("S3")) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf())) << c.message;
    }
}

// The program's own options are its own: the toolkit has a -plugin option too,
// and must not take this one.
TEST_F(BatchRun, ThePluginOptionNamesTheModuleToLoad) {
    QProcess host;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VORDA_DB_PASSWORD", QString::fromStdString(secrets.demoUsersPassword));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    host.setProcessEnvironment(environment);
    host.start(SHIPPING_HOST, {"--db", QString::fromStdString(file.path()), "--plugin",
                               work.filePath("no-such-module.so")});
    ASSERT_TRUE(host.waitForFinished(60000));
    EXPECT_EQ(host.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(host.readAllStandardError()).contains("no-such-module.so"));
}

// The rows go to the workbook as the export dialog writes them: sheet
// "Relatório" with a header and one row per row of the report's query, five
// for manifest 10 (its six boxes, 101 and 106 as one), 105 kg in all.
TEST_F(BatchRun, TheReportsRowsGoToTheWorkbookToo) {
    const QString xlsx = work.filePath("expedicao.xlsx");
    const Run r = run({"--manifest", "10", "--pdf", pdf(), "--xlsx", xlsx});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.endsWith(xlsx + ": 5 rows\n")) << r.out.toStdString();
    EXPECT_TRUE(QFile::exists(pdf()));
    READ_WORKBOOK_OR_SKIP(book, xlsx);
    EXPECT_EQ(book.sheets, (std::vector<std::string>{"Relatório", "Sheet2"}));
    double weight = 0;
    int weightColumn = 0;
    int lastRow = 0;
    for (const ReadCell& cell : book.cells) {
        if (cell.row == 1 && cell.value == QJsonValue("PESO")) {
            weightColumn = cell.column;
        } else if (cell.row > 1 && cell.column == weightColumn) {
            weight += cell.value.toDouble();
        }
        lastRow = std::max(lastRow, cell.row);
    }
    EXPECT_EQ(lastRow, 6);
    EXPECT_EQ(weight, 105);
}

TEST_F(BatchRun, AWorkbookThatCannotBeWrittenExitsWithThreeAndLeavesNone) {
    const Run r = run({"--manifest", "10", "--pdf", pdf(), "--xlsx", work.filePath("nada/x.xlsx")});
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(r.err.contains("nada/x.xlsx")) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(work.filePath("nada")));
}

TEST_F(BatchRun, ADatabaseErrorExitsWithThreeAndTheDatabasesMessage) {
    plant_session::dropView(file.path(), "VORDA_VEN.V_LOTE_ABATE_ROMANEIO");
    const Run r = run({"--manifest", "10", "--pdf", pdf()});
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(r.err.contains("ORA-00942: table or view does not exist")) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(pdf()));
}

}  // namespace
