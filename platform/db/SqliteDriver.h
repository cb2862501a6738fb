#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Driver.h"
#include "SqliteHandles.h"

namespace db {

// How long anything on a database file (opening it, reading, writing) waits for
// a lock that another connection holds, before it fails with "database is
// locked": every connection to a file, the engine's or not, waits this long.
inline constexpr int kBusyTimeoutMilliseconds = 5000;

// A connection on an open SQLite database, which it closes when it goes.
class SqliteConnection : public Connection {
public:
    explicit SqliteConnection(ConnectionPtr raw);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    std::unique_ptr<PreparedStatement> prepare(std::string_view sql,
                                               const ParameterTypes& types = {}) override;
    std::shared_ptr<const TranslatedStatement> translate(std::string_view sql,
                                                         const ParameterTypes& types = {}) override;
    bool inTransaction() const override;
    // A transaction that will write: it takes the write lock at once (waiting
    // for it as for any lock), since a transaction that read first could not wait
    // for it at its first write.
    void beginTransaction() override;
    void commit() override;
    sqlite3* raw() const { return raw_.get(); }
    // The translator may keep statements of its own on raw(): it goes before the
    // connection closes.
    void setTranslator(std::shared_ptr<StatementTranslator> translator) {
        translator_ = std::move(translator);
    }

private:
    ConnectionPtr raw_;  // declared first: closed last
    std::shared_ptr<StatementTranslator> translator_;
};

// The embedded SQLite driver. Extensions (the SQL dialect, a database's own
// routines and login rules) hook in through the translator, connection set-ups
// that run on every new connection, and login checks that may refuse a login by
// throwing EngineError.
class SqliteDriver : public Driver {
public:
    using ConnectionSetup = std::function<void(SqliteConnection&)>;
    using LoginCheck = std::function<void(SqliteConnection&, const LoginRequest&)>;
    // Makes the translator of a new connection; without one, statements pass through.
    using TranslatorFactory =
        std::function<std::shared_ptr<StatementTranslator>(SqliteConnection&)>;

    SqliteDriver();

    std::unique_ptr<Connection> connect(const LoginRequest& request) override;

    void setTranslatorFactory(TranslatorFactory factory);
    void addConnectionSetup(ConnectionSetup setup);
    void addLoginCheck(LoginCheck check);

private:
    std::mutex mutex_;
    TranslatorFactory translatorFactory_;
    std::vector<ConnectionSetup> setups_;
    std::vector<LoginCheck> loginChecks_;
};

// Passes statements through, numbering the :NAME parameters.
class PassThroughTranslator : public StatementTranslator {
public:
    std::shared_ptr<const TranslatedStatement> translate(std::string_view sql,
                                                         const ParameterTypes& types) override;
};

// The type a declared SQL column type stands for ("NUMBER(10)" is Float, "DATE" is
// Date, "VARCHAR2(40)" is Text); Unknown when the declaration says nothing.
FieldType fieldTypeFromDeclaration(std::string_view declaredType);

}  // namespace db
