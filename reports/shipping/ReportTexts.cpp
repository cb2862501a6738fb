/*
 * Holds the fixed SQL fragments that the statement builder joins line by line: grouping and
 * ordering for the synthetic and analytic layouts, the slaughter-lot summary's head and tail,
 * every filter condition in two forms, the manifest-notes query and the visibility rule. The
 * fragments refer to the inner result as T and to the summary view as V. Their parameter names are
 * the ones the builder binds by name.
 */
#include "ReportTexts.h"

namespace shipping {

// Groups the synthetic layout by each non-aggregated column of T, QUEBRA_REL included; when an
// order is filtered, kDetalhesGroupBy is appended right after these lines.
const std::vector<std::string> kSinteticoGroupBy = {
    " GROUP BY T.\"COD_PRODUTO\"      ", "         ,T.\"DESC_PRODUTO\"     ",
    "         ,T.\"CODIGO_LINHA\"     ", "         ,T.\"DESCRICAO_LINHA\"  ",
    "         ,T.\"PRODUCAO_ORIGEM\"  ", "         ,T.\"PRODUCAO\"  ",
    "         ,T.\"RASTREABILIDADE\"  ", "         ,T.NUMERO_ROMANEIO    ",
    "         ,T.NUMERO_PEDIDO      ",   "         ,T.OBSERVACAO         ",
    "         ,T.\"VALIDADE\"         ", "         ,T.QUEBRA_REL         ",
};

// QUEBRA_REL sorts first, so the rows of one break stay together; product code and production
// origin date follow.
const std::vector<std::string> kSinteticoOrderBy = {
    "ORDER BY  T.QUEBRA_REL ",
    "        , TO_CHAR(T.\"COD_PRODUTO\" ,'999999') ",
    "        , to_date(T.\"PRODUCAO_ORIGEM\") ",
};

const std::vector<std::string> kAnaliticoGroupBy = {
    " GROUP BY                                       ",
    "        T.\"NUMERO_PEDIDO\"                       ",
    "       ,T.\"NUMERO_ROMANEIO\"                     ",
    "       ,T.\"DATA_PEDIDO\"                         ",
    "       ,T.\"DATA_FATURAMENTO\"                    ",
    "       ,T.\"RAZAO_CLIENTE\"                       ",
    "       ,T.\"CAIXA\"                               ",
    "       ,T.\"PRODUCAO\"                            ",
    "       ,T.\"PRODUCAO_ORIGEM\"                     ",
    "       ,T.\"COD_PRODUTO\"                         ",
    "       ,T.\"DESC_PRODUTO\"                        ",
    "       ,T.\"QTDE_LOTE\"                           ",
    "       ,T.\"CODIGO_LINHA\"                        ",
    "       ,T.\"DESCRICAO_LINHA\"                     ",
    "       ,T.\"Descrição_Agente\"                    ",
    "       ,T.Observacao                            ",
    "       ,T.prateleira                            ",
    "       ,T.RASTREABILIDADE                       ",
    "       ,T.TIPO_CLASSIFICACAO                    ",
    "       ,T.CODIGO_CLIENTE                        ",
    "       ,T.CODIGO_MOTORISTA                      ",
    "       ,T.MOTORISTA                             ",
    "       ,T.PLACA                                 ",
    "       ,T.NUMERO_CONTAINER                      ",
    "       ,T.CODIGO_AGENTE                         ",
    "       ,T.QUANTIDADE                            ",
    "       ,T.ID_TABELA_PCP                         ",
    "       ,T.\"VALIDADE\"                            ",
};

// Converts the line code with TO_NUMBER so that line codes sort as numbers, with 9 before 10.
const std::vector<std::string> kAnaliticoOrderBy = {
    "ORDER BY T.\"NUMERO_PEDIDO\"                      ",
    "       , TO_NUMBER(T.\"CODIGO_LINHA\")            ",
    "       , to_date(T.\"PRODUCAO_ORIGEM\")                    ",
    "       , TO_CHAR(T.\"COD_PRODUTO\" ,'999999')   ",
};

// The window MIN and MAX OVER() run after grouping, so every row carries the earliest and latest
// validity date of the whole result. WHERE 1 = 1 lets each appended condition begin with AND,
// whichever filters are on.
const std::vector<std::string> kResumoAbateBase = {
    "SELECT v.data_impressa data_producao,",
    "       v.data_abate_lote_entrada data_abate,",
    "       v.numero_lote,",
    "       v.origem,",
    "       MIN(v.data_validade) OVER() menor_data_validade,",
    "       MAX(v.data_validade) OVER() maior_data_validade",
    "  FROM vorda_ven.v_lote_abate_romaneio v",
    " WHERE 1 = 1",
};

// data_validade is a grouping key, so a lot with several validity dates gives one row per date.
const std::vector<std::string> kResumoAbateTail = {
    "  GROUP BY v.data_impressa,           ", "           v.data_abate_lote_entrada, ",
    "           v.numero_lote,             ", "           v.origem,                  ",
    "           v.data_validade            ", "  ORDER BY v.numero_lote              ",
};

// Etiqueta adds 0.99999 to its end because it is bound as a date, so an end day D reaches just
// short of D + 1; Movimento and Faturamento are bound as date-times and compare as given. Produto
// takes the shipping product when EXIBE_PROD_EXPEDICAO is 1, and the order's product otherwise.
// UnidadeFabril takes the last three characters of the box number: for a length of 8, SUBSTR
// starts at 6. In OrdemProducao's DECODE, a bound 0 matches every row.
const std::vector<FilterText> kFiltros = {
    {Filtro::EquipeVenda, "  AND PED.ID_EQUIPE_VENDA = :ID_EQUIPE_VENDA",
     "  AND V.ID_EQUIPE_VENDA = :ID_EQUIPE_VENDA"},
    {Filtro::RegiaoVenda, "  AND PED.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA",
     "  AND V.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA"},
    {Filtro::Romaneio, "  AND PED.SEQUENCIAL_ROMANEIO = :SEQ_ROM",
     "  AND V.SEQUENCIAL_ROMANEIO = :SEQ_ROM"},
    {Filtro::Pedido, "  AND PED.SEQUENCIAL_PEDIDO = :SEQ_PED",
     "  AND V.SEQUENCIAL_PEDIDO = :SEQ_PED"},
    {Filtro::Agente, "  AND rep.codigo_representante = :cod_rep",
     "  AND V.codigo_representante = :cod_rep"},
    {Filtro::Cliente, "  AND CLI.CODIGO_CLIENTE = :COD_CLI", "  AND V.CODIGO_CLIENTE = :COD_CLI"},
    {Filtro::Produto,
     "  AND DECODE(PRM.EXIBE_PROD_EXPEDICAO, 1, PRD_EXP.CODIGO_PRODUTO, PRD_PED.CODIGO_PRODUTO) = "
     ":COD_PROD",
     "  AND V.CODIGO_PRODUTO = :COD_PROD"},
    {Filtro::Caixa, "  AND IPL.NUMERO_CAIXA = :CAIXA", "  AND V.NUMERO_CAIXA = :CAIXA"},
    {Filtro::Etiqueta, "  AND LE.DATA_ETIQUETA between :DT_ETQ_INI and :DT_ETQ_FIM + 0.99999",
     "  AND V.DATA_ETIQUETA between :DT_ETQ_INI and :DT_ETQ_FIM + 0.99999"},
    {Filtro::Movimento, "  AND IPL.DATA_MOVIMENTACAO between :DT_MOVIM_INI and :DT_MOVIM_FIM",
     "  AND V.DATA_MOVIMENTACAO between :DT_MOVIM_INI and :DT_MOVIM_FIM"},
    {Filtro::Faturamento, "  AND PED.DATA_FATURAMENTO between :DT_FATURA_INI and :DT_FATURA_FIM",
     "  AND V.DATA_FATURAMENTO between :DT_FATURA_INI and :DT_FATURA_FIM"},
    {Filtro::UnidadeFabril,
     "  AND SUBSTR(IPL.NUMERO_CAIXA,(LENGTH(IPL.NUMERO_CAIXA) - 2), 3) = :UNID_FABRIL",
     "  AND SUBSTR(V.NUMERO_CAIXA,(LENGTH(V.NUMERO_CAIXA) - 2), 3) = :UNID_FABRIL"},
    {Filtro::OrdemProducao,
     "  AND ITPCP.ID_TABELA_PCP = DECODE(:ID_TABELA_PCP,0, ITPCP.ID_TABELA_PCP,:ID_TABELA_PCP)",
     "  AND V.ID_TABELA_PCP = DECODE(:ID_TABELA_PCP,0, V.ID_TABELA_PCP,:ID_TABELA_PCP)"},
};

// Compares the view's production date directly, whereas the report compares PRODUCAO_ORIGEM in its
// outer WHERE.
const char* const kProducaoResumo = "  AND V.DATA_PRODUCAO between :DT_PROD_INI and :DT_PROD_FIM";

const char* const kEmpresaResumo = "  AND V.CODIGO_EMPRESA = :EMPRESA";

// TRIM removes the surrounding blanks of each note; the company condition ends the base, so the
// visibility lines and then the order-by follow it.
const std::vector<std::string> kObservacoesRomaneioBase = {
    "SELECT SEQUENCIAL_PEDIDO, TRIM(OBSERVACAO) OBSERVACAO FROM VORDA_VEN.PEDIDO PED WHERE "
    "SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
    "  AND PED.CODIGO_EMPRESA = :EMPRESA",
};
const char* const kObservacoesRomaneioOrder = " ORDER BY SEQUENCIAL_PEDIDO ASC";

// USER is the session's database user; alias is spliced into the text and must name a row source
// with ID_EQUIPE_VENDA or SEQUENCIAL_REGIAO_VENDA.
std::vector<std::string> visibilidade(FilterMode mode, const std::string& alias) {
    if (mode == FilterMode::Team) {
        return {
            "  AND EXISTS (SELECT 1",
            "                FROM VORDA_VEN.EQUIPE_VENDA_USUARIO EU",
            "               WHERE EU.ID_EQUIPE_VENDA = " + alias + ".ID_EQUIPE_VENDA",
            "                 AND EU.USERNAME = USER)",
        };
    }
    // In region mode, a user with no FUNCIONARIO row, or with VISUALIZAR_REGIOES other than 0 or
    // 1, sees no rows; with 0, the order's region must be listed for the user in REGIAO_USUARIO.
    return {
        "  AND EXISTS (SELECT 1",
        "                FROM VORDA_RH.FUNCIONARIO FU",
        "               WHERE FU.USERNAME = USER",
        "                 AND (((FU.VISUALIZAR_REGIOES = 0) AND EXISTS (SELECT 1",
        "                                   FROM VORDA_FIN.REGIAO_USUARIO RU",
        "                                  WHERE RU.SEQUENCIAL_REGIAO_VENDA = " + alias +
            ".SEQUENCIAL_REGIAO_VENDA",
        "                                    AND RU.USUARIO = USER)) OR (FU.VISUALIZAR_REGIOES = "
        "1)))",
    };
}

}  // namespace shipping
