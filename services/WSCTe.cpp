// Unit WSCTe: the freight-bill service of the freight-management system (ICTe), its
// operations, array types, enumerations and contract classes, in the order the unit
// registers them.

#include "FreightClassGroups.h"
#include "UnitTables.h"

namespace services {

namespace {

// clang-format off
constexpr std::string_view kICTeOperations[] = {
    "BuscarAverbacaoCTes(protocolo Protocolos2, tipoDocumentoRetorno TipoDocumentoRetorno, inicio integer, limite integer) -> RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU2",
    "BuscarCTes(protocolo Protocolos2, tipoDocumentoRetorno TipoDocumentoRetorno, inicio integer, limite integer) -> RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2",
    "BuscarCTesTk(protocolo Protocolos2, tipoDocumentoRetorno TipoDocumentoRetorno, token text, inicio integer, limite integer) -> RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2",
    "BuscarCTesPorCarga(protocoloIntegracaoCarga integer, tipoDocumentoRetorno TipoDocumentoRetorno, inicio integer, limite integer) -> RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2",
    "BuscarCTesPorOcorrencia(protocoloIntegracaoOcorrencia integer, tipoDocumentoRetorno TipoDocumentoRetorno, inicio integer, limite integer) -> RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2",
    "BuscarCTesPorBoleto(nossoNumeroBoleto text, numeroBanco text, tipoDocumentoRetorno TipoDocumentoRetorno, inicio integer, limite integer) -> RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2",
    "BuscarCTesPorPeriodo(dataInicial text, dataFinal text, tipoDocumentoRetorno TipoDocumentoRetorno, inicio integer, limite integer, codigoTipoOperacao text, situacao text) -> RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2",
    "BuscarCTesPorPeriodoTk(dataInicial text, dataFinal text, tipoDocumentoRetorno TipoDocumentoRetorno, inicio integer, limite integer, codigoTipoOperacao text, situacao text, token text) -> RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2",
    "BuscarCTesComplementaresAguardandoIntegracao(tipoDocumentoRetorno TipoDocumentoRetorno, codificarUTF8 text, inicio integer, limite integer) -> RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU2",
    "ConfirmarIntegracaoCTeComplementar(protocoloCTe integer) -> RetornoOfboolean2",
    "GerarCCe(camposCCe CamposCCe2, protocoloCTe integer) -> RetornoOfboolean2",
    "EnviarCCe(cce CCe2) -> RetornoOfboolean2",
    "ConfirmarRecebimentoCancelamentoCTeComplementar(protocoloCTe integer) -> RetornoOfboolean2",
    "BuscarCTePorProtocolo(protocoloCTe integer, tipoDocumentoRetorno TipoDocumentoRetorno) -> RetornoOfCTepIzbOyUQ2",
    "InformarPrevisaoPagamentoCTe(protocoloCTe integer, dataPrevisaoPagamento text, observacao text) -> RetornoOfboolean2",
    "ConfirmarPagamentoCTe(protocoloCTe integer, dataPagamento text, observacao text) -> RetornoOfboolean2",
    "BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta(inicio integer, limite integer) -> RetornoOfPaginacaoOfint51p1vPsU2",
    "BuscarTitulosPorPeriodo(inicio integer, limite integer, dataInicial text, dataFinal text) -> RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU2",
    "BuscarCTeCanceladoPorProtocolo(protocoloCTe integer, statusCTe text) -> RetornoOfCTepIzbOyUQ2",
    "ConfirmarConsultaCTeCancelado(protocoloCTe integer) -> RetornoOfboolean2",
    "BuscarOutrosDocsPorPeriodo(dataInicial text, dataFinal text, tipoDocumentoRetorno TipoDocumentoRetorno, inicio integer, limite integer) -> RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2",
    "BuscarFaturaCTes(protocolo Protocolos2, tipoDocumentoRetorno TipoDocumentoRetorno, inicio integer, limite integer) -> RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU2",
    "QuitarTituloCTe(codigoTitulo integer, dataPagamento text, observacao text, valorAcrescimo decimal, valorDesconto decimal) -> RetornoOfboolean2",
    "BuscarFaturasCTePorProtocolo(protocoloCTe integer) -> RetornoOfFaturasCTepIzbOyUQ2",
    "BuscarNotaFiscal(chaveNFe text) -> RetornoOfDocumentosCTepIzbOyUQ2",
    "BuscarCTesFaturadosPendenteDeIntegracao(inicio integer, limite integer) -> RetornoOfPaginacaoOfint51p1vPsU2",
    "ConfirmarIntegracaoCTeFaturado(protocoloCTe integer) -> RetornoOfboolean2",
    "VerificarSituacaoCTe(chavesCTe ArrayOfstring) -> RetornoOfArrayOfSituacaoCTepIzbOyUQ2",
    "EnviarArquivoXMLCTe(arquivo StreamBody) -> RetornoOfstring2",
    "AnularCTe(protocoloCTe integer, dataEventoDesacordo text, valorCTeSustituicao decimal, cnpjTomador text, observacaoCTeAnulacao text, observacaoCTeSustituicao text) -> RetornoOfboolean2",
    "IntegrarDadosCTesAnteriores(protocolo Protocolos2, Ctes ArrayOfCTe2) -> RetornoOfboolean2",
    "IntegrarCTesAnteriores(protocolo Protocolos2, TokensXMLCtes ArrayOfTokenCte) -> RetornoOfboolean2",
    "ReemitirCTesRejeitados(protocoloCarga integer) -> RetornoOfboolean2",
    "RetornarIntegracaoPagamento(retornoIntegracaoPagamento RetornoIntegracaoPagamento2) -> RetornoOfboolean2",
    "BuscarCTePorChave(chaveCTe text) -> RetornoOfCTe_S2VakUsz2",
    "EnviarCTeAnterior(cte CTe3, numeroCarga text, numeroBooking text, numeroOS text) -> RetornoOfboolean2",
    "EnviarDadosAverbacao(dadosAverbacao DadosAverbacao2, numeroCarga text, numeroBooking text, numeroOS text) -> RetornoOfboolean2",
    "BuscarDadosAverbacao(chaveCTe text) -> RetornoOfArrayOfDadosAverbacao_S2VakUsz2",
    "SalvarDadosDoMercante(dadosDoMercante DadosDoMercante2) -> RetornoOfboolean2",
    "IntegrarDadosCTeAnteriores(dadosCtes DadosCTes2) -> RetornoOfboolean2",
    "RealizarAnulacaoGerencial(requestAnulacao RequestAnulacaoGerencial2) -> RetornoOfboolean2",
    "EnviarCTe(cte CTe3, protocoloCarga integer) -> RetornoOfboolean2",
};

// Each item is a class of kClasses or one of "Integer", "string" and "Byte", so addArray never
// reaches its unknown-type error here. The XML name follows the item: "ArrayOfCTe" of "CTe4" and
// "ArrayOfCTe2" of "CTe3" both become "ArrayOfCTe", since both items have the XML name "CTe". They
// sit in different namespaces, those of Dominio.ObjetosDeValor.WebService.CTe and
// Dominio.ObjetosDeValor.Embarcador.CTe. "ArrayOfint" is the scalar "int" array in the arrays
// namespace. "StreamBody" is a byte stream, so EnviarArquivoXMLCTe's parameter gets required
// settings.
constexpr ArrayRow kArrays[] = {
    {"ArrayOfAnexo", "Anexo2"},
    {"ArrayOfCampoCCe", "CampoCCe2"},
    {"ArrayOfComponenteAdicional", "ComponenteAdicional2"},
    {"ArrayOfContaContabil", "ContaContabil2"},
    {"ArrayOfContainer", "Container2"},
    {"ArrayOfCTe", "CTe4"},
    {"ArrayOfCTe2", "CTe3"},
    {"ArrayOfCTeAnterior", "CTeAnterior2"},
    {"ArrayOfCTeAnteriorNota", "CTeAnteriorNota2"},
    {"ArrayOfCTeAverbacao", "CTeAverbacao2"},
    {"ArrayOfCTeComplementar", "CTeComplementar3"},
    {"ArrayOfCTeFatura", "CTeFatura2"},
    {"ArrayOfDadosAverbacao", "DadosAverbacao2"},
    {"ArrayOfDadosBancarios", "DadosBancarios2"},
    {"ArrayOfDivisaoCapacidadeModeloVeicular", "DivisaoCapacidadeModeloVeicular2"},
    {"ArrayOfDocumentoAnterior", "DocumentoAnterior2"},
    {"ArrayOfDocumentoAnteriorPapel", "DocumentoAnteriorPapel2"},
    {"ArrayOfDocumentosCTe", "DocumentosCTe2"},
    {"ArrayOfEquipamento", "Equipamento2"},
    {"ArrayOfFaturas", "Faturas2"},
    {"ArrayOfint", "Integer"},
    {"ArrayOfModalAereoManuseio", "ModalAereoManuseio2"},
    {"ArrayOfModalAquaviarioBalsa", "ModalAquaviarioBalsa2"},
    {"ArrayOfModalAquaviarioContainer", "ModalAquaviarioContainer2"},
    {"ArrayOfModalAquaviarioContainerDocumento", "ModalAquaviarioContainerDocumento2"},
    {"ArrayOfModalFerroviarioFerrovia", "ModalFerroviarioFerrovia2"},
    {"ArrayOfModalMultimodalContainer", "ModalMultimodalContainer2"},
    {"ArrayOfModalMultimodalContainerDocumento", "ModalMultimodalContainerDocumento2"},
    {"ArrayOfModeloVeicular", "ModeloVeicular2"},
    {"ArrayOfMotorista", "Motorista4"},
    {"ArrayOfMotorista2", "Motorista3"},
    {"ArrayOfMotoristaContato", "MotoristaContato2"},
    {"ArrayOfNFe", "NFe2"},
    {"ArrayOfNotaFiscal", "NotaFiscal2"},
    {"ArrayOfObservacao", "Observacao3"},
    {"ArrayOfObservacao2", "Observacao4"},
    {"ArrayOfOutroDocumento", "OutroDocumento2"},
    {"ArrayOfPedido", "Pedido2"},
    {"ArrayOfProdutoPerigoso", "ProdutoPerigoso2"},
    {"ArrayOfQuantidadeCarga", "QuantidadeCarga2"},
    {"ArrayOfSchedule", "Schedule2"},
    {"ArrayOfSeguro", "Seguro2"},
    {"ArrayOfSituacaoCTe", "SituacaoCTe2"},
    {"ArrayOfstring", "string"},
    {"ArrayOfTipoOperacao", "TipoOperacao2"},
    {"ArrayOfTitulo", "Titulo2"},
    {"ArrayOfTokenCte", "TokenCte2"},
    {"ArrayOfVeiculo", "Veiculo2"},
    {"StreamBody", "Byte"},
};

// XML names are worked out only after every group is added, so a bare name from a later group
// still counts. "Motorista4" in the Carga group becomes "Motorista" through "Motorista3/Motorista"
// further down, and its element "Motorista2" is registered under that same XML name. A name that
// appears in two groups, including the shared Frota and Localidade groups, throws std::logic_error
// when the unit's types are built. The result-wrapper classes of the ZID.WebService group lose
// their trailing "2" in the same way, so "RetornoOfboolean2" is registered with the XML name
// "RetornoOfboolean".
constexpr DataContractGroup kClasses[] = {
    {"Dominio.ObjetosDeValor.Embarcador.CTe",
     "ApoliceSeguro2/ApoliceSeguro CTe3/CTe CTeAnulacao2/CTeAnulacao "
     "CTeComplementar4/CTeComplementar2 CTeSubstituicao2/CTeSubstituicao "
     "DadosAverbacao2/DadosAverbacao DocumentoAnterior2/DocumentoAnterior "
     "DocumentoAnteriorPapel2/DocumentoAnteriorPapel Duplicata2/Duplicata "
     "InformacaoCarga2/InformacaoCarga InformacaoModal2/InformacaoModal ModalAereo2/ModalAereo "
     "ModalAereoManuseio2/ModalAereoManuseio ModalAquaviario2/ModalAquaviario "
     "ModalAquaviarioBalsa2/ModalAquaviarioBalsa "
     "ModalAquaviarioContainer2/ModalAquaviarioContainer "
     "ModalAquaviarioContainerDocumento2/ModalAquaviarioContainerDocumento "
     "ModalDutoviario2/ModalDutoviario ModalFerroviario2/ModalFerroviario "
     "ModalFerroviarioFerrovia2/ModalFerroviarioFerrovia ModalMultimodal2/ModalMultimodal "
     "ModalMultimodalContainer2/ModalMultimodalContainer "
     "ModalMultimodalContainerDocumento2/ModalMultimodalContainerDocumento "
     "ModalRodoviario2/ModalRodoviario NFe2/NFe NotaFiscal2/NotaFiscal Observacao3/Observacao "
     "OutroDocumento2/OutroDocumento ProdutoPerigoso2/ProdutoPerigoso "
     "QuantidadeCarga2/QuantidadeCarga Seguradora2/Seguradora Seguro2/Seguro TokenCte2/TokenCte "
     "UnidadeMedida3/UnidadeMedida"},
    {"ZID.WebService",
     "PaginacaoOfCTeAverbacaopIzbOyUQ2/PaginacaoOfCTeAverbacaopIzbOyUQ "
     "PaginacaoOfCTeComplementarpIzbOyUQ2/PaginacaoOfCTeComplementarpIzbOyUQ "
     "PaginacaoOfCTeFaturapIzbOyUQ2/PaginacaoOfCTeFaturapIzbOyUQ "
     "PaginacaoOfCTepIzbOyUQ2/PaginacaoOfCTepIzbOyUQ PaginacaoOfint2/PaginacaoOfint "
     "PaginacaoOfTitulopIzbOyUQ2/PaginacaoOfTitulopIzbOyUQ "
     "RetornoOfArrayOfDadosAverbacao_S2VakUsz2/RetornoOfArrayOfDadosAverbacao_S2VakUsz "
     "RetornoOfArrayOfSituacaoCTepIzbOyUQ2/RetornoOfArrayOfSituacaoCTepIzbOyUQ "
     "RetornoOfboolean2/RetornoOfboolean RetornoOfCTe_S2VakUsz2/RetornoOfCTe_S2VakUsz "
     "RetornoOfCTepIzbOyUQ2/RetornoOfCTepIzbOyUQ "
     "RetornoOfDocumentosCTepIzbOyUQ2/RetornoOfDocumentosCTepIzbOyUQ "
     "RetornoOfFaturasCTepIzbOyUQ2/RetornoOfFaturasCTepIzbOyUQ "
     "RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU2/RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU "
     "RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU2/RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU "
     "RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU2/RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU "
     "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2/RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU "
     "RetornoOfPaginacaoOfint51p1vPsU2/RetornoOfPaginacaoOfint51p1vPsU "
     "RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU2/RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU "
     "RetornoOfstring2/RetornoOfstring"},
    {"Dominio.ObjetosDeValor.WebService.CTe",
     "CampoCCe2/CampoCCe CamposCCe2/CamposCCe CCe2/CCe CTe4/CTe2 CTeAnterior2/CTeAnterior "
     "CTeAnteriorNota2/CTeAnteriorNota CTeAverbacao2/CTeAverbacao "
     "CTeComplementar3/CTeComplementar CTeFatura2/CTeFatura DadosCTes2/DadosCTes "
     "DadosDoMercante2/DadosDoMercante DocumentosCTe2/DocumentosCTe Faturas2/Faturas "
     "FaturasCTe2/FaturasCTe RequestAnulacaoGerencial2/RequestAnulacaoGerencial "
     "SituacaoCTe2/SituacaoCTe Titulo2/Titulo"},
    {"Dominio.ObjetosDeValor.Embarcador.Carga",
     "Anexo2/Anexo Container2/Container "
     "DivisaoCapacidadeModeloVeicular2/DivisaoCapacidadeModeloVeicular "
     "ModeloVeicular2/ModeloVeicular Motorista4/Motorista2 MotoristaContato2/MotoristaContato "
     "Navio2/Navio Porto2/Porto Schedule2/Schedule TerminalPorto2/TerminalPorto "
     "TipoContainer2/TipoContainer TipoOperacao2/TipoOperacao UnidadeDeMedida2/UnidadeDeMedida "
     "Viagem2/Viagem"},
    kFrotaClasses,
    {"Dominio.ObjetosDeValor.Embarcador.Pessoas",
     "Banco2/Banco Certificado2/Certificado DadosBancarios2/DadosBancarios Empresa2/Empresa "
     "GrupoPessoa2/GrupoPessoa Pessoa2/Pessoa"},
    kLocalidadeClasses,
    {"Dominio.ObjetosDeValor.Embarcador.Frete",
     "Componente2/Componente ComponenteAdicional2/ComponenteAdicional FreteValor2/FreteValor"},
    {"Dominio.ObjetosDeValor",
     "Localidade2/Localidade Motorista3/Motorista"},
    {"Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil",
     "CentroResultado3/CentroResultado ContaContabil2/ContaContabil"},
    {"Dominio.ObjetosDeValor.WebService.Ocorrencia",
     "Ocorrencia2/Ocorrencia Pedido2/Pedido"},
    {"Dominio.ObjetosDeValor.CTe",
     "Observacao4/Observacao2"},
    {"Dominio.ObjetosDeValor.Embarcador.Escrituracao",
     "RetornoIntegracaoPagamento2/RetornoIntegracaoPagamento"},
    {"Dominio.ObjetosDeValor.Embarcador.Financeiro",
     "CentroResultado4/CentroResultado2"},
    {"Dominio.ObjetosDeValor.Embarcador.ICMS",
     "ICMS2/ICMS"},
    {"Dominio.ObjetosDeValor.Embarcador.ISS",
     "ISS2/ISS"},
    {"Dominio.ObjetosDeValor.WebService",
     "MesoRegiao2/MesoRegiao"},
    {"Dominio.ObjetosDeValor.WebService.Carga",
     "Protocolos2/Protocolos"},
};

// Names the items of CamposCCe2's member CampoCCe "CampoCCe" through soap::arrayItemExternalName.
// It is registered after CamposCCe2's type class and before its element class. The class name must
// be the type class exactly, "CamposCCe2" and not its element "CamposCCe", or registerClasses
// matches nothing and registers no item name.
constexpr ItemNameRow kItemNames[] = {{"CamposCCe2", "CampoCCe", "CampoCCe"}};
// clang-format on

}  // namespace

// The hosts are not read, since every namespace here is a data-contract or default one. The spans
// in the returned table view these static arrays, which last for the whole program. kCT picks,
// from the catalogue, the enumerations this unit declares.
UnitTable wsCTe(const ServiceHosts&) {
    return freightUnit({.name = "WSCTe",
                        .flag = kCT,
                        .interfaceName = "ICTe",
                        .guid = "34419398-8DEB-8BCA-3692-08ABF2F5E622",
                        .operations = kICTeOperations,
                        .arrays = kArrays,
                        .classes = kClasses,
                        .itemNames = kItemNames});
}

}  // namespace services
