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
    bool isView = false;
};

// The dialect's own dictionary tables, by their back end names: what the back end
// cannot keep itself.
inline constexpr const char* kSequences = "SYS.ALL_SEQUENCES";
inline constexpr const char* kTableComments = "SYS.ALL_TAB_COMMENTS";
inline constexpr const char* kColumnComments = "SYS.ALL_COL_COMMENTS";
inline constexpr const char* kViewColumnTypes = "SYS.VIEW_COLUMN_TYPES";

// The tables, views, indexes and sequences a statement may name. A two-part name
// is schema and object; a one-part name is looked up as it stands and then in
// any schema. The back end's name of an object is its name's parts joined by ".".
class Catalog {
public:
    virtual ~Catalog() = default;
    virtual std::optional<TableDef> findTable(const Name& name) const = 0;
    // The back end's name of an index or a sequence; nothing when there is none.
    virtual std::optional<std::string> findIndex(const Name& name) const = 0;
    virtual std::optional<std::string> findSequence(const Name& name) const = 0;
};

}  // namespace oracle
