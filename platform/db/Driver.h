#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Variant.h"

namespace db {

// What a database keeps for one connection's session: who is logged in, the
// session's date format, and named values that the database's routines keep.
struct ConnectionState {
    std::string user;
    std::string dateFormat = "DD-MON-RR";
    std::map<std::string, Variant, std::less<>> variables;
};

// The types of the values a statement will be bound with, by upper-case name.
using ParameterTypes = std::map<std::string, FieldType, std::less<>>;

struct ColumnInfo {
    std::string name;
    FieldType type = FieldType::Unknown;
};

// One compiled statement. Parameters are numbered in the order of
// parameterNames(), which lists each distinct name once, upper case.
class PreparedStatement {
public:
    virtual ~PreparedStatement() = default;
    virtual const std::vector<std::string>& parameterNames() const = 0;
    virtual void bind(std::size_t index, const Variant& value) = 0;
    virtual bool returnsRows() const = 0;
    // Runs the statement from the start with the bound values.
    virtual void execute() = 0;
    // The next row of a query; false when there is none.
    virtual bool fetch(std::vector<Variant>& row) = 0;
    // Result columns; types the back end could not tell before the first row are
    // settled by it.
    virtual const std::vector<ColumnInfo>& columns() const = 0;
};

struct TranslatedStatement;

class Connection {
public:
    virtual ~Connection() = default;
    virtual std::unique_ptr<PreparedStatement> prepare(std::string_view sql,
                                                       const ParameterTypes& types = {}) = 0;
    // The back end's statements that prepare() would make of `sql`, not run.
    virtual std::shared_ptr<const TranslatedStatement> translate(
        std::string_view sql, const ParameterTypes& types = {}) = 0;
    // The back end's own transaction: whether one is open, opening one (none may
    // be open) and committing the open one.
    virtual bool inTransaction() const = 0;
    virtual void beginTransaction() = 0;
    virtual void commit() = 0;
    ConnectionState& state() { return state_; }
    const ConnectionState& state() const { return state_; }

private:
    ConnectionState state_;
};

// How much memory a connection may use to read its file: memory-mapped I/O and
// the page cache, both sized for report queries over a whole plant.
struct StorageSettings {
    std::int64_t mmapBytes = std::int64_t{256} << 20;
    std::int64_t cacheKibibytes = 64 * 1024;
};

struct LoginRequest {
    std::string path;  // the database file or server, aliases already resolved
    std::string user;
    std::string password;
    StorageSettings storage;
    std::vector<std::string> parameterLines;  // the whole parameter list, for a driver's own
};

class Driver {
public:
    virtual ~Driver() = default;
    virtual std::unique_ptr<Connection> connect(const LoginRequest& request) = 0;
};

// How a statement ends the connection's open transaction, if one is open, before
// its steps run: as Oracle's COMMIT and ROLLBACK do, and its DDL, which commits
// first.
enum class TransactionEnd { None, Commit, Rollback };

// A statement as callers write it, turned into the back end's own statements.
// Steps run in order; only the last may return rows. Parameters appear in the
// steps as ?N, N numbering `parameters` from 1.
struct TranslatedStatement {
    std::vector<std::string> steps;
    std::optional<bool> returnsRows;  // unset: the back end tells
    bool atomic = false;              // all steps or none
    TransactionEnd endsTransaction = TransactionEnd::None;
    // Runs in a transaction, begun when none is open, and leaves it open: as
    // Oracle's SAVEPOINT and ROLLBACK TO SAVEPOINT do.
    bool keepsTransactionOpen = false;
    // A step may name what an earlier one creates: each is compiled when it runs,
    // not all before the first. Such a statement returns no rows.
    bool compiledAsRun = false;
    // Rewords an error of a step in the caller's dialect; null keeps it as it is.
    std::string (*rewordError)(const std::string& message) = nullptr;
    std::vector<std::string> parameters;  // distinct names, upper case
    std::vector<ColumnInfo> columns;      // empty: the back end tells
    bool emptyTextIsNull = false;         // a bound '' is a null, as in Oracle
    bool changesSession = false;          // may change settings the connection's state mirrors
    // Texts the translation binds itself, after the parameters (on PostgreSQL
    // their placeholders follow the parameters': $n+1, ...), so that a secret
    // such as a role's password is in no step's text and no server log.
    std::vector<std::string> boundTexts;
};

class StatementTranslator {
public:
    virtual ~StatementTranslator() = default;
    virtual std::shared_ptr<const TranslatedStatement> translate(std::string_view sql,
                                                                 const ParameterTypes& types) = 0;
};

}  // namespace db
