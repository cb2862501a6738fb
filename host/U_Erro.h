#pragma once

#include <QString>

#include <exception>

#include "platform/ui/DefinedForm.h"

class QPlainTextEdit;

// The application-wide error handler. `Translate` shows the database's message
// for a technical error in a small borderless dialog, keeping the technical
// message (with what a server reported of it) for the clipboard; an error of the on-line accounting
// check ("CTB_ONLINE") shows the recorded accounting inconsistencies instead.
class TF_Erro : public ui::DefinedForm {
    Q_OBJECT

public:
    explicit TF_Erro(QWidget* parent = nullptr);

    void Translate(std::exception_ptr error);
    void SpeedButton1Click(QObject* sender);
    void Copiarinformaestcnicas1Click(QObject* sender);

    QPlainTextEdit* Memo1 = nullptr;

    // The technical message of the last error shown.
    const QString& mensagemTecnica() const { return sMensagemTecnica; }

protected:
    TF_Erro(QWidget* parent, Deferred);
    void completeLayout() override;

private:
    static QString detailOf(std::exception_ptr error);
    void showTranslated(const QString& message, const QString& detail);
    void reportAccountingInconsistencies();

    QString sMensagemTecnica;
};
