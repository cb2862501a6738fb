#pragma once

#include <memory>

#include "forms/C_Form5.h"

class QComboBox;
class QFileDialog;
class QLineEdit;
class TF_Print_Form5;
namespace db {
class Query;
}
namespace report {
class Report;
}

// The export dialog: a format (Excel or PDF), a path, "&Salvar". It exports
// through a hidden print form that lives as long as the dialog, so that every
// workbook saved here appends one more empty sheet behind the data.
class TF_RelatorioExportar : public TF_Consult_Form5 {
    Q_OBJECT

public:
    explicit TF_RelatorioExportar(QWidget* parent = nullptr);
    ~TF_RelatorioExportar() override;

    void FormCreate(QObject* sender);
    void FormShow(QObject* sender);
    void b_arquivoClick(QObject* sender);
    void B_LocalizaClick(QObject* sender);

    db::Query* Q_Registro = nullptr;
    report::Report* ppRelatorio = nullptr;
    // Kept for the caller; the workbook holds every field of the query anyway.
    int NumeroTotalColunas = 0;

protected:
    void completeLayout() override;

private:
    QComboBox& cxComboFormaExportar() const;
    QLineEdit& caminho() const;

    QFileDialog* SaveDialog1 = nullptr;
    // Released with the dialog: a handler bound to OnDestroy would run from the
    // base's destructor, after this class is gone.
    std::unique_ptr<TF_Print_Form5> printForm_;
};
