// The report statements for one manifest, one movement day and one movement month
// on demo plants of 10,000 and 1,000,000 boxes, on the embedded SQLite file and on
// a PostgreSQL server, side by side; at the end a table of PostgreSQL's times over
// SQLite's. The server is the one of VORDA_BENCH_POSTGRES (a superuser's
// postgresql:// URI; `make bench` starts a throwaway cluster). Its connection
// keeps the driver's default number of prepared statements unless
// VORDA_BENCH_PREPARED_STATEMENTS gives another (0: none, every run planned anew).
//
// Times are wall-clock, the server's work included. Each statement's first run on
// its connection, which translates, prepares and plans it, is timed apart
// (first_ms) before the runs that re-use it.

#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "BenchDatabase.h"
#include "ReportQuery.h"
#include "standin/PostgresCopy.h"
#include "standin/StandinPostgres.h"

namespace {

// The same plant as BenchDatabase's file, copied into a database of the server
// and opened through the engine as GERENTE.
class ServerPlant {
public:
    static ServerPlant* of(long boxes) {
        const char* admin = std::getenv("VORDA_BENCH_POSTGRES");
        if (!admin || !*admin) {
            return nullptr;
        }
        auto& entry = cache()[boxes];
        if (!entry) {
            entry.reset(new ServerPlant(admin, boxes));
        }
        return entry.get();
    }
    static void closeAll() { cache().clear(); }

    db::EngineSession& session() { return session_; }
    const std::string& name() const { return name_; }

private:
    static std::map<long, std::unique_ptr<ServerPlant>>& cache() {
        static std::map<long, std::unique_ptr<ServerPlant>> plants;
        return plants;
    }

    ServerPlant(const std::string& admin, long boxes)
        : name_("ServerBench" + std::to_string(boxes)), session_(name_) {
        const std::string database = "vorda_bench_" + std::to_string(boxes);
        const std::string uri = admin.substr(0, admin.rfind('/') + 1) + database;
        PGconn* server = PQconnectdb(admin.c_str());
        standin::runOnServer(server, "DROP DATABASE IF EXISTS " + database + " WITH (FORCE)");
        standin::runOnServer(server, "CREATE DATABASE " + database);
        PQfinish(server);
        standin::DeploymentSettings settings;
        settings.password = "bench-admin";
        settings.rolePassword = "BENCHROLE";
        settings.demoUsersPassword = "bench-demo";
        PGconn* to = PQconnectdb(uri.c_str());
        standin::loadIntoPostgres(BenchDatabase::of(boxes).raw(), to, settings);
        standin::runOnServer(to, "ANALYZE");
        PQfinish(to);
        database_.setDatabaseName(name_);
        db::ParameterList parameters{"SERVER NAME=" + uri, "USER NAME=GERENTE",
                                     "PASSWORD=" + settings.demoUsersPassword};
        if (const char* prepared = std::getenv("VORDA_BENCH_PREPARED_STATEMENTS")) {
            parameters.add(std::string("PREPARED STATEMENTS=") + prepared);
        }
        database_.setParams(parameters);
        db::Query nls(session_);
        nls.setDatabaseName(name_);
        // GERENTE reaches the plant through the role that its password enables.
        nls.sql().add("SET ROLE VORDA_USER IDENTIFIED BY \"" + settings.rolePassword + "\"");
        nls.execSQL();
        nls.sql().setText("BEGIN VORDA.SET_NLS_PARAMETERS; END;");
        nls.execSQL();
    }

    std::string name_;
    db::EngineSession session_;
    db::Database database_{session_};
};

enum Filter { kManifest, kDay, kMonth };
constexpr const char* kFilterNames[] = {"manifest", "one day", "one month"};
// The most PostgreSQL may take, in SQLite's times, where there is a goal.
constexpr double kGoals[] = {3.0, 1.5, 0};

// range(0): boxes; range(1): base text; range(2): a Filter; range(3): 0 SQLite,
// 1 PostgreSQL.
void ReportOnBothBackEnds(benchmark::State& state) {
    const long boxes = state.range(0);
    db::EngineSession* session = nullptr;
    std::string name;
    if (state.range(3) == 0) {
        session = &BenchDatabase::of(boxes).session();
        name = BenchDatabase::of(boxes).name();
    } else if (ServerPlant* plant = ServerPlant::of(boxes)) {
        session = &plant->session();
        name = plant->name();
    } else {
        state.SkipWithError("no PostgreSQL server: set VORDA_BENCH_POSTGRES");
        return;
    }
    db::Query query(*session);
    query.setDatabaseName(name);
    const auto filter = static_cast<Filter>(state.range(2));
    bench_report::prepare(query, state.range(1), filter != kManifest);
    if (filter == kMonth) {  // December 2025, about half of the plant's movements
        query.paramByName("DT_MOVIM_INI").setDateTime(45992);
        query.paramByName("DT_MOVIM_FIM").setDateTime(46022 + 1439.0 / 1440);
    }
    // Google Benchmark calls this more than once for the same arguments: the first
    // run is the one of the first call.
    static std::map<std::string, double> firstRuns;
    const std::string key =
        name + "/" + std::to_string(state.range(1)) + "/" + std::to_string(state.range(2));
    if (!firstRuns.contains(key)) {
        const auto start = std::chrono::steady_clock::now();
        query.open();
        query.recordCount();
        query.close();
        firstRuns[key] =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
    }
    bench_report::measure(state, query);
    state.counters["first_ms"] = firstRuns[key];
}
// A manifest and a day three times over, their median taken: the server and the
// machine share their time with others. A month's seconds once.
BENCHMARK(ReportOnBothBackEnds)
    ->ArgsProduct({{10000, 1000000}, {0, 1, 2, 3, 4, 5}, {kManifest, kDay}, {0, 1}})
    ->ArgNames({"boxes", "text", "filter", "postgres"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->DisplayAggregatesOnly(true);
BENCHMARK(ReportOnBothBackEnds)
    ->ArgsProduct({{10000, 1000000}, {0, 1, 2, 3, 4, 5}, {kMonth}, {0, 1}})
    ->ArgNames({"boxes", "text", "filter", "postgres"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The console's report, and the times kept for the table of ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            long boxes = 0, text = 0, filter = 0, postgres = 0;
            const bool taken = run.run_type == Run::RT_Iteration ? run.repetitions <= 1
                                                                 : run.aggregate_name == "median";
            if (run.error_occurred || !taken ||
                std::sscanf(run.run_name.args.c_str(), "boxes:%ld/text:%ld/filter:%ld/postgres:%ld",
                            &boxes, &text, &filter, &postgres) != 4) {
                continue;
            }
            const auto first = run.counters.find("first_ms");
            times_[{boxes, text, filter}][postgres] = {
                run.GetAdjustedRealTime(), first == run.counters.end() ? 0 : first->second.value};
        }
    }

    // PostgreSQL's time over SQLite's for each statement, re-run and (in
    // brackets) first run, with the goals where there are some: a manifest's and
    // a day's medians, a month's one run.
    void printRatios() const {
        std::printf("\nPostgreSQL / SQLite: re-run (first run on the connection)\n");
        std::printf("%-8s %-5s", "boxes", "text");
        for (int filter = 0; filter < 3; ++filter) {
            char heading[48];
            if (kGoals[filter] > 0) {
                std::snprintf(heading, sizeof heading, "%s (goal %.1fx)", kFilterNames[filter],
                              kGoals[filter]);
            } else {
                std::snprintf(heading, sizeof heading, "%s", kFilterNames[filter]);
            }
            std::printf("  %-24s", heading);
        }
        std::printf("\n");
        std::set<std::pair<long, long>> rows;
        for (const auto& [key, sides] : times_) {
            rows.insert({std::get<0>(key), std::get<1>(key)});
        }
        int over = 0;
        for (const auto& [boxes, text] : rows) {
            std::printf("%-8ld %-5ld", boxes, text);
            for (long filter = 0; filter < 3; ++filter) {
                const auto it = times_.find({boxes, text, filter});
                char cell[48] = "-";
                if (it != times_.end() && it->second.contains(0) && it->second.contains(1)) {
                    const Times& sqlite = it->second.at(0);
                    const Times& postgres = it->second.at(1);
                    const double ratio = postgres.rerun / sqlite.rerun;
                    const bool missed = kGoals[filter] > 0 && ratio > kGoals[filter];
                    over += missed;
                    std::snprintf(cell, sizeof cell, "%.2fx (%.2fx)%s", ratio,
                                  postgres.first / sqlite.first, missed ? " over" : "");
                }
                std::printf("  %-24s", cell);
            }
            std::printf("\n");
        }
        std::printf("%d re-run ratio(s) over their goal\n", over);
    }

private:
    struct Times {
        double rerun = 0;  // milliseconds
        double first = 0;
    };
    std::map<std::tuple<long, long, long>, std::map<long, Times>> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    ServerPlant::closeAll();
    BenchDatabase::closeAll();
    benchmark::Shutdown();
    return 0;
}
