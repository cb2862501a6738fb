#pragma once

#include <QDialog>

#include <exception>

// The application-wide error dialog. Its translation of technical messages and
// the accounting report belong to the error issue; here `Translate` shows the
// message of what reached it.
class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* parent = nullptr);
    void Translate(std::exception_ptr error);
};
