#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

// Context menus as a mouse reaches them.

// Right-clicks the middle of `widget` (the context menu event the platform
// sends for the right button): the menu that opens, null when none does.
inline QMenu* rightClick(QWidget* widget) {
    const QPoint middle = widget->rect().center();
    QTest::mouseClick(widget, Qt::RightButton, {}, middle);
    QContextMenuEvent click(QContextMenuEvent::Mouse, middle, widget->mapToGlobal(middle));
    QApplication::sendEvent(widget, &click);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// The items of a menu as "caption|shortcut" ("|" for a separator).
inline QStringList itemsOf(const QMenu& menu) {
    QStringList items;
    for (const QAction* action : menu.actions()) {
        items << action->text() + "|" + action->shortcut().toString();
    }
    return items;
}

// Clicks the item of the open menu captioned `caption`.
inline void choose(QMenu& menu, const QString& caption) {
    for (QAction* action : menu.actions()) {
        if (action->text() == caption) {
            QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
            return;
        }
    }
    ADD_FAILURE() << "no item " << caption.toStdString();
}
