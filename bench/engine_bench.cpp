#include <benchmark/benchmark.h>

#include <string>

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
