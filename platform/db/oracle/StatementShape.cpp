/*
 * Fills a TranslatedStatement for the statements every back end writes alike: transaction ends,
 * savepoints and schema statements. It also writes table constraints' SQL through naming functions
 * the caller supplies.
 */
#include "StatementShape.h"

#include "SyntaxError.h"
#include "platform/db/SqlText.h"

namespace oracle {

void endTransaction(const Statement& s, const std::string& nothing, db::TranslatedStatement& out) {
    // The no-op step is all that runs; endsTransaction tells the caller to commit or roll back,
    // and any kind but Commit rolls back.
    out.steps.push_back(nothing);
    out.returnsRows = false;
    out.endsTransaction =
        s.kind == StatementKind::Commit ? db::TransactionEnd::Commit : db::TransactionEnd::Rollback;
}

void markTransaction(const Statement& s, db::TranslatedStatement& out) {
    // Any kind other than Savepoint is written as ROLLBACK TO.
    out.steps.push_back((s.kind == StatementKind::Savepoint ? "SAVEPOINT " : "ROLLBACK TO ") +
                        db::quoteIdentifier(s.savepoint));
    out.returnsRows = false;
    out.keepsTransactionOpen = true;
}

void standAlone(std::vector<std::string> steps, bool bindsParameters,
                db::TranslatedStatement& out) {
    if (bindsParameters) {
        // Throws before out is touched.
        throw SyntaxError("ORA-01027: bind variables not allowed for data definition operations");
    }
    out.steps = std::move(steps);
    out.returnsRows = false;
    out.atomic = true;
    out.endsTransaction = db::TransactionEnd::Commit;
}

namespace {

std::string columnList(const std::vector<std::string>& columns, const ConstraintNames& names) {
    std::string sql;
    for (const auto& column : columns) {
        // Columns A and B give the text ' (A, B)' in names.column's spelling; an empty list gives
        // nothing, not '()'.
        sql += (sql.empty() ? " (" : ", ") + names.column(column);
    }
    return sql.empty() ? sql : sql + ")";
}

}  // namespace

std::string constraintClause(const Constraint& c, const ConstraintNames& names) {
    std::string sql = c.name.empty() ? "" : "CONSTRAINT " + names.column(c.name) + " ";
    switch (c.kind) {
        case ConstraintKind::NotNull:
            return sql + "NOT NULL";
        case ConstraintKind::PrimaryKey:
            return sql + "PRIMARY KEY" + columnList(c.columns, names);
        case ConstraintKind::Unique:
            return sql + "UNIQUE" + columnList(c.columns, names);
        case ConstraintKind::Check:
            return sql + "CHECK (" + names.condition(*c.check) + ")";
        case ConstraintKind::ForeignKey:
            // A column's own REFERENCES clause has no columns, so FOREIGN KEY is left out; ON
            // DELETE takes its action as written.
            if (!c.columns.empty()) {
                sql += "FOREIGN KEY" + columnList(c.columns, names) + " ";
            }
            return sql + "REFERENCES " + names.table(c.referencedStorage) +
                   columnList(c.referencedColumns, names) +
                   (c.onDelete.empty() ? "" : " ON DELETE " + c.onDelete);
    }
    // Reached only by a kind outside the enumeration, and then gives just the name part.
    return sql;
}

}  // namespace oracle
