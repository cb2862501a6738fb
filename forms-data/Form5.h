#pragma once

#include "platform/ui/FormDefinition.h"

// The form bases' definitions.
namespace formsdata {
const ui::FormDefinition& F_Global_Form5();
const ui::FormDefinition& F_Single_Form5();
const ui::FormDefinition& F_Consult_Form5();
}  // namespace formsdata
