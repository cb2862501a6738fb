#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/db/oracle/Ast.h"

namespace oracle {

// How the schema statements write what they hold of the rest of the language.
struct SchemaParts {
    // A column's default, as a value of the column's type.
    std::function<std::string(const Expr&, SqlType)> value;
    // A condition of a CHECK or a key of an index, naming the table's columns bare.
    std::function<std::string(const Expr&)> condition;
    // A view's query.
    std::function<std::string(const Select&)> query;
};

// The PostgreSQL statements of CREATE, DROP, ALTER TABLE ... ADD and COMMENT ON,
// with Oracle's meaning: Oracle's column types, the sizes of their values kept
// with Oracle's errors, Oracle's sequences and dictionary comments.
std::vector<std::string> postgresSchemaSteps(const Statement& statement, const SchemaParts& parts);

// The server's name of an object an Oracle statement names.
std::string serverObjectName(const Name& name);

}  // namespace oracle
