#pragma once

#include "platform/db/Driver.h"
#include "platform/db/oracle/Ast.h"

namespace oracle {

// Writes an analysed Oracle statement as SQLite statements that give the same
// results, with the Oracle runtime functions of OracleFunctions.h.
db::TranslatedStatement generateSqlite(const Statement& statement);

db::FieldType fieldTypeOf(SqlType type);

}  // namespace oracle
