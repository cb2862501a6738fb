/*
 * An export dialog built on the consult form. B_LocalizaClick runs the base handler, checks the
 * path, and then sends either the query to a workbook or the report to a PDF, through the print
 * form made in FormCreate. The save dialog only fills the path box.
 */
#include "U_RelatorioExportar.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>

#include "C_Print_Form5.h"
#include "forms-data/PrintForms.h"
#include "platform/ui/Messages.h"

TF_RelatorioExportar::TF_RelatorioExportar(QWidget* parent) : TF_Consult_Form5(parent, Deferred{}) {
    builder().publish(*this, {
                                 {"FormCreate", &TF_RelatorioExportar::FormCreate},
                                 {"FormShow", &TF_RelatorioExportar::FormShow},
                                 {"b_arquivoClick", &TF_RelatorioExportar::b_arquivoClick},
                                 {"B_LocalizaClick", &TF_RelatorioExportar::B_LocalizaClick},
                             });
    create(formsdata::F_RelatorioExportar());
}

TF_RelatorioExportar::~TF_RelatorioExportar() = default;

void TF_RelatorioExportar::completeLayout() {
    for (const char* name : {"Label1", "Label11"}) {
        builder().get<QLabel>(name).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Parented to the form, so Qt deletes it with the form. The xlsx suffix is added to a name
    // typed without one.
    SaveDialog1 = new QFileDialog(this);
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setDefaultSuffix("xlsx");
}

QComboBox& TF_RelatorioExportar::cxComboFormaExportar() const {
    return builder().get<QComboBox>("cxComboFormaExportar");
}

QLineEdit& TF_RelatorioExportar::caminho() const {
    return builder().get<QLineEdit>("caminho");
}

void TF_RelatorioExportar::FormCreate(QObject* sender) {
    TF_Consult_Form5::FormCreate(sender);
    // B_LocalizaClick dereferences this object, so FormCreate must have run before any export.
    printForm_ = std::make_unique<TF_Print_Form5>();
}

void TF_RelatorioExportar::FormShow(QObject* sender) {
    TF_Consult_Form5::FormShow(sender);
    // Each time the dialog is shown, it starts at index 0, the workbook choice.
    cxComboFormaExportar().setCurrentIndex(0);
}

void TF_RelatorioExportar::b_arquivoClick(QObject*) {
    // A cancelled dialog leaves the path as it was.
    if (SaveDialog1->exec() == QDialog::Accepted && !SaveDialog1->selectedFiles().isEmpty()) {
        caminho().setText(SaveDialog1->selectedFiles().front());
    }
}

void TF_RelatorioExportar::B_LocalizaClick(QObject* sender) {
    TF_Consult_Form5::B_LocalizaClick(sender);
    const QString path = caminho().text();
    // An empty path stops here, with a message and the focus back on the path box. The base
    // handler has already run by this point.
    if (path.isEmpty()) {
        ui::showInformation(
            "Não foi informado o caminho para salvar o arquivo. Por favor, verifique!");
        caminho().setFocus();
        return;
    }
    if (cxComboFormaExportar().currentIndex() == 0) {
        printForm_->exportar_excel2(*Q_Registro, path);
    } else {
        // The PDF name is the path as typed plus ".pdf": "out" gives "out.pdf", and "a.pdf" gives
        // "a.pdf.pdf".
        printForm_->exportar_pdf(*ppRelatorio, path + ".pdf");
    }
}
