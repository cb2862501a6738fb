/*
 * Two look-up dialogs that share one class: Open runs the caller's SELECT with an optional initial
 * order and returns one field of the confirmed row, or null. The user can narrow the rows by a
 * word, a column and a comparison from the search panel, or sort them by clicking a title. Each
 * search or sort reads the statement's current lines, has SearchPanel or applySort rewrite them,
 * assigns them back and reopens. LookupBehaviour decides whether ROWID is hidden, whether a search
 * that finds one row confirms it, and whether the search button starts enabled; TF_PesquisaGlobal2
 * sets the other choices and uses its own form definition.
 */
#include "C_PesquisaGlobal5.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include "SearchPanel.h"
#include "SearchStatement.h"
#include "forms-data/LookupForms.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/SilentAbort.h"

// Goes through the deferred constructor, which TF_PesquisaGlobal2 shares with its own definition;
// this dialog also opens at a fixed screen position.
TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent) : TF_PesquisaGlobal5(parent, Deferred{}) {
    create(formsdata::F_PesquisaGlobal5());
    move(209, 128);
}

// Creates the query and publishes the handler names but builds no controls; the calling
// constructor runs create() afterwards.
TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent, Deferred, LookupBehaviour behaviour)
    : DefinedForm(parent), Query(std::make_unique<db::Query>()), behaviour_(behaviour) {
    Query->setDatabaseName("Data_Base");
    builder().publish(*this, {
                                 {"FormShow", &TF_PesquisaGlobal5::FormShow},
                                 {"B_OKClick", &TF_PesquisaGlobal5::B_OKClick},
                                 {"B_CancelaClick", &TF_PesquisaGlobal5::B_CancelaClick},
                                 {"B_LocalizaClick", &TF_PesquisaGlobal5::B_LocalizaClick},
                                 {"Word_SearchChange", &TF_PesquisaGlobal5::Word_SearchChange},
                                 {"DBGrid1DblClick", &TF_PesquisaGlobal5::DBGrid1DblClick},
                                 {"DBGrid1TitleClick", &TF_PesquisaGlobal5::DBGrid1TitleClick},
                                 {"Pesquisar1Click", &TF_PesquisaGlobal5::Pesquisar1Click},
                                 {"OK1Click", &TF_PesquisaGlobal5::OK1Click},
                                 {"Cancela1Click", &TF_PesquisaGlobal5::Cancela1Click},
                                 {"Localizar1Click", &TF_PesquisaGlobal5::Localizar1Click},
                             });
}

void TF_PesquisaGlobal5::completeLayout() {
    B_OK = &builder().get<QToolButton>("B_OK");
    B_Cancela = &builder().get<QToolButton>("B_Cancela");
    B_Localiza = &builder().get<QToolButton>("B_Localiza");
    Panel1 = &builder().get<QWidget>("Panel1");
    const SearchPanel search = SearchPanel::of(builder());
    ComboBox1 = search.column;
    ComboBox2 = search.comparison;
    Word_Search = search.word;
    RadioMaiuscula = search.upperCase;
    RadioMinuscula = search.lowerCase;
    RadioIdentico = search.identical;
    DBGrid1 = &builder().get<ui::TDBGrid>("DBGrid1");
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QFont titles = DBGrid1->horizontalHeader()->font();
    titles.setBold(true);
    DBGrid1->horizontalHeader()->setFont(titles);
    Pesquisar1 = &builder().get<QAction>("Pesquisar1");
    // With searchAlwaysEnabled off the button starts disabled, and Word_SearchChange enables it
    // once the box has text.
    B_Localiza->setEnabled(behaviour_.searchAlwaysEnabled);
}

TF_PesquisaGlobal5::~TF_PesquisaGlobal5() = default;

// Makes the free function of the same name available as a static member.
std::string TF_PesquisaGlobal5::Predicado(const std::string& operador, const std::string& valor) {
    return ::Predicado(operador, valor);
}

void TF_PesquisaGlobal5::reopen() {
    // Runs whatever sql() holds at that moment, so callers assign the new lines first.
    Query->open();
    DBGrid1->refresh();
    QueryAfterOpen();
}

void TF_PesquisaGlobal5::QueryAfterOpen() {
    // Each column is set hidden or shown, so after every open the columns hidden are exactly the
    // fields named ROWID, in any letter case.
    if (!behaviour_.hideRowid) {
        return;
    }
    for (int column = 0; column < DBGrid1->fieldCount(); ++column) {
        DBGrid1->setColumnHidden(column,
                                 DBGrid1->fieldName(column).toUpper() == QLatin1String("ROWID"));
    }
}

db::Variant TF_PesquisaGlobal5::Open(const std::string& SQL, int ResultField, int DefaultField,
                                     int DefaultOperator, pgStyle Style,
                                     const std::string& OrderField) {
    Query->close();
    // lookupStatement builds the lines from the caller's SELECT and OrderField; TF_PesquisaGlobal2
    // passes an empty OrderField.
    Query->sql().assign(lookupStatement(SQL, OrderField));
    DBGrid1->setDataSet(Query.get());
    reopen();
    DBGrid1->resizeColumnsToContents();  // once per call: searches and sorts keep the widths
    // In the single style the panel and its button are hidden and F3 is disabled, which leaves
    // only the grid.
    wordSearch_ = Style == pgStyle::pgWordSearch;
    B_Localiza->setVisible(wordSearch_);
    Panel1->setVisible(wordSearch_);
    Pesquisar1->setEnabled(wordSearch_);
    if (wordSearch_) {
        ComboBox1->clear();
        int rowid = -1;
        for (int column = 0; column < DBGrid1->fieldCount(); ++column) {
            ComboBox1->addItem(DBGrid1->fieldName(column));
            if (DBGrid1->fieldName(column).toUpper() == QLatin1String("ROWID")) {
                rowid = column;
            }
        }
        // DefaultField and DefaultOperator are one-based. The field is chosen while ROWID is still
        // in the list, so DefaultField counts ROWID: with fields ROWID and NOME, a value of 2
        // picks NOME.
        ComboBox1->setCurrentIndex(DefaultField - 1);
        if (rowid >= 0 && behaviour_.hideRowid) {
            ComboBox1->removeItem(rowid);
        }
        ComboBox2->setCurrentIndex(DefaultOperator - 1);
    }
    db::Variant result;
    // Cancel, a closed query or no rows give a null variant. Otherwise the grid's current row is
    // read, or the first row when none is current, and the one-based ResultField picks the field.
    if (exec() == QDialog::Accepted && Query->active() && !Query->isEmpty()) {
        const int row = std::max(0, DBGrid1->currentIndex().row());
        Query->moveTo(static_cast<std::size_t>(row));
        result = Query->fields().at(static_cast<std::size_t>(ResultField - 1)).value();
    }
    // The query is closed after every call, so each Open starts again from the caller's SELECT.
    Query->close();
    DBGrid1->refresh();
    return result;
}

void TF_PesquisaGlobal5::B_OKClick(QObject*) {
    accept();
}

void TF_PesquisaGlobal5::B_CancelaClick(QObject*) {
    reject();
}

void TF_PesquisaGlobal5::Word_SearchChange(QObject*) {
    // TF_PesquisaGlobal2 keeps the button enabled; in the other dialog empty text disables it.
    B_Localiza->setEnabled(behaviour_.searchAlwaysEnabled || !Word_Search->text().isEmpty());
}

void TF_PesquisaGlobal5::DBGrid1DblClick(QObject*) {
    B_OK->click();
}

void TF_PesquisaGlobal5::B_LocalizaClick(QObject*) {
    const ui::HourglassCursor hourglass;
    // The panel's conditions are applied to the statement as it stands, including any sort added
    // by a title click.
    std::vector<std::string> lines = Query->sql().lines();
    SearchPanel::of(builder()).applyTo(lines);
    Query->sql().assign(std::move(lines));
    reopen();
    // With no rows the dialog stays open on an empty grid; TF_PesquisaGlobal2 never confirms after
    // a search.
    if (Query->isEmpty() || !behaviour_.confirmSingleRow) {
        return;
    }
    // Rows are zero-based here, so moveTo(1) asks for the second row, and its failure means
    // exactly one row was found.
    if (!Query->moveTo(1)) {
        B_OK->click();  // exactly one row: confirmed at once
        return;
    }
    // With two or more rows, the cursor and the grid selection go back to the first row before the
    // event is stopped quietly.
    Query->first();
    DBGrid1->setCurrentIndex(DBGrid1->model()->index(0, 0));
    ui::abortSilently();
}

void TF_PesquisaGlobal5::Localizar1Click(QObject* sender) {
    B_LocalizaClick(sender);
    DBGrid1->setFocus();
}

void TF_PesquisaGlobal5::Pesquisar1Click(QObject* sender) {
    B_LocalizaClick(sender);  // also while B_Localiza is disabled
}

void TF_PesquisaGlobal5::OK1Click(QObject*) {
    B_OK->click();
}

void TF_PesquisaGlobal5::Cancela1Click(QObject*) {
    B_Cancela->click();
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(QObject*, int column) {
    const ui::HourglassCursor hourglass;
    std::vector<std::string> lines = Query->sql().lines();
    // applySort rewrites the lines for the clicked field name; the column widths set in Open are
    // kept.
    applySort(lines, DBGrid1->fieldName(column).toStdString());
    Query->sql().assign(std::move(lines));
    reopen();
}

void TF_PesquisaGlobal5::FormShow(QObject*) {
    // Open sets wordSearch_ before exec shows the dialog, so the box gets focus only in the
    // word-search style, with its text selected.
    if (wordSearch_) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

// Uses the deferred constructor so that its own definition is created, with ROWID shown, no
// confirmation after a search and the search button always enabled.
TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent)
    : TF_PesquisaGlobal5(
          parent, Deferred{},
          {.hideRowid = false, .confirmSingleRow = false, .searchAlwaysEnabled = true}) {
    create(formsdata::F_PesquisaGlobal2());
}

db::Variant TF_PesquisaGlobal2::Open(const std::string& SQL, int ResultField, int DefaultField,
                                     int DefaultOperator, pgStyle Style) {
    // An empty OrderField means no initial order.
    return TF_PesquisaGlobal5::Open(SQL, ResultField, DefaultField, DefaultOperator, Style, "");
}
