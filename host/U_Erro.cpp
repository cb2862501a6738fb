#include "U_Erro.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>

#include <memory>

#include "U_ProcessarContabilizacaoInconsistencia.h"
#include "forms-data/HostForms.h"
#include "platform/db/EngineError.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"

namespace {

// A statement on the module's database, run once on a query of its own.
void execute(const std::string& sql) {
    db::Query query;
    query.setDatabaseName("Data_Base");
    query.sql().setText(sql);
    query.execSQL();
}

constexpr const char* kGravaInconsistencia =
    "BEGIN"
    "  VORDA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;"
    "END;";
constexpr const char* kZeraInconsistencia =
    "BEGIN"
    "  VORDA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"
    "  DELETE VORDA_FIS.INCONSISTENCIA_CONTABILIZACAO;"
    "END;";

}  // namespace

TF_Erro::TF_Erro(QWidget* parent) : TF_Erro(parent, Deferred{}) {
    create(formsdata::F_Erro());
}

TF_Erro::TF_Erro(QWidget* parent, Deferred) : DefinedForm(parent) {
    Q_INIT_RESOURCE(erro);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    builder().publish(*this,
                      {
                          {"SpeedButton1Click", &TF_Erro::SpeedButton1Click},
                          {"Copiarinformaestcnicas1Click", &TF_Erro::Copiarinformaestcnicas1Click},
                      });
}

void TF_Erro::completeLayout() {
    Memo1 = &builder().get<QPlainTextEdit>("Memo1");
    QPalette palette = Memo1->palette();
    palette.setColor(QPalette::Text, Qt::darkBlue);
    Memo1->setPalette(palette);
    Memo1->setPlainText(QString());  // one empty line
    Memo1->setFocusPolicy(Qt::StrongFocus);
    // The memo carries the dialog's context menu.
    auto& menu = builder().get<QMenu>("PopupMenu1");
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Memo1, &QWidget::customContextMenuRequested, &menu,
            [this, &menu](const QPoint& at) { menu.popup(Memo1->mapToGlobal(at)); });
    setFixedSize(size());  // the definition's size, never resized
}

void TF_Erro::Translate(std::exception_ptr error) {
    const QString message = QString::fromStdString(ui::messageOf(error));
    if (message.contains(QStringLiteral("CTB_ONLINE"))) {
        reportAccountingInconsistencies();
        return;
    }
    showTranslated(message, detailOf(error));
}

// What the database reported of an engine error beyond its message (a server's
// report), its lines as the clipboard writes them.
QString TF_Erro::detailOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const db::EngineError& failure) {
        return QString::fromUtf8(failure.detail())
            .replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    } catch (...) {
    }
    return {};
}

// The database's message for the user, the technical message with what the
// database reported of it; when even the translation fails, the error is not
// lost: the dialog shows the technical message, and the failure of the
// translation joins the technical information.
void TF_Erro::showTranslated(const QString& message, const QString& detail) {
    sMensagemTecnica = detail.isEmpty() ? message : message + QStringLiteral("\r\n") + detail;
    QString shown;
    try {
        db::Query query;
        query.setDatabaseName("Data_Base");
        query.sql().setText("select vorda.pkg_erro.mensagem_erro(:1) mensagem from dual");
        query.paramByName("1").setText(message.toStdString());
        query.open();
        shown = QString::fromStdString(query.fieldByName("MENSAGEM").asString());
    } catch (const std::exception& failure) {
        shown = message;
        sMensagemTecnica += QStringLiteral("\r\n(mensagem_erro: ") +
                            QString::fromUtf8(failure.what()) + QStringLiteral(")");
    }
    Memo1->setPlainText(QString(shown).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    Memo1->setFocus();
    exec();
}

// The inconsistencies are recorded, listed when there are any, and cleared
// again however the listing ends.
void TF_Erro::reportAccountingInconsistencies() {
    execute(kGravaInconsistencia);
    const auto release = [](TF_ProcessarContabilizacaoInconsistencia* window) {
        window->deleteLater();
    };
    try {
        const std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia, decltype(release)> window(
            new TF_ProcessarContabilizacaoInconsistencia(nullptr), release);
        window->Q_Inconsistencia->close();
        window->Q_Inconsistencia->open();
        if (!window->Q_Inconsistencia->isEmpty()) {
            window->exec();
        }
    } catch (...) {
        execute(kZeraInconsistencia);
        throw;
    }
    execute(kZeraInconsistencia);
}

void TF_Erro::SpeedButton1Click(QObject*) {
    done(QDialog::Accepted);
}

void TF_Erro::Copiarinformaestcnicas1Click(QObject*) {
    const QString crlf = QStringLiteral("\r\n");
    QString shown;
    for (const QString& line : Memo1->toPlainText().split(QLatin1Char('\n'))) {
        shown += line + crlf;
    }
    QGuiApplication::clipboard()->setText(
        QStringLiteral("****** Mensagem Exibida ******") + crlf + shown + crlf + crlf +
        QStringLiteral("****** Mensagem Técnica ******") + crlf + sMensagemTecnica + crlf);
}
