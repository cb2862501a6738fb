#include "U_RExpedicaoV2.h"

#include <QLabel>
#include <QVBoxLayout>

TF_RExpedicaoV2::TF_RExpedicaoV2(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_RExpedicaoV2"));
    setWindowTitle(QStringLiteral("Conferência de Expedição"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Conferência de Expedição"), this));
    resize(640, 480);
}
