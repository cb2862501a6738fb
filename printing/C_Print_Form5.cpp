/*
 * The base report form maps its handler names into the form builder. On FormCreate it replaces
 * whatever the definitions bound to the Visualiza and Imprime buttons with wrappers that run the
 * saved handlers behind a reentrancy flag. The rest are export paths: a PDF through the report
 * engine, a workbook written by the built-in writer, or a workbook filled cell by cell through
 * spreadsheet automation, followed by opening the file in whichever program starts. The state
 * these share is the click flag, the two saved handlers and the started-program handles.
 */
#include "C_Print_Form5.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <memory>

#include "CellText.h"
#include "QueryWorkbook.h"
#include "SpreadsheetAutomation.h"
#include "U_Preview.h"
#include "U_RelatorioExportar.h"
#include "forms-data/PrintForms.h"
#include "forms/EnterKey.h"
#include "forms/FormControls.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/ui/FormatSettings.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SilentAbort.h"
#include "platform/ui/Translation.h"

report::FormatSettings reportFormatSettings() {
    return ui::formatSettings();  // the engine writes with the module's settings
}

// The public constructor finishes by building from this form's definitions; the protected Deferred
// one leaves that step to its caller.
TF_Print_Form5::TF_Print_Form5(QWidget* parent) : TF_Print_Form5(parent, Deferred{}) {
    create(formsdata::F_Print_Form5());
}

TF_Print_Form5::TF_Print_Form5(QWidget* parent, Deferred)
    : DefinedForm(parent), XLS(std::make_unique<QueryWorkbookWriter>()) {
    registerFormControls();
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The names here are the event handler names that the form definitions refer to; the builder
    // binds each to its method.
    builder().publish(*this, {
                                 {"FormCreate", &TF_Print_Form5::FormCreate},
                                 {"FormShow", &TF_Print_Form5::FormShow},
                                 {"FormKeyPress", &TF_Print_Form5::FormKeyPress},
                                 {"B_VisualizaClick", &TF_Print_Form5::B_VisualizaClick},
                                 {"B_ImprimeClick", &TF_Print_Form5::B_ImprimeClick},
                                 {"B_SairClick", &TF_Print_Form5::B_SairClick},
                                 {"B_ConfiguraClick", &TF_Print_Form5::B_ConfiguraClick},
                                 {"ToolButton6Click", &TF_Print_Form5::ToolButton6Click},
                             });
}

TF_Print_Form5::~TF_Print_Form5() = default;

void TF_Print_Form5::completeLayout() {
    // The cast assumes the form's layout is vertical. The stretch goes in before the size is
    // fixed, and the translation table is attached last so that its texts reach components that
    // already exist.
    static_cast<QVBoxLayout*>(layout())->addStretch(1);
    setFixedSize(size());
    ui::LanguageDispatcher::instance().attach(*this, formsdata::siLang_F_Print_Form5());
}

void TF_Print_Form5::keyPressEvent(QKeyEvent* event) {
    // Only a plain Esc is swallowed. Without this return, QDialog's own handling would reject the
    // dialog; Esc with modifiers still reaches it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        return;
    }
    QDialog::keyPressEvent(event);
}

void TF_Print_Form5::FormCreate(QObject*) {
    QApplication::processEvents();
    // The handlers must be read before they are replaced. Read afterwards, the saved handlers
    // would be the wrappers themselves, and each click would recurse without end.
    EventoVisualizaFilho = builder().boundHandler("B_Visualiza", "OnClick");
    EventoImprimeFilho = builder().boundHandler("B_Imprime", "OnClick");
    builder().setBoundHandler("B_Visualiza", "OnClick",
                              [this](QObject* sender) { ExecutaVisualiza(sender); });
    builder().setBoundHandler("B_Imprime", "OnClick",
                              [this](QObject* sender) { ExecutaImprime(sender); });
    BotaoClicado = false;
}

void TF_Print_Form5::FormShow(QObject*) {}

void TF_Print_Form5::FormKeyPress(QObject*, QChar& key) {
    navigateOnEnter(*this, key);
}

void TF_Print_Form5::ExecutaVisualiza(QObject* sender) {
    runGuardedClick(EventoVisualizaFilho, sender);
}

void TF_Print_Form5::ExecutaImprime(QObject* sender) {
    runGuardedClick(EventoImprimeFilho, sender);
}

// One flag for both buttons: while either handler runs (a query letting window
// messages through, a modal preview), a further click on either is refused.
void TF_Print_Form5::runGuardedClick(const ui::NotifyHandler& handler, QObject* sender) {
    if (QWidget* active = focusWidget()) {
        active->clearFocus();  // the focused control's exit handler validates it
    }
    if (BotaoClicado) {
        // A refused click ends silently through the application-wide handler, leaving the running
        // handler undisturbed.
        throw ui::SilentAbort();
    }
    BotaoClicado = true;
    // Resetting before rethrowing means a failing handler does not lock both buttons for the rest
    // of the form's life.
    try {
        // With no saved handler nothing runs, but the flag is still set and cleared.
        if (handler) {
            handler(sender);
        }
    } catch (...) {
        BotaoClicado = false;
        throw;
    }
    BotaoClicado = false;
}

void TF_Print_Form5::B_VisualizaClick(QObject*) {}

void TF_Print_Form5::B_ImprimeClick(QObject*) {}

void TF_Print_Form5::B_SairClick(QObject*) {
    close();
}

void TF_Print_Form5::B_ConfiguraClick(QObject*) {
    report::configurePrinter(this);
}

void TF_Print_Form5::ToolButton6Click(QObject*) {
    close();
}

void TF_Print_Form5::Preview(QObject*, report::Report& Report) {
    // The module's format settings are applied before the preview, as exportar_pdf does before
    // printing.
    Report.format = reportFormatSettings();
    runPreview(nullptr, Report);
}

// --- Export ------------------------------------------------------------------

namespace {

const QString kOverwrite =
    QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?");
const QString kExported = QStringLiteral("Relatório exportado com sucesso");

// The number test runs first, so digit-only text becomes a number. A short-date text fails the
// number pattern and is then tried as a date-time; anything else stays text.
automation::CellValue cellFromText(const QString& text) {
    if (const auto number = celltext::toNumber(text, ui::formatSettings())) {
        return *number;
    }
    if (const auto moment = celltext::toDateTime(text, ui::formatSettings())) {
        return automation::DateTimeCell{*moment};
    }
    return text;
}

// Widths only grow. With a current width of 8, a 10-character header makes it 13, while a shorter
// text leaves the width alone.
void widenFor(automation::Worksheet& sheet, int column, int length, int margin) {
    if (length > sheet.columnWidth(column)) {
        sheet.setColumnWidth(column, length + margin);
    }
}

// One record into `row`; the header goes in with the first record.
void writeRecord(automation::Worksheet& sheet, const db::Query& query, int row, int columns) {
    for (int column = 1; column <= columns; ++column) {
        const db::Field& field = query.fields().at(static_cast<std::size_t>(column - 1));
        const QString header = QString::fromStdString(field.displayLabel());
        // Row 1 holds the header and records start at row 2, so the header is written and measured
        // once, with the first record.
        if (row == 2) {
            widenFor(sheet, column, static_cast<int>(header.size()), 3);
            sheet.setCell(1, column, header);
        }
        const QString text = celltext::ofField(field, ui::formatSettings());
        // A null field gives empty text and leaves the width unchanged.
        if (!field.isNull()) {
            widenFor(sheet, column, static_cast<int>(text.size()), 10);
        }
        sheet.setCell(row, column, cellFromText(text));
    }
}

// The worksheet that takes the rows: the first of a new one-sheet workbook, or
// one more behind the last of a workbook the application already holds.
automation::Worksheet& targetSheet(automation::Application& application) {
    if (application.workbookCount() == 0) {
        return application.addWorkbook().worksheet(1);
    }
    return application.workbook(1).addWorksheet();
}

}  // namespace

void TF_Print_Form5::exportar_relatorio(db::Query* Q_Registro, report::Report* ppRelatorio,
                                        int NumeroTotalColunas) {
    // The dialog lives on the stack and runs modally, so the pointers handed to it are used only
    // until exec returns.
    TF_RelatorioExportar dialog;
    dialog.Q_Registro = Q_Registro;
    dialog.ppRelatorio = ppRelatorio;
    dialog.NumeroTotalColunas = NumeroTotalColunas;
    dialog.exec();
}

void TF_Print_Form5::exportar_excel2(db::Query& Q_Registro, const QString& caminho) {
    // Any std::exception from the writer becomes the message, and the function returns without
    // offering to open a file.
    try {
        XLS->write(Q_Registro, caminho);
    } catch (const std::exception&) {
        ui::showInformation(
            "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou "
            "OpenOffice.");
        return;
    }
    if (ui::confirm("Exportação concluída! \r\nDeseja visualizar a planilha?",
                    ".:: Processo Concluído ::.")) {
        // The file opened is the name the writer reports, not `caminho` as passed.
        AbrirPlanilha(XLS->fileName());
    }
}

void TF_Print_Form5::exportar_pdf(report::Report& ppRelatorio, const QString& caminho) {
    // The question is asked only when the file exists; answering No writes nothing.
    if (QFileInfo::exists(caminho) && !ui::confirmWarning(kOverwrite)) {
        return;
    }
    // These settings make print() write the PDF to `caminho` without showing a print dialog.
    ppRelatorio.device = report::OutputDevice::PdfFile;
    ppRelatorio.textFileName = caminho;
    ppRelatorio.showPrintDialog = false;
    ppRelatorio.format = reportFormatSettings();
    ppRelatorio.print();
    ui::showInformation(kExported);
}

void TF_Print_Form5::exportar_excel(db::Query& Q_Registro, const QString& caminho,
                                    int NumeroTotalColunas) {
    if (QFileInfo::exists(caminho) && !ui::confirmWarning(kOverwrite)) {
        return;
    }
    // The unique_ptr releases the automation object on every exit; quit is reached only when
    // saving succeeds.
    const std::unique_ptr<automation::Application> application = automation::startApplication();
    automation::Worksheet& sheet = targetSheet(*application);
    // A nonzero count must not exceed the query's field count, or fields().at throws.
    const int columns =
        NumeroTotalColunas != 0 ? NumeroTotalColunas : static_cast<int>(Q_Registro.fields().size());
    // The query is rewound because the caller may leave it positioned anywhere.
    Q_Registro.first();
    {
        // The hourglass covers only the row loop and is gone before the file is saved.
        const ui::HourglassCursor hourglass;
        // The third record goes to row 4. An empty query writes no rows and no header, and the
        // sheet is saved empty.
        for (int row = 2; !Q_Registro.eof(); ++row, Q_Registro.next()) {
            writeRecord(sheet, Q_Registro, row, columns);
        }
    }
    // Workbook 1 holds the target sheet in both of targetSheet's cases.
    application->workbook(1).saveAs(caminho);
    application->quit();
    ui::showInformation(kExported);
}

void TF_Print_Form5::AbrirPlanilha(const QString& fileName) {
    // A successful start returns at once. NothingStarted from one step moves on to the next, and
    // from the last step ends in the warning.
    try {
        AbrirExcel(fileName);
        return;
    } catch (const NothingStarted&) {
    }
    try {
        AbrirOpenOffice(fileName);
    } catch (const NothingStarted&) {
        ui::showWarning(
            "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\nVerifique se algum "
            "destes softwares estão instalado!",
            ".:: Advertência ::.");
    }
}

void TF_Print_Form5::AbrirExcel(const QString& fileName) {
    // The handle is kept in ExcelApp; AbrirPlanilha treats NothingStarted from here as this step
    // failing.
    ExcelApp = startFirstInstalled({{"localc"}, {"soffice", "--calc"}}, fileName);
}

void TF_Print_Form5::AbrirOpenOffice(const QString& fileName) {
    OpenOffice = startFirstInstalled({{"xdg-open"}}, fileName);
    // The absolute path is kept alongside the handle.
    DocOpenOffice = QFileInfo(fileName).absoluteFilePath();
}
