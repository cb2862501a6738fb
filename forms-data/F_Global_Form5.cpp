/*
 * Builds the toolbar strip that forms here share, and the root form F_Global_Form5, which inherits
 * nothing and puts a one-pixel white separator on the strip's toolbar.
 */
#include "Form5.h"

namespace formsdata {

using ui::ComponentKind;

// Returns Panel_ToolBar, then Panel_TopToolBar inside it, then the toolbar named by toolBar, then
// Bevel_Panel, in that order, followed by a copy of below. Entries in below can name toolBar as
// their parent, as F_Global_Form5 does with ToolBar1, which gives it five components. Callers here
// leave lineHeight to its default argument.
std::vector<ui::ComponentDefinition> withToolBarStrip(
    const QString& toolBar, const std::vector<ui::ComponentDefinition>& below, int lineHeight) {
    std::vector<ui::ComponentDefinition> components = {
        {.name = "Panel_ToolBar", .kind = ComponentKind::Panel, .height = 37, .color = "white"},
        {.name = "Panel_TopToolBar",
         .kind = ComponentKind::Panel,
         .parent = "Panel_ToolBar",
         .height = 5,
         .color = "white"},
        {toolBar, ComponentKind::ToolBar, "Panel_ToolBar", "", "", 0, 30},
        {"Bevel_Panel", ComponentKind::Bevel, "Panel_ToolBar", "", "", 0, lineHeight},
    };
    components.insert(components.end(), below.begin(), below.end());
    return components;
}

const ui::FormDefinition& F_Global_Form5() {
    static const ui::FormDefinition definition = {
        nullptr,
        "F_Global_Form5",
        "<Inserir um Título>",
        398,
        210,
        withToolBarStrip("ToolBar1", {{.name = "Panel_Separator_1",
                                       .kind = ComponentKind::Panel,
                                       .parent = "ToolBar1",
                                       .width = 1,
                                       .height = 26,
                                       .color = "white"}}),
        {},
    };
    return definition;
}

}  // namespace formsdata
