#pragma once

struct sqlite3;

namespace oracle {

// ora_listagg(value, delimiter, order, key...): LISTAGG(value, delimiter) WITHIN
// GROUP (ORDER BY key...), as an aggregate and as a window function. `order` is
// a text with 'D' (distinct values only) or '-' first, then for each key 'A' or
// 'D' (ascending, descending) and 'F' or 'L' (nulls first, last). Null values are
// left out; a result longer than a VARCHAR2's 4,000 bytes is ORA-01489.
void registerListAggregate(sqlite3* db);

}  // namespace oracle
