#pragma once

#include "platform/ui/FormDefinition.h"

// The look-up dialogs' definitions.
namespace formsdata {

const ui::FormDefinition& F_PesquisaGlobal();

}  // namespace formsdata
