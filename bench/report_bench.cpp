// Report statements on demo plants of 10,000 and 1,000,000 boxes, against
// statements written by hand for SQLite, translation cost, and the demo
// generator's rate.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchDatabase.h"
#include "Measures.h"
#include "ReportQuery.h"
#include "platform/db/ParameterList.h"
#include "platform/db/SqliteDriver.h"
#include "platform/db/oracle_sqlite/OracleTranslator.h"
#include "reports/shipping/BaseQueries.h"
#include "reports/shipping/ReportTexts.h"
#include "tests/standin/ReportStatement.h"

namespace {

using shipping::Filtro;

// range(0): boxes; range(1): base text; range(2): 0 manifest filter, 1 movement-date
// range.
void runReportQuery(benchmark::State& state, bool sqliteDefaults) {
    // The plant is chosen by box count from range(0); main calls BenchDatabase::closeAll only
    // after every benchmark has run.
    auto& plant = BenchDatabase::of(state.range(0));
    db::Query query(plant.session());
    // sqliteDefaults picks the plant name with SQLite's own memory settings; otherwise the
    // driver's settings apply.
    query.setDatabaseName(sqliteDefaults ? plant.nameWithSqliteDefaults() : plant.name());
    // range(1) selects the base text and range(2) equal to 1 selects the movement-date range
    // instead of the manifest filter.
    bench_report::prepare(query, state.range(1), state.range(2) == 1);
    bench_report::measure(state, query);
}
// Runs every argument combination with the driver's memory settings.
void ReportQuery(benchmark::State& state) {
    runReportQuery(state, false);
}
// ArgsProduct gives 2 × 6 × 2 = 24 runs, every base text on both plant sizes with both filters.
BENCHMARK(ReportQuery)
    ->ArgsProduct({{10000, 1000000}, {0, 1, 2, 3, 4, 5}, {0, 1}})
    ->ArgNames({"boxes", "text", "by_date"})
    ->Unit(benchmark::kMillisecond);
// The analytic and synthetic reports with SQLite's own memory settings (ours: 0)
// and with the driver's (ours: 1).
void ReportQueryMemorySettings(benchmark::State& state) {
    // ours = 0 passes true, so that run uses SQLite's own settings; ours = 1 passes false, so it
    // uses the driver's.
    runReportQuery(state, state.range(3) == 0);
}
// 2 × 2 × 2 × 2 = 16 runs: texts 0 and 2 only, on both sizes, both filters and both memory
// settings.
BENCHMARK(ReportQueryMemorySettings)
    ->ArgsProduct({{10000, 1000000}, {0, 2}, {0, 1}, {0, 1}})
    ->ArgNames({"boxes", "text", "by_date", "ours"})
    ->Unit(benchmark::kMillisecond);

// Collects every entry of shipping::kFiltros except EquipeVenda, in table order, so the analytic
// statement is built with all remaining filters at once and is the largest this benchmark
// translates.
std::string largestStatement() {
    std::vector<Filtro> all;
    for (const auto& filter : shipping::kFiltros) {
        if (filter.filtro != Filtro::EquipeVenda) {
            all.push_back(filter.filtro);
        }
    }
    // The base text is split into lines for reportStatement and joined back into one string, which
    // is what the translator takes.
    return db::joinLines(reportStatement(db::splitLines(shipping::Q_ExpedicaoAnalitico),
                                         {false, all, true, true, false, true}));
}

// Times translation without any cache hit, using the 10,000-box plant's raw handle.
void TranslateLargestStatement(benchmark::State& state) {
    auto& plant = BenchDatabase::of(10000);
    oracle::OracleTranslator translator(plant.raw());
    const std::string sql = largestStatement();
    long variant = 0;
    for (auto _ : state) {
        // A different comment each time defeats the cache.
        benchmark::DoNotOptimize(
            translator.translate(sql + "/*" + std::to_string(++variant) + "*/", {}));
    }
}
BENCHMARK(TranslateLargestStatement)->Unit(benchmark::kMicrosecond);

// The counterpart of TranslateLargestStatement, with the same text every time.
void TranslateCachedStatement(benchmark::State& state) {
    auto& plant = BenchDatabase::of(10000);
    oracle::OracleTranslator translator(plant.raw());
    const std::string sql = largestStatement();
    // One untimed translation first, so every timed call below repeats a text that has already
    // been translated.
    translator.translate(sql, {});
    for (auto _ : state) {
        benchmark::DoNotOptimize(translator.translate(sql, {}));
    }
}
BENCHMARK(TranslateCachedStatement)->Unit(benchmark::kMicrosecond);

// The synthetic region-mode report for one manifest written by hand for SQLite
// as a competent SQLite user would (plain joins, no subquery materialised over
// every quarter), giving the same rows, to compare with the translated
// statement.
constexpr const char* kHandWrittenSynthetic = R"SQL(
SELECT COD_PRODUTO, DESC_PRODUTO, CODIGO_LINHA, DESCRICAO_LINHA, SUM(PESO), SUM(QTDE_LOTE), RASTREABILIDADE,
       PRODUCAO_ORIGEM, PRODUCAO, ROUND(SUM(PESO_BRUTO), 3), SUM(QUANTIDADE), NUMERO_ROMANEIO,
       NUMERO_PEDIDO, OBSERVACAO, VALIDADE, QUEBRA_REL
FROM (
  SELECT CASE WHEN PRM.EXIBE_PROD_EXPEDICAO = 1 THEN PRD_EXP.CODIGO_PRODUTO ELSE PRD_PED.CODIGO_PRODUTO END COD_PRODUTO,
         CASE WHEN PRM.EXIBE_PROD_EXPEDICAO = 1 THEN PRD_EXP.DESCRICAO ELSE PRD_PED.DESCRICAO END DESC_PRODUTO,
         CASE WHEN COALESCE(PRM.EXIBE_PROD_EXPEDICAO, 0) = 1 THEN LIN_EXP.CODIGO_LINHA ELSE LIN.CODIGO_LINHA END CODIGO_LINHA,
         CASE WHEN COALESCE(PRM.EXIBE_PROD_EXPEDICAO, 0) = 1 THEN LIN_EXP.DESCRICAO ELSE LIN.DESCRICAO END DESCRICAO_LINHA,
         IPL.PESO, IPL.QUANTIDADE QTDE_LOTE,
         CASE WHEN PQ.SEQUENCIAL_PRODUTO IS NOT NULL AND LA.ID_LOTE_ABATE IS NOT NULL THEN
           CASE WHEN LA.RASTREADO = 1 THEN EMP.SIF || strftime('%d%m', R.DATA_ABATE + 2415018.5)
                || substr(strftime('%Y', R.DATA_ABATE + 2415018.5), 3, 2) || 'ØØØØ' ELSE '-' END
         END RASTREABILIDADE,
         strftime('%d/%m/%Y', COALESCE(CASE WHEN PQ.SEQUENCIAL_PRODUTO IS NOT NULL
                                              AND LA.ID_LOTE_ABATE IS NOT NULL THEN R.DATA_ABATE END,
                                         LE.DATA_IMPRESSA, LE.DATA_PRODUCAO) + 2415018.5) PRODUCAO_ORIGEM,
         strftime('%d/%m/%Y', LE.DATA_ETIQUETA + 2415018.5) PRODUCAO,
         COALESCE(LE.TARA_TOTAL, 0) + COALESCE(LE.PESO_PADRAO_REAL, IPL.PESO) PESO_BRUTO,
         COALESCE(LE.QUANTIDADE, 0) QUANTIDADE, ROM.SEQUENCIAL_ROMANEIO NUMERO_ROMANEIO,
         PED.SEQUENCIAL_PEDIDO NUMERO_PEDIDO, substr(ltrim(PED.OBSERVACAO), 1, 100) OBSERVACAO,
         strftime('%d/%m/%Y', LE.DATA_VALIDADE + 2415018.5) VALIDADE,
         CASE WHEN ?2 = 0 THEN LIN.CODIGO_LINHA ELSE PED.SEQUENCIAL_PEDIDO END QUEBRA_REL
    FROM "VORDA_VEN.PEDIDO" PED
    JOIN "VORDA_FIS.EMPRESA" EMP ON EMP.CODIGO_EMPRESA = PED.CODIGO_EMPRESA
    JOIN "VORDA_VEN.PARAMETROS" PRM ON PRM.CODIGO_EMPRESA = PED.CODIGO_EMPRESA
    JOIN "VORDA_FIN.CLIENTE" CLI ON CLI.CODIGO_CLIENTE = PED.CODIGO_CLIENTE
    JOIN "VORDA_FIN.REPRESENTANTE" REP ON REP.CODIGO_REPRESENTANTE = PED.CODIGO_REPRESENTANTE
    JOIN "VORDA_VEN.ITEM_PEDIDO" ITP ON ITP.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO
    JOIN "VORDA_VEN.ITEM_PEDIDO_LOTE" IPL ON IPL.SEQUENCIAL_ITEM_PEDIDO = ITP.SEQUENCIAL_ITEM_PEDIDO
    JOIN "VORDA_VEN.PRODUTO" PRD_PED ON PRD_PED.SEQUENCIAL_PRODUTO = ITP.SEQUENCIAL_PRODUTO
    JOIN "VORDA_VEN.LINHA" LIN ON LIN.SEQUENCIAL_LINHA = PRD_PED.SEQUENCIAL_LINHA
    JOIN "VORDA_PCP.LOTE_ENTRADA" LE ON LE.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE
    JOIN "VORDA_VEN.PRODUTO" PRD_EXP ON PRD_EXP.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO
    JOIN "VORDA_VEN.LINHA" LIN_EXP ON LIN_EXP.SEQUENCIAL_LINHA = PRD_EXP.SEQUENCIAL_LINHA
    JOIN "VORDA_RH.FUNCIONARIO" FU ON FU.USERNAME = 'GERENTE'
    LEFT JOIN "VORDA_VEN.ROMANEIO" ROM ON ROM.SEQUENCIAL_ROMANEIO = PED.SEQUENCIAL_ROMANEIO
    LEFT JOIN "VORDA_RH.FUNCIONARIO" FUN ON FUN.CODIGO_FUNCIONARIO = ROM.CODIGO_MOTORISTA
    LEFT JOIN "VORDA_PCP.QUARTEIO" Q ON Q.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA
    LEFT JOIN "VORDA_PEC.REGISTRO_ABATE" R ON R.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE
    LEFT JOIN "VORDA_PEC.LOTE_ABATE" LA ON LA.ID_LOTE_ABATE = R.ID_LOTE_ABATE
    LEFT JOIN "VORDA_VEN.PRODUTO" PQ ON PQ.SEQUENCIAL_PRODUTO = Q.SEQUENCIAL_PRODUTO
                                    AND PQ.TIPO_CLASSIFICACAO = 'CCO'
   WHERE PED.CODIGO_EMPRESA = ?1
     AND ((FU.VISUALIZAR_REGIOES = 0 AND EXISTS (SELECT 1 FROM "VORDA_FIN.REGIAO_USUARIO" RU
            WHERE RU.SEQUENCIAL_REGIAO_VENDA = PED.SEQUENCIAL_REGIAO_VENDA AND RU.USUARIO = 'GERENTE'))
          OR FU.VISUALIZAR_REGIOES = 1)
     AND PED.SEQUENCIAL_ROMANEIO = ?3
) T
GROUP BY COD_PRODUTO, DESC_PRODUTO, CODIGO_LINHA, DESCRICAO_LINHA, PRODUCAO_ORIGEM, PRODUCAO,
         RASTREABILIDADE, NUMERO_ROMANEIO, NUMERO_PEDIDO, OBSERVACAO, VALIDADE, QUEBRA_REL
ORDER BY QUEBRA_REL, COD_PRODUTO, substr(PRODUCAO_ORIGEM, 7, 4) || substr(PRODUCAO_ORIGEM, 4, 2) || substr(PRODUCAO_ORIGEM, 1, 2)
)SQL";

// Rows compared as values: each row's values in order of their text, numbers
// written alike, the rows in order.
using Rows = std::vector<std::vector<std::string>>;

// Maps a field's text to a form in which equal numbers compare equal. "12", "12.0" and " 12" all
// become "12.000000", while "12abc" is returned unchanged because strtod stops at 'a'.
std::string comparable(const std::string& text) {
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    // The empty check is needed because, on "", strtod leaves end at the start, which is also
    // c_str() + size(), so without it "" would become "0.000000".
    if (text.empty() || end != text.c_str() + text.size()) {
        return text;
    }
    char buffer[64];
    // Six decimals means values differing by less than that round alike: 3.0000001 and 3 both give
    // "3.000000".
    std::snprintf(buffer, sizeof buffer, "%.6f", number);
    return buffer;
}

void addRow(Rows& rows, std::vector<std::string> row) {
    // Sorting the values inside the row drops column positions, so ["b","a"] and ["a","b"] compare
    // equal. Only the multiset of values per row matters.
    std::sort(row.begin(), row.end());
    rows.push_back(std::move(row));
}

// Builds the synthetic report with only the manifest filter, runs it through the driver, and
// returns its rows in the form that handWrittenRows also produces.
Rows translatedSyntheticRows(BenchDatabase& plant) {
    db::Query query(plant.session());
    query.setDatabaseName(plant.name());
    query.sql().assign(reportStatement(db::splitLines(shipping::Q_ExpedicaoSintetico),
                                       {true, {Filtro::Romaneio}}));
    // These bindings mirror ?1, ?2 and ?3 bound in HandWrittenSynthetic: company 1, QUEBRA 0 and
    // manifest 4.
    query.paramByName("EMPRESA").setFloat(1);
    query.paramByName("QUEBRA").setFloat(0);
    query.paramByName("SEQ_ROM").setFloat(4);
    query.open();
    Rows rows;
    for (; !query.eof(); query.next()) {
        std::vector<std::string> row;
        for (const auto& field : query.fields()) {
            row.push_back(comparable(field.asString()));
        }
        addRow(rows, std::move(row));
    }
    // Rows are sorted, so each statement's own ORDER BY plays no part in the comparison.
    std::sort(rows.begin(), rows.end());
    return rows;
}

Rows handWrittenRows(sqlite3_stmt* stmt) {
    Rows rows;
    // sqlite3_reset leaves the bindings in place, so a caller binds once and this function can run
    // the statement again from its first row.
    sqlite3_reset(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int column = 0; column < sqlite3_column_count(stmt); ++column) {
            const auto* text = sqlite3_column_text(stmt, column);
            // sqlite3_column_text yields a null pointer for SQL NULL, which is read here as an
            // empty string.
            row.push_back(comparable(text ? reinterpret_cast<const char*>(text) : ""));
        }
        addRow(rows, std::move(row));
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Checks that the hand-written statement returns the translated statement's rows, then times only
// the hand-written one.
void HandWrittenSynthetic(benchmark::State& state) {
    auto& plant = BenchDatabase::of(state.range(0));
    sqlite3_stmt* stmt = nullptr;
    // Length -1 makes SQLite read the text up to its terminating NUL.
    if (sqlite3_prepare_v2(plant.raw(), kHandWrittenSynthetic, -1, &stmt, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(plant.raw()));
        return;
    }
    // The values are bound as doubles, matching the setFloat calls in translatedSyntheticRows;
    // they survive every later sqlite3_reset.
    sqlite3_bind_double(stmt, 1, 1);
    sqlite3_bind_double(stmt, 2, 0);
    sqlite3_bind_double(stmt, 3, 4);
    // A comparison is only worth its rows: the same as the translated statement's.
    if (handWrittenRows(stmt) != translatedSyntheticRows(plant)) {
        // The statement is not held by Prepared here, so it must be finalized by hand on this
        // early return.
        sqlite3_finalize(stmt);
        state.SkipWithError("the hand-written statement gives other rows than the report's");
        return;
    }
    std::size_t rows = 0;
    // Each iteration resets, steps to the end and fetches every column as text, so the cost
    // includes text conversion and not just row production.
    for (auto _ : state) {
        sqlite3_reset(stmt);
        rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++rows;
            for (int column = 0; column < sqlite3_column_count(stmt); ++column) {
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, column));
            }
        }
    }
    sqlite3_finalize(stmt);
    // The row count comes from the last iteration; every iteration runs the same statement with
    // the same bindings.
    state.counters["rows"] = static_cast<double>(rows);
}
// Two runs: the 10,000-box and the 1,000,000-box plants.
BENCHMARK(HandWrittenSynthetic)
    ->Arg(10000)
    ->Arg(1000000)
    ->ArgName("boxes")
    ->Unit(benchmark::kMillisecond);

// The analytic region-mode report over a span of movements written by hand for
// SQLite as a competent SQLite user would, giving the same rows as the translated
// statement: ?1 the company, ?2 and ?3 the span. The range on the movement index
// is marked as narrow, for SQLite's statistics cannot tell; the inner query is
// kept from being flattened into the grouping (LIMIT -1), which would compute
// every formatted value again for the groups and the sort.
constexpr const char* kHandWrittenAnalytic = R"SQL(
SELECT NUMERO_PEDIDO, NUMERO_ROMANEIO, DATA_PEDIDO, DATA_FATURAMENTO, RAZAO_CLIENTE, CAIXA, PRODUCAO,
       PRODUCAO_ORIGEM, COD_PRODUTO, DESC_PRODUTO, QTDE_LOTE, MAX(MOVIMENTACAO), CODIGO_LINHA,
       DESCRICAO_LINHA, DESCRICAO_AGENTE, OBSERVACAO, PRATELEIRA, TIPO_CLASSIFICACAO, CODIGO_CLIENTE,
       CODIGO_MOTORISTA, MOTORISTA, PLACA, NUMERO_CONTAINER, CODIGO_AGENTE, QUANTIDADE,
       CASE WHEN length(RASTREABILIDADE) = 14
                 AND (SELECT MASCARA_RASTREABILIDADE FROM "VORDA_VEN.PARAMETROS" WHERE CODIGO_EMPRESA = ?1) = 1
            THEN substr(RASTREABILIDADE, 1, 4) || '-' || substr(RASTREABILIDADE, 5, 6) || '-' || substr(RASTREABILIDADE, 11, 4)
            ELSE RASTREABILIDADE END,
       ID_TABELA_PCP, SUM(PESO_BRUTO), SUM(PESO), VALIDADE
FROM (
  SELECT PED.SEQUENCIAL_PEDIDO NUMERO_PEDIDO, PED.SEQUENCIAL_ROMANEIO NUMERO_ROMANEIO,
         PED.DATA_EMISSAO DATA_PEDIDO, PED.DATA_FATURAMENTO, CLI.RAZAO_SOCIAL RAZAO_CLIENTE, IPL.PESO,
         CASE WHEN CASE WHEN PRM.EXIBE_PROD_EXPEDICAO = 1 THEN ifnull(PRD_EXP.TIPO_PECA, 0) ELSE ifnull(PRD_PED.TIPO_PECA, 0) END = 4
              THEN substr(IPL.NUMERO_CAIXA, 1, 15) || '1' ELSE IPL.NUMERO_CAIXA END CAIXA,
         strftime('%d/%m/%Y', COALESCE(CASE WHEN PQ.SEQUENCIAL_PRODUTO IS NOT NULL AND LA.ID_LOTE_ABATE IS NOT NULL THEN R.DATA_ABATE END,
                                       LE.DATA_IMPRESSA, LE.DATA_PRODUCAO) + 2415018.5) PRODUCAO_ORIGEM,
         strftime('%d/%m/%Y', LE.DATA_ETIQUETA + 2415018.5) PRODUCAO,
         CASE WHEN PRM.EXIBE_PROD_EXPEDICAO = 1 THEN PRD_EXP.CODIGO_PRODUTO ELSE PRD_PED.CODIGO_PRODUTO END COD_PRODUTO,
         CASE WHEN PRM.EXIBE_PROD_EXPEDICAO = 1 THEN PRD_EXP.DESCRICAO ELSE PRD_PED.DESCRICAO END DESC_PRODUTO,
         IPL.QUANTIDADE QTDE_LOTE, IPL.DATA_MOVIMENTACAO MOVIMENTACAO,
         CASE WHEN PRM.EXIBE_PROD_EXPEDICAO = 1 THEN LIN_EXP.CODIGO_LINHA ELSE LIN.CODIGO_LINHA END CODIGO_LINHA,
         CASE WHEN PRM.EXIBE_PROD_EXPEDICAO = 1 THEN LIN_EXP.DESCRICAO ELSE LIN.DESCRICAO END DESCRICAO_LINHA,
         REP.RAZAO_SOCIAL DESCRICAO_AGENTE, substr(ltrim(PED.OBSERVACAO), 1, 100) OBSERVACAO,
         CASE WHEN IPL.ID_ITEM_PRATELEIRA IS NOT NULL
              THEN PRA.CORREDOR || '/' || PRA.NUMERO_PRATELEIRA || '/' || IPR.NIVEL || '/' || IPR.POSICAO END PRATELEIRA,
         CASE WHEN ITPCP.RASTREABILIDADE IS NOT NULL THEN ITPCP.RASTREABILIDADE
              WHEN LE.DATA_ABATE IS NOT NULL
                THEN printf('%04d', COALESCE(LE.CODIGO_SIF, EMP.SIF)) || strftime('%d%m', LE.DATA_ABATE + 2415018.5)
                     || substr(strftime('%Y', LE.DATA_ABATE + 2415018.5), 3, 2) || 'ØØØØ'
              WHEN PQ.SEQUENCIAL_PRODUTO IS NOT NULL AND LA.ID_LOTE_ABATE IS NOT NULL
                THEN CASE WHEN LA.RASTREADO = 1 THEN EMP.SIF || strftime('%d%m', R.DATA_ABATE + 2415018.5)
                          || substr(strftime('%Y', R.DATA_ABATE + 2415018.5), 3, 2) || 'ØØØØ' ELSE '-' END
         END RASTREABILIDADE,
         CASE WHEN PRM.EXIBE_PROD_EXPEDICAO = 1 THEN PRD_EXP.TIPO_CLASSIFICACAO ELSE PRD_PED.TIPO_CLASSIFICACAO END TIPO_CLASSIFICACAO,
         CLI.CODIGO_CLIENTE, FUN.CODIGO_FUNCIONARIO CODIGO_MOTORISTA, FUN.NOME MOTORISTA,
         ROM.PLACA_VEICULO PLACA, ifnull(ROM.NUMERO_CONTAINER, '-') NUMERO_CONTAINER,
         REP.CODIGO_REPRESENTANTE CODIGO_AGENTE,
         ifnull(LE.TARA_TOTAL, 0) + ifnull(LE.PESO_PADRAO_REAL, IPL.PESO) PESO_BRUTO,
         ifnull(LE.QUANTIDADE, 0) QUANTIDADE, ITPCP.ID_TABELA_PCP,
         strftime('%d/%m/%Y', LE.DATA_VALIDADE + 2415018.5) VALIDADE
    FROM "VORDA_VEN.ITEM_PEDIDO_LOTE" IPL
    JOIN "VORDA_VEN.ITEM_PEDIDO" ITP ON ITP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO
    JOIN "VORDA_VEN.PEDIDO" PED ON PED.SEQUENCIAL_PEDIDO = ITP.SEQUENCIAL_PEDIDO
    JOIN "VORDA_FIS.EMPRESA" EMP ON EMP.CODIGO_EMPRESA = PED.CODIGO_EMPRESA
    JOIN "VORDA_VEN.PARAMETROS" PRM ON PRM.CODIGO_EMPRESA = PED.CODIGO_EMPRESA
    JOIN "VORDA_FIN.CLIENTE" CLI ON CLI.CODIGO_CLIENTE = PED.CODIGO_CLIENTE
    JOIN "VORDA_FIN.REPRESENTANTE" REP ON REP.CODIGO_REPRESENTANTE = PED.CODIGO_REPRESENTANTE
    JOIN "VORDA_VEN.PRODUTO" PRD_PED ON PRD_PED.SEQUENCIAL_PRODUTO = ITP.SEQUENCIAL_PRODUTO
    JOIN "VORDA_VEN.LINHA" LIN ON LIN.SEQUENCIAL_LINHA = PRD_PED.SEQUENCIAL_LINHA
    JOIN "VORDA_PCP.LOTE_ENTRADA" LE ON LE.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE
    JOIN "VORDA_VEN.PRODUTO" PRD_EXP ON PRD_EXP.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO
    JOIN "VORDA_VEN.LINHA" LIN_EXP ON LIN_EXP.SEQUENCIAL_LINHA = PRD_EXP.SEQUENCIAL_LINHA
    JOIN "VORDA_RH.FUNCIONARIO" FU ON FU.USERNAME = 'GERENTE'
    LEFT JOIN "VORDA_VEN.ROMANEIO" ROM ON ROM.SEQUENCIAL_ROMANEIO = PED.SEQUENCIAL_ROMANEIO
    LEFT JOIN "VORDA_RH.FUNCIONARIO" FUN ON FUN.CODIGO_FUNCIONARIO = ROM.CODIGO_MOTORISTA
    LEFT JOIN "VORDA_PCP.ITEM_PRATELEIRA" IPR ON IPR.ID_ITEM_PRATELEIRA = IPL.ID_ITEM_PRATELEIRA
    LEFT JOIN "VORDA_PCP.PRATELEIRA" PRA ON PRA.ID_PRATELEIRA = IPR.ID_PRATELEIRA
    LEFT JOIN "VORDA_PCP.ITEM_TABELA_PCP" ITPCP ON ITPCP.ID_ITEM_TABELA_PCP = LE.ID_ITEM_TABELA_PCP
    LEFT JOIN "VORDA_PCP.QUARTEIO" Q ON Q.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA
    LEFT JOIN "VORDA_PEC.REGISTRO_ABATE" R ON R.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE
    LEFT JOIN "VORDA_PEC.LOTE_ABATE" LA ON LA.ID_LOTE_ABATE = R.ID_LOTE_ABATE
    LEFT JOIN "VORDA_VEN.PRODUTO" PQ ON PQ.SEQUENCIAL_PRODUTO = Q.SEQUENCIAL_PRODUTO
                                    AND PQ.TIPO_CLASSIFICACAO = 'CCO'
   WHERE PED.CODIGO_EMPRESA = ?1
     AND likelihood(IPL.DATA_MOVIMENTACAO BETWEEN ?2 AND ?3, 0.001)
     AND (FU.VISUALIZAR_REGIOES = 1
          OR (FU.VISUALIZAR_REGIOES = 0 AND EXISTS (SELECT 1 FROM "VORDA_FIN.REGIAO_USUARIO" RU
                WHERE RU.SEQUENCIAL_REGIAO_VENDA = PED.SEQUENCIAL_REGIAO_VENDA AND RU.USUARIO = 'GERENTE')))
   LIMIT -1
) T
GROUP BY NUMERO_PEDIDO, NUMERO_ROMANEIO, DATA_PEDIDO, DATA_FATURAMENTO, RAZAO_CLIENTE, CAIXA, PRODUCAO,
         PRODUCAO_ORIGEM, COD_PRODUTO, DESC_PRODUTO, QTDE_LOTE, CODIGO_LINHA, DESCRICAO_LINHA,
         DESCRICAO_AGENTE, OBSERVACAO, PRATELEIRA, RASTREABILIDADE, TIPO_CLASSIFICACAO, CODIGO_CLIENTE,
         CODIGO_MOTORISTA, MOTORISTA, PLACA, NUMERO_CONTAINER, CODIGO_AGENTE, QUANTIDADE, ID_TABELA_PCP,
         VALIDADE
ORDER BY NUMERO_PEDIDO, CODIGO_LINHA,
         substr(PRODUCAO_ORIGEM, 7, 4) || substr(PRODUCAO_ORIGEM, 4, 2) || substr(PRODUCAO_ORIGEM, 1, 2),
         COD_PRODUTO
)SQL";

// A statement prepared on a handle, finalized when it goes.
class Prepared {
public:
    // On a failed prepare, error_ holds SQLite's message and stmt_ may stay null. An empty error()
    // means success, as AnalyticByMovementVsHandWritten checks.
    Prepared(sqlite3* raw, const std::string& sql) {
        if (sqlite3_prepare_v2(raw, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK) {
            error_ = sqlite3_errmsg(raw);
        }
    }
    // sqlite3_finalize on a null statement does nothing, so a failed prepare still destroys
    // without harm.
    ~Prepared() { sqlite3_finalize(stmt_); }
    // Copying is deleted because two copies would finalize the same statement twice.
    Prepared(const Prepared&) = delete;
    Prepared& operator=(const Prepared&) = delete;

    sqlite3_stmt* get() const { return stmt_; }
    const std::string& error() const { return error_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    std::string error_;
};

// Every row, every column read as text, as the engine reads them; the row count.
std::size_t stepThrough(sqlite3_stmt* stmt) {
    // Resetting first lets the same statement be timed run after run without re-preparing.
    sqlite3_reset(stmt);
    std::size_t rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        ++rows;
        for (int column = 0; column < sqlite3_column_count(stmt); ++column) {
            // Fetching each column as text forces the engine to produce and convert every value,
            // as a reader of the report would.
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, column));
        }
    }
    return rows;
}

// The rows in order of their values, each row's values in column order.
Rows sortedRows(sqlite3_stmt* stmt) {
    Rows rows;
    // Unlike addRow, this keeps column order within each row and only sorts the rows themselves.
    sqlite3_reset(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int column = 0; column < sqlite3_column_count(stmt); ++column) {
            const auto* text = sqlite3_column_text(stmt, column);
            // NULL is written as the two characters backslash-N, so it stays distinct from an
            // empty string.
            row.push_back(text ? comparable(reinterpret_cast<const char*>(text)) : "\\N");
        }
        rows.push_back(std::move(row));
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The analytic report over the movements of one day (10/12/2025) or of the month
// of December 2025 for company 1, as the report form builds it and translated,
// against kHandWrittenAnalytic: both on the same connection (the dialect's
// functions, the driver's memory settings), read alike. Before any timing both
// must give the same rows; each side is then timed as the fastest of three runs,
// alternating. translated_vs_hand is the ratio of their times.
// range(0): boxes; range(1): 0 a day, 1 the month.
void AnalyticByMovementVsHandWritten(benchmark::State& state) {
    auto& plant = BenchDatabase::of(state.range(0));
    db::Connection& connection = plant.connection();
    // dynamic_cast to a reference throws std::bad_cast if the connection is not a
    // SqliteConnection; the raw handle lets both statements run on the same connection.
    sqlite3* raw = dynamic_cast<db::SqliteConnection&>(connection).raw();
    // range(1) equal to 1 selects the month span; otherwise the one-day span is used.
    const bool month = state.range(1) == 1;
    const double from = month ? 45992 : 46001;                // 01/12/2025 or 10/12/2025, 00:00
    const double to = month ? 46022 + 1439.0 / 1440 : 46002;  // 31/12/2025 23:59, 11/12/2025

    // The declared types give the translator each parameter's kind. The result's parameters list
    // names the SQL positions in order, and steps holds the SQL to prepare.
    const auto translated = connection.translate(
        db::joinLines(reportStatement(db::splitLines(shipping::Q_ExpedicaoAnalitico),
                                      {false, {Filtro::Movimento}})),
        {{"EMPRESA", db::FieldType::Float},
         {"DT_MOVIM_INI", db::FieldType::DateTime},
         {"DT_MOVIM_FIM", db::FieldType::DateTime}});
    Prepared report(raw, translated->steps.at(0));
    Prepared hand(raw, kHandWrittenAnalytic);
    // Both messages are joined, so a failure on either side or on both is reported in one skip.
    if (!report.error().empty() || !hand.error().empty()) {
        state.SkipWithError((report.error() + hand.error()).c_str());
        return;
    }
    // Binding goes by the translator's order. For example, names
    // ["EMPRESA","DT_MOVIM_INI","DT_MOVIM_FIM"] bind positions 1, 2 and 3 to 1, from and to. Any
    // other name gets to.
    for (std::size_t i = 0; i < translated->parameters.size(); ++i) {
        const std::string& name = translated->parameters[i];
        const int position = static_cast<int>(i + 1);
        sqlite3_bind_double(report.get(), position,
                            name == "EMPRESA"        ? 1
                            : name == "DT_MOVIM_INI" ? from
                                                     : to);
    }
    sqlite3_bind_double(hand.get(), 1, 1);
    sqlite3_bind_double(hand.get(), 2, from);
    sqlite3_bind_double(hand.get(), 3, to);
    // A comparison is only worth its rows: the same as the translated statement's.
    if (sortedRows(report.get()) != sortedRows(hand.get())) {
        state.SkipWithError("the hand-written statement gives other rows than the report's");
        return;
    }
    double reportSeconds = 0;
    double handSeconds = 0;
    std::size_t rows = 0;
    // With Iterations(1) this body runs once. Inside, the two sides alternate three times, so
    // neither side always runs first on a warm cache.
    for (auto _ : state) {
        for (int run = 0; run < 3; ++run) {
            const measures::WallClock reportClock;
            rows = stepThrough(report.get());
            const double reportRun = reportClock.seconds();
            const measures::WallClock handClock;
            stepThrough(hand.get());
            const double handRun = handClock.seconds();
            // run 0 seeds each minimum; later runs keep the smaller time. Runs of 0.5, 0.4 and 0.6
            // s leave 0.4 s.
            reportSeconds = run == 0 ? reportRun : std::min(reportSeconds, reportRun);
            handSeconds = run == 0 ? handRun : std::min(handSeconds, handRun);
        }
    }
    // Both statements are reset once more before the Prepared holders finalize them at scope end.
    sqlite3_reset(report.get());
    sqlite3_reset(hand.get());
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["translated_ms"] = reportSeconds * 1000;
    state.counters["hand_ms"] = handSeconds * 1000;
    // A value above 1 means the translated statement was slower. For example, 0.30 s against 0.10
    // s gives 3.0.
    state.counters["translated_vs_hand"] = reportSeconds / handSeconds;
}
// Four runs, with both plant sizes for each span. UseRealTime reports wall-clock time for the
// single iteration.
BENCHMARK(AnalyticByMovementVsHandWritten)
    ->ArgsProduct({{10000, 1000000}, {0, 1}})
    ->ArgNames({"boxes", "month"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

void DemoDatabaseRate(benchmark::State& state) {
    // The same temporary path is written on every iteration and removed once after the loop.
    const auto path = std::filesystem::temp_directory_path() / "vorda-bench-rate.db";
    for (auto _ : state) {
        standin::writeDemoDatabase(path.string(), {state.range(0), 1});
    }
    std::filesystem::remove(path);
    // kIsIterationInvariantRate multiplies the box count by the iterations and divides by the
    // elapsed time. Two iterations of 100,000 boxes in 4 s give 50,000 boxes per second.
    state.counters["boxes_per_second"] = benchmark::Counter(
        static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
}
// Only two iterations, since each one generates a whole plant of 100,000 boxes.
BENCHMARK(DemoDatabaseRate)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

// Initialize takes the benchmark flags out of argv, and RunSpecifiedBenchmarks runs only those
// chosen by the filter.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Plants are closed only after Shutdown, so all benchmarks share the plants opened through
    // BenchDatabase::of.
    BenchDatabase::closeAll();
    return 0;
}
