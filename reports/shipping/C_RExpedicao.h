#pragma once

#include "printing/C_Print_Form5.h"

// The report form's layout: the filter rows it has in common with its sibling
// reports and a plain print-type group. No code of its own.
class TCF_RExpedicao : public TF_Print_Form5 {
    Q_OBJECT

public:
    explicit TCF_RExpedicao(QWidget* parent = nullptr);

protected:
    TCF_RExpedicao(QWidget* parent, Deferred);
};
