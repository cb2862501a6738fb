/*
 * A look-up dialog that copies every row of the caller's SELECT into MarkedRowsModel and shows
 * them through a sorting proxy. It can add a check column for picking several rows and paint
 * inactive rows red from a status field. The caller fills parametrosPesquisa and calls Open, which
 * wraps the SELECT as a derived table, finds the SEL and status fields, lists the other fields for
 * searching, loads the rows and runs the modal loop. Each search rebuilds the wrapped statement,
 * adds the search panel's conditions and the status filter, and reloads the model; readResult
 * turns the chosen or marked rows into texts. The parameters are cleared at the end of every Open,
 * so each call needs them set again.
 */
#include "C_PesquisaGlobal5Report.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include "SearchPanel.h"
#include "SearchStatement.h"
#include "forms-data/LookupForms.h"
#include "platform/db/ParameterList.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/FormatSettings.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SilentAbort.h"
#include "platform/ui/StatementMarkers.h"

namespace {

// The grid of the cached rows: a plain table view, its model set by the dialog.
void registerGrid() {
    // The static local runs the registration once per process; the constructor calls this before
    // create(), so the class is registered before the definition's controls are built.
    static const bool registered = [] {
        ui::registerComponentClass(
            "TcxGrid", {[](QWidget* parent) -> QWidget* { return new QTableView(parent); }, {}});
        return true;
    }();
    (void)registered;
}

}  // namespace

namespace {

// A value as the module's screens write it: dates in the short date format,
// numbers with the module's decimal separator.
QString shownText(const db::Variant& value) {
    // Dates are tested before numbers, so a date always uses the date format. Integers fall
    // through to plain text, so 3 shows as "3", while 2.5 goes through formatGeneral.
    if (value.isDate()) {
        return ui::formatDateTime(value.toDouble());
    }
    if (value.isNumber() && !value.isInteger()) {
        return ui::formatGeneral(value.toDouble());
    }
    return QString::fromStdString(value.toString());
}

// What a title click sorts by: numbers and dates by value, texts as texts.
QVariant sortValue(const db::Variant& value) {
    // Null cells give an empty QVariant. Texts compare as strings, while numbers and dates both
    // compare as doubles, so dates sort by time rather than by their shown text.
    if (value.isNull()) {
        return {};
    }
    if (value.isText()) {
        return QString::fromStdString(value.toString());
    }
    return value.toDouble();
}

}  // namespace

// --- the cached rows -----------------------------------------------------------

void MarkedRowsModel::load(std::vector<std::string> names,
                           std::vector<std::vector<db::Variant>> rows, bool multiSelect,
                           int selColumn, int activeColumn, bool showStatus) {
    // Everything is replaced inside one model reset, so the proxy and the grid drop the old rows
    // and columns together.
    beginResetModel();
    names_ = std::move(names);
    rows_ = std::move(rows);
    multiSelect_ = multiSelect;
    selColumn_ = selColumn;
    activeColumn_ = activeColumn;
    showStatus_ = showStatus;
    shown_.clear();
    // shown_ holds the indices of the fields the grid shows, in query order, leaving out SEL and
    // the status field. For ID, SEL, NOME, ATIVO with SEL at 1 and ATIVO at 3, it is 0, 2.
    for (int field = 0; field < static_cast<int>(names_.size()); ++field) {
        if (field != selColumn_ && field != activeColumn_) {
            shown_.push_back(field);
        }
    }
    endResetModel();
}

int MarkedRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int MarkedRowsModel::columnCount(const QModelIndex& parent) const {
    // In multi-select mode one leading column holds the check boxes, so the example above gives
    // three columns: the check, ID and NOME.
    return parent.isValid() ? 0 : static_cast<int>(shown_.size()) + (multiSelect_ ? 1 : 0);
}

int MarkedRowsModel::fieldOf(int column) const {
    if (multiSelect_) {
        // View column 0 is the SEL field in multi-select mode, and each later column c is
        // shown_[c-1]; a column out of range makes at() throw.
        return column == 0 ? selColumn_ : shown_.at(static_cast<std::size_t>(column - 1));
    }
    return shown_.at(static_cast<std::size_t>(column));
}

bool MarkedRowsModel::marked(int row) const {
    // A row is marked only when its SEL value converts to the number 1; any other value, null
    // included, leaves it unmarked.
    return selColumn_ >= 0 && value(row, selColumn_).toDouble() == 1;
}

void MarkedRowsModel::setMarked(int row, bool mark) {
    if (selColumn_ < 0) {
        return;
    }
    // The mark is written into the cached row as 1 or 0, where readResult later reads it; the
    // query itself is not changed.
    rows_.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(selColumn_)) =
        db::Variant(mark ? 1 : 0);
    // The whole row is signalled because its check box and its text colour both depend on the
    // cached values.
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

bool MarkedRowsModel::inactive(int row) const {
    // With the status column in use, any value whose text is not "1" counts as inactive, 0 and
    // null included; without that column no row is inactive.
    return showStatus_ && activeColumn_ >= 0 && value(row, activeColumn_).toString() != "1";
}

QVariant MarkedRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const bool checkColumn = multiSelect_ && index.column() == 0;
    // The check column answers only the check state and the colour; it has no text and no sort
    // value.
    if (role == Qt::CheckStateRole && checkColumn) {
        return marked(index.row()) ? Qt::Checked : Qt::Unchecked;
    }
    if (role == Qt::ForegroundRole) {
        // Every cell gets a colour, black or red, whatever its column.
        return QColor(inactive(index.row()) ? Qt::red : Qt::black);
    }
    if (role == Qt::DisplayRole && !checkColumn) {
        return shownText(value(index.row(), fieldOf(index.column())));
    }
    // The proxy sorts by this role, as set in completeLayout, not by the shown text.
    if (role == kSortRole && !checkColumn) {
        return sortValue(value(index.row(), fieldOf(index.column())));
    }
    return {};
}

QVariant MarkedRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    // The check column has an empty title.
    if (multiSelect_ && section == 0) {
        return QString();
    }
    return QString::fromStdString(names_.at(static_cast<std::size_t>(fieldOf(section))));
}

bool MarkedRowsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only the check state of the check column accepts edits, and only in multi-select mode; every
    // other edit returns false.
    if (role != Qt::CheckStateRole || !multiSelect_ || index.column() != 0) {
        return false;
    }
    setMarked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags MarkedRowsModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Cells can be selected but not edited; only the check column adds a check box the user can
    // toggle.
    if (multiSelect_ && index.column() == 0) {
        flags |= Qt::ItemIsUserCheckable;
    }
    return flags;
}

// --- the dialog ----------------------------------------------------------------

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent)
    : TF_PesquisaGlobal5Report(parent, Deferred{}) {
    create(formsdata::F_PesquisaGlobal5Report());
}

// Registers the grid class and resets the parameters before the handlers are published; the public
// constructor then calls create().
TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent, Deferred)
    : DefinedForm(parent), model(new MarkedRowsModel(this)), Query(std::make_unique<db::Query>()) {
    registerGrid();
    Query->setDatabaseName("Data_Base");
    LimpaParametros();
    builder().publish(
        *this,
        {
            {"FormShow", &TF_PesquisaGlobal5Report::FormShow},
            {"B_OKClick", &TF_PesquisaGlobal5Report::B_OKClick},
            {"B_CancelaClick", &TF_PesquisaGlobal5Report::B_CancelaClick},
            {"B_LocalizaClick", &TF_PesquisaGlobal5Report::B_LocalizaClick},
            {"Word_SearchChange", &TF_PesquisaGlobal5Report::Word_SearchChange},
            {"b_SelecionarTodosClick", &TF_PesquisaGlobal5Report::b_SelecionarTodosClick},
            {"b_DesmarcarTodosClick", &TF_PesquisaGlobal5Report::b_DesmarcarTodosClick},
            {"b_InverterSelecaoClick", &TF_PesquisaGlobal5Report::b_InverterSelecaoClick},
            {"cxGrid1DBTableView1DblClick", &TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick},
            {"Pesquisar1Click", &TF_PesquisaGlobal5Report::Pesquisar1Click},
            {"OK1Click", &TF_PesquisaGlobal5Report::OK1Click},
            {"Cancela1Click", &TF_PesquisaGlobal5Report::Cancela1Click},
            {"Localizar1Click", &TF_PesquisaGlobal5Report::Localizar1Click},
        });
}

void TF_PesquisaGlobal5Report::completeLayout() {
    B_OK = &builder().get<QToolButton>("B_OK");
    B_Cancela = &builder().get<QToolButton>("B_Cancela");
    B_Localiza = &builder().get<QToolButton>("B_Localiza");
    const SearchPanel search = SearchPanel::of(builder());
    ComboBox1 = search.column;
    ComboBox2 = search.comparison;
    Word_Search = search.word;
    RadioMaiuscula = search.upperCase;
    RadioMinuscula = search.lowerCase;
    RadioIdentico = search.identical;
    pnlAtivo = &builder().get<QWidget>("pnlAtivo");
    chkAtivos = &builder().get<QCheckBox>("chkAtivos");
    chkInativos = &builder().get<QCheckBox>("chkInativos");
    pnlMultiplasSelecao = &builder().get<QWidget>("pnlMultiplasSelecao");
    b_SelecionarTodos = &builder().get<QToolButton>("b_SelecionarTodos");
    b_DesmarcarTodos = &builder().get<QToolButton>("b_DesmarcarTodos");
    b_InverterSelecao = &builder().get<QToolButton>("b_InverterSelecao");
    // The button starts disabled until the box has text; Pesquisar1Click and the first search run
    // from FormShow call the handler directly instead.
    B_Localiza->setEnabled(false);

    cxGrid1 = &builder().get<QTableView>("cxGrid1");
    // The grid's model is this proxy, so a grid row must be mapped to the source model before it
    // reads a cached row, as readResult and the double click do.
    auto* proxy = new QSortFilterProxyModel(this);  // the grid sorts on its own
    proxy->setSourceModel(model);
    proxy->setSortRole(MarkedRowsModel::kSortRole);
    cxGrid1->setModel(proxy);
    // Rows come in the query's order until a title is clicked: switched on with
    // its indicator on a column, sorting would sort at once.
    cxGrid1->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    cxGrid1->setSortingEnabled(true);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    QPalette palette = cxGrid1->palette();
    palette.setColor(QPalette::Highlight, QColor(10, 36, 106));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    cxGrid1->setPalette(palette);
    cxGrid1->setWordWrap(false);  // a cell too narrow for its text cuts it, on one line
}

TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report() = default;

// Replaces the parameters with a default-built set; Open calls this on every way out.
void TF_PesquisaGlobal5Report::LimpaParametros() {
    parametrosPesquisa = TParametrosPesquisa{};
}

std::vector<std::string> TF_PesquisaGlobal5Report::statement() const {
    return Query->sql().lines();
}

void TF_PesquisaGlobal5Report::loadRows() {
    std::vector<std::string> names;
    for (const auto& field : Query->fields()) {
        names.push_back(field.fieldName());
    }
    std::vector<std::vector<db::Variant>> rows;
    // Walks the result from the first row to eof and copies every field value, so the model no
    // longer depends on the query's cursor, which ends past the last row.
    for (Query->first(); !Query->eof(); Query->next()) {
        std::vector<db::Variant> row;
        for (const auto& field : Query->fields()) {
            row.push_back(field.value());
        }
        rows.push_back(std::move(row));
    }
    // Status colouring is on whenever a status field name is set; if no field has that name,
    // activeField_ is -1 and no row counts as inactive.
    model->load(std::move(names), std::move(rows), multiSelect_, selField_, activeField_,
                !parametrosPesquisa.nomeCampoAtivo.empty());
}

// More than three columns offered for searching (SEL counted too): each
// column as wide as its content; otherwise the columns share the grid's width.
// The check-box column is 41 wide, the first data column at least 50.
void TF_PesquisaGlobal5Report::sizeColumns(int listed) {
    constexpr int kCheckWidth = 41;
    constexpr int kFirstDataMinimum = 50;
    QHeaderView* header = cxGrid1->horizontalHeader();
    const int firstData = multiSelect_ ? 1 : 0;
    // listed counts the search columns plus SEL: ID, NOME and CIDADE with SEL give 4, so columns
    // fit their contents; ID and NOME with SEL give 3, so the columns stretch.
    const bool bestFit = listed > 3;
    for (int column = 0; column < model->columnCount(); ++column) {
        // The check column has a fixed size; data columns can be dragged in the best-fit layout
        // and otherwise stretch to fill the grid.
        header->setSectionResizeMode(column, column < firstData ? QHeaderView::Fixed
                                             : bestFit          ? QHeaderView::Interactive
                                                                : QHeaderView::Stretch);
    }
    if (bestFit) {
        // After the fit, a first data column narrower than 50, for instance 32, is widened to 50.
        cxGrid1->resizeColumnsToContents();
        if (firstData < model->columnCount()) {
            header->resizeSection(firstData,
                                  std::max(header->sectionSize(firstData), kFirstDataMinimum));
        }
    }
    // The check column is sized last, so a fit to contents cannot change its width.
    if (multiSelect_) {
        header->resizeSection(0, kCheckWidth);
    }
}

void TF_PesquisaGlobal5Report::MontaSqlBase() {
    Query->close();
    // The caller's SELECT becomes the derived table T, so conditions and sorts can name its output
    // columns; the where and order-by markers follow as separate lines.
    Query->sql().assign({"SELECT T.*  FROM (", parametrosPesquisa.Sql, ") T ", ui::kWhereMarker,
                         ui::kOrderByMarker});
    // The query opens at once, so Open can read the field names before anything is shown.
    Query->open();
}

std::unique_ptr<QStringList> TF_PesquisaGlobal5Report::Open() {
    try {
        multiSelect_ = parametrosPesquisa.utilizaMultiplasSelecao;
        pnlMultiplasSelecao->setVisible(multiSelect_);
        // When no status field is given, any "ATIVO" in the upper-cased SQL, even inside a longer
        // word, makes ATIVO the status field.
        if (parametrosPesquisa.nomeCampoAtivo.empty() &&
            db::toUpperAscii(parametrosPesquisa.Sql).find("ATIVO") != std::string::npos) {
            parametrosPesquisa.nomeCampoAtivo = "ATIVO";
        }
        pnlAtivo->setVisible(!parametrosPesquisa.nomeCampoAtivo.empty());
        selField_ = -1;
        activeField_ = -1;
        MontaSqlBase();
        ComboBox1->clear();
        for (int i = 0; i < static_cast<int>(Query->fields().size()); ++i) {
            const std::string name =
                db::toUpperAscii(Query->fields()[static_cast<std::size_t>(i)].fieldName());
            // Only the field name is upper-cased here, so a status name given in lower case never
            // matches and activeField_ stays -1.
            if (name == parametrosPesquisa.nomeCampoAtivo) {
                activeField_ = i;
            }
            // The check field must be named SEL, in any case, and only in multi-select mode;
            // otherwise SEL is an ordinary listed column.
            if (multiSelect_ && name == "SEL") {
                selField_ = i;
            }
        }
        // The column list leaves out the status and SEL fields, so the one-based DefaultField
        // counts only the listed ones: with ID, SEL and NOME in multi-select mode, 2 picks NOME.
        for (int i = 0; i < static_cast<int>(Query->fields().size()); ++i) {
            if (i != activeField_ && i != selField_) {
                ComboBox1->addItem(QString::fromStdString(
                    Query->fields()[static_cast<std::size_t>(i)].fieldName()));
            }
        }
        loadRows();
        // A found SEL adds one to the count, so two listed fields with SEL give 3, which still
        // stretches the columns.
        sizeColumns(ComboBox1->count() + (selField_ >= 0 ? 1 : 0));
        ComboBox1->setCurrentIndex(static_cast<int>(parametrosPesquisa.DefaultField.toInt64()) - 1);
        ComboBox2->setCurrentIndex(static_cast<int>(parametrosPesquisa.DefaultOperator.toInt64()) -
                                   1);
    } catch (...) {
        LimpaParametros();
        Query->close();
        return nullptr;
    }
    // A cancelled dialog also returns null; only a confirmed one returns a list, which can be
    // empty.
    std::unique_ptr<QStringList> result;
    if (exec() == QDialog::Accepted) {
        result = std::make_unique<QStringList>();
        try {
            // An error while reading leaves in the list whatever was appended before it.
            readResult(*result);
        } catch (...) {
            // Swallowed as a failure of the look-up: the list as filled so far.
        }
    }
    // The parameters are cleared and the query closed whether the dialog was confirmed or
    // cancelled.
    LimpaParametros();
    Query->close();
    return result;
}

void TF_PesquisaGlobal5Report::readResult(QStringList& result) const {
    const int resultField = static_cast<int>(parametrosPesquisa.ResultField.toInt64());
    if (!multiSelect_) {
        if (model->rowCount() == 0) {
            result.append(QString());  // single mode gives exactly one item: no row, no value
            return;
        }
        const auto* proxy = static_cast<QSortFilterProxyModel*>(cxGrid1->model());
        // The current index belongs to the proxy, so it is mapped to the cached row, or to row 0
        // when nothing is current; ResultField is one-based here, so 1 reads field 0.
        const int row = std::max(0, proxy->mapToSource(cxGrid1->currentIndex()).row());
        result.append(shownText(model->value(row, resultField - 1)));
    } else if (model->rowCount() == 1) {
        result.append(shownText(model->value(0, resultField)));
    } else {
        // Marked rows are listed in query order, not in the sorted order shown; if no row is
        // marked, the list is empty.
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->marked(row)) {
                result.append(shownText(model->value(row, resultField)));
            }
        }
    }
}

void TF_PesquisaGlobal5Report::B_OKClick(QObject*) {
    accept();
}

void TF_PesquisaGlobal5Report::B_CancelaClick(QObject*) {
    reject();
}

void TF_PesquisaGlobal5Report::Word_SearchChange(QObject*) {
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void TF_PesquisaGlobal5Report::B_LocalizaClick(QObject*) {
    // With a status field, at least one of the two boxes must be checked; otherwise the search
    // stops after a message.
    const bool statusShown = !parametrosPesquisa.nomeCampoAtivo.empty();
    if (statusShown && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        ui::showInformation(
            QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        return;
    }
    const ui::HourglassCursor hourglass;
    // The statement is rebuilt from the caller's SELECT on every search, so the conditions of the
    // previous search do not pile up.
    MontaSqlBase();
    std::vector<std::string> lines = Query->sql().lines();
    SearchPanel::of(builder()).applyTo(lines);
    if (statusShown) {
        const std::string& flag = parametrosPesquisa.nomeCampoAtivo;
        // Active alone adds "= 1" and inactive alone adds "= 0"; with both boxes checked an empty
        // line is added, which leaves every row.
        if (chkAtivos->isChecked() && !chkInativos->isChecked()) {
            lines.push_back(" AND " + flag + " = 1 ");
        } else if (chkInativos->isChecked() && !chkAtivos->isChecked()) {
            lines.push_back(" AND " + flag + " = 0 ");
        } else {
            lines.emplace_back();
        }
    }
    Query->sql().assign(std::move(lines));
    Query->open();
    loadRows();
    // With no rows the grid is left empty and the dialog stays open.
    if (model->rowCount() == 0) {
        return;
    }
    // A single row is confirmed at once, as a double click on it would do.
    if (model->rowCount() == 1) {
        B_OK->click();
        return;
    }
    // With two or more rows the first shown row becomes current and the event stops quietly.
    cxGrid1->setCurrentIndex(cxGrid1->model()->index(0, 0));
    ui::abortSilently();
}

// how chooses the action: 1 marks every row, 0 unmarks every row and 2 inverts each mark; without
// a SEL field nothing changes, because setMarked returns at once.
void TF_PesquisaGlobal5Report::markAll(int how) {
    for (int row = 0; row < model->rowCount(); ++row) {
        model->setMarked(row, how == 1 || (how == 2 && !model->marked(row)));
    }
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(QObject*) {
    markAll(1);
}
void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(QObject*) {
    markAll(0);
}
void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(QObject*) {
    markAll(2);
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick(QObject*) {
    // An empty grid has nothing to confirm.
    if (model->rowCount() == 0) {
        return;
    }
    if (multiSelect_) {
        const auto* proxy = static_cast<QSortFilterProxyModel*>(cxGrid1->model());
        // In multi-select mode the double-clicked row is marked before confirming, so it is part
        // of the result; earlier marks stay.
        model->setMarked(std::max(0, proxy->mapToSource(cxGrid1->currentIndex()).row()), true);
    }
    B_OK->click();
}

void TF_PesquisaGlobal5Report::FormShow(QObject*) {
    Word_Search->setFocus();
    Word_Search->selectAll();
    {
        // Reset without searching: the first search follows.
        const QSignalBlocker quietInactive(chkInativos);
        const QSignalBlocker quietActive(chkAtivos);
        // The boxes start as active only, so when a status field exists the first search lists
        // only active rows.
        chkInativos->setChecked(false);
        chkAtivos->setChecked(true);
    }
    // Within the modal loop, so that a search of one row can confirm and end it.
    QTimer::singleShot(0, this, [this] {
        // The dialog may already be closed when the timer fires; in that case no search runs.
        if (isVisible()) {
            ui::runGuarded([this] { B_LocalizaClick(this); });
        }
    });
}

void TF_PesquisaGlobal5Report::Pesquisar1Click(QObject* sender) {
    B_LocalizaClick(sender);  // also while B_Localiza is disabled
}

void TF_PesquisaGlobal5Report::OK1Click(QObject*) {
    B_OK->click();
}

void TF_PesquisaGlobal5Report::Cancela1Click(QObject*) {
    B_Cancela->click();
}

void TF_PesquisaGlobal5Report::Localizar1Click(QObject* sender) {
    B_LocalizaClick(sender);
    cxGrid1->setFocus();
}
