/*
 * Declares the accessors for the preview, report base and export windows and for the report base's
 * translation table.
 */
#pragma once

#include "platform/ui/FormDefinition.h"
#include "platform/ui/Translation.h"

// The printing windows' definitions.
namespace formsdata {
const ui::FormDefinition& F_Preview();
const ui::FormDefinition& F_Print_Form5();
const ui::FormDefinition& F_RelatorioExportar();
const ui::TranslationTable& siLang_F_Print_Form5();
}  // namespace formsdata
