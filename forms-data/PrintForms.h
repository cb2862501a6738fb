#pragma once

#include "platform/ui/FormDefinition.h"
#include "platform/ui/Translation.h"

// The printing windows' definitions.
namespace formsdata {
extern const ui::FormDefinition F_Preview;
extern const ui::FormDefinition F_Print_Form5;
extern const ui::TranslationTable siLang_F_Print_Form5;
}  // namespace formsdata
