/*
 * Uses the export dialog TF_RelatorioExportar as a user would: it is given a query and a report,
 * shown and activated, then its path field and format combo are filled by keystrokes and its
 * buttons clicked. ExportFixture supplies the folder, the scripted messages and the caught errors;
 * each test checks the messages shown, the files in the folder and their first bytes. Excel is the
 * starting format, and choosePdf moves the combo one step down to PDF. The last test goes through
 * TF_Print_Form5::exportar_relatorio, which opens the dialog modally, so a polling timer checks
 * the dialog and closes it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "ExportFixture.h"
#include "WorkbookReader.h"
#include "platform/report/Report.h"
#include "printing/C_Print_Form5.h"
#include "printing/U_RelatorioExportar.h"
#include "support/ReportFixtures.h"

namespace {

const QString kNoPath = "Não foi informado o caminho para salvar o arquivo. Por favor, verifique!";
const QString kOverwrite =
    "O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?";
const QString kExported = "Relatório exportado com sucesso";

// An unreadable or missing file gives an empty array, which differs from both "kept" and a PDF
// header.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ExportDialog : public ExportFixture {
protected:
    reportfixtures::Rows rows{reportfixtures::numbered(3)};
    report::Report report;
    std::unique_ptr<TF_RelatorioExportar> dialog;

    void SetUp() override {
        ExportFixture::SetUp();
        // Two No answers are queued by default, so up to two overwrite questions are declined
        // unless a test sets other answers.
        messages->answers = {ui::MessageAnswer::No, ui::MessageAnswer::No};
        report.layout = reportfixtures::layout();
        // The report holds only a pointer to rows; rows is declared first, so it outlives report.
        report.data = &rows;
        dialog = std::make_unique<TF_RelatorioExportar>();
        dialog->Q_Registro = &query;
        dialog->ppRelatorio = &report;
        dialog->show();
        dialog->activateWindow();
        // Keystrokes and focus checks need the dialog to be the active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    QLineEdit& caminho() { return dialog->builder().get<QLineEdit>("caminho"); }
    QComboBox& formato() { return dialog->builder().get<QComboBox>("cxComboFormaExportar"); }

    // Types the path over what the field holds and clicks "&Salvar".
    void save(const QString& path) {
        caminho().setFocus();
        // Select all and Delete clear whatever the field held before the new path is typed.
        caminho().selectAll();
        QTest::keyClick(&caminho(), Qt::Key_Delete);
        QTest::keyClicks(&caminho(), path);
        // B_Localiza is the button captioned "&Salvar" that starts the export.
        QTest::mouseClick(&dialog->builder().get<QToolButton>("B_Localiza"), Qt::LeftButton);
    }
    void choosePdf() {
        formato().setFocus();
        QTest::keyClick(&formato(), Qt::Key_Down);
        // The combo starts on Excel, and PDF is the next entry.
        ASSERT_EQ(formato().currentText(), "PDF");
    }
};

TEST_F(ExportDialog, StartsOnExcelWithSalvarAndNoOtherButtons) {
    EXPECT_EQ(dialog->windowTitle(), "Exportar");
    EXPECT_EQ(formato().currentText(), "Excel");
    EXPECT_EQ(dialog->builder().get<QToolButton>("B_Localiza").text(), "&Salvar");
    EXPECT_FALSE(dialog->builder().get<QToolButton>("b_detalhe").isVisible());
    EXPECT_FALSE(dialog->builder().get<QToolButton>("b_imprime").isVisible());
}

TEST_F(ExportDialog, AnEmptyPathIsAskedForAndGetsTheFocus) {
    // Focus starts on the combo, so the check below shows that the dialog moved it to the path.
    formato().setFocus();
    save("");
    ASSERT_EQ(texts(), std::vector<QString>{kNoPath});
    EXPECT_EQ(messages->shown[0].kind, ui::MessageKind::Information);
    EXPECT_EQ(QApplication::focusWidget(), &caminho());
    EXPECT_TRUE(entries().isEmpty());
}

TEST_F(ExportDialog, EachWorkbookSavedInOneShowingAddsOneMoreEmptySheet) {
    save(path("primeira.xlsx"));
    save(path("segunda.xlsx"));

    EXPECT_TRUE(errors.empty());
    READ_WORKBOOK_OR_SKIP(first, path("primeira.xlsx"));
    READ_WORKBOOK_OR_SKIP(second, path("segunda.xlsx"));
    // Each save in the same showing adds one more empty sheet: the second workbook has Sheet3
    // while its cells stay the same.
    EXPECT_EQ(first.sheets, (std::vector<std::string>{"Relatório", "Sheet2"}));
    EXPECT_EQ(second.sheets, (std::vector<std::string>{"Relatório", "Sheet2", "Sheet3"}));
    EXPECT_EQ(second.cells.size(), first.cells.size());
    EXPECT_TRUE(dialog->isVisible());  // the dialog stays for the next export
}

// The file button's save dialog puts the typed name, with "xlsx" added when it
// has no extension, into the path; cancelling it leaves the path alone.
TEST_F(ExportDialog, TheFileButtonPutsTheChosenFileIntoThePath) {
    const auto choose = [&](const QString& name, QDialogButtonBox::StandardButton button) {
        QTimer poll;
        // The file button opens a modal dialog and blocks the click, so the timer polls every 20
        // ms. When the dialog is visible, the timer fills in the name and presses the button.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (files && files->isVisible()) {
                poll.stop();
                // Points the dialog at the fixture's folder, so the chosen name becomes
                // path(name).
                files->setDirectory(folder.path());
                QTest::keyClicks(files->findChild<QLineEdit*>("fileNameEdit"), name);
                files->findChild<QDialogButtonBox*>()->button(button)->click();
            }
        });
        poll.start(20);
        QTest::mouseClick(&dialog->builder().get<QToolButton>("b_arquivo"), Qt::LeftButton);
    };
    choose("relatorio", QDialogButtonBox::Save);
    EXPECT_EQ(caminho().text(), path("relatorio.xlsx"));
    choose("outro", QDialogButtonBox::Cancel);
    EXPECT_EQ(caminho().text(), path("relatorio.xlsx"));
}

struct PdfName {
    const char* typed;
    const char* written;
};

class ExportDialogPdf : public ExportDialog, public testing::WithParamInterface<PdfName> {};

TEST_P(ExportDialogPdf, AppendsPdfToWhateverWasTyped) {
    choosePdf();
    // ".pdf" is always appended, even to a name that already ends in .pdf or .xlsx.
    save(path(GetParam().typed));
    EXPECT_EQ(texts(), std::vector<QString>{kExported});
    EXPECT_EQ(entries(), QStringList{GetParam().written});
    EXPECT_TRUE(contentOf(path(GetParam().written)).startsWith("%PDF"));
}

INSTANTIATE_TEST_SUITE_P(Names, ExportDialogPdf,
                         testing::Values(PdfName{"caixas", "caixas.pdf"},
                                         PdfName{"caixas.pdf", "caixas.pdf.pdf"},
                                         PdfName{"caixas.xlsx", "caixas.xlsx.pdf"}));

struct Overwrite {
    ui::MessageAnswer answer;
    bool replaced;
};

class ExportDialogOverwrite : public ExportDialog, public testing::WithParamInterface<Overwrite> {};

TEST_P(ExportDialogOverwrite, AnExistingPdfIsReplacedOnlyOnYes) {
    QFile existing(path("caixas.pdf"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("kept");
    existing.close();
    // One answer is queued, the reply to the overwrite question; it replaces the two defaults.
    messages->answers = {GetParam().answer};
    choosePdf();

    save(path("caixas"));

    ASSERT_FALSE(texts().empty());
    EXPECT_EQ(texts()[0], kOverwrite);
    EXPECT_EQ(messages->shown[0].kind, ui::MessageKind::WarningQuestion);
    if (GetParam().replaced) {
        EXPECT_EQ(texts(), (std::vector<QString>{kOverwrite, kExported}));
        EXPECT_TRUE(contentOf(path("caixas.pdf")).startsWith("%PDF"));
    } else {
        EXPECT_EQ(texts(), std::vector<QString>{kOverwrite});
        EXPECT_EQ(contentOf(path("caixas.pdf")), "kept");
    }
    // Whether or not the file is replaced, the folder holds exactly one file, caixas.pdf.
    EXPECT_EQ(entries(), QStringList{"caixas.pdf"});
}

INSTANTIATE_TEST_SUITE_P(Answers, ExportDialogOverwrite,
                         testing::Values(Overwrite{ui::MessageAnswer::Yes, true},
                                         Overwrite{ui::MessageAnswer::No, false}));

TEST_F(ExportDialog, APdfThatCannotBeWrittenReachesTheErrorHandlerAndLeavesNoFile) {
    choosePdf();
    // The subfolder nada is never created, so the PDF cannot be written there.
    save(path("nada/caixas"));
    EXPECT_EQ(errors.size(), 1u);
    // The failure reaches only the error handler: no message is shown and no file is created.
    EXPECT_TRUE(texts().empty());
    EXPECT_TRUE(entries().isEmpty());
}

TEST_F(ExportDialog, TheExportCommandOpensTheDialogModallyForItsArguments) {
    // The fixture's dialog is destroyed first, so the only modal dialog is the one the command
    // opens.
    dialog.reset();
    TF_Print_Form5 form;
    TF_RelatorioExportar* shown = nullptr;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        shown = qobject_cast<TF_RelatorioExportar*>(QApplication::activeModalWidget());
        // The poll waits until the dialog is the active window, so the Escape key reaches it.
        if (shown && shown->isActiveWindow()) {
            poll.stop();
            EXPECT_EQ(shown->Q_Registro, &query);
            EXPECT_EQ(shown->ppRelatorio, &report);
            EXPECT_EQ(shown->NumeroTotalColunas, 4);
            // Escape closes the dialog and ends the modal wait inside exportar_relatorio.
            QTest::keyClick(shown, Qt::Key_Escape);
        }
    });
    poll.start(20);
    form.exportar_relatorio(&query, &report, 4);
    // A non-null pointer shows the poll did find and check the dialog.
    EXPECT_NE(shown, nullptr);
}

}  // namespace
