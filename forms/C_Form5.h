#pragma once

#include "platform/ui/DefinedForm.h"

namespace ui {
class TDBGrid;
}

// Root of the module's dialog and consultation windows: a white toolbar strip
// across the top.
class TF_Global_Form5 : public ui::DefinedForm {
    Q_OBJECT

public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);

    // Where a window made without a definition of its own puts its controls,
    // under the toolbar; made at the first call.
    QWidget* clientArea();

protected:
    TF_Global_Form5(QWidget* parent, Deferred);

private:
    QWidget* clientArea_ = nullptr;
};

// Base of single dialogs: an exit button, Esc through the context-menu item
// "&Sair", Enter moving to the next control.
class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT

public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);
    ~TF_Single_Form5() override;

    void B_SairClick(QObject* sender);
    void Sair1Click(QObject* sender);
    void FormCreate(QObject* sender);
    void FormShow(QObject* sender);
    void FormDestroy(QObject* sender);
    // Enter (character 13) only: next control, grid column, or nothing in a memo.
    void FormKeyPress(QObject* sender, QChar& key);

protected:
    TF_Single_Form5(QWidget* parent, Deferred);
};

// Base of consultation windows: "&Localizar", "&Detalhes", "&Imprime",
// "&Gráfico", and the title-click sort of grids over SQL queries.
class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT

public:
    explicit TF_Consult_Form5(QWidget* parent = nullptr);

    // Takes the focus from every control, so the one that had it commits.
    void B_LocalizaClick(QObject* sender);
    // Sorts the grid's query by the column, ascending, through the markers.
    void CliqueTitulo(ui::TDBGrid& grid, int column);

protected:
    TF_Consult_Form5(QWidget* parent, Deferred);
};
