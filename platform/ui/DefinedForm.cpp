/*
 * Drives a defined form's life: create builds the controls, runs completeLayout, then fires
 * OnCreate without the guard. OnShow fires after the base show, and OnClose fires before closing,
 * both through the exception guard.
 */
#include "DefinedForm.h"

#include <cassert>

namespace ui {

DefinedForm::DefinedForm(QWidget* parent) : QDialog(parent), builder_(*this) {}

void DefinedForm::create(const FormDefinition& definition) {
    assert(!created_ && "a form is created once, by its most derived class");
    created_ = true;
    builder_.build(definition);
    completeLayout();
    builder_.fire("OnCreate", this);
}

void DefinedForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    builder_.fireGuarded("OnShow", this);
}

void DefinedForm::done(int result) {
    builder_.fireGuarded("OnClose", this);
    QDialog::done(result);
}

}  // namespace ui
