#include "C_Print_Form5.h"

#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <memory>

#include "U_Preview.h"
#include "forms-data/PrintForms.h"
#include "forms/EnterKey.h"
#include "forms/FormControls.h"
#include "platform/report/Report.h"
#include "platform/ui/FormatSettings.h"
#include "platform/ui/SilentAbort.h"
#include "platform/ui/Translation.h"

report::FormatSettings reportFormatSettings() {
    return ui::formatSettings();  // the engine writes with the module's settings
}

TF_Print_Form5::TF_Print_Form5(QWidget* parent) : TF_Print_Form5(parent, Deferred{}) {
    create(formsdata::F_Print_Form5());
}

TF_Print_Form5::TF_Print_Form5(QWidget* parent, Deferred) : DefinedForm(parent) {
    registerFormControls();
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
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

void TF_Print_Form5::completeLayout() {
    static_cast<QVBoxLayout*>(layout())->addStretch(1);
    setFixedSize(size());
    ui::LanguageDispatcher::instance().attach(*this, formsdata::siLang_F_Print_Form5());
}

void TF_Print_Form5::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        return;
    }
    QDialog::keyPressEvent(event);
}

void TF_Print_Form5::FormCreate(QObject*) {
    QApplication::processEvents();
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
        throw ui::SilentAbort();
    }
    BotaoClicado = true;
    try {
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
    Report.format = reportFormatSettings();
    runPreview(nullptr, Report);
}
