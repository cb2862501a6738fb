#pragma once

#include <memory>
#include <optional>

#include "ProgramStarter.h"
#include "platform/report/DisplayFormat.h"
#include "platform/ui/DefinedForm.h"

class QueryWorkbookWriter;

namespace db {
class Query;
}
namespace report {
class Report;
}

// The module's format settings as the report engine takes them: every report
// of the module writes its numbers and dates as the module's screens do.
report::FormatSettings reportFormatSettings();

// Base of every report form: the toolbar (Visualiza, Imprime, Exportar, Envia,
// Sair), a click guard in front of the two main buttons, Enter moving the
// focus, printer set-up and a one-call preview.
//
// A derived form publishes its own handlers under the base's names; the guard
// wraps whatever the definitions bound to the two buttons.
class TF_Print_Form5 : public ui::DefinedForm {
    Q_OBJECT

public:
    explicit TF_Print_Form5(QWidget* parent = nullptr);
    ~TF_Print_Form5() override;

    void FormCreate(QObject* sender);
    void FormShow(QObject* sender);
    void FormKeyPress(QObject* sender, QChar& key);
    void B_VisualizaClick(QObject* sender);
    void B_ImprimeClick(QObject* sender);
    void B_SairClick(QObject* sender);
    void B_ConfiguraClick(QObject* sender);
    void ToolButton6Click(QObject* sender);
    // Shows `Report` in a preview window owned by the application, with the
    // module's format settings.
    void Preview(QObject* sender, report::Report& Report);

    // The export command: the export dialog, modal, for the query's rows and the
    // report.
    void exportar_relatorio(db::Query* Q_Registro, report::Report* ppRelatorio,
                            int NumeroTotalColunas);
    // The query's rows into a workbook file by the built-in writer, then the
    // offer to open it. Failures end in a message, never in an error.
    void exportar_excel2(db::Query& Q_Registro, const QString& caminho);
    // The report into a PDF file, after the overwrite question when it exists.
    void exportar_pdf(report::Report& ppRelatorio, const QString& caminho);
    // The query's rows into a workbook cell by cell through spreadsheet
    // automation, each value tried as a number, then as a date, else text;
    // columns widened to what they show. `NumeroTotalColunas` 0 means every field.
    void exportar_excel(db::Query& Q_Registro, const QString& caminho, int NumeroTotalColunas);

    // For derived forms; the base never reads them.
    db::Query* MainTable = nullptr;
    report::Report* ppRelatorio = nullptr;
    int QuantidadeColunas = 0;
    int forma_exportar = 0;
    QString caminho;

protected:
    TF_Print_Form5(QWidget* parent, Deferred);
    void completeLayout() override;
    // Esc does nothing: the base defines no shortcut for it.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ExecutaVisualiza(QObject* sender);
    void ExecutaImprime(QObject* sender);
    void runGuardedClick(const ui::NotifyHandler& handler, QObject* sender);

    // Opens a saved workbook in the spreadsheet program, else with the
    // desktop's handler, else warns.
    void AbrirPlanilha(const QString& fileName);
    void AbrirExcel(const QString& fileName);
    void AbrirOpenOffice(const QString& fileName);

    bool BotaoClicado = false;
    ui::NotifyHandler EventoVisualizaFilho;
    ui::NotifyHandler EventoImprimeFilho;
    // What opened the last workbook; the programs run on for the user.
    std::optional<StartedProgram> ExcelApp;
    std::optional<StartedProgram> OpenOffice;
    QString DocOpenOffice;
    std::unique_ptr<QueryWorkbookWriter> XLS;
};
