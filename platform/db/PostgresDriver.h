#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Driver.h"

struct pg_conn;
struct pg_result;

namespace db {

// Owners of libpq's handles: the result is cleared, the connection finished,
// when its owner goes.
struct ClearResult {
    void operator()(pg_result* result) const noexcept;
};
struct FinishConnection {
    void operator()(pg_conn* connection) const noexcept;
};
using PgResultPtr = std::unique_ptr<pg_result, ClearResult>;
using PgConnectionPtr = std::unique_ptr<pg_conn, FinishConnection>;

// A failure reported by the server: its SQLSTATE and texts, before they become
// the engine's message.
struct ServerError {
    std::string sqlState;
    std::string message;  // the primary message
    std::string detail;
    std::string constraint;
    std::string schema;
    std::string table;
    std::string column;
};

// The message a server error is shown with; by default its primary message.
using ErrorWording = std::function<std::string(const ServerError&)>;

// A connection to a PostgreSQL server, which it closes when it goes. Statements
// run one at a time: a query's rows are read whole when it executes.
class PostgresConnection : public Connection {
public:
    PostgresConnection(PgConnectionPtr raw, ErrorWording wording);
    ~PostgresConnection() override;
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    std::unique_ptr<PreparedStatement> prepare(std::string_view sql,
                                               const ParameterTypes& types = {}) override;
    pg_conn* raw() const { return raw_.get(); }
    void setTranslator(std::shared_ptr<StatementTranslator> translator) {
        translator_ = std::move(translator);
    }
    // After a statement that may change the session's settings (TranslatedStatement::
    // changesSession), this brings the connection's state up to date.
    void setSessionRefresh(std::function<void(PostgresConnection&)> refresh) {
        sessionRefresh_ = std::move(refresh);
    }
    void refreshSession();

    // Runs one statement without parameters; throws the server's error.
    PgResultPtr run(std::string_view sql);
    // Runs one statement with text parameters ($1, $2, ...), a null for nullopt.
    PgResultPtr run(std::string_view sql, const std::vector<std::optional<std::string>>& values);
    // The result of a statement that was sent, or the server's error as an
    // EngineError.
    PgResultPtr check(PgResultPtr result) const;
    [[noreturn]] void fail(const pg_result* result) const;

private:
    PgConnectionPtr raw_;  // declared first: finished last
    ErrorWording wording_;
    std::shared_ptr<StatementTranslator> translator_;
    std::function<void(PostgresConnection&)> sessionRefresh_;
};

// The PostgreSQL driver through libpq. A login's server name is a libpq URI
// ("postgresql://[user@]host[:port]/database", the host may be a socket folder
// written %2F...); the parameter lines HOST, PORT and DATABASE NAME override its
// parts. The password comes from PASSWORD, else from libpq's environment
// (PGPASSWORD) or its password file; a server name that carries one is refused.
// Extensions hook in as on the SQLite driver: the translator, connection set-ups
// and the wording of server errors.
class PostgresDriver : public Driver {
public:
    using ConnectionSetup = std::function<void(PostgresConnection&, const LoginRequest&)>;
    using TranslatorFactory =
        std::function<std::shared_ptr<StatementTranslator>(PostgresConnection&)>;

    std::unique_ptr<Connection> connect(const LoginRequest& request) override;

    void setTranslatorFactory(TranslatorFactory factory);
    void addConnectionSetup(ConnectionSetup setup);
    void setErrorWording(ErrorWording wording);
    // The user name a login sends to the server.
    void setUserNameFolding(std::function<std::string(std::string_view)> folding);

private:
    std::mutex mutex_;
    TranslatorFactory translatorFactory_;
    std::vector<ConnectionSetup> setups_;
    ErrorWording wording_;
    std::function<std::string(std::string_view)> userFolding_;
};

// True for a server name that the PostgreSQL driver serves.
bool isPostgresServerName(std::string_view serverName);

// Passes statements through, :NAME parameters numbered $1, $2, ...
class PostgresPassThrough : public StatementTranslator {
public:
    std::shared_ptr<const TranslatedStatement> translate(std::string_view sql,
                                                         const ParameterTypes& types) override;
};

}  // namespace db
