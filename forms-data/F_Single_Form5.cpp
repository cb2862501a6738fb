/*
 * Defines the single-window base on top of F_Global_Form5: an exit button in ToolBar1, a pop-up
 * menu whose exit item answers Esc, and bindings to the handlers that TF_Single_Form5 publishes.
 */
#include "Form5.h"

namespace formsdata {

using ui::ComponentKind;

const ui::FormDefinition& F_Single_Form5() {
    // Caption and size are left empty and zero; heirs such as TCF_RExpedicaoLinhas set their own.
    static const ui::FormDefinition definition = {
        &F_Global_Form5(),
        "F_Single_Form5",
        "",
        0,
        0,
        {
            {"B_Sair", ComponentKind::SpeedButton, "ToolBar1", "&Sair", "Fechar a tela", 65, 26},
            {"PopupMenu3", ComponentKind::PopupMenu, "", "", "", 0, 0},
            {"Sair1", ComponentKind::MenuItem, "PopupMenu3", "&Sair", "", 0, 0, "Esc"},
        },
        {
            {"", "OnCreate", "FormCreate"},
            {"", "OnDestroy", "FormDestroy"},
            {"", "OnKeyPress", "FormKeyPress"},
            {"", "OnShow", "FormShow"},
            {"B_Sair", "OnClick", "B_SairClick"},
            {"Sair1", "OnClick", "Sair1Click"},
        },
    };
    return definition;
}

}  // namespace formsdata
