#pragma once

#include <QDialog>

// The shipping conference report form. Its filter panel, queries and layouts
// belong to the report issues; until then it is the bare window.
class TF_RExpedicaoV2 : public QDialog {
    Q_OBJECT
public:
    explicit TF_RExpedicaoV2(QWidget* parent = nullptr);
};
