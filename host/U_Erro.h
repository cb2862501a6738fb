#pragma once

#include <exception>

#include "platform/ui/DefinedForm.h"

// The application-wide error dialog. Its translation of technical messages and
// the accounting report belong to the error issue; here `Translate` shows the
// message of what reached it.
class TF_Erro : public ui::DefinedForm {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* parent = nullptr);
    void Translate(std::exception_ptr error);

protected:
    TF_Erro(QWidget* parent, Deferred);
};
