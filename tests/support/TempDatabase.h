#pragma once

#include <sqlite3.h>

#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

// A database file in the temporary folder, built from a script and removed when
// the test ends.
class TempDatabase {
public:
    explicit TempDatabase(const std::string& script = {}) {
        static int counter = 0;
        path_ =
            std::filesystem::temp_directory_path() /
            ("vorda-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".db");
        std::filesystem::remove(path_);
        sqlite3* raw = nullptr;
        if (sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK) {
            throw std::runtime_error("cannot create " + path_.string());
        }
        char* error = nullptr;
        if (sqlite3_exec(raw, script.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::string message = error ? error : "?";
            sqlite3_free(error);
            sqlite3_close(raw);
            throw std::runtime_error("fixture script failed: " + message);
        }
        sqlite3_close(raw);
    }
    ~TempDatabase() { std::filesystem::remove(path_); }
    TempDatabase(const TempDatabase&) = delete;
    TempDatabase& operator=(const TempDatabase&) = delete;

    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};
