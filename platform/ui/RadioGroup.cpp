/*
 * Builds a captioned frame of radio buttons and registers each button in a QButtonGroup under an
 * id equal to its item index, so reading and setting the index go through the group's ids. Items
 * fill the columns from top to bottom.
 */
#include "RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace ui {

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, int columns,
                       QWidget* parent)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this)) {
    auto* grid = new QGridLayout(this);
    // Ceiling division gives the rows per column. For example, 7 items in 3 columns give (7 + 2) /
    // 3 = 3 rows, so item 4 lands at row 4 % 3 = 1, column 4 / 3 = 1. std::max keeps a zero column
    // count from dividing by zero.
    const int perColumn = (items.size() + columns - 1) / std::max(1, columns);
    for (int item = 0; item < items.size(); ++item) {
        auto* button = new QRadioButton(items[item], this);
        buttons_->addButton(button, item);
        grid->addWidget(button, item % std::max(1, perColumn), item / std::max(1, perColumn));
    }
    // idToggled fires both for the button turned off and for the one turned on. Only the checked
    // one emits, so each change gives one `changed`.
    connect(buttons_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked) {
            emit changed(id);
        }
    });
}

int RadioGroup::itemIndex() const {
    return buttons_->checkedId();
}

void RadioGroup::setItemIndex(int index) {
    // An index with no button, such as -1 or one past the end, finds nothing and changes nothing.
    if (QAbstractButton* button = buttons_->button(index)) {
        button->setChecked(true);
    }
}

int RadioGroup::count() const {
    return static_cast<int>(buttons_->buttons().size());
}

}  // namespace ui

namespace ui {

void RadioGroup::setItemText(int index, const QString& text) {
    if (QAbstractButton* button = buttons_->button(index)) {
        button->setText(text);
    }
}

}  // namespace ui
