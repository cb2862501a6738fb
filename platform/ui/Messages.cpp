/*
 * Shows modal message boxes through a service that can be replaced for the whole module. The
 * default service opens a Qt box over the active window, with the icon, title and buttons its kind
 * calls for, and takes their texts from the language dispatcher when it has them. setMessages
 * swaps the service, and ScriptedMessages records each message and replays queued answers in place
 * of a box.
 */
#include "Messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include <cstddef>
#include <iterator>
#include <utility>

#include "Translation.h"

namespace ui {

namespace {

// A standard box's text: the platform's own, unless an attached translation
// table gives it in the interface language.
QString standardText(const char* property, const char* platformText) {
    const QString text =
        LanguageDispatcher::instance().messageBoxText(QString::fromLatin1(property));
    return text.isEmpty() ? QString::fromUtf8(platformText) : text;
}

struct KindLook {
    QMessageBox::Icon icon;
    const char* property;
    const char* platformTitle;
};

// Indexed by MessageKind.
constexpr KindLook kKindLooks[] = {
    {QMessageBox::Information, "Information", "Information"},
    {QMessageBox::Warning, "Warning", "Warning"},
    {QMessageBox::Question, "Confirmation", "Confirm"},
    {QMessageBox::Critical, "Error", "Error"},
    {QMessageBox::Warning, "Warning", "Warning"},  // a warning question
};
// Ties the table's length to the last kind, WarningQuestion, so the cast index in show stays
// inside the table.
static_assert(std::size(kKindLooks) == static_cast<std::size_t>(MessageKind::WarningQuestion) + 1);

constexpr struct {
    QMessageBox::StandardButton button;
    const char* property;
    const char* platformCaption;
} kButtonCaptions[] = {
    {QMessageBox::Ok, "OK", "OK"},
    {QMessageBox::Yes, "Yes", "&Yes"},
    {QMessageBox::No, "No", "&No"},
    {QMessageBox::Cancel, "Cancel", "Cancel"},
};

class QtMessages : public Messages {
public:
    MessageAnswer show(MessageKind kind, const QString& text, const QString& title) override {
        const KindLook& look = kKindLooks[static_cast<std::size_t>(kind)];
        QMessageBox box(QApplication::activeWindow());
        box.setText(text);
        box.setWindowTitle(title.isEmpty() ? standardText(look.property, look.platformTitle)
                                           : title);
        box.setIcon(look.icon);
        const bool confirmation =
            kind == MessageKind::Confirmation || kind == MessageKind::WarningQuestion;
        // Confirmations and warning questions get Yes and No, and every other kind gets only OK.
        box.setStandardButtons(confirmation ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
        // Captions are set only on buttons the box has, because button() gives null for the
        // others, so an OK box skips Yes and No.
        for (const auto& caption : kButtonCaptions) {
            if (QAbstractButton* button = box.button(caption.button)) {
                button->setText(standardText(caption.property, caption.platformCaption));
            }
        }
        // exec blocks until the box closes and returns the standard button that was pressed.
        const int answer = box.exec();
        // A box without a question reports Ok however it was closed.
        if (!confirmation) {
            return MessageAnswer::Ok;
        }
        // Anything but Yes counts as No, including a box closed without pressing Yes.
        return answer == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
    }
};

// The service is made on first use, so it exists whatever order the statics are set up in.
std::shared_ptr<Messages>& current() {
    static std::shared_ptr<Messages> service = std::make_shared<QtMessages>();
    return service;
}

}  // namespace

Messages& messages() {
    return *current();
}

std::shared_ptr<Messages> setMessages(std::shared_ptr<Messages> service) {
    // A null service brings back the default Qt boxes, and the old service is returned so the
    // caller can restore it.
    return std::exchange(current(), service ? std::move(service) : std::make_shared<QtMessages>());
}

// Only confirmation kinds use up queued answers, in order, and give Yes once the queue is empty.
// With answers {No}, the first question gets No and the second gets Yes.
MessageAnswer ScriptedMessages::show(MessageKind kind, const QString& text, const QString& title) {
    shown.push_back({kind, text, title});
    if (kind != MessageKind::Confirmation && kind != MessageKind::WarningQuestion) {
        return MessageAnswer::Ok;
    }
    if (answers.empty()) {
        return MessageAnswer::Yes;
    }
    const MessageAnswer answer = answers.front();
    answers.erase(answers.begin());
    return answer;
}

}  // namespace ui
