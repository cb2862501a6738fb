#include "C_Form5.h"

#include "EnterKey.h"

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
    build(formsdata::F_Global_Form5);
}

TF_Global_Form5::TF_Global_Form5(QWidget* parent, Deferred)
    : QDialog(parent), builder_(*this), clientArea_(new QWidget(this)) {}

void TF_Global_Form5::build(const ui::FormDefinition& definition) {
    builder_.build(definition);
    static_cast<QVBoxLayout*>(layout())->addWidget(clientArea_, 1);  // under the toolbar
}

// --- TF_Single_Form5 ---------------------------------------------------------

TF_Single_Form5::TF_Single_Form5(QWidget* parent) : TF_Single_Form5(parent, Deferred{}) {
    build(formsdata::F_Single_Form5);
    builder().fire("OnCreate", this);
}

TF_Single_Form5::TF_Single_Form5(QWidget* parent, Deferred) : TF_Global_Form5(parent, Deferred{}) {
    publishHandlers();
    new EnterKeyPreview(*this, [this](QChar& key) { FormKeyPress(this, key); });
}

TF_Single_Form5::~TF_Single_Form5() {
    builder().fireGuarded("OnDestroy", this);
}

void TF_Single_Form5::publishHandlers() {
    builder().publish("B_SairClick", [this](QObject* sender) { B_SairClick(sender); });
    builder().publish("Sair1Click", [this](QObject* sender) { Sair1Click(sender); });
    builder().publish("FormCreate", [this](QObject* sender) { FormCreate(sender); });
    builder().publish("FormShow", [this](QObject* sender) { FormShow(sender); });
    builder().publish("FormDestroy", [this](QObject* sender) { FormDestroy(sender); });
    builder().publish("FormKeyPress", [](QObject*) {});  // dispatched by the key preview
}

void TF_Single_Form5::B_SairClick(QObject*) {
    reject();
}

void TF_Single_Form5::Sair1Click(QObject*) {
    if (auto* exit = builder().find<QToolButton>("B_Sair")) {
        exit->click();
    }
}

void TF_Single_Form5::FormCreate(QObject*) {
    QApplication::processEvents();
}

void TF_Single_Form5::FormShow(QObject*) {}

void TF_Single_Form5::FormDestroy(QObject*) {}

void TF_Single_Form5::showEvent(QShowEvent* event) {
    TF_Global_Form5::showEvent(event);
    builder().fireGuarded("OnShow", this);
}

void TF_Single_Form5::FormKeyPress(QObject*, QChar& key) {
    navigateOnEnter(*this, key);
}

// --- TF_Consult_Form5 --------------------------------------------------------

TF_Consult_Form5::TF_Consult_Form5(QWidget* parent) : TF_Consult_Form5(parent, Deferred{}) {
    build(formsdata::F_Consult_Form5);
    builder().fire("OnCreate", this);
}

TF_Consult_Form5::TF_Consult_Form5(QWidget* parent, Deferred)
    : TF_Single_Form5(parent, Deferred{}) {
    publishHandlers();
}

void TF_Consult_Form5::publishHandlers() {
    builder().publish("B_LocalizaClick", [this](QObject* sender) { B_LocalizaClick(sender); });
}

void TF_Consult_Form5::B_LocalizaClick(QObject*) {
    if (QWidget* active = focusWidget()) {
        active->clearFocus();
    }
}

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
