// Every statement the module sends runs on a demo plant database and gives rows:
// the six base texts with each filter and with all of them, the slaughter-lot
// summary, the look-ups and the session, company and error statements.

#include <algorithm>
#include <cstdio>

#include "ReportStatement.h"
#include "StandinFixture.h"
#include "platform/db/DayNumber.h"
#include "platform/db/ParameterList.h"
#include "reports/shipping/BaseQueries.h"
#include "reports/shipping/ReportTexts.h"

namespace {

using shipping::Filtro;

// One base report text: its name for failure messages, the text itself, and flags that decide
// which filters `applicable` keeps and how `report` builds the statement.
struct BaseText {
    const char* name;
    const char* text;
    // Passed to `reportStatement` as the first option; it drops the Caixa and OrdemProducao
    // filters and turns `detalhes` on in the every-filter run.
    bool synthetic;
    // Chooses the sample's company (2 when set, 1 otherwise) and whether EquipeVenda or
    // RegiaoVenda is the applicable team/region filter.
    bool teamMode;
    bool traceability;
};

// The six base texts, each named after the constant it carries, so a failure message names the
// text that gave no rows.
const BaseText kBaseTexts[] = {
    {"Q_ExpedicaoAnalitico", shipping::Q_ExpedicaoAnalitico, false, false, false},
    {"Q_ExpedicaoAnaliticoEquipe", shipping::Q_ExpedicaoAnaliticoEquipe, false, true, false},
    {"Q_ExpedicaoSintetico", shipping::Q_ExpedicaoSintetico, true, false, false},
    {"Q_ExpedicaoSinteticoRast", shipping::Q_ExpedicaoSinteticoRast, true, false, true},
    {"Q_ExpedicaoSinteticoEquipe", shipping::Q_ExpedicaoSinteticoEquipe, true, true, false},
    {"Q_ExpedicaoSinteticoEquipeRast", shipping::Q_ExpedicaoSinteticoEquipeRast, true, true, true},
};

// Values of one shipped box, used as filter values so that every filter selects it.
struct Sample {
    // Held as doubles because `sample` reads them with `asFloat` and `bind` passes them back
    // through `setFloat`, `setDate` or `setDateTime`.
    double empresa = 0, pedido = 0, romaneio = 0, cliente = 0, agente = 0, produto = 0, linha = 0;
    double regiao = 0, equipe = 0, faturamento = 0, movimento = 0, etiqueta = 0, ordemProducao = 0;
    // The box number as text; `bind` uses it whole for CAIXA and its last three characters for
    // UNID_FABRIL.
    std::string caixa;
};

// A test fixture whose tests each start from demo data written before the test runs, then build
// report statements and bind one real box's values to them.
class Corpus : public StandinFixture {
protected:
    void SetUp() override {
        // Each test starts on demo data written by the same generator call, so samples and row
        // counts don't depend on test order.
        build([](sqlite3* raw) { standin::writeDemoData(raw, {3000, 11}); });
    }

    // Takes the invoiced box of the given company with the lowest `id_item_pedido_lote`, joined
    // through order, item, lot, entry lot, PCP item, product, line and manifest. Since every
    // filter value is copied from this one box, every filter applied alone or together still
    // matches at least that box.
    Sample sample(double empresa) {
        auto q = query(
            "select ped.sequencial_pedido, ped.sequencial_romaneio, ped.codigo_cliente,\n"
            "       ped.codigo_representante, prd.codigo_produto, lin.codigo_linha,\n"
            "       ped.sequencial_regiao_venda, ped.id_equipe_venda, ped.data_faturamento,\n"
            "       ipl.data_movimentacao, trunc(le.data_etiqueta), itpcp.id_tabela_pcp, "
            "ipl.numero_caixa\n"
            "  from vorda_ven.pedido ped, vorda_ven.item_pedido itp, vorda_ven.item_pedido_lote "
            "ipl,\n"
            "       vorda_pcp.lote_entrada le, vorda_pcp.item_tabela_pcp itpcp, vorda_ven.produto "
            "prd,\n"
            "       vorda_ven.linha lin, vorda_ven.romaneio rom\n"
            " where itp.sequencial_pedido = ped.sequencial_pedido\n"
            "   and ipl.sequencial_item_pedido = itp.sequencial_item_pedido\n"
            "   and le.id_item_pedido_lote = ipl.id_item_pedido_lote\n"
            "   and itpcp.id_item_tabela_pcp = le.id_item_tabela_pcp\n"
            "   and le.sequencial_produto = itp.sequencial_produto\n"
            "   and prd.sequencial_produto = itp.sequencial_produto\n"
            "   and lin.sequencial_linha = prd.sequencial_linha\n"
            "   and rom.sequencial_romaneio = ped.sequencial_romaneio\n"
            "   and ped.data_faturamento is not null and ped.codigo_empresa = :e\n"
            " order by ipl.id_item_pedido_lote");
        q->paramByName("e").setFloat(empresa);
        q->open();
        // A non-fatal check, so the failure names the company and the test goes on.
        EXPECT_FALSE(q->eof()) << "no sample box for company " << empresa;
        Sample s;
        s.empresa = empresa;
        // The order of these pointers must match the first twelve select columns: targets[10] is
        // `etiqueta`, filled from column 10, `trunc(le.data_etiqueta)`. Reordering either side
        // silently swaps filter values.
        double* targets[] = {&s.pedido,      &s.romaneio,  &s.cliente,  &s.agente,
                             &s.produto,     &s.linha,     &s.regiao,   &s.equipe,
                             &s.faturamento, &s.movimento, &s.etiqueta, &s.ordemProducao};
        for (std::size_t i = 0; i < std::size(targets); ++i) {
            *targets[i] = q->fields()[i].asFloat();
        }
        // Column 12, `numero_caixa`, is the only one read as text, outside the numeric loop.
        s.caixa = q->fields()[12].asString();
        return s;
    }

    // Builds the statement from the base text split into lines and the option set (synthetic flag,
    // filter list, line list, production dates, details), then binds the sample so it can be
    // opened at once.
    std::unique_ptr<db::Query> report(const BaseText& base, const std::vector<Filtro>& filters,
                                      const Sample& s, bool lines, bool production, bool detalhes) {
        // Created empty because the text only exists after `reportStatement` has combined the base
        // text with the chosen filters.
        auto q = query("");
        q->sql().assign(reportStatement(db::splitLines(base.text), {base.synthetic, filters, lines,
                                                                    production, detalhes, true}));
        // Binding comes after the text is assigned, since the text decides which parameters exist.
        bind(*q, s);
        return q;
    }

    // Binds only the parameters the statement actually declares; `findParam` yields null for the
    // others and they are skipped. This lets one binder serve every base text, every filter mix
    // and every summary condition. Each from/to pair gets the sample's own value at both ends, so
    // a range narrows to the sample's date or moment yet still holds it.
    static void bind(db::Query& q, const Sample& s) {
        // A generic lambda, so each call can pass its own setter lambda type.
        auto set = [&q](const char* name, auto&& setter) {
            if (db::Param* param = q.findParam(name)) {
                setter(*param);
            }
        };
        set("EMPRESA", [&](db::Param& p) { p.setFloat(s.empresa); });
        set("QUEBRA", [&](db::Param& p) { p.setFloat(1); });
        set("ID_EQUIPE_VENDA", [&](db::Param& p) { p.setFloat(s.equipe); });
        set("SEQUENCIAL_REGIAO_VENDA", [&](db::Param& p) { p.setFloat(s.regiao); });
        set("SEQ_ROM", [&](db::Param& p) { p.setFloat(s.romaneio); });
        set("SEQ_PED", [&](db::Param& p) { p.setFloat(s.pedido); });
        set("COD_REP", [&](db::Param& p) { p.setFloat(s.agente); });
        set("COD_CLI", [&](db::Param& p) { p.setFloat(s.cliente); });
        set("COD_PROD", [&](db::Param& p) { p.setFloat(s.produto); });
        set("LINHA_1", [&](db::Param& p) { p.setFloat(s.linha); });
        set("LINHA_2", [&](db::Param& p) { p.setFloat(-1); });
        set("CAIXA", [&](db::Param& p) { p.setText(s.caixa); });
        set("DT_ETQ_INI", [&](db::Param& p) { p.setDate(s.etiqueta); });
        set("DT_ETQ_FIM", [&](db::Param& p) { p.setDate(s.etiqueta); });
        set("DT_MOVIM_INI", [&](db::Param& p) { p.setDateTime(s.movimento); });
        set("DT_MOVIM_FIM", [&](db::Param& p) { p.setDateTime(s.movimento); });
        set("DT_FATURA_INI", [&](db::Param& p) { p.setDateTime(s.faturamento); });
        set("DT_FATURA_FIM", [&](db::Param& p) { p.setDateTime(s.faturamento); });
        set("UNID_FABRIL", [&](db::Param& p) { p.setText(s.caixa.substr(s.caixa.size() - 3)); });
        set("ID_TABELA_PCP", [&](db::Param& p) { p.setFloat(s.ordemProducao); });
        set("DT_PROD_INI", [&](db::Param& p) { p.setDate(0); });
        set("DT_PROD_FIM", [&](db::Param& p) { p.setDate(100000); });
    }

    // Every filter in `shipping::kFiltros` except those the base text can't take. EquipeVenda is
    // kept only in team mode, RegiaoVenda only outside it, and Caixa and OrdemProducao only in
    // analytic texts. For example, Q_ExpedicaoSinteticoEquipe keeps neither RegiaoVenda, Caixa nor
    // OrdemProducao.
    static std::vector<Filtro> applicable(const BaseText& base) {
        std::vector<Filtro> filters;
        for (const auto& filter : shipping::kFiltros) {
            const Filtro f = filter.filtro;
            if ((f == Filtro::EquipeVenda && !base.teamMode) ||
                (f == Filtro::RegiaoVenda && base.teamMode) ||
                (f == Filtro::Caixa && base.synthetic) ||
                (f == Filtro::OrdemProducao && base.synthetic)) {
                continue;
            }
            filters.push_back(f);
        }
        return filters;
    }
};

// For each base text: each applicable filter alone, then the line list with the Romaneio filter,
// the production dates with the Pedido filter, and finally every applicable filter with both
// options (details only for synthetic texts). Every run must return at least one row.
TEST_F(Corpus, EveryBaseTextWithEachFilterAndWithAllGivesRows) {
    for (const auto& base : kBaseTexts) {
        // Team-mode texts sample company 2. The others sample company 1, which the summary test
        // notes is in region mode.
        const Sample s = sample(base.teamMode ? 2 : 1);
        const auto filters = applicable(base);
        for (Filtro filter : filters) {
            auto q = report(base, {filter}, s, false, false, false);
            EXPECT_GT(rows(*q).size(), 0u)
                << base.name << " with filter " << static_cast<int>(filter);
        }
        auto lines = report(base, {Filtro::Romaneio}, s, true, false, false);
        EXPECT_GT(rows(*lines).size(), 0u) << base.name << " with the line list";
        auto production = report(base, {Filtro::Pedido}, s, false, true, false);
        EXPECT_GT(rows(*production).size(), 0u) << base.name << " with the production dates";
        // The hardest case: every applicable filter narrowed to the same single box, plus lines
        // and production dates.
        auto all = report(base, filters, s, true, true, base.synthetic);
        EXPECT_GT(rows(*all).size(), 0u) << base.name << " with every filter";
    }
}

// Tries each filter's summary condition, the production condition and a line condition one at a
// time, each inserted between the slaughter-lot summary's fixed head and tail, with the company 1
// sample bound.
TEST_F(Corpus, SlaughterSummaryWithEachFilterGivesRows) {
    const Sample s = sample(1);
    std::vector<const char*> conditions;
    for (const auto& filter : shipping::kFiltros) {
        conditions.push_back(filter.resumo);
    }
    conditions.push_back(shipping::kProducaoResumo);
    // The line condition is written here in full and uses the LINHA_1/LINHA_2 pair that `bind`
    // fills.
    conditions.push_back("  AND V.CODIGO_LINHA IN (:LINHA_1, :LINHA_2)");
    for (const char* condition : conditions) {
        // Conditions naming EQUIPE are skipped by substring match, so any condition text
        // containing that word is left out.
        if (std::string(condition).find("EQUIPE") != std::string::npos) {
            continue;  // the sample is of a company in region mode
        }
        auto q = query("");
        // A fresh copy of the head for each condition, so earlier conditions don't pile up.
        std::vector<std::string> lines = shipping::kResumoAbateBase;
        lines.push_back(condition);
        lines.insert(lines.end(), shipping::kResumoAbateTail.begin(),
                     shipping::kResumoAbateTail.end());
        q->sql().assign(lines);
        // The same binder as the reports: whatever parameters the condition brings in are filled
        // from the sample.
        bind(*q, s);
        EXPECT_GT(rows(*q).size(), 0u) << condition;
    }
}

// One statement the module sends, with its named parameter values and the outcome the test checks.
struct ModuleStatement {
    const char* sql;
    // A text value starting with "=" is a query whose first value is bound.
    std::vector<std::pair<const char*, db::Variant>> params;
    // When false, the statement is only required to run through `openOrExec` without throwing;
    // rows are not counted.
    bool query = true;  // gives rows, or runs without an error
};

// Lets googletest show a parameter as its SQL text in test output instead of raw bytes.
void PrintTo(const ModuleStatement& statement, std::ostream* out) {
    *out << statement.sql;
}

// The region visibility rule shared by the order and product lookups. A row passes when the user's
// VISUALIZAR_REGIOES is 1, or when it is 0 and REGIAO_USUARIO lists the user for the order's
// region.
const char* const kRegionRule =
    "    AND (((FU.VISUALIZAR_REGIOES = 0) AND  EXISTS (SELECT 1\n"
    "                                                   FROM VORDA_FIN.REGIAO_USUARIO RU\n"
    "                                                  WHERE RU.SEQUENCIAL_REGIAO_VENDA = "
    "PED.SEQUENCIAL_REGIAO_VENDA\n"
    "                                                    AND RU.USUARIO = USER)) OR "
    "(FU.VISUALIZAR_REGIOES = 1))\n";

// Builds the parameter list for `ModuleStatements`. The four long statements are function-local
// statics because the list keeps only their `c_str()` pointers, which must stay valid after the
// function returns.
std::vector<ModuleStatement> moduleStatements() {
    // The manifest lookup for company 1. `DECODE( 0 ,0,X,0)` yields X, so `X = DECODE(...)` holds
    // whenever X is not null, and that filter is effectively off.
    static const std::string manifestRegion =
        std::string(
            "SELECT /*PRG# 344*/ ROM.SEQUENCIAL_ROMANEIO \"Romaneio\"\n       ,TRUNC(ROM.DATA) "
            "\"Data\"\n") +
        "       ,REG.NOME \"Região Venda\"\n   FROM VORDA_VEN.ROMANEIO ROM\n       "
        ",VORDA_FIN.REGIAO_VENDA REG\n" +
        "       ,(SELECT VISUALIZAR_REGIOES FROM VORDA_RH.FUNCIONARIO WHERE USERNAME = USER) FU\n" +
        "  WHERE ROM.SEQUENCIAL_REGIAO_VENDA = REG.SEQUENCIAL_REGIAO_VENDA\n" +
        "    AND ROM.SEQUENCIAL_REGIAO_VENDA = DECODE( 0 ,0,ROM.SEQUENCIAL_REGIAO_VENDA,0)\n" +
        "    AND ROM.PLACA_VEICULO IS NOT NULL\n    AND ROM.NUMERO_LACRE IS NOT NULL\n" +
        "    AND ROM.CODIGO_EMPRESA = 1\n" +
        "    AND (((FU.VISUALIZAR_REGIOES = 0) AND  EXISTS (SELECT 1\n" +
        "          FROM VORDA_FIN.REGIAO_USUARIO RU\n" +
        "          WHERE RU.SEQUENCIAL_REGIAO_VENDA = ROM.SEQUENCIAL_REGIAO_VENDA\n" +
        "          AND RU.USUARIO = USER)) OR (FU.VISUALIZAR_REGIOES = 1))\n ORDER BY "
        "ROM.SEQUENCIAL_ROMANEIO DESC";
    // The order lookup for company 1 with both DECODE filters off and the shared region rule.
    static const std::string orderRegion =
        std::string(
            "SELECT /*PRG# 344*/ PED.SEQUENCIAL_PEDIDO \"Pedido\"\n       ,ROM.SEQUENCIAL_ROMANEIO "
            "\"Romaneio\"\n") +
        "       ,REG.NOME \"Região Venda\"\n   FROM VORDA_VEN.ROMANEIO ROM\n       "
        ",VORDA_VEN.PEDIDO PED\n" +
        "       ,VORDA_FIN.REGIAO_VENDA REG\n" +
        "       ,(SELECT VISUALIZAR_REGIOES FROM VORDA_RH.FUNCIONARIO WHERE USERNAME = USER) FU\n" +
        "  WHERE ROM.SEQUENCIAL_ROMANEIO = PED.SEQUENCIAL_ROMANEIO\n" +
        "    AND PED.SEQUENCIAL_REGIAO_VENDA = REG.SEQUENCIAL_REGIAO_VENDA\n" +
        "    AND PED.SEQUENCIAL_ROMANEIO = DECODE(0 ,0,PED.SEQUENCIAL_ROMANEIO,0)\n" +
        "    AND PED.SEQUENCIAL_REGIAO_VENDA = DECODE( 0 ,0,PED.SEQUENCIAL_REGIAO_VENDA,0)\n" +
        "    AND PED.CODIGO_EMPRESA = 1\n" + kRegionRule + "  ORDER BY PED.SEQUENCIAL_PEDIDO DESC";
    // The client lookup for company 2, in team mode. Rows must belong to a sales team the user is
    // a member of through EQUIPE_VENDA_USUARIO, not to a region.
    static const std::string clientTeam =
        std::string(
            "SELECT /*PRG# 344*/ DISTINCT CLI.CODIGO_CLIENTE \"Código\"\n       ,CLI.RAZAO_SOCIAL "
            "\"Cliente\"\n") +
        "       ,PED.SEQUENCIAL_ROMANEIO \"Romaneio\"\n       ,PED.SEQUENCIAL_PEDIDO \"Pedido\"\n" +
        "       ,ped.codigo_representante \"Agente\"\n   FROM VORDA_VEN.PEDIDO PED\n       "
        ",VORDA_FIN.CLIENTE CLI\n" +
        "       ,vorda_fin.representante rep\n  WHERE PED.CODIGO_CLIENTE = CLI.CODIGO_CLIENTE\n" +
        "    AND ped.codigo_representante = rep.codigo_representante\n" +
        "    AND PED.ID_EQUIPE_VENDA = DECODE(0 ,0,PED.ID_EQUIPE_VENDA, 0)\n" +
        "    AND PED.SEQUENCIAL_ROMANEIO = DECODE(0,0,PED.SEQUENCIAL_ROMANEIO,0)\n" +
        "    AND PED.SEQUENCIAL_PEDIDO = DECODE(0,0,PED.SEQUENCIAL_PEDIDO,0)\n" +
        "    AND PED.CODIGO_REPRESENTANTE = DECODE(0,0,PED.CODIGO_REPRESENTANTE,0)\n" +
        "    AND PED.CODIGO_EMPRESA = 2\n    AND EXISTS (SELECT 1\n" +
        "                  FROM VORDA_VEN.EQUIPE_VENDA_USUARIO EU\n" +
        "                 WHERE EU.ID_EQUIPE_VENDA = PED.ID_EQUIPE_VENDA\n" +
        "                   AND EU.USERNAME = USER)\n  ORDER BY PED.SEQUENCIAL_PEDIDO DESC";
    // The product lookup. Here `DECODE( 2,0,X,2)` yields 2, so orders are narrowed to manifest 2
    // while the order filter stays off.
    static const std::string productRegion =
        std::string(
            "SELECT /*PRG# 344*/ DISTINCT PRD.CODIGO_PRODUTO \"Produto\"\n       ,PRD.DESCRICAO "
            "\"Descrição\"\n") +
        "       ,PED.SEQUENCIAL_PEDIDO \"Pedido\"\n   FROM VORDA_VEN.PEDIDO PED\n       "
        ",VORDA_VEN.ITEM_PEDIDO IPE\n" +
        "       ,VORDA_VEN.ITEM_PEDIDO_LOTE IPL\n       ,VORDA_VEN.PRODUTO PRD\n" +
        "       ,(SELECT VISUALIZAR_REGIOES FROM VORDA_RH.FUNCIONARIO WHERE USERNAME = USER) FU\n" +
        "  WHERE PED.SEQUENCIAL_PEDIDO = IPE.SEQUENCIAL_PEDIDO\n" +
        "    AND IPE.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO\n" +
        "    AND IPL.SEQUENCIAL_PRODUTO = PRD.SEQUENCIAL_PRODUTO\n" +
        "    AND PED.SEQUENCIAL_ROMANEIO = DECODE( 2,0,PED.SEQUENCIAL_ROMANEIO,2)\n" +
        "    AND PED.SEQUENCIAL_PEDIDO = DECODE(0,0,PED.SEQUENCIAL_PEDIDO,0)\n" +
        "    AND PED.CODIGO_EMPRESA = 1\n" + kRegionRule +
        "    ORDER BY PED.SEQUENCIAL_PEDIDO, PRD.CODIGO_PRODUTO";
    // Text values starting with "=" are not bound as written; the test first runs the rest as a
    // query.
    return {
        {"select * from vorda.vorda_session where name like '*BDE*%' order by n_value", {}},
        {"delete vorda.vorda_session where name like '*BDE*%'", {}, false},
        {"SELECT SYSDATE \"Data\" FROM DUAL", {}},
        {"select VORDA.PKG_VORDA.Get_Empresa EMPRESA from dual", {}},
        {"select RAZAO_SOCIAL NOME from VORDA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa",
         {{"empresa", 1.0}}},
        {"SELECT LOGOTIPO FROM VORDA_FIS.EMPRESA\r\n WHERE CODIGO_EMPRESA = "
         "VORDA.PKG_VORDA.GET_EMPRESA",
         {}},
        {"select user \"USER\" from dual", {}},
        {"SELECT NOME FROM VORDA_FIN.REGIAO_VENDA WHERE SEQUENCIAL_REGIAO_VENDA = :1",
         {{"1", "1"}}},
        {"SELECT DESCRICAO FROM VORDA_VEN.EQUIPE_VENDA WHERE ID_EQUIPE_VENDA = :1", {{"1", "1"}}},
        {"SELECT PLACA_VEICULO ||' - ' || TO_DATE(DATA, 'DD/MM/YYYY') FROM VORDA_VEN.ROMANEIO "
         "WHERE "
         "SEQUENCIAL_ROMANEIO = :1\r\nAND (SEQUENCIAL_REGIAO_VENDA = 3)",
         {{"1",
           "=select min(sequencial_romaneio) from vorda_ven.romaneio where sequencial_regiao_venda "
           "= 3"}}},
        {"SELECT REG.NOME FROM VORDA_VEN.PEDIDO PED, VORDA_FIN.REGIAO_VENDA REG WHERE "
         "SEQUENCIAL_PEDIDO = :1\r\n"
         "AND (PED.SEQUENCIAL_REGIAO_VENDA = REG.SEQUENCIAL_REGIAO_VENDA)",
         {{"1", "2"}}},
        {"SELECT REP.RAZAO_SOCIAL FROM VORDA_VEN.PEDIDO PED, VORDA_FIN.REPRESENTANTE REP WHERE "
         "REP.CODIGO_REPRESENTANTE = :1\r\nAND (PED.CODIGO_REPRESENTANTE = "
         "REP.CODIGO_REPRESENTANTE)",
         {{"1", "=select min(codigo_representante) from vorda_ven.pedido"}}},
        {"SELECT CLI.RAZAO_SOCIAL FROM VORDA_VEN.PEDIDO PED, VORDA_FIN.CLIENTE CLI WHERE "
         "CLI.CODIGO_CLIENTE = "
         ":1\r\nAND (PED.CODIGO_CLIENTE = CLI.CODIGO_CLIENTE)",
         {{"1", "=select min(codigo_cliente) from vorda_ven.pedido"}}},
        {"SELECT DESCRICAO FROM VORDA_VEN.PRODUTO WHERE CODIGO_PRODUTO = :1", {{"1", "1001"}}},
        {"SELECT DESCRICAO FROM VORDA_PCP.TABELA_PCP WHERE ID_TABELA_PCP = :1", {{"1", "3"}}},
        {"select * from(\r\nselect codigo_empresa,\r\n       '('||to_char(codigo_empresa,'09')||') "
         "'||razao_social "
         "razao_social,\r\n       uf,\r\n       cidade ||' - ' ||uf cidade,\r\n       razao_social "
         "nome_empresa\r\n"
         "from vorda_fis.empresa\r\nwhere vorda.permissao_empresa(empresa.codigo_empresa) = "
         "1\r\n)order by "
         "razao_social",
         {}},
        {"SELECT VISUALIZAR_REGIOES\r\n  FROM VORDA_RH.FUNCIONARIO\r\n WHERE USERNAME = USER", {}},
        {" select /*PRG #344*/ p.filtro_digitacao_pedido \r\n   from vorda_ven.parametros p        "
         "         \r\n"
         "  where p.codigo_empresa = :codigo_empresa     ",
         {{"codigo_empresa", 2.0}}},
        {" select /*PRG #6134*/ e.id_equipe_venda \"Código\", e.Descricao \"Descricao\"\n"
         "   from vorda_ven.equipe_venda e ,\n        vorda_ven.equipe_venda_usuario eu\n"
         "  where e.id_equipe_venda = eu.id_equipe_venda\n    and eu.username = user",
         {}},
        {"SELECT /*PRG #6134*/ SEQUENCIAL_REGIAO_VENDA \"Código\", NOME \"Nome\"  FROM "
         "VORDA_FIN.REGIAO_VENDA",
         {}},
        {" SELECT /*PRG #7852*/ T.ID_TABELA_PCP \"Número\", T.DESCRICAO \"Descrição\" FROM "
         "VORDA_PCP.TABELA_PCP T "
         "where T.codigo_empresa = 1",
         {}},
        {manifestRegion.c_str(), {}},
        {orderRegion.c_str(), {}},
        {clientTeam.c_str(), {}},
        {productRegion.c_str(), {}},
        {"select vorda.pkg_erro.mensagem_erro(:1) mensagem from dual",
         {{"1", "ORA-00001: unique constraint"}}},
        {"BEGIN  VORDA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;", {}, false},
        {"BEGIN  VORDA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
         "VORDA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;",
         {},
         false},
        {"select i.*,\r\n       substr(i.descricao_erro, 1, 250) descricao\r\n  from "
         "vorda_fis.inconsistencia_contabilizacao i\r\norder by i.data,\r\n         i.especie\r\n ",
         {},
         false},
        {"SELECT L.CODIGO_LINHA\r\n     , L.DESCRICAO\r\n     , L.SIGLA\r\n  FROM VORDA_VEN.LINHA "
         "L\r\nORDER BY "
         "L.DESCRICAO",
         {}},
        {"SELECT SEQUENCIAL_PEDIDO, TRIM(OBSERVACAO) OBSERVACAO FROM VORDA_VEN.PEDIDO WHERE "
         "SEQUENCIAL_ROMANEIO = "
         ":SEQUENCIAL_ROMANEIO ORDER BY SEQUENCIAL_PEDIDO ASC",
         {{"SEQUENCIAL_ROMANEIO", 2.0}}},
        {"BEGIN VORDA.SET_NLS_PARAMETERS; END;", {}, false},
        {"BEGIN VORDA.PKG_VORDA.SET_EMPRESA(:empresa); END;", {{"empresa", 1.0}}, false},
        {"SELECT * FROM (\r\nSELECT /*PRG #6134*/ SEQUENCIAL_REGIAO_VENDA \"Código\", NOME "
         "\"Nome\"  FROM "
         "VORDA_FIN.REGIAO_VENDA\r\n)\r\n/* Clausula WHERE */\r\nWHERE \"Nome\" LIKE "
         "'%Verde'\r\n/* Clausula "
         "ORDER BY */\r\nORDER BY \"Código\" DESC",
         {}},
        {"SELECT T.*  FROM (\r\nSELECT 0 SEL, L.CODIGO_LINHA, L.DESCRICAO, L.SIGLA FROM "
         "VORDA_VEN.LINHA L\r\n) "
         "T\r\n/* Clausula WHERE */\r\nWHERE UPPER(\"DESCRICAO\") LIKE UPPER('%bovinos%')",
         {}},
    };
}

// A parameterized fixture: one test per module statement, each on its own fresh demo data.
class ModuleStatements : public StandinFixture,
                         public testing::WithParamInterface<ModuleStatement> {
protected:
    void SetUp() override {
        build([](sqlite3* raw) { standin::writeDemoData(raw, {3000, 11}); });
        // Adds a row to the session table so the session select finds rows and its delete has one
        // to remove.
        run("insert into vorda.vorda_session values ('*BDE*LANGUAGE', '2', 1)");
    }
};

TEST_P(ModuleStatements, RunOnTheStandIn) {
    const auto& statement = GetParam();
    auto q = query(statement.sql);
    for (const auto& [name, value] : statement.params) {
        // For example, "=select min(codigo_cliente) from vorda_ven.pedido" runs that query with
        // `single` and binds the smallest client code as text. This keeps the look-up pointed at a
        // value that exists in the generated data.
        if (value.isText() && value.toString().starts_with("=")) {
            q->paramByName(name).setText(single(value.toString().substr(1)));
        } else {
            q->paramByName(name).setValue(value);
        }
    }
    // Statements marked as queries must return at least one row; the others must merely not throw.
    if (statement.query) {
        EXPECT_GT(rows(*q).size(), 0u);
    } else {
        EXPECT_NO_THROW(q->openOrExec());
    }
}

// `ValuesIn` copies the list, and the SQL pointers in it stay valid because the long texts are
// statics.
INSTANTIATE_TEST_SUITE_P(Module, ModuleStatements, testing::ValuesIn(moduleStatements()));

// The role statement sent after connecting succeeds with the role password from the fixture's
// settings and is refused with an EngineError for any other password.
TEST_F(Corpus, AfterConnectStatementsRunWithTheConfiguredRolePassword) {
    auto role = query("SET ROLE VORDA_USER IDENTIFIED BY \"" + settings.rolePassword + "\"");
    EXPECT_NO_THROW(role->execSQL());
    auto wrong = query("SET ROLE VORDA_USER IDENTIFIED BY \"WRONG\"");
    EXPECT_THROW(wrong->execSQL(), db::EngineError);
}

}  // namespace
