#pragma once

// What every SQL function of the dialect does with SQLite's arguments, results
// and errors.

#include <sqlite3.h>

#include <cassert>
#include <cmath>
#include <exception>
#include <string>

#include "platform/db/EngineError.h"
#include "platform/db/SqliteDriver.h"

namespace oracle::calls {

// The functions are registered on a connection's own handle with the connection
// as their data, so it outlives every call.
inline db::SqliteConnection& connectionOf(sqlite3_context* context) {
    auto* connection = static_cast<db::SqliteConnection*>(sqlite3_user_data(context));
    assert(connection && "registered with its connection");
    return *connection;
}

// The value's text as SQLite converts it; empty for null.
inline std::string rawText(sqlite3_value* value) {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_value_bytes(value))) : "";
}

// A whole number as an integer, so that it reads back as one.
inline void resultNumber(sqlite3_context* context, double value) {
    if (std::nearbyint(value) == value && std::fabs(value) < 9e15) {
        sqlite3_result_int64(context, static_cast<sqlite3_int64>(value));
    } else {
        sqlite3_result_double(context, value);
    }
}

// Runs a function body; an exception becomes the statement's error.
template <typename Body>
void guarded(sqlite3_context* context, Body&& body) {
    try {
        body();
    } catch (const std::exception& error) {
        sqlite3_result_error(context, error.what(), -1);
    }
}

// Registers a scalar function on the connection's handle, the connection as its
// data; a deterministic one may be factored out of loops by SQLite.
inline void registerFunction(db::SqliteConnection& connection, const char* name, int arity,
                             bool deterministic,
                             void (*body)(sqlite3_context*, int, sqlite3_value**)) {
    const int flags = SQLITE_UTF8 | (deterministic ? SQLITE_DETERMINISTIC : 0);
    if (sqlite3_create_function_v2(connection.raw(), name, arity, flags, &connection, body, nullptr,
                                   nullptr, nullptr) != SQLITE_OK) {
        throw db::EngineError(std::string("cannot register ") + name + ": " +
                              sqlite3_errmsg(connection.raw()));
    }
}

}  // namespace oracle::calls
