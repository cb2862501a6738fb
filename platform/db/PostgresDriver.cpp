/*
 * Connects to a PostgreSQL server through libpq and runs statements on it for the engine's
 * Connection and PreparedStatement interfaces. PostgresDriver::connect checks the server name for
 * passwords, builds libpq's settings, and hands the new PostgresConnection to the registered
 * translator factory and setups. A PostgresStatement takes its steps from the translation, guards
 * them with BEGIN or a savepoint, binds values as typed text (bytea as raw bytes), and reads rows
 * back from text by column type. Plannable steps stay prepared under names in a per-connection
 * least-recently-used cache. Every result passes through check(), which turns a failure into an
 * EngineError with a worded message and the server's full report as detail.
 */
#include "PostgresDriver.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <unordered_map>

#include "DayNumber.h"
#include "Decimal.h"
#include "EngineError.h"
#include "ParameterList.h"
#include "ParameterScanner.h"
#include "SqlText.h"

namespace db {

// Deleter for libpq results: PQclear frees one and does nothing for a null pointer.
void ClearResult::operator()(pg_result* result) const noexcept {
    PQclear(result);
}

// Deleter for server connections: PQfinish closes the connection and frees libpq's object for it.
void FinishConnection::operator()(pg_conn* connection) const noexcept {
    PQfinish(connection);
}

namespace {

// Type identifiers of the server's catalogue (pg_type.oid), fixed for built-in types.
enum : Oid {
    kBool = 16,
    kBytea = 17,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kText = 25,
    kOid = 26,
    kFloat4 = 700,
    kFloat8 = 701,
    kVarchar = 1043,
    kDate = 1082,
    kTimestamp = 1114,
    kTimestampTz = 1184,
    kNumeric = 1700,
};

// Numeric maps to Float and is read through its decimal digits by numberOfText; every type not
// listed here, varchar included, is read as text.
FieldType fieldTypeOfOid(Oid type) {
    switch (type) {
        case kBool:
            return FieldType::Boolean;
        case kBytea:
            return FieldType::Blob;
        case kInt2:
        case kInt4:
        case kInt8:
        case kOid:
            return FieldType::Integer;
        case kFloat4:
        case kFloat8:
        case kNumeric:
            return FieldType::Float;
        case kDate:
            return FieldType::Date;
        case kTimestamp:
        case kTimestampTz:
            return FieldType::DateTime;
        default:
            return FieldType::Text;
    }
}

// libpq ends its messages with a line break; a null text gives an empty message.
std::string withoutTrailingNewline(const char* text) {
    std::string message = text ? text : "";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) {
        message.pop_back();
    }
    return message;
}

// A field the result lacks reads as an empty string, which callers test for.
std::string field(const pg_result* result, int code) {
    const char* text = PQresultErrorField(result, code);
    return text ? text : "";
}

// What the server reported of a failure, whole: its SQLSTATE and message, then
// its detail, hint and where it happened (the CONTEXT lines of PL/pgSQL), one
// part a line.
std::string serverReport(const pg_result* result) {
    // With a state and a detail, the report reads "STATE: message" and then "DETAIL: text" on its
    // own line; without a state it starts with the message alone.
    std::string report = field(result, PG_DIAG_SQLSTATE);
    report += (report.empty() ? "" : ": ") + field(result, PG_DIAG_MESSAGE_PRIMARY);
    const std::pair<const char*, int> parts[] = {{"DETAIL", PG_DIAG_MESSAGE_DETAIL},
                                                 {"HINT", PG_DIAG_MESSAGE_HINT},
                                                 {"CONTEXT", PG_DIAG_CONTEXT},
                                                 {"QUERY", PG_DIAG_INTERNAL_QUERY}};
    for (const auto& [label, code] : parts) {
        if (const std::string text = field(result, code); !text.empty()) {
            report += std::string("\n") + label + ": " + text;
        }
    }
    return report;
}

// The first line of libpq's own text of a failure, without its severity: the
// rest is for the technical part.
std::string firstLine(const std::string& text) {
    // libpq writes the severity with two spaces after it, so "ERROR:  no such table" on the first
    // line gives "no such table"; any lines after the first are dropped.
    std::string line = text.substr(0, text.find('\n'));
    for (const char* severity : {"ERROR:  ", "FATAL:  "}) {
        if (line.starts_with(severity)) {
            line.erase(0, std::strlen(severity));
        }
    }
    return line;
}

// --- values --------------------------------------------------------------------

// A date-time as the server reads it: astronomical year 0 is 1 BC.
std::string timestampText(double dayNumber) {
    // Year 0 is printed as 0001 with " BC" and year -1 as 0002 with " BC", the inverse of what
    // dayNumberOfText reads; milliseconds always take three digits.
    const CivilDateTime c = civilFromDayNumber(dayNumber);
    const bool beforeChrist = c.year <= 0;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d.%03d%s",
                  beforeChrist ? 1 - c.year : c.year, c.month, c.day, c.hour, c.minute, c.second,
                  c.millisecond, beforeChrist ? " BC" : "");
    return buffer;
}

// Reads "YYYY-MM-DD" with an optional " HH:MM:SS.fff", the form the DateStyle set in connect makes
// the server send. Of the rest, only a "BC" is looked for, and it turns year 1 back into 0.
// Seconds of 12.3456 give second 12 and millisecond 346.
double dayNumberOfText(const char* text) {
    CivilDateTime c;
    double seconds = 0;
    int consumed = 0;
    const int fields = std::sscanf(text, "%d-%d-%d%n", &c.year, &c.month, &c.day, &consumed);
    if (fields != 3) {
        throw EngineError(std::string("Invalid date value: '") + text + "'");
    }
    const char* rest = text + consumed;
    int timeConsumed = 0;
    if (std::sscanf(rest, " %d:%d:%lf%n", &c.hour, &c.minute, &seconds, &timeConsumed) == 3) {
        rest += timeConsumed;
    }
    if (std::strstr(rest, "BC")) {
        c.year = 1 - c.year;
    }
    c.second = static_cast<int>(seconds);
    c.millisecond = static_cast<int>(std::lround((seconds - c.second) * 1000));
    return dayNumberFromCivil(c);
}

// A numeric's text ("-12.50") read through its exact decimal digits.
double numberOfText(const char* text) {
    std::string_view plain(text);
    const bool negative = !plain.empty() && plain.front() == '-';
    if (negative) {
        plain.remove_prefix(1);
    }
    if (plain.empty() || plain.find_first_not_of("0123456789.") != std::string_view::npos) {
        const double value = std::strtod(text, nullptr);  // float8: "1e+300", "Infinity"
        if (!std::isfinite(value)) {
            throw EngineError(std::string("Numeric value out of range: ") + text);
        }
        return value;
    }
    Decimal decimal = decimalFromPlainText(plain);
    decimal.negative = negative;
    const double value = fromDecimal(decimal);
    if (!std::isfinite(value)) {
        throw EngineError(std::string("Numeric value out of range: ") + text);
    }
    return value;
}

// A null is the empty Variant whatever the column's type; every other value arrives as text, since
// each query here asks for text results.
Variant valueOfText(const pg_result* result, int row, int column, FieldType type) {
    if (PQgetisnull(result, row, column)) {
        return {};
    }
    const char* text = PQgetvalue(result, row, column);
    switch (type) {
        case FieldType::Float:
            return Variant(numberOfText(text));
        // An integer column whose text is no int64 (out of range, or a decimal the translation
        // typed Integer) is read as a number. It is kept as an integer only when whole and below
        // 9.2e18 in magnitude, which a std::int64_t holds.
        case FieldType::Integer: {
            std::int64_t whole = 0;
            const char* end = text + std::strlen(text);
            if (const auto [at, error] = std::from_chars(text, end, whole);
                error == std::errc() && at == end) {
                return Variant(whole);
            }
            const double value = numberOfText(text);
            return std::nearbyint(value) == value && std::fabs(value) < 9.2e18
                       ? Variant(static_cast<std::int64_t>(value))
                       : Variant(value);
        }
        case FieldType::Boolean:
            // The server sends booleans as "t" or "f".
            return Variant(text[0] == 't');
        case FieldType::Date:
        case FieldType::DateTime:
            return Variant(DayNumber{dayNumberOfText(text)});
        case FieldType::Blob: {
            // The text is bytea's escaped form; PQunescapeBytea returns a decoded copy, which is
            // copied into the Blob and then freed with PQfreemem.
            std::size_t length = 0;
            unsigned char* bytes =
                PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &length);
            Blob blob(bytes, bytes + length);
            PQfreemem(bytes);
            return Variant(std::move(blob));
        }
        case FieldType::Text:
        case FieldType::Unknown:
            break;
    }
    // The length comes from PQgetlength, not from the terminating NUL.
    return Variant(std::string(text, static_cast<std::size_t>(PQgetlength(result, row, column))));
}

// One value as it is bound: its type, its text (or bytes), or a null.
struct BoundValue {
    Oid type = kText;
    std::optional<std::string> data;
    bool binary = false;
};

// Integers are tested before other numbers, so an integer is bound as int8 text and only a
// non-integer number as numeric text from formatNumber. Dates go as timestamp text, blobs in
// binary format, and anything else as its text.
BoundValue boundValue(const Variant& value, bool emptyTextIsNull) {
    if (value.isNull() || (emptyTextIsNull && value.isText() && value.toString().empty())) {
        return {};
    }
    if (value.isInteger()) {
        return {kInt8, std::to_string(value.toInt64())};
    }
    if (value.isBoolean()) {
        return {kBool, value.toBool() ? "t" : "f"};
    }
    if (value.isNumber()) {
        return {kNumeric, formatNumber(value.toDouble())};
    }
    if (value.isDate()) {
        return {kTimestamp, timestampText(value.toDayNumber())};
    }
    if (value.isBlob()) {
        const Blob blob = value.toBlob();
        return {kBytea, std::string(blob.begin(), blob.end()), true};
    }
    return {kText, value.toString()};
}

// --- statements ----------------------------------------------------------------

// One or more server statements run as one, their parameters $1, $2, ... bound
// from the values of the translated statement's names.
class PostgresStatement : public PreparedStatement {
public:
    // values_ holds the parameters first and then boundTexts, so the translation's own texts take
    // the placeholders after the parameters'. A translation with no steps is refused at once.
    PostgresStatement(PostgresConnection& connection,
                      std::shared_ptr<const TranslatedStatement> translated)
        : connection_(connection),
          translated_(std::move(translated)),
          values_(translated_->parameters.size()) {
        if (translated_->steps.empty()) {
            throw EngineError("Empty statement");
        }
        for (const auto& text : translated_->boundTexts) {
            values_.emplace_back(text);
        }
    }

    const std::vector<std::string>& parameterNames() const override {
        return translated_->parameters;
    }

    // at() throws std::out_of_range for an index past values_; the index counts from 0, while the
    // placeholders count from 1.
    void bind(std::size_t index, const Variant& value) override { values_.at(index) = value; }

    // When the translation leaves it unset, the server is asked once through describe() and the
    // answer is kept in describedRows_.
    bool returnsRows() const override {
        if (!translated_->returnsRows && !describedRows_) {
            describedRows_ = describe();
        }
        return translated_->returnsRows.value_or(*describedRows_);
    }

    // Order matters: the statement's COMMIT or ROLLBACK comes before its steps, the session is
    // refreshed only after they succeed, and the columns come from the last step's result.
    void execute() override {
        result_.reset();
        row_ = 0;
        endTransaction();
        // runPrepared throws StalePreparedStatement only inside a transaction, after forgetting
        // the stale name; the retry prepares the step under a new name, and a second stale failure
        // propagates.
        try {
            runOnce();
        } catch (const StalePreparedStatement&) {
            // Its guard has undone it: once more, its steps prepared anew.
            runOnce();
        }
        if (translated_->changesSession) {
            connection_.refreshSession();
        }
        describeColumns();
    }

    bool fetch(std::vector<Variant>& row) override {
        // A statement that returns no rows, or one not yet executed, gives no row; row_ counts the
        // rows already handed out.
        if (!result_ || !returnsRows() || row_ >= PQntuples(result_.get())) {
            return false;
        }
        const int count = PQnfields(result_.get());
        row.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const auto column = static_cast<std::size_t>(i);
            // columns_ was filled by describeColumns after execute, one entry per result column.
            row[column] = valueOfText(result_.get(), row_, i, columns_[column].type);
        }
        ++row_;
        return true;
    }

    const std::vector<ColumnInfo>& columns() const override { return columns_; }

private:
    // Only an open transaction in good order counts here; PostgresConnection::inTransaction counts
    // every state but idle, a failed transaction included.
    bool inTransaction() const { return transactionStatus() == PQTRANS_INTRANS; }

    void runOnce() {
        if (translated_->keepsTransactionOpen) {
            runKeepingTransactionOpen();
        } else {
            runAsOneStatement();
        }
    }

    // Runs through the connection, so a failing COMMIT or ROLLBACK throws before any step runs.
    void endTransaction() {
        if (translated_->endsTransaction != TransactionEnd::None && inTransaction()) {
            connection_.run(translated_->endsTransaction == TransactionEnd::Commit ? "COMMIT"
                                                                                   : "ROLLBACK");
        }
    }

    // Each step's result replaces the previous one, so result_ ends with the last step's, the only
    // one that may return rows.
    void runSteps() {
        for (const auto& step : translated_->steps) {
            result_ = runStep(step);
        }
    }

    // Inside a transaction a failed statement must not end it: as in Oracle, only
    // the statement is undone.
    void runAsOneStatement() {
        // Inside a transaction the guard is a savepoint; outside one, only an atomic statement
        // gets BEGIN and COMMIT, and the steps of any other run each on their own.
        const bool withinTransaction = inTransaction();
        const bool guarded = withinTransaction || translated_->atomic;
        if (guarded) {
            connection_.run(withinTransaction ? "SAVEPOINT vorda_statement" : "BEGIN");
        }
        try {
            runSteps();
        } catch (...) {
            // The failure may already have left the connection idle; then there is nothing to roll
            // back.
            if (guarded && transactionStatus() != PQTRANS_IDLE) {
                connection_.run(withinTransaction ? "ROLLBACK TO SAVEPOINT vorda_statement"
                                                  : "ROLLBACK");
            }
            throw;
        }
        // A step may have ended the transaction itself, a COMMIT among the steps for example; then
        // there is nothing to release or commit.
        if (guarded && inTransaction()) {
            connection_.run(withinTransaction ? "RELEASE SAVEPOINT vorda_statement" : "COMMIT");
        }
    }

    // A savepoint's statements leave the transaction open; one that fails leaves it
    // as it was. The guard is not released: rolling back to an older savepoint has
    // already removed it, and releasing it would remove a savepoint set after it.
    void runKeepingTransactionOpen() {
        // When this statement began the transaction, a failure rolls all of it back, BEGIN
        // included; otherwise it goes back only to the savepoint, which is then released.
        const bool began = !inTransaction();
        if (began) {
            connection_.run("BEGIN");
        }
        connection_.run("SAVEPOINT vorda_statement");
        try {
            runSteps();
        } catch (...) {
            if (began) {
                connection_.run("ROLLBACK");
            } else {
                connection_.run("ROLLBACK TO SAVEPOINT vorda_statement");
                connection_.run("RELEASE SAVEPOINT vorda_statement");
            }
            throw;
        }
    }

    // Every value, bound texts included, is converted anew for each step, so all steps see the
    // same values.
    PgResultPtr runStep(const std::string& sql) {
        std::vector<BoundValue> bound;
        bound.reserve(values_.size());
        for (const auto& value : values_) {
            bound.push_back(boundValue(value, translated_->emptyTextIsNull));
        }
        ServerValues values;
        // values holds pointers into the strings of bound, which must not change until the call
        // returns. A null sends a null pointer and length 0, and format 1 marks binary data.
        for (const auto& value : bound) {
            values.types.push_back(value.type);
            values.data.push_back(value.data ? value.data->data() : nullptr);
            values.lengths.push_back(value.data ? static_cast<int>(value.data->size()) : 0);
            values.formats.push_back(value.binary ? 1 : 0);
        }
        // A statement that changes the session may carry its values in its text (a
        // role's password): it is not kept prepared; nor are the steps of one that
        // creates what its later steps name.
        return translated_->changesSession || translated_->compiledAsRun
                   ? connection_.run(sql, values)
                   : connection_.runPlanned(sql, values);
    }

    PGTransactionStatusType transactionStatus() const {
        return PQtransactionStatus(connection_.raw());
    }

    // A statement passed through says whether it returns rows only when the
    // server has read it with the types of its values.
    bool describe() const {
        // With several steps nothing is described, and such a statement counts as returning no
        // rows.
        if (translated_->steps.size() > 1) {
            return false;
        }
        // A value not yet bound is null, so it is described as text, the type boundValue gives a
        // null.
        std::vector<Oid> types;
        for (const auto& value : values_) {
            types.push_back(boundValue(value, translated_->emptyTextIsNull).type);
        }
        // Prepares under the unnamed statement "", which replaces the previous unnamed one and
        // leaves the cache's named statements alone.
        connection_.check(
            PgResultPtr(PQprepare(connection_.raw(), "", translated_->steps.back().c_str(),
                                  static_cast<int>(types.size()), types.data())));
        const PgResultPtr description =
            connection_.check(PgResultPtr(PQdescribePrepared(connection_.raw(), "")));
        return PQnfields(description.get()) > 0;
    }

    void describeColumns() {
        columns_.clear();
        if (!result_ || PQresultStatus(result_.get()) != PGRES_TUPLES_OK) {
            return;
        }
        const int count = PQnfields(result_.get());
        // The translation's columns are used only when their count matches the result's; otherwise
        // names and types come from the server's description of the result.
        if (translated_->columns.size() == static_cast<std::size_t>(count)) {
            columns_ = translated_->columns;
            return;
        }
        for (int i = 0; i < count; ++i) {
            columns_.push_back(
                {PQfname(result_.get(), i), fieldTypeOfOid(PQftype(result_.get(), i))});
        }
    }

    PostgresConnection& connection_;
    std::shared_ptr<const TranslatedStatement> translated_;
    std::vector<Variant> values_;
    std::vector<ColumnInfo> columns_;
    PgResultPtr result_;
    int row_ = 0;
    // Set from the const returnsRows(), hence mutable; unset until the server has been asked.
    mutable std::optional<bool> describedRows_;
};

// True for a statement that the server plans, which a prepared statement keeps
// planned: SELECT, INSERT, UPDATE, DELETE, MERGE, VALUES, TABLE, WITH.
bool isPlannable(std::string_view sql) {
    // Leading blanks and opening parentheses are skipped: "(SELECT 1)" begins with SELECT, and
    // "create table t" with CREATE, which is not in the list.
    const auto start = sql.find_first_not_of(" \t\r\n(");
    if (start == std::string_view::npos) {
        return false;
    }
    const auto end = sql.find_first_of(" \t\r\n(", start);
    const std::string word = toUpperAscii(sql.substr(start, end - start));
    static const char* const kPlanned[] = {"SELECT", "INSERT", "UPDATE", "DELETE",
                                           "MERGE",  "VALUES", "TABLE",  "WITH"};
    return std::ranges::any_of(kPlanned, [&](const char* planned) { return word == planned; });
}

// A prepared statement that the server no longer has, or whose plan, made anew
// after a schema change, would return other columns.
bool isStale(const pg_result* result) {
    // Only a fatal error counts. The first state alone marks the statement stale; the second does
    // so only with "cached plan" in the server's message.
    if (!result || PQresultStatus(result) != PGRES_FATAL_ERROR) {
        return false;
    }
    const std::string state = field(result, PG_DIAG_SQLSTATE);
    return state == "26000" ||
           (state == "0A000" &&
            field(result, PG_DIAG_MESSAGE_PRIMARY).find("cached plan") != std::string::npos);
}

}  // namespace

// The statements a connection has prepared on the server, by their text and the
// types of their values, the least recently used first. Those let go wait for a
// moment outside any transaction to be deallocated: a DEALLOCATE that fails inside
// one (the host's DEALLOCATE ALL came first) would end it.
class PreparedStatementCache {
public:
    explicit PreparedStatementCache(std::size_t limit) : limit_(limit) {}

    std::size_t limit() const { return limit_; }

    // The NUL ends the text and the type list follows, so the same text bound with other types is
    // another entry and another prepared statement.
    static std::string keyOf(const std::string& sql, const std::vector<unsigned int>& types) {
        std::string key = sql;
        key += '\0';
        for (const unsigned int type : types) {
            key += std::to_string(type) + ",";
        }
        return key;
    }

    // The name it is prepared under, now the most recently used; null if none.
    const std::string* find(const std::string& key) {
        const auto it = byKey_.find(key);
        if (it == byKey_.end()) {
            return nullptr;
        }
        // splice moves the entry to the end, the most recently used, without invalidating the
        // iterator byKey_ keeps. The name returned stays valid until that entry is forgotten.
        order_.splice(order_.end(), order_, it->second);
        return &it->second->name;
    }

    // The counter only grows, so no name is reused within a connection, even after its statement
    // was let go.
    std::string nextName() { return "vorda_ps_" + std::to_string(++counter_); }

    // Before a statement is prepared: the least recently used go while the limit is
    // reached.
    void makeRoom() {
        // Runs before add, hence >=: with a limit of 3 and 3 entries, the oldest goes to make room
        // for the new one. The key is copied first because forget erases the entry it lives in.
        while (!order_.empty() && order_.size() >= limit_) {
            const std::string oldest = order_.front().key;
            forget(oldest);
        }
    }

    // A statement just prepared.
    void add(const std::string& key, std::string name) {
        // byKey_ points at the new list node; std::list keeps that iterator valid while other
        // entries move or go.
        order_.push_back({key, std::move(name)});
        byKey_[key] = std::prev(order_.end());
    }

    void forget(const std::string& key) {
        const auto it = byKey_.find(key);
        if (it == byKey_.end()) {
            return;
        }
        // The name is kept for deallocateReleased rather than deallocated here, since a
        // transaction may be open.
        released_.push_back(std::move(it->second->name));
        order_.erase(it->second);
        byKey_.erase(it);
    }

    // Emptied by PostgresConnection::deallocateReleased once its names are deallocated.
    std::vector<std::string>& released() { return released_; }

private:
    struct Entry {
        std::string key;
        std::string name;
    };

    std::size_t limit_;
    unsigned long long counter_ = 0;
    std::list<Entry> order_;
    std::unordered_map<std::string, std::list<Entry>::iterator> byKey_;
    std::vector<std::string> released_;
};

// --- connections ------------------------------------------------------------------

PostgresConnection::PostgresConnection(PgConnectionPtr raw, ErrorWording wording,
                                       std::size_t preparedStatements)
    : raw_(std::move(raw)),
      wording_(std::move(wording)),
      prepared_(std::make_unique<PreparedStatementCache>(preparedStatements)),
      translator_(std::make_shared<PostgresPassThrough>()) {
    assert(raw_ && "a connection starts on an open server connection");
}

PostgresConnection::~PostgresConnection() = default;

std::unique_ptr<PreparedStatement> PostgresConnection::prepare(std::string_view sql,
                                                               const ParameterTypes& types) {
    // Each prepare translates anew; the statement shares the translation and keeps a reference to
    // this connection, which must outlive it.
    return std::make_unique<PostgresStatement>(*this, translate(sql, types));
}

std::shared_ptr<const TranslatedStatement> PostgresConnection::translate(
    std::string_view sql, const ParameterTypes& types) {
    return translator_->translate(sql, types);
}

bool PostgresConnection::inTransaction() const {
    // Any state but idle counts, a failed transaction or a running command included.
    return PQtransactionStatus(raw_.get()) != PQTRANS_IDLE;
}

void PostgresConnection::beginTransaction() {
    run("BEGIN");
}

void PostgresConnection::commit() {
    run("COMMIT");
}

void PostgresConnection::refreshSession() {
    if (sessionRefresh_) {
        sessionRefresh_(*this);
    }
}

PgResultPtr PostgresConnection::run(std::string_view sql) {
    // PQexec uses the simple protocol, which takes several statements in one text but no
    // parameters.
    return check(PgResultPtr(PQexec(raw_.get(), std::string(sql).c_str())));
}

PgResultPtr PostgresConnection::run(std::string_view sql,
                                    const std::vector<std::optional<std::string>>& values) {
    std::vector<const char*> data;
    for (const auto& value : values) {
        data.push_back(value ? value->c_str() : nullptr);
    }
    // With null types the server infers each parameter's type; every value is text, a missing one
    // is a SQL null, and the results come as text.
    return check(PgResultPtr(PQexecParams(raw_.get(), std::string(sql).c_str(),
                                          static_cast<int>(data.size()), nullptr, data.data(),
                                          nullptr, nullptr, 0)));
}

PgResultPtr PostgresConnection::run(const std::string& sql, const ServerValues& values) {
    return check(PgResultPtr(PQexecParams(
        raw_.get(), sql.c_str(), static_cast<int>(values.types.size()), values.types.data(),
        values.data.data(), values.lengths.data(), values.formats.data(), 0)));
}

PgResultPtr PostgresConnection::runPlanned(const std::string& sql, const ServerValues& values) {
    // A limit of 0 turns preparing off; statements the server does not plan, such as CREATE or
    // SET, always run directly.
    if (prepared_->limit() == 0 || !isPlannable(sql)) {
        return run(sql, values);
    }
    return runPrepared(sql, values);
}

PgResultPtr PostgresConnection::runPrepared(const std::string& sql, const ServerValues& values) {
    const std::string key = PreparedStatementCache::keyOf(sql, values.types);
    const int count = static_cast<int>(values.types.size());
    const auto execute = [&](const std::string& name) {
        return PgResultPtr(PQexecPrepared(raw_.get(), name.c_str(), count, values.data.data(),
                                          values.lengths.data(), values.formats.data(), 0));
    };
    // A cached statement is tried first. A stale one is forgotten; inside a transaction its
    // failure has aborted that transaction, so StalePreparedStatement leaves the roll-back and the
    // retry to the caller's guard. Outside a transaction it is prepared anew below.
    if (const std::string* name = prepared_->find(key)) {
        PgResultPtr result = execute(*name);
        if (!isStale(result.get())) {
            return check(std::move(result));
        }
        prepared_->forget(key);
        if (PQtransactionStatus(raw_.get()) != PQTRANS_IDLE) {
            throw StalePreparedStatement(messageOf(result.get()));
        }
    }
    // Room is made before the prepare, and names let go are deallocated at once when no
    // transaction is open.
    prepared_->makeRoom();
    deallocateReleased();
    std::string name = prepared_->nextName();
    check(
        PgResultPtr(PQprepare(raw_.get(), name.c_str(), sql.c_str(), count, values.types.data())));
    // Added only after the prepare succeeded, since check throws otherwise; the cache never holds
    // a name the server refused.
    prepared_->add(key, name);
    return check(execute(name));
}

void PostgresConnection::deallocateReleased() {
    auto& released = prepared_->released();
    // Inside a transaction the names wait, because a failing DEALLOCATE there would abort it.
    if (released.empty() || PQtransactionStatus(raw_.get()) != PQTRANS_IDLE) {
        return;
    }
    for (const auto& name : released) {
        // Outside a transaction a failure (the name already gone) harms nothing.
        PgResultPtr(PQexec(raw_.get(), ("DEALLOCATE " + quoteIdentifier(name)).c_str()));
    }
    // Cleared whether or not each DEALLOCATE succeeded; each one's result is freed at once by its
    // temporary owner.
    released.clear();
}

PgResultPtr PostgresConnection::check(PgResultPtr result) const {
    // A null result means libpq itself failed, for example out of memory or on a lost connection;
    // the text then comes from the connection.
    if (!result) {
        const std::string report = withoutTrailingNewline(PQerrorMessage(raw_.get()));
        throw EngineError(clientMessage(report), report);
    }
    const ExecStatusType status = PQresultStatus(result.get());
    // Only these statuses pass; every other one goes to fail(), which always throws.
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_EMPTY_QUERY) {
        fail(result.get());
    }
    return result;
}

void PostgresConnection::fail(const pg_result* result) const {
    // Without a primary message the failure is libpq's own and is worded by clientMessage;
    // otherwise the server's report becomes the detail.
    if (field(result, PG_DIAG_MESSAGE_PRIMARY).empty()) {
        const std::string report = withoutTrailingNewline(PQerrorMessage(raw_.get()));
        throw EngineError(clientMessage(report), report);
    }
    throw EngineError(messageOf(result), serverReport(result));
}

std::string PostgresConnection::messageOf(const pg_result* result) const {
    // The wording gets the state, message and detail, and the names of the constraint, schema,
    // table and column involved, so it can phrase the error in the caller's terms.
    const ServerError error{
        field(result, PG_DIAG_SQLSTATE),       field(result, PG_DIAG_MESSAGE_PRIMARY),
        field(result, PG_DIAG_MESSAGE_DETAIL), field(result, PG_DIAG_CONSTRAINT_NAME),
        field(result, PG_DIAG_SCHEMA_NAME),    field(result, PG_DIAG_TABLE_NAME),
        field(result, PG_DIAG_COLUMN_NAME)};
    if (error.message.empty()) {
        return clientMessage(withoutTrailingNewline(PQerrorMessage(raw_.get())));
    }
    return wording_ ? wording_(error) : error.message;
}

// A failure that libpq reports itself (the connection lost, above all): its
// first line, as a lost connection's error where the connection is gone.
std::string PostgresConnection::clientMessage(const std::string& report) const {
    // A broken connection gets the connection-failure state, so the wording can treat the error as
    // a lost connection; any other libpq failure has no state.
    const ServerError error{PQstatus(raw_.get()) == CONNECTION_BAD ? "08006" : "",
                            firstLine(report)};
    return wording_ ? wording_(error) : error.message;
}

// --- the driver ---------------------------------------------------------------------

bool isPostgresServerName(std::string_view serverName) {
    // Only the two URI schemes count; a "host=... dbname=..." text does not.
    return serverName.starts_with("postgresql://") || serverName.starts_with("postgres://");
}

namespace {

constexpr const char* kPasswordInServerName =
    "The server name must not carry a password: give it in PASSWORD, PGPASSWORD or the "
    "password file";

// A password belongs in PASSWORD, the environment or the password file, where
// it is not shown with the server name. It is looked for before libpq reads the
// name, whose message on a malformed one may quote the name, password and all.
void refusePasswordInServerName(const std::string& serverName) {
    // The URI check comes before PQconninfoParse, whose error text may quote the name.
    if (carriesPassword(serverName)) {
        throw EngineError(kPasswordInServerName);
    }
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(serverName.c_str(), &error);
    if (!options) {
        const std::string message = withoutTrailingNewline(error);
        PQfreemem(error);
        throw EngineError("Invalid server name: " + withoutPasswords(message));
    }
    bool hasPassword = false;
    // Covers the "key=value" form; the options are freed before the error is thrown, so nothing
    // leaks.
    for (PQconninfoOption* option = options; option->keyword; ++option) {
        if (std::strcmp(option->keyword, "password") == 0 && option->val && *option->val) {
            hasPassword = true;
        }
    }
    PQconninfoFree(options);
    if (hasPassword) {
        throw EngineError(kPasswordInServerName);
    }
}

// PREPARED STATEMENTS: how many statements a connection keeps prepared.
std::size_t preparedStatementLimit(const ParameterList& parameters) {
    // Absent gives the default and "0" turns preparing off; "", "-1" and "12x" are refused, since
    // from_chars must read the whole text as an unsigned number.
    const auto text = parameters.find("PREPARED STATEMENTS");
    if (!text) {
        return PostgresConnection::kDefaultPreparedStatements;
    }
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size()) {
        throw EngineError("Invalid PREPARED STATEMENTS '" + *text +
                          "': give a whole number, 0 or more");
    }
    return value;
}

}  // namespace

std::unique_ptr<Connection> PostgresDriver::connect(const LoginRequest& request) {
    // The driver's settings are copied under the mutex and used after it is released, so a slow
    // connection does not block the setters, and a setter called meanwhile affects only later
    // connections.
    TranslatorFactory translatorFactory;
    std::vector<ConnectionSetup> setups;
    ErrorWording wording;
    std::function<std::string(std::string_view)> folding;
    {
        std::lock_guard lock(mutex_);
        translatorFactory = translatorFactory_;
        setups = setups_;
        wording = wording_;
        folding = userFolding_;
    }
    // This runs before libpq sees the name, so no libpq message can quote a password in it.
    refusePasswordInServerName(request.path);
    const ParameterList parameters = [&] {
        ParameterList list;
        for (const auto& line : request.parameterLines) {
            list.add(line);
        }
        return list;
    }();
    const std::size_t preparedStatements = preparedStatementLimit(parameters);
    // A prepared statement is planned once, for any values, instead of for the
    // values of each of its first five runs as the server would by default: a
    // report's statement takes longer to plan than to run, and its filters (keys,
    // date ranges) take the same plan whatever their values.
    std::string options = "-c DateStyle=ISO,YMD -c IntervalStyle=postgres -c extra_float_digits=3";
    if (preparedStatements > 0) {
        options += " -c plan_cache_mode=force_generic_plan";
    }
    // DateStyle ISO,YMD gives dates in the form dayNumberOfText reads, and extra_float_digits=3
    // has float8 values sent with all their digits. With expand_dbname set to 1 below, a dbname
    // holding a URI or key=value text is expanded, and entries appended after it override what it
    // gave.
    std::vector<std::pair<const char*, std::string>> settings = {{"dbname", request.path},
                                                                 {"client_encoding", "UTF8"},
                                                                 {"application_name", "vorda"},
                                                                 {"options", options}};
    // An empty parameter is ignored, so a blank HOST keeps the host of the server name.
    const auto override = [&](const char* keyword, std::string_view name) {
        if (auto value = parameters.find(name); value && !value->empty()) {
            settings.emplace_back(keyword, *value);
        }
    };
    override("host", "HOST");
    override("port", "PORT");
    override("dbname", "DATABASE NAME");
    // The user name goes through the folding set on the driver, if any. The password is passed
    // only when given, so libpq may take it from PGPASSWORD or the password file instead.
    if (!request.user.empty()) {
        settings.emplace_back("user", folding ? folding(request.user) : request.user);
    }
    if (!request.password.empty()) {
        settings.emplace_back("password", request.password);
    }
    // Both arrays end with null pointers, as PQconnectdbParams requires; the values point into
    // settings, which does not change after this.
    std::vector<const char*> keywords;
    std::vector<const char*> values;
    for (const auto& [keyword, value] : settings) {
        keywords.push_back(keyword);
        values.push_back(value.c_str());
    }
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    PgConnectionPtr raw(PQconnectdbParams(keywords.data(), values.data(), 1));
    if (!raw || PQstatus(raw.get()) != CONNECTION_OK) {
        // libpq's text: 'connection to server on socket "..." failed: FATAL:  why',
        // perhaps with more lines; the user is told why.
        const std::string report = withoutPasswords(
            raw ? withoutTrailingNewline(PQerrorMessage(raw.get())) : "out of memory");
        // From "connection to server ... failed: FATAL:  password authentication failed ..." the
        // user gets "password authentication failed ...". When libpq could not allocate a
        // connection at all, the report is "out of memory".
        std::string why = firstLine(report);
        if (const auto failed = why.find("failed: "); failed != std::string::npos) {
            why = firstLine(why.substr(failed + std::strlen("failed: ")));
        }
        const ServerError error{"08001", why};
        // A wording that leaves the text unchanged gets the generic message naming the server,
        // password masked; the full report, also masked, is the detail.
        const std::string worded = wording ? wording(error) : why;
        throw EngineError(
            worded != why ? worded
                          : "Unable to connect to '" + withoutPasswords(request.path) + "': " + why,
            report);
    }
    // The server's notices are no errors: they are not shown.
    PQsetNoticeProcessor(
        raw.get(), [](void*, const char*) {}, nullptr);
    auto connection =
        std::make_unique<PostgresConnection>(std::move(raw), wording, preparedStatements);
    // The session's user is the login name in ASCII upper case, not as folded for the server.
    connection->state().user = toUpperAscii(request.user);
    // The factory gets the finished connection; then the setups run in the order they were added,
    // each with the login request.
    if (translatorFactory) {
        connection->setTranslator(translatorFactory(*connection));
    }
    for (const auto& setup : setups) {
        setup(*connection, request);
    }
    return connection;
}

void PostgresDriver::setTranslatorFactory(TranslatorFactory factory) {
    // Each setter takes the mutex under which connect copies the settings.
    std::lock_guard lock(mutex_);
    translatorFactory_ = std::move(factory);
}

void PostgresDriver::addConnectionSetup(ConnectionSetup setup) {
    std::lock_guard lock(mutex_);
    setups_.push_back(std::move(setup));
}

void PostgresDriver::setErrorWording(ErrorWording wording) {
    std::lock_guard lock(mutex_);
    wording_ = std::move(wording);
}

void PostgresDriver::setUserNameFolding(std::function<std::string(std::string_view)> folding) {
    std::lock_guard lock(mutex_);
    userFolding_ = std::move(folding);
}

std::shared_ptr<const TranslatedStatement> PostgresPassThrough::translate(std::string_view sql,
                                                                          const ParameterTypes&) {
    // Only renumbers ":NAME" as $1, $2 and so on; the types are not used, and returnsRows and
    // columns are left for the server to tell.
    auto translated = std::make_shared<TranslatedStatement>();
    translated->steps.push_back(numberParameters(sql, translated->parameters, '$'));
    return translated;
}

}  // namespace db
