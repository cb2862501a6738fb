#include "SqliteDriver.h"

#include <sqlite3.h>

#include <cstring>

#include "DayNumber.h"
#include "EngineError.h"
#include "ParameterList.h"
#include "ParameterScanner.h"

namespace db {

namespace {

[[noreturn]] void throwSqlite(sqlite3* raw, const std::string& context = {}) {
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
    const int fields = std::sscanf(text, "%4d-%2d-%2d %2d:%2d:%2d", &c.year, &c.month, &c.day,
                                   &c.hour, &c.minute, &c.second);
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
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, index));
    return Variant(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, index))));
}

class SqliteStatement : public PreparedStatement {
  public:
    SqliteStatement(sqlite3* raw, std::shared_ptr<const TranslatedStatement> translated)
        : raw_(raw), translated_(std::move(translated)) {
        const char* tail = nullptr;
        const std::string& sql = translated_->sql;
        if (sqlite3_prepare_v2(raw_, sql.c_str(), static_cast<int>(sql.size()), &stmt_, &tail) !=
            SQLITE_OK) {
            throwSqlite(raw_);
        }
        if (!stmt_) {
            throw EngineError("Empty statement");
        }
        if (tail && std::strspn(tail, " \t\r\n;") != std::strlen(tail)) {
            sqlite3_finalize(stmt_);
            throw EngineError("Only one statement can be executed at a time");
        }
        describeColumns();
    }

    ~SqliteStatement() override { sqlite3_finalize(stmt_); }

    const std::vector<std::string>& parameterNames() const override {
        return translated_->parameters;
    }

    void bind(std::size_t index, const Variant& value) override {
        const int position = static_cast<int>(index) + 1;
        int rc = SQLITE_OK;
        if (value.isNull()) {
            rc = sqlite3_bind_null(stmt_, position);
        } else if (value.isInteger() || value.isBoolean()) {
            rc = sqlite3_bind_int64(stmt_, position, value.toInt64());
        } else if (value.isNumber() || value.isDate()) {
            rc = sqlite3_bind_double(stmt_, position, value.toDouble());
        } else if (value.isBlob()) {
            const Blob blob = value.toBlob();
            rc = sqlite3_bind_blob64(stmt_, position, blob.data(), blob.size(), SQLITE_TRANSIENT);
        } else {
            const std::string text = value.toString();
            rc = sqlite3_bind_text64(stmt_, position, text.data(), text.size(), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
        }
        if (rc != SQLITE_OK) {
            throwSqlite(raw_);
        }
    }

    bool returnsRows() const override { return sqlite3_column_count(stmt_) > 0; }

    void execute() override {
        sqlite3_reset(stmt_);
        pending_ = step();
        if (!returnsRows()) {
            // DML and other commands run to completion at once.
            while (pending_) {
                pending_ = step();
            }
        }
    }

    bool fetch(std::vector<Variant>& row) override {
        if (!pending_) {
            return false;
        }
        settleUnknownTypes();
        const int count = sqlite3_column_count(stmt_);
        row.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            row[static_cast<std::size_t>(i)] =
                readColumn(stmt_, i, columns_[static_cast<std::size_t>(i)].type);
        }
        pending_ = step();
        return true;
    }

    const std::vector<ColumnInfo>& columns() const override { return columns_; }

  private:
    bool step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) {
            return true;
        }
        if (rc == SQLITE_DONE) {
            return false;
        }
        const std::string message = sqlite3_errmsg(raw_);
        sqlite3_reset(stmt_);
        throw EngineError(message);
    }

    void describeColumns() {
        const int count = sqlite3_column_count(stmt_);
        if (!translated_->columns.empty() &&
            translated_->columns.size() == static_cast<std::size_t>(count)) {
            columns_ = translated_->columns;
            return;
        }
        for (int i = 0; i < count; ++i) {
            const char* declared = sqlite3_column_decltype(stmt_, i);
            columns_.push_back(
                {sqlite3_column_name(stmt_, i),
                 declared ? fieldTypeFromDeclaration(declared) : FieldType::Unknown});
        }
    }

    // A column of an expression has no declared type: the first row's values tell.
    void settleUnknownTypes() {
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            auto& column = columns_[i];
            if (column.type == FieldType::Unknown) {
                const int storage = sqlite3_column_type(stmt_, static_cast<int>(i));
                if (storage != SQLITE_NULL) {
                    column.type = fieldTypeFromStorage(storage);
                }
            }
        }
    }

    sqlite3* raw_;
    std::shared_ptr<const TranslatedStatement> translated_;
    sqlite3_stmt* stmt_ = nullptr;
    std::vector<ColumnInfo> columns_;
    bool pending_ = false;
};

}  // namespace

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

std::shared_ptr<const TranslatedStatement> PassThroughTranslator::translate(std::string_view sql) {
    auto translated = std::make_shared<TranslatedStatement>();
    translated->sql = numberParameters(sql, translated->parameters);
    return translated;
}

SqliteConnection::SqliteConnection(sqlite3* raw, std::shared_ptr<StatementTranslator> translator)
    : raw_(raw), translator_(std::move(translator)) {}

SqliteConnection::~SqliteConnection() {
    sqlite3_close_v2(raw_);
}

std::unique_ptr<PreparedStatement> SqliteConnection::prepare(std::string_view sql) {
    return std::make_unique<SqliteStatement>(raw_, translator_->translate(sql));
}

SqliteDriver::SqliteDriver() : translator_(std::make_shared<PassThroughTranslator>()) {}

std::unique_ptr<Connection> SqliteDriver::connect(const LoginRequest& request) {
    std::vector<ConnectionSetup> setups;
    std::vector<LoginCheck> checks;
    std::shared_ptr<StatementTranslator> translator;
    {
        std::lock_guard lock(mutex_);
        setups = setups_;
        checks = loginChecks_;
        translator = translator_;
    }
    sqlite3* raw = nullptr;
    // The database must exist: a login never creates one.
    const int rc = sqlite3_open_v2(request.path.c_str(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = raw ? sqlite3_errmsg(raw) : "out of memory";
        sqlite3_close_v2(raw);
        throw EngineError("Unable to open database '" + request.path + "': " + message);
    }
    sqlite3_busy_timeout(raw, 5000);
    sqlite3_extended_result_codes(raw, 0);
    auto connection = std::make_unique<SqliteConnection>(raw, std::move(translator));
    connection->state().user = request.user;
    for (const auto& setup : setups) {
        setup(*connection);
    }
    for (const auto& check : checks) {
        check(*connection, request);
    }
    return connection;
}

void SqliteDriver::setTranslator(std::shared_ptr<StatementTranslator> translator) {
    std::lock_guard lock(mutex_);
    translator_ = std::move(translator);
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
