/*
 * Turns key presses into the look-up dialogs' actions: Enter goes to searching or confirming
 * through `ui::runGuarded`, and F3 and Esc are taken even when they do nothing else.
 */
#include "LookupKeys.h"

#include <QKeyEvent>

#include "platform/ui/Application.h"

bool LookupKeys::handle(QEvent* event) const {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // `searchesOnEnter` is asked again on each press, so the focus at that moment decides
            // between searching and confirming.
            ui::runGuarded([this] { searchesOnEnter() ? searchAndGoToGrid() : confirm(); });
            return true;
        case Qt::Key_F3:
            if (search) {
                ui::runGuarded(search);
            }
            return true;
        case Qt::Key_Escape:
            cancel();
            return true;
        default:
            return false;
    }
}
