#pragma once

#include <QString>

#include <memory>

#include "forms/C_Form5.h"

namespace db {
class Query;
}
namespace report {
class Report;
class QueryPipeline;
}  // namespace report
namespace ui {
class TDBGrid;
}
class QLabel;

// The accounting inconsistencies the database recorded: a grid with their count
// under it, and a printed list with the company and the period in its header.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT

public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    void FormCreate(QObject* sender);
    void FormShow(QObject* sender);
    void B_ImprimeClick(QObject* sender);
    void RelatorioBeforePrint();

    QString sEmpresaContabil;
    QString sPeriodoContabil;

    std::unique_ptr<db::Query> Q_Inconsistencia;
    std::unique_ptr<report::Report> Relatorio;
    ui::TDBGrid* cxGrid1DBTableView1 = nullptr;
    QLabel* L_Total = nullptr;

protected:
    TF_ProcessarContabilizacaoInconsistencia(QWidget* parent, Deferred);
    void completeLayout() override;

private:
    void showRows();

    std::unique_ptr<report::QueryPipeline> Q_Relatorio;
};
