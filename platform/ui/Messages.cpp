#include "Messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include <cstddef>
#include <utility>

#include "Translation.h"

namespace ui {

namespace {

// The platform's standard caption of a box of each kind: translated for Spanish
// (2); Portuguese (1) and English (3) keep the platform's English captions.
QString standardCaption(MessageKind kind) {
    static const char* const english[] = {"Information", "Warning", "Confirm", "Error", "Warning"};
    static const char* const spanish[] = {"Información", "Advertencia", "Confirmar", "Error",
                                          "Advertencia"};
    const auto index = static_cast<std::size_t>(kind);
    const bool inSpanish = LanguageDispatcher::instance().activeLanguage() == 2;
    return QString::fromUtf8(inSpanish ? spanish[index] : english[index]);
}

class QtMessages : public Messages {
public:
    MessageAnswer show(MessageKind kind, const QString& text, const QString& title) override {
        QMessageBox box(QApplication::activeWindow());
        box.setText(text);
        box.setWindowTitle(title.isEmpty() ? standardCaption(kind) : title);
        switch (kind) {
            case MessageKind::Information:
                box.setIcon(QMessageBox::Information);
                break;
            case MessageKind::Warning:
                box.setIcon(QMessageBox::Warning);
                break;
            case MessageKind::Error:
                box.setIcon(QMessageBox::Critical);
                break;
            case MessageKind::Confirmation:
            case MessageKind::WarningQuestion:
                box.setIcon(kind == MessageKind::Confirmation ? QMessageBox::Question
                                                              : QMessageBox::Warning);
                box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
                box.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
                box.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
                return box.exec() == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
        }
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return MessageAnswer::Ok;
    }
};

std::shared_ptr<Messages>& current() {
    static std::shared_ptr<Messages> service = std::make_shared<QtMessages>();
    return service;
}

}  // namespace

Messages& messages() {
    return *current();
}

std::shared_ptr<Messages> setMessages(std::shared_ptr<Messages> service) {
    return std::exchange(current(), service ? std::move(service) : std::make_shared<QtMessages>());
}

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
