#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "Measures.h"
#include "platform/db/Database.h"
#include "platform/db/ParameterScanner.h"
#include "platform/db/Query.h"
#include "support/TempDatabase.h"

namespace {

std::string fixture(long rows) {
    return "create table box(id NUMBER, weight NUMBER, label VARCHAR2(20), made DATE);"
           "with recursive n(i) as (select 1 union all select i + 1 from n where i < " +
           std::to_string(rows) +
           ") insert into box select i, i * 0.5, 'box ' || i, 45000 + i % 30 from n;";
}

// Open a query and read every row through the fields, as reports do.
void QueryReadAllRows(benchmark::State& state) {
    TempDatabase file(fixture(state.range(0)));
    db::Database database;
    database.setDatabaseName("Bench");
    database.setParams({"SERVER NAME=" + file.path()});
    db::Query query;
    query.setDatabaseName("Bench");
    query.sql().add("select id, weight, label, made from box where id > :MIN");
    query.paramByName("MIN").setFloat(0);
    for (auto _ : state) {
        query.open();
        double total = 0;
        for (query.first(); !query.eof(); query.next()) {
            total += query.fields()[1].asFloat();
        }
        benchmark::DoNotOptimize(total);
        query.close();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(QueryReadAllRows)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A month's report on a large plant: 250,000 boxes of 30 columns shaped as the
// report's rows (codes and weights, counts, short texts, dates, movement times,
// a mostly null note).
constexpr long kReportRows = 250000;

std::string reportRows(long rows) {
    return "create table box(manifest NUMBER, order_no NUMBER, client NUMBER,"
           " client_name VARCHAR2(40), product NUMBER, product_name VARCHAR2(40), line NUMBER,"
           " line_name VARCHAR2(30), box_no VARCHAR2(20), net NUMBER(10,3), gross NUMBER(10,3),"
           " tare NUMBER(10,3), pieces INTEGER, produced DATE, packed DATE, expires DATE,"
           " moved DATETIME, lot VARCHAR2(20), unit VARCHAR2(10), inspection NUMBER,"
           " agent NUMBER, agent_name VARCHAR2(30), region NUMBER, plate VARCHAR2(8),"
           " uf VARCHAR2(2), city VARCHAR2(30), price NUMBER(12,2), amount NUMBER(12,2),"
           " production_order NUMBER, notes VARCHAR2(40));"
           "with recursive n(i) as (select 1 union all select i + 1 from n where i < " +
           std::to_string(rows) +
           ") insert into box select i / 400, i / 20, i % 900, 'Frigorífico Cliente ' || (i % 900),"
           " 1000 + i % 120, 'Picanha bovina resfriada ' || (i % 120), i % 12,"
           " 'Linha ' || (i % 12), 'CX' || (1000000000 + i), 18 + (i % 1000) / 100.0,"
           " 18.65 + (i % 1000) / 100.0, 0.65, 1 + i % 8, 45900 + i % 30, 45901 + i % 30,"
           " 45990 + i % 30, 45930 + (i % 43200) / 43200.0, 'L' || (i / 500), 'U0' || (i % 3),"
           " 1234, i % 40, 'Vendedor ' || (i % 40), i % 9, 'ABC' || (1000 + i % 9000), 'SP',"
           " 'São Paulo', 29.9 + i % 50, round((29.9 + i % 50) * (18 + (i % 1000) / 100.0), 2),"
           " i / 1000, case when i % 7 = 0 then 'Reentrega' end from n;";
}

struct ReportRows {
    ReportRows() {
        static TempDatabase file(reportRows(kReportRows));
        database.setDatabaseName("Bench");
        database.setParams({"SERVER NAME=" + file.path()});
        query.setDatabaseName("Bench");
        query.sql().add("select * from box");
    }

    db::EngineSession session{"ReportRowsBench"};
    db::Database database{session};
    db::Query query{session};
};

// Reads every value of every row from the first, as the report's passes do.
double walk(db::Query& query) {
    double total = 0;
    const std::size_t columns = query.fields().size();
    for (query.first(); !query.eof(); query.next()) {
        for (std::size_t c = 0; c < columns; ++c) {
            const db::Variant& value = query.currentValue(c);
            total += value.isText() ? 1 : value.toDouble();
        }
    }
    return total;
}

double& rewalkSeconds() {
    static double seconds = 0;
    return seconds;
}

// Fetched and walked (the counting pass), then walked again from the first row
// (the printing pass); the peak memory above what the process held before. The
// rows fit in the query's memory (64 MiB, its default), or most of them go to its
// temporary file (4 MiB).
void QueryWalkReportRowsTwice(benchmark::State& state) {
    ReportRows rows;
    rows.query.setRowMemoryLimit(static_cast<std::size_t>(state.range(0)) << 20);
    {
        // Every page of the file read (and mapped) once, outside the measure.
        db::Query scan(rows.session);
        scan.setDatabaseName("Bench");
        scan.sql().add("select max(notes) from box");
        scan.open();
    }
    const double before = measures::residentMegabytes();
    measures::resetPeakMemory();
    double fetching = 0;
    double rewalking = 0;
    for (auto _ : state) {
        const measures::WallClock first;
        rows.query.open();
        benchmark::DoNotOptimize(walk(rows.query));
        fetching += first.seconds();
        const measures::WallClock second;
        benchmark::DoNotOptimize(walk(rows.query));
        rewalking += second.seconds();
        state.counters["rows"] = static_cast<double>(rows.query.recordCount());
        rows.query.close();
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["fetch_walk_s"] = fetching / runs;
    state.counters["rewalk_s"] = rewalking / runs;
    state.counters["peak_over_start_MB"] = measures::peakMemoryMegabytes() - before;
    rewalkSeconds() = std::max(rewalkSeconds(), rewalking / runs);
}
BENCHMARK(QueryWalkReportRowsTwice)
    ->ArgName("row_memory_MiB")
    ->Arg(64)
    ->Arg(4)
    ->Iterations(2)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// What a second pass would cost if the statement ran again instead:
// rewalk_vs_rerun (the slower of the walks above) below 1 means walking the kept
// rows again is the cheaper.
void QueryRunReportRowsTwice(benchmark::State& state) {
    ReportRows rows;
    double rerunning = 0;
    for (auto _ : state) {
        rows.query.open();
        benchmark::DoNotOptimize(walk(rows.query));
        rows.query.close();
        const measures::WallClock again;
        rows.query.open();
        benchmark::DoNotOptimize(walk(rows.query));
        rows.query.close();
        rerunning += again.seconds();
    }
    const double rerun = rerunning / static_cast<double>(state.iterations());
    state.counters["rerun_s"] = rerun;
    if (rewalkSeconds() > 0) {
        state.counters["rewalk_vs_rerun"] = rewalkSeconds() / rerun;
    }
}
BENCHMARK(QueryRunReportRowsTwice)->Iterations(2)->Unit(benchmark::kSecond)->UseRealTime();

void ScanParametersOfALongStatement(benchmark::State& state) {
    std::string sql = "select * from t where 1 = 1";
    for (int i = 0; i < 40; ++i) {
        sql += "\n and c" + std::to_string(i) + " = :P" + std::to_string(i) + " /* ':x' */";
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(db::distinctParameterNames(sql));
    }
}
BENCHMARK(ScanParametersOfALongStatement);

}  // namespace

BENCHMARK_MAIN();
