#pragma once

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

#include "platform/db/Variant.h"

class QComboBox;
class QLineEdit;
class QRadioButton;
class QToolButton;
class QAction;
class QFrame;

namespace db {
class Query;
}
namespace ui {
class TDBGrid;
}

enum class pgStyle { pgSingle, pgWordSearch };

// What sets the older twin apart from the dialog in use.
struct LookupBehaviour {
    std::vector<const char*> operators;
    bool hideRowid = true;            // ROWID hidden in the grid and left out of the column list
    bool confirmSingleRow = true;     // one row found confirms; two or more return to the first
    bool panelEnterSearches = false;  // Enter in any control of the search panel searches
    bool searchAlwaysEnabled = false;
    int width = 540;
    int height = 438;
};

// The look-up dialog in use: runs the caller's SELECT, lets the user narrow it by
// a word for a chosen column and comparison, sorts by a clicked title, and
// returns a column of the confirmed row (null on cancel).
class TF_PesquisaGlobal5 : public QDialog {
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal5() override;

    db::Variant Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                     pgStyle Style, const std::string& OrderField);
    static std::string Predicado(const std::string& operador, const std::string& valor);

    // Handlers.
    void B_OKClick();
    void B_CancelaClick();
    void B_LocalizaClick();
    void Localizar1Click();
    void Pesquisar1Click();
    void DBGrid1TitleClick(int column);
    void FormShow();
    void QueryAfterOpen();

    // Controls, by their names.
    QToolButton* B_OK;
    QToolButton* B_Cancela;
    QToolButton* B_Localiza;
    QFrame* Panel1;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QLineEdit* Word_Search;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    ui::TDBGrid* DBGrid1;
    QAction* Pesquisar1;
    std::unique_ptr<db::Query> Query;

protected:
    TF_PesquisaGlobal5(QWidget* parent, LookupBehaviour behaviour);
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reopen();
    bool inSearchPanel(QObject* watched) const;
    LookupBehaviour behaviour_;
    bool wordSearch_ = false;
};

// The older twin: no initial order, "Contendo" first, ROWID shown, the search
// always enabled in the panel, no confirmation after a search, and Enter in any
// control of the search panel searching.
class TF_PesquisaGlobal2 : public TF_PesquisaGlobal5 {
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);
    db::Variant Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                     pgStyle Style);
};
