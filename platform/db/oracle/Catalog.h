#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Ast.h"

namespace oracle {

struct TableDef {
    std::string storageName;  // the back end's name of the table or view
    std::vector<ColumnDef> columns;
    std::string primaryKey;  // the column of a single-column primary key, if any
};

// The tables and views a statement may name. A two-part name is schema and
// table; a one-part name is looked up as it stands and then in any schema.
class Catalog {
public:
    virtual ~Catalog() = default;
    virtual std::optional<TableDef> findTable(const Name& name) const = 0;
};

}  // namespace oracle
