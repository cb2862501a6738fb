#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/db/Variant.h"
#include "platform/ui/DefinedForm.h"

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

protected:
    TF_PesquisaGlobal(QWidget* parent, Deferred);
    void completeLayout() override;
    // Enter searches from the search panel and confirms from the grid; in the
    // grid F3 searches and Esc cancels.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setWordParameter();
    void reopen();

    std::vector<db::Variant> Results;
};
