#pragma once

#include <benchmark/benchmark.h>

#include "platform/db/ParameterList.h"
#include "platform/db/Query.h"
#include "reports/shipping/BaseQueries.h"
#include "reports/shipping/ReportTexts.h"
#include "tests/standin/ReportStatement.h"

// The report's statement as the form builds it, for the benchmarks: one of the
// six base texts, on one manifest or on one day of movements of a demo plant.
namespace bench_report {

struct Text {
    const char* text;
    bool synthetic;
    double empresa;
};

inline const Text kTexts[] = {
    {shipping::Q_ExpedicaoAnalitico, false, 1},
    {shipping::Q_ExpedicaoAnaliticoEquipe, false, 2},
    {shipping::Q_ExpedicaoSintetico, true, 1},
    {shipping::Q_ExpedicaoSinteticoRast, true, 1},
    {shipping::Q_ExpedicaoSinteticoEquipe, true, 2},
    {shipping::Q_ExpedicaoSinteticoEquipeRast, true, 2},
};

// Text `index` of kTexts, on manifest 4 (company 1) or 3 (company 2), or on the
// movements of one day.
inline void prepare(db::Query& query, long index, bool byDate) {
    using shipping::Filtro;
    const Text& text = kTexts[index];
    query.sql().assign(
        reportStatement(db::splitLines(text.text),
                        {text.synthetic, {byDate ? Filtro::Movimento : Filtro::Romaneio}}));
    query.paramByName("EMPRESA").setFloat(text.empresa);
    if (db::Param* quebra = query.findParam("QUEBRA")) {
        quebra->setFloat(0);
    }
    if (byDate) {
        query.paramByName("DT_MOVIM_INI").setDateTime(46001);
        query.paramByName("DT_MOVIM_FIM").setDateTime(46002);
    } else {
        query.paramByName("SEQ_ROM").setFloat(text.empresa == 1 ? 4 : 3);
    }
}

// Opens the query and reads every row, once per iteration; counts the rows.
inline void measure(benchmark::State& state, db::Query& query) {
    std::size_t rows = 0;
    for (auto _ : state) {
        query.open();
        rows = query.recordCount();
        query.close();
    }
    state.counters["rows"] = static_cast<double>(rows);
}

}  // namespace bench_report
