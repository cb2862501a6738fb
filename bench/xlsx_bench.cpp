// Workbook export speed and memory by row count: a query's rows, 20 columns of
// every type the writer tells apart, written as the export writes them, and by
// a plain libxlsxwriter loop writing the same cells as a competent hand-written
// program would (types looked up once per column, one format per date kind,
// constant-memory mode). Both read the same query, loaded beforehand, so the
// timings and the peak memory are the writers' alone.
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <QTemporaryDir>

#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <string>

#include "Measures.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "printing/QueryWorkbook.h"
#include "support/TempDatabase.h"

namespace {

using measures::peakMemoryMegabytes;
using measures::resetPeakMemory;
using measures::residentMegabytes;
using measures::WallClock;

// 8 numbers, 4 integers, 4 texts, 2 dates and 2 date-times a row.
std::string fixture(long rows) {
    std::string columns;
    std::string values;
    for (int c = 0; c < 8; ++c) {
        columns += "n" + std::to_string(c) + " NUMBER, ";
        values += "i * " + std::to_string(c + 1) + ".25, ";
    }
    for (int c = 0; c < 4; ++c) {
        columns += "q" + std::to_string(c) + " INTEGER, ";
        values += "i + " + std::to_string(c) + ", ";
    }
    for (int c = 0; c < 4; ++c) {
        columns += "t" + std::to_string(c) + " VARCHAR2(40), ";
        values += "'Caixa de carne nº ' || i, ";
    }
    columns += "d0 DATE, d1 DATE, s0 DATETIME, s1 DATETIME";
    values += "45000 + i % 365, 45100 + i % 30, 45000 + i % 365 + 0.25, (i % 96) / 96.0";
    return "create table caixa(" + columns +
           ");"
           "with recursive n(i) as (select 1 union all select i + 1 from n where i < " +
           std::to_string(rows) + ") insert into caixa select " + values + " from n;";
}

// The boxes, every row read into the query before the clock starts.
class LoadedBoxes {
public:
    explicit LoadedBoxes(long rows) : file_(fixture(rows)), database_(session_) {
        database_.setDatabaseName("Bench");
        database_.setParams({"SERVER NAME=" + file_.path()});
        query.setDatabaseName("Bench");
        query.sql().add("select * from caixa");
        query.open();
        query.recordCount();
    }

private:
    TempDatabase file_;
    db::EngineSession session_{"XlsxBench"};
    db::Database database_;

public:
    db::Query query{session_};
};

std::map<long long, double>& exportRates() {
    static std::map<long long, double> rates;
    return rates;
}

// Sets the counters; returns the cells written per second of wall time.
double report(benchmark::State& state, const WallClock& clock, double baseline) {
    const double cells = static_cast<double>(state.range(0)) * 20;
    const double rate = cells * static_cast<double>(state.iterations()) / clock.seconds();
    state.counters["cells_per_s"] = rate;
    state.counters["peak_over_rows_MB"] = peakMemoryMegabytes() - baseline;
    state.SetItemsProcessed(state.iterations() * state.range(0));
    return rate;
}

void BM_ExportWorkbook(benchmark::State& state) {
    LoadedBoxes boxes(state.range(0));
    QTemporaryDir dir;
    const double loaded = residentMegabytes();
    resetPeakMemory();
    const WallClock clock;
    for (auto _ : state) {
        QueryWorkbookWriter().write(boxes.query, dir.filePath("export.xlsx"));
    }
    exportRates()[state.range(0)] = report(state, clock, loaded);
}
BENCHMARK(BM_ExportWorkbook)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// The hand-written loop over the same query.
void writePlain(db::Query& query, const std::string& path) {
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(path.c_str(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Relatório");
    workbook_add_worksheet(book, "Sheet2");
    lxw_format* formats[3];
    const int indexes[3] = {14, 20, 22};
    for (int i = 0; i < 3; ++i) {
        formats[i] = workbook_add_format(book);
        format_set_num_format_index(formats[i], static_cast<uint8_t>(indexes[i]));
    }
    const auto& fields = query.fields();
    std::vector<db::FieldType> types;
    for (lxw_col_t c = 0; c < fields.size(); ++c) {
        worksheet_write_string(sheet, 0, c, fields[c].displayLabel().c_str(), nullptr);
        types.push_back(fields[c].dataType());
    }
    lxw_row_t row = 1;
    for (query.first(); !query.eof(); query.next(), ++row) {
        for (lxw_col_t c = 0; c < types.size(); ++c) {
            const db::Field& field = fields[c];
            switch (types[c]) {
                case db::FieldType::Float:
                case db::FieldType::Integer:
                    worksheet_write_number(sheet, row, c, field.asFloat(), nullptr);
                    break;
                case db::FieldType::Date:
                case db::FieldType::DateTime: {
                    const double value = field.asDateTime();
                    double day = 0;
                    const double time = std::modf(value, &day);
                    const int kind = day != 0 && time != 0 ? 2 : day == 0 && time != 0 ? 1 : 0;
                    worksheet_write_number(sheet, row, c, value, formats[kind]);
                    break;
                }
                default:
                    worksheet_write_string(sheet, row, c, field.asString().c_str(), nullptr);
            }
        }
    }
    workbook_close(book);
}

// export_vs_plain: cells per second of the export over the plain loop's.
void BM_PlainLibxlsxwriterLoop(benchmark::State& state) {
    LoadedBoxes boxes(state.range(0));
    QTemporaryDir dir;
    const double loaded = residentMegabytes();
    resetPeakMemory();
    const WallClock clock;
    for (auto _ : state) {
        writePlain(boxes.query, dir.filePath("plain.xlsx").toStdString());
    }
    const double plain = report(state, clock, loaded);
    if (const auto ours = exportRates().find(state.range(0)); ours != exportRates().end()) {
        state.counters["export_vs_plain"] = ours->second / plain;
    }
}
BENCHMARK(BM_PlainLibxlsxwriterLoop)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
