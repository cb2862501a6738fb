#pragma once

#include <sqlite3.h>

#include <stdexcept>
#include <string>

#include "standin/DemoData.h"
#include "standin/Schema.h"
#include "standin/Standin.h"

// Turns an empty database file into a stand-in plant with the given rows and
// the logins; returns the generated secrets.
inline standin::DeploymentSettings makeStandinFile(const std::string& path,
                                                   const std::string& rows = {}) {
    standin::installStandin();
    sqlite3* raw = nullptr;
    if (sqlite3_open(path.c_str(), &raw) != SQLITE_OK) {
        throw std::runtime_error("cannot open " + path);
    }
    standin::createSchema(raw);
    char* error = nullptr;
    if (!rows.empty() && sqlite3_exec(raw, rows.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "?";
        sqlite3_free(error);
        sqlite3_close(raw);
        throw std::runtime_error("fixture rows: " + message);
    }
    auto settings = standin::createLogins(raw, path);
    sqlite3_close(raw);
    return settings;
}
