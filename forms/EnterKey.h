#pragma once

#include <QChar>

class QWidget;

// The Enter key of the module's forms: in a data grid it selects the next
// column (the last wraps to the first) and the grid still gets the key; a memo
// gets it untouched; anywhere else it is swallowed and the focus moves on.
void navigateOnEnter(QWidget& form, QChar& key);
