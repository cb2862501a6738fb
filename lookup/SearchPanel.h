#pragma once

#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace ui {
class FormBuilder;
}

// The search panel of the look-up dialogs: the column list, the comparison
// list, the word and the case buttons, as their definitions name them
// (ComboBox1, ComboBox2, Word_Search, RadioMaiuscula, RadioMinuscula,
// RadioIdentico).
struct SearchPanel {
    QComboBox* column;
    QComboBox* comparison;
    QLineEdit* word;
    QRadioButton* upperCase;
    QRadioButton* lowerCase;
    QRadioButton* identical;

    // The panel's controls in a built dialog.
    static SearchPanel of(const ui::FormBuilder& builder);

    // Puts the panel's search line into the statement's lines.
    void applyTo(std::vector<std::string>& lines) const;
};
