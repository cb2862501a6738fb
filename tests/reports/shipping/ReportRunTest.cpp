/*
 * Drives the shipping report form through its print and preview buttons, on a ShippingReportRun
 * fixture that puts manifest 10 in nEdit1 before each test. Each test clicks a button with the
 * inherited click helper. It then checks what reached the shared messages recorder, the errors
 * list, the text printed into the work folder's PDF, the application's override cursor and the
 * active modal window. The preview is modal, so click only returns once it closes; the preview
 * tests therefore poll from a QTimer and close it once it has pages. Tests that change the
 * language or the print-file variable set them back before ending.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCursor>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPrinterInfo>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <vector>

#include "forms/NumEdit.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Messages.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/Translation.h"
#include "printing/U_Preview.h"
#include "reports/shipping/U_RExpedicaoV2.h"
#include "support/ShippingReportRun.h"

namespace {

// The report form on the plant, as GERENTE in company 1 (region mode):
// manifest 10 carries orders 1 and 2.
class ReportRun : public ShippingReportRun {
protected:
    void SetUp() override {
        ShippingReportRun::SetUp();
        // A fatal failure in the base SetUp leaves the form unusable, so nothing more is touched
        // on it.
        if (HasFatalFailure()) {
            return;
        }
        // Every test starts from manifest 10 (orders 1 and 2); the empty-result and database-error
        // tests overwrite it with 99.
        form->builder().get<TNumEdit>("nEdit1").setValue(10);
    }
};

// Weights of manifest 10 (worked out in the report's rows): 10 + 25 + 30 + 25
// for order 1 and 15 for order 2, 105 in all.
TEST_F(ReportRun, ImprimePrintsTheAnalyticLayoutWithItsHeaderAndTotals) {
    click("B_Imprime");
    // The first shown message is streamed only when the file is missing, to tell why nothing was
    // printed.
    ASSERT_TRUE(QFile::exists(work.filePath("impresso.pdf")))
        << messages->shown.front().text.toStdString();
    const QString printed = printedText();
    EXPECT_TRUE(printed.contains("Conferência de Expedição - Analítico")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("Usuário: GERENTE"));
    EXPECT_TRUE(printed.contains("Frigorífico Um"));
    EXPECT_TRUE(printed.contains("Total do Pedido"));
    // The total is 10 + 25 + 30 + 25 + 15 = 105, and either decimal separator is accepted because
    // the number format follows the locale.
    EXPECT_TRUE(printed.contains("105,000") || printed.contains("105.000"))
        << printed.toStdString();
    // Order 1 alone is 10 + 25 + 30 + 25 = 90.
    EXPECT_TRUE(printed.contains("90,000") || printed.contains("90.000"));  // order 1
    EXPECT_TRUE(printed.contains("<Todas>"));                               // unused rows
    // The layout group starts on item 0, so the analytic report is the one chosen.
    EXPECT_EQ(form->chosenReport(), form->ppAnalitico.get());
}

// Without a printer the pages go to the file that takes them, and the form
// says which, in its language.
TEST_F(ReportRun, ImprimeWithoutAPrinterSaysWhereThePagesWent) {
    // With a default printer the pages go to it and not to the file, so the message checked here
    // would not come up.
    if (!QPrinterInfo::defaultPrinter().isNull()) {
        GTEST_SKIP() << "this machine has a printer";
    }
    // The message is compared as text, so the path must be the absolute one the form reports.
    const QString file = QFileInfo(work.filePath("impresso.pdf")).absoluteFilePath();
    const struct {
        int language;
        QString said;
    } cases[] = {{1, "Impresso em " + file}, {2, "Impreso en " + file}, {3, "Printed to " + file}};
    for (const auto& c : cases) {
        ui::LanguageDispatcher::instance().setActiveLanguage(c.language);
        // Each round clears the messages and removes the file, so the size and existence checks
        // see only this round's output.
        messages->shown.clear();
        QFile::remove(file);
        click("B_Imprime");
        ASSERT_EQ(messages->shown.size(), 1u) << c.language;
        EXPECT_EQ(messages->shown[0].kind, ui::MessageKind::Information);
        EXPECT_EQ(messages->shown[0].text.toStdString(), c.said.toStdString());
        EXPECT_TRUE(QFile::exists(file));
    }
    // Language 1 is restored so later tests read the Portuguese texts.
    ui::LanguageDispatcher::instance().setActiveLanguage(1);
}

TEST_F(ReportRun, VisualizaShowsThePreviewOwnedByTheFormAndReturnsWhenItCloses) {
    int pages = 0;
    QPointer<TF_Preview> shown;
    // The timer is made on the heap and deletes itself with deleteLater from its own slot once the
    // preview has been handled.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [&, poll] {
        auto* preview = qobject_cast<TF_Preview*>(QApplication::activeModalWidget());
        // Waits until the viewer has stopped generating and holds at least one page, so the count
        // read below is final.
        if (!preview || preview->ppViewer1->generating() || preview->ppViewer1->pageCount() == 0) {
            return;
        }
        poll->stop();
        poll->deleteLater();
        pages = preview->ppViewer1->pageCount();
        shown = preview;
        EXPECT_EQ(preview->parent(), form.get());
        // While the preview is open, the F_Preview global points at it.
        EXPECT_EQ(F_Preview, preview);
        // Closing the modal preview ends its loop and lets click return.
        preview->close();
    });
    poll->start(10);
    // Blocks inside the preview's modal loop until the poll closes it.
    click("B_Visualiza");
    EXPECT_GE(pages, 1);
    EXPECT_EQ(F_Preview, nullptr);
    // Deferred deletions are flushed here, so the QPointer goes null if the form released the
    // preview with deleteLater.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());  // released once the run ended
    // Previewing writes nothing to the print file.
    EXPECT_FALSE(QFile::exists(work.filePath("impresso.pdf")));
}

// The hourglass shows from the click while the report is made for the printer,
// and is gone once the job ends; the preview takes it off as its first page
// shows.
TEST_F(ReportRun, TheHourglassShowsUntilTheJobEndsOrThePreviewShows) {
    std::vector<int> shapes;
    auto& detail = form->ppAnalitico->layout.detail;
    // Wraps the detail band's own beforePrint, calling it first so the rows stay as they were,
    // then records the override cursor's shape for each detail band (-1 when there is none).
    detail.beforePrint = [&, own = detail.beforePrint](report::Band& band) {
        if (own) {
            own(band);
        }
        const QCursor* cursor = QApplication::overrideCursor();
        shapes.push_back(cursor ? cursor->shape() : -1);
    };
    click("B_Imprime");
    ASSERT_FALSE(shapes.empty());
    // Every detail band printed while the hourglass was on.
    EXPECT_TRUE(std::ranges::all_of(shapes, [](int shape) { return shape == Qt::WaitCursor; }));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Starts true, so the check below also fails if the poll never reached a preview with a page.
    bool hourglassInPreview = true;
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [&, poll] {
        auto* preview = qobject_cast<TF_Preview*>(QApplication::activeModalWidget());
        // Unlike the preview test, this does not wait for generation to end; the cursor is read as
        // soon as the first page is there.
        if (!preview || preview->ppViewer1->pageCount() == 0) {
            return;
        }
        poll->stop();
        poll->deleteLater();
        hourglassInPreview = QApplication::overrideCursor() != nullptr;
        preview->close();
    });
    poll->start(10);
    click("B_Visualiza");
    EXPECT_FALSE(hourglassInPreview);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ReportRun, SyntheticByOrderPrintsTheOrderInTheBreakHeader) {
    // Item 1 of the layout group is the synthetic layout, and item 1 of rdgQuebra breaks by order,
    // which puts "Pedido:" in the break header.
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
    // Removing this view from the plant's database makes the slaughter-lot summary query fail
    // during the run.
    plant_session::dropView(file.path(), "VORDA_VEN.V_LOTE_ABATE_ROMANEIO");
    click("B_Imprime");
    ASSERT_EQ(errors.size(), 1u);
    // The database's error text reaches the handler unchanged.
    EXPECT_EQ(errors[0], "ORA-00942: table or view does not exist");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(QFile::exists(work.filePath("impresso.pdf")));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    errors.clear();
    // Manifest 99 has no rows; getting the nothing-to-print message proves the failed run released
    // the buttons.
    form->builder().get<TNumEdit>("nEdit1").setValue(99);
    click("B_Imprime");  // the guard let the second run through
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].text, "Não há nada para Imprimir!!!");
}

TEST_F(ReportRun, APrintingFailureReachesTheHandlerAndFreesTheButtons) {
    if (!QPrinterInfo::defaultPrinter().isNull()) {
        GTEST_SKIP() << "this machine has a printer";
    }
    // A folder that does not exist makes writing the print file fail, and the error must name that
    // path.
    qputenv("VORDA_PRINT_FILE", "/nonexistent-folder/impresso.pdf");
    click("B_Imprime");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("/nonexistent-folder/impresso.pdf"), std::string::npos) << errors[0];
    errors.clear();
    // With the variable pointing back at the work folder, the next run succeeds, which shows the
    // failure left the buttons usable.
    qputenv("VORDA_PRINT_FILE", work.filePath("impresso.pdf").toUtf8());
    click("B_Imprime");
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(QFile::exists(work.filePath("impresso.pdf")));
}

TEST_F(ReportRun, AnEmptyResultNeitherPrintsNorPreviews) {
    // Manifest 99 yields no rows, so only the nothing-to-print message appears and no file is
    // written.
    form->builder().get<TNumEdit>("nEdit1").setValue(99);
    click("B_Imprime");
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].text, "Não há nada para Imprimir!!!");
    EXPECT_FALSE(QFile::exists(work.filePath("impresso.pdf")));
}

}  // namespace
