// The report's base texts on a hand-made plant, checked against results worked
// out by hand; and, on a demo plant, synthetic and analytic totals that agree.

#include <algorithm>

#include "ReportStatement.h"
#include "StandinFixture.h"
#include "reports/shipping/BaseQueries.h"
#include "support/ShippingReportPlant.h"

namespace {

using shipping::Filtro;
using Rows = std::vector<std::string>;

using shipping_plant::kPlant;

constexpr const char* kAnalyticColumns =
    "select caixa, producao_origem, rastreabilidade, prateleira, quantidade, peso_bruto, peso from "
    "(";
constexpr const char* kSyntheticColumns =
    "select cod_produto, producao_origem, rastreabilidade, quebra_rel, peso, qtde_lote, "
    "peso_bruto, "
    "quantidade from (";

class ReportResults : public StandinFixture {
protected:
    void login(const std::string& user) {
        build([](sqlite3* raw) { script(raw, kPlant); }, user);
    }

    Rows report(const char* base, const char* columns, ReportOptions options, double empresa,
                double manifest) {
        auto lines = reportStatement(db::splitLines(base), options);
        lines.insert(lines.begin(), columns);
        lines.push_back(")");
        auto q = query("");
        q->sql().assign(lines);
        q->paramByName("EMPRESA").setFloat(empresa);
        if (db::Param* quebra = q->findParam("QUEBRA")) {
            quebra->setFloat(0);
        }
        q->paramByName("SEQ_ROM").setFloat(manifest);
        return rows(*q);
    }
};

TEST_F(ReportResults, AnalyticRegionModeRowsAsWorkedOutByHand) {
    login("GERENTE");
    EXPECT_EQ(report(shipping::Q_ExpedicaoAnalitico, kAnalyticColumns, {false, {Filtro::Romaneio}},
                     1, 10),
              (Rows{
                  // 102: no print date, so its production date; its own slaughter date and SIF.
                  "0005555555555001|13/03/2023|0055120323ØØØØ|~|0|10|10",
                  // 101 and 106 grouped on the cut box number; tare + standard weight or weight.
                  "0001234567890001|15/03/2023|RT1|C1/3/2/5|3|26.2|25",
                  // 103: quarter of a traced lot; 105: of an untraced one.
                  "0009999999999001|10/03/2023|12100323ØØØØ|~|4|31|30",
                  "0009999999999005|11/03/2023|-|~|4|26|25",
                  "0002222222222001|15/03/2023|~|~|1|15|15",
              }));
}

TEST_F(ReportResults, RegionVisibilityHidesOrdersOfRegionsNotLinkedToTheUser) {
    login("VENDEDOR");
    const Rows rows = report(shipping::Q_ExpedicaoAnalitico, "select numero_pedido, caixa from (",
                             {false, {Filtro::Romaneio}}, 1, 10);
    EXPECT_EQ(rows, (Rows{"1|0005555555555001", "1|0001234567890001", "1|0009999999999001",
                          "1|0009999999999005"}));
}

TEST_F(ReportResults, SyntheticRegionModeSumsPerProductOriginAndOrder) {
    login("GERENTE");
    Rows rows = report(shipping::Q_ExpedicaoSintetico, kSyntheticColumns,
                       {true, {Filtro::Romaneio}}, 1, 10);
    std::ranges::sort(rows);
    EXPECT_EQ(rows, (Rows{
                        "1001|13/03/2023|~|10|10|1|10|0",
                        "1001|15/03/2023|~|10|15|1|15|1",    // order 2
                        "1001|15/03/2023|~|10|25|2|26.2|6",  // order 1: boxes 101 and 106
                        "1002|10/03/2023|12100323ØØØØ|20|30|2|31|4",
                        "1002|11/03/2023|-|20|25|2|26|4",
                    }));
}

TEST_F(ReportResults, TeamModeShowsTheShippedProductAndTheProducedBoxWeights) {
    login("VENDEDOR");
    // Order 3 (team 1): the shipped product 1003 replaces the ordered 1001, and the
    // produced box's origin "E" puts its own weights in.
    EXPECT_EQ(report(shipping::Q_ExpedicaoAnaliticoEquipe,
                     "select numero_pedido, cod_produto, desc_produto, peso, peso_bruto from (",
                     {false, {Filtro::Romaneio}}, 2, 20),
              (Rows{"3|1003|Costela|13|13.7"}));
}

TEST_F(ReportResults, TeamVisibilityFollowsTheUsersTeams) {
    login("GERENTE");
    EXPECT_EQ(report(shipping::Q_ExpedicaoAnaliticoEquipe, "select numero_pedido from (",
                     {false, {Filtro::Romaneio}}, 2, 20),
              (Rows{"3", "4"}));
}

TEST_F(ReportResults, SlaughterSummaryAgreesWithTheReportRows) {
    login("GERENTE");
    std::vector<std::string> lines = shipping::kResumoAbateBase;
    lines.push_back("  AND V.SEQUENCIAL_ROMANEIO = :SEQ_ROM");
    lines.insert(lines.end(), shipping::kResumoAbateTail.begin(), shipping::kResumoAbateTail.end());
    auto q = query("");
    q->sql().assign(lines);
    q->paramByName("SEQ_ROM").setFloat(10);
    // Lots 501 and 502 from the quarters of boxes 103 and 105; the other boxes of the
    // manifest have no slaughter lot. Expiry dates span 13/06 to 14/06/2023.
    Rows result = rows(*q);
    ASSERT_FALSE(result.empty());
    EXPECT_EQ(q->fieldByName("MENOR_DATA_VALIDADE").asString(), "2023-06-13 00:00:00");
    EXPECT_EQ(q->fieldByName("MAIOR_DATA_VALIDADE").asString(), "2023-06-14 00:00:00");
    Rows lots;
    for (const auto& row : result) {
        lots.push_back(row.substr(row.find('|', row.find('|') + 1) + 1, 3));
    }
    EXPECT_NE(std::ranges::find(lots, "501"), lots.end());
    EXPECT_NE(std::ranges::find(lots, "502"), lots.end());
}

// The lot of a box is the least of its quarters' lots of CCO products: box 105
// gets a second quarter, of lot 501 (slaughtered 44995), and box 101 one of a
// product that is no CCO. The production date is the slaughter date, else the
// print date, else the production date, as a whole day.
TEST_F(ReportResults, SlaughterSummaryTakesEachBoxsLeastLotAsWorkedOutByHand) {
    login("GERENTE");
    run("insert into vorda_pcp.quarteio values (3, 105, 1, 2)");
    run("insert into vorda_pcp.quarteio values (4, 101, 2, 1)");
    const auto summary = [this](bool production) {
        std::vector<std::string> lines = shipping::kResumoAbateBase;
        lines.push_back("  AND V.SEQUENCIAL_ROMANEIO = :SEQ_ROM");
        if (production) {
            lines.push_back(shipping::kProducaoResumo);
        }
        lines.insert(lines.end(), shipping::kResumoAbateTail.begin(),
                     shipping::kResumoAbateTail.end());
        auto q = query("");
        q->sql().assign(lines);
        q->paramByName("SEQ_ROM").setFloat(10);
        if (production) {
            q->paramByName("DT_PROD_INI").setDateTime(44995);
            q->paramByName("DT_PROD_FIM").setDateTime(44998);
        }
        Rows result = rows(*q);
        std::sort(result.begin() + std::min<std::ptrdiff_t>(1, std::ssize(result)), result.end());
        return result;
    };
    // Boxes 103 and 105 in one row of lot 501; 101 and 106 in one of no lot.
    EXPECT_EQ(summary(false),
              (Rows{"2023-03-16 00:00:00|~|501|P|2023-06-13 00:00:00|2023-06-14 00:00:00",
                    "2023-03-15 00:00:00|~|~|P|2023-06-13 00:00:00|2023-06-14 00:00:00",
                    "2023-03-15 12:00:00|~|~|P|2023-06-13 00:00:00|2023-06-14 00:00:00",
                    "~|2023-03-12 00:00:00|~|P|2023-06-13 00:00:00|2023-06-14 00:00:00"}));
    // Produced 10/03 (boxes 103 and 105, by their lot) to 13/03 (box 102, unprinted).
    EXPECT_EQ(summary(true),
              (Rows{"2023-03-16 00:00:00|~|501|P|2023-06-13 00:00:00|2023-06-14 00:00:00",
                    "~|2023-03-12 00:00:00|~|P|2023-06-13 00:00:00|2023-06-14 00:00:00"}));
}

class DemoTotals : public StandinFixture {};

TEST_F(DemoTotals, SyntheticAndAnalyticTotalsAgreeForTheSameFilters) {
    build([](sqlite3* raw) { standin::writeDemoData(raw, {4000, 5}); });
    auto total = [this](const char* base, bool synthetic, double manifest) {
        auto lines = reportStatement(db::splitLines(base), {synthetic, {Filtro::Romaneio}});
        lines.insert(lines.begin(), "select round(sum(peso), 3) || '|' || sum(qtde_lote) from (");
        lines.push_back(")");
        auto q = query("");
        q->sql().assign(lines);
        q->paramByName("EMPRESA").setFloat(1);
        if (db::Param* quebra = q->findParam("QUEBRA")) {
            quebra->setFloat(1);
        }
        q->paramByName("SEQ_ROM").setFloat(manifest);
        return rows(*q).at(0);
    };
    for (double manifest : {2.0, 4.0, 6.0}) {
        const std::string analytic = total(shipping::Q_ExpedicaoAnalitico, false, manifest);
        EXPECT_NE(analytic, "~|~");
        EXPECT_EQ(total(shipping::Q_ExpedicaoSintetico, true, manifest), analytic) << manifest;
    }
}

}  // namespace
