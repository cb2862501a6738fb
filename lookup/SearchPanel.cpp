/*
 * Finds the search panel's controls by their definition names and turns their current state into
 * the WHERE line of a look-up statement.
 */
#include "SearchPanel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "SearchStatement.h"
#include "platform/ui/FormDefinition.h"

// Each control is fetched by the name its definition gives it, in the order of the struct's
// fields.
SearchPanel SearchPanel::of(const ui::FormBuilder& builder) {
    return {
        &builder.get<QComboBox>("ComboBox1"),         &builder.get<QComboBox>("ComboBox2"),
        &builder.get<QLineEdit>("Word_Search"),       &builder.get<QRadioButton>("RadioMaiuscula"),
        &builder.get<QRadioButton>("RadioMinuscula"), &builder.get<QRadioButton>("RadioIdentico")};
}

void SearchPanel::applyTo(std::vector<std::string>& lines) const {
    // Upper case wins over lower case; with neither checked the search is identical, so
    // `identical` is never read.
    const CaseOption option = caseOptionOf(upperCase->isChecked(), lowerCase->isChecked());
    applySearch(
        lines, searchTerms(option, column->currentText().toStdString(), word->text().toStdString()),
        comparison->currentText().toStdString());
}
