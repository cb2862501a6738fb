#pragma once

#include "Form5.h"
#include "PrintForms.h"
#include "platform/ui/FormDefinition.h"
#include "platform/ui/Translation.h"

// The shipping conference report's windows: the report form (its layout-only
// base and the form in use) and the product line picker.
namespace formsdata {
const ui::FormDefinition& TCF_RExpedicao();
const ui::FormDefinition& F_RExpedicaoV2();
const ui::TranslationTable& siLang_F_RExpedicaoV2();
const ui::FormDefinition& TCF_RExpedicaoLinhas();
const ui::FormDefinition& F_RExpedicaoLinhas();
}  // namespace formsdata
