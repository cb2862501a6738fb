/*
 * Copies the dotted-name tables of a SQLite file into PostgreSQL. withFileAndServer opens the file
 * read-only and connects to the server, then hands both handles to a step, which may call
 * copyTables. copyTables lists the tables with tablesOf, mapping each declared type through
 * serverType, creates each one with createStatement and streams its rows with copyRows in COPY
 * text format built by appendValue. check turns any unexpected libpq result status into
 * std::runtime_error and clears the result either way.
 */
#include "PostgresCopy.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <memory>
#include <regex>
#include <stdexcept>
#include <vector>

#include "platform/db/DayNumber.h"
#include "platform/db/ParameterList.h"
#include "platform/db/SqlText.h"
#include "platform/db/SqliteDriver.h"
#include "platform/db/Variant.h"

namespace standin {

namespace {

struct Column {
    std::string name;
    std::string serverType;
    bool date = false;
    bool primaryKey = false;
};

// schema and name come from splitting storedName at its first dot. storedName is kept to query
// SQLite under its original spelling.
struct Table {
    std::string schema;
    std::string name;
    std::string storedName;
    std::vector<Column> columns;
};

// The PostgreSQL type of a declared column type.
std::string serverType(const std::string& declared) {
    const std::string type = db::toUpperAscii(declared);
    static const std::regex sized(R"(\((\d+)(\s*,\s*(\d+))?\))");
    std::smatch size;
    const bool hasSize = std::regex_search(type, size, sized);
    // This check comes first, so any type containing DATE or TIMESTAMP maps to timestamp(0), even
    // one that has a size.
    if (type.find("DATE") != std::string::npos || type.find("TIMESTAMP") != std::string::npos) {
        return "timestamp(0)";
    }
    if (type.find("CHAR") != std::string::npos) {
        return hasSize ? "varchar(" + size[1].str() + ")" : "text";
    }
    if (type.find("BLOB") != std::string::npos || type.find("RAW") != std::string::npos) {
        return "bytea";
    }
    if (type.find("CLOB") != std::string::npos || type.find("TEXT") != std::string::npos) {
        return "text";
    }
    // This covers any remaining type: NUMBER(10,2) gives numeric(10,2), NUMBER(5) gives
    // numeric(5), and INTEGER with no size gives plain numeric.
    if (hasSize) {
        return "numeric(" + size[1].str() + (size[3].matched ? "," + size[3].str() : "") + ")";
    }
    return "numeric";
}

// The name is lowercased before quoting, so CODIGO_EMPRESA becomes "codigo_empresa", the same name
// an unquoted reference folds to on the server.
std::string serverName(const std::string& name) {
    return db::quoteIdentifier(db::toLowerAscii(name));
}

std::string qualified(const Table& table) {
    return serverName(table.schema) + "." + serverName(table.name);
}

// It owns one prepared statement and finalizes it on destruction. Copying is deleted so finalize
// runs once. step returns false both at the end and on an error. text gives "" for a null.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* raw, const std::string& sql) {
        if (sqlite3_prepare_v2(raw, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK) {
            throw std::runtime_error(std::string("cannot read the stand-in: ") +
                                     sqlite3_errmsg(raw));
        }
    }
    ~SqliteStatement() { sqlite3_finalize(stmt_); }
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }
    bool step() { return sqlite3_step(stmt_) == SQLITE_ROW; }
    std::string text(int column) const {
        const auto* value = sqlite3_column_text(stmt_, column);
        return value ? reinterpret_cast<const char*>(value) : "";
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// LIKE '%.%' keeps only stored names that contain a dot. include is applied before any column is
// read.
std::vector<Table> tablesOf(sqlite3* raw, const std::function<bool(const std::string&)>& include) {
    std::vector<Table> tables;
    SqliteStatement list(raw,
                         "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE '%.%' "
                         "ORDER BY name");
    while (list.step()) {
        const std::string stored = list.text(0);
        if (include && !include(stored)) {
            continue;
        }
        const auto dot = stored.find('.');
        // For example, "VORDA.CLIENTE" gives schema VORDA and name CLIENTE.
        Table table{stored.substr(0, dot), stored.substr(dot + 1), stored, {}};
        SqliteStatement info(
            raw, "SELECT name, type, pk FROM pragma_table_info(" + db::quoteText(stored) + ")");
        while (info.step()) {
            const std::string type = serverType(info.text(1));
            // Columns arrive in declaration order, which copyRows relies on to match SELECT *
            // positions. Every pk column is collected, so a composite key keeps all its parts.
            table.columns.push_back({info.text(0), type, type == "timestamp(0)",
                                     sqlite3_column_int(info.get(), 2) > 0});
        }
        tables.push_back(std::move(table));
    }
    return tables;
}

std::string createStatement(const Table& table) {
    // IF NOT EXISTS lets each table of a schema repeat the schema creation. CREATE TABLE has no
    // such clause, so a table already on the server makes runOnServer throw.
    std::string sql = "CREATE SCHEMA IF NOT EXISTS " + serverName(table.schema) +
                      "; CREATE TABLE " + qualified(table) + " (";
    std::string key;
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        const Column& column = table.columns[i];
        sql += (i ? ", " : "") + serverName(column.name) + " " + column.serverType;
        if (column.primaryKey) {
            key += (key.empty() ? "" : ", ") + serverName(column.name);
        }
    }
    // A table with no pk column gets no PRIMARY KEY clause.
    if (!key.empty()) {
        sql += ", PRIMARY KEY (" + key + ")";
    }
    return sql + ")";
}

// A value in COPY's text format: backslashes, tabs and line breaks escaped,
// \N for a null (and for an empty text).
void appendValue(std::string& line, sqlite3_stmt* stmt, int index, const Column& column) {
    const int type = sqlite3_column_type(stmt, index);
    if (type == SQLITE_NULL) {
        line += "\\N";
        return;
    }
    // Numeric values in a date column are day numbers and are printed as YYYY-MM-DD HH:MM:SS.
    // Dates already stored as text take the text path below.
    if (column.date && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
        const db::CivilDateTime c = db::civilFromDayNumber(sqlite3_column_double(stmt, index));
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month,
                      c.day, c.hour, c.minute, c.second);
        line += buffer;
        return;
    }
    if (type == SQLITE_INTEGER) {
        line += std::to_string(sqlite3_column_int64(stmt, index));
        return;
    }
    if (type == SQLITE_FLOAT) {
        line += db::formatNumber(sqlite3_column_double(stmt, index));
        return;
    }
    if (type == SQLITE_BLOB) {
        static const char* kHex = "0123456789abcdef";
        const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(stmt, index));
        // COPY removes one level of backslashes, so the bytea hex prefix is written doubled. For
        // example, bytes 0A FF are sent as \\x0aff.
        line += "\\\\x";
        for (int i = 0; i < sqlite3_column_bytes(stmt, index); ++i) {
            line += kHex[bytes[i] >> 4];
            line += kHex[bytes[i] & 15];
        }
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, index));
    const int size = sqlite3_column_bytes(stmt, index);
    // An empty text is sent as \N, so it arrives as a null.
    if (size == 0) {
        line += "\\N";
        return;
    }
    for (int i = 0; i < size; ++i) {
        switch (text[i]) {
            case '\\':
                line += "\\\\";
                break;
            case '\t':
                line += "\\t";
                break;
            case '\n':
                line += "\\n";
                break;
            case '\r':
                line += "\\r";
                break;
            default:
                line += text[i];
        }
    }
}

// The error message is read from the connection before PQclear, and the result is cleared on both
// paths before any throw.
void check(pg_conn* connection, PGresult* result, ExecStatusType wanted) {
    const bool ok = PQresultStatus(result) == wanted;
    const std::string message = ok ? "" : PQerrorMessage(connection);
    PQclear(result);
    if (!ok) {
        throw std::runtime_error("PostgreSQL: " + message);
    }
}

void copyRows(sqlite3* from, pg_conn* to, const Table& table) {
    // The server must answer with PGRES_COPY_IN before any data is sent. Values are then written
    // by column position, in the order tablesOf read them.
    check(to, PQexec(to, ("COPY " + qualified(table) + " FROM STDIN").c_str()), PGRES_COPY_IN);
    SqliteStatement rows(from, "SELECT * FROM " + db::quoteIdentifier(table.storedName));
    std::string chunk;
    const auto send = [&] {
        if (PQputCopyData(to, chunk.data(), static_cast<int>(chunk.size())) != 1) {
            throw std::runtime_error(std::string("PostgreSQL: ") + PQerrorMessage(to));
        }
        chunk.clear();
    };
    while (rows.step()) {
        for (std::size_t i = 0; i < table.columns.size(); ++i) {
            if (i) {
                chunk += '\t';
            }
            appendValue(chunk, rows.get(), static_cast<int>(i), table.columns[i]);
        }
        chunk += '\n';
        // The buffer is flushed once it passes 1,048,576 bytes, which bounds memory. The send
        // after the loop delivers the rest, even if that is empty.
        if (chunk.size() > (1 << 20)) {
            send();
        }
    }
    send();
    if (PQputCopyEnd(to, nullptr) != 1) {
        throw std::runtime_error(std::string("PostgreSQL: ") + PQerrorMessage(to));
    }
    // The first result after PQputCopyEnd reports the outcome of COPY. Any further results are
    // drained so the connection is ready for the next command.
    check(to, PQgetResult(to), PGRES_COMMAND_OK);
    while (PGresult* rest = PQgetResult(to)) {
        PQclear(rest);
    }
}

}  // namespace

void runOnServer(pg_conn* connection, const std::string& sql) {
    PGresult* result = PQexec(connection, sql.c_str());
    const ExecStatusType status = PQresultStatus(result);
    // Both a row-returning status and a command status are accepted. Any other status is checked
    // against PGRES_COMMAND_OK and therefore throws.
    check(connection, result, status == PGRES_TUPLES_OK ? PGRES_TUPLES_OK : PGRES_COMMAND_OK);
}

void withFileAndServer(const std::string& path, const std::string& uri,
                       const std::function<void(sqlite3* from, pg_conn* to)>& step) {
    // PQconnectdb returns an object even when it fails, so the status is checked. The unique_ptr
    // calls PQfinish on every exit, including a throw.
    const std::unique_ptr<pg_conn, void (*)(pg_conn*)> to(PQconnectdb(uri.c_str()), PQfinish);
    if (PQstatus(to.get()) != CONNECTION_OK) {
        throw std::runtime_error("cannot connect to " + db::withoutPasswords(uri) + ": " +
                                 db::withoutPasswords(PQerrorMessage(to.get())));
    }
    // Server notices are dropped by a no-op processor, and the server is also told to send only
    // warnings and above.
    PQsetNoticeProcessor(
        to.get(), [](void*, const char*) {}, nullptr);
    runOnServer(to.get(), "SET client_min_messages = warning");
    sqlite3* opened = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READONLY, nullptr);
    // SQLite may allocate a handle even when the open fails, so the handle is wrapped before rc is
    // checked and is closed either way.
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> from(opened, sqlite3_close);
    if (rc != SQLITE_OK) {
        throw std::runtime_error("cannot read " + path);
    }
    // The timeout makes reads wait for a writer's lock instead of failing at once.
    sqlite3_busy_timeout(from.get(), db::kBusyTimeoutMilliseconds);
    step(from.get(), to.get());
}

void copyTables(sqlite3* from, pg_conn* to,
                const std::function<bool(const std::string&)>& include) {
    // Each table is created and then filled before the next one starts, so a failure partway
    // leaves the earlier tables on the server.
    for (const Table& table : tablesOf(from, include)) {
        runOnServer(to, createStatement(table));
        copyRows(from, to, table);
    }
}

}  // namespace standin
