#pragma once

#include <string>
#include <vector>

#include "Registries.h"

namespace soap {

// One tab-separated line per registration of an interface, operation, class,
// array type or enumeration, in registration order: unit, kind, name, namespace,
// XML name and, for a class, its pairing ("type, element NotaFiscal",
// "element of NotaFiscal4", or "type" for a type class without an element). An
// operation is named after its interface ("ICargas.AdicionarCarga") and carries
// the interface's namespace.
std::vector<std::string> registrationLines(const Registries& registries);

}  // namespace soap
