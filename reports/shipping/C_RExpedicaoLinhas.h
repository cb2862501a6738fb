#pragma once

#include "forms/C_Form5.h"

// The product line picker's layout: its two buttons and its grid. No code of
// its own.
class TCF_RExpedicaoLinhas : public TF_Single_Form5 {
    Q_OBJECT

public:
    explicit TCF_RExpedicaoLinhas(QWidget* parent = nullptr);

protected:
    TCF_RExpedicaoLinhas(QWidget* parent, Deferred);
};
