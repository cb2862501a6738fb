#pragma once

#include <QChar>
#include <QObject>

#include <functional>

class QWidget;

// The Enter key of the module's forms: in a data grid it selects the next
// column (the last wraps to the first) and the grid still gets the key; a memo
// gets it untouched; anywhere else it is swallowed and the focus moves on.
void navigateOnEnter(QWidget& form, QChar& key);

// Key preview: gives `form` each Enter key before the focused control of the
// form does; a handler that clears the key consumes it.
class EnterKeyPreview : public QObject {
public:
    EnterKeyPreview(QWidget& form, std::function<void(QChar&)> onKeyPress);
    ~EnterKeyPreview() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& form_;
    std::function<void(QChar&)> onKeyPress_;
};
