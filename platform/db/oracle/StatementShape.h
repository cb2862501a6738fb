#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Ast.h"
#include "platform/db/Driver.h"

namespace oracle {

// What every back end writes alike of the statements that end or mark a
// transaction and of the schema statements.

// COMMIT and ROLLBACK end the open transaction and run nothing else (`nothing`
// is the back end's statement that does nothing).
void endTransaction(const Statement& s, const std::string& nothing, db::TranslatedStatement& out);

// SAVEPOINT and ROLLBACK TO SAVEPOINT, inside a transaction left open.
void markTransaction(const Statement& s, db::TranslatedStatement& out);

// Oracle commits before a schema statement, which then stands alone and takes no
// bind variables.
void standAlone(std::vector<std::string> steps, bool bindsParameters, db::TranslatedStatement& out);

// A constraint of CREATE TABLE as the back end's SQL writes it, with its names
// of columns and tables and its conditions.
struct ConstraintNames {
    std::function<std::string(const std::string&)> column;
    std::function<std::string(const std::string&)> table;  // of a referenced table's storage
    std::function<std::string(const Expr&)> condition;
};
std::string constraintClause(const Constraint& c, const ConstraintNames& names);

}  // namespace oracle
