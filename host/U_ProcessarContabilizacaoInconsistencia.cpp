/*
 * Shows the accounting inconsistencies the database recorded and prints them. Construction builds
 * one query, a report pipeline over that query, and a report whose layout reads through the
 * pipeline. FormCreate then fills the company and period texts and opens the query. FormShow sets
 * up the grid's columns over the open query. Printing copies the texts from FormCreate into the
 * header labels before the pages are produced, so FormCreate must have run first.
 */
#include "U_ProcessarContabilizacaoInconsistencia.h"

#include <QHeaderView>
#include <QLabel>

#include <algorithm>
#include <cmath>

#include "forms-data/HostForms.h"
#include "host/routines/DatabaseRoutines.h"
#include "platform/db/Query.h"
#include "platform/report/Components.h"
#include "platform/report/QueryPipeline.h"
#include "platform/report/Report.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FormatSettings.h"
#include "printing/C_Print_Form5.h"

namespace {

// DESCRICAO is cut to 250 characters for the grid, while the printed memo reads the full
// DESCRICAO_ERRO. Because DESCRICAO comes after i.*, it is the last column of the result.
constexpr const char* kStatement =
    "select i.*,\n"
    "       substr(i.descricao_erro, 1, 250) descricao\n"
    "  from vorda_fis.inconsistencia_contabilizacao i\n"
    "order by i.data,\n"
    "         i.especie\n"
    " ";

struct GridColumn {
    const char* field;
    const char* caption;
    // Only DESCRICAO has 0. Being the last column shown, it takes the rest once the header
    // stretches its last section.
    int width;  // 0: the rest
};

const GridColumn kColumns[] = {
    {"CODIGO_EMPRESA", "Empresa", 76},
    {"DATA", "Data", 74},
    {"CHAVE", "Chave", 69},
    {"ESPECIE", "Espécie", 126},
    {"DOCUMENTO", "Documento", 146},
    {"DESCRICAO", "Descrição", 0},
};

// The printed list: A4 portrait, a header with the title, the company, the
// period and the column headings, one detail line per inconsistency whose
// description stretches it.
report::ReportLayout inconsistencyLayout() {
    using namespace report::build;
    report::ReportLayout layout;
    // The page is A4 portrait. The band and item positions that follow are plain numbers passed to
    // the build helpers, and the headings line up over the detail fields at the same offsets, for
    // example 107.95 for both Descrição and the memo.
    layout.page.paper = {report::fromMillimetres(210.079), report::fromMillimetres(296.863)};
    layout.page.bottomMargin = report::fromMillimetres(19.05);
    const auto italic = arial(9, false, true);
    const auto small = arial(8);
    layout.pageHeader = band("ppHeaderBand1", 38.1,
                             {
                                 label("ppLabel1", "Relação Inconsistências Contabilização", 99.748,
                                       11.377, 97.102, arial(14, true), kRight),
                                 line(0, 18.256, 202.142),
                                 label("ppLabel2", "Empresa:", 0.794, 20.638, 14, italic),
                                 label("pplbEmpresa", "-", 15.61, 20.638, 113.242, italic),
                                 label("ppLabel3", "Período:", 2.117, 25.4, 13, italic),
                                 label("pplbPeriodo", "-", 15.61, 25.4, 67.733, italic),
                                 line(0, 32.808, 202.142),
                                 label("ppLabel4", "Empresa", 0.794, 33.338, 12, small),
                                 label("ppLabel5", "Data", 13.229, 33.338, 16, small),
                                 label("ppLabel6", "Chave", 40.217, 33.338, 9, small),
                                 label("ppLabel7", "Espécie", 49.477, 33.338, 36, small),
                                 label("ppLabel8", "Documento", 86.519, 33.338, 21, small),
                                 label("ppLabel9", "Descrição", 107.95, 33.338, 85, small),
                                 line(0, 37.306, 202.142),
                             });
    // The final true lets the band grow with the memo, so a long description makes its row taller
    // instead of cutting it off.
    layout.detail = band("ppDetailBand1", 3.704,
                         {
                             dbText("ppDBText1", "CODIGO_EMPRESA", 0.529, 0, 11.113, small, kRight),
                             dbText("ppDBText2", "DATA", 13.229, 0, 16.933, small),
                             dbText("ppDBText3", "CHAVE", 30.956, 0, 17.463, small, kRight),
                             dbText("ppDBText4", "ESPECIE", 49.213, 0, 35.983, small),
                             dbText("ppDBText5", "DOCUMENTO", 86.519, 0, 20.638, small),
                             dbMemo("ppDBMemo1", "DESCRICAO_ERRO", 107.95, 0, 85.461, small),
                         },
                         true);
    return layout;
}

}  // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : TF_ProcessarContabilizacaoInconsistencia(parent, Deferred{}) {
    create(formsdata::F_ProcessarContabilizacaoInconsistencia());
}

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent,
                                                                                   Deferred)
    : TF_Single_Form5(parent, Deferred{}),
      Q_Inconsistencia(std::make_unique<db::Query>()),
      Relatorio(std::make_unique<report::Report>()) {
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    Q_Inconsistencia->setDatabaseName("Data_Base");
    Q_Inconsistencia->sql().setText(kStatement);
    Q_Relatorio = std::make_unique<report::QueryPipeline>(*Q_Inconsistencia);
    Relatorio->layout = inconsistencyLayout();
    Relatorio->data = Q_Relatorio.get();
    // The hook is set after the layout is assigned, because that assignment replaces the whole
    // layout together with any earlier hook.
    Relatorio->layout.beforePrint = [this] { RelatorioBeforePrint(); };
    builder().publish(
        *this, {
                   {"FormCreate", &TF_ProcessarContabilizacaoInconsistencia::FormCreate},
                   {"FormShow", &TF_ProcessarContabilizacaoInconsistencia::FormShow},
                   {"B_ImprimeClick", &TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick},
               });
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::completeLayout() {
    TF_Single_Form5::completeLayout();
    // The widgets exist only once the form definition has been built, so they are looked up here
    // and not in the constructor.
    cxGrid1DBTableView1 = &builder().get<ui::TDBGrid>("cxGrid1");
    L_Total = &builder().get<QLabel>("L_Total");
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(QObject* sender) {
    TF_Single_Form5::FormCreate(sender);
    // EmpresaAtual's integer is passed as a double. A code of 0 or less prints "<Todas>" and an
    // unknown code prints an empty name.
    sEmpresaContabil = QString::fromStdString(RazaoSocialEmpresa(EmpresaAtual().toDouble()));
    // Each end of the period is the server's date with the time of day dropped by floor.
    const QString first = ui::formatDateTime(std::floor(DataHoraServidor()));
    const QString second = ui::formatDateTime(std::floor(DataHoraServidor()));
    sPeriodoContabil = first + QStringLiteral(" a ") + second;
    Q_Inconsistencia->open();  // the stored query opens with the window; shown when shown
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(QObject* sender) {
    TF_Single_Form5::FormShow(sender);
    showRows();
}

// The grid over the query's rows with the module's captions and widths, and the
// row count under it.
void TF_ProcessarContabilizacaoInconsistencia::showRows() {
    auto& grid = *cxGrid1DBTableView1;
    grid.setDataSet(Q_Inconsistencia.get());
    // Sized with no section stretching: the last shown one takes the rest after.
    grid.horizontalHeader()->setStretchLastSection(false);
    // Every column is hidden first, so the extra fields from i.* stay hidden and only the columns
    // listed in kColumns appear.
    for (int column = 0; column < grid.fieldCount(); ++column) {
        grid.setColumnHidden(column, true);
    }
    for (const auto& shown : kColumns) {
        for (int column = 0; column < grid.fieldCount(); ++column) {
            // Names are matched without regard to case. A listed field that the query lacks simply
            // shows nothing.
            if (grid.fieldName(column).compare(QLatin1String(shown.field), Qt::CaseInsensitive) ==
                0) {
                grid.setColumnHidden(column, false);
                grid.queryModel()->setTitle(column, QString::fromUtf8(shown.caption));
                if (shown.width > 0) {  // never narrower than what it shows
                    grid.resizeColumnToContents(column);
                    // If Empresa's contents need 90 pixels it gets 90, and if they need 40 it
                    // keeps 76.
                    grid.setColumnWidth(column, std::max(shown.width, grid.columnWidth(column)));
                }
            }
        }
    }
    // Stretching is turned back on only after sizing, so that the last visible section, DESCRICAO,
    // takes the space left over.
    grid.horizontalHeader()->setStretchLastSection(true);
    grid.horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // A query that is not open counts as 0 rows, so the label reads "Total:" followed by 0.
    const double rows =
        Q_Inconsistencia->active() ? static_cast<double>(Q_Inconsistencia->recordCount()) : 0;
    L_Total->setText(QStringLiteral("Total:") + ui::formatNumber(rows, 0));
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint() {
    // The "-" placeholders in the layout are replaced. If FormCreate never ran, they print empty.
    Relatorio->layout.find("pplbEmpresa")->text = sEmpresaContabil;
    Relatorio->layout.find("pplbPeriodo")->text = sPeriodoContabil;
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject*) {
    Relatorio->device = report::OutputDevice::Printer;
    // The report format is taken at each click, not at construction.
    Relatorio->format = reportFormatSettings();
    Relatorio->print();
}
