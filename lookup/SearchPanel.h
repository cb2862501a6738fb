#pragma once

#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QRadioButton;
class QWidget;

// The search panel of the look-up dialogs: the column list, the comparison
// list, the word and the case buttons.
struct SearchPanel {
    QComboBox* column;
    QComboBox* comparison;
    QLineEdit* word;
    QRadioButton* upperCase;
    QRadioButton* lowerCase;
    QRadioButton* identical;

    // The panel's controls made inside `parent` (its dialog lays them out):
    // the comparisons in the given order, upper case checked.
    static SearchPanel create(QWidget* parent, const std::vector<const char*>& comparisons);

    // Puts the panel's search line into the statement's lines.
    void applyTo(std::vector<std::string>& lines) const;
};
