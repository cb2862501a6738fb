// Unit WSIntegracaoRavex: the tracking service of the provider Ravex, its SOAP
// interface with the HTTP GET and HTTP POST variants, array types and contract
// classes, in the order the unit registers them. Everything lives in the one
// namespace on the provider's host.

#include "UnitTables.h"

namespace services {

namespace {

// The tracking service's namespace on its host.
std::string trackingNamespace(const ServiceHosts& hosts) {
    // Puts the configured tracking host between the scheme and the fixed service path. The host is
    // not checked, so an empty one leaves the namespace without a host part.
    return "http://" + hosts.tracking + "/sivirafull/Service.asmx";
}

// clang-format off
constexpr std::string_view kSoapOperations[] = {
    "sgrImportarProgramacao(Login text, Senha text, CNPJUnidade text, IdUnidade integer, programacao programacao) -> sgrAdicionarProgramacaoResult",
    "sgrAdicionarProgramacao(Login text, Senha text, CNPJUnidade text, IdUnidade integer, programacao programacao) -> sgrAdicionarProgramacaoResult",
    "sgrCancelaProgramacao(Login text, Senha text, CNPJUnidade text, IdUnidade integer, cdProgramacao text, cdMotivoCancelaProg text, dsDetalhamentoCancela text, dsEmail text) -> sgrCancelaProgramacaoResult2",
    "sgrEditarProgramacao(Login text, Senha text, CNPJUnidade text, IdUnidade integer, programacao programacao) -> sgrEditarProgramacaoResult",
    "sgrRetornaReservasCliente(Login text, Senha text, CNPJUnidade text, IdUnidade integer, dtInicial date-time, dtFinal date-time) -> sgrRetornaReservasClienteResult2",
    "Autenticar(Login text, Senha text) -> Retorno2",
    "ImportarViagem(Login text, Senha text, Viagem Viagem) -> Retorno2",
    "ImportarVendedor(Login text, Senha text, Vendedor Pessoa) -> Retorno2",
    "ImportarGerente(Login text, Senha text, Gerente Pessoa) -> Retorno2",
    "ImportarSupervisor(Login text, Senha text, Supervisor Pessoa) -> Retorno2",
    "ImportarPromotor(Login text, Senha text, Promotor Pessoa) -> Retorno2",
    "ImportarMotorista(Login text, Senha text, Motorista Motorista) -> Retorno2",
    "GravarLog(Login text, Senha text, Texto text, Arquivo text) -> nothing",
    "ImportarCliente(Login text, Senha text, Cliente Cliente) -> Retorno2",
    "ImportarTransportadora(Login text, Senha text, Transportadora Transportadora) -> Retorno2",
    "ImportarProduto(Login text, Senha text, Produto Produto) -> Retorno2",
    "RetornarViagemDevolucao(Login text, Senha text, CNPJEmissor text, viagemFechadas Boolean, viagensCanceladas Boolean, periodoHoras integer) -> ArrayOfRetornoDevolucao2",
    "CancelarViagem(Login text, Senha text, IdViagem integer, Identificador text, Cnpj text, Anomalia text) -> Retorno2",
    "ConsultaIndicadores(Login text, Senha text, IdUnidade integer, TipoRetorno text, CNPJTransportadora text, InicioPeriodo date-time, FimPeriodo date-time) -> ArrayOfIndicadores",
    "ImportarRoteiroViagem(Login text, Senha text, Roteiro RoteiroViagem) -> Retorno2",
    "RetornarAnomalias(Login text, Senha text, CNPJEmissor text, viagemFechadas Boolean, viagensCanceladas Boolean, periodoHoras integer) -> ArrayOfAnomalia2",
    "RetornarNFsEntregues(Login text, Senha text, CNPJEmissor text, viagemFechadas Boolean, periodoHoras integer) -> ArrayOfNotaEntregue2",
    "RetornarStatusVeiculo(Login text, Senha text, Placa text) -> StatusVeiculo2",
    "ConsultarPlacaDisponivel(Login text, Senha text, Placa text) -> StatusVeiculo2",
    "ImportarViagemFaturada(Login text, Senha text, Viagem Viagem) -> Retorno2",
    "ImportarViagemPlanejada(Login text, Senha text, ViagemPlanejada ViagemPlanejada) -> Retorno2",
    "CancelarViagemPlanejada(Login text, Senha text, IdViagem integer, Identificador text, Anomalia text) -> Retorno2",
};

// The HTTP GET and HTTP POST variants carry the same eleven operations, every
// parameter as text.
constexpr std::string_view kHttpOperations[] = {
    "sgrCancelaProgramacao(Login text, Senha text, CNPJUnidade text, IdUnidade text, cdProgramacao text, cdMotivoCancelaProg text, dsDetalhamentoCancela text, dsEmail text) -> sgrCancelaProgramacaoResult",
    "sgrRetornaReservasCliente(Login text, Senha text, CNPJUnidade text, IdUnidade text, dtInicial text, dtFinal text) -> sgrRetornaReservasClienteResult",
    "Autenticar(Login text, Senha text) -> Retorno",
    "GravarLog(Login text, Senha text, Texto text, Arquivo text) -> nothing",
    "RetornarViagemDevolucao(Login text, Senha text, CNPJEmissor text, viagemFechadas text, viagensCanceladas text, periodoHoras text) -> ArrayOfRetornoDevolucao",
    "CancelarViagem(Login text, Senha text, IdViagem text, Identificador text, Cnpj text, Anomalia text) -> Retorno",
    "RetornarAnomalias(Login text, Senha text, CNPJEmissor text, viagemFechadas text, viagensCanceladas text, periodoHoras text) -> ArrayOfAnomalia",
    "RetornarNFsEntregues(Login text, Senha text, CNPJEmissor text, viagemFechadas text, periodoHoras text) -> ArrayOfNotaEntregue",
    "RetornarStatusVeiculo(Login text, Senha text, Placa text) -> StatusVeiculo",
    "ConsultarPlacaDisponivel(Login text, Senha text, Placa text) -> StatusVeiculo",
    "CancelarViagemPlanejada(Login text, Senha text, IdViagem text, Identificador text, Anomalia text) -> Retorno",
};

// Each row pairs an array type with its item class. For Anomalia, NotaEntregue and
// RetornoDevolucao, the name ending in 2 and the plain name share one item: the SOAP operations
// return the names ending in 2, and the HTTP variants return the plain names. ArrayOfIndicadores
// is returned only by ConsultaIndicadores.
constexpr ArrayRow kArrays[] = {
    {"ArrayOfAnomalia", "Anomalia"},
    {"ArrayOfAnomalia2", "Anomalia"},
    {"ArrayOfCoordenadaRoteiro", "CoordenadaRoteiro"},
    {"ArrayOfDestinatarioProgramacao", "DestinatarioProgramacao"},
    {"ArrayOfEntrega", "Entrega"},
    {"ArrayOfEntregaPlanejada", "EntregaPlanejada"},
    {"ArrayOfIndicadores", "Indicadores"},
    {"ArrayOfItem", "Item"},
    {"ArrayOfItemAnomalia", "ItemAnomalia"},
    {"ArrayOfItemDevolucao", "ItemDevolucao"},
    {"ArrayOfNotaEntregue", "NotaEntregue"},
    {"ArrayOfNotaEntregue2", "NotaEntregue"},
    {"ArrayOfNotaFiscal", "NotaFiscal"},
    {"ArrayOfRetornoDevolucao", "RetornoDevolucao"},
    {"ArrayOfRetornoDevolucao2", "RetornoDevolucao"},
    {"ArrayOfTable1", "Table1"},
};

// Holds one space-separated list for the single namespace. In each slash pair, the first name is
// what the SOAP operations return and the second is what the HTTP variants return, e.g.
// StatusVeiculo2/StatusVeiculo for RetornarStatusVeiculo. sgrAdicionarProgramacaoResult has no
// pair because only SOAP operations return it, both sgrImportarProgramacao and
// sgrAdicionarProgramacao. Names without a slash, such as programacao, Viagem or Anomalia, serve
// as SOAP parameter types or array items.
constexpr std::string_view kClasses =
    "Anomalia Cliente CoordenadaRoteiro DestinatarioProgramacao Entrega EntregaPlanejada "
    "Indicadores Item ItemAnomalia ItemDevolucao Motorista NotaEntregue NotaFiscal Pessoa "
    "Produto programacao Retorno2/Retorno RetornoDevolucao ReturnDataset ReturnDataset2 "
    "RoteiroViagem sgrAdicionarProgramacaoResult "
    "sgrCancelaProgramacaoResult2/sgrCancelaProgramacaoResult sgrEditarProgramacaoResult "
    "sgrRetornaReservasCliente sgrRetornaReservasClienteResult2/sgrRetornaReservasClienteResult "
    "StatusVeiculo2/StatusVeiculo Table1 Transportadora Viagem ViagemPlanejada";
// clang-format on

}  // namespace

// Rebuilds the table from hosts on every call. The namespace string is built once and copied into
// all three interfaces and the class group, so the tracking host in effect at call time is the one
// used.
UnitTable wsIntegracaoRavex(const ServiceHosts& hosts) {
    const std::string ns = trackingNamespace(hosts);
    // The SOAP row uses document style, the namespace followed by /%operationName%, and the typed
    // operations. The GET and POST rows both use RPC style, an empty string in that place, and the
    // shared all-text kHttpOperations. kArrays and the single class group follow, and the two
    // empty braced fields stay empty for this unit.
    return {"WSIntegracaoRavex",
            {{"SiviraFullWebServiceSoap", "E24CA0A5-92F0-51BF-1AA6-0E95E3A55D99", ns,
              ns + "/%operationName%", soap::Style::Document, "utf-8",
              MessageSettings::RuntimeDefaults, kSoapOperations},
             {"SiviraFullWebServiceHttpGet", "B967EE7D-5068-8102-A688-E873E4CF59D9", ns, "",
              soap::Style::Rpc, "utf-8", MessageSettings::RuntimeDefaults, kHttpOperations},
             {"SiviraFullWebServiceHttpPost", "6C49A10C-1583-6431-6EDC-3E776CC236E0", ns, "",
              soap::Style::Rpc, "utf-8", MessageSettings::RuntimeDefaults, kHttpOperations}},
            kArrays,
            {},
            {{ns, kClasses}},
            {}};
}

}  // namespace services
