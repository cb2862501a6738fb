#include "SearchPanel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "SearchStatement.h"

SearchPanel SearchPanel::create(QWidget* parent, const std::vector<const char*>& comparisons) {
    SearchPanel panel{new QComboBox(parent),
                      new QComboBox(parent),
                      new QLineEdit(parent),
                      new QRadioButton(QStringLiteral("&Maiúsculas"), parent),
                      new QRadioButton(QStringLiteral("Mi&núsculas"), parent),
                      new QRadioButton(QStringLiteral("&Idêntico"), parent)};
    for (const char* comparison : comparisons) {
        panel.comparison->addItem(QString::fromUtf8(comparison));
    }
    panel.upperCase->setChecked(true);
    return panel;
}

void SearchPanel::applyTo(std::vector<std::string>& lines) const {
    const CaseOption option = caseOptionOf(upperCase->isChecked(), lowerCase->isChecked());
    applySearch(
        lines, searchTerms(option, column->currentText().toStdString(), word->text().toStdString()),
        comparison->currentText().toStdString());
}
