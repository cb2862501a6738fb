#include "EnterKey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include "platform/ui/DataGrid.h"

void navigateOnEnter(QWidget& form, QChar& key) {
    if (key != QChar(13)) {
        return;
    }
    QWidget* active = form.focusWidget();
    if (auto* grid = qobject_cast<ui::TDBGrid*>(active)) {
        const int column = grid->selectedIndex();
        grid->setSelectedIndex(column < grid->fieldCount() - 1 ? column + 1 : 0);
        return;  // the grid still gets the key
    }
    if (qobject_cast<QPlainTextEdit*>(active) || qobject_cast<QTextEdit*>(active)) {
        return;
    }
    key = QChar();
    // The next control in tab order, as the next-dialog-control message does.
    QWidget* start = active ? active : &form;
    for (QWidget* next = start->nextInFocusChain(); next && next != start;
         next = next->nextInFocusChain()) {
        if (next->window() == &form && next != &form && next->isVisible() && next->isEnabled() &&
            (next->focusPolicy() & Qt::TabFocus)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

EnterKeyPreview::EnterKeyPreview(QWidget& form, std::function<void(QChar&)> onKeyPress)
    : QObject(&form), form_(form), onKeyPress_(std::move(onKeyPress)) {
    qApp->installEventFilter(this);
}

EnterKeyPreview::~EnterKeyPreview() {
    qApp->removeEventFilter(this);
}

bool EnterKeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != &form_ || !form_.isActiveWindow() ||
        widget != QApplication::focusWidget()) {
        return false;
    }
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    if (keyEvent->key() != Qt::Key_Return && keyEvent->key() != Qt::Key_Enter) {
        return false;
    }
    QChar key(13);
    onKeyPress_(key);
    return key.isNull();  // consumed
}
