/*
 * Collects the filters of the shipping-conference report, keeps their controls consistent, and
 * prints or previews the report in an analytic or a synthetic layout. Tables of filter rows, code
 * rows and look-up rows drive shared handlers: HabilitaFiltros enables and clears the rows,
 * describe fills a code's description label through BuscaValor, and lookUp opens the global search
 * dialog and writes its result back. Shared state steers every step: Filtro_Digitacao_Pedido picks
 * region or team wording, statements and look-ups, and Q_Empresa's current row is the selected
 * company. Printing runs validateFilters, then rgTipoImpressaoNovoClick to choose TextoSQL and
 * Report, then filterPanel, the report query, switchLayoutParts and MontaResumoAbate, in that
 * order. The layouts' before-print handlers then copy the panel's captions and descriptions into
 * their labels as pages are generated.
 */
#include "U_RExpedicaoV2.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "BaseQueries.h"
#include "LookupStatements.h"
#include "ReportStatement.h"
#include "ShippingLayouts.h"
#include "U_RExpedicaoLinhas.h"
#include "forms-data/ShippingForms.h"
#include "forms/NumEdit.h"
#include "host/routines/DatabaseRoutines.h"
#include "lookup/LookupForms.h"
#include "platform/db/DayNumber.h"
#include "platform/db/Query.h"
#include "platform/report/QueryPipeline.h"
#include "platform/report/Report.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/Messages.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/SilentAbort.h"
#include "platform/ui/Translation.h"
#include "printing/ReportJobProgress.h"
#include "printing/U_Preview.h"

namespace {

// Written into EdtNomeRelatorio whenever the layout choice changes; the before-print handlers copy
// that field into the chosen layout's title.
constexpr const char* kTituloAnalitico = "Conferência de Expedição - Analítico";
constexpr const char* kTituloSintetico = "Conferência de Expedição - Sintético";

// A filter row's controls, in the order the enabling rules go through them.
struct FilterRowControls {
    // The check box that turns the row on; all other controls of the row follow its state.
    const char* check;
    // Enabled with the check box; when it is off, number fields are set to 0 and line edits
    // emptied, while date edits only get disabled and keep their dates.
    std::vector<const char*> values;
    const char* button;       // "" when the row has none
    const char* description;  // "" when the row has none
};

// Every name here must exist in the form's definition, since builder().get is called on each of
// them at every enabling pass.
const std::vector<FilterRowControls> kFilterRows = {
    {"cbRegiao", {"nEdit6"}, "B_Regiao", "Label10"},
    {"cbRomaneio", {"nEdit1"}, "B_Romaneio", "Label1"},
    {"cbPedido", {"nEdit2"}, "B_Pedido", "Label2"},
    {"cbAgente", {"nEdit5"}, "B_Agente", "Label8"},
    {"cbCliente", {"nEdit4"}, "B_Cliente", "Label6"},
    {"cbProduto", {"nEdit3"}, "B_Produto", "Label3"},
    {"cbLinhas", {"sEdit1"}, "B_Linhas", ""},
    {"cbCaixa", {"sEdit4"}, "", ""},
    {"cbProducao", {"FerloxDateTimeEdit1", "FerloxDateTimeEdit2"}, "", ""},
    {"CbEtiqueta", {"cxDateEtiquetaInicial", "cxDateEtiquetaFinal"}, "", ""},
    {"cbMovimento", {"FerloxDateTimeEdit3", "FerloxDateTimeEdit4"}, "", ""},
    {"cbFaturamento", {"FerloxDateTimeEdit5", "FerloxDateTimeEdit6"}, "", ""},
    {"cbUnidadeFabril", {"sEdit2"}, "", ""},
    {"cbOp", {"nEdit7"}, "b_Op", "Label12"},
};

// Each of these is set to today at midnight when the form shows.
constexpr const char* kDateEdits[] = {
    "FerloxDateTimeEdit1", "FerloxDateTimeEdit2", "FerloxDateTimeEdit3",   "FerloxDateTimeEdit4",
    "FerloxDateTimeEdit5", "FerloxDateTimeEdit6", "cxDateEtiquetaInicial", "cxDateEtiquetaFinal",
};

// Formatted in completeLayout as right-aligned whole numbers without thousands separators, so a
// code shows as typed.
constexpr const char* kCodeFields[] = {"nEdit1", "nEdit2", "nEdit3", "nEdit4",
                                       "nEdit5", "nEdit6", "nEdit7"};

// Enabled fields have the window's colour, disabled ones the menu's.
void showEnabled(QWidget& control, bool enabled) {
    // Only the base role of the palette changes, so the rest of the control's colours stay as
    // styled.
    control.setEnabled(enabled);
    QPalette palette = control.palette();
    palette.setColor(QPalette::Base,
                     QApplication::palette().color(enabled ? QPalette::Base : QPalette::Window));
    control.setPalette(palette);
}

}  // namespace

// Where a code field's description comes from (BuscaValor's arguments) and
// what its label shows for the code 0.
struct TF_RExpedicaoV2::CodeRow {
    // The code field whose value is looked up.
    const char* field;
    // The label that receives the description.
    const char* label;
    // BuscaValor's table argument; it may list two aliased tables that condition joins.
    const char* table;
    // The column or expression returned as the description.
    const char* value;
    // The column compared with the code's value.
    const char* key;
    // Extra condition for BuscaValor; empty when none is needed.
    const char* condition;
    // Set on the label for code 0 without any query; an empty string clears the label and the
    // production-order row shows a single space.
    const char* whenZero;
};

namespace {

using CodeRow = TF_RExpedicaoV2::CodeRow;

// Used by nEdit6Exit in region mode; kTeamRow below shares the same field and label and is used
// otherwise.
const CodeRow kRegionRow = {
    "nEdit6", "Label10", "VORDA_FIN.REGIAO_VENDA", "NOME", "SEQUENCIAL_REGIAO_VENDA",
    "",       "<Todas>"};
const CodeRow kTeamRow = {
    "nEdit6", "Label10", "VORDA_VEN.EQUIPE_VENDA", "DESCRICAO", "ID_EQUIPE_VENDA", "", "<Todas>"};
// Its condition, the region restriction, depends on the region field.
const CodeRow kManifestRow = {"nEdit1",
                              "Label1",
                              "VORDA_VEN.ROMANEIO",
                              "PLACA_VEICULO ||' - ' || TO_DATE(DATA, 'DD/MM/YYYY')",
                              "SEQUENCIAL_ROMANEIO",
                              "",
                              ""};
// The order's description is the name of the order's sales region, through the join in the
// condition.
const CodeRow kOrderRow = {"nEdit2",
                           "Label2",
                           "VORDA_VEN.PEDIDO PED, VORDA_FIN.REGIAO_VENDA REG",
                           "REG.NOME",
                           "SEQUENCIAL_PEDIDO",
                           "PED.SEQUENCIAL_REGIAO_VENDA = REG.SEQUENCIAL_REGIAO_VENDA",
                           ""};
const CodeRow kAgentRow = {"nEdit5",
                           "Label8",
                           "VORDA_VEN.PEDIDO PED, VORDA_FIN.REPRESENTANTE REP",
                           "REP.RAZAO_SOCIAL",
                           "REP.CODIGO_REPRESENTANTE",
                           "PED.CODIGO_REPRESENTANTE = REP.CODIGO_REPRESENTANTE",
                           ""};
const CodeRow kClientRow = {"nEdit4",
                            "Label6",
                            "VORDA_VEN.PEDIDO PED, VORDA_FIN.CLIENTE CLI",
                            "CLI.RAZAO_SOCIAL",
                            "CLI.CODIGO_CLIENTE",
                            "PED.CODIGO_CLIENTE = CLI.CODIGO_CLIENTE",
                            ""};
// The product's description comes straight from its own table, with no join.
const CodeRow kProductRow = {"nEdit3", "Label3", "VORDA_VEN.PRODUTO", "DESCRICAO", "CODIGO_PRODUTO",
                             "",       ""};
// The production-order table; code 0 gives a single-space label rather than an empty one.
const CodeRow kProductionOrderRow = {
    "nEdit7", "Label12", "VORDA_PCP.TABELA_PCP", "DESCRICAO", "ID_TABELA_PCP", "", " "};

}  // namespace

// A look-up button: the statement it offers, where the dialog starts, the
// code field it fills and whose exit handler then runs.
struct TF_RExpedicaoV2::LookupRow {
    // The code field that receives the chosen value.
    const char* field;
    // Builds the search statement from the filter mode, the other fields' values and whether the
    // user may see every region.
    std::string (*statement)(shipping::FilterMode, const shipping::LookupValues&, bool);
    // Passed as the dialog's starting field, after the fixed 1 that precedes it in
    // F_PesquisaGlobal5->Open.
    int defaultField;
    // Passed as the dialog's starting operator.
    int defaultOperator;
    bool focusFieldFirst;  // and the button is the exit handler's sender
    // Called after a value is chosen to refresh the description label.
    void (TF_RExpedicaoV2::*exit)(QObject*);
};

namespace {

using LookupRow = TF_RExpedicaoV2::LookupRow;
using shipping::FilterMode;
using shipping::LookupValues;

// The lambdas capture nothing, so they convert to the plain function pointer LookupRow holds; only
// the region look-up uses the permission flag.
const LookupRow kRegionLookup = {"nEdit6",
                                 [](FilterMode mode, const LookupValues&, bool everyRegion) {
                                     return shipping::regionLookup(mode, everyRegion);
                                 },
                                 2,
                                 2,
                                 true,
                                 &TF_RExpedicaoV2::nEdit6Exit};
const LookupRow kManifestLookup = {"nEdit1",
                                   [](FilterMode mode, const LookupValues& values, bool) {
                                       return shipping::manifestLookup(mode, values);
                                   },
                                   3,
                                   1,
                                   false,
                                   &TF_RExpedicaoV2::nEdit1Exit};
const LookupRow kOrderLookup = {"nEdit2",
                                [](FilterMode mode, const LookupValues& values, bool) {
                                    return shipping::orderLookup(mode, values);
                                },
                                3,
                                1,
                                false,
                                &TF_RExpedicaoV2::nEdit2Exit};
const LookupRow kProductLookup = {"nEdit3",
                                  [](FilterMode mode, const LookupValues& values, bool) {
                                      return shipping::productLookup(mode, values);
                                  },
                                  2,
                                  1,
                                  false,
                                  &TF_RExpedicaoV2::nEdit3Exit};
const LookupRow kClientLookup = {"nEdit4",
                                 [](FilterMode mode, const LookupValues& values, bool) {
                                     return shipping::clientLookup(mode, values);
                                 },
                                 2,
                                 3,
                                 false,
                                 &TF_RExpedicaoV2::nEdit4Exit};
const LookupRow kAgentLookup = {"nEdit5",
                                [](FilterMode mode, const LookupValues& values, bool) {
                                    return shipping::agentLookup(mode, values);
                                },
                                2,
                                3,
                                false,
                                &TF_RExpedicaoV2::nEdit5Exit};
// The production-order statement takes neither the filter mode nor the permission flag.
const LookupRow kProductionOrderLookup = {"nEdit7",
                                          [](FilterMode, const LookupValues& values, bool) {
                                              return shipping::productionOrderLookup(values);
                                          },
                                          2,
                                          3,
                                          true,
                                          &TF_RExpedicaoV2::nEdit7Exit};

}  // namespace

// The deferred constructor runs first, so every query, report and handler exists before create
// builds the form from its definition.
TF_RExpedicaoV2::TF_RExpedicaoV2(QWidget* parent) : TF_RExpedicaoV2(parent, Deferred{}) {
    create(formsdata::F_RExpedicaoV2());
}

TF_RExpedicaoV2::TF_RExpedicaoV2(QWidget* parent, Deferred)
    : TCF_RExpedicao(parent, Deferred{}),
      Q_Empresa(std::make_unique<db::Query>()),
      Q_Permissao(std::make_unique<db::Query>()),
      Q_Expedicao(std::make_unique<db::Query>()),
      Q_ResumoAbate(std::make_unique<db::Query>()),
      ppAnalitico(std::make_unique<report::Report>()),
      ppSintetico(std::make_unique<report::Report>()) {
    // Handlers are bound by these exact names, so a name here must match its spelling in the form
    // definition, as with nEdit2KyDown.
    builder().publish(
        *this,
        {
            {"FormShow", &TF_RExpedicaoV2::FormShow},
            {"FormClose", &TF_RExpedicaoV2::FormClose},
            {"B_ImprimeClick", &TF_RExpedicaoV2::B_ImprimeClick},
            {"cbRomaneioClick", &TF_RExpedicaoV2::cbRomaneioClick},
            {"cbAgenteClick", &TF_RExpedicaoV2::cbAgenteClick},
            {"cbRegiaoClick", &TF_RExpedicaoV2::cbRegiaoClick},
            {"cbOpClick", &TF_RExpedicaoV2::cbOpClick},
            {"DBLookupComboBox1CloseUp", &TF_RExpedicaoV2::DBLookupComboBox1CloseUp},
            {"nEdit1Exit", &TF_RExpedicaoV2::nEdit1Exit},
            {"nEdit2Exit", &TF_RExpedicaoV2::nEdit2Exit},
            {"nEdit3Exit", &TF_RExpedicaoV2::nEdit3Exit},
            {"nEdit4Exit", &TF_RExpedicaoV2::nEdit4Exit},
            {"nEdit5Exit", &TF_RExpedicaoV2::nEdit5Exit},
            {"nEdit6Exit", &TF_RExpedicaoV2::nEdit6Exit},
            {"nEdit7Exit", &TF_RExpedicaoV2::nEdit7Exit},
            {"nEdit1KeyDown", &TF_RExpedicaoV2::nEdit1KeyDown},
            {"nEdit2KyDown", &TF_RExpedicaoV2::nEdit2KyDown},
            {"nEdit3KeyDown", &TF_RExpedicaoV2::nEdit3KeyDown},
            {"nEdit4KeyDown", &TF_RExpedicaoV2::nEdit4KeyDown},
            {"nEdit5KeyDown", &TF_RExpedicaoV2::nEdit5KeyDown},
            {"nEdit6KeyDown", &TF_RExpedicaoV2::nEdit6KeyDown},
            {"nEdit7KeyDown", &TF_RExpedicaoV2::nEdit7KeyDown},
            {"sEdit1KeyDown", &TF_RExpedicaoV2::sEdit1KeyDown},
            {"B_RegiaoClick", &TF_RExpedicaoV2::B_RegiaoClick},
            {"B_RomaneioClick", &TF_RExpedicaoV2::B_RomaneioClick},
            {"B_PedidoClick", &TF_RExpedicaoV2::B_PedidoClick},
            {"B_AgenteClick", &TF_RExpedicaoV2::B_AgenteClick},
            {"B_ClienteClick", &TF_RExpedicaoV2::B_ClienteClick},
            {"B_ProdutoClick", &TF_RExpedicaoV2::B_ProdutoClick},
            {"b_OpClick", &TF_RExpedicaoV2::b_OpClick},
            {"B_LinhasClick", &TF_RExpedicaoV2::B_LinhasClick},
            {"rgTipoImpressaoNovoClick", &TF_RExpedicaoV2::rgTipoImpressaoNovoClick},
            {"cxRadioGroup1PropertiesChange", &TF_RExpedicaoV2::cxRadioGroup1PropertiesChange},
        });
    // All four queries use the same database; queries made later in CarregaFiltroDigitacao and
    // ObservacaoPedidosRomaneio set it too.
    for (db::Query* query :
         {Q_Empresa.get(), Q_Permissao.get(), Q_Expedicao.get(), Q_ResumoAbate.get()}) {
        query->setDatabaseName(kDatabaseName);
    }
    // Lists the companies the user is allowed, with the caption "(code) name" and the name order;
    // the company list's entries follow these rows, so an entry's index is the query's row number.
    Q_Empresa->sql().assign({
        "select * from(",
        "select codigo_empresa,",
        "       '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social,",
        "       uf,",
        "       cidade ||' - ' ||uf cidade,",
        "       razao_social nome_empresa",
        "from vorda_fis.empresa",
        "where vorda.permissao_empresa(empresa.codigo_empresa) = 1",
        ")order by razao_social",
    });
    // One row for the current database user; lookUp reads VISUALIZAR_REGIOES to decide whether the
    // region search shows every region.
    Q_Permissao->sql().assign(
        {"SELECT VISUALIZAR_REGIOES", "  FROM VORDA_RH.FUNCIONARIO", " WHERE USERNAME = USER"});
    // Needs Q_Expedicao and Q_ResumoAbate created above, since the pipelines it builds wrap them.
    attachLayouts();
}

TF_RExpedicaoV2::~TF_RExpedicaoV2() = default;

void TF_RExpedicaoV2::completeLayout() {
    // The base runs first so the controls fetched below already exist.
    TCF_RExpedicao::completeLayout();
    for (const char* name : kCodeFields) {
        TNumEdit& field = code(name);
        field.setNumberAlignment(Qt::AlignRight);
        field.setDecimals(0);
        field.setShowSeparator(false);
    }
    // The manifest row starts checked, so a run with untouched filters passes the check for at
    // least one filter.
    check("cbRomaneio").setChecked(true);
    // Taken before setBreakGroupVisible fixes the panel's height, so it keeps the definition's own
    // value for later sums.
    bottomHeight_ = builder().get<QWidget>("pnlBottom").minimumHeight();
    // The defaults are the first print type, the analytic layout and the first break option.
    radioGroup("rgTipoImpressao").setItemIndex(0);
    radioGroup("rgTipoImpressaoNovo").setItemIndex(0);
    radioGroup("rdgQuebra").setItemIndex(0);
    // The company list stands on the row its list shows.
    auto& companies = builder().get<QComboBox>("DBLookupComboBox1");
    // Keeps Q_Empresa's current row on the entry the list shows, which selectedCompany and
    // headerSummary read; an index of -1, no entry, falls back to the first row.
    connect(&companies, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Before FormShow opens the query there is no row to move to.
        if (Q_Empresa->active()) {
            index >= 0 ? static_cast<void>(Q_Empresa->moveTo(static_cast<std::size_t>(index)))
                       : Q_Empresa->first();
        }
    });
    // Registers the form with the translation dispatcher so captions follow the active language.
    ui::LanguageDispatcher::instance().attach(*this, formsdata::siLang_F_RExpedicaoV2());
}

namespace {

// A part of a layout that a run switches; a layout without it is a fault of
// the layout, not of the run.
report::Component& part(report::ReportLayout& layout, const char* name) {
    // Throws rather than returning null, so every caller can write to the part directly.
    report::Component* found = layout.find(name);
    if (!found) {
        throw std::logic_error(std::string("report layout: no component ") + name);
    }
    return *found;
}

// The band that holds a named component.
report::Band& bandHolding(report::ReportLayout& layout, const char* name) {
    // Returns the first band whose search finds the component; later bands are not searched.
    for (report::Band* band : layout.bands()) {
        if (band->find(name)) {
            return *band;
        }
    }
    throw std::logic_error(std::string("report layout: no band holds ") + name);
}

// The synthetic header's order details, bound for a report of one order.
constexpr std::pair<const char*, const char*> kOrderDetailFields[] = {
    {"ppDBText31", "CODIGO_CLIENTE"},
    {"ppDBText32", "RAZAO_CLIENTE"},
    {"ppDBText34", "CODIGO_AGENTE"},
    {"ppDBText33", "DESCRIÇÃO_AGENTE"},
    {"ppDBText35", "CODIGO_MOTORISTA"},
    {"ppDBText36", "MOTORISTA"},
    {"ppDBText37", "PLACA"},
    {"ppDBText38", "NUMERO_CONTAINER"},
};

}  // namespace

// --- Controls ----------------------------------------------------------------

QCheckBox& TF_RExpedicaoV2::check(const char* name) const {
    // Each accessor fetches the named control from the builder with the given type on every call,
    // so the name and the type must match the definition.
    return builder().get<QCheckBox>(name);
}

TNumEdit& TF_RExpedicaoV2::code(const char* name) const {
    return builder().get<TNumEdit>(name);
}

QLabel& TF_RExpedicaoV2::label(const char* name) const {
    return builder().get<QLabel>(name);
}

QLineEdit& TF_RExpedicaoV2::text(const char* name) const {
    return builder().get<QLineEdit>(name);
}

ui::RadioGroup& TF_RExpedicaoV2::radioGroup(const char* name) const {
    return builder().get<ui::RadioGroup>(name);
}

bool TF_RExpedicaoV2::regionMode() const {
    // The same test decides the region or team description, statement and captions everywhere
    // below.
    return shipping::filterModeOf(Filtro_Digitacao_Pedido) == shipping::FilterMode::Region;
}

double TF_RExpedicaoV2::selectedCompany() const {
    // 0 stands for no company when the query is closed or has no rows.
    if (!Q_Empresa->active() || Q_Empresa->isEmpty()) {
        return 0;
    }
    // The current row is the one the company list shows, kept so by the list's handler and by
    // showCompany.
    return Q_Empresa->fieldByName("CODIGO_EMPRESA").asFloat();
}

// --- Show, close, company ----------------------------------------------------

void TF_RExpedicaoV2::FormShow(QObject* sender) {
    // The base class's show runs before any of this form's data is loaded.
    TF_Print_Form5::FormShow(sender);
    // Reopened at each show so the list reflects the user's current company permissions.
    Q_Empresa->close();
    Q_Empresa->open();
    fillCompanyList();
    Q_Permissao->close();
    Q_Permissao->open();
    // The filter mode and the region check box's caption are set for the session's company before
    // the rows are enabled.
    CarregaFiltroDigitacao(EmpresaAtual().toDouble());
    // Selects that same company in the list, or no entry when the user may not see it.
    showCompany(EmpresaAtual().toDouble());
    // Midnight, so filters built with the day helper and with the full moment start from the same
    // point.
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    for (const char* name : kDateEdits) {
        builder().get<QDateTimeEdit>(name).setDateTime(today);
    }
    // Runs after the dates are set so unchecked rows end disabled and cleared.
    HabilitaFiltros();
    const bool synthetic = radioGroup("rgTipoImpressaoNovo").itemIndex() == 1;
    text("EdtNomeRelatorio").setText(synthetic ? kTituloSintetico : kTituloAnalitico);
    setBreakGroupVisible(synthetic);
    // Done last, after captions and the break group's visibility have settled the sizes the rows
    // need.
    fitToRows();
}

// The window grows to what its rows need when its definition's size is too
// small for them (a language's captions, the screen's font). The bottom panel
// keeps the whole of the same height in both layouts.
void TF_RExpedicaoV2::fitToRows() {
    // Forces the layout to compute its current minimum size before it is read.
    layout()->activate();
    // Each side grows only; for example a 600x400 window whose rows need 640x380 becomes 640x400.
    const QSize needed = size().expandedTo(layout()->minimumSize());
    if (needed != size()) {
        // The window keeps that fixed size from here on.
        setFixedSize(needed);
    }
}

void TF_RExpedicaoV2::fillCompanyList() {
    auto& companies = builder().get<QComboBox>("DBLookupComboBox1");
    // Blocked so clearing and adding entries does not run the list's handler and move Q_Empresa
    // while this loop walks it.
    const QSignalBlocker quiet(companies);
    companies.clear();
    for (Q_Empresa->first(); !Q_Empresa->eof(); Q_Empresa->next()) {
        companies.addItem(
            QString::fromStdString(Q_Empresa->fieldByName("RAZAO_SOCIAL").asString()));
    }
    // Leaves the query on its first row, as the list's first entry.
    Q_Empresa->first();
}

// The list shows the company of that code; when it has none, it shows no entry
// and stands on its first company.
void TF_RExpedicaoV2::showCompany(double code) {
    // -1 stays when no row has the code, which shows no entry in the list.
    int index = -1;
    int row = 0;
    for (Q_Empresa->first(); !Q_Empresa->eof(); Q_Empresa->next(), ++row) {
        // Codes are compared as floats; an exact match is needed.
        if (Q_Empresa->fieldByName("CODIGO_EMPRESA").asFloat() == code) {
            index = row;
            break;
        }
    }
    auto& companies = builder().get<QComboBox>("DBLookupComboBox1");
    // Blocked so the list's handler does not run; the query is positioned explicitly below.
    const QSignalBlocker quiet(companies);
    companies.setCurrentIndex(index);
    index >= 0 ? static_cast<void>(Q_Empresa->moveTo(static_cast<std::size_t>(index)))
               : Q_Empresa->first();
}

// Reads the company's order-entry filter setting, which decides region or team behaviour for
// look-ups, descriptions and statements.
void TF_RExpedicaoV2::CarregaFiltroDigitacao(double empresa) {
    const auto query = std::make_unique<db::Query>();
    query->setDatabaseName(kDatabaseName);
    query->sql().assign({" select /*PRG #344*/ p.filtro_digitacao_pedido ",
                         "   from vorda_ven.parametros p                 ",
                         "  where p.codigo_empresa = :codigo_empresa     "});
    query->paramByName("codigo_empresa").setFloat(empresa);
    query->open();
    // A company without a parameters row is treated as "R".
    Filtro_Digitacao_Pedido =
        query->isEmpty() ? "R" : query->fieldByName("filtro_digitacao_pedido").asString();
    // Captions indexed by the active language minus one; the language number must be 1, 2 or 3 to
    // stay in range.
    static const std::array<QString, 3> region = {"Região", "Región", "Region"};
    static const std::array<QString, 3> team = {"Equipe", "Equipo", "Team"};
    const auto language =
        static_cast<std::size_t>(ui::LanguageDispatcher::instance().activeLanguage() - 1);
    // Only the value "R" gives the region caption; any other value gives the team caption.
    check("cbRegiao").setText((Filtro_Digitacao_Pedido == "R" ? region : team)[language]);
}

void TF_RExpedicaoV2::DBLookupComboBox1CloseUp(QObject*) {
    // Reloads the filter setting for the company now current in Q_Empresa.
    CarregaFiltroDigitacao(selectedCompany());
}

void TF_RExpedicaoV2::FormClose(QObject*) {
    Q_Expedicao.reset();
}

// --- Filter rows -------------------------------------------------------------

void TF_RExpedicaoV2::HabilitaFiltros() {
    for (const auto& row : kFilterRows) {
        // Each row's state comes from its check box alone, so calling this again is harmless.
        const bool on = check(row.check).isChecked();
        for (const char* name : row.values) {
            auto& control = builder().get<QWidget>(name);
            showEnabled(control, on);
            // A checked row keeps what the user typed.
            if (on) {
                continue;
            }
            // A number field goes to 0, which describe and headerSummary read as no filter; a line
            // edit is emptied.
            if (auto* number = qobject_cast<TNumEdit*>(&control)) {
                number->setValue(0);
            } else if (auto* edit = qobject_cast<QLineEdit*>(&control)) {
                edit->clear();
            }
        }
        // Rows without a button or a label hold an empty name, and the first character tells them
        // apart.
        if (*row.button) {
            builder().get<QWidget>(row.button).setEnabled(on);
        }
        // A row that is turned on keeps its description label as it was.
        if (*row.description && !on) {
            label(row.description).clear();
        }
    }
}

void TF_RExpedicaoV2::cbRomaneioClick(QObject*) {
    HabilitaFiltros();
}

void TF_RExpedicaoV2::cbAgenteClick(QObject*) {
    HabilitaFiltros();
}

void TF_RExpedicaoV2::cbRegiaoClick(QObject*) {
    HabilitaFiltros();
}

// A production-order report is always analytic.
void TF_RExpedicaoV2::cbOpClick(QObject*) {
    // The enabling pass runs before the layout group is locked.
    HabilitaFiltros();
    auto& layout = radioGroup("rgTipoImpressaoNovo");
    // Checking the row sets the analytic layout and locks the choice; unchecking unlocks it
    // without moving the choice back.
    if (check("cbOp").isChecked()) {
        layout.setItemIndex(0);
        layout.setEnabled(false);
    } else {
        layout.setEnabled(true);
    }
}

// --- Descriptions ------------------------------------------------------------

void TF_RExpedicaoV2::describe(const CodeRow& row) {
    // describe fetches the code, the label and, when needed, the description through BuscaValor.
    const double value = code(row.field).value();
    QLabel& description = label(row.label);
    // Code 0 shows the row's fixed text without any query.
    if (value == 0) {
        description.setText(row.whenZero);
        return;
    }
    std::string condition = row.condition;
    // Only the manifest row is narrowed by region, and only when a region code above 0 is set; for
    // example region 12 gives "SEQUENCIAL_REGIAO_VENDA = " followed by 12 formatted by
    // db::formatNumber.
    if (&row == &kManifestRow && code("nEdit6").value() > 0) {
        condition = "SEQUENCIAL_REGIAO_VENDA = " + db::formatNumber(code("nEdit6").value());
    }
    // Arguments follow CodeRow's field order, with the code's value last.
    const db::Variant found = BuscaValor(row.table, row.value, row.key, condition, value);
    // A code with no match clears the label.
    description.setText(found.isNull() ? QString() : QString::fromStdString(found.toString()));
}

void TF_RExpedicaoV2::nEdit1Exit(QObject*) {
    describe(kManifestRow);
}

void TF_RExpedicaoV2::nEdit2Exit(QObject*) {
    describe(kOrderRow);
}

void TF_RExpedicaoV2::nEdit3Exit(QObject*) {
    describe(kProductRow);
}

void TF_RExpedicaoV2::nEdit4Exit(QObject*) {
    describe(kClientRow);
}

void TF_RExpedicaoV2::nEdit5Exit(QObject*) {
    describe(kAgentRow);
}

void TF_RExpedicaoV2::nEdit6Exit(QObject*) {
    // Region and team share the field, so the mode picks the table the description is read from.
    describe(regionMode() ? kRegionRow : kTeamRow);
}

void TF_RExpedicaoV2::nEdit7Exit(QObject*) {
    describe(kProductionOrderRow);
}

// --- F3 and look-ups ---------------------------------------------------------

// F3 clicks the row's look-up button whatever the modifiers; the field still
// gets the key.
void TF_RExpedicaoV2::pressF3(int key, const char* button) {
    // Any other key is ignored here.
    if (key == Qt::Key_F3) {
        // Clicking the button runs its published click handler, so F3 and the mouse take the same
        // path.
        builder().get<QToolButton>(button).click();
    }
}

void TF_RExpedicaoV2::nEdit1KeyDown(QObject*, int key, Qt::KeyboardModifiers) {
    pressF3(key, "B_Romaneio");
}

void TF_RExpedicaoV2::nEdit2KyDown(QObject*, int key, Qt::KeyboardModifiers) {
    pressF3(key, "B_Pedido");
}

void TF_RExpedicaoV2::nEdit3KeyDown(QObject*, int key, Qt::KeyboardModifiers) {
    pressF3(key, "B_Produto");
}

void TF_RExpedicaoV2::nEdit4KeyDown(QObject*, int key, Qt::KeyboardModifiers) {
    pressF3(key, "B_Cliente");
}

void TF_RExpedicaoV2::nEdit5KeyDown(QObject*, int key, Qt::KeyboardModifiers) {
    pressF3(key, "B_Agente");
}

void TF_RExpedicaoV2::nEdit6KeyDown(QObject*, int key, Qt::KeyboardModifiers) {
    pressF3(key, "B_Regiao");
}

void TF_RExpedicaoV2::nEdit7KeyDown(QObject*, int key, Qt::KeyboardModifiers) {
    pressF3(key, "b_Op");
}

void TF_RExpedicaoV2::sEdit1KeyDown(QObject*, int key, Qt::KeyboardModifiers) {
    pressF3(key, "B_Linhas");
}

// Opens the search dialog for one code field, writes the chosen code and refreshes its
// description.
void TF_RExpedicaoV2::lookUp(const LookupRow& row, QObject* button) {
    TNumEdit& field = code(row.field);
    // For the region and production-order rows the field gets focus before the dialog opens.
    if (row.focusFieldFirst) {
        field.setFocus(Qt::OtherFocusReason);
    }
    // The company and the region, manifest, order and agent codes let each statement narrow its
    // list to the filters already filled.
    const LookupValues values{selectedCompany(), code("nEdit6").value(), code("nEdit1").value(),
                              code("nEdit2").value(), code("nEdit5").value()};
    // False when the permission query is closed or has no row for the user, so only a stored 1
    // widens the region search.
    const bool everyRegion = Q_Permissao->active() && !Q_Permissao->isEmpty() &&
                             Q_Permissao->fieldByName("VISUALIZAR_REGIOES").asFloat() == 1;
    const std::string statement =
        row.statement(shipping::filterModeOf(Filtro_Digitacao_Pedido), values, everyRegion);
    // The statement's rows are searched by word.
    const db::Variant result = F_PesquisaGlobal5->Open(
        statement, 1, row.defaultField, row.defaultOperator, pgStyle::pgWordSearch, "");
    // A null result leaves the field and its label unchanged.
    if (result.isNull()) {
        return;
    }
    // Setting the value does not move focus, so the exit handler is called here to refresh the
    // label; it gets the button as sender only on rows that moved focus first.
    field.setValue(result.toDouble());
    (this->*row.exit)(row.focusFieldFirst ? button : nullptr);
}

void TF_RExpedicaoV2::B_RegiaoClick(QObject* sender) {
    lookUp(kRegionLookup, sender);
}

void TF_RExpedicaoV2::B_RomaneioClick(QObject* sender) {
    lookUp(kManifestLookup, sender);
}

void TF_RExpedicaoV2::B_PedidoClick(QObject* sender) {
    lookUp(kOrderLookup, sender);
}

void TF_RExpedicaoV2::B_AgenteClick(QObject* sender) {
    lookUp(kAgentLookup, sender);
}

void TF_RExpedicaoV2::B_ClienteClick(QObject* sender) {
    lookUp(kClientLookup, sender);
}

void TF_RExpedicaoV2::B_ProdutoClick(QObject* sender) {
    lookUp(kProductLookup, sender);
}

void TF_RExpedicaoV2::b_OpClick(QObject* sender) {
    lookUp(kProductionOrderLookup, sender);
}

void TF_RExpedicaoV2::B_LinhasClick(QObject*) {
    // The picker writes into sEdit1 itself when confirmed; it is destroyed once the modal run
    // returns.
    const std::unique_ptr<TF_RExpedicaoLinhas> picker =
        std::make_unique<TF_RExpedicaoLinhas>(this, text("sEdit1"));
    picker->exec();
}

// --- Layout --------------------------------------------------------------------

void TF_RExpedicaoV2::rgTipoImpressaoNovoClick(QObject*) {
    // Chooses the report statement and layout from the filter mode and the layout choice; it also
    // runs at each print, so a mode changed by picking another company is picked up.
    const bool team = !regionMode();
    const int layout = radioGroup("rgTipoImpressaoNovo").itemIndex();
    // The synthetic layout sums boxes: it has no box filter, and its row stays clear.
    check("cbCaixa").setEnabled(layout != 1);
    switch (layout) {
        case 0:
            // Example: team mode with the analytic layout gives Q_ExpedicaoAnaliticoEquipe.
            TextoSQL = team ? shipping::Q_ExpedicaoAnaliticoEquipe : shipping::Q_ExpedicaoAnalitico;
            Report = ppAnalitico.get();
            break;
        case 1: {
            if (check("cbCaixa").isChecked()) {
                check("cbCaixa").setChecked(false);  // its click handler runs the enabling rules
                // The box number is emptied so neither the statement nor the header carries it.
                text("sEdit4").clear();
            }
            // Example: team mode, synthetic layout and traceability checked give
            // Q_ExpedicaoSinteticoEquipeRast.
            const bool traceable = check("cbCodRastreabilidade").isChecked();
            TextoSQL = team ? (traceable ? shipping::Q_ExpedicaoSinteticoEquipeRast
                                         : shipping::Q_ExpedicaoSinteticoEquipe)
                            : (traceable ? shipping::Q_ExpedicaoSinteticoRast
                                         : shipping::Q_ExpedicaoSintetico);
            Report = ppSintetico.get();
            break;
        }
        // Any other index keeps the statement and layout chosen last.
        default:
            break;
    }
    // Runs after the box row may have been unchecked so its field ends disabled.
    HabilitaFiltros();
}

void TF_RExpedicaoV2::cxRadioGroup1PropertiesChange(QObject*) {
    // Only the title and the break group follow the choice here; the statement and layout are
    // chosen by rgTipoImpressaoNovoClick.
    const bool synthetic = radioGroup("rgTipoImpressaoNovo").itemIndex() == 1;
    setBreakGroupVisible(synthetic);
    text("EdtNomeRelatorio").setText(synthetic ? kTituloSintetico : kTituloAnalitico);
}

// The bottom panel takes the place of the break group while the group is
// hidden. Its own room is its definition's height, or what its row needs when
// that is more; the group's is what the group needs, hidden or shown.
void TF_RExpedicaoV2::setBreakGroupVisible(bool visible) {
    // Example: a definition height of 40, a row minimum of 48 and a group hint of 60 give 48 when
    // the group shows and 108 when it is hidden.
    auto& breakGroup = radioGroup("rdgQuebra");
    auto& bottom = builder().get<QWidget>("pnlBottom");
    breakGroup.setVisible(visible);
    // The larger of the two keeps the panel's controls from being squeezed.
    const int own = std::max(bottomHeight_, bottom.layout()->minimumSize().height());
    bottom.setFixedHeight(visible ? own : own + breakGroup.sizeHint().height());
}

// --- The run -------------------------------------------------------------------

namespace {

// Converts date and time to the database's day number, so a time of day becomes the fractional
// part.
double dayNumberOf(const QDateTime& moment) {
    const QDate date = moment.date();
    const QTime time = moment.time();
    // Seconds are kept and milliseconds dropped.
    return db::dayNumberFromCivil(
        {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()});
}

// The filter rows that make a report on their own: the region row does not.
constexpr const char* kOwnFilters[] = {
    "cbRomaneio", "cbPedido",   "cbCliente",       "cbProduto", "cbCaixa",
    "cbOp",       "cbProducao", "cbMovimento",     "cbLinhas",  "cbFaturamento",
    "CbEtiqueta", "cbAgente",   "cbUnidadeFabril",
};

}  // namespace

shipping::FilterPanel TF_RExpedicaoV2::filterPanel() const {
    // Keeps the time of day; used only for the movement range.
    const auto moment = [this](const char* name) {
        return dayNumberOf(builder().get<QDateTimeEdit>(name).dateTime());
    };
    // Drops the time of day, so the range is compared by whole days.
    const auto day = [this](const char* name) {
        return dayNumberOf(QDateTime(builder().get<QDateTimeEdit>(name).date(), QTime(0, 0)));
    };
    // Snapshot of every control the statements need, taken once per run and passed by value.
    shipping::FilterPanel p;
    p.mode = shipping::filterModeOf(Filtro_Digitacao_Pedido);
    p.synthetic = radioGroup("rgTipoImpressaoNovo").itemIndex() == 1;
    p.quebra = radioGroup("rdgQuebra").itemIndex();
    p.traceability = check("cbCodRastreabilidade").isChecked();
    // 0 when no company row is current.
    p.company = selectedCompany();
    p.region = check("cbRegiao").isChecked();
    p.regionCode = code("nEdit6").value();
    p.manifest = check("cbRomaneio").isChecked();
    p.manifestCode = code("nEdit1").value();
    p.order = check("cbPedido").isChecked();
    p.orderCode = code("nEdit2").value();
    p.agent = check("cbAgente").isChecked();
    p.agentCode = code("nEdit5").value();
    p.client = check("cbCliente").isChecked();
    p.clientCode = code("nEdit4").value();
    p.product = check("cbProduto").isChecked();
    p.productCode = code("nEdit3").value();
    p.lines = check("cbLinhas").isChecked();
    p.lineList = text("sEdit1").text().toStdString();
    p.box = check("cbCaixa").isChecked();
    p.boxNumber = text("sEdit4").text().toStdString();
    p.production = check("cbProducao").isChecked();
    p.productionStart = day("FerloxDateTimeEdit1");
    p.productionEnd = day("FerloxDateTimeEdit2");
    p.packing = check("CbEtiqueta").isChecked();
    p.packingStart = day("cxDateEtiquetaInicial");
    p.packingEnd = day("cxDateEtiquetaFinal");
    p.movement = check("cbMovimento").isChecked();
    p.movementStart = moment("FerloxDateTimeEdit3");
    p.movementEnd = moment("FerloxDateTimeEdit4");
    p.invoicing = check("cbFaturamento").isChecked();
    p.invoicingStart = day("FerloxDateTimeEdit5");
    p.invoicingEnd = day("FerloxDateTimeEdit6");
    p.plantUnit = check("cbUnidadeFabril").isChecked();
    p.plantUnitText = text("sEdit2").text().toStdString();
    p.productionOrder = check("cbOp").isChecked();
    // The production order goes both as its shown text and as its value.
    p.productionOrderText = code("nEdit7").text().toStdString();
    p.productionOrderCode = code("nEdit7").value();
    // Whether order notes are asked for, read later by the layout switches and the notes query.
    p.notes = check("CheckBox1").isChecked();
    return p;
}

void TF_RExpedicaoV2::refuse(const QString& message, const char* focus) {
    // The message is shown before focus moves to the control to correct, and then
    // ui::abortSilently is called.
    ui::showInformation(message);
    builder().get<QWidget>(focus).setFocus(Qt::OtherFocusReason);
    ui::abortSilently();
}

// Everything a run checks before any database work.
void TF_RExpedicaoV2::validateFilters() {
    // Only the rows in kOwnFilters count, so region alone does not make a report.
    const bool anyFilter =
        std::any_of(std::begin(kOwnFilters), std::end(kOwnFilters),
                    [this](const char* name) { return check(name).isChecked(); });
    if (!anyFilter) {
        refuse("É Necessário escolher uma das opções!!!", "cbRomaneio");
    }
    const struct {
        const char* check;
        const char* start;
        const char* end;
        const char* message;
    } ranges[] = {
        {"cbProducao", "FerloxDateTimeEdit1", "FerloxDateTimeEdit2",
         "Data de Produção Inválida!!!"},
        {"CbEtiqueta", "cxDateEtiquetaInicial", "cxDateEtiquetaFinal",
         "Data de Embalagem Inválida!!!"},
        {"cbMovimento", "FerloxDateTimeEdit3", "FerloxDateTimeEdit4",
         "Data de Movimentação Inválida!!!"},
        {"cbFaturamento", "FerloxDateTimeEdit5", "FerloxDateTimeEdit6",
         "Data de Faturamento Inválida!!!"},
    };
    // Each checked range is compared by full date and time; for example a production start of 10
    // May and an end of 9 May is refused with the production message.
    for (const auto& range : ranges) {
        if (check(range.check).isChecked() &&
            builder().get<QDateTimeEdit>(range.start).dateTime() >
                builder().get<QDateTimeEdit>(range.end).dateTime()) {
            refuse(range.message, range.start);
        }
    }
    // True when no filter other than the production order is checked.
    const bool onlyProductionOrder =
        std::none_of(std::begin(kOwnFilters), std::end(kOwnFilters), [this](const char* name) {
            return std::string_view(name) != "cbOp" && check(name).isChecked();
        });
    // The shown text is compared, so a production order showing "0" with no other filter is
    // refused.
    if (check("cbOp").isChecked() && onlyProductionOrder && code("nEdit7").text() == "0") {
        refuse(
            "É Necessário escolher mais uma das opções ou informar um número de Ordem de "
            "Produção!!!",
            "cbOp");
    }
    // The list is parsed only to validate it; the parsed value is dropped.
    if (check("cbLinhas").isChecked()) {
        try {
            shipping::parseLineList(text("sEdit1").text().toStdString());
        } catch (const shipping::LineListError&) {
            refuse("Lista de Linhas Inválida: informe os códigos separados por vírgula!!!",
                   "sEdit1");
        }
    }
}

void TF_RExpedicaoV2::B_ImprimeClick(QObject* sender) {
    // The base class's print step runs before this form's checks.
    TF_Print_Form5::B_ImprimeClick(sender);
    // Validation comes before any database work.
    validateFilters();
    // Refreshes TextoSQL and Report and may clear the box filter, so it must run before the panel
    // is read.
    rgTipoImpressaoNovoClick(sender);
    const shipping::FilterPanel panel = filterPanel();
    // The hourglass from here until the first page shows or the job ends.
    ui::HourglassCursor hourglass;
    // The statement is built from the chosen text and the panel and set on the report query.
    shipping::reportStatement(TextoSQL, panel).applyTo(*Q_Expedicao);
    Q_Expedicao->open();
    // With no rows the cursor is restored before the message so the user is not left with the
    // hourglass.
    if (Q_Expedicao->isEmpty()) {
        hourglass.end();
        ui::showInformation("Não há nada para Imprimir!!!");
        return;
    }
    // Layout parts are switched before the summary query and the print, which read both layouts.
    switchLayoutParts(panel);
    // The slaughter summary feeds both layouts' sub-reports, so it is opened before printing.
    MontaResumoAbate();
    printOrPreview(sender, hourglass);
}

void TF_RExpedicaoV2::printOrPreview(QObject* sender, ui::HourglassCursor& hourglass) {
    // The format settings are applied to the chosen layout at each run.
    Report->format = reportFormatSettings();
    // Only the print button prints; any other sender previews.
    if (sender == &builder().get<QToolButton>("B_Imprime")) {
        // An empty output file name prints to the printer; a name writes a PDF to that file.
        Report->device =
            outputFile_.isEmpty() ? report::OutputDevice::Printer : report::OutputDevice::PdfFile;
        Report->textFileName = outputFile_;
        Report->textFileGroup = outputGroup_;
        {
            // The progress window lives only for the print call and closes when this block ends.
            ReportJobProgress job(this);
            Report->print(nullptr, job.progress());
        }
        // Without a printer the pages went to a file: the user learns which.
        if (Report->device == report::OutputDevice::Printer && Report->printedTo().file) {
            hourglass.end();
            static const std::array<QString, 3> printedIn = {"Impresso em %1", "Impreso en %1",
                                                             "Printed to %1"};
            // The active language number minus one indexes the message, as in
            // CarregaFiltroDigitacao.
            const auto language =
                static_cast<std::size_t>(ui::LanguageDispatcher::instance().activeLanguage() - 1);
            ui::showInformation(printedIn[language].arg(Report->printedTo().target));
        }
        return;
    }
    Report->device = report::OutputDevice::Screen;
    // The preview shows its first page at once and its progress itself.
    hourglass.end();
    runPreview(this, *Report);
}

// The parts of both layouts that depend on the filters: the traceability
// column, the order details and the manifest's notes.
void TF_RExpedicaoV2::switchLayoutParts(const shipping::FilterPanel& panel) {
    auto& analytic = ppAnalitico->layout;
    auto& synthetic = ppSintetico->layout;
    // Hidden at every run so notes shown by an earlier run do not carry over.
    part(synthetic, "ppRegion2").visible = false;
    // Traceability swaps the heading and the bound column of both layouts together.
    const char* heading = panel.traceability ? "Rastreabilidade - Abate" : "Validade";
    const char* field = panel.traceability ? "RASTREABILIDADE" : "VALIDADE";
    part(analytic, "ppLabel95").text = heading;
    part(synthetic, "ppLabel96").text = heading;
    part(analytic, "ppDBText19").field = field;
    part(synthetic, "ppDBText20").field = field;
    // The analytic layout needs nothing more.
    if (!panel.synthetic) {
        return;
    }
    // Manifest notes are shown only for a manifest run that is not limited to one order.
    if (panel.manifest && !panel.order) {
        part(synthetic, "ppRegion2").visible = panel.notes;
        auto& memo = part(synthetic, "ppMemoObservacaoResumo");
        // Cleared first, so a run without notes leaves no text from a previous run.
        memo.text.clear();
        if (panel.notes) {
            memo.text = QString::fromStdString(ObservacaoPedidosRomaneio(panel));
        }
    }
    // The order details region and its header band are resized together.
    auto& details = part(synthetic, "ppRegion1");
    report::Band& header = bandHolding(synthetic, "ppRegion1");
    details.visible = panel.order;
    // Example: a run for one order places the region at 42.598 mm and makes the band 63.764 mm;
    // otherwise the region sits at 0 and the band is 43.127 mm.
    details.box.y = panel.order ? report::fromMillimetres(42.598) : 0;
    header.height = report::fromMillimetres(panel.order ? 63.764 : 43.127);
    for (const auto& [name, column] : kOrderDetailFields) {
        // An empty field unbinds the detail text when the run is not for one order.
        part(synthetic, name).field = panel.order ? column : "";
    }
    // An order's notes show in the synthetic header only for a run of one order with notes asked
    // for.
    part(synthetic, "ppLabel141").visible = panel.order && panel.notes;
    part(synthetic, "ppDBMemo2").visible = panel.order && panel.notes;
}

// --- Layout handlers -----------------------------------------------------------

// Both layouts on the report's rows, their slaughter-lot sub-reports on the
// summary's, and the handlers that fill them while they generate.
void TF_RExpedicaoV2::attachLayouts() {
    // The pipelines wrap the query objects themselves, so each run's newly opened rows are what
    // the layouts read.
    ppBDEPipeline1 = std::make_unique<report::QueryPipeline>(*Q_Expedicao);
    ppBDEPipeline2 = std::make_unique<report::QueryPipeline>(*Q_ResumoAbate);
    ppAnalitico->layout = shipping::analyticLayout();
    ppSintetico->layout = shipping::syntheticLayout();
    auto& analytic = ppAnalitico->layout;
    auto& synthetic = ppSintetico->layout;
    // Both layouts read the same report rows; only one is printed per run.
    ppAnalitico->data = ppBDEPipeline1.get();
    ppSintetico->data = ppBDEPipeline1.get();
    // Both slaughter-lot sub-reports read the summary query's rows.
    part(analytic, "ppSubReport1").subReport->data = ppBDEPipeline2.get();
    part(synthetic, "ppSubReport2").subReport->data = ppBDEPipeline2.get();
    // The handlers capture the form, which owns the layouts that hold them.
    analytic.beforePrint = [this] { ppAnaliticoBeforePrint(); };
    synthetic.beforePrint = [this] { ppSinteticoBeforePrint(); };
    // Bands are found through a label they hold, so moving that label to another band moves the
    // handler with it.
    bandHolding(analytic, "ppLabel32").beforePrint = [this](report::Band& band) {
        ppHeaderBand1BeforePrint(band);
    };
    bandHolding(synthetic, "ppLabel65").beforePrint = [this](report::Band& band) {
        ppHeaderBand2BeforePrint(band);
    };
    bandHolding(analytic, "ppLabel24").beforePrint = [this](report::Band& band) {
        ppGroupHeaderBand1BeforePrint(band);
    };
}

// The label names a layout's header summary fills, one per filter.
struct TF_RExpedicaoV2::SummaryLabels {
    const char* empresa;
    const char* regiao;
    const char* romaneio;
    const char* pedido;
    const char* agente;
    const char* cliente;
    const char* produto;
    const char* op;  // "" when the layout has none
    const char* linha;
    const char* caixa;
    // The three labels of a range: its start, the word "a" and its end.
    std::array<const char*, 3> producao;  // start, "a", end
    std::array<const char*, 3> etiqueta;
    const char* movimento;
    std::array<const char*, 3> faturamento;
    const char* unidadeFabril;
};

// The analytic header's labels, including the production-order label.
const TF_RExpedicaoV2::SummaryLabels TF_RExpedicaoV2::kAnaliticoSummary = {
    "ppLabel32",
    "ppLabel33",
    "ppLabel40",
    "ppLabel41",
    "ppLabel42",
    "ppLabel43",
    "ppLabel44",
    "ppLabel128",
    "ppLabel45",
    "ppLabel46",
    {"ppLabel47", "ppLabel60", "ppLabel57"},
    {"ppLabel119", "ppLabel120", "ppLabel121"},
    "ppLabel48",
    {"ppLabel49", "ppLabel62", "ppLabel59"},
    "ppLabel50"};

// The synthetic header has no production-order label, marked by the empty name.
const TF_RExpedicaoV2::SummaryLabels TF_RExpedicaoV2::kSinteticoSummary = {
    "ppLabel65",
    "ppLabel66",
    "ppLabel72",
    "ppLabel73",
    "ppLabel74",
    "ppLabel75",
    "ppLabel76",
    "",
    "ppLabel77",
    "ppLabel78",
    {"ppLabel79", "ppLabel92", "ppLabel89"},
    {"ppLabel123", "ppLabel124", "ppLabel125"},
    "ppLabel80",
    {"ppLabel81", "ppLabel94", "ppLabel91"},
    "ppLabel82"};

// Code rows are judged by their values: an unchecked row holds 0 and prints
// "<Todas>".
std::vector<std::pair<std::string, QString>> TF_RExpedicaoV2::headerSummary(
    const SummaryLabels& l) const {
    // Builds pairs of label name and text for one layout's header; values of 0 or below print
    // "<Todas>".
    const QString all = QStringLiteral("<Todas>");
    // A code above 0 prints its description label as it stands at print time.
    const auto described = [&](const char* field, const char* description) {
        return code(field).value() <= 0 ? all : label(description).text();
    };
    // An empty text field prints "<Todas>".
    const auto orAll = [&](const char* field) {
        const QString shown = text(field).text();
        return shown.isEmpty() ? all : shown;
    };
    // Dates print as the edit shows them, in its own format.
    const auto shown = [this](const char* name) {
        return builder().get<QDateTimeEdit>(name).text();
    };
    std::vector<std::pair<std::string, QString>> values = {
        {l.empresa, Q_Empresa->active() && !Q_Empresa->isEmpty()
                        ? QString::fromStdString(Q_Empresa->fieldByName("RAZAO_SOCIAL").asString())
                        : QString()},
        {l.regiao, described("nEdit6", "Label10")},
        {l.romaneio, code("nEdit1").value() <= 0
                         ? all
                         : code("nEdit1").displayText() + " - " + label("Label1").text()},
        {l.pedido, described("nEdit2", "Label2")},
        {l.agente, described("nEdit5", "Label8")},
        {l.cliente, described("nEdit4", "Label6")},
        {l.produto, described("nEdit3", "Label3")},
        {l.linha, orAll("sEdit1")},
        {l.caixa, orAll("sEdit4")},
        {l.unidadeFabril, orAll("sEdit2")},
        {l.movimento, check("cbMovimento").isChecked()
                          ? shown("FerloxDateTimeEdit3") + " a " + shown("FerloxDateTimeEdit4")
                          : QString()},
    };
    // Added only for a layout that has the label.
    if (*l.op) {
        values.emplace_back(l.op, described("nEdit7", "Label12"));
    }
    // A checked range fills its three labels; an unchecked one clears all three.
    const auto range = [&](const char* row, const std::array<const char*, 3>& labels,
                           const char* start, const char* end) {
        const bool on = check(row).isChecked();
        values.emplace_back(labels[0], on ? shown(start) : QString());
        values.emplace_back(labels[1], on ? QStringLiteral("a") : QString());
        values.emplace_back(labels[2], on ? shown(end) : QString());
    };
    range("cbProducao", l.producao, "FerloxDateTimeEdit1", "FerloxDateTimeEdit2");
    range("CbEtiqueta", l.etiqueta, "cxDateEtiquetaInicial", "cxDateEtiquetaFinal");
    range("cbFaturamento", l.faturamento, "FerloxDateTimeEdit5", "FerloxDateTimeEdit6");
    return values;
}

// The logo is read once per form; a missing or unreadable one stays empty.
void TF_RExpedicaoV2::loadLogo(report::ReportLayout& layout, const char* image) {
    // The layout's address tells which flag to use: 0 for the analytic layout, 1 for the synthetic
    // one.
    const bool analytic = &layout == &ppAnalitico->layout;
    bool& loaded = logoLoaded_[analytic ? 0 : 1];
    report::Component& picture = part(layout, image);
    // A hidden picture is skipped without setting the flag, so it can still load once it is shown.
    if (!picture.visible || loaded) {
        return;
    }
    // Set before reading, so a failed read is not retried for this form.
    loaded = true;
    try {
        // A null logo leaves the picture as it was.
        if (std::unique_ptr<QImage> logo = LogotipoEmpresa()) {
            // The image moves into shared ownership, which the picture component holds.
            picture.image = std::shared_ptr<const QImage>(std::move(logo));
        }
    } catch (const std::exception&) {
    }
}

void TF_RExpedicaoV2::ppAnaliticoBeforePrint() {
    auto& layout = ppAnalitico->layout;
    // These title parts are made visible at each run.
    for (const char* shown : {"ppLabel2", "ppShape13", "ppLabel27"}) {
        part(layout, shown).visible = true;
    }
    part(layout, "ppNomeUsuario").text = QString::fromStdString("Usuário: " + UsuarioAtual());
    // Region or team caption from the current filter mode.
    part(layout, "ppLabel26").text = regionMode() ? "Região:" : "Equipe:";
    // The title is copied only when the analytic layout is the one chosen.
    if (radioGroup("rgTipoImpressaoNovo").itemIndex() == 0) {
        part(layout, "ppLabel2").text = text("EdtNomeRelatorio").text();
    }
    // The analytic logo loads when the report starts; the synthetic one loads in its header band.
    loadLogo(layout, "ppImage1");
}

void TF_RExpedicaoV2::ppSinteticoBeforePrint() {
    auto& layout = ppSintetico->layout;
    part(layout, "ppNomeUsuario1").text = QString::fromStdString("Usuário: " + UsuarioAtual());
    part(layout, "ppLabel64").text = regionMode() ? "Região:" : "Equipe:";
    // The rest applies only when the synthetic layout is the one chosen.
    if (radioGroup("rgTipoImpressaoNovo").itemIndex() != 1) {
        return;
    }
    part(layout, "ppLabel1").text = text("EdtNomeRelatorio").text();
    // Breaking by order hides the line parts and shows the order instead.
    const bool byOrder = radioGroup("rdgQuebra").itemIndex() == 1;
    for (const char* lineParts : {"ppLabel35", "ppDBText26", "ppDBText25"}) {
        part(layout, lineParts).visible = !byOrder;
    }
    part(layout, "lblQuebra0").text = byOrder ? "Pedido:" : "Linha:";
    part(layout, "txtPedidoQuebra").visible = byOrder;
}

void TF_RExpedicaoV2::ppHeaderBand1BeforePrint(report::Band&) {
    // Refilled each time the header band prints, with the controls' current values.
    for (const auto& [name, value] : headerSummary(kAnaliticoSummary)) {
        part(ppAnalitico->layout, name.c_str()).text = value;
    }
}

void TF_RExpedicaoV2::ppHeaderBand2BeforePrint(report::Band&) {
    // Loaded before the header is filled; it is read once per form.
    loadLogo(ppSintetico->layout, "ppImage2");
    for (const auto& [name, value] : headerSummary(kSinteticoSummary)) {
        part(ppSintetico->layout, name.c_str()).text = value;
    }
}

// An order's notes print only when asked for and when it has some.
void TF_RExpedicaoV2::ppGroupHeaderBand1BeforePrint(report::Band&) {
    // Reads the current report row, so the notes show per order and only for orders that have
    // them.
    const bool notes =
        check("CheckBox1").isChecked() && !ppBDEPipeline1->value("OBSERVACAO").isNull();
    part(ppAnalitico->layout, "ppLabel24").visible = notes;
    part(ppAnalitico->layout, "ppDBMemo1").visible = notes;
}

void TF_RExpedicaoV2::MontaResumoAbate() {
    // Reads the panel again instead of reusing the run's panel.
    shipping::slaughterSummaryStatement(filterPanel()).applyTo(*Q_ResumoAbate);
    Q_ResumoAbate->open();
}

// The notes of the manifest's orders that the report itself may show.
std::string TF_RExpedicaoV2::ObservacaoPedidosRomaneio(const shipping::FilterPanel& panel) {
    // Each row adds a line "(Pedido: number) notes" ending in CR LF; with no rows the result is
    // empty.
    const auto query = std::make_unique<db::Query>();
    query->setDatabaseName(kDatabaseName);
    shipping::manifestNotesStatement(panel).applyTo(*query);
    query->open();
    std::string notes;
    for (query->first(); !query->eof(); query->next()) {
        notes += "(Pedido: " + query->fieldByName("SEQUENCIAL_PEDIDO").asString() + ") " +
                 query->fieldByName("OBSERVACAO").asString() + "\r\n";
    }
    return notes;
}
