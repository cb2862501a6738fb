#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

#include "forms/NumEdit.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "printing/C_Print_Form5.h"
#include "printing/U_Preview.h"
#include "support/ReportFixtures.h"

namespace {

using namespace reportfixtures;

// A 200-row report (eight pages) counting its generations, shown in the
// preview window; `whileShown` runs once the window is up and active.
class PreviewWindow : public testing::Test {
protected:
    Rows rows{numbered(200)};
    report::Report report;
    int generations = 0;
    TF_Preview preview;

    void SetUp() override {
        report.layout = layout();
        report.layout.beforePrint = [this] { ++generations; };
        report.data = &rows;
    }

    // Runs `step` once the window is shown and the report generated. The
    // generation lets events through, so a step that arrives during it waits
    // for a later turn instead of blocking it.
    void whenGenerated(const std::function<void()>& step) {
        QTimer::singleShot(10, [this, step] {
            if (!preview.isActiveWindow() || preview.ppViewer1->generating() ||
                preview.ppViewer1->pageCount() == 0) {
                whenGenerated(step);
                return;
            }
            step();
        });
    }

    void run(const std::function<void()>& whileShown) {
        bool ran = false;
        whenGenerated([&] {
            whileShown();
            ran = true;
            preview.close();
        });
        preview.Execute(report);
        EXPECT_TRUE(ran);
    }

    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    }

    int page() const { return static_cast<int>(preview.NumEdit1->value()); }
    QScrollBar* vertical() const { return preview.ppViewer1->verticalScrollBar(); }
};

TEST_F(PreviewWindow, GeneratesOnceAShowingEvenWhenThePageBoxRegainsTheFocus) {
    run([&] {
        EXPECT_EQ(preview.ppViewer1->pageCount(), 8);
        EXPECT_TRUE(preview.NumEdit1->hasFocus());
        EXPECT_EQ(preview.L_Status->text(), "Página 1 de 8");
        EXPECT_EQ(preview.FerloxComboBox1->currentText(), "Largura da Página");
        key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(preview.FerloxComboBox1->hasFocus());
        key(Qt::Key_G, Qt::ControlModifier);
        EXPECT_TRUE(preview.NumEdit1->hasFocus());
    });
    EXPECT_EQ(generations, 1);  // one generation, in one pass
    generations = 0;
    run([] {});  // a new showing generates again
    EXPECT_EQ(generations, 1);
}

TEST_F(PreviewWindow, ThePageBoxFollowsTheButtonsTheKeysAndTheViewer) {
    run([&] {
        EXPECT_EQ(page(), 1);
        QTest::mouseClick(preview.SpeedButton5, Qt::LeftButton);
        EXPECT_EQ(page(), 2);
        QTest::mouseClick(preview.SpeedButton6, Qt::LeftButton);
        EXPECT_EQ(page(), 8);
        QTest::mouseClick(preview.SpeedButton4, Qt::LeftButton);
        EXPECT_EQ(page(), 7);
        QTest::mouseClick(preview.SpeedButton3, Qt::LeftButton);
        EXPECT_EQ(page(), 1);
        preview.ppViewer1->gotoPage(4);
        EXPECT_EQ(page(), 4);
        EXPECT_EQ(preview.L_Status->text(), "Página 4 de 8");
        auto* vertical = preview.ppViewer1->verticalScrollBar();
        vertical->setValue(0);
        key(Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(preview.ppViewer1->absolutePageNo(), 8);
        EXPECT_EQ(page(), 8);
        EXPECT_EQ(vertical->value(), vertical->maximum());  // the last page's end
        key(Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(page(), 1);
        EXPECT_EQ(vertical->value(), 0);  // the first page's top
        // A typed page beyond either end shows the nearest page, and the box says so.
        const struct {
            const char* typed;
            int shown;
        } pages[] = {{"6", 6}, {"99", 8}, {"0", 1}, {"-3", 1}};
        for (const auto& p : pages) {
            preview.ppViewer1->gotoPage(4);
            preview.NumEdit1->selectAll();
            QTest::keyClicks(preview.NumEdit1, p.typed);
            key(Qt::Key_Return);
            EXPECT_EQ(preview.ppViewer1->absolutePageNo(), p.shown) << p.typed;
            EXPECT_EQ(page(), p.shown) << p.typed;
        }
    });
}

TEST_F(PreviewWindow, PageKeysScrollAndCrossPagesAtTheEdges) {
    run([&] {
        ASSERT_GT(vertical()->maximum(), 10 * vertical()->singleStep());
        const int bottom = vertical()->maximum();
        key(Qt::Key_Down);
        EXPECT_EQ(vertical()->value(), vertical()->singleStep());
        key(Qt::Key_Up);
        EXPECT_EQ(vertical()->value(), 0);
        key(Qt::Key_PageDown);
        EXPECT_EQ(vertical()->value(), 10 * vertical()->singleStep());
        EXPECT_EQ(page(), 1);
        key(Qt::Key_End);  // without Ctrl: scrolls only
        EXPECT_EQ(vertical()->value(), bottom);
        EXPECT_EQ(page(), 1);
        key(Qt::Key_PageDown);  // at the bottom: the next page from its top
        EXPECT_EQ(page(), 2);
        EXPECT_EQ(vertical()->value(), 0);
        key(Qt::Key_PageUp);  // at the top: the previous page from its bottom
        EXPECT_EQ(page(), 1);
        EXPECT_EQ(vertical()->value(), bottom);
        key(Qt::Key_Home);
        EXPECT_EQ(vertical()->value(), 0);
        EXPECT_EQ(page(), 1);
        key(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);  // not exactly Ctrl
        EXPECT_EQ(page(), 1);
        EXPECT_EQ(vertical()->value(), bottom);
    });
}

TEST_F(PreviewWindow, ZoomListTextsAndTheirSettings) {
    run([&] {
        QStringList texts;
        for (int i = 0; i < preview.FerloxComboBox1->count(); ++i) {
            texts << preview.FerloxComboBox1->itemText(i);
        }
        EXPECT_EQ(texts, (QStringList{"Largura da Página", "Página Inteira", "Tamanho Normal",
                                      "10%", "25%", "50%", "75%", "100%", "150%"}));
        // Each change through the keyboard sends the focus back to the page box.
        const auto choose = [&](int index) {
            while (preview.FerloxComboBox1->currentIndex() != index) {
                key(Qt::Key_Z, Qt::ControlModifier);
                EXPECT_TRUE(preview.FerloxComboBox1->hasFocus());
                key(preview.FerloxComboBox1->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
                EXPECT_TRUE(preview.NumEdit1->hasFocus());
            }
            return preview.ppViewer1->pixelsPerMillimetre();
        };
        const double pageWidth = preview.ppViewer1->pixelsPerMillimetre();
        const double wholePage = choose(1);
        EXPECT_LT(wholePage, pageWidth);
        const double normal = choose(2);
        EXPECT_DOUBLE_EQ(choose(7), normal);
        EXPECT_DOUBLE_EQ(choose(3), normal / 10);
        EXPECT_DOUBLE_EQ(choose(8), normal * 1.5);
        EXPECT_DOUBLE_EQ(choose(0), pageWidth);
    });
}

// Ctrl+P prints, and the status names the file the pages went to: a path too
// long for the strip is cut in the middle, so the file's name still shows.
TEST_F(PreviewWindow, CtrlPPrintsTheShownReportAndEscCloses) {
    if (!QPrinterInfo::defaultPrinter().isNull()) {
        GTEST_SKIP() << "this machine has a printer";
    }
    QTemporaryDir dir;
    const QString folder = dir.filePath(QString(150, 'x'));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath("impressao.pdf");
    report::printerSettings().fileWithoutPrinter = path;
    bool closedByEsc = false;
    whenGenerated([&] {
        const int width = preview.width();
        key(Qt::Key_P, Qt::ControlModifier);
        const QString shown = preview.L_Status->text();
        EXPECT_EQ(preview.L_Status->toolTip().toStdString(), "Impresso em " + path.toStdString());
        EXPECT_TRUE(shown.startsWith("Impresso em /") && shown.endsWith("/impressao.pdf") &&
                    shown.contains(QChar(0x2026)))
            << shown.toStdString();
        EXPECT_LE(preview.L_Status->fontMetrics().horizontalAdvance(shown),
                  preview.L_Status->parentWidget()->width());
        EXPECT_EQ(preview.width(), width);
        EXPECT_TRUE(preview.findChildren<QProgressDialog*>().isEmpty());
        EXPECT_TRUE(QTest::qWaitForWindowActive(&preview));  // the keys come back to it
        key(Qt::Key_Escape);
        closedByEsc = !preview.isVisible();
        preview.close();
    });
    preview.Execute(report);
    report::printerSettings() = {};
    EXPECT_TRUE(closedByEsc);
    EXPECT_GT(QFileInfo(path).size(), 1000);
    EXPECT_EQ(generations, 1);  // printing the shown pages generates nothing
}

// Printing shows its progress over the preview, and Esc on it cancels the job:
// the file that took the pages before stays as it was, nothing half-written is
// left beside it, and the status says so. The next print is whole.
TEST_F(PreviewWindow, PrintingShowsItsProgressAndEscCancelsIt) {
    if (!QPrinterInfo::defaultPrinter().isNull()) {
        GTEST_SKIP() << "this machine has a printer";
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("impressao.pdf");
    report::printerSettings().fileWithoutPrinter = path;
    QSaveFile before(path);
    ASSERT_TRUE(before.open(QIODevice::WriteOnly));
    before.write("anterior");
    ASSERT_TRUE(before.commit());
    int cancelAt = 3;
    QString shownAtStart;
    QObject::connect(
        preview.ppViewer1, &report::ReportViewer::printProgress, &preview,
        [&](int printed, int total) {
            auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(progress);
            if (printed == 0) {
                shownAtStart =
                    QString("%1 (0..%2)").arg(progress->labelText()).arg(progress->maximum());
            }
            if (printed == cancelAt && printed < total) {
                QTest::keyClick(progress, Qt::Key_Escape);
            }
        });
    const auto file = [&] {
        QFile printed(path);
        return printed.open(QIODevice::ReadOnly) ? printed.readAll() : QByteArray();
    };
    run([&] {
        key(Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(shownAtStart.toStdString(), "Imprimindo página 1 de 8 (0..8)");
        EXPECT_EQ(preview.L_Status->text().toStdString(), "Impressão cancelada");
        EXPECT_EQ(file(), "anterior");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"impressao.pdf"});
        EXPECT_TRUE(preview.findChildren<QProgressDialog*>().isEmpty());
        EXPECT_EQ(preview.ppViewer1->pageCount(), 8);  // the shown report stays
        cancelAt = -1;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
        key(Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(preview.L_Status->text().toStdString(), "Impresso em " + path.toStdString());
        EXPECT_TRUE(file().startsWith("%PDF"));
    });
    report::printerSettings() = {};
    EXPECT_EQ(generations, 1);  // printing generates nothing
}

TEST_F(PreviewWindow, ClosingTheWindowStopsALongGeneration) {
    Rows many(numbered(25000));  // a thousand pages
    report.data = &many;
    int shownPage = 0;  // the page the status names when Esc is pressed
    QObject::connect(preview.ppViewer1, &report::ReportViewer::statusChanged, &preview, [&] {
        static const QRegularExpression generating(QStringLiteral("^Gerando página (\\d+)$"));
        const auto match = generating.match(preview.ppViewer1->status());
        if (shownPage == 0 && match.hasMatch()) {
            shownPage = match.captured(1).toInt();
            QTest::keyClick(&preview, Qt::Key_Escape);
        }
    });
    preview.Execute(report);
    EXPECT_FALSE(preview.isVisible());
    ASSERT_GT(shownPage, 0);
    EXPECT_EQ(preview.ppViewer1->pageCount(), shownPage);  // stopped at the next page
    EXPECT_FALSE(preview.ppViewer1->generating());
}

TEST(PrintFormPreview, ThePreviewWindowIsReleasedAfterShowing) {
    Rows rows(numbered(3));
    report::Report report;
    report.layout = layout();
    report.data = &rows;
    TF_Print_Form5 form;
    QPointer<TF_Preview> shown;
    QTimer::singleShot(0, [&] {
        shown = qobject_cast<TF_Preview*>(QApplication::activeModalWidget());
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->parent(), nullptr);  // owned by the application
        shown->close();
    });
    form.Preview(&form, report);
    ASSERT_TRUE(shown);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(shown);
}

}  // namespace
