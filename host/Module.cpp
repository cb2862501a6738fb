#include "Module.h"

#include <QApplication>
#include <QPointer>
#include <QtGlobal>

#include <cstdlib>
#include <string>
#include <vector>

#include "U_Datamodule_Library.h"
#include "U_Erro.h"
#include "host/routines/DatabaseRoutines.h"
#include "lookup/LookupForms.h"
#include "platform/db/DayNumber.h"
#include "platform/db/ParameterList.h"
#include "platform/ui/Application.h"
#include "platform/ui/FormatSettings.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Translation.h"
#include "reports/shipping/BatchReport.h"
#include "reports/shipping/U_RExpedicaoV2.h"

TF_Erro* F_Erro = nullptr;
TDataModule_Library* DataModule_Library = nullptr;
TF_RExpedicaoV2* F_RExpedicaoV2 = nullptr;

namespace module {

namespace {

// Set when the process exits with the library still loaded: the unload that
// follows then finds this module's and the toolkit's globals already gone.
bool processExited = false;

// What the application object owns: kept here, freed in order by exit() or at
// unload.
struct Owned {
    std::unique_ptr<ui::Application> application;  // only when the process had none
    std::unique_ptr<QWidget> window;
    std::vector<std::unique_ptr<QObject>> reportForms;  // non-modal reports
    std::unique_ptr<TF_PesquisaGlobal> pesquisaGlobal;
    std::unique_ptr<TF_PesquisaGlobal2> pesquisaGlobal2;
    std::unique_ptr<TF_PesquisaGlobal5> pesquisaGlobal5;
    std::unique_ptr<TF_PesquisaGlobal5Report> pesquisaGlobal5Report;
    std::unique_ptr<TF_Erro> erro;
    std::unique_ptr<TDataModule_Library> dataModule;

    // Runs only at process exit when the library was never unloaded (an unload
    // frees everything first): by then the toolkit's own globals are gone, so
    // the widgets still here are left to the operating system, never taken down.
    ~Owned() {
        processExited = true;
        for (auto& form : reportForms) {
            (void)form.release();
        }
        (void)window.release();
        (void)pesquisaGlobal.release();
        (void)pesquisaGlobal2.release();
        (void)pesquisaGlobal5.release();
        (void)pesquisaGlobal5Report.release();
        (void)erro.release();
        (void)application.release();
    }
};

Owned& owned() {
    static Owned instance;
    return instance;
}

int argc = 1;
char programName[] = "expedicao";
char* argv[] = {programName, nullptr};

template <typename T>
void create(T*& variable, std::unique_ptr<T>& owner) {
    owner = std::make_unique<T>();
    variable = owner.get();
}

template <typename T>
void release(T*& variable, std::unique_ptr<T>& owner) {
    variable = nullptr;
    owner.reset();
}

// The look-up dialogs and the error dialog, created at load.
void releaseDialogs() {
    auto& o = owned();
    release(F_PesquisaGlobal, o.pesquisaGlobal);
    release(F_PesquisaGlobal2, o.pesquisaGlobal2);
    release(F_PesquisaGlobal5, o.pesquisaGlobal5);
    release(F_PesquisaGlobal5Report, o.pesquisaGlobal5Report);
    release(F_Erro, o.erro);
}

// Widgets must go while the application object can still take them down: from
// its destructor's post routines, or at unload, whichever comes first.
void releaseWidgets() {
    auto& o = owned();
    o.reportForms.clear();
    F_RExpedicaoV2 = nullptr;
    releaseDialogs();
    o.window.reset();
}

}  // namespace

void load() {
    auto& o = owned();
    if (!QApplication::instance()) {
        o.application = std::make_unique<ui::Application>(argc, argv);
    }
    qRemovePostRoutine(releaseWidgets);
    qAddPostRoutine(releaseWidgets);
    create(F_PesquisaGlobal, o.pesquisaGlobal);
    create(F_PesquisaGlobal2, o.pesquisaGlobal2);
    create(F_PesquisaGlobal5, o.pesquisaGlobal5);
    create(F_PesquisaGlobal5Report, o.pesquisaGlobal5Report);
    create(F_Erro, o.erro);
    create(DataModule_Library, o.dataModule);
    ui::formatSettings().shortDateFormat = QStringLiteral("dd/MM/yyyy");
}

QWidget* applicationWindow() {
    return owned().window.get();
}

int languageOf(const std::string& value) {
    try {
        std::size_t used = 0;
        const int language = std::stoi(value, &used);
        return used == value.size() ? language : 1;
    } catch (...) {
        return 1;
    }
}

void dbSync(db::DatabaseHandle* handle) {
    auto& o = owned();
    if (!o.window) {
        o.window = std::make_unique<QWidget>();
        o.window->setObjectName(QStringLiteral("TApplication"));
    }
    ui::Application::setExceptionHandler([](std::exception_ptr error) {
        if (F_Erro) {
            F_Erro->Translate(error);
        }
    });
    db::Database& database = DataModule_Library->Database1;
    database.closeDatasets();
    database.close();
    database.adoptHandle(handle);
    const std::string parameters = LeParametrosSessao();
    database.dropHandle();
    database.setParams(db::ParameterList::fromText(parameters));
    database.adoptHandle(handle);
    DataModule_Library->siLangDispatcher_Main().setActiveLanguage(
        languageOf(database.params().value("LANGUAGE")));
}

void openReport(bool modal) {
    // The application object owns the form until a modal call frees it; a failing
    // clock query leaves it there.
    auto& forms = owned().reportForms;
    forms.push_back(std::make_unique<TF_RExpedicaoV2>(applicationWindow()));
    auto* form = static_cast<TF_RExpedicaoV2*>(forms.back().get());
    F_RExpedicaoV2 = form;
    const double server = DataHoraServidor();
    const double local = db::localNowDayNumber();
    if (!modal) {
        form->show();
        return;
    }
    if (clocksDiffer(server, local)) {
        ui::showWarning(
            QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
    } else {
        form->exec();
    }
    std::erase_if(forms, [form](const auto& owned) { return owned.get() == form; });
    F_RExpedicaoV2 = nullptr;
}

shipping::BatchOutcome printReport(const shipping::BatchRequest& request) {
    auto form = std::make_unique<TF_RExpedicaoV2>(applicationWindow());
    F_RExpedicaoV2 = form.get();
    const shipping::BatchOutcome outcome = shipping::runBatch(*form, request);
    F_RExpedicaoV2 = nullptr;
    return outcome;
}

void unload() {
    if (processExited) {
        return;
    }
    if (QCoreApplication::instance()) {
        releaseWidgets();
        qRemovePostRoutine(releaseWidgets);
    }
    auto& o = owned();
    release(DataModule_Library, o.dataModule);
    o.application.reset();
}

void reportFailure(std::exception_ptr error) {
    ui::Application::handleException(error);
}

void exit() {
    releaseDialogs();
    release(DataModule_Library, owned().dataModule);
    ui::Application::setExceptionHandler(nullptr);
}

}  // namespace module
