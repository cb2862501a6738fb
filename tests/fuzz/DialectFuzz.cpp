// Any text as an Oracle statement on an empty stand-in plant: the dialect either
// runs it or refuses it with an engine error, and never crashes, hangs or throws
// anything else.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include <sqlite3.h>

#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Query.h"
#include "standin/Schema.h"
#include "standin/Standin.h"

namespace {

db::Database* database = nullptr;

std::string makePlant() {
    const auto path = std::filesystem::temp_directory_path() /
                      ("vorda-dialect-fuzz-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(path);
    sqlite3* raw = nullptr;
    sqlite3_open(path.c_str(), &raw);
    standin::createSchema(raw);
    sqlite3_close(raw);
    return path.string();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    standin::installStandin();
    static db::Database plant;
    plant.setDatabaseName("Fuzz");
    plant.setParams({"SERVER NAME=" + makePlant()});
    database = &plant;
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
