// The module's error handler on real errors from a real window's button: the
// database's message in the dialog, the technical one on the clipboard, and the
// accounting inconsistencies listed and cleared whatever happens.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms-data/PrintForms.h"
#include "host/U_Erro.h"
#include "host/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Messages.h"
#include "printing/C_Print_Form5.h"
#include "support/PlantSession.h"
#include "support/StandinFile.h"
#include "support/TempDatabase.h"

namespace {

const ui::FormDefinition F_Failing = {
    &formsdata::F_Print_Form5(), "F_Failing", "", 0, 0, {}, {},
};

// A module window whose "Imprime" runs what the test gives it.
class FailingForm : public TF_Print_Form5 {
public:
    std::function<void()> onRun;

    FailingForm() : TF_Print_Form5(nullptr, Deferred{}) {
        builder().publish(*this, {{"B_ImprimeClick", &FailingForm::B_ImprimeClick}});
        create(F_Failing);
    }
    void B_ImprimeClick(QObject*) { onRun(); }
};

class ErrorDialog : public testing::Test {
protected:
    TempDatabase file;
    standin::DeploymentSettings secrets = makeStandinFile(file.path(), R"SQL(
INSERT INTO "VORDA_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, CIDADE) VALUES
  (1, 'Frigorifico Um', 'GO', 'Rio Verde');
INSERT INTO "VORDA.MENSAGEM_ERRO" VALUES
  (10, '%ORA-00942%', 'Objeto não encontrado.' || char(13) || char(10) || 'Avise o suporte.');
)SQL");
    std::unique_ptr<db::Database> database =
        plant_session::login(file.path(), secrets, "GERENTE", 1);
    std::shared_ptr<ui::ScriptedMessages> messages = std::make_shared<ui::ScriptedMessages>();
    TF_Erro erro;
    FailingForm form;

    void SetUp() override {
        ui::setMessages(messages);
        ui::Application::setExceptionHandler(
            [this](std::exception_ptr error) { erro.Translate(error); });
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    void TearDown() override {
        ui::Application::setExceptionHandler(nullptr);
        ui::setMessages(nullptr);
    }

    // Clicks "Imprime" with `fails` as its work, and runs `whileOpen` on each
    // modal window that opens meanwhile (which must close it).
    void click(std::function<void()> fails, std::function<void(QWidget&)> whileOpen) {
        form.onRun = std::move(fails);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
                whileOpen(*modal);
            }
        });
        poll.start(20);
        QTest::mouseClick(&form.builder().get<QToolButton>("B_Imprime"), Qt::LeftButton);
    }

    static std::function<void()> statement(const std::string& sql) {
        return [sql] { plant_session::run(sql); };
    }

    static std::function<void()> error(const std::string& text) {
        return [text] { throw db::EngineError(text); };
    }

    std::string count(const char* table) {
        db::Query query;
        query.setDatabaseName("Data_Base");
        query.sql().setText(std::string("select count(*) n from ") + table);
        query.open();
        return query.fieldByName("N").asString();
    }
};

TEST_F(ErrorDialog, ShowsTheDatabasesMessageCopiesBothAndClosesOnEnter) {
    QString shown;
    QString copied;
    click(statement("select * from vorda.nada"), [&](QWidget& modal) {
        ASSERT_EQ(&modal, &erro);
        shown = erro.Memo1->toPlainText();
        erro.builder().get<QAction>("Copiarinformaestcnicas1").trigger();
        copied = QGuiApplication::clipboard()->text();
        QTest::keyClick(erro.Memo1, Qt::Key_Return, Qt::NoModifier);
    });
    EXPECT_EQ(shown, "Objeto não encontrado.\nAvise o suporte.");
    EXPECT_EQ(copied,
              "****** Mensagem Exibida ******\r\n"
              "Objeto não encontrado.\r\nAvise o suporte.\r\n"
              "\r\n\r\n"
              "****** Mensagem Técnica ******\r\n"
              "ORA-00942: table or view does not exist\r\n");
    EXPECT_FALSE(erro.isVisible());
}

TEST_F(ErrorDialog, ASecondErrorReplacesTheFirstAndTheMenuClosesTheDialog) {
    const auto close = [&](QWidget&) { erro.builder().get<QAction>("Fechar1").trigger(); };
    click(statement("select * from vorda.nada"), close);
    click(error("ORA-01476: divisor is equal to zero"), close);
    EXPECT_EQ(erro.mensagemTecnica(), "ORA-01476: divisor is equal to zero");
    EXPECT_TRUE(
        erro.Memo1->toPlainText().startsWith("Ocorreu um erro ao acessar o banco de dados."));
    EXPECT_FALSE(erro.isVisible());
}

// What a server reported of an error joins the technical message, never the
// message shown.
TEST_F(ErrorDialog, TheServersReportJoinsTheTechnicalMessageOnly) {
    QString shown;
    click(
        [] {
            throw db::EngineError("ORA-01031: insufficient privileges",
                                  "42501: permission denied for schema vorda\n"
                                  "CONTEXT: PL/pgSQL function vorda.x() line 3 at SQL statement");
        },
        [&](QWidget& modal) {
            shown = erro.Memo1->toPlainText();
            modal.close();
        });
    EXPECT_EQ(shown,
              "Ocorreu um erro ao acessar o banco de dados.\n"
              "ORA-01031: insufficient privileges");
    EXPECT_EQ(erro.mensagemTecnica(),
              "ORA-01031: insufficient privileges\r\n42501: permission denied for schema vorda\r\n"
              "CONTEXT: PL/pgSQL function vorda.x() line 3 at SQL statement");
}

// The marker is matched as written: in lower case it is an ordinary error.
TEST_F(ErrorDialog, TheMarkerInLowerCaseTakesTheDialogPath) {
    bool dialog = false;
    click(error("ORA-20001: ctb_online recusou"), [&](QWidget& modal) {
        dialog = &modal == &erro;
        modal.close();
    });
    EXPECT_TRUE(dialog);
    EXPECT_EQ(erro.mensagemTecnica(), "ORA-20001: ctb_online recusou");
}

// The translation itself fails (its table is gone): the user still sees the
// error, and the failure joins the technical information.
TEST_F(ErrorDialog, AFailedTranslationStillShowsTheError) {
    plant_session::drop(file.path(), "TABLE", "VORDA.MENSAGEM_ERRO");
    QString shown;
    click(error("ORA-00001: unique constraint violated"), [&](QWidget& modal) {
        shown = erro.Memo1->toPlainText();
        modal.close();
    });
    EXPECT_EQ(shown, "ORA-00001: unique constraint violated");
    EXPECT_TRUE(erro.mensagemTecnica().startsWith("ORA-00001: unique constraint violated\r\n"));
    EXPECT_TRUE(erro.mensagemTecnica().contains("mensagem_erro"));
}

// The accounting check refused a document: its inconsistency is listed in the
// window, and the table is empty once the window is gone; no error dialog.
TEST_F(ErrorDialog, AnAccountingFailureListsTheInconsistenciesAndClearsThem) {
    std::vector<QString> seen;
    click(statement("BEGIN STANDIN.FALHA_CONTABIL('77', '000123'); END;"), [&](QWidget& modal) {
        auto* window = qobject_cast<TF_ProcessarContabilizacaoInconsistencia*>(&modal);
        ASSERT_NE(window, nullptr);
        seen.push_back(window->L_Total->text());
        seen.push_back(window->sEmpresaContabil);
        modal.close();
    });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], "Total:1");
    EXPECT_EQ(seen[1], "FRIGORIFICO UM");
    EXPECT_EQ(count("vorda_fis.inconsistencia_contabilizacao"), "0");
    EXPECT_FALSE(erro.isVisible());
    EXPECT_TRUE(erro.mensagemTecnica().isEmpty());
}

TEST_F(ErrorDialog, AnAccountingFailureWithNothingRecordedOpensNoWindow) {
    int windows = 0;
    click(error("ORA-20000: CTB_ONLINE: sem pendências"), [&](QWidget& modal) {
        ++windows;
        modal.close();
    });
    EXPECT_EQ(windows, 0);
    EXPECT_EQ(count("vorda_fis.inconsistencia_contabilizacao"), "0");
}

// The recording fails (its table is gone): nothing else of the path runs, and
// the user is told of that failure in a plain message.
TEST_F(ErrorDialog, ARecordingThatFailsIsToldAndNothingElseRuns) {
    plant_session::drop(file.path(), "TABLE", "VORDA_FIS.INCONSISTENCIA_CONTABILIZACAO");
    int windows = 0;
    click(statement("BEGIN STANDIN.FALHA_CONTABIL; END;"), [&](QWidget& modal) {
        ++windows;
        modal.close();
    });
    EXPECT_EQ(windows, 0);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].text, "ORA-00942: table or view does not exist");
}

// The window cannot be made (the company's table is gone): it is released, the
// table is still cleared, and the user is told of the failure.
TEST_F(ErrorDialog, AWindowThatFailsStillClearsTheInconsistencies) {
    plant_session::drop(file.path(), "TABLE", "VORDA_FIS.EMPRESA");
    int windows = 0;
    click(statement("BEGIN STANDIN.FALHA_CONTABIL; END;"), [&](QWidget& modal) {
        ++windows;
        modal.close();
    });
    EXPECT_EQ(windows, 0);
    EXPECT_EQ(count("vorda_fis.inconsistencia_contabilizacao"), "0");
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].text, "ORA-00942: table or view does not exist");
}

// The clearing fails (the table went while the window was open): that failure
// is what the user is told.
TEST_F(ErrorDialog, AClearingThatFailsIsTold) {
    click(statement("BEGIN STANDIN.FALHA_CONTABIL; END;"), [&](QWidget& modal) {
        plant_session::drop(file.path(), "TABLE", "VORDA_FIS.INCONSISTENCIA_CONTABILIZACAO");
        modal.close();
    });
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].text, "ORA-00942: table or view does not exist");
}

// "Imprime" prints the whole description under the company and the period.
TEST_F(ErrorDialog, TheInconsistenciesPrintWithTheCompanyAndThePeriod) {
    QTemporaryDir work;
    qputenv("VORDA_PRINT_FILE", work.filePath("inconsistencias.pdf").toUtf8());
    QString period;
    click(statement("BEGIN STANDIN.FALHA_CONTABIL('9', '000777'); END;"), [&](QWidget& modal) {
        auto& window = static_cast<TF_ProcessarContabilizacaoInconsistencia&>(modal);
        period = window.sPeriodoContabil;
        QTest::mouseClick(&window.builder().get<QToolButton>("B_Imprime"), Qt::LeftButton);
        modal.close();
    });
    qunsetenv("VORDA_PRINT_FILE");
    QProcess text;
    text.start("pdftotext", {"-layout", work.filePath("inconsistencias.pdf"), "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains("Relação Inconsistências Contabilização"))
        << printed.toStdString();
    EXPECT_TRUE(printed.contains("FRIGORIFICO UM"));
    const QString today = QDate::currentDate().toString("dd/MM/yyyy");
    EXPECT_EQ(period, today + " a " + today);
    EXPECT_TRUE(printed.contains(period));
    EXPECT_TRUE(printed.contains("000777"));
    EXPECT_TRUE(printed.contains("Conta contábil não cadastrada para o documento"));
}

}  // namespace
