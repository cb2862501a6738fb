/*
 * Implements the three form base classes that build themselves from the data definitions. Each
 * public constructor delegates to a Deferred one and then calls create with its own definition.
 * The Deferred constructors only chain to their base and publish handler names. So
 * TF_Consult_Form5(parent) runs every publish from TF_Global_Form5 down, then one create with
 * F_Consult_Form5.
 */
#include "C_Form5.h"

#include "EnterKey.h"
#include "FormControls.h"

#include <QApplication>
#include <QToolButton>
#include <QVBoxLayout>

#include "forms-data/Form5.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/StatementMarkers.h"

// --- TF_Global_Form5 ---------------------------------------------------------

TF_Global_Form5::TF_Global_Form5(QWidget* parent) : TF_Global_Form5(parent, Deferred{}) {
    create(formsdata::F_Global_Form5());
}

TF_Global_Form5::TF_Global_Form5(QWidget* parent, Deferred) : DefinedForm(parent) {
    registerFormControls();
}

// Made on the first call and added under the existing contents with stretch 1, so it takes the
// spare height; later calls return the same widget. The static_cast requires the form's layout to
// be a QVBoxLayout already.
QWidget* TF_Global_Form5::clientArea() {
    if (!clientArea_) {
        clientArea_ = new QWidget(this);
        static_cast<QVBoxLayout*>(layout())->addWidget(clientArea_, 1);  // under the toolbar
    }
    return clientArea_;
}

// --- TF_Single_Form5 ---------------------------------------------------------

TF_Single_Form5::TF_Single_Form5(QWidget* parent) : TF_Single_Form5(parent, Deferred{}) {
    create(formsdata::F_Single_Form5());
}

TF_Single_Form5::TF_Single_Form5(QWidget* parent, Deferred) : TF_Global_Form5(parent, Deferred{}) {
    builder().publish(*this, {
                                 {"B_SairClick", &TF_Single_Form5::B_SairClick},
                                 {"Sair1Click", &TF_Single_Form5::Sair1Click},
                                 {"FormCreate", &TF_Single_Form5::FormCreate},
                                 {"FormShow", &TF_Single_Form5::FormShow},
                                 {"FormDestroy", &TF_Single_Form5::FormDestroy},
                                 {"FormKeyPress", &TF_Single_Form5::FormKeyPress},
                             });
}

TF_Single_Form5::~TF_Single_Form5() {
    // Fires OnDestroy, which F_Single_Form5 binds to FormDestroy.
    builder().fireGuarded("OnDestroy", this);
}

void TF_Single_Form5::B_SairClick(QObject*) {
    reject();
}

void TF_Single_Form5::Sair1Click(QObject*) {
    // The menu item clicks B_Sair so both go through the button's binding, which ends in reject();
    // if the button is not found, nothing happens.
    if (auto* exit = builder().find<QToolButton>("B_Sair")) {
        exit->click();
    }
}

void TF_Single_Form5::FormCreate(QObject*) {
    QApplication::processEvents();
}

void TF_Single_Form5::FormShow(QObject*) {}

void TF_Single_Form5::FormDestroy(QObject*) {}

void TF_Single_Form5::FormKeyPress(QObject*, QChar& key) {
    navigateOnEnter(*this, key);
}

// --- TF_Consult_Form5 --------------------------------------------------------

TF_Consult_Form5::TF_Consult_Form5(QWidget* parent) : TF_Consult_Form5(parent, Deferred{}) {
    create(formsdata::F_Consult_Form5());
}

TF_Consult_Form5::TF_Consult_Form5(QWidget* parent, Deferred)
    : TF_Single_Form5(parent, Deferred{}) {
    builder().publish(*this, {{"B_LocalizaClick", &TF_Consult_Form5::B_LocalizaClick}});
}

void TF_Consult_Form5::B_LocalizaClick(QObject*) {
    if (QWidget* active = focusWidget()) {
        active->clearFocus();
    }
}

// Sorts a grid by a clicked column. The query's SQL lines get their ordering replaced by the
// column's field name, then the query is reopened and the grid refreshed, all under an hourglass
// cursor held until return. A grid with no data set is left alone.
void TF_Consult_Form5::CliqueTitulo(ui::TDBGrid& grid, int column) {
    const ui::HourglassCursor hourglass;
    db::Query* query = grid.dataSet();
    if (!query) {
        return;
    }
    std::vector<std::string> lines = query->sql().lines();
    ui::replaceOrdering(lines, grid.fieldName(column).toStdString(), true);
    query->sql().assign(std::move(lines));
    query->open();
    grid.refresh();
}
