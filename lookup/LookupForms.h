#pragma once

#include <QDialog>

#include "C_PesquisaGlobal5.h"
#include "C_PesquisaGlobal5Report.h"

// The look-up dialogs the module creates at load. Their searching and picking
// belong to the look-up issue; until then they are bare dialogs of the right
// class and name.
class TF_PesquisaGlobal : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr);
};
