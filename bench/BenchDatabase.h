#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "standin/DemoData.h"
#include "standin/Schema.h"
#include "standin/Standin.h"

// Demo plants of a given size, generated once per run in the temporary folder and
// opened through the engine as GERENTE.
class BenchDatabase {
public:
    static BenchDatabase& of(long boxes) {
        auto& entry = cache()[boxes];
        if (!entry) {
            entry.reset(new BenchDatabase(boxes));
        }
        return *entry;
    }

    // Before static destruction, which would outlive the engine's own statics.
    static void closeAll() { cache().clear(); }

    ~BenchDatabase() {
        database_.close();
        plainDatabase_.close();
        sqlite3_close(raw_);
        std::filesystem::remove(path_);
    }

    db::EngineSession& session() { return session_; }
    const std::string& name() const { return name_; }
    // The connection of name(): the dialect's functions and the driver's memory
    // settings are on its handle.
    db::Connection& connection() { return database_.connection(); }
    // The same plant through a connection with SQLite's own memory settings
    // (no memory-mapped I/O, a 2,000 KiB page cache), to compare with ours.
    const std::string& nameWithSqliteDefaults() const { return plainName_; }
    sqlite3* raw() { return raw_; }

private:
    static std::map<long, std::unique_ptr<BenchDatabase>>& cache() {
        static std::map<long, std::unique_ptr<BenchDatabase>> databases;
        return databases;
    }

    explicit BenchDatabase(long boxes)
        : path_(std::filesystem::temp_directory_path() /
                ("vorda-bench-" + std::to_string(boxes) + ".db")),
          name_("Bench" + std::to_string(boxes)),
          plainName_("BenchSqliteDefaults" + std::to_string(boxes)),
          session_(name_) {
        standin::installStandin();
        const auto settings = standin::writeDemoDatabase(path_.string(), {boxes, 3});
        sqlite3_open(path_.c_str(), &raw_);
        database_.setDatabaseName(name_);
        database_.setParams({"SERVER NAME=" + path_.string(), "USER NAME=GERENTE",
                             "PASSWORD=" + settings.demoUsersPassword});
        plainDatabase_.setDatabaseName(plainName_);
        plainDatabase_.setParams({"SERVER NAME=" + path_.string(), "USER NAME=GERENTE",
                                  "PASSWORD=" + settings.demoUsersPassword, "MMAP SIZE=0",
                                  "CACHE SIZE=2000"});
        for (const std::string& name : {name_, plainName_}) {
            db::Query nls(session_);
            nls.setDatabaseName(name);
            nls.sql().add("BEGIN VORDA.SET_NLS_PARAMETERS; END;");
            nls.execSQL();
        }
    }

    std::filesystem::path path_;
    std::string name_;
    std::string plainName_;
    db::EngineSession session_;
    db::Database database_{session_};
    db::Database plainDatabase_{session_};
    sqlite3* raw_ = nullptr;
};
