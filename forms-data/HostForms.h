#pragma once

#include "platform/ui/FormDefinition.h"

// The host's windows' definitions.
namespace formsdata {
const ui::FormDefinition& F_Erro();
const ui::FormDefinition& F_ProcessarContabilizacaoInconsistencia();
}  // namespace formsdata
