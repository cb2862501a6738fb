#pragma once

#include <QDialog>

#include "FormDefinition.h"

namespace ui {

// A window built from its definition, the one way every window of the module
// is made. Construction runs in two steps so that every class of a chain has
// published its handlers before any control exists and any event is bound:
// each class's constructor publishes (the `Deferred` constructors build
// nothing); the most derived class then calls `create` once with its own
// definition, which builds it (its bases' first) and fires OnCreate.
class DefinedForm : public QDialog {
    Q_OBJECT

public:
    FormBuilder& builder() { return builder_; }
    const FormBuilder& builder() const { return builder_; }
    // Closing in any way (close, accept, reject) fires OnClose first.
    void done(int result) override;

protected:
    struct Deferred {};
    explicit DefinedForm(QWidget* parent);

    void create(const FormDefinition& definition);
    // What a base adds once the controls exist, before OnCreate.
    virtual void completeLayout() {}

    void showEvent(QShowEvent* event) override;  // OnShow

private:
    FormBuilder builder_;
    bool created_ = false;
};

}  // namespace ui
