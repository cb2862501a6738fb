// sql-console: runs statements from standard input on one connection through the
// engine, the way the module runs its own, and prints the results as
// tab-separated text.

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "ConsoleOutput.h"
#include "ScriptReader.h"
#include "platform/db/Database.h"
#include "platform/db/DayNumber.h"
#include "platform/db/EngineError.h"
#include "platform/db/ParameterList.h"
#include "platform/db/Query.h"
#include "standin/Standin.h"

namespace {

// Printed to standard output by --help, and after the message of every usage error on standard
// error.
constexpr const char* kUsage =
    "usage: sql-console --db FILE [options] < statements.sql\n"
    "Reads Oracle statements from standard input, each ended by \";\" or by a line holding\n"
    "only \"/\" (a PL/SQL block by the \"/\" line only), runs them in order on one\n"
    "connection and prints each result as tab-separated text. Changes stay in one\n"
    "transaction until COMMIT or ROLLBACK, or a schema statement; the end of the script\n"
    "commits them, as SQL*Plus does on exit.\n"
    "  --db FILE                  database file, or an alias of the alias file\n"
    "  --user NAME                login; its password is read from VORDA_DB_PASSWORD\n"
    "  --nls-date-format FMT      the session's date format\n"
    "  --param NAME=TYPE:VALUE    a bound parameter; TYPE is float, integer, text,\n"
    "                             date (DD/MM/YYYY) or datetime (DD/MM/YYYY HH:MM:SS)\n"
    "  --types                    print a line of field types under the header\n"
    "  --translate                print the statements each one becomes on the back end\n"
    "                             instead of running it\n"
    "  --help                     this text\n";

// One --param as given; TYPE is checked and VALUE parsed only in bind, each time a statement is
// read.
struct BoundValue {
    std::string name;
    std::string type;
    std::string value;
};

struct Options {
    std::string database;
    std::optional<std::string> user;
    std::string dateFormat = "DD/MM/YYYY";
    std::vector<BoundValue> params;
    bool types = false;
    bool translate = false;
};

// Exit status 2 keeps wrong usage apart from a failed run, which main ends with 1.
[[noreturn]] void usageError(const std::string& message) {
    std::cerr << "sql-console: " << message << '\n' << kUsage;
    std::exit(2);
}

BoundValue parseParam(const std::string& text) {
    const auto equals = text.find('=');
    // The first ":" after the first "=" splits type from value, so "N=text:a:b" gives name N, type
    // text and value "a:b"; "N=:x" passes with an empty type, refused by bind.
    const auto colon = text.find(':', equals == std::string::npos ? 0 : equals);
    if (equals == std::string::npos || colon == std::string::npos || equals == 0) {
        usageError("--param needs NAME=TYPE:VALUE, got '" + text + "'");
    }
    return {text.substr(0, equals), text.substr(equals + 1, colon - equals - 1),
            text.substr(colon + 1)};
}

Options parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // Consumes the next argument by advancing i, so the loop does not read the value again as
        // an option.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                usageError(argument + " needs a value");
            }
            // "-" and a letter, or "--": an option, never a value.
            const std::string given = argv[i + 1];
            // A "-" with a digit is a value, so "--param" may take "-5"-like text while "-x" or
            // "--db" is refused.
            if (given.size() > 1 && given[0] == '-' &&
                (given[1] == '-' || std::isalpha(static_cast<unsigned char>(given[1])))) {
                usageError(argument + " needs a value, not the option " + given);
            }
            return argv[++i];
        };
        // A database and a login name become connection parameters: one line each.
        const auto oneLine = [&](const std::string& given) {
            if (db::hasControlCharacter(given)) {
                usageError(argument + " must not contain control characters");
            }
            return given;
        };
        if (argument == "--db") {
            options.database = oneLine(value());
        } else if (argument == "--user") {
            options.user = oneLine(value());
        } else if (argument == "--nls-date-format") {
            options.dateFormat = value();
            if (options.dateFormat.empty()) {
                usageError("--nls-date-format needs a format");
            }
        } else if (argument == "--param") {
            options.params.push_back(parseParam(value()));
        } else if (argument == "--translate") {
            options.translate = true;
        } else if (argument == "--types") {
            options.types = true;
        } else if (argument == "--help" || argument == "-h") {
            std::cout << kUsage;
            std::exit(0);
        } else {
            usageError("unknown option '" + argument + "'");
        }
    }
    // Checked after the loop, so --db may come anywhere among the options.
    if (options.database.empty()) {
        usageError("--db is required");
    }
    return options;
}

// DD/MM/YYYY (four digits of year, from 1), with " HH:MM:SS" for a date-time.
double parseDayNumber(const std::string& text, bool withTime) {
    // Static, so each pattern is built once; regex_match needs the whole text, so "1/02/2020" or
    // trailing text fails.
    static const std::regex date(R"((\d{2})/(\d{2})/(\d{4}))");
    static const std::regex dateTime(R"((\d{2})/(\d{2})/(\d{4}) (\d{2}):(\d{2}):(\d{2}))");
    std::smatch parts;
    db::CivilDateTime civil;
    const bool shapeOk = std::regex_match(text, parts, withTime ? dateTime : date);
    if (shapeOk) {
        civil.day = std::stoi(parts[1]);
        civil.month = std::stoi(parts[2]);
        civil.year = std::stoi(parts[3]);
        if (withTime) {
            civil.hour = std::stoi(parts[4]);
            civil.minute = std::stoi(parts[5]);
            civil.second = std::stoi(parts[6]);
        }
    }
    // \d{4} admits 0000, hence the year check; day and month ranges are left to isValidCivilDate,
    // and 60 seconds is refused.
    if (!shapeOk || civil.year < 1 || !db::isValidCivilDate(civil.year, civil.month, civil.day) ||
        civil.hour > 23 || civil.minute > 59 || civil.second > 59) {
        throw db::EngineError("'" + text + "' is not a valid " + (withTime ? "date-time" : "date"));
    }
    return db::dayNumberFromCivil(civil);
}

// A finite number written in full (no trailing text, no NaN or infinity).
double parseFloat(const std::string& text) {
    char* end = nullptr;
    // strtod sets errno only on failure, so it is cleared first to read ERANGE reliably.
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    // strtod on "" consumes nothing and leaves end at the terminator, hence the empty check; it
    // accepts "inf" and "nan", which isfinite refuses.
    if (text.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(value)) {
        throw db::EngineError("'" + text + "' is not a valid float");
    }
    return value;
}

std::int64_t parseInteger(const std::string& text) {
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // Base 10, so "0x10" stops at the "x" and is refused; a leading "+" or blanks are taken.
    if (text.empty() || *end != '\0' || errno == ERANGE) {
        throw db::EngineError("'" + text + "' is not a valid integer");
    }
    return value;
}

void bind(db::Param& param, const BoundValue& bound) {
    // Type names match exactly: "Integer" is an unknown type and ends the run with status 2.
    if (bound.type == "float") {
        param.setFloat(parseFloat(bound.value));
    } else if (bound.type == "integer") {
        param.setInteger(parseInteger(bound.value));
    } else if (bound.type == "text") {
        param.setText(bound.value);
    } else if (bound.type == "date") {
        param.setDate(parseDayNumber(bound.value, false));
    } else if (bound.type == "datetime") {
        param.setDateTime(parseDayNumber(bound.value, true));
    } else {
        usageError("unknown parameter type '" + bound.type + "'");
    }
}

// The types of the values that --param binds, by name.
db::ParameterTypes parameterTypes(const Options& options) {
    db::ParameterTypes types;
    for (const auto& bound : options.params) {
        // A throwaway Param, bound only to learn the type that the value gives it.
        db::Param param(bound.name);
        bind(param, bound);
        // emplace keeps the first of two --param with the same upper-case name, while run binds
        // each in order, so for a repeated name the type comes from the first and the bound value
        // from the last.
        types.emplace(db::toUpperAscii(bound.name), param.dataType());
    }
    return types;
}

void printTranslation(db::Connection& connection, const std::string& statement,
                      const Options& options) {
    // Only translates: nothing runs and no transaction begins; each back-end step is printed ended
    // by ";".
    const auto translated = connection.translate(statement, parameterTypes(options));
    for (const auto& step : translated->steps) {
        std::cout << step << ";\n";
    }
}

// As in SQL*Plus, changes stay in a transaction until COMMIT or ROLLBACK (or a
// schema statement, which commits first), and leaving commits what is pending.
class OracleTransaction {
public:
    explicit OracleTransaction(db::Connection& connection) : connection_(connection) {}
    // After a failed statement, what came before it is kept.
    ~OracleTransaction() {
        // Catching keeps a failed commit from escaping a destructor, which during unwinding from
        // run would terminate the program.
        try {
            end();
        } catch (const std::exception& error) {
            std::cerr << error.what() << '\n';
        }
    }
    OracleTransaction(const OracleTransaction&) = delete;
    OracleTransaction& operator=(const OracleTransaction&) = delete;

    // Opens a transaction for the next statement, unless one is open, when the
    // statement changes data: as in Oracle, a transaction begins with its first
    // change. Queries before it read in no transaction, so that none keeps a
    // snapshot that a later change could not write on.
    void beginFor(const db::TranslatedStatement& statement) const {
        // A statement whose returnsRows is unknown counts as a change and so opens a transaction.
        const bool changes = !statement.returnsRows.value_or(false) &&
                             statement.endsTransaction == db::TransactionEnd::None &&
                             !statement.keepsTransactionOpen;
        if (changes && !connection_.inTransaction()) {
            connection_.beginTransaction();
        }
    }

    // Commits what is pending.
    void end() const {
        // Only an open transaction is committed, so calling end twice is harmless: the destructor
        // after end finds nothing.
        if (connection_.inTransaction()) {
            connection_.commit();
        }
    }

private:
    db::Connection& connection_;
};

int run(const Options& options) {
    standin::installStandin();
    db::Database database;
    database.setDatabaseName("Console");
    database.setLoginPrompt(false);
    db::ParameterList login;
    login.set("SERVER NAME", options.database);
    if (options.user) {
        login.set("USER NAME", *options.user);
    }
    // The password comes only from the environment, never from the arguments; without it none is
    // set.
    if (const char* password = std::getenv("VORDA_DB_PASSWORD")) {
        login.set("PASSWORD", password);
    }
    database.setParams(login);
    auto& state = database.connection().state();
    // --user wins; otherwise the connection's own user stays, or CONSOLE when it has none.
    state.user = options.user.value_or(state.user.empty() ? "CONSOLE" : state.user);
    state.dateFormat = options.dateFormat;

    db::Query query;
    query.setDatabaseName("Console");
    // Declared after database, so at the end of run its destructor commits before the connection
    // is torn down.
    const OracleTransaction transaction(database.connection());
    bool first = true;
    // All of standard input is split before the first statement runs, so an unclosed comment stops
    // the script before anything reaches the database.
    for (const auto& statement : console::splitStatements(std::cin)) {
        if (options.translate) {
            printTranslation(database.connection(), statement, options);
            continue;
        }
        // Translated with the bound types only to learn whether it changes data, before the query
        // runs it.
        transaction.beginFor(*database.connection().translate(statement, parameterTypes(options)));
        query.sql().setText(statement);
        // Only parameters the statement names are bound; the others are passed over.
        for (const auto& bound : options.params) {
            if (db::Param* param = query.findParam(bound.name)) {
                bind(*param, bound);
            }
        }
        // A true result is an open result set, printed and closed; statements without rows print
        // nothing.
        if (query.openOrExec()) {
            // A blank line between results, none before the first.
            if (!first) {
                std::cout << '\n';
            }
            first = false;
            console::writeResult(std::cout, query, options.types);
            query.close();
        }
    }
    transaction.end();
    std::cout.flush();
    // A failed write shows only in the stream state after the flush; errno then tells why.
    if (!std::cout) {
        throw std::runtime_error("sql-console: cannot write the results: " +
                                 std::string(std::strerror(errno)));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Outside the try: bad options end through usageError with status 2, not 1.
    const Options options = parseOptions(argc, argv);
    try {
        return run(options);
    } catch (const std::exception& error) {
        // Results already written go out before the message, so on one terminal the error follows
        // them.
        std::cout.flush();
        std::cerr << error.what() << '\n';
        return 1;
    }
}
