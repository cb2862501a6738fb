#pragma once

#include "PostgresCatalog.h"
#include "platform/db/Driver.h"
#include "platform/db/oracle/Ast.h"

namespace oracle {

// Writes an analysed Oracle statement as PostgreSQL statements that give the
// same results, with the functions of the dialect's runtime (OracleRuntime.sql).
// Every expression is written with the PostgreSQL type of its Oracle type:
// numbers numeric, texts text, dates timestamp; parameters are $1, $2, ...
// Precondition: analyze() ran on the statement against the catalogue of `names`.
db::TranslatedStatement generatePostgres(const Statement& statement, const PostgresNames& names);

}  // namespace oracle
