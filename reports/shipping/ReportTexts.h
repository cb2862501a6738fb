#pragma once

#include <string>
#include <vector>

#include "LookupStatements.h"

namespace shipping {

// The fixed texts that complete a base text into the report statement, and the
// slaughter-lot summary statement, line by line.

enum class Filtro {
    EquipeVenda,
    RegiaoVenda,
    Romaneio,
    Pedido,
    Agente,
    Cliente,
    Produto,
    Caixa,
    Etiqueta,
    Movimento,
    Faturamento,
    UnidadeFabril,
    OrdemProducao,
};

// One filter's condition on the report's inner statement and on the summary view.
struct FilterText {
    Filtro filtro;
    const char* relatorio;
    const char* resumo;
};

// In the order the report appends them (the line list comes between product and
// box, and production-date filters have their own texts).
extern const std::vector<FilterText> kFiltros;

inline constexpr const char* kDetalhesMarker = "/*DETALHES*/";
inline constexpr const char* kDetalhesColunas =
    ", T.CODIGO_CLIENTE , T.RAZAO_CLIENTE , T.CODIGO_MOTORISTA , T.MOTORISTA , T.CODIGO_AGENTE , "
    "T.\"DESCRIÇÃO_AGENTE\" , T.PLACA , T.NUMERO_CONTAINER";
inline const std::vector<std::string> kDetalhesGroupBy = {
    ", T.CODIGO_CLIENTE ", ", T.RAZAO_CLIENTE ",   ", T.CODIGO_MOTORISTA ",
    ", T.MOTORISTA ",      ", T.CODIGO_AGENTE ",   ", T.\"DESCRIÇÃO_AGENTE\" ",
    ", T.PLACA ",          ", T.NUMERO_CONTAINER "};

inline constexpr const char* kFechaInterno = ") T                                             ";
inline constexpr const char* kProducaoWhere =
    " WHERE T.\"PRODUCAO_ORIGEM\" between :DT_PROD_INI and :DT_PROD_FIM";
inline constexpr const char* kSinteticoRastreabilidadeOrder = "     , T.RASTREABILIDADE ";
inline constexpr const char* kAnaliticoRastreabilidadeOrder = "    , T.RASTREABILIDADE ";

extern const std::vector<std::string> kSinteticoGroupBy;
extern const std::vector<std::string> kSinteticoOrderBy;
extern const std::vector<std::string> kAnaliticoGroupBy;
extern const std::vector<std::string> kAnaliticoOrderBy;

extern const std::vector<std::string> kResumoAbateBase;
extern const std::vector<std::string> kResumoAbateTail;
extern const char* const kProducaoResumo;
// The summary's rows of the report's company only.
extern const char* const kEmpresaResumo;

// The orders of a manifest with their notes, the report's company's only.
extern const std::vector<std::string> kObservacoesRomaneioBase;
extern const char* const kObservacoesRomaneioOrder;

// The main statements' rule of who sees an order, on the orders that `alias`
// names (the summary view, the manifest's orders): in region mode the regions
// of VORDA_FIN.REGIAO_USUARIO, or every one when VORDA_RH.FUNCIONARIO says the
// user sees every region; in team mode the teams of
// VORDA_VEN.EQUIPE_VENDA_USUARIO.
std::vector<std::string> visibilidade(FilterMode mode, const std::string& alias);

}  // namespace shipping
