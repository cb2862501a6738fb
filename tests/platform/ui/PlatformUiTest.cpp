#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <clocale>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

#include "platform/ui/Application.h"
#include "platform/ui/FormDefinition.h"
#include "platform/ui/FormatSettings.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SilentAbort.h"
#include "platform/ui/Translation.h"

namespace {

// An object whose event handler fails as a module's handler may.
class Failing : public QObject {
public:
    // When set, abortSilently is called before the throw. Each test expects one caught message for
    // two failures, so a silent abort never reaches the handler.
    bool silent = false;
    bool event(QEvent* event) override {
        // Only user events fail; every other event is passed to QObject, so the object still works
        // normally.
        if (event->type() != QEvent::User) {
            return QObject::event(event);
        }
        if (silent) {
            ui::abortSilently();
        }
        throw std::runtime_error("ORA-00001: unique constraint");
    }
};

class ExceptionDispatch : public testing::Test {
protected:
    std::vector<std::string> caught;
    void SetUp() override {
        // The handler rethrows the exception_ptr to read its message and keeps it. Because it
        // captures this, it is cleared in TearDown.
        ui::Application::setExceptionHandler([this](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                caught.emplace_back(e.what());
            }
        });
    }
    void TearDown() override { ui::Application::setExceptionHandler(nullptr); }
};

TEST_F(ExceptionDispatch, TheEventDispatchHandsEscapingExceptionsToTheHandler) {
    Failing failing;
    QEvent event(QEvent::User);
    // sendEvent delivers at once, while the posted event arrives in processEvents. Both pass
    // through the application's dispatch, and only the first, non-silent one is recorded.
    QCoreApplication::sendEvent(&failing, &event);
    failing.silent = true;
    QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    EXPECT_EQ(caught, (std::vector<std::string>{"ORA-00001: unique constraint"}));
}

TEST_F(ExceptionDispatch, BoundHandlersRouteTheirExceptionsToo) {
    struct FailingForm : QWidget {
        bool silent = false;
        void B_OKClick(QObject*) {
            if (silent) {
                ui::abortSilently();
            }
            throw std::runtime_error("falha");
        }
    } form;
    ui::FormBuilder builder(form);
    // Maps the handler name used in the binding to the member function.
    builder.publish(form, {{"B_OKClick", &FailingForm::B_OKClick}});
    // Built positionally in FormDefinition's field order; its one binding sends B_OK's OnClick to
    // B_OKClick.
    static const ui::FormDefinition definition = {
        nullptr,
        "F_Test",
        "Teste",
        200,
        100,
        {{"ToolBar1", ui::ComponentKind::ToolBar, "", "", "", 0, 30, "", true},
         {"B_OK", ui::ComponentKind::SpeedButton, "ToolBar1", "&OK", "", 65, 26, "", true}},
        {{"B_OK", "OnClick", "B_OKClick"}},
        {}};
    builder.build(definition);
    form.show();
    auto* ok = builder.find<QAbstractButton>("B_OK");
    QTest::mouseClick(ok, Qt::LeftButton);
    form.silent = true;
    QTest::mouseClick(ok, Qt::LeftButton);
    // Two clicks but one caught message: the second, silent failure is not reported.
    EXPECT_EQ(caught, (std::vector<std::string>{"falha"}));
}

TEST(ApplicationObject, KeepsTheCNumericLocale) {
    // A null locale only queries the current LC_NUMERIC setting; "C" means C library conversions
    // use a point as the decimal separator.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

TEST(Hourglass, RestoresTheCursorInEveryOutcome) {
    try {
        const ui::HourglassCursor hourglass;
        // Asserted before the next line reads the cursor's shape through the pointer.
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        throw std::runtime_error("failure");
    } catch (const std::runtime_error&) {
    }
    // The throw unwinds through the hourglass's destructor, which must remove the override cursor.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The title and the button captions of the box `show` opens, read as the user
// sees them; the box is then answered No (OK when it has only that).
struct SeenBox {
    QString title;
    QStringList buttons;
};

// The zero-delay shot can only run once an event loop turns, which here is the modal loop started
// by show, so the box exists by then. With no modal message box, seen stays empty. Captions are
// sorted so their layout order does not matter.
SeenBox seenBox(const std::function<void()>& show) {
    SeenBox seen;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            seen.title = box->windowTitle();
            for (QAbstractButton* button : box->buttons()) {
                seen.buttons << button->text();
            }
            // Answering No ends the modal loop; a box with only OK is closed the same way.
            box->done(QMessageBox::No);
        }
    });
    show();
    seen.buttons.sort();
    return seen;
}

// A box without a title of its own is captioned by its kind, never by the
// program's name: with the platform's English texts in every language until a
// translation table gives them, then with the table's in the interface language.
// A warning question is captioned as a warning, with Yes and No.
TEST(QtMessageBoxes, AreCaptionedByTheirKindInTheInterfaceLanguage) {
    // Only Warning and Yes have rows, so with the table attached Confirm's title and the No button
    // stay English: the "half given" case.
    static const ui::TranslationTable table = {
        {ui::kMessageBoxTexts, "Warning", {"Aviso", "Advertencia", "Warning"}},
        {ui::kMessageBoxTexts, "Yes", {"&Sim", "&Sí", "&Yes"}},
    };
    const struct {
        bool withTable;
        int language;
        ui::MessageKind kind;
        const char* title;
        QStringList buttons;
    } cases[] = {
        {false, 1, ui::MessageKind::Information, "Information", {"OK"}},
        {false, 2, ui::MessageKind::Warning, "Warning", {"OK"}},
        {false, 2, ui::MessageKind::Error, "Error", {"OK"}},
        {false, 3, ui::MessageKind::Confirmation, "Confirm", {"&No", "&Yes"}},
        {false, 1, ui::MessageKind::WarningQuestion, "Warning", {"&No", "&Yes"}},
        {true, 2, ui::MessageKind::Warning, "Advertencia", {"OK"}},
        {true, 1, ui::MessageKind::Warning, "Aviso", {"OK"}},
        {true, 2, ui::MessageKind::Confirmation, "Confirm", {"&No", "&Sí"}},  // half given
        {true, 2, ui::MessageKind::WarningQuestion, "Advertencia", {"&No", "&Sí"}},
    };
    auto& languages = ui::LanguageDispatcher::instance();
    const int before = languages.activeLanguage();
    QWidget form;
    bool attached = false;
    for (const auto& c : cases) {
        // exchange attaches the form on the first case that needs the table and only then, so all
        // earlier cases run with no table.
        if (c.withTable && !std::exchange(attached, true)) {
            languages.attach(form, table);
        }
        languages.setActiveLanguage(c.language);
        const SeenBox seen = seenBox([&] { ui::messages().show(c.kind, "texto"); });
        EXPECT_EQ(seen.title.toStdString(), c.title);
        EXPECT_EQ(seen.buttons.join(' ').toStdString(), c.buttons.join(' ').toStdString())
            << c.title;
    }
    // Puts back the language in use before the test, so later tests do not inherit it.
    languages.setActiveLanguage(before);
}

TEST(ScriptedMessages, RecordAndAnswer) {
    auto scripted = std::make_shared<ui::ScriptedMessages>();
    // One queued answer: the first confirm gets No. With the list used up, the second confirm is
    // still expected to return true.
    scripted->answers = {ui::MessageAnswer::No};
    ui::setMessages(scripted);
    ui::showWarning("Data/hora do servidor é muito diferente do computador local.");
    EXPECT_FALSE(ui::confirm("Confirma?", ".:: Advertência ::."));
    EXPECT_TRUE(ui::confirm("De novo?"));
    // The warning and both confirms are recorded, three in all, each with its kind and the title
    // it was given.
    ASSERT_EQ(scripted->shown.size(), 3u);
    EXPECT_EQ(scripted->shown[0].kind, ui::MessageKind::Warning);
    EXPECT_EQ(scripted->shown[1].title, ".:: Advertência ::.");
    // Detaches the scripted service so later tests do not record into it.
    ui::setMessages(nullptr);
}

TEST(LanguageDispatcher, RetranslatesAttachedFormsAndFallsBackToPortuguese) {
    // An empty object name addresses the form itself, whose caption is its window title.
    static const ui::TranslationTable table = {
        {"", "caption", {"Linhas", "Líneas", "Lines"}},
        {"B_OK", "caption", {"&Confirma", "&Confirma", "&OK"}},
        {"B_OK", "hint", {"Confirmar", "Confirmar", "Confirm"}},
    };
    auto form = std::make_unique<QWidget>();
    auto* ok = new QPushButton(form.get());
    ok->setObjectName("B_OK");
    auto& dispatcher = ui::LanguageDispatcher::instance();
    dispatcher.attach(*form, table);
    dispatcher.setActiveLanguage(3);
    EXPECT_EQ(form->windowTitle(), "Lines");
    EXPECT_EQ(ok->text(), "&OK");
    EXPECT_EQ(ok->toolTip(), "Confirm");
    // 7 is not a known language, so the dispatcher falls back to 1 and retranslates the form into
    // Portuguese.
    dispatcher.setActiveLanguage(7);
    EXPECT_EQ(dispatcher.activeLanguage(), 1);
    EXPECT_EQ(form->windowTitle(), "Linhas");
    form.reset();
    // The dispatcher must skip the form destroyed by reset instead of touching it.
    dispatcher.setActiveLanguage(2);  // a freed form is skipped
    EXPECT_EQ(ui::LanguageDispatcher::languageName(2), "Spanish");
    dispatcher.setActiveLanguage(1);
}

}  // namespace

namespace {

TEST(FormatSettingsTest, FixedAndGroupedNumbersRoundOnTheirDecimals) {
    const ui::FormatSettings settings;  // ',' decimal, '.' thousands
    // Rounds up at the third decimal: 2.0005 gives 2,001.
    EXPECT_EQ(ui::formatFixed(2.0005, 3, settings), "2,001");
    EXPECT_EQ(ui::formatFixed(1.0005 + 1.0, 3, settings), "2,001");  // binary noise absorbed
    EXPECT_EQ(ui::formatFixed(-0.0004, 3, settings), "0,000");       // no minus on zero
    EXPECT_EQ(ui::formatFixed(0.5, 0, settings), "1");
    EXPECT_EQ(ui::formatNumber(-1234567.891, 2, settings), "-1.234.567,89");
    // 999.999 rounds to 1000.00, and the carry adds a thousands group: 1.000,00.
    EXPECT_EQ(ui::formatNumber(999.999, 2, settings), "1.000,00");
}

// The toolkit's own texts, such as an edit box's context menu, follow the
// interface language where the system has the toolkit's translations, and are
// English otherwise.
TEST(LanguageDispatcher, TranslatesTheToolkitsOwnTextsWhereTheSystemHasThem) {
    // The folder where the toolkit's translation files are installed on this system.
    const QDir translations(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    const struct {
        int language;
        const char* file;
        const char* undo;
    } cases[] = {
        {1, "qtbase_pt_BR.qm", "&Desfazer"},
        {2, "qtbase_es.qm", "&Deshacer"},
        {3, nullptr, "&Undo"},
    };
    auto& languages = ui::LanguageDispatcher::instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.undo);
        languages.setActiveLanguage(c.language);
        QLineEdit edit;
        const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        // The first action is Undo; text after a tab is its shortcut and is cut off.
        const QString undo = menu->actions().value(0)->text().section('\t', 0, 0);  // no shortcut
        EXPECT_EQ(undo,
                  QString::fromUtf8(c.file && !translations.exists(c.file) ? "&Undo" : c.undo));
    }
    languages.setActiveLanguage(1);
}

}  // namespace
