/*
 * Turns an analysed Oracle schema statement (create, drop, add columns or comment) into the
 * PostgreSQL statements that carry it out. postgresSchemaSteps builds a SchemaWriter over the
 * statement's SchemaChange and the caller's SchemaParts, which renders values, conditions and view
 * queries. The writer appends SQL strings to a steps vector in the order they must run. Names pass
 * through serverName and quoteIdentifier, and Oracle declared types map onto PostgreSQL column
 * types. Statement kinds other than the four handled yield an empty list.
 */
#include "PostgresSchema.h"

#include <cmath>
#include <cstdio>

#include "PostgresCatalog.h"
#include "platform/db/SqlText.h"
#include "platform/db/oracle/DeclaredType.h"
#include "platform/db/oracle/SequenceBounds.h"
#include "platform/db/oracle/StatementShape.h"
#include "platform/db/oracle/SyntaxError.h"

namespace oracle {

namespace {

using db::quoteIdentifier;
using db::quoteText;

// Every unsupported construct surfaces as a SyntaxError, so callers handle it like a parse
// failure.
[[noreturn]] void unsupported(const std::string& what) {
    throw SyntaxError("Unsupported on PostgreSQL: " + what);
}

std::string serverColumn(const std::string& oracleColumn) {
    return quoteIdentifier(serverName(oracleColumn));
}

// A Number with a size keeps precision and scale, so NUMBER(10,2) becomes numeric(10,2), while
// size 0 means unbounded numeric. DATE keeps no fractional seconds, hence timestamp(0). Any name
// not matched here becomes text.
std::string columnType(const DeclaredType& d) {
    if (d.kind == DeclaredType::Kind::Number) {
        return d.size ? "numeric(" + std::to_string(d.size) + "," + std::to_string(d.scale) + ")"
                      : "numeric";
    }
    if (d.name == "FLOAT") {
        return "numeric";
    }
    if (d.name == "DATE") {
        return "timestamp(0)";
    }
    if (d.name == "TIMESTAMP") {
        return "timestamp";
    }
    if (d.name == "BLOB" || d.name == "RAW") {
        return "bytea";
    }
    return "text";  // VARCHAR2, NVARCHAR2, CHAR, CLOB
}

// A text column refuses a value longer than its size with Oracle's error, which
// names the column.
std::string sizeCheck(const DeclaredType& d, const std::string& column, const Name& table) {
    // Only text columns with a nonzero size get a check; every other column gets an empty suffix.
    if (d.kind != DeclaredType::Kind::Text || d.size == 0) {
        return "";
    }
    // The boolean says whether the size counts characters rather than bytes. The last argument is
    // the quoted TABLE.COLUMN name as a text literal, for the error message.
    return " CHECK (vorda_oracle.fits(" + serverColumn(column) + ", " + std::to_string(d.size) +
           ", " + (d.inCharacters ? "true" : "false") + ", " +
           quoteText(quotedColumnName(joinName(table) + "." + column)) + "))";
}

const char* objectWord(SchemaObject object) {
    switch (object) {
        case SchemaObject::Table:
            return "TABLE";
        case SchemaObject::View:
            return "VIEW";
        case SchemaObject::Index:
            return "INDEX";
        case SchemaObject::Sequence:
            return "SEQUENCE";
    }
    // Reached only for a value outside the listed enumerators.
    return "";
}

class SchemaWriter {
public:
    SchemaWriter(const SchemaChange& change, const SchemaParts& parts)
        : change_(change), parts_(parts) {}

    void create(std::vector<std::string>& steps) const {
        const std::string name = serverObjectName(change_.name);
        switch (change_.object) {
            case SchemaObject::Table: {
                std::string sql = "CREATE TABLE " + name + " (";
                for (std::size_t i = 0; i < change_.columns.size(); ++i) {
                    sql += (i ? ", " : "") + columnDefinition(change_.columns[i]);
                }
                for (const auto& constraint : change_.constraints) {
                    sql += ", " + constraintSql(constraint);
                }
                steps.push_back(sql + ")");
                break;
            }
            case SchemaObject::View:
                // PostgreSQL's own view replacement cannot change a view's columns, so OR REPLACE
                // is written as a drop followed by a plain create.
                if (change_.orReplace) {
                    steps.push_back("DROP VIEW IF EXISTS " + name);
                }
                steps.push_back("CREATE VIEW " + name + " AS " + parts_.query(*change_.query));
                break;
            case SchemaObject::Index:
                steps.push_back(createIndex());
                break;
            case SchemaObject::Sequence:
                steps.push_back(createSequence(name));
                break;
        }
    }

    void addColumns(std::vector<std::string>& steps) const {
        // Existing objects are addressed by storageName, while create builds the name from
        // change_.name. All columns go into one statement, e.g. two columns give "ALTER TABLE t
        // ADD COLUMN a ..., ADD COLUMN b ...".
        std::string sql = "ALTER TABLE " + change_.storageName;
        for (std::size_t i = 0; i < change_.columns.size(); ++i) {
            sql += (i ? ", " : " ") + std::string("ADD COLUMN ") +
                   columnDefinition(change_.columns[i]);
        }
        steps.push_back(sql);
    }

    void drop(std::vector<std::string>& steps) const {
        steps.push_back(std::string("DROP ") + objectWord(change_.object) + " " +
                        change_.storageName);
    }

    // An empty comment removes the comment, as in Oracle.
    void comment(std::vector<std::string>& steps) const {
        const std::string text = change_.comment.empty() ? "NULL" : quoteText(change_.comment);
        if (change_.column.empty()) {
            steps.push_back("COMMENT ON TABLE " + change_.storageName + " IS " + text);
            return;
        }
        steps.push_back("COMMENT ON COLUMN " + change_.storageName + "." +
                        serverColumn(change_.column) + " IS " + text);
    }

private:
    // The default is rendered through parts_.value with the column's type, then the column
    // constraints follow. The size check comes last.
    std::string columnDefinition(const ColumnDefinition& column) const {
        const DeclaredType type = declaredType(column.declaredType);
        std::string sql = serverColumn(column.name) + " " + columnType(type);
        if (column.defaultValue) {
            sql += " DEFAULT " + parts_.value(*column.defaultValue, column.type);
        }
        for (const auto& constraint : column.constraints) {
            sql += " " + constraintSql(constraint);
        }
        return sql + sizeCheck(type, column.name, change_.name);
    }

    std::string constraintSql(const Constraint& c) const {
        // constraintClause receives three renderers: columns through serverColumn, stored names
        // unchanged, and conditions through parts_.condition.
        return constraintClause(
            c, {serverColumn, [](const std::string& stored) { return stored; }, parts_.condition});
    }

    // PostgreSQL keeps an index in its table's schema.
    std::string createIndex() const {
        const std::string& table = change_.tableSource->storageName;
        // A two-part index name is accepted only when its schema prefixes the table's storage
        // name. The index itself is created under its last part alone.
        if (change_.name.size() == 2 &&
            !table.starts_with(quoteIdentifier(serverName(change_.name[0])) + ".")) {
            unsupported("an index in another schema than its table's");
        }
        std::string keys;
        for (const auto& key : change_.keys) {
            // Each key is parenthesised so that any expression, not just a column, is valid.
            keys += (keys.empty() ? "" : ", ") + std::string("(") + parts_.condition(*key.expr) +
                    ")" + (key.descending ? " DESC" : "");
        }
        return std::string("CREATE ") + (change_.unique ? "UNIQUE " : "") + "INDEX " +
               serverColumn(change_.name.back()) + " ON " + table + " (" + keys + ")";
    }

    // Oracle's bounds past those of the server's sequences are the server's own.
    std::string createSequence(const std::string& name) const {
        const SequenceOptions& o = change_.sequence;
        const auto [minValue, maxValue, start] = sequenceBounds(o);
        // Just under bigint's limit of about 9.22E18. Start or increment beyond it is refused,
        // while bounds beyond it become NO MINVALUE or NO MAXVALUE.
        constexpr double kLargest = 9.2e18;
        if (std::fabs(start) > kLargest || std::fabs(o.increment) > kLargest) {
            unsupported("a sequence past 9.2E18");
        }
        const auto whole = [](double value) {
            char text[32];
            // %.0f prints a whole number without an exponent, e.g. 1e6 gives "1000000".
            std::snprintf(text, sizeof text, "%.0f", value);
            return std::string(text);
        };
        return "CREATE SEQUENCE " + name + " AS bigint INCREMENT BY " + whole(o.increment) +
               (minValue < -kLargest ? " NO MINVALUE" : " MINVALUE " + whole(minValue)) +
               (maxValue > kLargest ? " NO MAXVALUE" : " MAXVALUE " + whole(maxValue)) +
               " START WITH " + whole(start) + (o.cycle ? " CYCLE" : " NO CYCLE");
    }

    const SchemaChange& change_;
    const SchemaParts& parts_;
};

}  // namespace

// Joins the quoted parts with dots, e.g. a schema and a table give "schema"."table" after
// serverName.
std::string serverObjectName(const Name& name) {
    std::string sql;
    for (const auto& part : name) {
        sql += (sql.empty() ? "" : ".") + serverColumn(part);
    }
    return sql;
}

std::vector<std::string> postgresSchemaSteps(const Statement& statement, const SchemaParts& parts) {
    // Dereferences statement.schema, so every statement passed here must carry a schema change.
    const SchemaWriter writer(*statement.schema, parts);
    std::vector<std::string> steps;
    switch (statement.kind) {
        case StatementKind::Create:
            writer.create(steps);
            break;
        case StatementKind::Drop:
            writer.drop(steps);
            break;
        case StatementKind::AlterTableAdd:
            writer.addColumns(steps);
            break;
        case StatementKind::Comment:
            writer.comment(steps);
            break;
        default:
            break;
    }
    return steps;
}

}  // namespace oracle
