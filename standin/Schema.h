#pragma once

struct sqlite3;

namespace standin {

// Creates every table and view of the stand-in plant database in an empty SQLite
// database. Tables of a schema are stored as "SCHEMA.TABLE".
void createSchema(sqlite3* raw);
// The indexes on the join and filter columns; cheaper to build after bulk loads.
void createIndexes(sqlite3* raw);

}  // namespace standin
