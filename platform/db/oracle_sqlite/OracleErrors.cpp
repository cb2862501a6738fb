/*
 * Rewrites SQLite's constraint and savepoint messages into Oracle's ORA- errors by matching their
 * fixed prefixes. The two public functions differ only in how a failed foreign key reads.
 */
#include "OracleErrors.h"

#include "platform/db/oracle/DeclaredType.h"

#include <optional>
#include <string_view>

namespace oracle {

namespace {

std::string oracleError(const std::string& message, bool deleting) {
    // Yields what follows prefix in the message, or nothing when the message does not start with
    // it.
    const auto after = [&message](std::string_view prefix) -> std::optional<std::string_view> {
        if (message.starts_with(prefix)) {
            return std::string_view(message).substr(prefix.size());
        }
        return std::nullopt;
    };
    if (auto key = after("UNIQUE constraint failed: ")) {
        // A unique index is named by its name alone, as Oracle names it.
        if (key->starts_with("index '") && key->ends_with('\'')) {
            // Strips "index '" (7 characters) and the closing quote, so index 'EMP_UK' becomes
            // EMP_UK. A column list such as T.A is kept as it is.
            key = key->substr(7, key->size() - 8);
        }
        return "ORA-00001: unique constraint (" + std::string(*key) + ") violated";
    }
    if (const auto column = after("NOT NULL constraint failed: ")) {
        return "ORA-01400: cannot insert NULL into (" + quotedColumnName(*column) + ")";
    }
    if (const auto check = after("CHECK constraint failed: ")) {
        return "ORA-02290: check constraint (" + std::string(*check) + ") violated";
    }
    // The foreign-key message carries no names, so the operation alone chooses between the parent
    // and child errors.
    if (message == "FOREIGN KEY constraint failed") {
        return deleting ? "ORA-02292: integrity constraint violated - child record found"
                        : "ORA-02291: integrity constraint violated - parent key not found";
    }
    if (const auto savepoint = after("no such savepoint: ")) {
        return "ORA-01086: savepoint '" + std::string(*savepoint) +
               "' never established in this session or is invalid";
    }
    return message;
}

}  // namespace

std::string oracleErrorOfWrite(const std::string& message) {
    return oracleError(message, false);
}

std::string oracleErrorOfDelete(const std::string& message) {
    return oracleError(message, true);
}

}  // namespace oracle
