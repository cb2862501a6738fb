#pragma once

#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/db/PostgresDriver.h"
#include "platform/db/oracle/Catalog.h"
#include "platform/db/oracle/Routines.h"

namespace oracle {

// How the statements of the PostgreSQL back end name what the catalogue found.
class PostgresNames {
public:
    virtual ~PostgresNames() = default;
    // The server's name of a column of a table or view (TableDef::storageName).
    virtual std::string columnName(const std::string& storageName,
                                   const std::string& column) const = 0;
    // The server's function of a routine, schema-qualified and quoted; whether it
    // is a procedure (run by CALL).
    struct RoutineCall {
        std::string function;
        bool procedure = false;
        std::vector<SqlType> arguments;  // the types its arguments are converted to
    };
    virtual RoutineCall routineCall(const std::string& routineName) const = 0;
};

// Oracle's names of the server's catalogue. Oracle folds unquoted names to upper
// case and PostgreSQL to lower case, so a name all in lower case on the server is
// the same name all in upper case in Oracle ("vorda_ven"."pedido" is
// VORDA_VEN.PEDIDO); any other name is taken as it is written. A routine is a
// function or procedure outside the server's and extensions' own: schema.f is
// SCHEMA.F, schema.package__f (two underscores) SCHEMA.PACKAGE.F.
class PostgresCatalog : public Catalog, public PostgresNames {
public:
    explicit PostgresCatalog(db::PostgresConnection& connection);

    std::optional<TableDef> findTable(const Name& name) const override;
    std::optional<std::string> findIndex(const Name& name) const override;
    std::optional<std::string> findSequence(const Name& name) const override;
    std::string columnName(const std::string& storageName,
                           const std::string& column) const override;
    RoutineCall routineCall(const std::string& routineName) const override;

    // The routines of the database, read once.
    const RoutineRegistry& routines() const;
    // Forgets what was read: tables and routines are read again when next named.
    void forget();

private:
    // The one relation of one of the kinds (pg_class.relkind) that a name names.
    db::PgResultPtr relation(const Name& name, const std::string& kinds) const;
    std::optional<std::string> findRelation(const Name& name, const std::string& kinds) const;
    std::optional<TableDef> lookUp(const Name& name) const;
    void readRoutines() const;

    db::PostgresConnection& connection_;
    mutable std::unordered_map<std::string, std::optional<TableDef>> tables_;
    // storage name -> Oracle column name -> the server's column name
    mutable std::map<std::string, std::map<std::string, std::string>> columns_;
    mutable std::optional<RoutineRegistry> routines_;
    mutable std::map<std::string, RoutineCall> calls_;
};

// A name part as the server writes it, and back.
std::string serverName(const std::string& oracleName);
std::string oracleName(const std::string& serverName);

}  // namespace oracle
