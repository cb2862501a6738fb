#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/db/Variant.h"
#include "platform/ui/DefinedForm.h"

class QAction;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace db {
class Query;
}
namespace ui {
class TDBGrid;
}

// The earliest look-up dialog: the caller prepares its query, whose statement
// uses a text parameter WordSearch as a LIKE pattern; title clicks toggle the
// sort direction; a confirmed call keeps every value of the chosen row.
class TF_PesquisaGlobal : public ui::DefinedForm {
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal() override;

    std::unique_ptr<db::Query> Query;
    int ResultField = 1;
    bool WordSearch = false;

    db::Variant Open();
    db::Variant GetResults(int index) const;

    // Handlers.
    void FormShow(QObject* sender);
    void B_OKClick(QObject* sender);
    void B_CancelaClick(QObject* sender);
    void B_PesquisaClick(QObject* sender);
    void DBGrid1DblClick(QObject* sender);
    void DBGrid1TitleClick(QObject* sender, int column);
    // The grid's menu: search (F3, with the search panel only), confirm
    // (Enter), cancel (Esc); the search panel's (Enter): search, then the grid.
    void Pesquisar1Click(QObject* sender);
    void OK1Click(QObject* sender);
    void Cancela1Click(QObject* sender);
    void Pesquisar2Click(QObject* sender);

    // Controls, by their names.
    QToolButton* B_OK = nullptr;
    QToolButton* B_Cancela = nullptr;
    QWidget* Panel1 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QLineEdit* Word_Search = nullptr;
    QToolButton* B_Pesquisa = nullptr;
    ui::TDBGrid* DBGrid1 = nullptr;
    QAction* Pesquisar1 = nullptr;

protected:
    TF_PesquisaGlobal(QWidget* parent, Deferred);
    void completeLayout() override;

private:
    void setWordParameter();
    void reopen();

    std::vector<db::Variant> Results;
};
