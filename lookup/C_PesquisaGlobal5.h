#pragma once

#include <memory>
#include <string>

#include "platform/db/Variant.h"
#include "platform/ui/DefinedForm.h"

class QAction;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace db {
class Query;
}
namespace ui {
class TDBGrid;
}

enum class pgStyle { pgSingle, pgWordSearch };

// What sets the older twin apart from the dialog in use, besides its definition.
struct LookupBehaviour {
    bool hideRowid = true;         // ROWID hidden in the grid and left out of the column list
    bool confirmSingleRow = true;  // one row found confirms; two or more return to the first
    bool searchAlwaysEnabled = false;
};

// The look-up dialog in use: runs the caller's SELECT, lets the user narrow it by
// a word for a chosen column and comparison, sorts by a clicked title, and
// returns a column of the confirmed row (null on cancel).
class TF_PesquisaGlobal5 : public ui::DefinedForm {
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal5() override;

    db::Variant Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                     pgStyle Style, const std::string& OrderField);
    static std::string Predicado(const std::string& operador, const std::string& valor);

    // Handlers.
    void FormShow(QObject* sender);
    void B_OKClick(QObject* sender);
    void B_CancelaClick(QObject* sender);
    void B_LocalizaClick(QObject* sender);
    void Word_SearchChange(QObject* sender);
    void DBGrid1DblClick(QObject* sender);
    void DBGrid1TitleClick(QObject* sender, int column);
    // The search box's menu (Enter there): search, then the grid.
    void Localizar1Click(QObject* sender);
    // The form's menu: search (F3, in the word-search style only), confirm
    // (Enter), cancel (Esc).
    void Pesquisar1Click(QObject* sender);
    void OK1Click(QObject* sender);
    void Cancela1Click(QObject* sender);
    void QueryAfterOpen();

    // Controls, by their names.
    QToolButton* B_OK = nullptr;
    QToolButton* B_Cancela = nullptr;
    QToolButton* B_Localiza = nullptr;
    QWidget* Panel1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QLineEdit* Word_Search = nullptr;
    QRadioButton* RadioMaiuscula = nullptr;
    QRadioButton* RadioMinuscula = nullptr;
    QRadioButton* RadioIdentico = nullptr;
    ui::TDBGrid* DBGrid1 = nullptr;
    QAction* Pesquisar1 = nullptr;
    std::unique_ptr<db::Query> Query;

protected:
    TF_PesquisaGlobal5(QWidget* parent, Deferred, LookupBehaviour behaviour = {});
    void completeLayout() override;

private:
    void reopen();
    LookupBehaviour behaviour_;
    bool wordSearch_ = false;
};

// The older twin: no initial order, "Contendo" first, ROWID shown, the search
// always enabled, no confirmation after a search, and (by its definition) Enter
// in any control of the search panel searching.
class TF_PesquisaGlobal2 : public TF_PesquisaGlobal5 {
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);
    db::Variant Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                     pgStyle Style);
};
