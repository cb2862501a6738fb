#pragma once

#include <QString>

#include <memory>
#include <vector>

class QWidget;

namespace ui {

// A warning question is a warning (its icon and caption) answered Yes or No.
enum class MessageKind { Information, Warning, Confirmation, Error, WarningQuestion };
enum class MessageAnswer { Ok, Yes, No };

// The platform's standard message dialogs. The real service shows Qt message
// boxes; tests install a scripted one that answers and records.
class Messages {
public:
    virtual ~Messages() = default;
    // Information, warning and error have the single button OK; a confirmation and
    // a warning question have Yes and No. An empty title gives the standard
    // caption of the kind. Titles and button captions are the platform's
    // ("Information", "Warning", "Confirm", "Error"; "OK", "&Yes", "&No") unless
    // an attached translation table gives them in the interface language (see
    // kMessageBoxTexts).
    virtual MessageAnswer show(MessageKind kind, const QString& text,
                               const QString& title = {}) = 0;
};

Messages& messages();
// Installs a service; null restores the real one. Returns the one it replaced.
std::shared_ptr<Messages> setMessages(std::shared_ptr<Messages> service);

inline void showInformation(const QString& text, const QString& title = {}) {
    messages().show(MessageKind::Information, text, title);
}
inline void showWarning(const QString& text, const QString& title = {}) {
    messages().show(MessageKind::Warning, text, title);
}
inline void showError(const QString& text, const QString& title = {}) {
    messages().show(MessageKind::Error, text, title);
}
inline bool confirm(const QString& text, const QString& title = {}) {
    return messages().show(MessageKind::Confirmation, text, title) == MessageAnswer::Yes;
}
inline bool confirmWarning(const QString& text, const QString& title = {}) {
    return messages().show(MessageKind::WarningQuestion, text, title) == MessageAnswer::Yes;
}

// Records every message and answers the questions (confirmations, warning
// questions) from a list (Yes when empty).
class ScriptedMessages : public Messages {
public:
    struct Shown {
        MessageKind kind;
        QString text;
        QString title;
    };

    MessageAnswer show(MessageKind kind, const QString& text, const QString& title) override;

    std::vector<Shown> shown;
    std::vector<MessageAnswer> answers;
};

}  // namespace ui
