/*
 * Sets the wait cursor as an application override when made, and restores it exactly once, from
 * end() or the destructor.
 */
#include "HourglassCursor.h"

#include <QApplication>
#include <QCursor>

namespace ui {

HourglassCursor::HourglassCursor() {
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

HourglassCursor::~HourglassCursor() {
    end();
}

void HourglassCursor::end() {
    if (shown_) {
        QApplication::restoreOverrideCursor();
        shown_ = false;
    }
}

}  // namespace ui
