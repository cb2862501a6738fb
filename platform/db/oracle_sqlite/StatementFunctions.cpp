/*
 * Implements the SQLite functions that translated statements call for Oracle behaviour: failing a
 * statement with a message, taking and reading sequence values, and checking a value against the
 * size of a NUMBER or character column. A sequence's state lives in the dictionary table named by
 * kSequences. ora_nextval reads and advances its row through the small Statement wrapper below,
 * then records the value taken in the connection's session variables, which is the only place
 * ora_currval looks. Every function except ora_raise runs its work inside guarded.
 * registerStatementFunctions installs all five on one connection and turns on its foreign keys.
 */
#include "StatementFunctions.h"

#include <sqlite3.h>

#include <cmath>
#include <string>

#include "FunctionCalls.h"
#include "platform/db/EngineError.h"
#include "platform/db/SqliteDriver.h"
#include "platform/db/SqliteHandles.h"
#include "platform/db/oracle/Catalog.h"
#include "platform/db/oracle/Formats.h"

namespace oracle {

namespace {

using calls::connectionOf;
using calls::guarded;
using calls::rawText;
using calls::registerFunction;
using calls::resultNumber;

// The single argument's text is the message; with -1 SQLite reads it up to its terminating zero
// and keeps its own copy, so the temporary string may die right after the call.
void oraRaise(sqlite3_context* context, int, sqlite3_value** argv) {
    sqlite3_result_error(context, rawText(argv[0]).c_str(), -1);
}

// A sequence as its dictionary row names it: owner (null for the session's own)
// and name.
struct SequenceName {
    // Both values are the function's own arguments, so a SequenceName is only usable during that
    // call.
    sqlite3_value* owner;
    sqlite3_value* name;

    // Gives OWNER.NAME, or the bare name when the owner's text is empty.
    std::string display() const {
        const std::string own = rawText(owner);
        return own.empty() ? rawText(name) : own + "." + rawText(name);
    }
    // One key per qualified sequence in the session's variable map, written by oraNextval and read
    // by oraCurrval.
    std::string currentValueKey() const { return "ORA$CURRVAL " + display(); }
};

// Wraps one prepared statement for the sequence queries of this file, whose parameters 1 and 2 are
// always the owner and the name.
class Statement {
public:
    Statement(sqlite3* raw, const std::string& sql) : raw_(raw) {
        sqlite3_stmt* prepared = nullptr;
        const int rc = sqlite3_prepare_v2(raw, sql.c_str(), -1, &prepared, nullptr);
        // Taken into stmt_ before rc is checked, so whatever handle SQLite returned is still held
        // when the constructor throws.
        stmt_.reset(prepared);
        if (rc != SQLITE_OK) {
            const std::string message = sqlite3_errmsg(raw);
            // A missing dictionary table is reported as if the sequence itself did not exist.
            throw db::EngineError(message.find("no such table") != std::string::npos
                                      ? "ORA-02289: sequence does not exist"
                                      : message);
        }
    }

    void bind(const SequenceName& sequence) {
        sqlite3_bind_value(get(), 1, sequence.owner);
        sqlite3_bind_value(get(), 2, sequence.name);
    }
    bool step() {
        const int rc = sqlite3_step(get());
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            throw db::EngineError(sqlite3_errmsg(raw_));
        }
        // True while a row is there, false once the statement is done; any other result code
        // throws with the connection's message.
        return rc == SQLITE_ROW;
    }
    double number(int column) const { return sqlite3_column_double(get(), column); }
    std::string text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get(), column));
        // SQL NULL comes back from SQLite as a null pointer and is read as an empty string.
        return text ? text : "";
    }
    sqlite3_stmt* get() const { return stmt_.get(); }

private:
    sqlite3* raw_;
    db::StatementPtr stmt_;
};

const std::string& sequenceTable() {
    // The table name is quoted as an identifier and built once, on first use.
    static const std::string table = std::string("\"") + kSequences + "\"";
    return table;
}

// The next value of a sequence, taken in this session. Past its last value a
// sequence that cycles starts again at its first; one that does not is an error.
void oraNextval(sqlite3_context* context, int, sqlite3_value** argv) {
    guarded(context, [&] {
        db::SqliteConnection& connection = connectionOf(context);
        const SequenceName sequence{argv[0], argv[1]};
        // IS rather than =, so a null owner in ?1 matches rows whose SEQUENCE_OWNER is null, which
        // = never would.
        const std::string where = " WHERE SEQUENCE_OWNER IS ?1 AND SEQUENCE_NAME = ?2";
        Statement read(connection.raw(),
                       "SELECT LAST_NUMBER, INCREMENT_BY, MIN_VALUE, MAX_VALUE, CYCLE_FLAG FROM " +
                           sequenceTable() + where);
        read.bind(sequence);
        if (!read.step()) {
            throw db::EngineError("ORA-02289: sequence does not exist");
        }
        // LAST_NUMBER holds the value this call hands out, because the update stores value +
        // increment; with LAST_NUMBER 5 and INCREMENT_BY 1 the call returns 5 and leaves 6.
        double value = read.number(0);
        const double increment = read.number(1);
        const double minValue = read.number(2);
        const double maxValue = read.number(3);
        // With increment 1 and MAX_VALUE 10, handing out 10 leaves 11 in the row, so the next call
        // lands here and either cycles or fails; the sign of the increment chooses the message.
        if (value > maxValue || value < minValue) {
            if (read.text(4) != "Y") {
                throw db::EngineError("ORA-08004: sequence " + sequence.display() + ".NEXTVAL " +
                                      (increment > 0 ? "exceeds MAXVALUE" : "goes below MINVALUE") +
                                      " and cannot be instantiated");
            }
            // Ascending sequences restart at MIN_VALUE, descending ones at MAX_VALUE.
            value = increment > 0 ? minValue : maxValue;
        }
        Statement write(connection.raw(),
                        "UPDATE " + sequenceTable() + " SET LAST_NUMBER = ?3" + where);
        write.bind(sequence);
        sqlite3_bind_double(write.get(), 3, value + increment);
        write.step();
        // Reached only after the update's step succeeded, since step throws otherwise, so CURRVAL
        // never shows a value whose advance failed.
        connection.state().variables[sequence.currentValueKey()] = db::Variant(value);
        resultNumber(context, value);
    });
}

// Reads only this connection's map, never the table, so it sees only values taken in this session
// and fails with ORA-08002 before the first NEXTVAL.
void oraCurrval(sqlite3_context* context, int, sqlite3_value** argv) {
    guarded(context, [&] {
        const SequenceName sequence{argv[0], argv[1]};
        const auto& variables = connectionOf(context).state().variables;
        const auto it = variables.find(sequence.currentValueKey());
        if (it == variables.end()) {
            throw db::EngineError("ORA-08002: sequence " + sequence.display() +
                                  ".CURRVAL is not yet defined in this session");
        }
        resultNumber(context, it->second.toDouble());
    });
}

// A NUMBER(p,s) column keeps s decimal places, rounded, and at most p digits.
void oraFitNumber(sqlite3_context* context, int, sqlite3_value** argv) {
    guarded(context, [&] {
        // A null is kept as null without any size check.
        if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
            sqlite3_result_null(context);
            return;
        }
        const int precision = sqlite3_value_int(argv[1]);
        const int scale = sqlite3_value_int(argv[2]);
        const int type = sqlite3_value_type(argv[0]);
        // Text, and any other non-numeric type, goes through parseNumber.
        const double value = type == SQLITE_INTEGER || type == SQLITE_FLOAT
                                 ? sqlite3_value_double(argv[0])
                                 : parseNumber(rawText(argv[0]));
        const double kept = roundNumber(value, scale);
        // For NUMBER(5,2), 123.456 is kept as 123.46 and the limit is 10^(5-2) = 1000, so 999.99
        // passes and 1000 fails.
        if (std::fabs(kept) >= std::pow(10.0, precision - scale)) {
            throw db::EngineError(
                "ORA-01438: value larger than specified precision allowed for this column");
        }
        resultNumber(context, kept);
    });
}

// A VARCHAR2(n) column holds at most n bytes; one sized in characters (NVARCHAR2,
// CHAR) at most n characters.
void oraFitText(sqlite3_context* context, int, sqlite3_value** argv) {
    guarded(context, [&] {
        // Only text is checked; numbers, blobs and nulls pass through unchanged.
        if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
            sqlite3_result_value(context, argv[0]);
            return;
        }
        const std::string text = rawText(argv[0]);
        const long maximum = sqlite3_value_int(argv[1]);
        const long length = static_cast<long>(
            sqlite3_value_int(argv[2]) != 0 ? characterLength(text) : text.size());
        if (length > maximum) {
            // The fourth argument is only the column's name for this message.
            throw db::EngineError("ORA-12899: value too large for column " + rawText(argv[3]) +
                                  " (actual: " + std::to_string(length) +
                                  ", maximum: " + std::to_string(maximum) + ")");
        }
        sqlite3_result_value(context, argv[0]);
    });
}

}  // namespace

// Must run on each new connection before any translated statement that calls these names is
// prepared, since SQLite rejects unknown functions at prepare time.
void registerStatementFunctions(db::SqliteConnection& connection) {
    registerFunction(connection, "ora_raise", 1, false, oraRaise);
    registerFunction(connection, "ora_nextval", 2, false, oraNextval);
    registerFunction(connection, "ora_currval", 2, false, oraCurrval);
    registerFunction(connection, "ora_fit_number", 3, false, oraFitNumber);
    registerFunction(connection, "ora_fit_text", 4, false, oraFitText);
    // Oracle keeps every foreign key; SQLite only when asked, connection by connection.
    sqlite3_exec(connection.raw(), "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
}

}  // namespace oracle
