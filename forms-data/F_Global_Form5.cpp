#include "Form5.h"

namespace formsdata {

using ui::ComponentKind;

const ui::FormDefinition F_Global_Form5 = {
    nullptr,
    "F_Global_Form5",
    "<Inserir um Título>",
    398,
    210,
    {
        {"Panel_ToolBar", ComponentKind::Panel, "", "", "", 0, 37},
        {"Panel_TopToolBar", ComponentKind::Panel, "Panel_ToolBar", "", "", 0, 5},
        {"ToolBar1", ComponentKind::ToolBar, "Panel_ToolBar", "", "", 0, 30},
        {"Bevel_Panel", ComponentKind::Bevel, "Panel_ToolBar", "", "", 0, 3},
        {"Panel_Separator_1", ComponentKind::Panel, "ToolBar1", "", "", 1, 26},
    },
    {},
};

}  // namespace formsdata
