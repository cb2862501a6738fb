#pragma once

#include <QAbstractTableModel>
#include <QDialog>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

#include "C_PesquisaGlobal5.h"
#include "platform/db/Variant.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QRadioButton;
class QTableView;
class QToolButton;

// The caller's settings for one call of the multi-select look-up.
struct TParametrosPesquisa {
    std::string Sql;
    db::Variant ResultField = db::Variant(1);
    db::Variant DefaultField = db::Variant(2);
    db::Variant DefaultOperator = db::Variant(3);
    std::string nomeCampoAtivo;
    pgStyle Style = pgStyle::pgWordSearch;
    bool utilizaMultiplasSelecao = false;
};

// The rows of the dialog's query kept in a local cache, where the SEL marks are
// edited; nothing goes back to the database.
class MarkedRowsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void load(std::vector<std::string> names, std::vector<std::vector<db::Variant>> rows,
              bool multiSelect, int selColumn, int activeColumn, bool showStatus);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    bool marked(int row) const;
    void setMarked(int row, bool mark);
    const db::Variant& value(int row, int field) const {
        return rows_.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(field));
    }
    bool inactive(int row) const;

private:
    int fieldOf(int column) const;

    std::vector<std::string> names_;
    std::vector<std::vector<db::Variant>> rows_;
    std::vector<int> shown_;  // fields shown after the check-box column, in order
    bool multiSelect_ = false;
    int selColumn_ = -1;
    int activeColumn_ = -1;
    bool showStatus_ = false;
};

class TF_PesquisaGlobal5Report : public QDialog {
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal5Report() override;

    TParametrosPesquisa parametrosPesquisa;

    // The values of the result column as texts (null: cancelled or failed).
    std::unique_ptr<QStringList> Open();

    void B_LocalizaClick();
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();
    void cxGrid1DBTableView1DblClick();

    QToolButton* B_OK;
    QToolButton* B_Cancela;
    QToolButton* B_Localiza;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QLineEdit* Word_Search;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    QFrame* pnlAtivo;
    QCheckBox* chkAtivos;
    QCheckBox* chkInativos;
    QFrame* pnlMultiplasSelecao;
    QToolButton* b_SelecionarTodos;
    QToolButton* b_DesmarcarTodos;
    QToolButton* b_InverterSelecao;
    QTableView* cxGrid1;
    MarkedRowsModel* model;
    std::unique_ptr<db::Query> Query;
    std::vector<std::string> statement() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LimpaParametros();
    void MontaSqlBase();
    void loadRows();
    void markAll(int how);

    bool multiSelect_ = false;
    int selField_ = -1;
    int activeField_ = -1;
};
