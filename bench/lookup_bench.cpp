// Opening the look-up dialog over 1,000 and 100,000 rows: time until the first
// rows are painted, and how many rows were read from the database to get there.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QTimer>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "lookup/C_PesquisaGlobal5.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataGrid.h"
#include "tests/support/StandinFile.h"

namespace {

// Reads the VmRSS line of /proc/self/status; the number starts after the six characters of
// "VmRSS:", and strtol skips the spaces before it. The value is in kilobytes, and it is 0 when no
// such line is found.
long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return 0;
}

// A stand-in plant with `rows` manifests, logged in as "Data_Base".
class Manifests {
public:
    explicit Manifests(long rows)
        : path_(std::filesystem::temp_directory_path() /
                ("vorda-lookup-" + std::to_string(rows) + ".db")) {
        std::filesystem::remove(path_);
        const auto secrets = makeStandinFile(path_.string());
        sqlite3* raw = nullptr;
        sqlite3_open(path_.c_str(), &raw);
        // Inserts manifests numbered 1 to `rows`; the date cycles through 90 values and the plate
        // through 9,999 values.
        const std::string fill =
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
            std::to_string(rows) +
            ") INSERT INTO \"VORDA_VEN.ROMANEIO\" SELECT i, 1, 45000 + i % 90, 'PLC' || (i % "
            "9999), 'L', NULL,"
            " NULL, 1 FROM n";
        sqlite3_exec(raw, fill.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(raw);
        database_.setDatabaseName("Data_Base");
        database_.setParams({"SERVER NAME=" + path_.string(), "USER NAME=GERENTE",
                             "PASSWORD=" + secrets.demoUsersPassword});
    }
    // Closes the connection before deleting the file it has open.
    ~Manifests() {
        database_.close();
        std::filesystem::remove(path_);
    }

private:
    std::filesystem::path path_;
    db::Database database_;
};

void OpenLookupToFirstPaint(benchmark::State& state) {
    Manifests plant(state.range(0));
    TF_PesquisaGlobal5 dialog;
    std::size_t fetched = 0;
    long growth = 0;
    for (auto _ : state) {
        const long before = residentKilobytes();
        const auto start = std::chrono::steady_clock::now();
        double seconds = 0;
        // The timer is queued before Open and fires from the event loop that Open runs. The
        // lambda's reject() ends the dialog, so seconds, fetched and growth are set before Open
        // returns.
        QTimer::singleShot(0, [&] {
            // grab() paints the grid's viewport at once, so the clock stops after the first rows
            // are drawn.
            dialog.DBGrid1->viewport()->grab();  // the first rows painted
            seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            fetched = dialog.Query->fetchedCount();
            growth = residentKilobytes() - before;
            dialog.reject();
        });
        dialog.Open(
            "SELECT ROM.SEQUENCIAL_ROMANEIO \"Romaneio\", TRUNC(ROM.DATA) \"Data\", "
            "ROM.PLACA_VEICULO"
            " \"Placa\" FROM VORDA_VEN.ROMANEIO ROM ORDER BY 1 DESC",
            1, 3, 1, pgStyle::pgWordSearch, "");
        // Manual time: only the span from before Open to the first paint counts, not the dialog's
        // closing.
        state.SetIterationTime(seconds);
    }
    // These counters keep only the last iteration's values.
    state.counters["rows_read"] = static_cast<double>(fetched);
    state.counters["rss_growth_kb"] = static_cast<double>(growth);
}
BENCHMARK(OpenLookupToFirstPaint)
    ->Arg(1000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The last argument 0 keeps any platform already set; offscreen lets the dialog run with no
    // display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ui::Application application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
