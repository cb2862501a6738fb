#pragma once

#include <memory>

#include "C_RExpedicaoLinhas.h"

class QLineEdit;

namespace db {
class Query;
}
namespace ui {
class TDBGrid;
}

// The product line picker: the user marks any number of product lines and
// "&Ok" writes their codes, comma-separated in the list's order, into the
// opener's line field. "&Sair" or Esc leaves the field as it was.
class TF_RExpedicaoLinhas : public TCF_RExpedicaoLinhas {
    Q_OBJECT

public:
    TF_RExpedicaoLinhas(QWidget* owner, QLineEdit& lineField);
    ~TF_RExpedicaoLinhas() override;

    void FormShow(QObject* sender);
    void SpeedButton1Click(QObject* sender);
    void SpeedButton2Click(QObject* sender);

    std::unique_ptr<db::Query> Q_Linhas;
    ui::TDBGrid* DBGrid1 = nullptr;

protected:
    void completeLayout() override;

private:
    QLineEdit& lineField_;
};
