#include "SearchPanel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "SearchStatement.h"

void SearchPanel::applyTo(std::vector<std::string>& lines) const {
    const CaseOption option = caseOptionOf(upperCase->isChecked(), lowerCase->isChecked());
    applySearch(
        lines, searchTerms(option, column->currentText().toStdString(), word->text().toStdString()),
        comparison->currentText().toStdString());
}
