/*
 * Keeps the SQL of the shipping form's look-ups and hands it out ready to run. Most look-ups come
 * in a team-mode and a region-mode version, chosen by a FilterMode that filterModeOf reads from a
 * setting's text. byMode picks the version and filled writes the numbers from LookupValues into
 * its {name} placeholders as text. The region look-up has no placeholders and is returned as
 * stored. In every filter of the form DECODE(x,0,column,x), a value of 0 compares the column with
 * itself, so it matches any row whose column is not null.
 */
#include "LookupStatements.h"

#include <array>
#include <utility>

#include "platform/db/Variant.h"

namespace shipping {

namespace {

// The look-up statements with their values as {name} placeholders, each exactly
// as the plant's programs send it.
constexpr const char* kRegionTeamMode =
    R"SQL( select /*PRG #6134*/ e.id_equipe_venda "Código", e.Descricao "Descricao"
   from vorda_ven.equipe_venda e ,
        vorda_ven.equipe_venda_usuario eu
  where e.id_equipe_venda = eu.id_equipe_venda
    and eu.username = user)SQL";

// Every sales region, with no condition on the session user. Its second column is named "Nome",
// where the other region look-ups use "Descricao".
constexpr const char* kRegionEveryRegion =
    R"SQL(SELECT /*PRG #6134*/ SEQUENCIAL_REGIAO_VENDA "Código", NOME "Nome"  FROM VORDA_FIN.REGIAO_VENDA)SQL";

// Only the regions that have a REGIAO_USUARIO row for the session user.
constexpr const char* kRegionLinkedRegions =
    R"SQL(SELECT /*PRG #6134*/ REG.SEQUENCIAL_REGIAO_VENDA "Código", REG.NOME "Descricao"
  FROM VORDA_FIN.REGIAO_VENDA REG
 WHERE EXISTS (SELECT 1
                 FROM VORDA_FIN.REGIAO_USUARIO RU
                WHERE RU.SEQUENCIAL_REGIAO_VENDA = REG.SEQUENCIAL_REGIAO_VENDA
                  AND RU.USUARIO = USER))SQL";

// Only {company} is filled here; the other values in LookupValues are written in but have no place
// to go.
constexpr const char* kProductionOrder =
    R"SQL( SELECT /*PRG #7852*/ T.ID_TABELA_PCP "Número", T.DESCRICAO "Descrição" FROM VORDA_PCP.TABELA_PCP T where T.codigo_empresa = {company})SQL";

// DISTINCT folds the one row per order that the join gives into one row per manifest. Only
// manifests with both PLACA_VEICULO and NUMERO_LACRE set, of the company, whose orders belong to a
// team of the session user, are listed, highest number first.
constexpr const char* kManifestTeamMode =
    R"SQL(SELECT /*PRG# 344*/ DISTINCT ROM.SEQUENCIAL_ROMANEIO "Romaneio"
       ,TRUNC(ROM.DATA) "Data"
       ,E.DESCRICAO "Equipe Venda"
   FROM VORDA_VEN.ROMANEIO ROM
       ,VORDA_VEN.PEDIDO PED
       ,VORDA_VEN.EQUIPE_VENDA E
  WHERE ROM.SEQUENCIAL_ROMANEIO = PED.SEQUENCIAL_ROMANEIO
    AND PED.ID_EQUIPE_VENDA = E.ID_EQUIPE_VENDA
    AND PED.ID_EQUIPE_VENDA = DECODE( {team} ,0,PED.ID_EQUIPE_VENDA,{team})
    AND ROM.PLACA_VEICULO IS NOT NULL
    AND ROM.NUMERO_LACRE IS NOT NULL
    AND ROM.CODIGO_EMPRESA = {company}
    AND EXISTS (SELECT 1
                  FROM VORDA_VEN.EQUIPE_VENDA_USUARIO EU
                 WHERE EU.ID_EQUIPE_VENDA = PED.ID_EQUIPE_VENDA
                   AND EU.USERNAME = USER)
  ORDER BY ROM.SEQUENCIAL_ROMANEIO DESC)SQL";

// The region comes from the manifest itself, so no DISTINCT is needed. The FU subquery gives the
// user's VISUALIZAR_REGIOES: with 1 every region passes, with 0 only the linked ones. A user with
// no FUNCIONARIO row makes FU empty, so the join returns nothing.
constexpr const char* kManifestRegionMode =
    R"SQL(SELECT /*PRG# 344*/ ROM.SEQUENCIAL_ROMANEIO "Romaneio"
       ,TRUNC(ROM.DATA) "Data"
       ,REG.NOME "Região Venda"
   FROM VORDA_VEN.ROMANEIO ROM
       ,VORDA_FIN.REGIAO_VENDA REG
       ,(SELECT VISUALIZAR_REGIOES FROM VORDA_RH.FUNCIONARIO WHERE USERNAME = USER) FU
  WHERE ROM.SEQUENCIAL_REGIAO_VENDA = REG.SEQUENCIAL_REGIAO_VENDA
    AND ROM.SEQUENCIAL_REGIAO_VENDA = DECODE( {region} ,0,ROM.SEQUENCIAL_REGIAO_VENDA,{region})
    AND ROM.PLACA_VEICULO IS NOT NULL
    AND ROM.NUMERO_LACRE IS NOT NULL
    AND ROM.CODIGO_EMPRESA = {company}
    AND (((FU.VISUALIZAR_REGIOES = 0) AND  EXISTS (SELECT 1
                                                   FROM VORDA_FIN.REGIAO_USUARIO RU
                                                  WHERE RU.SEQUENCIAL_REGIAO_VENDA = ROM.SEQUENCIAL_REGIAO_VENDA
                                                    AND RU.USUARIO = USER)) OR (FU.VISUALIZAR_REGIOES = 1))
 ORDER BY ROM.SEQUENCIAL_ROMANEIO DESC)SQL";

// Orders of the company, narrowed by {manifest} and {team} (0 for any), limited to the user's
// teams, highest order number first.
constexpr const char* kOrderTeamMode = R"SQL(SELECT /*PRG# 344*/ PED.SEQUENCIAL_PEDIDO "Pedido"
       ,ROM.SEQUENCIAL_ROMANEIO "Romaneio"
       ,E.DESCRICAO "Equipe Venda"
   FROM VORDA_VEN.ROMANEIO ROM
       ,VORDA_VEN.PEDIDO PED
       ,VORDA_VEN.EQUIPE_VENDA E
  WHERE ROM.SEQUENCIAL_ROMANEIO = PED.SEQUENCIAL_ROMANEIO
    AND PED.ID_EQUIPE_VENDA = E.ID_EQUIPE_VENDA
    AND PED.SEQUENCIAL_ROMANEIO = DECODE({manifest} ,0,PED.SEQUENCIAL_ROMANEIO,{manifest})
    AND PED.ID_EQUIPE_VENDA = DECODE( {team} ,0,PED.ID_EQUIPE_VENDA,{team})
    AND PED.CODIGO_EMPRESA = {company}
    AND EXISTS (SELECT 1
                  FROM VORDA_VEN.EQUIPE_VENDA_USUARIO EU
                 WHERE EU.ID_EQUIPE_VENDA = PED.ID_EQUIPE_VENDA
                   AND EU.USERNAME = USER)
  ORDER BY PED.SEQUENCIAL_PEDIDO DESC)SQL";

// The region test reads the order's own region, not its manifest's. The FU rule is the same as in
// the manifest look-up.
constexpr const char* kOrderRegionMode = R"SQL(SELECT /*PRG# 344*/ PED.SEQUENCIAL_PEDIDO "Pedido"
       ,ROM.SEQUENCIAL_ROMANEIO "Romaneio"
       ,REG.NOME "Região Venda"
   FROM VORDA_VEN.ROMANEIO ROM
       ,VORDA_VEN.PEDIDO PED
       ,VORDA_FIN.REGIAO_VENDA REG
       ,(SELECT VISUALIZAR_REGIOES FROM VORDA_RH.FUNCIONARIO WHERE USERNAME = USER) FU
  WHERE ROM.SEQUENCIAL_ROMANEIO = PED.SEQUENCIAL_ROMANEIO
    AND PED.SEQUENCIAL_REGIAO_VENDA = REG.SEQUENCIAL_REGIAO_VENDA
    AND PED.SEQUENCIAL_ROMANEIO = DECODE({manifest} ,0,PED.SEQUENCIAL_ROMANEIO,{manifest})
    AND PED.SEQUENCIAL_REGIAO_VENDA = DECODE( {region} ,0,PED.SEQUENCIAL_REGIAO_VENDA,{region})
    AND PED.CODIGO_EMPRESA = {company}
    AND (((FU.VISUALIZAR_REGIOES = 0) AND  EXISTS (SELECT 1
                                                   FROM VORDA_FIN.REGIAO_USUARIO RU
                                                  WHERE RU.SEQUENCIAL_REGIAO_VENDA = PED.SEQUENCIAL_REGIAO_VENDA
                                                    AND RU.USUARIO = USER)) OR (FU.VISUALIZAR_REGIOES = 1))
  ORDER BY PED.SEQUENCIAL_PEDIDO DESC)SQL";

// Goes through order items and their lots, so DISTINCT leaves one row per product per order. Only
// {manifest} and {order} narrow the result here; the team condition is the user's membership
// alone.
constexpr const char* kProductTeamMode =
    R"SQL(SELECT /*PRG# 344*/ DISTINCT PRD.CODIGO_PRODUTO "Produto"
       ,PRD.DESCRICAO "Descrição"
       ,PED.SEQUENCIAL_PEDIDO "Pedido"
   FROM VORDA_VEN.PEDIDO PED
       ,VORDA_VEN.ITEM_PEDIDO IPE
       ,VORDA_VEN.ITEM_PEDIDO_LOTE IPL
       ,VORDA_VEN.PRODUTO PRD
  WHERE PED.SEQUENCIAL_PEDIDO = IPE.SEQUENCIAL_PEDIDO
    AND IPE.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO
    AND IPL.SEQUENCIAL_PRODUTO = PRD.SEQUENCIAL_PRODUTO
    AND PED.SEQUENCIAL_ROMANEIO = DECODE( {manifest},0,PED.SEQUENCIAL_ROMANEIO,{manifest})
    AND PED.SEQUENCIAL_PEDIDO = DECODE({order},0,PED.SEQUENCIAL_PEDIDO,{order})
    AND PED.CODIGO_EMPRESA = {company}
    AND EXISTS (SELECT 1
                  FROM VORDA_VEN.EQUIPE_VENDA_USUARIO EU
                 WHERE EU.ID_EQUIPE_VENDA = PED.ID_EQUIPE_VENDA
                   AND EU.USERNAME = USER)
    ORDER BY PED.SEQUENCIAL_PEDIDO, PRD.CODIGO_PRODUTO)SQL";

// The team-mode product look-up with the FU region rule instead of team membership; it is sorted
// by order, then product code.
constexpr const char* kProductRegionMode =
    R"SQL(SELECT /*PRG# 344*/ DISTINCT PRD.CODIGO_PRODUTO "Produto"
       ,PRD.DESCRICAO "Descrição"
       ,PED.SEQUENCIAL_PEDIDO "Pedido"
   FROM VORDA_VEN.PEDIDO PED
       ,VORDA_VEN.ITEM_PEDIDO IPE
       ,VORDA_VEN.ITEM_PEDIDO_LOTE IPL
       ,VORDA_VEN.PRODUTO PRD
       ,(SELECT VISUALIZAR_REGIOES FROM VORDA_RH.FUNCIONARIO WHERE USERNAME = USER) FU
  WHERE PED.SEQUENCIAL_PEDIDO = IPE.SEQUENCIAL_PEDIDO
    AND IPE.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO
    AND IPL.SEQUENCIAL_PRODUTO = PRD.SEQUENCIAL_PRODUTO
    AND PED.SEQUENCIAL_ROMANEIO = DECODE( {manifest},0,PED.SEQUENCIAL_ROMANEIO,{manifest})
    AND PED.SEQUENCIAL_PEDIDO = DECODE({order},0,PED.SEQUENCIAL_PEDIDO,{order})
    AND PED.CODIGO_EMPRESA = {company}
    AND (((FU.VISUALIZAR_REGIOES = 0) AND  EXISTS (SELECT 1
                                                    FROM VORDA_FIN.REGIAO_USUARIO RU
                                                   WHERE RU.SEQUENCIAL_REGIAO_VENDA = PED.SEQUENCIAL_REGIAO_VENDA
                                                     AND RU.USUARIO = USER)) OR (FU.VISUALIZAR_REGIOES = 1))
    ORDER BY PED.SEQUENCIAL_PEDIDO, PRD.CODIGO_PRODUTO)SQL";

// The inner join to REPRESENTANTE drops orders whose agent has no row there. {team}, {manifest},
// {order} and {agent} each narrow the result unless they are 0.
constexpr const char* kClientTeamMode =
    R"SQL(SELECT /*PRG# 344*/ DISTINCT CLI.CODIGO_CLIENTE "Código"
       ,CLI.RAZAO_SOCIAL "Cliente"
       ,PED.SEQUENCIAL_ROMANEIO "Romaneio"
       ,PED.SEQUENCIAL_PEDIDO "Pedido"
       ,ped.codigo_representante "Agente"
   FROM VORDA_VEN.PEDIDO PED
       ,VORDA_FIN.CLIENTE CLI
       ,vorda_fin.representante rep
  WHERE PED.CODIGO_CLIENTE = CLI.CODIGO_CLIENTE
    AND ped.codigo_representante = rep.codigo_representante
    AND PED.ID_EQUIPE_VENDA = DECODE({team} ,0,PED.ID_EQUIPE_VENDA, {team})
    AND PED.SEQUENCIAL_ROMANEIO = DECODE({manifest},0,PED.SEQUENCIAL_ROMANEIO,{manifest})
    AND PED.SEQUENCIAL_PEDIDO = DECODE({order},0,PED.SEQUENCIAL_PEDIDO,{order})
    AND PED.CODIGO_REPRESENTANTE = DECODE({agent},0,PED.CODIGO_REPRESENTANTE,{agent})
    AND PED.CODIGO_EMPRESA = {company}
    AND EXISTS (SELECT 1
                  FROM VORDA_VEN.EQUIPE_VENDA_USUARIO EU
                 WHERE EU.ID_EQUIPE_VENDA = PED.ID_EQUIPE_VENDA
                   AND EU.USERNAME = USER)
  ORDER BY PED.SEQUENCIAL_PEDIDO DESC)SQL";

// The client look-up under the FU region rule, narrowed by {region} in place of {team}.
constexpr const char* kClientRegionMode =
    R"SQL(SELECT /*PRG# 344*/ DISTINCT CLI.CODIGO_CLIENTE "Código"
       ,CLI.RAZAO_SOCIAL "Cliente"
       ,PED.SEQUENCIAL_ROMANEIO "Romaneio"
       ,PED.SEQUENCIAL_PEDIDO "Pedido"
       ,ped.codigo_representante "Agente"
   FROM VORDA_VEN.PEDIDO PED
       ,VORDA_FIN.CLIENTE CLI
       ,vorda_fin.representante rep
       ,(SELECT VISUALIZAR_REGIOES FROM VORDA_RH.FUNCIONARIO WHERE USERNAME = USER) FU
  WHERE PED.CODIGO_CLIENTE = CLI.CODIGO_CLIENTE
    AND ped.codigo_representante = rep.codigo_representante
    AND PED.SEQUENCIAL_REGIAO_VENDA = DECODE({region} ,0,PED.SEQUENCIAL_REGIAO_VENDA, {region})
    AND PED.SEQUENCIAL_ROMANEIO = DECODE({manifest},0,PED.SEQUENCIAL_ROMANEIO,{manifest})
    AND PED.SEQUENCIAL_PEDIDO = DECODE({order},0,PED.SEQUENCIAL_PEDIDO,{order})
    AND PED.CODIGO_REPRESENTANTE = DECODE({agent},0,PED.CODIGO_REPRESENTANTE,{agent})
    AND PED.CODIGO_EMPRESA = {company}
    AND (((FU.VISUALIZAR_REGIOES = 0) AND  EXISTS (SELECT 1
                                                   FROM VORDA_FIN.REGIAO_USUARIO RU
                                                  WHERE RU.SEQUENCIAL_REGIAO_VENDA = PED.SEQUENCIAL_REGIAO_VENDA
                                                    AND RU.USUARIO = USER)) OR (FU.VISUALIZAR_REGIOES = 1))
  ORDER BY PED.SEQUENCIAL_PEDIDO DESC)SQL";

// One row per agent, manifest and order, narrowed by team, manifest and order and limited to the
// user's teams.
constexpr const char* kAgentTeamMode =
    R"SQL(SELECT /*PRG# 344*/ DISTINCT PED.CODIGO_REPRESENTANTE "Agente"
       ,REP.razao_social "Descrição"
       ,PED.SEQUENCIAL_ROMANEIO "Romaneio"
       ,PED.SEQUENCIAL_PEDIDO "Pedido"
   FROM VORDA_VEN.PEDIDO PED
       ,VORDA_FIN.REPRESENTANTE REP
  WHERE PED.CODIGO_REPRESENTANTE = REP.CODIGO_REPRESENTANTE
    AND PED.ID_EQUIPE_VENDA = DECODE({team} ,0,PED.ID_EQUIPE_VENDA,{team})
    AND PED.SEQUENCIAL_ROMANEIO = DECODE( {manifest},0,PED.SEQUENCIAL_ROMANEIO,{manifest})
    AND PED.SEQUENCIAL_PEDIDO = DECODE ({order},0,PED.SEQUENCIAL_PEDIDO,{order})
    AND PED.CODIGO_EMPRESA = {company}
    AND EXISTS (SELECT 1
                  FROM VORDA_VEN.EQUIPE_VENDA_USUARIO EU
                 WHERE EU.ID_EQUIPE_VENDA = PED.ID_EQUIPE_VENDA
                   AND EU.USERNAME = USER)
  ORDER BY PED.SEQUENCIAL_PEDIDO DESC)SQL";

// The agent look-up under the FU region rule, with {region} narrowing by the order's region.
constexpr const char* kAgentRegionMode =
    R"SQL(SELECT /*PRG# 344*/ DISTINCT PED.CODIGO_REPRESENTANTE "Agente"
       ,REP.razao_social "Descrição"
       ,PED.SEQUENCIAL_ROMANEIO "Romaneio"
       ,PED.SEQUENCIAL_PEDIDO "Pedido"
   FROM VORDA_VEN.PEDIDO PED
       ,VORDA_FIN.REPRESENTANTE REP
       ,(SELECT VISUALIZAR_REGIOES FROM VORDA_RH.FUNCIONARIO WHERE USERNAME = USER) FU
  WHERE PED.CODIGO_REPRESENTANTE = REP.CODIGO_REPRESENTANTE
    AND PED.SEQUENCIAL_REGIAO_VENDA = DECODE( {region} ,0,PED.SEQUENCIAL_REGIAO_VENDA,{region})
    AND PED.SEQUENCIAL_ROMANEIO = DECODE( {manifest},0,PED.SEQUENCIAL_ROMANEIO,{manifest})
    AND PED.SEQUENCIAL_PEDIDO = DECODE ({order},0,PED.SEQUENCIAL_PEDIDO,{order})
    AND PED.CODIGO_EMPRESA = {company}
    AND (((FU.VISUALIZAR_REGIOES = 0) AND  EXISTS (SELECT 1
                                                   FROM VORDA_FIN.REGIAO_USUARIO RU
                                                  WHERE RU.SEQUENCIAL_REGIAO_VENDA = PED.SEQUENCIAL_REGIAO_VENDA
                                                    AND RU.USUARIO = USER)) OR (FU.VISUALIZAR_REGIOES = 1))
  ORDER BY PED.SEQUENCIAL_PEDIDO DESC)SQL";
// Puts the values into a statement's placeholders.
std::string filled(std::string statement, const LookupValues& values) {
    // {team} is filled from values.region: in team mode the region field carries the sales team.
    // Placeholders not in this list stay in the text as written.
    const std::array<std::pair<const char*, double>, 6> placeholders = {{
        {"{company}", values.company},
        {"{region}", values.region},
        {"{team}", values.region},
        {"{manifest}", values.manifest},
        {"{order}", values.order},
        {"{agent}", values.agent},
    }};
    // The six names are distinct and none contains another, so the order of replacement does not
    // change the result.
    for (const auto& [placeholder, value] : placeholders) {
        const std::string name = placeholder;
        // Formatted once per placeholder and written into the statement as literal SQL text, not
        // bound as a parameter.
        const std::string text = db::formatNumber(value);
        // Searching resumes after the inserted text, so every occurrence is replaced once and
        // inserted text is never searched again: both {region} marks in DECODE( {region}
        // ,0,…,{region}) receive the same number.
        for (auto at = statement.find(name); at != std::string::npos;
             at = statement.find(name, at + text.size())) {
            statement.replace(at, name.size(), text);
        }
    }
    return statement;
}

// FilterMode::Team takes the first text; any other mode takes the region text.
std::string byMode(FilterMode mode, const char* teamMode, const char* regionMode,
                   const LookupValues& values) {
    return filled(mode == FilterMode::Team ? teamMode : regionMode, values);
}

}  // namespace

// Only the exact text "R" gives Region; every other value, lower-case "r" included, gives Team.
FilterMode filterModeOf(const std::string& filtroDigitacaoPedido) {
    return filtroDigitacaoPedido == "R" ? FilterMode::Region : FilterMode::Team;
}

// In team mode seesEveryRegion is ignored. None of these three statements has placeholders, so
// none passes through filled.
std::string regionLookup(FilterMode mode, bool seesEveryRegion) {
    if (mode == FilterMode::Team) {
        return kRegionTeamMode;
    }
    return seesEveryRegion ? kRegionEveryRegion : kRegionLinkedRegions;
}

// Filled like the others, though only {company} occurs in this statement.
std::string productionOrderLookup(const LookupValues& values) {
    return filled(kProductionOrder, values);
}

// Uses {team} or {region} with {company}, according to the mode.
std::string manifestLookup(FilterMode mode, const LookupValues& values) {
    return byMode(mode, kManifestTeamMode, kManifestRegionMode, values);
}

// Uses {manifest} and either {team} or {region}, with {company}.
std::string orderLookup(FilterMode mode, const LookupValues& values) {
    return byMode(mode, kOrderTeamMode, kOrderRegionMode, values);
}

// Uses {manifest}, {order} and {company}; the mode only changes the user condition.
std::string productLookup(FilterMode mode, const LookupValues& values) {
    return byMode(mode, kProductTeamMode, kProductRegionMode, values);
}

// Uses every value: {agent}, {manifest}, {order}, {company} and the mode's {team} or {region}.
std::string clientLookup(FilterMode mode, const LookupValues& values) {
    return byMode(mode, kClientTeamMode, kClientRegionMode, values);
}

// Uses {manifest}, {order}, {company} and the mode's {team} or {region}.
std::string agentLookup(FilterMode mode, const LookupValues& values) {
    return byMode(mode, kAgentTeamMode, kAgentRegionMode, values);
}

}  // namespace shipping
