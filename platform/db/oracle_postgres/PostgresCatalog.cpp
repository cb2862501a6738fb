/*
 * Answers the translator's questions about the server's tables, indexes, sequences and routines
 * with libpq catalogue queries on the connection it is given. findTable runs relation and then
 * lookUp, which also records the table's server column names for columnName. routines and
 * routineCall share one read of the server's functions, which readRoutines makes lazily into
 * routines_ and calls_. forget drops all of these, so the next question reads the server again.
 */
#include "PostgresCatalog.h"

#include <libpq-fe.h>

#include "platform/db/ParameterList.h"
#include "platform/db/PostgresDriver.h"
#include "platform/db/SqlText.h"

namespace oracle {

std::string serverName(const std::string& oracleName) {
    // Only all-upper names are folded: PEDIDO gives pedido, while Pedido stays as written.
    return oracleName == db::toUpperAscii(oracleName) ? db::toLowerAscii(oracleName) : oracleName;
}

std::string oracleName(const std::string& serverName) {
    // The reverse: pedido gives PEDIDO, and Pedido stays.
    return serverName == db::toLowerAscii(serverName) ? db::toUpperAscii(serverName) : serverName;
}

namespace {

SqlType sqlTypeOfCategory(const std::string& category, const std::string& type) {
    // bytea is matched by its type name before its category is read.
    if (type == "bytea") {
        return SqlType::Blob;
    }
    // Catalogue categories N (numeric), S (string) and D (date and time) are mapped; an empty or
    // other category gives Unknown.
    switch (category.empty() ? ' ' : category[0]) {
        case 'N':
            return SqlType::Number;
        case 'S':
            return SqlType::Text;
        case 'D':
            return SqlType::Date;
        default:
            return SqlType::Unknown;
    }
}

std::string text(const PGresult* result, int row, int column) {
    // libpq gives an empty string for a null field.
    return PQgetvalue(result, row, column);
}

// "a,b,c" as lines "a", "b", "c".
std::string commaLines(std::string list) {
    for (char& c : list) {
        c = c == ',' ? '\n' : c;
    }
    return list;
}

// The relations of the kinds $3 names ("rvmpf": tables and views), in any
// schema but the server's own.
constexpr const char* kRelationsSql =
    "SELECT n.nspname, c.relname, c.oid, c.relkind FROM pg_class c"
    "  JOIN pg_namespace n ON n.oid = c.relnamespace"
    " WHERE strpos($3::text, c.relkind::text) > 0 AND c.relname::text = $2::text"
    "   AND ($1::text IS NULL AND n.nspname NOT IN ('pg_catalog', 'information_schema')"
    "        AND n.nspname NOT LIKE 'pg\\_%' OR n.nspname::text = $1::text)";

// attnum > 0 skips system columns. The EXISTS marks a column that alone makes up the primary key,
// so a key of several columns marks none.
constexpr const char* kColumnsSql =
    "SELECT a.attname, t.typcategory, t.typname,"
    "       EXISTS (SELECT 1 FROM pg_index i WHERE i.indrelid = a.attrelid AND i.indisprimary"
    "                  AND i.indnatts = 1 AND i.indkey[0] = a.attnum)"
    "  FROM pg_attribute a JOIN pg_type t ON t.oid = a.atttypid"
    " WHERE a.attrelid = $1::oid AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum";

// Functions and procedures of the database's own schemas; not those of
// extensions (orafce, pgcrypto) nor the dialect's runtime.
constexpr const char* kRoutinesSql =
    "SELECT n.nspname, p.proname, p.prokind, t.typcategory, t.typname,"
    "       (SELECT string_agg(a.typcategory::text || ':' || a.typname::text, ',' ORDER BY k.i)"
    "          FROM unnest(p.proargtypes) WITH ORDINALITY AS k(oid, i)"
    "          JOIN pg_type a ON a.oid = k.oid)"
    "  FROM pg_proc p"
    "  JOIN pg_namespace n ON n.oid = p.pronamespace JOIN pg_type t ON t.oid = p.prorettype"
    " WHERE n.nspname NOT IN ('pg_catalog', 'information_schema', 'vorda_oracle')"
    "   AND n.nspname NOT LIKE 'pg\\_%' AND p.prokind IN ('f', 'p')"
    "   AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.classid = 'pg_proc'::regclass"
    "                     AND d.objid = p.oid AND d.deptype = 'e')";

}  // namespace

// Keeps a reference, so the connection must outlive the catalogue.
PostgresCatalog::PostgresCatalog(db::PostgresConnection& connection) : connection_(connection) {}

std::optional<TableDef> PostgresCatalog::findTable(const Name& name) const {
    const std::string key = joinName(name);
    if (auto it = tables_.find(key); it != tables_.end()) {
        return it->second;
    }
    // A table not found is looked for again next time: another connection may
    // create it.
    auto table = lookUp(name);
    // Only found tables are stored, so the map never holds an empty entry.
    if (table) {
        tables_.emplace(key, table);
    }
    return table;
}

db::PgResultPtr PostgresCatalog::relation(const Name& name, const std::string& kinds) const {
    // Names of one part (any schema) or two parts (schema and name) are looked up; any other name
    // finds nothing.
    if (name.empty() || name.size() > 2) {
        return nullptr;
    }
    std::optional<std::string> schema;
    if (name.size() == 2) {
        schema = serverName(name[0]);
    }
    db::PgResultPtr found =
        connection_.run(kRelationsSql, {schema, serverName(name.back()), kinds});
    if (PQntuples(found.get()) != 1) {
        return nullptr;  // none, or (without a schema) more than one
    }
    return found;
}

std::optional<std::string> PostgresCatalog::findRelation(const Name& name,
                                                         const std::string& kinds) const {
    const db::PgResultPtr found = relation(name, kinds);
    if (!found) {
        return std::nullopt;
    }
    // Returned quoted, schema first, ready for the server's SQL.
    return db::quoteIdentifier(text(found.get(), 0, 0)) + "." +
           db::quoteIdentifier(text(found.get(), 0, 1));
}

std::optional<std::string> PostgresCatalog::findIndex(const Name& name) const {
    // Kinds i and I: indexes and partitioned indexes.
    return findRelation(name, "iI");
}

std::optional<std::string> PostgresCatalog::findSequence(const Name& name) const {
    return findRelation(name, "S");
}

std::optional<TableDef> PostgresCatalog::lookUp(const Name& name) const {
    // r, v, m, p and f: tables, views, materialized views, partitioned tables and foreign tables.
    const db::PgResultPtr found = relation(name, "rvmpf");
    if (!found) {
        return std::nullopt;
    }
    TableDef table;
    table.storageName = db::quoteIdentifier(text(found.get(), 0, 0)) + "." +
                        db::quoteIdentifier(text(found.get(), 0, 1));
    // Materialized views count as views along with plain ones.
    table.isView = text(found.get(), 0, 3) == "v" || text(found.get(), 0, 3) == "m";
    // Columns are read by the relation's oid, field 2 of the row found.
    const db::PgResultPtr columns = connection_.run(kColumnsSql, {text(found.get(), 0, 2)});
    // Filled here so that columnName can map Oracle names back to the server's, including names
    // that are not folded.
    auto& names = columns_[table.storageName];
    for (int row = 0; row < PQntuples(columns.get()); ++row) {
        const std::string server = text(columns.get(), row, 0);
        const std::string column = oracleName(server);
        names[column] = server;
        table.columns.push_back(
            {column, sqlTypeOfCategory(text(columns.get(), row, 1), text(columns.get(), row, 2))});
        if (text(columns.get(), row, 3) == "t") {
            table.primaryKey = column;
        }
    }
    return table;
}

std::string PostgresCatalog::columnName(const std::string& storageName,
                                        const std::string& column) const {
    const auto table = columns_.find(storageName);
    if (table != columns_.end()) {
        if (const auto it = table->second.find(column); it != table->second.end()) {
            return it->second;
        }
    }
    // A table not looked up, or a column not in it, falls back to case folding.
    return serverName(column);
}

const RoutineRegistry& PostgresCatalog::routines() const {
    // Read lazily on first use and kept until forget.
    if (!routines_) {
        readRoutines();
    }
    return *routines_;
}

void PostgresCatalog::readRoutines() const {
    // Resets both the registry and the call table, so that they describe the same read.
    routines_.emplace();
    calls_.clear();
    const db::PgResultPtr found = connection_.run(kRoutinesSql);
    for (int row = 0; row < PQntuples(found.get()); ++row) {
        const std::string schema = text(found.get(), row, 0);
        const std::string function = text(found.get(), row, 1);
        std::string dotted = function;
        // Two underscores mark a package: pkg__get becomes pkg.get, so a function app.pkg__get is
        // the routine APP.PKG.GET.
        for (auto at = dotted.find("__"); at != std::string::npos; at = dotted.find("__", at + 1)) {
            dotted.replace(at, 2, ".");
        }
        const bool procedure = text(found.get(), row, 2) == "p";
        const std::string typeName = text(found.get(), row, 4);
        Routine routine;
        routine.name = oracleName(schema) + "." + oracleName(dotted);
        // Procedures and void functions have no return type, which is how a Routine marks a
        // procedure.
        routine.returnType = procedure || typeName == "void"
                                 ? SqlType::Unknown
                                 : sqlTypeOfCategory(text(found.get(), row, 3), typeName);
        std::vector<SqlType> arguments;
        // Each argument comes from the query's aggregate as 'category:type', in argument order.
        for (const auto& argument : db::splitLines(commaLines(text(found.get(), row, 5)))) {
            const auto colon = argument.find(':');
            arguments.push_back(
                sqlTypeOfCategory(argument.substr(0, colon), argument.substr(colon + 1)));
        }
        // Keyed in upper case, as routineCall looks it up, and called by the server's own quoted
        // name; for an overloaded name, the row read last wins.
        calls_[db::toUpperAscii(routine.name)] = {
            db::quoteIdentifier(schema) + "." + db::quoteIdentifier(function), procedure,
            std::move(arguments)};
        routines_->add(std::move(routine));
    }
}

PostgresNames::RoutineCall PostgresCatalog::routineCall(const std::string& routineName) const {
    routines();
    const auto it = calls_.find(db::toUpperAscii(routineName));
    // An unknown routine gives the name as given, as a function, with no argument types.
    return it == calls_.end() ? RoutineCall{routineName, false} : it->second;
}

void PostgresCatalog::forget() {
    // Clears the table and column caches along with the routine read, so that all of them are read
    // again together.
    tables_.clear();
    columns_.clear();
    routines_.reset();
    calls_.clear();
}

}  // namespace oracle
