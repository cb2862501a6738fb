#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QString>

#include "C_RExpedicao.h"

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class TNumEdit;

namespace db {
class Query;
}
namespace shipping {
struct FilterPanel;
}
namespace report {
class Report;
class OutputGroup;
class QueryPipeline;
struct Band;
struct ReportLayout;
}  // namespace report
namespace ui {
class HourglassCursor;
class RadioGroup;
}  // namespace ui

// The shipping conference report: a company, any combination of filter rows,
// the analytic or synthetic layout and, for the synthetic one, its break.
// Each filter row is a check box that enables its value controls; code fields
// show the description of their code when the focus leaves them and open
// their look-up with F3 or their button.
class TF_RExpedicaoV2 : public TCF_RExpedicao {
    Q_OBJECT

public:
    explicit TF_RExpedicaoV2(QWidget* parent = nullptr);
    ~TF_RExpedicaoV2() override;

    void FormShow(QObject* sender);
    void FormClose(QObject* sender);
    void B_ImprimeClick(QObject* sender);
    void cbRomaneioClick(QObject* sender);
    void cbAgenteClick(QObject* sender);
    void cbRegiaoClick(QObject* sender);
    void cbOpClick(QObject* sender);
    void DBLookupComboBox1CloseUp(QObject* sender);
    void nEdit1Exit(QObject* sender);
    void nEdit2Exit(QObject* sender);
    void nEdit3Exit(QObject* sender);
    void nEdit4Exit(QObject* sender);
    void nEdit5Exit(QObject* sender);
    void nEdit6Exit(QObject* sender);
    void nEdit7Exit(QObject* sender);
    void nEdit1KeyDown(QObject* sender, int key, Qt::KeyboardModifiers shift);
    void nEdit2KyDown(QObject* sender, int key, Qt::KeyboardModifiers shift);
    void nEdit3KeyDown(QObject* sender, int key, Qt::KeyboardModifiers shift);
    void nEdit4KeyDown(QObject* sender, int key, Qt::KeyboardModifiers shift);
    void nEdit5KeyDown(QObject* sender, int key, Qt::KeyboardModifiers shift);
    void nEdit6KeyDown(QObject* sender, int key, Qt::KeyboardModifiers shift);
    void nEdit7KeyDown(QObject* sender, int key, Qt::KeyboardModifiers shift);
    void sEdit1KeyDown(QObject* sender, int key, Qt::KeyboardModifiers shift);
    void B_RegiaoClick(QObject* sender);
    void B_RomaneioClick(QObject* sender);
    void B_PedidoClick(QObject* sender);
    void B_AgenteClick(QObject* sender);
    void B_ClienteClick(QObject* sender);
    void B_ProdutoClick(QObject* sender);
    void b_OpClick(QObject* sender);
    void B_LinhasClick(QObject* sender);
    void rgTipoImpressaoNovoClick(QObject* sender);
    void cxRadioGroup1PropertiesChange(QObject* sender);

    // The report's statements and the state the run reads.
    std::unique_ptr<db::Query> Q_Empresa;
    std::unique_ptr<db::Query> Q_Permissao;
    std::unique_ptr<db::Query> Q_Expedicao;
    std::unique_ptr<db::Query> Q_ResumoAbate;
    std::unique_ptr<report::Report> ppAnalitico;
    std::unique_ptr<report::Report> ppSintetico;
    std::unique_ptr<report::QueryPipeline> ppBDEPipeline1;  // over Q_Expedicao
    std::unique_ptr<report::QueryPipeline> ppBDEPipeline2;  // over Q_ResumoAbate

    void ppAnaliticoBeforePrint();
    void ppSinteticoBeforePrint();
    void ppHeaderBand1BeforePrint(report::Band& band);
    void ppHeaderBand2BeforePrint(report::Band& band);
    void ppGroupHeaderBand1BeforePrint(report::Band& band);

    // Runs started by "Imprime" write this PDF file instead of printing (batch
    // runs); empty prints again. Given a group, the finished file waits in it to
    // take its place with the group's other files.
    void printToFile(const QString& pdf, report::OutputGroup* group = nullptr) {
        outputFile_ = pdf;
        outputGroup_ = group;
    }

    const std::string& textoSQL() const { return TextoSQL; }
    report::Report* chosenReport() const { return Report; }
    const std::string& filtroDigitacaoPedido() const { return Filtro_Digitacao_Pedido; }
    // The selected company: the row of Q_Empresa that the company list shows.
    double selectedCompany() const;

    // The filter panel as a run reads it.
    shipping::FilterPanel filterPanel() const;
    // Which labels of a layout's header show the filter summary.
    struct SummaryLabels;
    // The header summary's texts by label, as the handlers print them.
    std::vector<std::pair<std::string, QString>> headerSummary(const SummaryLabels& labels) const;
    static const SummaryLabels kAnaliticoSummary;
    static const SummaryLabels kSinteticoSummary;

    // A code row's description and look-up, as the form's tables give them.
    struct CodeRow;
    struct LookupRow;

protected:
    TF_RExpedicaoV2(QWidget* parent, Deferred);
    void completeLayout() override;

private:
    void HabilitaFiltros();
    void MontaResumoAbate();
    std::string ObservacaoPedidosRomaneio(const shipping::FilterPanel& panel);
    void validateFilters();
    void switchLayoutParts(const shipping::FilterPanel& panel);
    void printOrPreview(QObject* sender, ui::HourglassCursor& hourglass);
    void loadLogo(report::ReportLayout& layout, const char* image);
    void attachLayouts();
    [[noreturn]] void refuse(const QString& message, const char* focus);
    void CarregaFiltroDigitacao(double empresa);
    void fillCompanyList();
    void showCompany(double code);
    void describe(const CodeRow& row);
    void lookUp(const LookupRow& row, QObject* button);
    void pressF3(int key, const char* button);
    void setBreakGroupVisible(bool visible);
    void fitToRows();
    bool regionMode() const;

    QCheckBox& check(const char* name) const;
    TNumEdit& code(const char* name) const;
    QLabel& label(const char* name) const;
    QLineEdit& text(const char* name) const;
    ui::RadioGroup& radioGroup(const char* name) const;

    std::string TextoSQL;
    report::Report* Report = nullptr;  // the layout the next run prints; not owned
    std::string Filtro_Digitacao_Pedido;
    bool logoLoaded_[2] = {false, false};  // analytic, synthetic: once per form
    int bottomHeight_ = 0;                 // the bottom panel's own, as defined
    QString outputFile_;
    report::OutputGroup* outputGroup_ = nullptr;
};
