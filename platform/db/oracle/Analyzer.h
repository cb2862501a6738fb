#pragma once

#include <map>
#include <string>

#include "Ast.h"
#include "Catalog.h"
#include "Routines.h"

namespace oracle {

// The types of a statement's bound parameters, by upper-case name.
using ParameterTypeMap = std::map<std::string, SqlType, std::less<>>;

// Resolves every name of a statement against the catalogue and the routines,
// infers the type of every expression, expands "*", names the result columns as
// Oracle does, and turns the (+) conditions of each SELECT into a join plan.
// Errors carry Oracle's messages (ORA-00904, ORA-00918, ORA-01417, ...).
void analyze(Statement& statement, const Catalog& catalog, const RoutineRegistry& routines,
             const ParameterTypeMap& parameterTypes);

}  // namespace oracle
