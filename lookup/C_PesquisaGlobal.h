#pragma once

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

#include "platform/db/Variant.h"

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

// The earliest look-up dialog: the caller prepares its query, whose statement
// uses a text parameter WordSearch as a LIKE pattern; title clicks toggle the
// sort direction; a confirmed call keeps every value of the chosen row.
class TF_PesquisaGlobal : public QDialog {
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal() override;

    std::unique_ptr<db::Query> Query;
    int ResultField = 1;
    bool WordSearch = false;

    db::Variant Open();
    db::Variant GetResults(int index) const;

    void B_PesquisaClick();
    void DBGrid1TitleClick(int column);

    QToolButton* B_OK;
    QToolButton* B_Cancela;
    QFrame* Panel1;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QLineEdit* Word_Search;
    QToolButton* B_Pesquisa;
    ui::TDBGrid* DBGrid1;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setWordParameter();
    void reopen();

    std::vector<db::Variant> Results;
};
