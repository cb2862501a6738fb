// Any text as an Oracle statement on an empty stand-in plant: the dialect either
// runs it or refuses it with an engine error, and never crashes, hangs or throws
// anything else.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#include <sqlite3.h>

#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Query.h"
#include "standin/Schema.h"
#include "standin/Standin.h"

namespace {

// The empty plant, in a file of this process's own that goes with the process:
// a run in fork mode starts a process for each of its jobs, hundreds in an hour.
// (A process that dies of a crash or a timeout leaves its file, named by its id.)
class Plant {
public:
    Plant()
        : path_(std::filesystem::temp_directory_path() /
                ("vorda-dialect-fuzz-" + std::to_string(::getpid()) + ".db")) {
        std::filesystem::remove(path_);
        sqlite3* raw = nullptr;
        sqlite3_open(path_.c_str(), &raw);
        standin::createSchema(raw);
        sqlite3_close(raw);
        database_.setDatabaseName("Fuzz");
        database_.setParams({"SERVER NAME=" + path_.string()});
    }

    ~Plant() {
        database_.close();
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
        std::filesystem::remove(path_.string() + "-journal", ignored);
    }

    Plant(const Plant&) = delete;
    Plant& operator=(const Plant&) = delete;

private:
    std::filesystem::path path_;
    db::Database database_;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    standin::installStandin();
    static Plant plant;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 16384) {
        return -1;  // statements, not documents
    }
    const std::string sql(reinterpret_cast<const char*>(data), size);
    db::Query query;
    query.setDatabaseName("Fuzz");
    try {
        query.sql().setText(sql);
        for (auto& param : query.params()) {
            param.setText("1");
        }
        query.openOrExec();
    } catch (const db::EngineError&) {
    }
    return 0;
}
