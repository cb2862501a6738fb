#include "U_Erro.h"

#include "forms-data/HostForms.h"
#include "platform/ui/Messages.h"

TF_Erro::TF_Erro(QWidget* parent) : TF_Erro(parent, Deferred{}) {
    create(formsdata::F_Erro());
}

TF_Erro::TF_Erro(QWidget* parent, Deferred) : DefinedForm(parent) {}

void TF_Erro::Translate(std::exception_ptr error) {
    QString text;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
        text = QStringLiteral("Erro desconhecido");
    }
    ui::showError(text);
}
