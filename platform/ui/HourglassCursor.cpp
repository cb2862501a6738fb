#include "HourglassCursor.h"

#include <QApplication>
#include <QCursor>

namespace ui {

HourglassCursor::HourglassCursor() {
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

HourglassCursor::~HourglassCursor() {
    QApplication::restoreOverrideCursor();
}

}  // namespace ui
