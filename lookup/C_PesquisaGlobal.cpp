/*
 * A look-up dialog over a query the caller prepares: the user can narrow it with a word turned
 * into a LIKE pattern, re-sort it by clicking a column title, and confirm a row whose values are
 * kept for later reading. FormShow fills the pattern when WordSearch is on and opens the query,
 * and B_PesquisaClick fills it again and reopens. DBGrid1TitleClick rewrites the statement text
 * itself. Open runs the modal loop, reads the grid's current row from the query and then closes
 * the query; GetResults serves the copied values afterwards.
 */
#include "C_PesquisaGlobal.h"

#include <QAction>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>

#include "forms-data/LookupForms.h"
#include "platform/db/EngineError.h"
#include "platform/db/ParameterList.h"
#include "platform/db/Query.h"
#include "platform/db/SqlText.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SilentAbort.h"
#include "platform/ui/StatementMarkers.h"

namespace {

// Strips spaces, tabs, carriage returns and line feeds from both ends; text made only of these
// gives an empty string.
std::string trim(const std::string& text) {
    const auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) {
        return {};
    }
    // For "  ab \n" the first kept index is 2 and the last is 3, so the result is the two
    // characters "ab".
    return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

// A part that runs to the end of the statement stops before its final line break.
std::string toEnd(const std::string& text, std::size_t from) {
    // Drops the last two characters: for a 20-character text and from 10 it returns the 8
    // characters at 10 to 17; when fewer than two characters remain after from, the part is empty.
    return from + 2 <= text.size() ? text.substr(from, text.size() - 2 - from) : std::string();
}

}  // namespace

// Goes through the deferred constructor first, so the query and the handler table exist before
// create() builds the controls from the form definition.
TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent) : TF_PesquisaGlobal(parent, Deferred{}) {
    create(formsdata::F_PesquisaGlobal());
}

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent, Deferred)
    : DefinedForm(parent), Query(std::make_unique<db::Query>()) {
    Query->setDatabaseName("Data_Base");
    // Maps the event names used by the form definition to these handlers.
    builder().publish(*this, {
                                 {"FormShow", &TF_PesquisaGlobal::FormShow},
                                 {"B_OKClick", &TF_PesquisaGlobal::B_OKClick},
                                 {"B_CancelaClick", &TF_PesquisaGlobal::B_CancelaClick},
                                 {"B_PesquisaClick", &TF_PesquisaGlobal::B_PesquisaClick},
                                 {"DBGrid1DblClick", &TF_PesquisaGlobal::DBGrid1DblClick},
                                 {"DBGrid1TitleClick", &TF_PesquisaGlobal::DBGrid1TitleClick},
                                 {"Pesquisar1Click", &TF_PesquisaGlobal::Pesquisar1Click},
                                 {"OK1Click", &TF_PesquisaGlobal::OK1Click},
                                 {"Cancela1Click", &TF_PesquisaGlobal::Cancela1Click},
                                 {"Pesquisar2Click", &TF_PesquisaGlobal::Pesquisar2Click},
                             });
}

// Runs once the definition has built the controls; each control is found by its name there, and
// the grid is made read-only because it only shows the query's rows.
void TF_PesquisaGlobal::completeLayout() {
    B_OK = &builder().get<QToolButton>("B_OK");
    B_Cancela = &builder().get<QToolButton>("B_Cancela");
    Panel1 = &builder().get<QWidget>("Panel1");
    RadioButton1 = &builder().get<QRadioButton>("RadioButton1");
    RadioButton2 = &builder().get<QRadioButton>("RadioButton2");
    RadioButton3 = &builder().get<QRadioButton>("RadioButton3");
    Word_Search = &builder().get<QLineEdit>("Word_Search");
    B_Pesquisa = &builder().get<QToolButton>("B_Pesquisa");
    DBGrid1 = &builder().get<ui::TDBGrid>("DBGrid1");
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Pesquisar1 = &builder().get<QAction>("Pesquisar1");
}

TF_PesquisaGlobal::~TF_PesquisaGlobal() = default;

// Closing first makes open re-run the statement with its current text and parameter values even if
// the query is already open; the grid is then bound to the reopened data set.
void TF_PesquisaGlobal::reopen() {
    Query->close();
    Query->open();
    DBGrid1->setDataSet(Query.get());
}

void TF_PesquisaGlobal::setWordParameter() {
    // The word is upper-cased and then trimmed, so "  ab " becomes "AB".
    const std::string word = trim(db::toUpperAscii(Word_Search->text().toStdString()));
    // RadioButton2 gives a starts-with pattern ("AB%"), RadioButton3 an ends-with one ("%AB"), and
    // any other choice a contains one ("%AB%").
    const std::string pattern = RadioButton2->isChecked()   ? word + "%"
                                : RadioButton3->isChecked() ? "%" + word
                                                            : "%" + word + "%";
    // A statement without a WordSearch parameter is left unchanged, and the search only reopens
    // it.
    if (db::Param* param = Query->findParam("WordSearch")) {
        param->setText(pattern);
    }
}

void TF_PesquisaGlobal::B_PesquisaClick(QObject*) {
    setWordParameter();
    reopen();
}

void TF_PesquisaGlobal::B_OKClick(QObject*) {
    accept();
}

void TF_PesquisaGlobal::B_CancelaClick(QObject*) {
    reject();
}

void TF_PesquisaGlobal::DBGrid1DblClick(QObject*) {
    // A double click goes through the OK button's click(), which does nothing while that button is
    // disabled.
    B_OK->click();
}

void TF_PesquisaGlobal::FormShow(QObject*) {
    // Without WordSearch the panel is hidden and the F3 item disabled, and the query opens with
    // only what the caller set.
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    if (WordSearch) {
        Word_Search->setFocus();
        // The box has just been cleared, so the first listing uses an empty word, which gives "%%"
        // for the contains choice.
        setWordParameter();
    }
    reopen();
    DBGrid1->resizeColumnsToContents();  // once per call: searches and sorts keep the widths
}

db::Variant TF_PesquisaGlobal::Open() {
    db::Variant result;
    // Cancel, a closed query or no rows give a null variant, and Results keeps whatever an earlier
    // confirmed call stored.
    if (exec() == QDialog::Accepted && Query->active() && !Query->isEmpty()) {
        // With no current grid row, row() is -1 and the first row is read instead.
        Query->moveTo(static_cast<std::size_t>(std::max(0, DBGrid1->currentIndex().row())));
        Results.clear();
        for (const auto& field : Query->fields()) {
            Results.push_back(field.value());
        }
        // ResultField is one-based, so 1 returns the first field; a value above the field count
        // makes at() throw.
        result = Query->fields().at(static_cast<std::size_t>(ResultField - 1)).value();
    }
    // The query is closed after every call, confirmed or not, so the next use must open it again,
    // as FormShow does.
    Query->close();
    DBGrid1->refresh();
    return result;
}

db::Variant TF_PesquisaGlobal::GetResults(int index) const {
    // One-based like ResultField: 0, negative numbers and numbers past the stored count give a
    // null variant.
    return index >= 1 && index <= static_cast<int>(Results.size())
               ? Results[static_cast<std::size_t>(index - 1)]
               : db::Variant();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(QObject*, int column) {
    const ui::HourglassCursor hourglass;
    const std::string q = db::quoteIdentifier(DBGrid1->fieldName(column).toStdString());
    const std::string s = Query->sql().text();
    const std::string lowered = db::toLowerAscii(s);
    // Both clauses are searched in a lower-case copy, so "WHERE" and "Order By" are found as well;
    // only the first occurrence of each counts.
    const auto whereAt = lowered.find("where");
    const auto orderAt = lowered.find("order by");
    std::string head = s;
    std::string condition;
    std::string orderPart;
    // "where " is 6 characters and "order by " is 9, so the offsets skip each keyword and one
    // character after it.
    if (whereAt != std::string::npos && orderAt == std::string::npos) {
        condition = toEnd(s, whereAt + 6);
        head = s.substr(0, whereAt);
    } else if (whereAt == std::string::npos && orderAt != std::string::npos) {
        orderPart = toEnd(s, orderAt + 9);
        head = s.substr(0, orderAt);
    } else if (whereAt != std::string::npos) {
        condition =
            orderAt > whereAt + 6 ? s.substr(whereAt + 6, orderAt - whereAt - 6) : std::string();
        orderPart = toEnd(s, orderAt + 9);
        head = s.substr(0, std::min(whereAt, orderAt));
    }
    // The statement is rebuilt from the head, so any earlier sort is replaced by the clicked
    // column alone.
    std::string n = head;
    if (!trim(condition).empty()) {
        n += " where " + trim(condition);
    }
    const std::string ascending = " ASC /* ORDER ASC */";
    // The toggle looks for the exact lower-case text this method writes, so a first sort written
    // as "ORDER BY" starts ascending. A second click on the same column finds its ascending clause
    // and switches to descending, and a third click returns to ascending.
    const std::string direction = s.find(" order by " + q + ascending) != std::string::npos
                                      ? " DESC /* ORDER DESC */"
                                      : ascending;
    // When the old sort part is exactly the quoted column name with nothing after it, no order
    // clause is added.
    if (orderPart != q) {
        n += " order by " + q + direction;
    }
    Query->sql().assign({n});  // parameter values of surviving names are kept
    // If the rewritten statement raises an engine error, the text saved in s is restored and
    // reopened, and after the message the rest of the event is stopped quietly.
    try {
        reopen();
    } catch (const db::EngineError&) {
        ui::showError(QStringLiteral("Erro no filtro!"));
        Query->sql().setText(s);
        reopen();
        ui::abortSilently();
    }
}

void TF_PesquisaGlobal::Pesquisar1Click(QObject*) {
    B_Pesquisa->click();
}

void TF_PesquisaGlobal::OK1Click(QObject*) {
    B_OK->click();
}

void TF_PesquisaGlobal::Cancela1Click(QObject*) {
    B_Cancela->click();
}

void TF_PesquisaGlobal::Pesquisar2Click(QObject*) {
    B_Pesquisa->click();
    DBGrid1->setFocus();
}
