/*
 * Builds the forms-gallery window's contents inside a consultation form. A vertical layout on the
 * form's client area holds two group boxes with form layouts: one of numeric edits made by
 * numberField, and one with a line edit and a plain-text memo, followed by a caption label. The
 * function then sizes the form and returns the first numeric edit so a caller can reach it.
 */
#include "Gallery.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "forms/C_Form5.h"
#include "forms/NumEdit.h"
#include "platform/ui/Messages.h"

namespace {

// Creates a numeric edit owned by parent. decimals is narrowed to std::uint8_t, so a negative
// count or one above 255 wraps instead of failing.
TNumEdit* numberField(QWidget* parent, double value, int decimals, bool separator,
                      Qt::Alignment alignment) {
    auto* edit = new TNumEdit(parent);
    edit->setDecimals(static_cast<std::uint8_t>(decimals));
    edit->setShowSeparator(separator);
    edit->setNumberAlignment(alignment);
    edit->setValue(value);
    return edit;
}

}  // namespace

TNumEdit* fillGallery(TF_Consult_Form5& form) {
    form.setWindowTitle(QStringLiteral("Galeria de formulários"));
    auto* layout = new QVBoxLayout(form.clientArea());
    layout->setContentsMargins(12, 12, 12, 12);

    auto* numbers = new QGroupBox(QStringLiteral("Campos numéricos"), form.clientArea());
    auto* numberLayout = new QFormLayout(numbers);
    auto* first = numberField(numbers, 1520, 0, false, Qt::AlignRight);
    numberLayout->addRow(QStringLiteral("Romaneio:"), first);
    numberLayout->addRow(QStringLiteral("Peso (kg):"),
                         numberField(numbers, 1234.5, 3, true, Qt::AlignRight));
    auto* page = numberField(numbers, 1, 0, true, Qt::AlignCenter);
    numberLayout->addRow(QStringLiteral("Página:"), page);
    // A 1 to 10 edit that starts at 5. The out-of-range handler ignores the edit it is given and
    // only shows the warning.
    auto* ranged = numberField(numbers, 5, 2, true, Qt::AlignRight);
    ranged->setMinValue(1);
    ranged->setMaxValue(10);
    ranged->OnOutOfRange = [](TNumEdit*) {
        ui::showWarning(QStringLiteral("Informe um valor entre 1 e 10!!!"));
    };
    numberLayout->addRow(QStringLiteral("De 1 a 10:"), ranged);
    auto* disabled = numberField(numbers, -42.75, 2, true, Qt::AlignRight);
    disabled->setEnabled(false);
    numberLayout->addRow(QStringLiteral("Desabilitado:"), disabled);
    layout->addWidget(numbers);

    auto* others = new QGroupBox(QStringLiteral("Enter e Esc"), form.clientArea());
    auto* otherLayout = new QFormLayout(others);
    otherLayout->addRow(QStringLiteral("Descrição:"),
                        new QLineEdit(QStringLiteral("Picanha resfriada"), others));
    auto* memo = new QPlainTextEdit(QStringLiteral("Enter num memo quebra a linha."), others);
    memo->setMaximumHeight(60);
    otherLayout->addRow(QStringLiteral("Observação:"), memo);
    layout->addWidget(others);
    // The label is parented to the form, but addWidget moves it into the client area that owns the
    // layout.
    layout->addWidget(
        new QLabel(QStringLiteral("Enter passa ao próximo campo; Esc fecha a janela."), &form));
    form.resize(460, 420);
    return first;
}
