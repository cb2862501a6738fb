#pragma once

#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QRadioButton;

// The search panel of the look-up dialogs, as its controls stand: the column
// list, the comparison list, the word and the case buttons.
struct SearchPanel {
    const QComboBox* column;
    const QComboBox* comparison;
    const QLineEdit* word;
    const QRadioButton* upperCase;
    const QRadioButton* lowerCase;

    // Puts the panel's search line into the statement's lines.
    void applyTo(std::vector<std::string>& lines) const;
};
