#pragma once

#include <QStringList>

#include "platform/ui/FormDefinition.h"

// The look-up dialogs' definitions.
namespace formsdata {

// The comparisons of the search panel, in the order of the dialogs in use.
QStringList searchComparisons();

const ui::FormDefinition& F_PesquisaGlobal();
const ui::FormDefinition& F_PesquisaGlobal5();
const ui::FormDefinition& F_PesquisaGlobal2();
const ui::FormDefinition& F_PesquisaGlobal5Report();

}  // namespace formsdata
