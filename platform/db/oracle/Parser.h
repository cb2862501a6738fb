#pragma once

#include <memory>
#include <string_view>

#include "Ast.h"

namespace oracle {

// Parses one Oracle statement: SELECT, INSERT, UPDATE, DELETE, an anonymous
// block, SET ROLE or ALTER SESSION SET. A trailing ";" is allowed. Errors are
// SyntaxErrors naming the token and its position.
std::unique_ptr<Statement> parseStatement(std::string_view sql);

}  // namespace oracle
