/*
 * Unit tests for the shipping statement builder, which turns a FilterPanel into a Statement: SQL
 * lines plus named, typed bindings. parseLineList and productionOrderApplies decide which filters
 * take part. reportStatement and slaughterSummaryStatement then write one line per active filter
 * after their base text. The tests compare slices of Statement::lines with literal filter lines
 * and with the texts from ReportTexts, and look bindings up by name to check their value and field
 * type. kBase splits into three lines, so the filter lines start at index 3.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "reports/shipping/ReportStatement.h"
#include "reports/shipping/ReportTexts.h"

namespace {

using shipping::FilterPanel;
using shipping::Statement;

constexpr const char* kBase = "SELECT /*DETALHES*/ X FROM(\nSELECT 1 FROM DUAL\nWHERE 1 = 1";

// Returns the first binding with that name, or nullptr, so tests can also check that a binding is
// absent.
const shipping::Binding* find(const Statement& s, const std::string& name) {
    auto it = std::find_if(s.bindings.begin(), s.bindings.end(),
                           [&](const auto& b) { return b.name == name; });
    return it == s.bindings.end() ? nullptr : &*it;
}

// Copies the lines from index from to the end.
std::vector<std::string> tail(const Statement& s, std::size_t from) {
    return {s.lines.begin() + static_cast<std::ptrdiff_t>(from), s.lines.end()};
}

// Accepted lists are comma-separated whole numbers, with spaces around items trimmed and negatives
// allowed. Refused are empty or blank text, empty items, a trailing comma, letters, decimals,
// space-separated items, and a 20-digit value beyond the 64-bit range.
TEST(LineList, WholeNumbersTrimmedOrRefused) {
    EXPECT_EQ(shipping::parseLineList("3,7,12"), (std::vector<std::int64_t>{3, 7, 12}));
    EXPECT_EQ(shipping::parseLineList(" 3 , 7 "), (std::vector<std::int64_t>{3, 7}));
    EXPECT_EQ(shipping::parseLineList("-4"), (std::vector<std::int64_t>{-4}));
    for (const char* bad : {"", " ", "3,,7", "3,", "a", "1.5", "3 7", "99999999999999999999"}) {
        EXPECT_THROW(shipping::parseLineList(bad), shipping::LineListError) << bad;
    }
}

// A production order applies only when its row is on and its text is a number above zero; "0",
// "-5" and "" do not apply.
TEST(ProductionOrder, AppliesOnlyAboveZeroAsText) {
    FilterPanel p;
    p.productionOrder = true;
    for (const auto& [text, applies] : std::vector<std::pair<const char*, bool>>{
             {"12", true}, {"0", false}, {"-5", false}, {"", false}}) {
        p.productionOrderText = text;
        EXPECT_EQ(shipping::productionOrderApplies(p), applies) << text;
    }
    // With the row off, even a valid number does not apply.
    p.productionOrder = false;
    p.productionOrderText = "12";
    EXPECT_FALSE(shipping::productionOrderApplies(p));
}

// Every filter on, analytic: one line each in their order after the base,
// then ") T", the production condition, grouping and ordering.
TEST(ReportStatement, AnalyticWithEveryFilterInOrder) {
    FilterPanel p;
    p.mode = shipping::FilterMode::Team;
    p.company = 2;
    // Chained assignment turns every one of these rows on.
    p.region = p.manifest = p.order = p.agent = p.client = p.product = p.lines = p.box = true;
    p.production = p.packing = p.movement = p.invoicing = p.plantUnit = p.productionOrder = true;
    p.regionCode = 4;
    p.lineList = "3,7";
    p.boxNumber = "0001";
    p.productionOrderText = "12";
    // The text decides whether the production order applies; the code is the value that gets
    // bound.
    p.productionOrderCode = 12;
    // Traceability selects the traceability ordering as the statement's last line.
    p.traceability = true;
    const Statement s = shipping::reportStatement(kBase, p);
    // Indices 3 to 16 hold the thirteen inner filters and the closing line; the production filter
    // is not among them but follows as kProducaoWhere.
    const std::vector<std::string> filters(s.lines.begin() + 3, s.lines.begin() + 17);
    EXPECT_EQ(filters, (std::vector<std::string>{
                           "  AND PED.ID_EQUIPE_VENDA = :ID_EQUIPE_VENDA",
                           "  AND PED.SEQUENCIAL_ROMANEIO = :SEQ_ROM",
                           "  AND PED.SEQUENCIAL_PEDIDO = :SEQ_PED",
                           "  AND rep.codigo_representante = :cod_rep",
                           "  AND CLI.CODIGO_CLIENTE = :COD_CLI",
                           "  AND DECODE(PRM.EXIBE_PROD_EXPEDICAO, 1, PRD_EXP.CODIGO_PRODUTO, "
                           "PRD_PED.CODIGO_PRODUTO) = :COD_PROD",
                           "  AND LIN.CODIGO_LINHA IN (:LINHA_1, :LINHA_2)",
                           "  AND IPL.NUMERO_CAIXA = :CAIXA",
                           "  AND LE.DATA_ETIQUETA between :DT_ETQ_INI and :DT_ETQ_FIM + 0.99999",
                           "  AND IPL.DATA_MOVIMENTACAO between :DT_MOVIM_INI and :DT_MOVIM_FIM",
                           "  AND PED.DATA_FATURAMENTO between :DT_FATURA_INI and :DT_FATURA_FIM",
                           "  AND SUBSTR(IPL.NUMERO_CAIXA,(LENGTH(IPL.NUMERO_CAIXA) - 2), 3) = "
                           ":UNID_FABRIL",
                           "  AND ITPCP.ID_TABELA_PCP = DECODE(:ID_TABELA_PCP,0, "
                           "ITPCP.ID_TABELA_PCP,:ID_TABELA_PCP)",
                           shipping::kFechaInterno,
                       }));
    EXPECT_EQ(s.lines[17], shipping::kProducaoWhere);
    EXPECT_EQ(s.lines[0], "SELECT /*DETALHES*/ X FROM(");  // the marker is the synthetic's
    EXPECT_EQ(s.lines.back(), shipping::kAnaliticoRastreabilidadeOrder);
    ASSERT_NE(find(s, "EMPRESA"), nullptr);
    // Binding values are variants, read here as double.
    EXPECT_EQ(find(s, "EMPRESA")->value.toDouble(), 2);
    EXPECT_EQ(find(s, "ID_EQUIPE_VENDA")->value.toDouble(), 4);
    // The list "3,7" becomes one placeholder per item, LINHA_1 and LINHA_2, each bound as a 64-bit
    // integer.
    EXPECT_EQ(find(s, "LINHA_2")->value.toInt64(), 7);
    EXPECT_EQ(find(s, "CAIXA")->type, db::FieldType::Text);
    EXPECT_EQ(find(s, "DT_MOVIM_INI")->type, db::FieldType::DateTime);
    // The packing end is bound as a plain Date, and the SQL adds 0.99999 to it so the range takes
    // in the whole last day.
    EXPECT_EQ(find(s, "DT_ETQ_FIM")->type, db::FieldType::Date);
    // The production start is bound even though its condition sits outside the inner filters.
    EXPECT_EQ(find(s, "DT_PROD_INI")->type, db::FieldType::Date);
    // The analytic statement has no break binding.
    EXPECT_EQ(find(s, "QUEBRA"), nullptr);
}

// Synthetic with the order filter: the marker turns into the detail columns, and the detail
// group-by lines come between the synthetic group-by and order-by.
TEST(ReportStatement, SyntheticWithTheOrderAddsItsDetailColumns) {
    FilterPanel p;
    p.synthetic = true;
    p.quebra = 1;
    p.order = true;
    p.orderCode = 100;
    const Statement s = shipping::reportStatement(kBase, p);
    EXPECT_EQ(s.lines[0], std::string("SELECT ") + shipping::kDetalhesColunas + " X FROM(");
    std::vector<std::string> expected = {"  AND PED.SEQUENCIAL_PEDIDO = :SEQ_PED",
                                         shipping::kFechaInterno};
    expected.insert(expected.end(), shipping::kSinteticoGroupBy.begin(),
                    shipping::kSinteticoGroupBy.end());
    expected.insert(expected.end(), shipping::kDetalhesGroupBy.begin(),
                    shipping::kDetalhesGroupBy.end());
    expected.insert(expected.end(), shipping::kSinteticoOrderBy.begin(),
                    shipping::kSinteticoOrderBy.end());
    // Only the order filter and the closing line come before the grouping, because no other row is
    // on.
    EXPECT_EQ(tail(s, 3), expected);
    EXPECT_EQ(find(s, "QUEBRA")->value.toDouble(), 1);
    // The break is bound as a Float holding the group's item index, 1 here.
    EXPECT_EQ(find(s, "QUEBRA")->type, db::FieldType::Float);
}

// Without a mode set, the region row filters on the sales region's sequence.
TEST(ReportStatement, RegionModeAndAProductionOrderOfZero) {
    FilterPanel p;
    p.region = true;
    p.regionCode = 1;
    p.productionOrder = true;
    p.productionOrderText = "0";
    const Statement s = shipping::reportStatement(kBase, p);
    EXPECT_EQ(s.lines[3], "  AND PED.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA");
    // A production order of "0" does not apply, so the closing line follows the region filter
    // directly and ID_TABELA_PCP is never bound.
    EXPECT_EQ(s.lines[4], shipping::kFechaInterno);
    EXPECT_EQ(find(s, "ID_TABELA_PCP"), nullptr);
}

// The summary's filters, then the report's company and the visibility rule of
// the company's mode.
TEST(SlaughterSummary, SameFiltersOnTheViewWithTheProductionDatesInPlace) {
    // Manifest, lines, box, production and packing are on, in team mode for company 2.
    FilterPanel p;
    p.manifest = p.lines = p.box = p.production = p.packing = true;
    p.manifestCode = 10;
    p.lineList = "5";
    p.company = 2;
    p.mode = shipping::FilterMode::Team;
    // The summary's filters use the view's alias V in place of the report's tables.
    const Statement s = shipping::slaughterSummaryStatement(p);
    const auto base = static_cast<std::ptrdiff_t>(shipping::kResumoAbateBase.size());
    // After the base come the manifest, lines and box filters, then kProducaoResumo where the
    // production dates go, then packing and the company line.
    EXPECT_EQ(std::vector<std::string>(s.lines.begin() + base, s.lines.begin() + base + 6),
              (std::vector<std::string>{
                  "  AND V.SEQUENCIAL_ROMANEIO = :SEQ_ROM", "  AND V.CODIGO_LINHA IN (:LINHA_1)",
                  "  AND V.NUMERO_CAIXA = :CAIXA", shipping::kProducaoResumo,
                  "  AND V.DATA_ETIQUETA between :DT_ETQ_INI and :DT_ETQ_FIM + 0.99999",
                  shipping::kEmpresaResumo}));
    // Next comes the visibility rule for team mode on alias V, compared as a slice of its own
    // length.
    const auto rule = shipping::visibilidade(shipping::FilterMode::Team, "V");
    EXPECT_EQ(std::vector<std::string>(
                  s.lines.begin() + base + 6,
                  s.lines.begin() + base + 6 + static_cast<std::ptrdiff_t>(rule.size())),
              rule);
    // The statement ends with the last line of the summary's tail.
    EXPECT_EQ(s.lines.back(), shipping::kResumoAbateTail.back());
    ASSERT_NE(find(s, "EMPRESA"), nullptr);
    EXPECT_EQ(find(s, "EMPRESA")->value.toDouble(), 2);
}

}  // namespace
