// The report statements for one manifest and for one movement day on demo plants
// of 10,000 and 1,000,000 boxes, on the embedded SQLite file and on a PostgreSQL
// server, side by side. The server is the one of VORDA_BENCH_POSTGRES (a
// superuser's postgresql:// URI; `make bench` starts a throwaway cluster).

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>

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
        database_.setParams(
            {"SERVER NAME=" + uri, "USER NAME=GERENTE", "PASSWORD=" + settings.demoUsersPassword});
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

// range(0): boxes; range(1): base text; range(2): 0 one manifest, 1 one movement
// day; range(3): 0 SQLite, 1 PostgreSQL.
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
    bench_report::prepare(query, state.range(1), state.range(2) == 1);
    bench_report::measure(state, query);
}
BENCHMARK(ReportOnBothBackEnds)
    ->ArgsProduct({{10000, 1000000}, {0, 1, 2, 3, 4, 5}, {0, 1}, {0, 1}})
    ->ArgNames({"boxes", "text", "by_date", "postgres"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    ServerPlant::closeAll();
    BenchDatabase::closeAll();
    benchmark::Shutdown();
    return 0;
}
