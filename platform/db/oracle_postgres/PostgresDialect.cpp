/*
 * Plugs the Oracle dialect into the PostgreSQL driver. Each connection gets a PostgresTranslator
 * that parses each statement, analyzes it against a PostgresCatalog on that connection, writes
 * PostgreSQL and caches the result. Each new connection first installs or upgrades the dialect's
 * runtime schema under an advisory lock, then widens the planner's join limits. Server errors are
 * reworded into Oracle's messages by SQLSTATE, and after a statement the session's date format,
 * date language and role are read back into the connection's state.
 */
#include "PostgresDialect.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <list>
#include <mutex>
#include <unordered_map>

#include "PostgresCatalog.h"
#include "PostgresGenerator.h"
#include "platform/db/EngineError.h"
#include "platform/db/ParameterList.h"
#include "platform/db/PostgresDriver.h"
#include "platform/db/Session.h"
#include "platform/db/oracle/Analyzer.h"
#include "platform/db/oracle/FieldTypes.h"
#include "platform/db/oracle/Formats.h"
#include "platform/db/oracle/Parser.h"
#include "platform/db/oracle/SyntaxError.h"

namespace oracle {

// The runtime's SQL script, which installOracleRuntime runs whole.
extern const std::string_view kOracleRuntimeSql;

namespace {

// The version the runtime records as it ends (OracleRuntime.sql), raised with
// every change of it so that existing databases take the change.
constexpr int kRuntimeVersion = 17;

// Translates one connection's Oracle statements: parse, resolve against the
// server's catalogue, write PostgreSQL. The most recent translations are kept by
// statement text and parameter types.
class PostgresTranslator : public db::StatementTranslator {
public:
    // The catalogue queries the same connection the translator serves.
    explicit PostgresTranslator(db::PostgresConnection& connection) : catalog_(connection) {}

    std::shared_ptr<const db::TranslatedStatement> translate(
        std::string_view sql, const db::ParameterTypes& types) override {
        // The key is the text, a NUL, then each parameter's name and its SqlType as an integer, so
        // the same text with other types is translated anew; the NUL keeps the type list from
        // running into the text.
        std::string key(sql);
        key += '\0';
        ParameterTypeMap parameterTypes;
        for (const auto& [name, type] : types) {
            parameterTypes.emplace(name, sqlTypeOf(type));
            key += name + ":" + std::to_string(static_cast<int>(sqlTypeOf(type))) + ",";
        }
        if (auto it = cache_.find(key); it != cache_.end()) {
            return it->second;
        }
        // Errors from parsing propagate unchanged. Analysis and generation report a PlacedError,
        // which is turned below into a SyntaxError with line and column taken from the text.
        auto statement = parseStatement(sql);
        std::shared_ptr<const db::TranslatedStatement> translated;
        try {
            analyze(*statement, catalog_, catalog_.routines(), parameterTypes);
            translated = std::make_shared<const db::TranslatedStatement>(
                generatePostgres(*statement, catalog_));
        } catch (const PlacedError& error) {
            throw SyntaxError(sql, error.offset(), error.what());
        }
        // A schema statement drops the catalogue and every cached translation, since they were
        // resolved against the old schema; it is not cached itself.
        if (changesCatalogue(*statement)) {
            catalog_.forget();
            cache_.clear();
            order_.clear();
        } else {
            remember(std::move(key), translated);
        }
        return translated;
    }

private:
    static constexpr std::size_t kCacheSize = 512;

    static bool changesCatalogue(const Statement& statement) {
        switch (statement.kind) {
            case StatementKind::Select:
            case StatementKind::Insert:
            case StatementKind::Update:
            case StatementKind::Delete:
            case StatementKind::Call:
            case StatementKind::Block:
            case StatementKind::SetRole:
            case StatementKind::AlterSession:
            case StatementKind::Merge:
            case StatementKind::Commit:
            case StatementKind::Rollback:
            case StatementKind::Savepoint:
            case StatementKind::RollbackToSavepoint:
            case StatementKind::Null:
                return false;
            case StatementKind::Create:
            case StatementKind::Drop:
            case StatementKind::AlterTableAdd:
            case StatementKind::Comment:
                // These kinds, and any kind not listed, change the catalogue.
                break;
        }
        return true;
    }

    void remember(std::string key, std::shared_ptr<const db::TranslatedStatement> translated) {
        // Entries are evicted by age of insertion: a cache hit does not renew an entry, so at 512
        // entries the oldest stored goes first.
        if (cache_.size() >= kCacheSize) {
            cache_.erase(order_.front());
            order_.pop_front();
        }
        order_.push_back(key);
        // remember is only reached on a cache miss, so the key is new to the map.
        cache_.emplace(std::move(key), std::move(translated));
    }

    PostgresCatalog catalog_;
    std::unordered_map<std::string, std::shared_ptr<const db::TranslatedStatement>> cache_;
    std::list<std::string> order_;
};

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// A regular expression the server refuses, in Oracle's words.
std::string regexpWording(const std::string& message) {
    // Each entry is matched by substring in the server's message, in table order; any other
    // message keeps the server's wording.
    static const std::pair<const char*, const char*> kWordings[] = {
        {"parentheses () not balanced", "ORA-12725: unmatched parentheses in regular expression"},
        {"brackets [] not balanced", "ORA-12726: unmatched bracket in regular expression"},
        {"invalid backreference number", "ORA-12727: invalid back reference in regular expression"},
        {"invalid character range", "ORA-12728: invalid range in regular expression"},
        {"invalid character class", "ORA-12729: invalid character class in regular expression"},
        {"invalid repetition count", "ORA-12732: invalid interval value in regular expression"},
    };
    for (const auto& [server, oracle] : kWordings) {
        if (contains(message, server)) {
            return oracle;
        }
    }
    return message;
}

// The server's errors as Oracle's, where Oracle has one for the same failure.
std::string oracleWording(const db::ServerError& error) {
    const std::string& state = error.sqlState;
    if (state == "22012") {
        return "ORA-01476: divisor is equal to zero";
    }
    if (state == "21000") {
        return "ORA-01427: single-row subquery returns more than one row";
    }
    if (state == "22003") {
        // 22003 covers both a value too wide for a column's precision and any other numeric
        // overflow; the message tells them apart.
        return contains(error.message, "numeric field overflow")
                   ? "ORA-01438: value larger than specified precision allowed for this column"
                   : "ORA-01426: numeric overflow";
    }
    // 22P02 is reworded only for numeric input; other bad text keeps the server's message.
    if (state == "22P02" && contains(error.message, "type numeric")) {
        return "ORA-01722: invalid number";
    }
    if (state == "23505") {
        // Schema and constraint come from the error's own fields, folded back to Oracle's names.
        return "ORA-00001: unique constraint (" + oracleName(error.schema) + "." +
               oracleName(error.constraint) + ") violated";
    }
    if (state == "23502") {
        return "ORA-01400: cannot insert NULL into (\"" + oracleName(error.schema) + "\".\"" +
               oracleName(error.table) + "\".\"" + oracleName(error.column) + "\")";
    }
    if (state == "23514") {
        return "ORA-02290: check constraint (" + oracleName(error.schema) + "." +
               oracleName(error.constraint) + ") violated";
    }
    if (state == "23503") {
        // A failing insert or update has no parent row; otherwise the change to the parent leaves
        // child rows behind.
        return error.message.starts_with("insert or update")
                   ? "ORA-02291: integrity constraint violated - parent key not found"
                   : "ORA-02292: integrity constraint violated - child record found";
    }
    if (state == "42P07") {
        return "ORA-00955: name is already used by an existing object";
    }
    if (state == "3B001") {
        // The name is the text between the message's first and last double quote. With fewer than
        // two quotes it is empty, because find and rfind then give the same position or npos.
        const auto open = error.message.find('"');
        const auto close = error.message.rfind('"');
        return "ORA-01086: savepoint '" +
               (open < close ? error.message.substr(open + 1, close - open - 1) : std::string()) +
               "' never established in this session or is invalid";
    }
    if (state == "2201B") {
        return regexpWording(error.message);
    }
    if (state == "42803") {
        return "ORA-00979: not a GROUP BY expression";
    }
    if (state == "42P01") {
        return "ORA-00942: table or view does not exist";
    }
    if (state == "42501") {
        return "ORA-01031: insufficient privileges";
    }
    if (state == "40P01") {
        return "ORA-00060: deadlock detected while waiting for resource";
    }
    if (state == "55P03") {
        return "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired";
    }
    if (state == "57014") {
        return "ORA-01013: user requested cancel of current operation";
    }
    if (state == "40001") {
        return "ORA-08177: can't serialize access for this transaction";
    }
    // 57P01 and 57P02 are administrator and crash shutdowns; 08006, 08003 and 57P03 are lost or
    // unavailable connections.
    if (state == "57P01" || state == "57P02") {
        return "ORA-01089: immediate shutdown or close in progress - no operations are permitted";
    }
    if (state == "08006" || state == "08003" || state == "57P03") {
        return "ORA-03113: end-of-file on communication channel";
    }
    if (state == "08001") {
        // Connection failures (08001) are told apart only by their message text; any other 08001
        // failure keeps that text.
        if (contains(error.message, "password authentication failed") ||
            (contains(error.message, "role \"") && contains(error.message, "does not exist"))) {
            return "ORA-01017: invalid username/password; logon denied";
        }
        if (contains(error.message, "database \"") && contains(error.message, "does not exist")) {
            return "ORA-12514: TNS:listener does not currently know of service requested in "
                   "connect descriptor";
        }
        if (contains(error.message, "No such file or directory") ||
            contains(error.message, "Connection refused")) {
            return "ORA-12541: TNS:no listener";
        }
    }
    return error.message;
}

// The session's date format and role, after a statement that may have changed
// them.
void refreshSession(db::PostgresConnection& connection) {
    // current_setting with true gives NULL instead of failing when the setting was never made.
    const db::PgResultPtr result = connection.run(
        "SELECT current_setting('vorda.nls_date_format', true), current_user::text,"
        "       session_user::text, current_setting('vorda.nls_date_language', true)");
    // Only a set, non-empty format replaces the connection's; an unset one leaves the last known
    // value in place.
    if (!PQgetisnull(result.get(), 0, 0) && *PQgetvalue(result.get(), 0, 0)) {
        connection.state().dateFormat = PQgetvalue(result.get(), 0, 0);
    }
    if (!PQgetisnull(result.get(), 0, 3) && *PQgetvalue(result.get(), 0, 3)) {
        connection.state().variables[kDateLanguageVariable] =
            db::Variant(std::string(PQgetvalue(result.get(), 0, 3)));
    }
    const std::string role = PQgetvalue(result.get(), 0, 1);
    // ROLE is set only when the current user differs from the login user, as after SET ROLE, and
    // it is written in Oracle's case.
    if (role != PQgetvalue(result.get(), 0, 2)) {
        connection.state().variables["ROLE"] = db::Variant(oracleName(role));
    }
}

int installedVersion(db::PostgresConnection& connection) {
    // to_regclass gives NULL for a missing table instead of raising an error, so a database
    // without the runtime reads as version 0.
    const db::PgResultPtr table =
        connection.run("SELECT to_regclass('vorda_oracle.runtime') IS NOT NULL");
    if (std::string(PQgetvalue(table.get(), 0, 0)) != "t") {
        return 0;
    }
    // An empty runtime table also reads as 0 through coalesce.
    const db::PgResultPtr version =
        connection.run("SELECT coalesce(max(version), 0) FROM vorda_oracle.runtime");
    return std::atoi(PQgetvalue(version.get(), 0, 0));
}

// Oracle's joins come as one list of sources for the planner to order (a report
// statement joins about twenty tables). Past PostgreSQL's default limit of eight
// the planner keeps groups of them in the order written, which on a plant of a
// million boxes turns a manifest's report of milliseconds into seconds; with the
// whole list it orders them all, by its genetic search past twelve.
constexpr const char* kPlannerSettings =
    "SELECT set_config('join_collapse_limit', '64', false),"
    "       set_config('from_collapse_limit', '64', false)";

void prepareConnection(db::PostgresConnection& connection, const db::LoginRequest&) {
    // The runtime is installed before the planner settings, which set_config with false keeps for
    // the whole session.
    installOracleRuntime(connection);
    connection.run(kPlannerSettings);
}

}  // namespace

std::string_view oracleRuntimeSql() {
    return kOracleRuntimeSql;
}

void installOracleRuntime(db::PostgresConnection& connection) {
    // Checking outside a transaction spares a database that is already current the lock.
    if (installedVersion(connection) >= kRuntimeVersion) {
        return;
    }
    try {
        connection.run("BEGIN");
        // One connection installs; the others wait and find it there.
        connection.run("SELECT pg_advisory_xact_lock(hashtext('vorda_oracle runtime'))");
        // Checked again under the lock: a connection that waited finds the runtime another
        // connection has just installed, and runs nothing.
        if (installedVersion(connection) < kRuntimeVersion) {
            // LOCAL confines the quieter messages to this transaction, hiding the script's
            // notices.
            connection.run("SET LOCAL client_min_messages = warning");
            connection.run(oracleRuntimeSql());
        }
        connection.run("COMMIT");
    } catch (const db::EngineError& error) {
        // The advisory lock is held by the transaction, so the rollback releases it along with the
        // partial install.
        connection.run("ROLLBACK");
        throw db::EngineError(
            std::string("The Oracle dialect's runtime (schema vorda_oracle) is missing from "
                        "this database and could not be installed: ") +
            error.what());
    }
}

void installPostgresDialect(db::PostgresDriver& driver) {
    driver.setTranslatorFactory([](db::PostgresConnection& connection) {
        // Each connection gets its own translator, so the catalogue and the cache are kept per
        // connection.
        connection.setSessionRefresh(refreshSession);
        return std::make_shared<PostgresTranslator>(connection);
    });
    driver.addConnectionSetup(prepareConnection);
    driver.setErrorWording(oracleWording);
    // User names fold like other names: APP logs in as app, and Mixed stays as written.
    driver.setUserNameFolding([](std::string_view user) { return serverName(std::string(user)); });
}

void installPostgresDialect() {
    auto driver =
        std::dynamic_pointer_cast<db::PostgresDriver>(db::Engine::driverFor("postgresql://"));
    if (!driver) {
        throw db::EngineError("The Oracle dialect on PostgreSQL needs the PostgreSQL driver");
    }
    static std::once_flag installed;
    // Installs once per process; if the installation throws, call_once leaves the flag unset and a
    // later call tries again.
    std::call_once(installed, [&] { installPostgresDialect(*driver); });
}

}  // namespace oracle
