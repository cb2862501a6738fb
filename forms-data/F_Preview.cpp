/*
 * Describes the print preview window as plain data with no base definition: a 979 by 692 client
 * area, a tool bar holding exit and print buttons, a divider and a panel, and a pop-up menu whose
 * print, go-to-page, zoom and exit items carry key combinations, with the show event and every
 * button and item click bound to handler names.
 */
#include "PrintForms.h"

namespace formsdata {

using ui::ComponentKind;

// Positional fields follow the designated order used elsewhere: base, name, caption, client width
// and height. Each component gives its name, kind, parent, caption, hint, width and height, and
// each menu item adds a key combination. The N1 and N3 items, captioned "-", get no binding.
const ui::FormDefinition F_Preview = {
    nullptr,
    "F_Preview",
    "Visualização",
    979,
    692,
    {
        {"ToolBar1", ComponentKind::ToolBar, "", "", "", 0, 55},
        {"B_Sair", ComponentKind::SpeedButton, "ToolBar1", "&Sair", "Fechar a janela", 65, 50},
        {"B_Imprime", ComponentKind::SpeedButton, "ToolBar1", "&Imprime", "Imprimir o relatório",
         65, 50},
        {"ToolButton7", ComponentKind::Divider, "ToolBar1", "", "", 0, 0},
        {"Panel4", ComponentKind::Panel, "ToolBar1", "", "", 0, 50},
        {"PopupMenu1", ComponentKind::PopupMenu, "", "", "", 0, 0},
        {"Imprime1", ComponentKind::MenuItem, "PopupMenu1", "Imprime", "", 0, 0, "Ctrl+P"},
        {"N1", ComponentKind::MenuItem, "PopupMenu1", "-", "", 0, 0},
        {"Irparapgina1", ComponentKind::MenuItem, "PopupMenu1", "Ir para página ...", "", 0, 0,
         "Ctrl+G"},
        {"Zoom1", ComponentKind::MenuItem, "PopupMenu1", "Zoom", "", 0, 0, "Ctrl+Z"},
        {"N3", ComponentKind::MenuItem, "PopupMenu1", "-", "", 0, 0},
        {"Sair1", ComponentKind::MenuItem, "PopupMenu1", "Sair", "", 0, 0, "Esc"},
    },
    {
        {"", "OnShow", "FormShow"},
        {"B_Sair", "OnClick", "B_SairClick"},
        {"B_Imprime", "OnClick", "B_ImprimeClick"},
        {"Imprime1", "OnClick", "Imprime1Click"},
        {"Irparapgina1", "OnClick", "Irparapgina1Click"},
        {"Zoom1", "OnClick", "Zoom1Click"},
        {"Sair1", "OnClick", "Sair1Click"},
    },
};

}  // namespace formsdata
