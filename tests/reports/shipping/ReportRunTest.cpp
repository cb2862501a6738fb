#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

#include <sqlite3.h>

#include "forms/NumEdit.h"
#include "lookup/LookupForms.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "platform/ui/RadioGroup.h"
#include "printing/U_Preview.h"
#include "reports/shipping/U_RExpedicaoV2.h"
#include "support/ShippingReportPlant.h"
#include "support/StandinFile.h"
#include "support/TempDatabase.h"

namespace {

// The report form on the hand-made plant of the report's rows, as GERENTE in
// company 1 (region mode): manifest 10 carries orders 1 and 2.
class ReportRun : public testing::Test {
protected:
    TempDatabase file;
    standin::DeploymentSettings secrets = makeStandinFile(
        file.path(),
        std::string(shipping_plant::kPlant) +
            "INSERT INTO \"VORDA.PERMISSAO_EMPRESA\" VALUES ('GERENTE', 1), ('GERENTE', 2);");
    db::Database database;
    QTemporaryDir work;
    std::shared_ptr<ui::ScriptedMessages> messages = std::make_shared<ui::ScriptedMessages>();
    std::unique_ptr<TF_PesquisaGlobal5> lookup = std::make_unique<TF_PesquisaGlobal5>();
    std::unique_ptr<TF_RExpedicaoV2> form;
    std::vector<std::string> errors;

    void SetUp() override {
        database.setDatabaseName("Data_Base");
        database.setParams({"SERVER NAME=" + file.path(), "USER NAME=GERENTE",
                            "PASSWORD=" + secrets.demoUsersPassword});
        run("BEGIN VORDA.SET_NLS_PARAMETERS; END;");
        run("BEGIN VORDA.PKG_VORDA.SET_EMPRESA(1); END;");
        ui::setMessages(messages);
        ui::Application::setExceptionHandler([this](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                errors.emplace_back(e.what());
            }
        });
        F_PesquisaGlobal5 = lookup.get();
        qputenv("VORDA_PRINT_FILE", work.filePath("impresso.pdf").toUtf8());
        form = std::make_unique<TF_RExpedicaoV2>();
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->builder().get<TNumEdit>("nEdit1").setValue(10);
    }

    void TearDown() override {
        form.reset();
        F_PesquisaGlobal5 = nullptr;
        ui::setMessages(nullptr);
        ui::Application::setExceptionHandler(nullptr);
        qunsetenv("VORDA_PRINT_FILE");
        EXPECT_TRUE(errors.empty()) << errors.front();
    }

    static void run(const std::string& sql) {
        db::Query query;
        query.setDatabaseName("Data_Base");
        query.sql().setText(sql);
        query.execSQL();
    }

    void click(const char* button) {
        QTest::mouseClick(&form->builder().get<QToolButton>(button), Qt::LeftButton);
    }

    // The printed file's text, as pdftotext lays it out.
    QString printedText() {
        QProcess text;
        text.start("pdftotext", {"-layout", work.filePath("impresso.pdf"), "-"});
        EXPECT_TRUE(text.waitForFinished(30000));
        return QString::fromUtf8(text.readAllStandardOutput());
    }
};

// Weights of manifest 10 (worked out in the report's rows): 10 + 25 + 30 + 25
// for order 1 and 15 for order 2, 105 in all.
TEST_F(ReportRun, ImprimePrintsTheAnalyticLayoutWithItsHeaderAndTotals) {
    click("B_Imprime");
    ASSERT_TRUE(messages->shown.empty()) << messages->shown.front().text.toStdString();
    const QString printed = printedText();
    EXPECT_TRUE(printed.contains("Conferência de Expedição - Analítico")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("Usuário: GERENTE"));
    EXPECT_TRUE(printed.contains("Frigorífico Um"));
    EXPECT_TRUE(printed.contains("Total do Pedido"));
    EXPECT_TRUE(printed.contains("105,000") || printed.contains("105.000"))
        << printed.toStdString();
    EXPECT_TRUE(printed.contains("90,000") || printed.contains("90.000"));  // order 1
    EXPECT_TRUE(printed.contains("<Todas>"));                               // unused rows
    EXPECT_EQ(form->chosenReport(), form->ppAnalitico.get());
}

TEST_F(ReportRun, VisualizaShowsThePreviewOwnedByTheFormAndReturnsWhenItCloses) {
    int pages = 0;
    QPointer<TF_Preview> shown;
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [&, poll] {
        auto* preview = qobject_cast<TF_Preview*>(QApplication::activeModalWidget());
        if (!preview || preview->ppViewer1->generating() || preview->ppViewer1->pageCount() == 0) {
            return;
        }
        poll->stop();
        poll->deleteLater();
        pages = preview->ppViewer1->pageCount();
        shown = preview;
        EXPECT_EQ(preview->parent(), form.get());
        EXPECT_EQ(F_Preview, preview);
        preview->close();
    });
    poll->start(10);
    click("B_Visualiza");
    EXPECT_GE(pages, 1);
    EXPECT_EQ(F_Preview, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());  // released once the run ended
    EXPECT_FALSE(QFile::exists(work.filePath("impresso.pdf")));
}

TEST_F(ReportRun, SyntheticByOrderPrintsTheOrderInTheBreakHeader) {
    form->builder().get<ui::RadioGroup>("rgTipoImpressaoNovo").setItemIndex(1);
    form->builder().get<ui::RadioGroup>("rdgQuebra").setItemIndex(1);
    click("B_Imprime");
    const QString printed = printedText();
    EXPECT_TRUE(printed.contains("Conferência de Expedição - Sintético")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("Pedido:"));
    EXPECT_TRUE(printed.contains("105,000") || printed.contains("105.000"));
}

// The slaughter-lot summary's view is gone: the run fails on the database. The
// error reaches the application, nothing is printed or left open, and the
// buttons work again.
TEST_F(ReportRun, ADatabaseErrorMidRunReachesTheHandlerAndFreesTheButtons) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.path().c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "DROP VIEW \"VORDA_VEN.V_LOTE_ABATE_ROMANEIO\"", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    click("B_Imprime");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "ORA-00942: table or view does not exist");
    EXPECT_FALSE(QFile::exists(work.filePath("impresso.pdf")));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    errors.clear();
    form->builder().get<TNumEdit>("nEdit1").setValue(99);
    click("B_Imprime");  // the guard let the second run through
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].text, "Não há nada para Imprimir!!!");
}

TEST_F(ReportRun, APrintingFailureReachesTheHandlerAndFreesTheButtons) {
    if (!QPrinterInfo::defaultPrinter().isNull()) {
        GTEST_SKIP() << "this machine has a printer";
    }
    qputenv("VORDA_PRINT_FILE", "/nonexistent-folder/impresso.pdf");
    click("B_Imprime");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("/nonexistent-folder/impresso.pdf"), std::string::npos) << errors[0];
    errors.clear();
    qputenv("VORDA_PRINT_FILE", work.filePath("impresso.pdf").toUtf8());
    click("B_Imprime");
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(QFile::exists(work.filePath("impresso.pdf")));
}

TEST_F(ReportRun, AnEmptyResultNeitherPrintsNorPreviews) {
    form->builder().get<TNumEdit>("nEdit1").setValue(99);
    click("B_Imprime");
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].text, "Não há nada para Imprimir!!!");
    EXPECT_FALSE(QFile::exists(work.filePath("impresso.pdf")));
}

}  // namespace
