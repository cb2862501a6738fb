#include "Standin.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

#include <sqlite3.h>
#include <unistd.h>

#include <mutex>
#include <vector>

#include "platform/db/EngineError.h"
#include "platform/db/ParameterList.h"
#include "platform/db/Session.h"
#include "platform/db/SqliteDriver.h"
#include "platform/db/SqliteHandles.h"
#include "platform/db/oracle/Formats.h"
#include "platform/db/oracle/Routines.h"
#include "platform/db/oracle_postgres/PostgresDialect.h"
#include "platform/db/oracle_sqlite/OracleDialect.h"
#include "platform/db/oracle_sqlite/OracleFunctions.h"

namespace standin {

namespace {

constexpr int kIterations = 20000;
using Row = std::vector<db::Variant>;
using Arguments = std::vector<db::Variant>;

// Runs one Oracle statement on the connection and returns its rows.
std::vector<Row> run(db::Connection& connection, std::string_view sql,
                     const std::vector<std::pair<std::string, db::Variant>>& params = {}) {
    db::ParameterTypes types;
    for (const auto& [name, value] : params) {
        types.emplace(db::toUpperAscii(name),
                      value.isText() ? db::FieldType::Text : db::FieldType::Float);
    }
    auto statement = connection.prepare(sql, types);
    const auto& names = statement->parameterNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        for (const auto& [name, value] : params) {
            if (db::equalsIgnoringCase(name, names[i])) {
                statement->bind(i, value);
            }
        }
    }
    statement->execute();
    std::vector<Row> rows;
    Row row;
    while (statement->fetch(row)) {
        rows.push_back(row);
    }
    return rows;
}

db::Variant firstValue(const std::vector<Row>& rows) {
    return rows.empty() || rows[0].empty() ? db::Variant() : rows[0][0];
}

db::Variant setNlsParameters(db::Connection& connection, const Arguments&) {
    connection.state().dateFormat = "DD/MM/YYYY";
    return {};
}

db::Variant setEmpresa(db::Connection& connection, const Arguments& args) {
    connection.state().variables["EMPRESA"] = db::Variant(args.at(0).toInt64());
    return {};
}

db::Variant getEmpresa(db::Connection& connection, const Arguments&) {
    auto& variables = connection.state().variables;
    auto it = variables.find("EMPRESA");
    return it == variables.end() ? db::Variant(1) : it->second;
}

// The functions below compute their results from their arguments and from what
// they read, which the calling statement reads for them (Routine::reads): none
// runs a statement per call.

// Whether the session's user may see the company: (empresa, the user's
// permissions for it).
constexpr const char* kPermissaoEmpresaRead =
    "select count(*) from vorda.permissao_empresa p$ "
    "where p$.username = user and p$.codigo_empresa = :1";

db::Variant permissaoEmpresa(db::Connection&, const Arguments& args) {
    return db::Variant(args.at(1).toInt64() > 0 ? 1 : 0);
}

// The user text of a technical message: the first pattern (LIKE) that matches,
// by priority; otherwise a generic text that still shows the technical one.
// (technical message, the message of the first matching pattern).
constexpr const char* kMensagemErroRead =
    "select m$.mensagem from (select m$$.mensagem from vorda.mensagem_erro m$$ "
    "where :1 like m$$.padrao order by m$$.prioridade) m$ where rownum = 1";

db::Variant mensagemErro(db::Connection&, const Arguments& args) {
    if (!args.at(1).isNull()) {
        return args[1];
    }
    return db::Variant("Ocorreu um erro ao acessar o banco de dados.\r\n" + args[0].toString());
}

// The accounting package's record of a failed run lives in the session, as a
// package's state does: a rollback of the failing statement keeps it.
constexpr const char* kPendingCount = "CTB_PENDENTES";
constexpr char kFieldSeparator = '\x1f';

std::vector<std::string> splitFields(const std::string& text) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (auto at = text.find(kFieldSeparator); at != std::string::npos;
         at = text.find(kFieldSeparator, start)) {
        fields.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    fields.push_back(text.substr(start));
    return fields;
}

std::int64_t pendingCount(const decltype(db::ConnectionState::variables)& variables) {
    const auto it = variables.find(kPendingCount);
    return it == variables.end() ? 0 : it->second.toInt64();
}

db::Variant gravaInconsistencia(db::Connection& connection, const Arguments&) {
    auto& variables = connection.state().variables;
    const auto count = pendingCount(variables);
    for (std::int64_t i = 0; i < count; ++i) {
        const auto fields =
            splitFields(variables[std::string(kPendingCount) + std::to_string(i)].toString());
        run(connection,
            "insert into vorda_fis.inconsistencia_contabilizacao values (:e, :d, :c, :s, :n, :m)",
            {{"e", db::Variant(std::stod(fields.at(0)))},
             {"d", db::Variant(db::DayNumber{std::stod(fields.at(1))})},
             {"c", db::Variant(fields.at(2))},
             {"s", db::Variant(fields.at(3))},
             {"n", db::Variant(fields.at(4))},
             {"m", db::Variant(fields.at(5))}});
    }
    return {};
}

db::Variant zeraInconsistencia(db::Connection& connection, const Arguments&) {
    std::erase_if(connection.state().variables,
                  [](const auto& entry) { return entry.first.starts_with(kPendingCount); });
    return {};
}

// The traceability code as the company prints it: (empresa, code, the company's
// mask setting).
constexpr const char* kMascaraRastreabilidadeRead =
    "select nvl(p$.mascara_rastreabilidade, 0) from vorda_ven.parametros p$ "
    "where p$.codigo_empresa = :1";

db::Variant reformataRastreabilidade(db::Connection&, const Arguments& args) {
    if (args.at(1).isNull()) {
        return {};
    }
    return db::Variant(reformatTraceabilityCode(args[1].toString(), args.at(2).toInt64() == 1));
}

db::Variant setRole(db::Connection& connection, const Arguments& args) {
    const std::string role = args.at(0).toString();
    const auto rows = run(connection, "select salt, hash from standin.papel where role_name = :r",
                          {{"r", db::Variant(role)}});
    if (rows.empty()) {
        throw db::EngineError("ORA-01924: role '" + role + "' not granted or does not exist");
    }
    if (!verifyPassword(args.at(1).toString(), {rows[0][0].toString(), rows[0][1].toString()})) {
        throw db::EngineError("ORA-01979: missing or invalid password for role '" + role + "'");
    }
    connection.state().variables["ROLE"] = db::Variant(role);
    return {};
}

// Test and demo controls: an accounting run that fails, leaving one inconsistency.
db::Variant falhaContabil(db::Connection& connection, const Arguments& args) {
    auto& variables = connection.state().variables;
    const auto count = pendingCount(variables);
    const auto today = firstValue(run(connection, "select trunc(sysdate) from dual")).toDouble();
    const std::string record = std::to_string(getEmpresa(connection, {}).toInt64()) +
                               kFieldSeparator + std::to_string(today) + kFieldSeparator +
                               (args.empty() ? std::string("1") : args[0].toString()) +
                               kFieldSeparator + "NF" + kFieldSeparator +
                               (args.size() > 1 ? args[1].toString() : std::string("000001")) +
                               kFieldSeparator + "Conta contábil não cadastrada para o documento";
    variables[std::string(kPendingCount) + std::to_string(count)] = db::Variant(record);
    variables[kPendingCount] = db::Variant(count + 1);
    throw db::EngineError(kAccountingFailure);
}

db::Variant ajustaRelogio(db::Connection& connection, const Arguments& args) {
    const double offset = args.at(0).toDouble();
    connection.state().variables[oracle::kSysdateOffsetVariable] = db::Variant(offset);
    run(connection, "delete standin.controle where nome = 'SYSDATE_OFFSET'");
    run(connection, "insert into standin.controle values ('SYSDATE_OFFSET', :v)",
        {{"v", db::Variant(offset)}});
    return {};
}

void registerRoutines() {
    auto& registry = oracle::RoutineRegistry::global();
    using T = oracle::SqlType;
    registry.add({"VORDA.SET_NLS_PARAMETERS", T::Unknown, setNlsParameters});
    registry.add({"VORDA.PKG_VORDA.SET_EMPRESA", T::Unknown, setEmpresa});
    registry.add({"VORDA.PKG_VORDA.GET_EMPRESA", T::Number, getEmpresa});
    registry.add({"VORDA.PERMISSAO_EMPRESA", T::Number, permissaoEmpresa, {kPermissaoEmpresaRead}});
    registry.add({"VORDA.PKG_ERRO.MENSAGEM_ERRO", T::Text, mensagemErro, {kMensagemErroRead}});
    registry.add({"VORDA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", T::Unknown,
                  gravaInconsistencia});
    registry.add({"VORDA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", T::Unknown,
                  zeraInconsistencia});
    registry.add({"VORDA_PCP.PKG_PARAMETROS.REFORMATA_COD_RASTREABILIDADE",
                  T::Text,
                  reformataRastreabilidade,
                  {kMascaraRastreabilidadeRead}});
    registry.add({"SYS.SET_ROLE", T::Unknown, setRole});
    registry.add({"STANDIN.FALHA_CONTABIL", T::Unknown, falhaContabil});
    registry.add({"STANDIN.AJUSTA_RELOGIO", T::Unknown, ajustaRelogio});
}

// True when the file holds the stand-in's logins. A file that cannot be read
// now (locked, damaged) is an error, never taken for a database without logins:
// the login check must not be skipped on a fault.
bool isStandinDatabase(db::SqliteConnection& connection) {
    sqlite3_stmt* prepared = nullptr;
    const int prepare = sqlite3_prepare_v2(
        connection.raw(),
        "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'STANDIN.LOGIN'", -1,
        &prepared, nullptr);
    const db::StatementPtr statement(prepared);
    const int step = prepare == SQLITE_OK ? sqlite3_step(prepared) : prepare;
    if (step != SQLITE_ROW && step != SQLITE_DONE) {
        throw db::EngineError(std::string("Unable to check the login: ") +
                              sqlite3_errmsg(connection.raw()));
    }
    return step == SQLITE_ROW;
}

// Restores the server clock offset that a control left in the database.
void restoreClock(db::SqliteConnection& connection) {
    const auto rows =
        run(connection, "select valor from standin.controle where nome = 'SYSDATE_OFFSET'");
    if (!rows.empty()) {
        connection.state().variables[oracle::kSysdateOffsetVariable] = rows[0][0];
    }
}

// The hand-off rows belong to the process that wrote them: every connection of
// this process (the host's, and the module's own login) shares them, no other
// process sees them, and they go when the process's last connection closes. The
// table lives in an in-memory database of the process, attached to each
// connection (the plant file has no table of that name).
void processSessionTable(db::SqliteConnection& connection) {
    const std::string sql = "ATTACH DATABASE 'file:vorda-session-" + std::to_string(::getpid()) +
                            "?mode=memory&cache=shared' AS vorda_process;"
                            "CREATE TABLE IF NOT EXISTS vorda_process.\"VORDA.VORDA_SESSION\" ("
                            "  NAME VARCHAR2(100), C_VALUE VARCHAR2(4000), N_VALUE NUMBER);";
    if (sqlite3_exec(connection.raw(), sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw db::EngineError(std::string("Unable to prepare the session: ") +
                              sqlite3_errmsg(connection.raw()));
    }
}

// A plant file keeps its changes in a write-ahead log: readers never wait for a
// writer, a writer waits only for another. A file made otherwise (by hand, or
// by an earlier demo-db) is switched at a login while no one else has it open;
// one that cannot be switched now (open elsewhere, read-only) stays as it is.
void useWriteAheadLog(db::SqliteConnection& connection) {
    bool inLog = true;
    {
        sqlite3_stmt* prepared = nullptr;
        sqlite3_prepare_v2(connection.raw(), "PRAGMA journal_mode", -1, &prepared, nullptr);
        const db::StatementPtr statement(prepared);  // done with before the switch
        inLog = !prepared || sqlite3_step(prepared) != SQLITE_ROW ||
                sqlite3_stricmp(reinterpret_cast<const char*>(sqlite3_column_text(prepared, 0)),
                                "wal") == 0;
    }
    if (inLog) {
        return;
    }
    sqlite3_busy_timeout(connection.raw(), 0);  // no login waits to switch
    sqlite3_exec(connection.raw(), "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(connection.raw(), db::kBusyTimeoutMilliseconds);
}

// A new connection to a stand-in plant: its journal, its server clock and its
// session table (checked once: other databases get none of them).
void prepareConnection(db::SqliteConnection& connection) {
    if (isStandinDatabase(connection)) {
        useWriteAheadLog(connection);
        restoreClock(connection);
        processSessionTable(connection);
    }
}

// Whether the database holds nothing at all: a zero-length file, /dev/zero.
bool isEmptyDatabase(db::SqliteConnection& connection) {
    sqlite3_stmt* prepared = nullptr;
    sqlite3_prepare_v2(connection.raw(), "SELECT 1 FROM sqlite_master LIMIT 1", -1, &prepared,
                       nullptr);
    const db::StatementPtr statement(prepared);
    return prepared && sqlite3_step(prepared) == SQLITE_DONE;
}

// A named login must be a stored user with the right password. A login that
// names no user is the local owner of the database file, who may shape an empty
// one; a named login to an empty one would find no plant's table.
void checkLogin(db::SqliteConnection& connection, const db::LoginRequest& request) {
    if (request.user.empty()) {
        return;
    }
    if (!isStandinDatabase(connection)) {
        if (isEmptyDatabase(connection)) {
            throw db::EngineError("Unable to open database '" + db::withoutPasswords(request.path) +
                                  "': it is not a plant database (it holds no tables)");
        }
        return;
    }
    const auto rows =
        run(connection, "select salt, hash from standin.login where upper(username) = upper(:u)",
            {{"u", db::Variant(request.user)}});
    if (rows.empty() ||
        !verifyPassword(request.password, {rows[0][0].toString(), rows[0][1].toString()})) {
        throw db::EngineError("ORA-01017: invalid username/password; logon denied");
    }
    connection.state().user = db::toUpperAscii(request.user);
}

QByteArray derive(const std::string& password, const QByteArray& salt) {
    return QPasswordDigestor::deriveKeyPbkdf2(
        QCryptographicHash::Sha256, QByteArray::fromStdString(password), salt, kIterations, 32);
}

}  // namespace

PasswordHash hashPassword(const std::string& password) {
    QByteArray salt(16, '\0');
    for (auto& byte : salt) {
        byte = static_cast<char>(QRandomGenerator::system()->bounded(256));
    }
    return {salt.toHex().toStdString(), derive(password, salt).toHex().toStdString()};
}

bool verifyPassword(const std::string& password, const PasswordHash& stored) {
    const QByteArray expected = QByteArray::fromHex(QByteArray::fromStdString(stored.hash));
    const QByteArray actual =
        derive(password, QByteArray::fromHex(QByteArray::fromStdString(stored.salt)));
    if (expected.size() != actual.size() || expected.isEmpty()) {
        return false;
    }
    unsigned char difference = 0;  // constant time
    for (qsizetype i = 0; i < expected.size(); ++i) {
        difference |= static_cast<unsigned char>(expected[i] ^ actual[i]);
    }
    return difference == 0;
}

std::string reformatTraceabilityCode(const std::string& code, bool masked) {
    // Counted in characters: the lot suffix "ØØØØ" is four two-byte characters.
    if (!masked || oracle::characterLength(code) != 14) {
        return code;
    }
    return oracle::substring(code, 1, 4) + '-' + oracle::substring(code, 5, 6) + '-' +
           oracle::substring(code, 11, 4);
}

void installStandin() {
    static std::once_flag installed;
    std::call_once(installed, [] {
        oracle::installOracleDialect();
        registerRoutines();
        auto driver = std::dynamic_pointer_cast<db::SqliteDriver>(db::Engine::driver());
        driver->addConnectionSetup(prepareConnection);
        driver->addLoginCheck(checkLogin);
        // On a PostgreSQL server the routines, logins and roles are the server's own.
        oracle::installPostgresDialect();
    });
}

}  // namespace standin

extern "C" void standin_install(void) {
    standin::installStandin();
}
