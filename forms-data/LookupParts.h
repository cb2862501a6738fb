#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <vector>

#include "platform/ui/FormDefinition.h"

// What the look-up dialogs' definitions have in common.
namespace formsdata::lookup {

using Components = std::vector<ui::ComponentDefinition>;

// Parts of a definition (components or bindings), one after the other.
template <typename T>
std::vector<T> joined(std::initializer_list<std::vector<T>> parts) {
    std::vector<T> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// The form bases' white strip holding ToolBar2: "&OK", "&Cancela", a divider
// and the search button B_Localiza captioned `search`.
Components toolBar(const QString& search);

// ComboBox1 (the column), ComboBox2 (the comparison, over `comparisons`) and
// Word_Search, which takes the room left, in the row `row`.
Components searchRow(const QString& row, const QStringList& comparisons);

// The case options RadioMaiuscula (chosen), RadioMinuscula and RadioIdentico
// in `container`.
Components caseOptions(const QString& container);

// PopupMenu1, the form's and so the grid's: Pesquisar1 `search` (F3), OK1
// "OK" (Enter), Cancela1 "Cancela" (Esc). PopupMenu2, the menu of `owner`:
// Localizar1 `localizar` (Enter), which searches and goes to the grid.
Components menus(const QString& search, const QString& owner, const QString& localizar);

// The tool bar's buttons, the search box's change and the menus' items bound
// to their handlers (B_OKClick, ..., Localizar1Click).
std::vector<ui::BindingDefinition> commonBindings();

}  // namespace formsdata::lookup
