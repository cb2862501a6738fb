// A report printed from its form follows its pages in a progress dialog once
// it has run a while (here at once, redrawn at every page); Esc on the dialog
// cancels the job.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "platform/report/Report.h"
#include "printing/ReportJobProgress.h"
#include "support/ReportFixtures.h"

namespace {

using namespace reportfixtures;

constexpr ReportJobTiming kAtOnce{0, 0};

struct PrintedReport {
    QTemporaryDir dir;
    Rows rows{numbered(300)};
    report::Report report;

    PrintedReport() {
        report.layout = layout();
        report.data = &rows;
        report.device = report::OutputDevice::PdfFile;
        report.textFileName = dir.filePath("expedicao.pdf");
    }
};

TEST(ReportJobProgress, ALongJobShowsItsPagesAndEscCancelsIt) {
    QWidget form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    PrintedReport printed;
    QStringList seen;
    printed.report.layout.detail.beforePrint = [&](report::Band&) {
        auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) {
            return;
        }
        if (seen.isEmpty() || seen.last() != dialog->labelText()) {
            seen << dialog->labelText();
        }
        if (dialog->labelText().startsWith("Imprimindo")) {
            QTest::keyClick(dialog, Qt::Key_Escape);
        }
    };
    {
        ReportJobProgress job(&form, kAtOnce);
        printed.report.print(nullptr, job.progress());
    }
    ASSERT_GE(seen.size(), 2);
    EXPECT_TRUE(seen.first().startsWith("Preparando página ")) << seen.first().toStdString();
    EXPECT_TRUE(seen.last().startsWith("Imprimindo página ")) << seen.last().toStdString();
    EXPECT_TRUE(seen.last().contains(" de ")) << seen.last().toStdString();
    EXPECT_TRUE(printed.report.lastGeneration().cancelled);
    EXPECT_TRUE(QDir(printed.dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);  // the dialog went with the job
}

// A job with no form on the screen shows no dialog.
TEST(ReportJobProgress, NoDialogWithoutAFormOnTheScreen) {
    QWidget hidden;
    bool dialogSeen = false;
    PrintedReport printed;
    printed.report.layout.detail.beforePrint = [&](report::Band&) {
        dialogSeen = dialogSeen || QApplication::activeModalWidget() != nullptr;
    };
    {
        ReportJobProgress job(&hidden, kAtOnce);
        printed.report.print(nullptr, job.progress());
    }
    EXPECT_FALSE(dialogSeen);
    EXPECT_FALSE(printed.report.lastGeneration().cancelled);
    EXPECT_TRUE(QFile::exists(printed.report.textFileName));
}

}  // namespace
