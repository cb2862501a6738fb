#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

#include "C_PesquisaGlobal5.h"
#include "platform/db/Variant.h"
#include "platform/ui/DefinedForm.h"

class QAction;
class QCheckBox;
class QComboBox;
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

    // The role a title click sorts by: numbers and dates by value.
    static constexpr int kSortRole = Qt::UserRole + 1;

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

// The multi-select look-up: the caller's statement over a local cache of its
// rows, a search as in the dialog in use, the active/inactive boxes when the
// rows carry a status column, and check marks when the call asks for several.
class TF_PesquisaGlobal5Report : public ui::DefinedForm {
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal5Report() override;

    TParametrosPesquisa parametrosPesquisa;

    // The values of the result column as texts (null: cancelled or failed).
    std::unique_ptr<QStringList> Open();

    // Handlers.
    void FormShow(QObject* sender);
    void B_OKClick(QObject* sender);
    void B_CancelaClick(QObject* sender);
    void B_LocalizaClick(QObject* sender);
    void Word_SearchChange(QObject* sender);
    void b_SelecionarTodosClick(QObject* sender);
    void b_DesmarcarTodosClick(QObject* sender);
    void b_InverterSelecaoClick(QObject* sender);
    void cxGrid1DBTableView1DblClick(QObject* sender);
    // The menus: search (F3), confirm (Enter), cancel (Esc); Enter in the
    // search box searches, then goes to the grid.
    void Pesquisar1Click(QObject* sender);
    void OK1Click(QObject* sender);
    void Cancela1Click(QObject* sender);
    void Localizar1Click(QObject* sender);

    // Controls, by their names.
    QToolButton* B_OK = nullptr;
    QToolButton* B_Cancela = nullptr;
    QToolButton* B_Localiza = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QLineEdit* Word_Search = nullptr;
    QRadioButton* RadioMaiuscula = nullptr;
    QRadioButton* RadioMinuscula = nullptr;
    QRadioButton* RadioIdentico = nullptr;
    QWidget* pnlAtivo = nullptr;
    QCheckBox* chkAtivos = nullptr;
    QCheckBox* chkInativos = nullptr;
    QWidget* pnlMultiplasSelecao = nullptr;
    QToolButton* b_SelecionarTodos = nullptr;
    QToolButton* b_DesmarcarTodos = nullptr;
    QToolButton* b_InverterSelecao = nullptr;
    QTableView* cxGrid1 = nullptr;
    MarkedRowsModel* model;
    std::unique_ptr<db::Query> Query;
    std::vector<std::string> statement() const;

protected:
    TF_PesquisaGlobal5Report(QWidget* parent, Deferred);
    void completeLayout() override;

private:
    void LimpaParametros();
    void MontaSqlBase();
    // The chosen values, appended one by one (a failure leaves those read so far).
    void readResult(QStringList& result) const;
    void loadRows();
    void sizeColumns(int listed);
    void markAll(int how);

    bool multiSelect_ = false;
    int selField_ = -1;
    int activeField_ = -1;
};
