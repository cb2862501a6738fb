#pragma once

#include "platform/db/Driver.h"
#include "platform/db/oracle/Ast.h"

namespace oracle {

// Writes an analysed Oracle statement as SQLite statements that give the same
// results, with the Oracle runtime functions of OracleFunctions.h. Precondition:
// analyze() ran on the statement (Statement::analyzed), so every name and call is
// resolved, every expression typed and every SELECT has its join plan; the
// generator relies on these without checking them again.
db::TranslatedStatement generateSqlite(const Statement& statement);

}  // namespace oracle
