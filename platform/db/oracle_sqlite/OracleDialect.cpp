/*
 * Gives each SQLite connection an OracleTranslator that turns Oracle SQL into SQLite SQL. It
 * parses the text, analyzes it against a SqliteCatalog read from the connection's schema, and
 * generates SQLite SQL. The result is cached by text and parameter types. Both the translation
 * cache and the catalogue's table cache are dropped whenever SQLite's schema_version changes,
 * which translate checks before each lookup. installOracleDialect wires the translator factory and
 * the per-connection function registration into the driver.
 */
#include "OracleDialect.h"

#include <sqlite3.h>

#include <cassert>
#include <list>
#include <mutex>
#include <unordered_map>

#include "OracleFunctions.h"
#include "OracleTranslator.h"
#include "SqliteGenerator.h"
#include "StatementFunctions.h"
#include "platform/db/EngineError.h"
#include "platform/db/ParameterList.h"
#include "platform/db/Session.h"
#include "platform/db/SqliteDriver.h"
#include "platform/db/oracle/Analyzer.h"
#include "platform/db/oracle/FieldTypes.h"
#include "platform/db/oracle/Lexer.h"
#include "platform/db/oracle/Parser.h"
#include "platform/db/oracle/SyntaxError.h"

namespace oracle {

namespace {

// Tables of a schema are stored as "SCHEMA.TABLE"; a one-part name is looked up
// as it stands, then in any schema when exactly one has it.
class SqliteCatalog : public Catalog {
public:
    // The catalogue does not own the handle; the connection does.
    explicit SqliteCatalog(sqlite3* raw) : raw_(raw) {}

    // Names of more than two parts are never tables here. Results, misses included, are cached
    // under the joined name until forget(). A table created later is therefore seen only after the
    // schema version moves.
    std::optional<TableDef> findTable(const Name& name) const override {
        if (name.size() > 2) {
            return std::nullopt;
        }
        const std::string wanted = joinName(name);
        if (auto it = cache_.find(wanted); it != cache_.end()) {
            return it->second;
        }
        auto table = lookUp(name, wanted);
        cache_.emplace(wanted, table);
        return table;
    }

    // Not cached. It first looks for the exact name without regard to case. For a one-part name it
    // then accepts any stored name ending in ".NAME", but only when exactly one index matches, so
    // an ambiguous name stays unknown.
    std::optional<std::string> findIndex(const Name& name) const override {
        if (name.size() > 2) {
            return std::nullopt;
        }
        const std::string wanted = joinName(name);
        auto index = lookupName(
            "SELECT name FROM sqlite_master WHERE type = 'index' AND name = ?1 COLLATE NOCASE",
            wanted);
        if (!index && name.size() == 1) {
            index = lookupName(
                "SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE '%.' || ?1 "
                "ESCAPE '\\' AND (SELECT count(*) FROM sqlite_master WHERE type = 'index' AND "
                "name LIKE '%.' || ?1 ESCAPE '\\') = 1",
                escapeLike(wanted));
        }
        return index;
    }

    // Sequences are rows of their dictionary table, not schema: never cached.
    std::optional<std::string> findSequence(const Name& name) const override {
        // Without the sequences' dictionary table, no sequence can be found.
        if (name.size() > 2 || !findTable({kSequences})) {
            return std::nullopt;
        }
        // The result is OWNER.NAME, or NAME alone for a sequence without an owner.
        const std::string query =
            std::string("SELECT ifnull(SEQUENCE_OWNER || '.', '') || SEQUENCE_NAME FROM \"") +
            kSequences + "\" WHERE SEQUENCE_NAME = ?1 AND ";
        // A two-part name is owner then sequence, so name[1] binds ?1 and name[0] binds ?2.
        if (name.size() == 2) {
            return lookupName((query + "SEQUENCE_OWNER = ?2").c_str(), name[1], name[0]);
        }
        // A one-part name prefers the ownerless sequence. Failing that, it takes one owned by any
        // schema when it is the only sequence of that name.
        auto own = lookupName((query + "SEQUENCE_OWNER IS NULL").c_str(), name[0]);
        if (own) {
            return own;
        }
        return lookupName(
            (query + "(SELECT count(*) FROM \"" + kSequences + "\" WHERE SEQUENCE_NAME = ?1) = 1")
                .c_str(),
            name[0]);
    }

    // Called by the translator when the schema version changes.
    void forget() { cache_.clear(); }

private:
    // Resolves the name the same way findIndex does: exact and case-insensitive first, then a
    // unique schema-prefixed match for a one-part name.
    std::optional<TableDef> lookUp(const Name& name, const std::string& wanted) const {
        auto storage = lookupTable(
            "SELECT name, type FROM pragma_table_list WHERE type IN ('table', 'view') AND name = "
            "?1 COLLATE NOCASE",
            wanted);
        if (!storage && name.size() == 1) {
            storage = lookupTable(
                "SELECT name, type FROM pragma_table_list WHERE type IN ('table', 'view') AND name "
                "LIKE '%.' || ?1 ESCAPE '\\' AND (SELECT count(*) FROM pragma_table_list WHERE "
                "type IN ('table', 'view') AND name LIKE '%.' || ?1 ESCAPE '\\') = 1",
                escapeLike(wanted));
        }
        if (!storage) {
            return std::nullopt;
        }
        TableDef table{storage->first, {}, {}};
        table.isView = storage->second == "view";
        const db::StatementPtr tableInfo =
            prepare("SELECT name, type, pk FROM pragma_table_info(?1)");
        sqlite3_stmt* stmt = tableInfo.get();
        sqlite3_bind_text(stmt, 1, table.storageName.c_str(), -1, SQLITE_TRANSIENT);
        int keyColumns = 0;
        while (step(stmt)) {
            const auto* columnName = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            // pk is the column's place in the primary key, zero when it is not part of it. The
            // first such column is taken as primaryKey for now.
            if (sqlite3_column_int(stmt, 2) > 0 && ++keyColumns == 1) {
                table.primaryKey = foldIdentifier(columnName);
            }
            const auto* declared = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
            // Unquoted names are upper case in Oracle's catalogue.
            table.columns.push_back(
                {foldIdentifier(columnName),
                 sqlTypeOf(db::fieldTypeFromDeclaration(declared ? declared : "")),
                 declared ? declared : ""});
        }
        // A composite key, or no key, leaves primaryKey empty. For example, pk values 1 and 2 give
        // keyColumns 2.
        if (keyColumns != 1) {
            table.primaryKey.clear();
        }
        if (table.isView) {
            viewColumnTypes(table);
        }
        return table;
    }

    // A view's columns of expressions have no declared type: CREATE VIEW keeps
    // their Oracle types in a dictionary table.
    void viewColumnTypes(TableDef& view) const {
        // The dictionary table may not exist; the view's columns then keep the types their
        // declarations gave.
        if (!findTable({kViewColumnTypes})) {
            return;
        }
        const db::StatementPtr types =
            prepare((std::string("SELECT COLUMN_NAME, DATA_TYPE FROM \"") + kViewColumnTypes +
                     "\" WHERE VIEW_NAME = ?1")
                        .c_str());
        sqlite3_bind_text(types.get(), 1, view.storageName.c_str(), -1, SQLITE_TRANSIENT);
        while (step(types.get())) {
            const std::string column =
                reinterpret_cast<const char*>(sqlite3_column_text(types.get(), 0));
            const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(types.get(), 1));
            for (auto& known : view.columns) {
                // Only columns whose declaration left them Unknown take the dictionary's type, and
                // names compare without case.
                if (db::equalsIgnoringCase(known.name, column) && known.type == SqlType::Unknown) {
                    known.type = sqlTypeOf(db::fieldTypeFromDeclaration(type ? type : ""));
                }
            }
        }
    }

    // Puts a backslash before LIKE's wildcards and before the backslash itself, to match the
    // queries' ESCAPE '\'. For example, A_B becomes A\_B, so the underscore no longer matches any
    // character.
    static std::string escapeLike(const std::string& text) {
        std::string escaped;
        for (char c : text) {
            if (c == '%' || c == '_' || c == '\\') {
                escaped += '\\';
            }
            escaped += c;
        }
        return escaped;
    }

    // A table's back end name and type ("table" or "view").
    std::optional<std::pair<std::string, std::string>> lookupTable(const char* sql,
                                                                   const std::string& value) const {
        // Only the first row is read.
        const db::StatementPtr stmt = prepare(sql);
        sqlite3_bind_text(stmt.get(), 1, value.c_str(), -1, SQLITE_TRANSIENT);
        if (!step(stmt.get())) {
            return std::nullopt;
        }
        return std::pair{
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0))),
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 1)))};
    }

    std::optional<std::string> lookupName(const char* sql, const std::string& value,
                                          const std::string& second = {}) const {
        const db::StatementPtr stmt = prepare(sql);
        sqlite3_bind_text(stmt.get(), 1, value.c_str(), -1, SQLITE_TRANSIENT);
        // ?2 is bound only for a non-empty second value; the one-part queries have no ?2.
        if (!second.empty()) {
            sqlite3_bind_text(stmt.get(), 2, second.c_str(), -1, SQLITE_TRANSIENT);
        }
        if (!step(stmt.get())) {
            return std::nullopt;
        }
        return reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
    }

    // A catalogue query. A database that cannot be read now (locked, damaged) is
    // an error of its own, never a table that does not exist.
    db::StatementPtr prepare(const char* sql) const {
        sqlite3_stmt* stmt = nullptr;
        // sqlite3_finalize accepts the null or partial handle that a failed prepare leaves.
        if (sqlite3_prepare_v2(raw_, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            sqlite3_finalize(stmt);
            unreadable();
        }
        return db::StatementPtr(stmt);
    }

    // The next row of a catalogue query; false after the last.
    bool step(sqlite3_stmt* stmt) const {
        const int rc = sqlite3_step(stmt);
        // Busy, locked or corrupt results throw rather than read as an empty result, so a missing
        // table is never reported for an unreadable database.
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            unreadable();
        }
        return rc == SQLITE_ROW;
    }

    [[noreturn]] void unreadable() const {
        throw db::EngineError(std::string("Unable to read the database catalogue: ") +
                              sqlite3_errmsg(raw_));
    }

    sqlite3* raw_;
    // Mutable because every lookup method is const.
    mutable std::unordered_map<std::string, std::optional<TableDef>> cache_;
};

}  // namespace

OracleTranslator::OracleTranslator(sqlite3* raw)
    : raw_(raw), catalog_(std::make_unique<SqliteCatalog>(raw)) {
    assert(raw_ && "a translator works on an open connection");
}

OracleTranslator::~OracleTranslator() = default;

std::shared_ptr<const db::TranslatedStatement> OracleTranslator::translate(
    std::string_view sql, const db::ParameterTypes& types) {
    // Checked on every call. Any schema change moves schema_version, and without this check, stale
    // translations and cached table shapes would still be used.
    const int version = schemaVersion();
    if (version != cachedVersion_) {
        cache_.clear();
        order_.clear();
        // catalog_ is always the SqliteCatalog made in the constructor, so this cast holds.
        static_cast<SqliteCatalog&>(*catalog_).forget();
        cachedVersion_ = version;
    }
    // The key is the SQL, a NUL, then "name:typecode," for each parameter. The same text with
    // different parameter types is therefore translated and cached separately.
    std::string key(sql);
    key += '\0';
    for (const auto& [name, type] : types) {
        key += name + ":" + std::to_string(static_cast<int>(sqlTypeOf(type))) + ",";
    }
    if (auto it = cache_.find(key); it != cache_.end()) {
        return it->second;
    }
    // parseStatement runs outside the try, so its errors pass through unchanged. Only errors from
    // analysis and generation are turned into a SyntaxError placed at their offset in the text.
    auto statement = parseStatement(sql);
    ParameterTypeMap parameterTypes;
    for (const auto& [name, type] : types) {
        parameterTypes.emplace(name, sqlTypeOf(type));
    }
    std::shared_ptr<const db::TranslatedStatement> translated;
    try {
        analyze(*statement, *catalog_, RoutineRegistry::global(), parameterTypes);
        translated = std::make_shared<const db::TranslatedStatement>(generateSqlite(*statement));
    } catch (const PlacedError& error) {
        throw SyntaxError(sql, error.offset(), error.what());
    }
    // A schema statement may depend on what no schema change marks (the rows of
    // the sequences' dictionary): it is translated each time.
    if (!statement->schema) {
        remember(std::move(key), translated);
    }
    return translated;
}

int OracleTranslator::schemaVersion() {
    if (!versionStatement_) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(raw_, "PRAGMA schema_version", -1, &stmt, nullptr);
        versionStatement_.reset(stmt);
    }
    sqlite3_stmt* stmt = versionStatement_.get();
    sqlite3_reset(stmt);
    const int version = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
    sqlite3_reset(stmt);
    return version;
}

// When kCacheSize entries are held, the oldest key in order_ is evicted first. A hit does not move
// a key, so eviction is first-in first-out, not least recently used.
void OracleTranslator::remember(std::string key,
                                std::shared_ptr<const db::TranslatedStatement> translated) {
    if (cache_.size() >= kCacheSize) {
        cache_.erase(order_.front());
        order_.pop_front();
    }
    order_.push_back(key);
    cache_.emplace(std::move(key), std::move(translated));
}

void installOracleDialect(db::SqliteDriver& driver) {
    // Each connection gets its own translator, and with it its own caches and catalogue.
    driver.setTranslatorFactory([](db::SqliteConnection& connection) {
        return std::make_shared<OracleTranslator>(connection.raw());
    });
    // Runs for each new connection, so every handle has the runtime functions the generated SQL
    // calls.
    driver.addConnectionSetup([](db::SqliteConnection& connection) {
        registerOracleFunctions(connection);
        registerStatementFunctions(connection);
    });
}

void installOracleDialect() {
    // Throws unless the engine's current driver is the SQLite one.
    auto driver = std::dynamic_pointer_cast<db::SqliteDriver>(db::Engine::driver());
    if (!driver) {
        throw db::EngineError("The Oracle dialect needs the SQLite driver");
    }
    // The static flag lets only the first successful call install. Later calls, even after the
    // engine's driver changes, do nothing. A call that throws leaves the flag unset.
    static std::once_flag installed;
    std::call_once(installed, [&] { installOracleDialect(*driver); });
}

}  // namespace oracle
