#pragma once

#include <vector>

#include "platform/ui/FormDefinition.h"

// The form bases' definitions.
namespace formsdata {
const ui::FormDefinition& F_Global_Form5();
const ui::FormDefinition& F_Single_Form5();
const ui::FormDefinition& F_Consult_Form5();

// The form bases' white strip across the top of a window (`Panel_ToolBar`: a
// 5-pixel spacer, the tool bar named `toolBar` and a line under it), then the
// components `below`, which may put buttons into that tool bar. The line is
// `lineHeight` pixels high.
std::vector<ui::ComponentDefinition> withToolBarStrip(
    const QString& toolBar, const std::vector<ui::ComponentDefinition>& below, int lineHeight = 3);
}  // namespace formsdata
