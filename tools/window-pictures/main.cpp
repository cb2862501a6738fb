// window-pictures: PNG pictures of the module's windows as a user sees them,
// on a small demo plant, in each interface language.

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
#include "printing/U_Preview.h"
#include "reports/shipping/U_RExpedicaoLinhas.h"
#include "reports/shipping/U_RExpedicaoV2.h"
#include "standin/DemoData.h"
#include "standin/Standin.h"

namespace {

void usage(std::FILE* to) {
    std::fputs(
        "usage: window-pictures --out DIR\n"
        "Writes PNG pictures of the shipping report's windows (the report form and\n"
        "the look-up dialogs in Portuguese, Spanish and English, the form ready on a\n"
        "manifest, the preview of its analytic layout, the product line picker) and both\n"
        "printed layouts of the manifest (PDF and a PNG of the first page) into DIR,\n"
        "made on a small demo plant database in a temporary folder, with the error\n"
        "dialog and the accounting inconsistencies window.\n"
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

// Pictures the preview of the form's chosen layout once its pages are counted
// and the first one is shown.
void picturePreview(TF_RExpedicaoV2& form, const QString& path) {
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* preview = qobject_cast<TF_Preview*>(QApplication::activeModalWidget());
        if (!preview || preview->ppViewer1->generating() || preview->ppViewer1->pageCount() == 0) {
            return;
        }
        poll.stop();
        preview->resize(1100, 820);
        picture(*preview, path);
        preview->close();
    });
    poll.start(20);
    form.builder().get<QToolButton>("B_Visualiza").click();
}

// The look-up dialogs in the interface language `language`: the one in use
// over the load manifests (from the report form), its older twin and the
// earliest one over the clients, and the multi-select look-up over the product
// lines, with its status boxes; the search boxes' context menus in pictures of
// their own.
void pictureLookups(TF_RExpedicaoV2& form, const QString& out, const QString& language) {
    const auto path = [&](const char* name) {
        return QDir(out).filePath(QString("%1-%2.png").arg(name, language));
    };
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

// Prints both layouts of manifest 2 to PDF and renders their first pages.
void printReports(const QString& out) {
    TF_RExpedicaoV2 form;
    form.show();
    QApplication::processEvents();
    form.builder().get<TNumEdit>("nEdit1").setValue(2);
    form.nEdit1Exit(nullptr);
    picture(form, QDir(out).filePath("report-form-manifest.png"));
    picturePreview(form, QDir(out).filePath("preview-analytic.png"));
    const char* names[] = {"report-analytic", "report-synthetic"};
    for (int layout = 0; layout < 2; ++layout) {
        const QString pdf = QDir(out).filePath(QString(names[layout]) + ".pdf");
        QFile::remove(pdf);
        qputenv("VORDA_PRINT_FILE", pdf.toUtf8());
        form.builder().get<ui::RadioGroup>("rgTipoImpressaoNovo").setItemIndex(layout);
        form.builder().get<QToolButton>("B_Imprime").click();
        QProcess::execute("pdftoppm", {"-png", "-r", "80", "-f", "1", "-l", "1", "-singlefile", pdf,
                                       QDir(out).filePath(names[layout])});
        std::cout << pdf.toStdString() << "\n";
    }
}

// The error dialog on a database error, and the accounting inconsistencies of a
// refused document.
void pictureErrors(const QString& out) {
    TF_Erro erro;
    pictureModal(
        [&] {
            erro.Translate(std::make_exception_ptr(
                db::EngineError("ORA-00942: table or view does not exist")));
        },
        QDir(out).filePath("error-dialog.png"));
    try {
        run("BEGIN STANDIN.FALHA_CONTABIL('1021', '004512'); END;");
    } catch (const db::EngineError&) {  // the refusal records the inconsistency
    }
    run("BEGIN VORDA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; END;");
    TF_ProcessarContabilizacaoInconsistencia window;
    pictureModal([&] { window.exec(); }, QDir(out).filePath("accounting-inconsistencies.png"));
}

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
        F_PesquisaGlobal5 = new TF_PesquisaGlobal5();

        const char* languages[] = {"pt", "es", "en"};
        for (int language = 1; language <= 3; ++language) {
            ui::LanguageDispatcher::instance().setActiveLanguage(language);
            TF_RExpedicaoV2 form;
            picture(form,
                    QDir(out).filePath(QString("report-form-%1.png").arg(languages[language - 1])));
            pictureLookups(form, out, languages[language - 1]);
        }
        QFile::remove(QDir(out).filePath("lookup-manifest.png"));
        QFile::copy(QDir(out).filePath("lookup-manifest-pt.png"),
                    QDir(out).filePath("lookup-manifest.png"));
        ui::LanguageDispatcher::instance().setActiveLanguage(1);
        printReports(out);
        QLineEdit lines;
        TF_RExpedicaoLinhas picker(nullptr, lines);
        picture(picker, QDir(out).filePath("line-picker.png"));
        pictureErrors(out);
        delete F_PesquisaGlobal5;
        F_PesquisaGlobal5 = nullptr;
    } catch (const std::exception& error) {
        std::cerr << "window-pictures: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
