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
        sqlite3_close(raw_);
        std::filesystem::remove(path_);
    }

    db::EngineSession& session() { return session_; }
    const std::string& name() const { return name_; }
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
          session_(name_) {
        standin::installStandin();
        const auto settings = standin::writeDemoDatabase(path_.string(), {boxes, 3});
        sqlite3_open(path_.c_str(), &raw_);
        database_.setDatabaseName(name_);
        database_.setParams({"SERVER NAME=" + path_.string(), "USER NAME=GERENTE",
                             "PASSWORD=" + settings.demoUsersPassword});
        auto nls = std::make_unique<db::Query>(session_);
        nls->setDatabaseName(name_);
        nls->sql().add("BEGIN VORDA.SET_NLS_PARAMETERS; END;");
        nls->execSQL();
    }

    std::filesystem::path path_;
    std::string name_;
    db::EngineSession session_;
    db::Database database_{session_};
    sqlite3* raw_ = nullptr;
};
