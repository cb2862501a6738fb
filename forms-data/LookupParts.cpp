/*
 * Builds the component lists and bindings that the look-up dialogs share. Each function returns a
 * fresh vector, which a dialog can combine with the others through joined. commonBindings refers
 * only to names that toolBar, searchRow and menus create.
 */
#include "LookupParts.h"

#include "Form5.h"

namespace formsdata::lookup {

using ui::ComponentKind;

// Uses the default 3-pixel line. Panel2 is a white panel 1 pixel wide that sits between the
// divider and B_Localiza.
Components toolBar(const QString& search) {
    return withToolBarStrip(
        "ToolBar2",
        {
            {"B_OK", ComponentKind::SpeedButton, "ToolBar2", "&OK", "", 70, 26},
            {"B_Cancela", ComponentKind::SpeedButton, "ToolBar2", "&Cancela", "", 70, 26},
            {"ToolButton2", ComponentKind::Divider, "ToolBar2"},
            {.name = "Panel2",
             .kind = ComponentKind::Panel,
             .parent = "ToolBar2",
             .width = 1,
             .height = 26,
             .color = "white"},
            {"B_Localiza", ComponentKind::SpeedButton, "ToolBar2", search, "Localiza um registro",
             70, 26},
        });
}

// ComboBox1 and ComboBox2 keep minimum widths of 145 and 81, and Word_Search keeps at least 120
// while filling the room left. Only ComboBox2 gets items here, and ComboBox1 gets none.
Components searchRow(const QString& row, const QStringList& comparisons) {
    return {
        {.name = "ComboBox1", .kind = ComponentKind::ComboBox, .parent = row, .minWidth = 145},
        {.name = "ComboBox2",
         .kind = ComponentKind::ComboBox,
         .parent = row,
         .items = comparisons,
         .minWidth = 81},
        {.name = "Word_Search",
         .kind = ComponentKind::Edit,
         .parent = row,
         .fill = true,
         .minWidth = 120},
    };
}

Components caseOptions(const QString& container) {
    return {
        {.name = "RadioMaiuscula",
         .kind = ComponentKind::RadioButton,
         .parent = container,
         .caption = "&Maiúsculas",
         .checked = true},
        {"RadioMinuscula", ComponentKind::RadioButton, container, "Mi&núsculas"},
        {"RadioIdentico", ComponentKind::RadioButton, container, "&Idêntico"},
    };
}

// PopupMenu1 has no parent, while PopupMenu2 is attached to `owner`. OK1 and Localizar1 both use
// Enter, one in each menu.
Components menus(const QString& search, const QString& owner, const QString& localizar) {
    return {
        {"PopupMenu1", ComponentKind::PopupMenu},
        {.name = "Pesquisar1",
         .kind = ComponentKind::MenuItem,
         .parent = "PopupMenu1",
         .caption = search,
         .shortcut = "F3"},
        {"N1", ComponentKind::MenuItem, "PopupMenu1", "-"},
        {.name = "OK1",
         .kind = ComponentKind::MenuItem,
         .parent = "PopupMenu1",
         .caption = "OK",
         .shortcut = "Enter"},
        {.name = "Cancela1",
         .kind = ComponentKind::MenuItem,
         .parent = "PopupMenu1",
         .caption = "Cancela",
         .shortcut = "Esc"},
        {"PopupMenu2", ComponentKind::PopupMenu, owner},
        {.name = "Localizar1",
         .kind = ComponentKind::MenuItem,
         .parent = "PopupMenu2",
         .caption = localizar,
         .shortcut = "Enter"},
    };
}

// Binds the form's show event and the click or change events of components made by toolBar,
// searchRow and menus; none of caseOptions' buttons is bound.
std::vector<ui::BindingDefinition> commonBindings() {
    return {
        {"", "OnShow", "FormShow"},
        {"B_OK", "OnClick", "B_OKClick"},
        {"B_Cancela", "OnClick", "B_CancelaClick"},
        {"B_Localiza", "OnClick", "B_LocalizaClick"},
        {"Word_Search", "OnChange", "Word_SearchChange"},
        {"Pesquisar1", "OnClick", "Pesquisar1Click"},
        {"OK1", "OnClick", "OK1Click"},
        {"Cancela1", "OnClick", "Cancela1Click"},
        {"Localizar1", "OnClick", "Localizar1Click"},
    };
}

}  // namespace formsdata::lookup
