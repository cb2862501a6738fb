#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <clocale>
#include <memory>
#include <stdexcept>

#include "platform/ui/Application.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SilentAbort.h"
#include "platform/ui/Translation.h"

namespace {

TEST(ExceptionDispatch, HandlerExceptionsReachTheInstalledHandlerButNotSilentAborts) {
    std::vector<std::string> caught;
    ui::Application::setExceptionHandler([&](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            caught.emplace_back(e.what());
        }
    });
    QPushButton button("x");
    bool silent = false;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        if (silent) {
            ui::abortSilently();
        }
        throw std::runtime_error("ORA-00001: unique constraint");
    });
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    silent = true;
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(caught, (std::vector<std::string>{"ORA-00001: unique constraint"}));
    ui::Application::setExceptionHandler(nullptr);
}

TEST(ApplicationObject, KeepsTheCNumericLocale) {
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

TEST(Hourglass, RestoresTheCursorInEveryOutcome) {
    try {
        const ui::HourglassCursor hourglass;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        throw std::runtime_error("failure");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(ScriptedMessages, RecordAndAnswer) {
    auto scripted = std::make_shared<ui::ScriptedMessages>();
    scripted->answers = {ui::MessageAnswer::No};
    ui::setMessages(scripted);
    ui::showWarning("Data/hora do servidor é muito diferente do computador local.");
    EXPECT_FALSE(ui::confirm("Confirma?", ".:: Advertência ::."));
    EXPECT_TRUE(ui::confirm("De novo?"));
    ASSERT_EQ(scripted->shown.size(), 3u);
    EXPECT_EQ(scripted->shown[0].kind, ui::MessageKind::Warning);
    EXPECT_EQ(scripted->shown[1].title, ".:: Advertência ::.");
    ui::setMessages(nullptr);
}

TEST(LanguageDispatcher, RetranslatesAttachedFormsAndFallsBackToPortuguese) {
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
    dispatcher.setActiveLanguage(7);
    EXPECT_EQ(dispatcher.activeLanguage(), 1);
    EXPECT_EQ(form->windowTitle(), "Linhas");
    form.reset();
    dispatcher.setActiveLanguage(2);  // a freed form is skipped
    EXPECT_EQ(ui::LanguageDispatcher::languageName(2), "Spanish");
    dispatcher.setActiveLanguage(1);
}

}  // namespace
