#pragma once

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// Owners of SQLite's C handles: the statement is finalized, the connection closed,
// when its owner goes. A null handle is left alone.
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const noexcept;
};
struct CloseConnection {
    void operator()(sqlite3* connection) const noexcept;
};

using StatementPtr = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;
using ConnectionPtr = std::unique_ptr<sqlite3, CloseConnection>;

}  // namespace db
