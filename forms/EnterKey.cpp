#include "EnterKey.h"

#include <QApplication>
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
        // A control's own parts hand their focus to it (a date edit's text): not a stop.
        if (next->window() == &form && next != &form && next->isVisible() && next->isEnabled() &&
            (next->focusPolicy() & Qt::TabFocus) && !next->focusProxy()) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}
