// window-pictures: PNG pictures of the module's windows as a user sees them,
// on a small demo plant, in each interface language.

#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <functional>
#include <iostream>
#include <memory>

#include "Gallery.h"
#include "forms/C_Form5.h"
#include "forms/NumEdit.h"
#include "host/U_Erro.h"
#include "host/U_ProcessarContabilizacaoInconsistencia.h"
#include "lookup/LookupForms.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Query.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Application.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/Translation.h"
#include "printing/C_Print_Form5.h"
#include "printing/U_Preview.h"
#include "printing/U_RelatorioExportar.h"
#include "reports/shipping/U_RExpedicaoLinhas.h"
#include "reports/shipping/U_RExpedicaoV2.h"
#include "standin/DemoData.h"
#include "standin/Standin.h"

namespace {

void usage(std::FILE* to) {
    std::fputs(
        "usage: window-pictures --out DIR\n"
        "Writes a PNG picture of every window of the module in each interface\n"
        "language (pt, es, en: NAME-LANGUAGE.png) into DIR: the form bases with\n"
        "their numeric edits (unfocused, focused, disabled), the printable form, the\n"
        "report form in both layouts, the four look-up dialogs with rows and their\n"
        "context menus, the export dialog, the product line picker,\n"
        "the preview at each zoom, the error dialog and the accounting\n"
        "inconsistencies window; then the report form ready on a manifest and both\n"
        "printed layouts of it (PDF and a PNG of the first page). Everything is made\n"
        "on a small demo plant database in a temporary folder.\n"
        "  --out DIR   the folder that takes the pictures (made when missing)\n"
        "  --help      this text\n",
        to);
}

void run(const std::string& sql) {
    db::Query query;
    query.setDatabaseName("Data_Base");
    query.sql().setText(sql);
    query.execSQL();
}

// Shows the window, lets it settle, and saves what is on the screen.
void picture(QWidget& window, const QString& path) {
    window.show();
    window.activateWindow();
    for (int turn = 0; turn < 20; ++turn) {
        QApplication::processEvents();
    }
    if (!window.grab().save(path)) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
    std::cout << path.toStdString() << "\n";
}

// Pictures the first modal window that `open` brings up, runs `then` on it,
// then closes it.
void pictureModal(const std::function<void()>& open, const QString& path,
                  const std::function<void(QWidget&)>& then = {}) {
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            poll.stop();
            picture(*modal, path);
            if (then) {
                then(*modal);
            }
            modal->close();
        }
    });
    poll.start(20);
    open();
}

// Where the pictures of one interface language go: DIR/NAME-LANGUAGE.png.
struct Pictures {
    QString out;
    QString language;

    QString path(const QString& name) const {
        return QDir(out).filePath(name + QLatin1Char('-') + language + QStringLiteral(".png"));
    }
};

// Pictures the context menu that a right click in the middle of `control` opens.
void pictureMenu(QWidget& control, const QString& path) {
    const QPoint middle = control.rect().center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, middle, control.mapToGlobal(middle));
    QApplication::sendEvent(&control, &click);
    if (QWidget* menu = QApplication::activePopupWidget()) {
        picture(*menu, path);
        menu->close();
    }
}

// Pictures the preview of the form's chosen layout once its pages are counted,
// at each zoom of its list (`name` followed by the zoom's position).
void picturePreview(TF_RExpedicaoV2& form, const std::function<QString(int)>& pathOfZoom) {
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* preview = qobject_cast<TF_Preview*>(QApplication::activeModalWidget());
        if (!preview || preview->ppViewer1->generating() || preview->ppViewer1->pageCount() == 0) {
            return;
        }
        poll.stop();
        preview->resize(1100, 820);
        for (int zoom = 0; zoom < preview->FerloxComboBox1->count(); ++zoom) {
            preview->FerloxComboBox1->setCurrentIndex(zoom);
            picture(*preview, pathOfZoom(zoom));
        }
        preview->close();
    });
    poll.start(20);
    form.builder().get<QToolButton>("B_Visualiza").click();
}

// Prints both layouts of manifest 2 to PDF and renders their first pages.
void printReports(const QString& out) {
    TF_RExpedicaoV2 form;
    form.show();
    QApplication::processEvents();
    form.builder().get<TNumEdit>("nEdit1").setValue(2);
    form.nEdit1Exit(nullptr);
    picture(form, QDir(out).filePath("report-form-manifest.png"));
    const char* names[] = {"report-analytic", "report-synthetic"};
    for (int layout = 0; layout < 2; ++layout) {
        const QString pdf = QDir(out).filePath(QString(names[layout]) + ".pdf");
        QFile::remove(pdf);
        form.printToFile(pdf);  // as a batch run prints: no printer, no word about it
        form.builder().get<ui::RadioGroup>("rgTipoImpressaoNovo").setItemIndex(layout);
        form.builder().get<QToolButton>("B_Imprime").click();
        QProcess::execute("pdftoppm", {"-png", "-r", "80", "-f", "1", "-l", "1", "-singlefile", pdf,
                                       QDir(out).filePath(names[layout])});
        std::cout << pdf.toStdString() << "\n";
    }
}

// The error dialog on a database error, and the accounting inconsistencies of a
// refused document.
void pictureErrors(const Pictures& pictures) {
    TF_Erro erro;
    pictureModal(
        [&] {
            erro.Translate(std::make_exception_ptr(
                db::EngineError("ORA-00942: table or view does not exist")));
        },
        pictures.path("error-dialog"));
    try {
        run("BEGIN STANDIN.FALHA_CONTABIL('1021', '004512'); END;");
    } catch (const db::EngineError&) {  // the refusal records the inconsistency
    }
    run("BEGIN VORDA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; END;");
    TF_ProcessarContabilizacaoInconsistencia window;
    pictureModal([&] { window.exec(); }, pictures.path("accounting-inconsistencies"));
    run("BEGIN VORDA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia; END;");
    run("delete from vorda_fis.inconsistencia_contabilizacao");  // the next language's own row
}

// The form bases: the consultation form with its numeric edits, unfocused (the
// focus in its text field) and with the focus in one; the single form; the
// printable form; the export dialog.
void pictureFormBases(const Pictures& pictures) {
    TF_Consult_Form5 gallery;
    TNumEdit* first = fillGallery(gallery);
    gallery.show();
    for (QLineEdit* edit : gallery.findChildren<QLineEdit*>()) {
        if (!qobject_cast<TNumEdit*>(edit)) {
            edit->setFocus(Qt::TabFocusReason);
            break;
        }
    }
    picture(gallery, pictures.path("form-base-consult"));
    first->setFocus(Qt::TabFocusReason);
    picture(gallery, pictures.path("form-base-consult-focused"));
    TF_Single_Form5 single;
    single.resize(320, 200);
    picture(single, pictures.path("form-base-single"));
    TF_Print_Form5 printable;
    printable.resize(420, 260);
    picture(printable, pictures.path("form-base-print"));
    TF_RelatorioExportar exportDialog;
    picture(exportDialog, pictures.path("export-dialog"));
}

// The look-up dialogs in the active interface language: the one in use
// over the load manifests (from the report form), its older twin and the
// earliest one over the clients, and the multi-select look-up over the product
// lines, with its status boxes; the search boxes' context menus in pictures of
// their own.
void pictureLookups(TF_RExpedicaoV2& form, const Pictures& pictures) {
    const auto path = [&](const char* name) { return pictures.path(QString::fromLatin1(name)); };
    pictureModal(
        [&] { form.builder().get<QToolButton>("B_Romaneio").click(); }, path("lookup-manifest"),
        [&](QWidget& lookup) {
            pictureMenu(*lookup.findChild<QLineEdit*>("Word_Search"), path("lookup-menu-search"));
            pictureMenu(*lookup.findChild<QWidget*>("DBGrid1"), path("lookup-menu-grid"));
        });
    TF_PesquisaGlobal2 twin;
    pictureModal(
        [&] {
            twin.Open(
                "select codigo_cliente \"Cliente\", razao_social \"Razão Social\""
                " from vorda_fin.cliente order by 1",
                1, 2, 1, pgStyle::pgWordSearch);
        },
        path("lookup-twin"),
        [&](QWidget&) { pictureMenu(*twin.Word_Search, path("lookup-menu-twin")); });
    TF_PesquisaGlobal earliest;
    earliest.WordSearch = true;
    earliest.Query->sql().setText(
        "select codigo_cliente \"Cliente\", razao_social \"Razão Social\""
        " from vorda_fin.cliente where upper(razao_social) like :WordSearch order by 1");
    pictureModal([&] { earliest.Open(); }, path("lookup-earliest"));
    TF_PesquisaGlobal5Report multi;
    multi.parametrosPesquisa.Sql =
        "select 0 SEL, l.codigo_linha \"Código\", l.descricao \"Descrição\","
        " case when l.codigo_linha < 70 then 1 else 0 end ATIVO"
        " from vorda_ven.linha l order by 2";
    multi.parametrosPesquisa.utilizaMultiplasSelecao = true;
    pictureModal([&] { multi.Open(); }, path("lookup-multi"));
}

// Every window in the active interface language.
void pictureLanguage(const Pictures& pictures) {
    pictureFormBases(pictures);
    TF_RExpedicaoV2 form;
    picture(form, pictures.path("report-form"));
    auto& layout = form.builder().get<ui::RadioGroup>("rgTipoImpressaoNovo");
    layout.setItemIndex(1);
    picture(form, pictures.path("report-form-synthetic"));
    layout.setItemIndex(0);
    pictureLookups(form, pictures);
    QLineEdit lines;
    TF_RExpedicaoLinhas picker(nullptr, lines);
    picture(picker, pictures.path("line-picker"));
    form.builder().get<TNumEdit>("nEdit1").setValue(2);
    form.nEdit1Exit(nullptr);
    picturePreview(form, [&](int zoom) {
        return pictures.path(QStringLiteral("preview-zoom%1").arg(zoom + 1));
    });
    pictureErrors(pictures);
}

// The module-wide look-up dialogs, made for the pictures and freed after them.
class LookupDialogs {
public:
    LookupDialogs() {
        F_PesquisaGlobal = global_.get();
        F_PesquisaGlobal2 = global2_.get();
        F_PesquisaGlobal5 = global5_.get();
        F_PesquisaGlobal5Report = multi_.get();
    }
    ~LookupDialogs() {
        F_PesquisaGlobal = nullptr;
        F_PesquisaGlobal2 = nullptr;
        F_PesquisaGlobal5 = nullptr;
        F_PesquisaGlobal5Report = nullptr;
    }
    LookupDialogs(const LookupDialogs&) = delete;
    LookupDialogs& operator=(const LookupDialogs&) = delete;

private:
    std::unique_ptr<TF_PesquisaGlobal> global_ = std::make_unique<TF_PesquisaGlobal>();
    std::unique_ptr<TF_PesquisaGlobal2> global2_ = std::make_unique<TF_PesquisaGlobal2>();
    std::unique_ptr<TF_PesquisaGlobal5> global5_ = std::make_unique<TF_PesquisaGlobal5>();
    std::unique_ptr<TF_PesquisaGlobal5Report> multi_ = std::make_unique<TF_PesquisaGlobal5Report>();
};

}  // namespace

int main(int argc, char** argv) {
    ui::useOffscreenWithoutDisplay();  // pictures need no screen
    ui::Application application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.contains("--help") || arguments.contains("-h")) {
        usage(stdout);
        return 0;
    }
    const auto at = arguments.indexOf("--out");
    if (at < 0 || at + 1 >= arguments.size()) {
        usage(stderr);
        return 2;
    }
    const QString out = arguments[at + 1];
    try {
        QDir().mkpath(out);
        QTemporaryDir work;
        const std::string file = work.filePath("plant.db").toStdString();
        standin::installStandin();
        const auto settings = standin::writeDemoDatabase(file, {5000, 1});
        db::Database database;
        database.setDatabaseName("Data_Base");
        database.setParams(
            {"SERVER NAME=" + file, "USER NAME=GERENTE", "PASSWORD=" + settings.demoUsersPassword});
        run("BEGIN VORDA.SET_NLS_PARAMETERS; END;");
        run("BEGIN VORDA.PKG_VORDA.SET_EMPRESA(1); END;");
        LookupDialogs dialogs;
        const char* languages[] = {"pt", "es", "en"};
        for (int language = 1; language <= 3; ++language) {
            ui::LanguageDispatcher::instance().setActiveLanguage(language);
            pictureLanguage({out, QString::fromLatin1(languages[language - 1])});
        }
        ui::LanguageDispatcher::instance().setActiveLanguage(1);
        printReports(out);
    } catch (const std::exception& error) {
        std::cerr << "window-pictures: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
