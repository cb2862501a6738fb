/*
 * Opens SQLite databases and runs statements on them. The driver opens a file, checks it, then
 * hands the new connection to the translator factory, set-ups and login checks. A connection's
 * prepare() turns SQL into a TranslatedStatement through its translator and wraps it in a
 * SqliteStatement. That statement compiles the translated steps, binds values by their ?N numbers
 * and runs the steps in order as one. Rows come only from the last step, which is stepped one row
 * ahead so that fetch() always knows whether a row is waiting.
 */
#include "SqliteDriver.h"

#include <sqlite3.h>

#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "DayNumber.h"
#include "EngineError.h"
#include "ParameterList.h"
#include "ParameterScanner.h"

namespace db {

void FinalizeStatement::operator()(sqlite3_stmt* statement) const noexcept {
    sqlite3_finalize(statement);
}

void CloseConnection::operator()(sqlite3* connection) const noexcept {
    // sqlite3_close_v2 does not fail while statements are still open: the handle stays alive until
    // the last of them is finalized.
    sqlite3_close_v2(connection);
}

namespace {

[[noreturn]] void throwSqlite(sqlite3* raw, const std::string& context = {}) {
    // A null handle means SQLite could not even allocate one, so there is no error text to read
    // from it.
    std::string message = raw ? sqlite3_errmsg(raw) : "out of memory";
    throw EngineError(context.empty() ? message : context + ": " + message);
}

bool contains(const std::string& text, const char* word) {
    return text.find(word) != std::string::npos;
}

FieldType fieldTypeFromStorage(int storageClass) {
    switch (storageClass) {
        case SQLITE_INTEGER:
            return FieldType::Integer;
        case SQLITE_FLOAT:
            return FieldType::Float;
        case SQLITE_BLOB:
            return FieldType::Blob;
        default:
            return FieldType::Text;
    }
}

// "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS" as a day number; nothing when the text is
// neither.
std::optional<double> parseIsoDate(const char* text) {
    CivilDateTime c;
    // The text fills either the three date fields or all six, e.g. "1-2-3" gives 3 fields and
    // "1-2-3 4:5:6" gives 6; the time fields stay at CivilDateTime's defaults when only the date
    // is read.
    const int fields = std::sscanf(text, "%4d-%2d-%2d %2d:%2d:%2d", &c.year, &c.month, &c.day,
                                   &c.hour, &c.minute, &c.second);
    // A date followed by only part of a time (4 or 5 fields) is refused rather than read as a
    // date.
    if (fields != 3 && fields != 6) {
        return std::nullopt;
    }
    if (!isValidCivilDate(c.year, c.month, c.day)) {
        return std::nullopt;
    }
    return dayNumberFromCivil(c);
}

Variant readColumn(sqlite3_stmt* stmt, int index, FieldType type) {
    const int storage = sqlite3_column_type(stmt, index);
    // NULL storage gives an empty Variant whatever type the column is declared with.
    if (storage == SQLITE_NULL) {
        return {};
    }
    switch (type) {
        case FieldType::Integer:
            return Variant(static_cast<std::int64_t>(sqlite3_column_int64(stmt, index)));
        case FieldType::Float:
            return Variant(sqlite3_column_double(stmt, index));
        case FieldType::Boolean:
            return Variant(sqlite3_column_int64(stmt, index) != 0);
        case FieldType::Date:
        case FieldType::DateTime:
            // Date columns hold either ISO text, which is parsed, or a day number stored as a
            // number, which is read as a double whatever its storage class.
            if (storage == SQLITE_TEXT) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, index));
                if (auto days = parseIsoDate(text)) {
                    return Variant(DayNumber{*days});
                }
                throw EngineError(std::string("Invalid date value: '") + text + "'");
            }
            return Variant(DayNumber{sqlite3_column_double(stmt, index)});
        case FieldType::Blob: {
            const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt, index));
            const int size = sqlite3_column_bytes(stmt, index);
            return Variant(Blob(bytes, bytes + size));
        }
        case FieldType::Text:
        case FieldType::Unknown:
            break;
    }
    // Text and Unknown columns are read as text, with the byte count as length, so any embedded
    // NUL bytes are kept.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, index));
    return Variant(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, index))));
}

// One or more compiled back-end statements run as one. Parameters are bound by
// the ?N names that the translation gave them.
class SqliteStatement : public PreparedStatement {
public:
    // values_ starts with one null Variant per translated parameter, so a parameter that is never
    // bound is sent as NULL.
    SqliteStatement(sqlite3* raw, std::shared_ptr<const TranslatedStatement> translated)
        : raw_(raw), translated_(std::move(translated)), values_(translated_->parameters.size()) {
        if (translated_->steps.empty()) {
            throw EngineError("Empty statement");
        }
        // Steps compiled as run stay null here and are compiled one by one at execute(); such a
        // statement gets no column description and never returns rows.
        if (translated_->compiledAsRun) {
            steps_.resize(translated_->steps.size());
            return;
        }
        for (const auto& sql : translated_->steps) {
            steps_.push_back(compile(sql));
        }
        // Runs after every step is compiled, since it reads the column metadata of the last step.
        describeColumns();
    }

    const std::vector<std::string>& parameterNames() const override {
        return translated_->parameters;
    }

    // at() throws std::out_of_range for an index past the parameter list; bound values stay for
    // every later execute().
    void bind(std::size_t index, const Variant& value) override { values_.at(index) = value; }

    bool returnsRows() const override {
        if (translated_->compiledAsRun) {
            return false;
        }
        // The translation's own answer wins; without one, a last step with any result column
        // counts as returning rows.
        return translated_->returnsRows.value_or(sqlite3_column_count(steps_.back().get()) > 0);
    }

    void execute() override {
        // A statement marked as ending a transaction first commits or rolls back any open one, and
        // does nothing when none is open.
        endTransaction();
        const bool atomic = translated_->atomic;
        // Outside a transaction a block is one of its own that takes the write lock
        // first, waiting for it as for any lock: begun deferred, a block that reads
        // before it writes (a routine's statements) could not wait at its first
        // write, and would fail at once on another connection's lock.
        const bool ownTransaction =
            atomic && sqlite3_get_autocommit(raw_) && sqlite3_db_readonly(raw_, "main") == 0;
        if (ownTransaction) {
            run("BEGIN IMMEDIATE");
        } else if (atomic) {
            // Inside an open transaction the block nests as a savepoint, so a failure undoes only
            // the block and leaves the outer transaction open.
            run("SAVEPOINT oracle_block");
        }
        try {
            for (std::size_t i = 0; i < steps_.size(); ++i) {
                if (!steps_[i]) {
                    // Once compiled, a step is kept for later executes.
                    steps_[i] = compile(translated_->steps[i]);
                }
                sqlite3_stmt* stmt = steps_[i].get();
                // A previous execute may have left this statement part way through its rows, and
                // it must be reset before it can run again.
                sqlite3_reset(stmt);
                bindValues(stmt);
                const bool last = i + 1 == steps_.size();
                pending_ = step(stmt);
                // Every step but the last, and a last step without rows, is run to completion; a
                // last step with rows stops at its first row, which pending_ marks for fetch().
                if (!last || !returnsRows()) {
                    while (pending_) {
                        pending_ = step(stmt);
                    }
                    sqlite3_reset(stmt);  // a later step may drop what it read
                }
            }
        } catch (...) {
            if (ownTransaction) {
                rollbackIfOpen();
            } else if (atomic) {
                // ROLLBACK TO undoes the block but keeps the savepoint open, so it is released as
                // well.
                run("ROLLBACK TO oracle_block");
                run("RELEASE oracle_block");
            }
            throw;
        }
        if (ownTransaction) {
            try {
                run("COMMIT");
            } catch (...) {
                // A failed COMMIT can leave the transaction open; it is rolled back so the
                // connection returns to autocommit.
                rollbackIfOpen();
                throw;
            }
        } else if (atomic) {
            run("RELEASE oracle_block");
        }
    }

    bool fetch(std::vector<Variant>& row) override {
        if (!pending_) {
            return false;
        }
        sqlite3_stmt* stmt = steps_.back().get();
        // Runs before every row, but a column's type changes only while it is still Unknown.
        settleUnknownTypes(stmt);
        const int count = sqlite3_column_count(stmt);
        row.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const auto column = static_cast<std::size_t>(i);
            row[column] = readColumn(stmt, i, columns_[column].type);
        }
        // Steps one row ahead: pending_ turns false at SQLITE_DONE, and every later fetch()
        // returns false.
        pending_ = step(stmt);
        return true;
    }

    const std::vector<ColumnInfo>& columns() const override { return columns_; }

private:
    StatementPtr compile(const std::string& sql) {
        sqlite3_stmt* compiled = nullptr;
        const char* tail = nullptr;
        const int rc =
            sqlite3_prepare_v2(raw_, sql.c_str(), static_cast<int>(sql.size()), &compiled, &tail);
        // Owned before the checks, so each throw below finalizes whatever was compiled.
        StatementPtr stmt(compiled);
        if (rc != SQLITE_OK) {
            throwSqlite(raw_);
        }
        // SQL that is only whitespace or comments compiles with SQLITE_OK and no statement.
        if (!stmt) {
            throw EngineError("Empty statement");
        }
        // Only whitespace and semicolons may follow the statement: "SELECT 1;" passes, while
        // "SELECT 1; SELECT 2" throws.
        if (tail && std::strspn(tail, " \t\r\n;") != std::strlen(tail)) {
            throw EngineError("Only one statement can be executed at a time");
        }
        return stmt;
    }

    void endTransaction() {
        if (translated_->endsTransaction == TransactionEnd::None || sqlite3_get_autocommit(raw_)) {
            return;
        }
        run(translated_->endsTransaction == TransactionEnd::Commit ? "COMMIT" : "ROLLBACK");
    }

    void run(const char* sql) {
        if (sqlite3_exec(raw_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            throwSqlite(raw_);
        }
    }

    void rollbackIfOpen() {
        if (!sqlite3_get_autocommit(raw_)) {
            sqlite3_exec(raw_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }

    void bindValues(sqlite3_stmt* stmt) {
        const int count = sqlite3_bind_parameter_count(stmt);
        for (int position = 1; position <= count; ++position) {
            const char* name = sqlite3_bind_parameter_name(stmt, position);
            if (!name || name[0] != '?') {
                continue;
            }
            // A name "?3" gives atoi 3 and index 2; a bare "?" gives 0, which wraps to the largest
            // size_t and is skipped by the range check below.
            const auto index = static_cast<std::size_t>(std::atoi(name + 1)) - 1;
            if (index < values_.size()) {
                bindValue(stmt, position, values_[index]);
            }
        }
    }

    void bindValue(sqlite3_stmt* stmt, int position, const Variant& value) {
        int rc = SQLITE_OK;
        // When the translation asks for it, an empty string is bound as NULL like a null value.
        if (value.isNull() ||
            (translated_->emptyTextIsNull && value.isText() && value.toString().empty())) {
            rc = sqlite3_bind_null(stmt, position);
        } else if (value.isInteger() || value.isBoolean()) {
            rc = sqlite3_bind_int64(stmt, position, value.toInt64());
        } else if (value.isNumber() || value.isDate()) {
            rc = sqlite3_bind_double(stmt, position, value.toDouble());
        } else if (value.isBlob()) {
            const Blob blob = value.toBlob();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, since the local blob and string go out
            // of scope when this function returns.
            rc = sqlite3_bind_blob64(stmt, position, blob.data(), blob.size(), SQLITE_TRANSIENT);
        } else {
            const std::string text = value.toString();
            rc = sqlite3_bind_text64(stmt, position, text.data(), text.size(), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
        }
        if (rc != SQLITE_OK) {
            throwSqlite(raw_);
        }
    }

    bool step(sqlite3_stmt* stmt) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            return true;
        }
        if (rc == SQLITE_DONE) {
            return false;
        }
        // The message is copied before the reset, and the reset leaves the statement ready to run
        // again.
        const std::string message = sqlite3_errmsg(raw_);
        sqlite3_reset(stmt);
        throw EngineError(translated_->rewordError ? translated_->rewordError(message) : message);
    }

    void describeColumns() {
        sqlite3_stmt* stmt = steps_.back().get();
        const int count = sqlite3_column_count(stmt);
        // The translation's column list is used only when it has exactly as many entries as the
        // statement has columns; otherwise each column gets its name and the type its declaration
        // gives.
        if (!translated_->columns.empty() &&
            translated_->columns.size() == static_cast<std::size_t>(count)) {
            columns_ = translated_->columns;
            return;
        }
        for (int i = 0; i < count; ++i) {
            const char* declared = sqlite3_column_decltype(stmt, i);
            columns_.push_back(
                {sqlite3_column_name(stmt, i),
                 declared ? fieldTypeFromDeclaration(declared) : FieldType::Unknown});
        }
    }

    // A column of an expression has no declared type: the first row's values tell.
    void settleUnknownTypes(sqlite3_stmt* stmt) {
        // A column that is NULL in the first row stays Unknown, and takes the type of the first
        // row where it is not NULL.
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            auto& column = columns_[i];
            if (column.type == FieldType::Unknown) {
                const int storage = sqlite3_column_type(stmt, static_cast<int>(i));
                if (storage != SQLITE_NULL) {
                    column.type = fieldTypeFromStorage(storage);
                }
            }
        }
    }

    sqlite3* raw_;
    std::shared_ptr<const TranslatedStatement> translated_;
    std::vector<StatementPtr> steps_;
    std::vector<Variant> values_;
    std::vector<ColumnInfo> columns_;
    // True while the last step has a row ready that fetch() has not returned.
    bool pending_ = false;
};

}  // namespace

// The checks run in order, so the first match decides: "DATETIME" and "TIMESTAMP" are tested
// before "DATE", and "BIGINT" or any other name containing INT is Integer. "CLOB" is Text because
// the text test runs before "BLOB", and "LONG RAW" is Blob.
FieldType fieldTypeFromDeclaration(std::string_view declaredType) {
    const std::string type = toUpperAscii(declaredType);
    if (contains(type, "DATETIME") || contains(type, "TIMESTAMP")) {
        return FieldType::DateTime;
    }
    if (contains(type, "DATE")) {
        return FieldType::Date;
    }
    if (contains(type, "BOOL")) {
        return FieldType::Boolean;
    }
    if (contains(type, "INT")) {
        return FieldType::Integer;
    }
    if (contains(type, "CHAR") || contains(type, "CLOB") || contains(type, "TEXT")) {
        return FieldType::Text;
    }
    if (contains(type, "BLOB") || contains(type, "RAW")) {
        return FieldType::Blob;
    }
    if (contains(type, "NUM") || contains(type, "REAL") || contains(type, "FLOA") ||
        contains(type, "DOUB") || contains(type, "DEC")) {
        return FieldType::Float;
    }
    return FieldType::Unknown;
}

// The parameter types are not used: the SQL becomes a single step, and numberParameters records
// the parameter names.
std::shared_ptr<const TranslatedStatement> PassThroughTranslator::translate(std::string_view sql,
                                                                            const ParameterTypes&) {
    auto translated = std::make_shared<TranslatedStatement>();
    translated->steps.push_back(numberParameters(sql, translated->parameters));
    return translated;
}

SqliteConnection::SqliteConnection(ConnectionPtr raw)
    : raw_(std::move(raw)), translator_(std::make_shared<PassThroughTranslator>()) {
    assert(raw_ && "a connection starts on an open database");
}

SqliteConnection::~SqliteConnection() = default;

std::unique_ptr<PreparedStatement> SqliteConnection::prepare(std::string_view sql,
                                                             const ParameterTypes& types) {
    // The statement uses the connection's handle without owning it.
    return std::make_unique<SqliteStatement>(raw_.get(), translate(sql, types));
}

std::shared_ptr<const TranslatedStatement> SqliteConnection::translate(
    std::string_view sql, const ParameterTypes& types) {
    return translator_->translate(sql, types);
}

bool SqliteConnection::inTransaction() const {
    return !sqlite3_get_autocommit(raw_.get());
}

void SqliteConnection::beginTransaction() {
    if (sqlite3_exec(raw_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw EngineError(sqlite3_errmsg(raw_.get()));
    }
}

void SqliteConnection::commit() {
    if (sqlite3_exec(raw_.get(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw EngineError(sqlite3_errmsg(raw_.get()));
    }
}

SqliteDriver::SqliteDriver() = default;

namespace {

void applyStorageSettings(sqlite3* raw, const StorageSettings& storage) {
    const std::string pragmas = "PRAGMA mmap_size = " + std::to_string(storage.mmapBytes) +
                                "; PRAGMA cache_size = -" + std::to_string(storage.cacheKibibytes) +
                                ";";
    sqlite3_exec(raw, pragmas.c_str(), nullptr, nullptr, nullptr);
}

}  // namespace

std::unique_ptr<Connection> SqliteDriver::connect(const LoginRequest& request) {
    std::vector<ConnectionSetup> setups;
    std::vector<LoginCheck> checks;
    TranslatorFactory translatorFactory;
    {
        // The hooks are copied under the lock, so they run without holding it while other threads
        // add hooks.
        std::lock_guard lock(mutex_);
        setups = setups_;
        checks = loginChecks_;
        translatorFactory = translatorFactory_;
    }
    sqlite3* opened = nullptr;
    // The database must exist: a login never creates one.
    const int rc =
        sqlite3_open_v2(request.path.c_str(), &opened,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX | SQLITE_OPEN_URI, nullptr);
    // SQLite gives back a handle for most failed opens, and that handle must still be closed.
    ConnectionPtr raw(opened);  // closed even when the open failed
    if (rc != SQLITE_OK) {
        // The path is put into the message through withoutPasswords.
        const std::string message = raw ? sqlite3_errmsg(raw.get()) : "out of memory";
        throw EngineError("Unable to open database '" + withoutPasswords(request.path) +
                          "': " + message);
    }
    // Set before the schema read below, so that read waits for a lock instead of failing at once.
    sqlite3_busy_timeout(raw.get(), kBusyTimeoutMilliseconds);
    // Reading the schema proves the file is a database that can be read now: a
    // damaged, foreign or locked file is refused here, with its cause. First, so
    // that a locked file makes the login wait once: setting the page cache reads
    // the schema too.
    if (sqlite3_exec(raw.get(), "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) !=
        SQLITE_OK) {
        throw EngineError("Unable to open database '" + withoutPasswords(request.path) +
                          "': " + sqlite3_errmsg(raw.get()));
    }
    applyStorageSettings(raw.get(), request.storage);
    auto connection = std::make_unique<SqliteConnection>(std::move(raw));
    connection->state().user = request.user;
    if (translatorFactory) {
        // The translator is installed before the set-ups and checks, so their statements already
        // go through it.
        connection->setTranslator(translatorFactory(*connection));
    }
    for (const auto& setup : setups) {
        setup(*connection);
    }
    for (const auto& check : checks) {
        // A throwing check destroys the connection on the way out, which closes the database.
        check(*connection, request);
    }
    return connection;
}

void SqliteDriver::setTranslatorFactory(TranslatorFactory factory) {
    std::lock_guard lock(mutex_);
    translatorFactory_ = std::move(factory);
}

void SqliteDriver::addConnectionSetup(ConnectionSetup setup) {
    std::lock_guard lock(mutex_);
    setups_.push_back(std::move(setup));
}

void SqliteDriver::addLoginCheck(LoginCheck check) {
    std::lock_guard lock(mutex_);
    loginChecks_.push_back(std::move(check));
}

}  // namespace db
