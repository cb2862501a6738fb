/*
 * A dialog listing every product line by code, description and abbreviation, sorted by
 * description, in a read-only grid. The constructor prepares the query and builds the form;
 * completeLayout sets the grid's row selection; FormShow reruns the query and titles the columns
 * on each showing. One button marks every row, the other writes the marked rows' codes,
 * comma-separated, into the line edit given at construction and closes the form.
 */
#include "U_RExpedicaoLinhas.h"

#include <QHeaderView>
#include <QLineEdit>

#include <algorithm>

#include "forms-data/ShippingForms.h"
#include "host/routines/DatabaseRoutines.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"

// lineField is held by reference and written when the user confirms, so it must outlive the form.
TF_RExpedicaoLinhas::TF_RExpedicaoLinhas(QWidget* owner, QLineEdit& lineField)
    : TCF_RExpedicaoLinhas(owner, Deferred{}),
      Q_Linhas(std::make_unique<db::Query>()),
      lineField_(lineField) {
    // Handlers and the query are set up before create() builds the form from its data.
    builder().publish(*this, {
                                 {"FormShow", &TF_RExpedicaoLinhas::FormShow},
                                 {"SpeedButton1Click", &TF_RExpedicaoLinhas::SpeedButton1Click},
                                 {"SpeedButton2Click", &TF_RExpedicaoLinhas::SpeedButton2Click},
                             });
    Q_Linhas->setDatabaseName(kDatabaseName);
    Q_Linhas->sql().assign({"SELECT L.CODIGO_LINHA", "     , L.DESCRICAO", "     , L.SIGLA",
                            "  FROM VORDA_VEN.LINHA L", "ORDER BY L.DESCRICAO"});
    create(formsdata::F_RExpedicaoLinhas());
}

TF_RExpedicaoLinhas::~TF_RExpedicaoLinhas() = default;

void TF_RExpedicaoLinhas::completeLayout() {
    TCF_RExpedicaoLinhas::completeLayout();
    DBGrid1 = &builder().get<ui::TDBGrid>("DBGrid1");
    // Read-only grid where a click marks whole rows and Ctrl or Shift extend the mark.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->verticalHeader()->setVisible(true);  // the row indicator
    DBGrid1->verticalHeader()->setDefaultSectionSize(20);
}

void TF_RExpedicaoLinhas::FormShow(QObject* sender) {
    TCF_RExpedicaoLinhas::FormShow(sender);
    // Closing first makes each showing read the table again.
    Q_Linhas->close();
    Q_Linhas->open();
    const std::pair<const char*, const char*> titles[] = {
        {"CODIGO_LINHA", "Código"}, {"DESCRICAO", "Descrição"}, {"SIGLA", "Sigla"}};
    for (const auto& [field, title] : titles) {
        Q_Linhas->fieldByName(field).setDisplayLabel(title);
    }
    DBGrid1->setDataSet(Q_Linhas.get());
    const int widths[] = {40, 200, 40};
    for (int column = 0; column < 3; ++column) {
        // never narrower than its title
        const int title = DBGrid1->horizontalHeader()->sectionSizeHint(column);
        DBGrid1->setColumnWidth(column, std::max(widths[column], title));
    }
}

// Every row, those marked before included; the current row ends on the last.
void TF_RExpedicaoLinhas::SpeedButton1Click(QObject*) {
    QAbstractItemModel* rows = DBGrid1->model();
    // Pulls every remaining row into the model first, or selectAll would mark only the rows
    // fetched so far.
    while (rows->canFetchMore({})) {
        rows->fetchMore({});
    }
    DBGrid1->selectAll();
    if (const int last = rows->rowCount() - 1; last >= 0) {
        // NoUpdate moves the current row without changing the selection.
        DBGrid1->selectionModel()->setCurrentIndex(rows->index(last, 0),
                                                   QItemSelectionModel::NoUpdate);
    }
}

void TF_RExpedicaoLinhas::SpeedButton2Click(QObject*) {
    std::vector<int> marked;
    for (const QModelIndex& row : DBGrid1->selectionModel()->selectedRows()) {
        marked.push_back(row.row());
    }
    // selectedRows follows the order rows were marked in; sorting lists codes in grid order, so
    // rows 3 then 1 give row 1's code first.
    std::sort(marked.begin(), marked.end());
    QString codes;
    for (int row : marked) {
        // Positions the query on the row so fieldByName reads that row's code; no marked rows
        // leave the text empty.
        Q_Linhas->moveTo(static_cast<std::size_t>(row));
        if (!codes.isEmpty()) {
            codes += ',';
        }
        codes += QString::fromStdString(Q_Linhas->fieldByName("CODIGO_LINHA").asString());
    }
    lineField_.setText(codes);
    close();
}
