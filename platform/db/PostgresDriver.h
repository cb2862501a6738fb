#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Driver.h"
#include "EngineError.h"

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

// The values of a statement's parameters ($1, $2, ...) as libpq sends them: each
// one's type (a pg_type oid), its text or bytes (null for a null) and format (1
// for bytes).
struct ServerValues {
    std::vector<unsigned int> types;
    std::vector<const char*> data;
    std::vector<int> lengths;
    std::vector<int> formats;
};

// A prepared statement that failed as stale inside a transaction (runPlanned).
class StalePreparedStatement : public EngineError {
public:
    using EngineError::EngineError;
};

class PreparedStatementCache;

// A connection to a PostgreSQL server, which it closes when it goes. Statements
// run one at a time: a query's rows are read whole when it executes.
//
// A statement that the server plans (SELECT, INSERT, UPDATE, DELETE, ...) is
// prepared on the server the first time its text runs with its types of values,
// under a name of the driver's own ("vorda_ps_" and a number, apart from any
// name a host prepares on the same session), and runs again on the same plan.
// The connection keeps the most recently used, at most the limit it was made
// with; the others are deallocated as soon as no transaction is open.
class PostgresConnection : public Connection {
public:
    // How many statements a connection keeps prepared unless told otherwise.
    static constexpr std::size_t kDefaultPreparedStatements = 64;

    PostgresConnection(PgConnectionPtr raw, ErrorWording wording,
                       std::size_t preparedStatements = kDefaultPreparedStatements);
    ~PostgresConnection() override;
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    std::unique_ptr<PreparedStatement> prepare(std::string_view sql,
                                               const ParameterTypes& types = {}) override;
    std::shared_ptr<const TranslatedStatement> translate(std::string_view sql,
                                                         const ParameterTypes& types = {}) override;
    bool inTransaction() const override;
    void beginTransaction() override;
    void commit() override;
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
    // Runs one statement with typed parameters, unprepared.
    PgResultPtr run(const std::string& sql, const ServerValues& values);
    // Runs one statement with typed parameters: one that the server plans as a
    // prepared statement of the connection's (unless their limit is 0), any other
    // unprepared. A prepared statement that the server no longer has (a
    // DEALLOCATE or DISCARD of the host's) or whose plan could no longer return
    // its columns (a table altered underneath) is prepared anew and run again when
    // its failure ended no transaction; inside one it throws StalePreparedStatement,
    // for the caller to undo the statement and run it again.
    PgResultPtr runPlanned(const std::string& sql, const ServerValues& values);
    // The result of a statement that was sent, or the server's error as an
    // EngineError.
    PgResultPtr check(PgResultPtr result) const;
    // The failure of a result: the engine's message, the server's whole report as
    // its detail.
    [[noreturn]] void fail(const pg_result* result) const;
    // The engine's message of a failed result.
    std::string messageOf(const pg_result* result) const;

private:
    std::string clientMessage(const std::string& report) const;
    PgResultPtr runPrepared(const std::string& sql, const ServerValues& values);
    void deallocateReleased();

    PgConnectionPtr raw_;  // declared first: finished last
    ErrorWording wording_;
    std::unique_ptr<PreparedStatementCache> prepared_;
    std::shared_ptr<StatementTranslator> translator_;
    std::function<void(PostgresConnection&)> sessionRefresh_;
};

// The PostgreSQL driver through libpq. A login's server name is a libpq URI
// ("postgresql://[user@]host[:port]/database", the host may be a socket folder
// written %2F...); the parameter lines HOST, PORT and DATABASE NAME override its
// parts. The password comes from PASSWORD, else from libpq's environment
// (PGPASSWORD) or its password file; a server name that carries one is refused.
// PREPARED STATEMENTS is how many statements a connection keeps prepared
// (default 64; 0 prepares none, as behind a pooler that hands one session to
// many clients); while they are kept, the session plans a prepared statement
// once for any values (plan_cache_mode force_generic_plan). Extensions hook in
// as on the SQLite driver: the translator, connection set-ups and the wording
// of server errors.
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
