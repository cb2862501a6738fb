/*
 * Checks the behaviour the TF_Print_Form5 base form gives a report: a click while a report runs is
 * refused, a failing report goes to the application's exception handler, the focused field is left
 * before the run, Enter moves between fields, and captions and standard boxes follow the active
 * language. TestReportForm is built deferred: it publishes its handler, creates itself from
 * F_TestReport and adds two line edits in completeLayout. Modal boxes and dialogs are answered by
 * zero-delay timers, which run inside the box's own event loop.
 */
#include <gtest/gtest.h>

#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>
#include <stdexcept>

#include "forms-data/PrintForms.h"
#include "platform/report/Report.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Translation.h"
#include "printing/C_Print_Form5.h"

namespace {

// A report form as the shipping report builds one: both buttons bound to its
// own B_ImprimeClick, which calls the base's first.
const ui::FormDefinition F_TestReport = {
    &formsdata::F_Print_Form5(),
    "F_TestReport",
    "",
    0,
    0,
    {},
    {{"B_Visualiza", "OnClick", "B_ImprimeClick"}},
};

class TestReportForm : public TF_Print_Form5 {
public:
    std::function<void(QObject*)> onRun;
    QLineEdit* code = nullptr;
    QLineEdit* other = nullptr;

    // The handler is published before create() reads F_TestReport, whose event binding refers to
    // it by name.
    TestReportForm() : TF_Print_Form5(nullptr, Deferred{}) {
        builder().publish(*this, {{"B_ImprimeClick", &TestReportForm::B_ImprimeClick}});
        create(F_TestReport);
    }

    // onRun gets the same sender and runs only after the base handler has returned.
    void B_ImprimeClick(QObject* sender) {
        TF_Print_Form5::B_ImprimeClick(sender);
        if (onRun) {
            onRun(sender);
        }
    }

protected:
    // The base layout is completed first so that layout() exists, and the edits are added in the
    // order code, other, which the Enter tests rely on.
    void completeLayout() override {
        TF_Print_Form5::completeLayout();
        code = new QLineEdit(this);
        other = new QLineEdit(this);
        layout()->addWidget(code);
        layout()->addWidget(other);
    }
};

class PrintForm : public testing::Test {
protected:
    // Members are initialised in declaration order, so form exists before visualiza and imprime
    // look their buttons up in it.
    std::unique_ptr<TestReportForm> form = std::make_unique<TestReportForm>();
    std::vector<std::exception_ptr> errors;
    QToolButton* visualiza = form->builder().find<QToolButton>("B_Visualiza");
    QToolButton* imprime = form->builder().find<QToolButton>("B_Imprime");

    void SetUp() override {
        ui::Application::setExceptionHandler([this](std::exception_ptr e) { errors.push_back(e); });
        form->show();
        form->activateWindow();
        // Waiting until the form is active lets key and mouse clicks reach it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void TearDown() override { ui::Application::setExceptionHandler(nullptr); }
};

// The first run clicks both buttons from inside onRun and both are refused, so one sender is
// recorded; after that run ends, both buttons work again and three are recorded.
TEST_F(PrintForm, ASecondClickWhileAReportRunsIsRefusedAndBothWorkAfterwards) {
    std::vector<QObject*> senders;
    form->onRun = [&](QObject* sender) {
        senders.push_back(sender);
        if (senders.size() == 1) {  // messages processed while the report runs
            QTest::mouseClick(visualiza, Qt::LeftButton);
            QTest::mouseClick(imprime, Qt::LeftButton);
        }
    };
    QTest::mouseClick(imprime, Qt::LeftButton);
    ASSERT_EQ(senders.size(), 1u);
    EXPECT_EQ(senders[0], imprime);
    EXPECT_TRUE(errors.empty()) << "a refused click shows nothing";
    QTest::mouseClick(visualiza, Qt::LeftButton);
    QTest::mouseClick(imprime, Qt::LeftButton);
    ASSERT_EQ(senders.size(), 3u);
    EXPECT_EQ(senders[1], visualiza);  // the handler tells the buttons apart by the sender
    EXPECT_EQ(senders[2], imprime);
}

// The throw does not escape mouseClick: it is handed to the handler, and the second click still
// runs, so a failure does not leave the form refusing clicks.
TEST_F(PrintForm, AFailingReportReachesTheErrorHandlerAndTheNextClickWorks) {
    int runs = 0;
    form->onRun = [&](QObject*) {
        if (++runs == 1) {
            throw std::runtime_error("ORA-00942: table or view does not exist");
        }
    };
    QTest::mouseClick(visualiza, Qt::LeftButton);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THROW(std::rethrow_exception(errors[0]), std::runtime_error);
    QTest::mouseClick(imprime, Qt::LeftButton);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(errors.size(), 1u);
}

// editingFinished fires when code loses the focus; checking hasFocus inside onRun shows that the
// focus moved before the report body ran.
TEST_F(PrintForm, TheFocusedFieldIsLeftBeforeTheReportRuns) {
    bool codeLeft = false;
    QObject::connect(form->code, &QLineEdit::editingFinished, [&] { codeLeft = true; });
    bool focusedDuringRun = true;
    form->onRun = [&](QObject*) { focusedDuringRun = form->code->hasFocus(); };
    form->code->setFocus();
    QTest::keyClicks(form->code, "12");
    QTest::mouseClick(imprime, Qt::LeftButton);
    EXPECT_TRUE(codeLeft);
    EXPECT_FALSE(focusedDuringRun);
}

// Enter behaves like Tab and keeps the typed text, and Esc leaves the form open.
TEST_F(PrintForm, EnterMovesOnEscDoesNothingSairCloses) {
    form->code->setFocus();
    QTest::keyClicks(form->code, "7");
    QTest::keyClick(form->code, Qt::Key_Return);
    EXPECT_TRUE(form->other->hasFocus());
    EXPECT_EQ(form->code->text(), "7");
    QTest::keyClick(form->other, Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    QTest::mouseClick(form->builder().find<QToolButton>("B_Sair"), Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
}

// The tab chain puts the disabled edit between code and other, so Enter has to skip it.
TEST_F(PrintForm, EnterPassesOverADisabledControl) {
    auto* disabled = new QLineEdit(form.get());
    disabled->setEnabled(false);
    disabled->show();
    QWidget::setTabOrder(form->code, disabled);
    QWidget::setTabOrder(disabled, form->other);
    form->code->setFocus();
    QTest::keyClick(form->code, Qt::Key_Return);
    EXPECT_TRUE(form->other->hasFocus());
}

TEST(PrintFormBase, ToolbarCaptionsFollowTheLanguage) {
    TF_Print_Form5 form;
    form.show();
    const auto caption = [&](const char* name) {
        return form.builder().find<QToolButton>(name)->text();
    };
    EXPECT_EQ(form.windowTitle(), "Relatorio");
    EXPECT_FALSE(form.builder().find<QToolButton>("B_Exportar")->isVisible());
    EXPECT_FALSE(form.builder().find<QToolButton>("B_Envia")->isVisible());
    EXPECT_TRUE(form.builder().find<QToolButton>("B_Imprime")->isVisible());
    // The dispatcher is a single shared instance, so the test sets language 1 again at the end;
    // captions change without the form being rebuilt.
    auto& languages = ui::LanguageDispatcher::instance();
    languages.setActiveLanguage(2);
    EXPECT_EQ(form.windowTitle(), "Reporte");
    EXPECT_EQ(caption("B_Visualiza"), "&Ver");
    EXPECT_EQ(caption("B_Sair"), "&Salir");
    EXPECT_EQ(caption("B_Exportar"), "E&xportar");
    languages.setActiveLanguage(3);
    EXPECT_EQ(caption("B_Sair"), "E&xit");
    EXPECT_EQ(form.builder().find<QToolButton>("B_Imprime")->toolTip(), "Print the report");
    languages.setActiveLanguage(1);
    EXPECT_EQ(caption("B_Visualiza"), "&Visualiza");
}

// The form's table gives the standard message boxes their texts: Spanish
// translated, Portuguese the platform's English. The user reads the box and
// answers it with a key.
TEST(PrintFormBase, MessageBoxesSpeakTheInterfaceLanguage) {
    using ui::MessageAnswer;
    using ui::MessageKind;
    // Each case gives a language and a message kind, the expected title and button texts, the key
    // to press and the answer that key should give.
    const struct {
        int language;
        MessageKind kind;
        const char* title;
        QStringList buttons;
        Qt::Key key;
        MessageAnswer answer;
    } cases[] = {
        {2, MessageKind::Warning, "Advertencia", {"Aceptar"}, Qt::Key_Return, MessageAnswer::Ok},
        {2,
         MessageKind::Information,
         "Información",
         {"Aceptar"},
         Qt::Key_Return,
         MessageAnswer::Ok},
        {2, MessageKind::Error, "Error", {"Aceptar"}, Qt::Key_Return, MessageAnswer::Ok},
        {2, MessageKind::Confirmation, "Confirmar", {"&No", "&Sí"}, Qt::Key_S, MessageAnswer::Yes},
        {2, MessageKind::Confirmation, "Confirmar", {"&No", "&Sí"}, Qt::Key_N, MessageAnswer::No},
        {1, MessageKind::Confirmation, "Confirm", {"&No", "&Yes"}, Qt::Key_Y, MessageAnswer::Yes},
        {3, MessageKind::Warning, "Warning", {"OK"}, Qt::Key_Return, MessageAnswer::Ok},
    };
    TF_Print_Form5 form;
    form.show();
    auto& languages = ui::LanguageDispatcher::instance();
    for (const auto& c : cases) {
        languages.setActiveLanguage(c.language);
        QString title;
        QStringList buttons;
        // This fires inside show()'s modal loop, reads the box's texts and then answers it; for
        // example, Key_S picks "&Sí" through its mnemonic and gives Yes.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_TRUE(box);
            title = box->windowTitle();
            for (QAbstractButton* button : box->buttons()) {
                buttons << button->text();
            }
            QTest::keyClick(box, c.key);
        });
        EXPECT_EQ(ui::messages().show(c.kind, "Não há nada para Imprimir!!!"), c.answer) << c.title;
        // The texts are sorted before the comparison, so the order in which buttons() returns them
        // does not matter.
        buttons.sort();
        EXPECT_EQ(title.toStdString(), c.title);
        EXPECT_EQ(buttons.join(' ').toStdString(), c.buttons.join(' ').toStdString()) << c.title;
    }
    languages.setActiveLanguage(1);
}

TEST(PrintFormBase, PrinterSetUpOffersThePageRangeAndACancelChangesNothing) {
    TF_Print_Form5 form;
    // The printer settings are shared, so they are cleared before the test and again after it.
    report::printerSettings() = {};
    report::printerSettings().copies = 2;
    bool offered = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        // testOption reports whether the dialog offered a page range; the reject that follows must
        // leave copies at 2 and fromPage at 0.
        offered = dialog->testOption(QAbstractPrintDialog::PrintPageRange);
        dialog->reject();
    });
    form.B_ConfiguraClick(&form);
    EXPECT_TRUE(offered);
    EXPECT_EQ(report::printerSettings().copies, 2);
    EXPECT_EQ(report::printerSettings().fromPage, 0);
    report::printerSettings() = {};
}

}  // namespace
