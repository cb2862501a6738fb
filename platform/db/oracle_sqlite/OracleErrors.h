#pragma once

#include <string>

namespace oracle {

// SQLite's messages for what Oracle reports with an error of its own: broken
// constraints and unknown savepoints. Anything else is kept as it is. A broken
// foreign key is a missing parent when rows are written, a remaining child when
// they are deleted.
std::string oracleErrorOfWrite(const std::string& message);
std::string oracleErrorOfDelete(const std::string& message);

}  // namespace oracle
