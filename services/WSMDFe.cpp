// Unit WSMDFe: the cargo-manifest service of the freight-management system (IMDFe), its
// operations, array types, enumerations and contract classes, in the order the unit
// registers them.

#include "FreightClassGroups.h"
#include "UnitTables.h"

namespace services {

namespace {

// clang-format off
constexpr std::string_view kIMDFeOperations[] = {
    "BuscarMDFes(protocoloIntegracaoCarga integer, tipoDocumentoRetorno TipoDocumentoRetorno, inicio integer, limite integer) -> RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2",
    "BuscarMDFesPorCarga(protocoloIntegracaoCarga integer, tipoDocumentoRetorno TipoDocumentoRetorno, inicio integer, limite integer) -> RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2",
    "BuscarMDFesPorPeriodo(dataInicial text, dataFinal text, tipoDocumentoRetorno TipoDocumentoRetorno, inicio integer, limite integer) -> RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2",
    "BuscarMDFePorProtocolo(protocoloMDFe integer, tipoDocumentoRetorno TipoDocumentoRetorno) -> RetornoOfMDFeUBGeyIFJ2",
    "SolicitarEncerramentoMDFePorChaveCTe(chaveCTe text) -> RetornoOfboolean2",
    "EnviarArquivoXMLMDFe(arquivo StreamBody) -> RetornoOfstring2",
    "ConsultaStatusMDFePorChaveCTe(chaveCTe text) -> RetornoOfStatusMDFeCgwIm_SdB2",
    "SolicitarEmissaoMDFe(mdfeManual MDFeManual2) -> RetornoOfProtocoloMDFeManualUBGeyIFJ2",
    "BuscarMDFesPorMDFeManual(protocoloIntegracaoMDFeManual integer, tipoDocumentoRetorno TipoDocumentoRetorno, inicio integer, limite integer) -> RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2",
    "EnviarMDFeAquaviario(mdfeAquaviario MDFeAquaviario2) -> RetornoOfboolean2",
    "AtualizarSituacaoMDFeAquaviario(chaveMDFe text, statusMDFe StatusMDFe, protocolo text, dataEvento date-time, mensagemRetornoSefaz text, motivo text) -> RetornoOfboolean2",
};

// Items are mostly numbered class names, e.g. ArrayOfMotorista holds Motorista2 from the
// Embarcador.Carga group. ArrayOfint, ArrayOfstring and StreamBody hold Integer, string and Byte,
// which have no class entry. StreamBody, the type of EnviarArquivoXMLMDFe's arquivo parameter, is
// registered here as an array of Byte.
constexpr ArrayRow kArrays[] = {
    {"ArrayOfAnexo", "Anexo2"},
    {"ArrayOfCIOT", "CIOT2"},
    {"ArrayOfDadosBancarios", "DadosBancarios2"},
    {"ArrayOfDivisaoCapacidadeModeloVeicular", "DivisaoCapacidadeModeloVeicular2"},
    {"ArrayOfEquipamento", "Equipamento2"},
    {"ArrayOfint", "Integer"},
    {"ArrayOfMDFe", "MDFe2"},
    {"ArrayOfModeloVeicular", "ModeloVeicular2"},
    {"ArrayOfMotorista", "Motorista2"},
    {"ArrayOfMotoristaContato", "MotoristaContato2"},
    {"ArrayOfSchedule", "Schedule2"},
    {"ArrayOfstring", "string"},
    {"ArrayOfTerminalPorto", "TerminalPorto2"},
    {"ArrayOfTipoOperacao", "TipoOperacao2"},
    {"ArrayOfValePedagio", "ValePedagio2"},
    {"ArrayOfVeiculo", "Veiculo2"},
    {"StreamBody", "Byte"},
};

// Lists the groups in this unit's order, each one a namespace with its slash pairs; kFrotaClasses
// and kLocalidadeClasses are also used by WSNFe. Numbered names belong to one unit: here
// Empresa4/Empresa2 sits under Pessoas and Empresa3/Empresa under Dominio.ObjetosDeValor, and
// WSNFe swaps them. A numbered name therefore cannot be assumed to mean the same class in another
// unit.
constexpr DataContractGroup kClasses[] = {
    {"Dominio.ObjetosDeValor.Embarcador.Carga",
     "Anexo2/Anexo DivisaoCapacidadeModeloVeicular2/DivisaoCapacidadeModeloVeicular "
     "ModeloVeicular2/ModeloVeicular Motorista2/Motorista MotoristaContato2/MotoristaContato "
     "Navio2/Navio Porto2/Porto Schedule2/Schedule TerminalPorto2/TerminalPorto "
     "TipoOperacao2/TipoOperacao UnidadeDeMedida2/UnidadeDeMedida Viagem2/Viagem"},
    kFrotaClasses,
    {"ZID.WebService",
     "PaginacaoOfMDFeUBGeyIFJ2/PaginacaoOfMDFeUBGeyIFJ RetornoOfboolean2/RetornoOfboolean "
     "RetornoOfMDFeUBGeyIFJ2/RetornoOfMDFeUBGeyIFJ "
     "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2/RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU "
     "RetornoOfProtocoloMDFeManualUBGeyIFJ2/RetornoOfProtocoloMDFeManualUBGeyIFJ "
     "RetornoOfStatusMDFeCgwIm_SdB2/RetornoOfStatusMDFeCgwIm_SdB "
     "RetornoOfstring2/RetornoOfstring"},
    {"Dominio.ObjetosDeValor.Embarcador.Pessoas",
     "Banco2/Banco Certificado2/Certificado DadosBancarios2/DadosBancarios Empresa4/Empresa2 "
     "GrupoPessoa2/GrupoPessoa Pessoa2/Pessoa"},
    kLocalidadeClasses,
    {"Dominio.ObjetosDeValor.WebService.MDFe",
     "MDFe2/MDFe MDFeAquaviario2/MDFeAquaviario MDFeManual2/MDFeManual "
     "ProtocoloMDFeManual2/ProtocoloMDFeManual"},
    {"Dominio.ObjetosDeValor",
     "Empresa3/Empresa Localidade2/Localidade"},
    {"Dominio.ObjetosDeValor.MDFe",
     "CIOT2/CIOT ValePedagio2/ValePedagio"},
    {"Dominio.ObjetosDeValor.Embarcador.Financeiro",
     "CentroResultado2/CentroResultado"},
    {"Dominio.ObjetosDeValor.WebService",
     "MesoRegiao2/MesoRegiao"},
};
// clang-format on

}  // namespace

// The hosts parameter is unnamed and never read. Unlike WSIntegracaoRavex, this unit takes nothing
// from the configured hosts.
UnitTable wsMDFe(const ServiceHosts&) {
    // Designated initializers must follow the declaration order of freightUnit's parameter type,
    // so any new field goes in that order. Apart from its tables, this unit differs from WSNFe
    // only in name, flag, interface name and identifier.
    return freightUnit({.name = "WSMDFe",
                        .flag = kMD,
                        .interfaceName = "IMDFe",
                        .guid = "5C66A51F-2581-396D-29FE-2EF0CA825275",
                        .operations = kIMDFeOperations,
                        .arrays = kArrays,
                        .classes = kClasses});
}

}  // namespace services
