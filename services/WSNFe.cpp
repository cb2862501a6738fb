// Unit WSNFe: the invoice service of the freight-management system (INFe), its
// operations, array types, enumerations and contract classes, in the order the unit
// registers them.

#include "FreightClassGroups.h"
#include "UnitTables.h"

namespace services {

namespace {

// clang-format off
constexpr std::string_view kINFeOperations[] = {
    "BuscarNotasFiscaisVinculadas(protocoloCarga integer, protocoloPedido integer, chaveCTe text, inicio integer, limite integer) -> RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU2",
    "EnviarStreamImagemCanhoto(imagem StreamBody) -> RetornoOfstring2",
    "EnviarImagemCanhotoLeituraOCR(usuario integer, tokenImagem text) -> RetornoOfboolean2",
    "EnviarImagemCanhoto(latitude text, longitude text, usuario integer, canhoto integer, tokenImagem text, dataEntregaNotaCliente date-time, chaveNFe text, numeroNota integer, serieNota integer, cnpjCpfEmissor text) -> RetornoOfboolean2",
    "BuscarCargasAguardandoNotasFiscais(inicio integer, limite integer, codigoTipoOperacao text) -> RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2",
    "ConfirmarRecebimentoCargaAguardandoNotasFiscais(protocolo Protocolos4) -> RetornoOfboolean2",
    "EnviarArquivoXMLNFe(arquivo StreamBody) -> RetornoOfstring2",
    "IntegrarNotasFiscais(protocolo Protocolos4, TokensXMLNotasFiscais ArrayOfTokenNF) -> RetornoOfboolean2",
    "IntegrarNotasFiscaisComAverbacaoeValePedagio(protocolo Protocolos4, TokensXMLNotasFiscais ArrayOfTokenNF, Averbacao Averbacao2, ValePedagio ValePedagio2) -> RetornoOfboolean2",
    "IntegrarNotaFiscal(tokenXML TokenNF2) -> RetornoOfint2",
    "InformarCancelamentoNotaFiscal(protocoloNFe integer) -> RetornoOfboolean2",
    "IntegrarNotaFiscalPorPedido(Pedido Pedido2, TokenXMLNotaFiscal TokenNF2) -> RetornoOfboolean2",
    "SolicitarNotasFiscais(protocoloCarga integer) -> RetornoOfboolean2",
    "BuscarCanhotosAvulsos(protocoloIntegracaoCarga integer, inicio integer, limite integer) -> RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU2",
    "BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario(inicio integer, limite integer) -> RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU2",
    "ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario(protocoloNFe integer) -> RetornoOfboolean2",
    "ExcluirNotaFiscalPorChave(protocolo Protocolos4, chaveNFe text) -> RetornoOfboolean2",
    "ExcluirNotaFiscal(protocolo Protocolos4, protocoloNotaFiscal integer) -> RetornoOfboolean2",
    "RemoverNotaFiscal(notaFiscal NotaFiscal3) -> RetornoOfboolean2",
    "InformarNotasFiscaisPorNumeroControle(notasFiscais ArrayOfNotaFiscal, NumeroControle text) -> RetornoOfboolean2",
    "InformarDadosContabeisNotaFiscal(notasFiscais ArrayOfNotaFiscal) -> RetornoOfboolean2",
    "IntegrarDadosNotasFiscais(protocolo Protocolos4, notasFiscais ArrayOfNotaFiscal) -> RetornoOfboolean2",
    "EnviarStreamImagemOcorrencia(imagem StreamBody) -> RetornoOfstring2",
    "EnviarDigitalizacaoCanhoto(canhotoIntegracao Canhoto2) -> RetornoOfboolean2",
    "EnviarImagemOcorrencia(usuario integer, ocorrencia integer, tokenImagem text) -> RetornoOfboolean2",
    "BuscarCanhotosNotasFiscaisDigitalizados(inicio integer, limite integer) -> RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU2",
    "ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais(protocolo integer) -> RetornoOfboolean2",
    "BuscarCanhoto(protocolo integer) -> RetornoOfCanhotoNotaFiscal6G1AQy_Sx2",
    "BuscarCanhotoPorChaveNFe(chaveNFe text) -> RetornoOfCanhotoNotaFiscal6G1AQy_Sx2",
    "SolicitarCancelamentoDoPedido(protocoloIntegracaoPedido integer, motivoDoCancelamento text) -> RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2",
    "EnvioNFeColeta(numeroOS text, numeroContainer text, taraContainer decimal, listaLacres ArrayOfstring, listaChaves ArrayOfstring) -> RetornoOfboolean2",
    "BuscarNotasPorNumeroCarga(numerosCarga ArrayOfstring, dataCriacaoCargaInicial text, dataCriacaoCargaFinal text, codigoIntegracaoFilial text, destinatario text, codigoTipoOperacao text) -> RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU2",
    "EnviarXMLNotaFiscal(arquivo StreamBody) -> RetornoOfstring2",
    "VincularNotaFiscal(protocolo Protocolos4, listaNotasFiscaisChaves ArrayOfNotaFiscalChave) -> RetornoOfboolean2",
};

// ArrayOfNotaFiscal holds NotaFiscal4 and ArrayOfNotaFiscal2 holds NotaFiscal3, so an array's
// suffix does not follow its item's. As a result, InformarNotasFiscaisPorNumeroControle,
// InformarDadosContabeisNotaFiscal and IntegrarDadosNotasFiscais carry NotaFiscal4 items, while
// RemoverNotaFiscal takes a single NotaFiscal3. ArrayOfProtocolos holds Protocolos4, the type of
// every protocolo parameter that is not an integer. ArrayOfProduto holds Produto2 here, whereas
// WSCargas.h types its ArrayOfProduto with Produto3 items. StreamBody, an array of Byte, is the
// parameter of EnviarStreamImagemCanhoto, EnviarArquivoXMLNFe, EnviarStreamImagemOcorrencia and
// EnviarXMLNotaFiscal.
constexpr ArrayRow kArrays[] = {
    {"ArrayOfAnexo", "Anexo2"},
    {"ArrayOfCanhoto", "Canhoto2"},
    {"ArrayOfCanhotoAvulso", "CanhotoAvulso2"},
    {"ArrayOfCargaPedidoProduto", "CargaPedidoProduto2"},
    {"ArrayOfComponenteAdicional", "ComponenteAdicional2"},
    {"ArrayOfContainer", "Container2"},
    {"ArrayOfDadosBancarios", "DadosBancarios2"},
    {"ArrayOfDadosNotaFiscal", "DadosNotaFiscal2"},
    {"ArrayOfDivisaoCapacidadeModeloVeicular", "DivisaoCapacidadeModeloVeicular2"},
    {"ArrayOfEquipamento", "Equipamento2"},
    {"ArrayOfFiliais", "Filiais2"},
    {"ArrayOfLote", "Lote2"},
    {"ArrayOfModeloVeicular", "ModeloVeicular2"},
    {"ArrayOfMotorista", "Motorista2"},
    {"ArrayOfMotoristaContato", "MotoristaContato2"},
    {"ArrayOfNotaFiscal", "NotaFiscal4"},
    {"ArrayOfNotaFiscal2", "NotaFiscal3"},
    {"ArrayOfNotaFiscalChave", "NotaFiscalChave2"},
    {"ArrayOfOrganizacao", "Organizacao2"},
    {"ArrayOfProduto", "Produto2"},
    {"ArrayOfProdutoDivisaoCapacidade", "ProdutoDivisaoCapacidade2"},
    {"ArrayOfProtocolos", "Protocolos4"},
    {"ArrayOfSchedule", "Schedule2"},
    {"ArrayOfstring", "string"},
    {"ArrayOfTipoOperacao", "TipoOperacao2"},
    {"ArrayOfTokenNF", "TokenNF2"},
    {"ArrayOfTransbordo", "Transbordo2"},
    {"ArrayOfVeiculo", "Veiculo2"},
    {"ArrayOfVolume", "Volume2"},
    {"StreamBody", "Byte"},
};

constexpr DataContractGroup kClasses[] = {
    {"Dominio.ObjetosDeValor.Embarcador.Carga",
     "Anexo2/Anexo Averbacao2/Averbacao CargaPedidoProduto2/CargaPedidoProduto "
     "CentroCusto2/CentroCusto Container2/Container "
     "DivisaoCapacidadeModeloVeicular2/DivisaoCapacidadeModeloVeicular "
     "ModeloVeicular2/ModeloVeicular Motorista2/Motorista MotoristaContato2/MotoristaContato "
     "Navio2/Navio Porto2/Porto PropostaComercial2/PropostaComercial Schedule2/Schedule "
     "TerminalPorto2/TerminalPorto TipoCargaEmbarcador2/TipoCargaEmbarcador "
     "TipoContainer2/TipoContainer TipoOperacao2/TipoOperacao Transbordo2/Transbordo "
     "UnidadeDeMedida2/UnidadeDeMedida Viagem2/Viagem"},
    {"ZID.WebService",
     "PaginacaoOfCanhoto6G1AQy_Sx2/PaginacaoOfCanhoto6G1AQy_Sx "
     "PaginacaoOfCanhotoAvulso6G1AQy_Sx2/PaginacaoOfCanhotoAvulso6G1AQy_Sx "
     "PaginacaoOfDadosNotaFiscalgj5B5PAD2/PaginacaoOfDadosNotaFiscalgj5B5PAD "
     "PaginacaoOfNotaFiscal6G1AQy_Sx2/PaginacaoOfNotaFiscal6G1AQy_Sx "
     "PaginacaoOfProtocolosVQbIXuKl2/PaginacaoOfProtocolosVQbIXuKl "
     "RetornoOfboolean2/RetornoOfboolean "
     "RetornoOfCanhotoNotaFiscal6G1AQy_Sx2/RetornoOfCanhotoNotaFiscal6G1AQy_Sx "
     "RetornoOfint2/RetornoOfint "
     "RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU2/RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU "
     "RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU2/RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU "
     "RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU2/RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU "
     "RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU2/RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU "
     "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2/RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU "
     "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2/RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX "
     "RetornoOfstring2/RetornoOfstring"},
    {"Dominio.ObjetosDeValor.Embarcador.NFe",
     "Canhoto2/Canhoto CanhotoAvulso2/CanhotoAvulso CanhotoNotaFiscal2/CanhotoNotaFiscal "
     "Lote2/Lote NotaFiscal4/NotaFiscal2 NotaFiscalChave2/NotaFiscalChave "
     "NotaFiscalContabilizacao2/NotaFiscalContabilizacao TokenNF2/TokenNF Volume2/Volume"},
    kFrotaClasses,
    {"Dominio.ObjetosDeValor.Embarcador.Pedido",
     "FinalidadeProduto2/FinalidadeProduto LinhaSeparacao2/LinhaSeparacao "
     "MarcaProduto2/MarcaProduto Produto2/Produto "
     "ProdutoDivisaoCapacidade2/ProdutoDivisaoCapacidade TipoEmbalagem2/TipoEmbalagem"},
    {"Dominio.ObjetosDeValor.Embarcador.Pessoas",
     "Banco2/Banco Certificado2/Certificado DadosBancarios2/DadosBancarios Empresa3/Empresa "
     "GrupoPessoa2/GrupoPessoa Pessoa2/Pessoa"},
    kLocalidadeClasses,
    {"Dominio.ObjetosDeValor.Embarcador.Frete",
     "Componente2/Componente ComponenteAdicional2/ComponenteAdicional FreteValor2/FreteValor"},
    {"Dominio.ObjetosDeValor.WebService.Carga",
     "NotaFiscal3/NotaFiscal Pedido2/Pedido Protocolos4/Protocolos"},
    {"Dominio.ObjetosDeValor",
     "Empresa4/Empresa2 Localidade2/Localidade"},
    {"Dominio.ObjetosDeValor.Embarcador.Financeiro",
     "CentroResultado2/CentroResultado PlanoDeConta2/PlanoDeConta"},
    {"Dominio.ObjetosDeValor.WebService.Pedido",
     "Filiais2/Filiais Organizacao2/Organizacao"},
    {"Dominio.ObjetosDeValor.Embarcador.Filial",
     "Filial2/Filial"},
    {"Dominio.ObjetosDeValor.Embarcador.ICMS",
     "ICMS2/ICMS"},
    {"Dominio.ObjetosDeValor.Embarcador.ISS",
     "ISS2/ISS"},
    {"Dominio.ObjetosDeValor.Embarcador.Produtos",
     "EnderecoProduto2/EnderecoProduto"},
    {"Dominio.ObjetosDeValor.MDFe",
     "ValePedagio2/ValePedagio"},
    {"Dominio.ObjetosDeValor.WebService",
     "MesoRegiao2/MesoRegiao"},
    {"Dominio.ObjetosDeValor.WebService.NFe",
     "DadosNotaFiscal2/DadosNotaFiscal"},
};
// clang-format on

}  // namespace

// Like wsMDFe, this reads nothing from hosts, so the unit's content is fixed by the three tables
// above and the shared groups.
UnitTable wsNFe(const ServiceHosts&) {
    // Uses the same builder and the same field order as wsMDFe. Only the name, flag, interface
    // name, identifier and the three tables differ.
    return freightUnit({.name = "WSNFe",
                        .flag = kNF,
                        .interfaceName = "INFe",
                        .guid = "962A44B6-80C1-3A54-84D7-09A893F36BCC",
                        .operations = kINFeOperations,
                        .arrays = kArrays,
                        .classes = kClasses});
}

}  // namespace services
