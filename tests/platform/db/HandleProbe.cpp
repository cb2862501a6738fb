// A plug-in module in miniature, built as the shipping module is: loaded with
// dlopen, every symbol hidden but its export (handle_probe.map). It adopts a
// handle its host lends, in the default session, and runs a statement on it.

#include <exception>
#include <string>

#include "platform/db/Database.h"

// "" when the statement ran, else the error.
extern "C" const char* probe_run(void* handle, const char* sql) {
    static std::string error;
    error.clear();
    try {
        db::Database database;
        database.adoptHandle(static_cast<db::DatabaseHandle*>(handle));
        database.connection().prepare(sql)->execute();
    } catch (const std::exception& e) {
        error = e.what();
    }
    return error.c_str();
}
