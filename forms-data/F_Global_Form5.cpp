#include "Form5.h"

namespace formsdata {

using ui::ComponentKind;

const ui::FormDefinition& F_Global_Form5() {
    static const ui::FormDefinition definition = {
        nullptr,
        "F_Global_Form5",
        "<Inserir um Título>",
        398,
        210,
        {
            {.name = "Panel_ToolBar", .kind = ComponentKind::Panel, .height = 37, .color = "white"},
            {.name = "Panel_TopToolBar",
             .kind = ComponentKind::Panel,
             .parent = "Panel_ToolBar",
             .height = 5,
             .color = "white"},
            {"ToolBar1", ComponentKind::ToolBar, "Panel_ToolBar", "", "", 0, 30},
            {"Bevel_Panel", ComponentKind::Bevel, "Panel_ToolBar", "", "", 0, 3},
            {.name = "Panel_Separator_1",
             .kind = ComponentKind::Panel,
             .parent = "ToolBar1",
             .width = 1,
             .height = 26,
             .color = "white"},
        },
        {},
    };
    return definition;
}

}  // namespace formsdata
