#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace console {

// Splits a script into statements as SQL*Plus reads it: a statement ends at a
// ";" outside literals, quoted names and comments, or at a line holding only
// "/". A PL/SQL block (BEGIN, DECLARE, CREATE [OR REPLACE] PROCEDURE ...) ends
// only at a "/" line, its own ";" being part of it. The ";" that ends a
// statement is left out; a "/" line after it, or any statement of blanks and
// comments only, gives nothing. A script that ends inside a comment is refused
// whole (std::runtime_error): what the comment took in would silently not run.
std::vector<std::string> splitStatements(std::istream& in);

}  // namespace console
