// Unit WSCargas: the load service of the freight-management system (ICargas), its
// operations, array types, enumerations and contract classes, in the order the unit
// registers them.

#include "FreightClassGroups.h"
#include "UnitTables.h"

namespace services {

namespace {

// clang-format off
constexpr std::string_view kICargasOperations[] = {
    "GerarEncaixeRetira(carregamentoIntegracao Carregamento4) -> RetornoOfArrayOfProtocolosVQbIXuKl2",
    "AtualizarPLPeObejtoPostalCorreios(postagensCorreios ArrayOfPostagemCorreios) -> RetornoOfboolean2",
    "RecebimentoBooking(booking Booking2) -> RetornoOfboolean2",
    "SolicitarPreCalculoCarga(cargaIntegracaoPreCalculo CargaPreCalculoFrete2) -> RetornoOfboolean2",
    "InformarRotaCarga(rotaFrete CargaRotaFrete2) -> RetornoOfboolean2",
    "IntegrarValePedagioCarga(integracaoValePedagio ValePedagio2) -> RetornoOfboolean2",
    "InformarDadosTransporteCarga(dadosTransporte DadosTransporte2) -> RetornoOfboolean2",
    "InformarEmbarqueContainer(embarqueContainer EmbarqueContainer2) -> RetornoOfboolean2",
    "GerarCarregamento(carregamento Carregamento3) -> RetornoOfint2",
    "AjustarDatasPedido(ajusteDatasPedido AjusteDatasPedido2) -> RetornoOfboolean2",
    "CallbackIntegracaoBooking(retornoBooking RetornoBooking2) -> RetornoOfboolean2",
    "SalvarDocumentoTransporte(documentoTransporte DocumentoTransporte2) -> RetornoOfint2",
    "AdicionarCargaCompleta(cargaIntegracaoCompleta CargaIntegracaoCompleta2) -> RetornoOfint2",
    "EnviarCancelamentoCarga(envioCancelamentoCarga EnvioCancelamentoCarga2) -> RetornoOfboolean2",
    "EnviarCargaDocumentos(cargaDocumentos CargaDocumentos2) -> RetornoOfboolean2",
    "ConfirmarFrete(protocolo Protocolos4) -> RetornoOfboolean2",
    "InformarSeparacaoMercadoria(protocolo integer, percentualSeparacao integer, separacaoMercadoriaConfirmada Boolean) -> RetornoOfboolean2",
    "SalvarNavioViagemDirecao(viagem Viagem2) -> RetornoOfboolean2",
    "AlterarQuantidadeContainerBooking(novaQuantidade integer, numeroBooking text) -> RetornoOfboolean2",
    "BuscarCargasPorTransportador() -> RetornoOfArrayOfCargaVQbIXuKl2",
    "BuscarCargasPorTransportadorV2(naoRetornarCargasComplementares Boolean) -> RetornoOfArrayOfCargaVQbIXuKl2",
    "ConfirmarIntegracaoCargaTransportador(protocolo integer) -> RetornoOfstring2",
    "EncerrarCarga(protocoloIntegracaoCarga integer, ObservacaoEncerramento text) -> RetornoOfboolean2",
    "BuscaTiposDeOperacao(inicio integer, limite integer) -> RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU2",
    "BuscarModelosVeiculares(inicio integer, limite integer) -> RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU2",
    "BuscarTiposDeCargaEmbarcador(inicio integer, limite integer) -> RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU2",
    "ConsultarCargaAtivaPorNumero(numeroCarga text) -> RetornoOfProtocolosVQbIXuKl2",
    "AtualizarPedido(dadosIntegracao CargaIntegracao2, protocoloCarga integer, protocoloPedido integer) -> RetornoOfboolean2",
    "AdicionarCarga(cargaIntegracao CargaIntegracao2) -> RetornoOfProtocolosVQbIXuKl2",
    "AdicionarAgrupamentoDeCargas(Agrupador Agrupador2) -> RetornoOfint2",
    "AgruparCargas(ProtocoloCargas ArrayOfint) -> RetornoOfint2",
    "AtualizarCarga(cargaIntegracao CargaIntegracao2, protocolo Protocolos4) -> RetornoOfboolean2",
    "AtualizarValorFrete(protocolo Protocolos4, valorFrete FreteValor2) -> RetornoOfboolean2",
    "AtualizarStatusPreCarga(protocolo Protocolos4, etapas ArrayOfAtualizacaoStatusEtapa) -> RetornoOfboolean2",
    "AtualizarRolagemCarga(cargaAtualizacaoRolagem CargaAtualizacaoRolagem2, protocolo Protocolos4) -> RetornoOfboolean2",
    "BuscarCarga(protocolo Protocolos4) -> RetornoOfArrayOfCargaIntegracaoVQbIXuKl2",
    "BuscarCargasAgrupadasAguardandoIntegracao() -> RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl2",
    "ConfirmarIntegracaoCargasAgrupadas(ListaProtocoloCarga ArrayOfint) -> RetornoOfboolean2",
    "BuscarSituacaoCarga(protocolo Protocolos4) -> RetornoOfArrayOfCargaSituacaoVQbIXuKl2",
    "BuscarDocumentacao(protocolo Protocolos3) -> RetornoOfArrayOfDocumentacaooGuvdyq52",
    "BuscarDocumentacoesPendentesIntegracao(inicio integer, limite integer) -> RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU2",
    "BuscarCargasPendentesIntegracao(inicio integer, limite integer, codigoIntegracaoTipoOperacao text, codigoIntegracaoFilial text) -> RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2",
    "BuscarCargasRedespachoPendenteIntegracao(inicio integer, limite integer) -> RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2",
    "AdicionarPedido(protocolo Protocolos4, cargaIntegracao CargaIntegracao2) -> RetornoOfProtocolosVQbIXuKl2",
    "TransferirPedidoEntreCargas(protocoloOriginal Protocolos4, protocoloFinal Protocolos4) -> RetornoOfboolean2",
    "RemoverPedido(protocolo Protocolos4) -> RetornoOfboolean2",
    "ConfirmarIntegracaoCarga(protocolo Protocolos4) -> RetornoOfboolean2",
    "FecharCarga(protocoloIntegracaoCarga integer) -> RetornoOfboolean2",
    "AverbarCarga(protocoloIntegracaoCarga integer, codigoBooking integer, numeroBooking text, codigoOrdemServico integer, numeroOrgemServico text, forma FormaAverbacaoCTE, novoValorMercadoria decimal) -> RetornoOfboolean2",
    "BloquearCancelamentoCarga(protocoloIntegracaoCarga integer, codigoBooking integer, numeroBooking text, codigoOrdemServico integer, numeroOrgemServico text) -> RetornoOfboolean2",
    "InformarSinitroAvariaCarga(protocoloIntegracaoCarga integer, codigoBooking integer, numeroBooking text, codigoOrdemServico integer, numeroOrgemServico text, chaveCTe text) -> RetornoOfboolean2",
    "BuscarCargasAguardandoConfirmacaoCancelamento(inicio integer, limite integer) -> RetornoOfPaginacaoOfint51p1vPsU2",
    "ConfirmarRecebimentoCancelamentoCarga(protocoloIntegracaoCarga integer) -> RetornoOfboolean2",
    "SolicitarCancelamentoDaCarga(protocoloIntegracaoCarga integer, motivoDoCancelamento text, usuarioERPSolicitouCancelamento text) -> RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2",
    "SolicitarCancelamentoDosDocumentosDaCarga(protocoloIntegracaoCarga integer, motivoDoCancelamento text, usuarioERPSolicitouCancelamento text) -> RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2",
    "SolicitarCancelamentoDoPedido(protocoloIntegracaoPedido integer, motivoDoCancelamento text) -> RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2",
    "ConsultarDetalhesCancelamentoDaCarga(protocoloIntegracaoCarga integer) -> RetornoOfCargaCancelamentoVQbIXuKl2",
    "ConsultarDetalhesCancelamentoDocumentosDaCarga(protocoloIntegracaoCarga integer) -> RetornoOfCargaCancelamentoVQbIXuKl2",
    "ConsultarRateioFreteProdutos(protocolo Protocolos4) -> RetornoOfArrayOfRateioFreteProdutoknUzgH842",
    "BuscarCargaPorCodigosIntegracao(codigosIntegracao CodigosIntegracao2) -> RetornoOfArrayOfCargaIntegracaoVQbIXuKl2",
    "BuscarResumoCargaPorCodigosIntegracao(codigosIntegracao CodigosIntegracao2) -> RetornoOfCargapqvO6z3K2",
    "BuscarCarregamentoEmMontagemPendenteIntegracao(inicio integer, limite integer) -> RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU2",
    "BuscarCarregamentosPendentesIntegracao(inicio integer, limite integer) -> RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU2",
    "BuscarPreCarga(protocoloPreCarga integer) -> RetornoOfCarregamentoPreCargaYCIsJlsP2",
    "ConfirmarIntegracaoCarregamento(protocolo integer) -> RetornoOfboolean2",
    "ConfirmarIntegracaoCarregamentoEmMontagem(protocolo integer) -> RetornoOfboolean2",
    "VincularCargas(protocolos ArrayOfProtocolos2) -> RetornoOfboolean2",
    "BloquearCargaFilaCarregamento(protocolo integer) -> RetornoOfboolean2",
    "LiberarCargaFilaCarregamento(protocolo integer) -> RetornoOfboolean2",
    "LiberarEmissaoSemNFe(protocoloIntegracaoCarga integer) -> RetornoOfboolean2",
    "SolicitarEnvioEmailDocumentosDaCarga(protocoloIntegracaoCarga integer, emails text) -> RetornoOfboolean2",
    "ConfirmarImpressaoCarga(protocolo integer) -> RetornoOfboolean2",
    "ConfirmarIntegracaoCargaComCanhotosDigitalizados(protocolo integer) -> RetornoOfboolean2",
    "AlterarNumeroCarga(protocoloCarga integer, numeroCarga text) -> RetornoOfboolean2",
    "RemoverOutrosNumerosCarga(protocoloCarga integer, numeroCarga text) -> RetornoOfboolean2",
    "ConsultarCargaPedido(protocoloPedido integer) -> RetornoOfboolean2",
    "InformarInicioViagemCarga(protocoloCarga integer, dataHora text) -> RetornoOfboolean2",
    "BuscarCargasCanceladasPorTransportador() -> RetornoOfArrayOfCargaCancelamentog6I2ue_Sm2",
    "ConfirmarIntegracaoCancelamentoTransportador(protocolo integer) -> RetornoOfstring2",
    "BuscarDiarioBordo(protocoloCarga integer) -> RetornoOfstring2",
    "AlterarPedido(alteracaoPedido AlteracaoPedido2) -> RetornoOfboolean2",
    "AtualizarModeloVeicularCarga(modeloVeicular ModeloVeicular2, protocolo Protocolos4) -> RetornoOfboolean2",
    "BuscarReciboValePedagio(protocoloCarga integer) -> RetornoOfstring2",
    "BuscarListaReciboValePedagio(protocoloCarga integer) -> RetornoOfArrayOfstringuHEDJ7Dj2",
    "BuscarDocumentoCIOT(protocoloCarga integer) -> RetornoOfstring2",
    "ConsultarAlteracoesPedidosFinalizadas(inicio integer, limite integer) -> RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU2",
    "BuscarCargasComCanhotosDigitalizados(inicio integer, limite integer) -> RetornoOfPaginacaoOfint51p1vPsU2",
    "CriarFaixaTemperatura(codigoIntegracao text, descricao text, faixaInicial decimal, faixaFinal decimal) -> RetornoOfboolean2",
    "AtualizarFaixaTemperatura(codigoIntegracao text, descricao text, faixaInicial decimal, faixaFinal decimal) -> RetornoOfboolean2",
    "BuscarEDINotfisCargas(dataHoraInicio text) -> RetornoOfArrayOfEDINotfisYCIsJlsP2",
    "BuscarAgrupamentoCarga(protocoloCarga integer) -> RetornoOfAgrupamentoCargaYCIsJlsP2",
    "ConfirmarConsultaAlteracoesPedidosFinalizadas(protocolosIntegracaoPedido ArrayOfint) -> RetornoOfboolean2",
    "BuscarCargaPedidoDestinado() -> RetornoOfArrayOfCargaVQbIXuKl2",
    "BuscarDetalhesValePedagio(protocoloCarga integer) -> RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU2",
    "ConfirmarIntegracaoCargaPedidoDestinado(protocolo integer) -> RetornoOfboolean2",
    "DisponibilizarCargaPedidosDestinadoParaSeparacao(pedidos ArrayOfPedido) -> RetornoOfboolean2",
    "BuscarCargaPorTransportador(protocoloCarga integer) -> RetornoOfCargaVQbIXuKl2",
    "SalvarProduto(produto Produto3) -> RetornoOfboolean2",
    "IniciarViagem(chaveCTe text, dataInicioViagem text, nomeEmpurrador text) -> RetornoOfboolean2",
    "FinalizarViagem(chaveCTe text, dataFinalViagem text) -> RetornoOfboolean2",
    "AtualizarPrevisaoEntrega(chaveCTe text, dataPrevisaoEntrega text) -> RetornoOfboolean2",
};

// Each row pairs an array type name with its element type name. Element names such as Carga4 or
// Pedido7 are the left-hand names of the "X/Y" pairs in kClasses, while Integer, string and
// Variant are element types that no kClasses group lists. The number on an array name does not
// follow its element's number: ArrayOfPedido, ArrayOfPedido2, ArrayOfPedido3 and ArrayOfPedido4
// map to Pedido7, Pedido5, Pedido6 and Pedido8, four classes from different namespaces. Operations
// name array types directly as parameter types, e.g. ArrayOfint in AgruparCargas and
// ArrayOfProtocolos2 in VincularCargas. The rows run in case-insensitive alphabetical order, so
// ArrayOfanyType follows ArrayOfAnexo.
constexpr ArrayRow kArrays[] = {
    {"ArrayOfAnexo", "Anexo2"},
    {"ArrayOfanyType", "Variant"},
    {"ArrayOfAtualizacaoStatusEtapa", "AtualizacaoStatusEtapa2"},
    {"ArrayOfBlocoCarregamento", "BlocoCarregamento3"},
    {"ArrayOfBlocoCarregamento2", "BlocoCarregamento4"},
    {"ArrayOfBlocosPedidosCarregamento", "BlocosPedidosCarregamento2"},
    {"ArrayOfCarga", "Carga4"},
    {"ArrayOfCargaAgrupadaAguardandoIntegracao", "CargaAgrupadaAguardandoIntegracao2"},
    {"ArrayOfCargaCancelamento", "CargaCancelamento3"},
    {"ArrayOfCargaFilhaAguardandoIntegracao", "CargaFilhaAguardandoIntegracao2"},
    {"ArrayOfCargaIntegracao", "CargaIntegracao2"},
    {"ArrayOfCargaPedidoProduto", "CargaPedidoProduto2"},
    {"ArrayOfCargaPreCalculoFreteDadosPedido", "CargaPreCalculoFreteDadosPedido2"},
    {"ArrayOfCargaSituacao", "CargaSituacao2"},
    {"ArrayOfCarregamento", "Carregamento3"},
    {"ArrayOfComponenteAdicional", "ComponenteAdicional2"},
    {"ArrayOfContaContabil", "ContaContabil2"},
    {"ArrayOfContainer", "Container2"},
    {"ArrayOfCTe", "CTe3"},
    {"ArrayOfCTe2", "CTe4"},
    {"ArrayOfCTeAnterior", "CTeAnterior2"},
    {"ArrayOfCTeAnteriorNota", "CTeAnteriorNota2"},
    {"ArrayOfDadosBancarios", "DadosBancarios2"},
    {"ArrayOfDiaSemana", "DiaSemana"},
    {"ArrayOfDistribuicao", "Distribuicao2"},
    {"ArrayOfDivisaoCapacidadeModeloVeicular", "DivisaoCapacidadeModeloVeicular2"},
    {"ArrayOfDocumentacao", "Documentacao2"},
    {"ArrayOfDocumento", "Documento2"},
    {"ArrayOfDocumentoAnterior", "DocumentoAnterior2"},
    {"ArrayOfDocumentoAnteriorPapel", "DocumentoAnteriorPapel2"},
    {"ArrayOfDocumentosCTe", "DocumentosCTe2"},
    {"ArrayOfEDINotfis", "EDINotfis2"},
    {"ArrayOfEnvioCancelamentoAverbacaoCTe", "EnvioCancelamentoAverbacaoCTe2"},
    {"ArrayOfEnvioCancelamentoCTe", "EnvioCancelamentoCTe2"},
    {"ArrayOfEquipamento", "Equipamento2"},
    {"ArrayOfFiliais", "Filiais2"},
    {"ArrayOfFreteNegociadoAprovador", "FreteNegociadoAprovador2"},
    {"ArrayOfint", "Integer"},
    {"ArrayOfLote", "Lote2"},
    {"ArrayOfModalAereoManuseio", "ModalAereoManuseio2"},
    {"ArrayOfModalAquaviarioBalsa", "ModalAquaviarioBalsa2"},
    {"ArrayOfModalAquaviarioContainer", "ModalAquaviarioContainer2"},
    {"ArrayOfModalAquaviarioContainerDocumento", "ModalAquaviarioContainerDocumento2"},
    {"ArrayOfModalFerroviarioFerrovia", "ModalFerroviarioFerrovia2"},
    {"ArrayOfModalMultimodalContainer", "ModalMultimodalContainer2"},
    {"ArrayOfModalMultimodalContainerDocumento", "ModalMultimodalContainerDocumento2"},
    {"ArrayOfModeloVeicular", "ModeloVeicular2"},
    {"ArrayOfMotorista", "Motorista4"},
    {"ArrayOfMotorista2", "Motorista6"},
    {"ArrayOfMotorista3", "Motorista5"},
    {"ArrayOfMotoristaContato", "MotoristaContato2"},
    {"ArrayOfNFe", "NFe2"},
    {"ArrayOfNotaFiscal", "NotaFiscal4"},
    {"ArrayOfNotaFiscal2", "NotaFiscal5"},
    {"ArrayOfNotaFiscal3", "NotaFiscal6"},
    {"ArrayOfObservacao", "Observacao3"},
    {"ArrayOfObservacao2", "Observacao4"},
    {"ArrayOfOrganizacao", "Organizacao2"},
    {"ArrayOfOutroDocumento", "OutroDocumento2"},
    {"ArrayOfPedido", "Pedido7"},
    {"ArrayOfPedido2", "Pedido5"},
    {"ArrayOfPedido3", "Pedido6"},
    {"ArrayOfPedido4", "Pedido8"},
    {"ArrayOfPedidoAgrupamento", "PedidoAgrupamento2"},
    {"ArrayOfPostagemCorreios", "PostagemCorreios2"},
    {"ArrayOfPracaValePedagio", "PracaValePedagio2"},
    {"ArrayOfProduto", "Produto3"},
    {"ArrayOfProduto2", "Produto4"},
    {"ArrayOfProdutoDivisaoCapacidade", "ProdutoDivisaoCapacidade2"},
    {"ArrayOfProdutoPerigoso", "ProdutoPerigoso2"},
    {"ArrayOfProtocolos", "Protocolos3"},
    {"ArrayOfProtocolos2", "Protocolos4"},
    {"ArrayOfQuantidadeCarga", "QuantidadeCarga2"},
    {"ArrayOfRateioFreteProduto", "RateioFreteProduto2"},
    {"ArrayOfRateioFreteProdutoComponentes", "RateioFreteProdutoComponentes2"},
    {"ArrayOfRetornoAlteracaoPedido", "RetornoAlteracaoPedido2"},
    {"ArrayOfRoteirizacao", "Roteirizacao2"},
    {"ArrayOfSchedule", "Schedule2"},
    {"ArrayOfSeguro", "Seguro2"},
    {"ArrayOfStage", "Stage2"},
    {"ArrayOfstring", "string"},
    {"ArrayOfSubareaCliente", "SubareaCliente2"},
    {"ArrayOfTipoCargaEmbarcador", "TipoCargaEmbarcador2"},
    {"ArrayOfTipoOperacao", "TipoOperacao2"},
    {"ArrayOfTransbordo", "Transbordo2"},
    {"ArrayOfValePedagio", "ValePedagio2"},
    {"ArrayOfVeiculo", "Veiculo3"},
    {"ArrayOfVeiculo2", "Veiculo4"},
    {"ArrayOfVolume", "Volume2"},
};

// Each group pairs a dotted namespace with one string of space-separated "A/B" tokens. A is the
// suffixed name used in the operation list and in kArrays, e.g. Carga4 as the element of
// ArrayOfCarga; B is a second name listed for it. Adjacent string literals are concatenated, so
// every literal except a group's last ends in a space; dropping that space would fuse two tokens,
// such as "Booking2/BookingBookingContainer2/BookingContainer". The ZID.WebService group lists the
// Paginacao and RetornoOf wrapper types that operations return, such as RetornoOfboolean2.
// kLocalidadeClasses is a whole group reused as one element, sitting between the Frete and
// WebService.CTe groups.
constexpr DataContractGroup kClasses[] = {
    {"Dominio.ObjetosDeValor.WebService.Carga",
     "AjusteDatasPedido2/AjusteDatasPedido Booking2/Booking BookingContainer2/BookingContainer "
     "BookingContainerDetails2/BookingContainerDetails BookingPortage2/BookingPortage "
     "BookingPortageCargoDetails2/BookingPortageCargoDetails "
     "BookingPortageFreight2/BookingPortageFreight "
     "BookingPortageRoutingInformation2/BookingPortageRoutingInformation "
     "BookingStatus2/BookingStatus BookingStatusAir2/BookingStatusAir "
     "BookingStatusMaritme2/BookingStatusMaritme Carga4/Carga2 "
     "CargaAgrupadaAguardandoIntegracao2/CargaAgrupadaAguardandoIntegracao "
     "CargaAtualizacaoRolagem2/CargaAtualizacaoRolagem CargaCancelamento4/CargaCancelamento2 "
     "CargaDocumentos2/CargaDocumentos "
     "CargaFilhaAguardandoIntegracao2/CargaFilhaAguardandoIntegracao "
     "CargaIntegracao2/CargaIntegracao CargaIntegracaoCompleta2/CargaIntegracaoCompleta "
     "CargaPreCalculoFrete2/CargaPreCalculoFrete "
     "CargaPreCalculoFreteDadosPedido2/CargaPreCalculoFreteDadosPedido "
     "CargaRotaFrete2/CargaRotaFrete CargaSituacao2/CargaSituacao "
     "CodigosIntegracao2/CodigosIntegracao DadosTransporte2/DadosTransporte "
     "DadosTransporteMaritimo2/DadosTransporteMaritimo Despachante2/Despachante "
     "EmbarqueContainer2/EmbarqueContainer Especie2/Especie InLand2/InLand "
     "NavioViagem2/NavioViagem NotaFiscal4/NotaFiscal Pedido7/Pedido3 PortoViagem2/PortoViagem "
     "PostagemCorreios2/PostagemCorreios PracaValePedagio2/PracaValePedagio "
     "Protocolos4/Protocolos2 RetornoBooking2/RetornoBooking ValePedagio2/ValePedagio "
     "ViaTransporte2/ViaTransporte"},
    {"ZID.WebService",
     "PaginacaoOfCarregamentoYCIsJlsP2/PaginacaoOfCarregamentoYCIsJlsP "
     "PaginacaoOfint2/PaginacaoOfint "
     "PaginacaoOfModeloVeicularYCIsJlsP2/PaginacaoOfModeloVeicularYCIsJlsP "
     "PaginacaoOfProtocolosoGuvdyq52/PaginacaoOfProtocolosoGuvdyq5 "
     "PaginacaoOfProtocolosVQbIXuKl2/PaginacaoOfProtocolosVQbIXuKl "
     "PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H2/PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H "
     "PaginacaoOfTipoCargaEmbarcadorYCIsJlsP2/PaginacaoOfTipoCargaEmbarcadorYCIsJlsP "
     "PaginacaoOfTipoOperacaoYCIsJlsP2/PaginacaoOfTipoOperacaoYCIsJlsP "
     "PaginacaoOfValePedagioVQbIXuKl2/PaginacaoOfValePedagioVQbIXuKl "
     "RetornoOfAgrupamentoCargaYCIsJlsP2/RetornoOfAgrupamentoCargaYCIsJlsP "
     "RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl2/RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl "
     "RetornoOfArrayOfCargaCancelamentog6I2ue_Sm2/RetornoOfArrayOfCargaCancelamentog6I2ue_Sm "
     "RetornoOfArrayOfCargaIntegracaoVQbIXuKl2/RetornoOfArrayOfCargaIntegracaoVQbIXuKl "
     "RetornoOfArrayOfCargaSituacaoVQbIXuKl2/RetornoOfArrayOfCargaSituacaoVQbIXuKl "
     "RetornoOfArrayOfCargaVQbIXuKl2/RetornoOfArrayOfCargaVQbIXuKl "
     "RetornoOfArrayOfDocumentacaooGuvdyq52/RetornoOfArrayOfDocumentacaooGuvdyq5 "
     "RetornoOfArrayOfEDINotfisYCIsJlsP2/RetornoOfArrayOfEDINotfisYCIsJlsP "
     "RetornoOfArrayOfProtocolosVQbIXuKl2/RetornoOfArrayOfProtocolosVQbIXuKl "
     "RetornoOfArrayOfRateioFreteProdutoknUzgH842/RetornoOfArrayOfRateioFreteProdutoknUzgH84 "
     "RetornoOfArrayOfstringuHEDJ7Dj2/RetornoOfArrayOfstringuHEDJ7Dj "
     "RetornoOfboolean2/RetornoOfboolean "
     "RetornoOfCargaCancelamentoVQbIXuKl2/RetornoOfCargaCancelamentoVQbIXuKl "
     "RetornoOfCargapqvO6z3K2/RetornoOfCargapqvO6z3K "
     "RetornoOfCargaVQbIXuKl2/RetornoOfCargaVQbIXuKl "
     "RetornoOfCarregamentoPreCargaYCIsJlsP2/RetornoOfCarregamentoPreCargaYCIsJlsP "
     "RetornoOfint2/RetornoOfint "
     "RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU2/RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU "
     "RetornoOfPaginacaoOfint51p1vPsU2/RetornoOfPaginacaoOfint51p1vPsU "
     "RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU2/RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU "
     "RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU2/RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU "
     "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2/RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU "
     "RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU2/RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU "
     "RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU2/RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU "
     "RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU2/RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU "
     "RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU2/RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU "
     "RetornoOfProtocolosVQbIXuKl2/RetornoOfProtocolosVQbIXuKl "
     "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2/RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX "
     "RetornoOfstring2/RetornoOfstring"},
    {"Dominio.ObjetosDeValor.Embarcador.Carga",
     "AgrupamentoCarga2/AgrupamentoCarga Anexo2/Anexo Averbacao2/Averbacao "
     "BlocoCarregamento4/BlocoCarregamento2 CargaPedidoProduto2/CargaPedidoProduto "
     "Carregamento3/Carregamento2 CarregamentoPreCarga2/CarregamentoPreCarga "
     "CentroCusto2/CentroCusto Container2/Container Distribuicao2/Distribuicao "
     "DivisaoCapacidadeModeloVeicular2/DivisaoCapacidadeModeloVeicular Doca2/Doca "
     "EDINotfis2/EDINotfis EmpresaResponsavel2/EmpresaResponsavel "
     "FaixaTemperatura2/FaixaTemperatura FreteNegociado2/FreteNegociado "
     "FreteNegociadoAprovador2/FreteNegociadoAprovador Funcionario2/Funcionario "
     "ModeloVeicular2/ModeloVeicular Motorista6/Motorista3 MotoristaContato2/MotoristaContato "
     "Navio2/Navio Porto2/Porto PropostaComercial2/PropostaComercial Schedule2/Schedule "
     "TerminalPorto2/TerminalPorto TipoCargaEmbarcador2/TipoCargaEmbarcador "
     "TipoContainer2/TipoContainer TipoDetalhe2/TipoDetalhe TipoOperacao2/TipoOperacao "
     "Transbordo2/Transbordo UnidadeDeMedida2/UnidadeDeMedida Viagem2/Viagem"},
    {"Dominio.ObjetosDeValor.Embarcador.CTe",
     "CTe3/CTe2 CTeAnulacao2/CTeAnulacao CTeComplementar2/CTeComplementar "
     "CTeSubstituicao2/CTeSubstituicao DocumentoAnterior2/DocumentoAnterior "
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
     "ModalRodoviario2/ModalRodoviario NFe2/NFe NotaFiscal6/NotaFiscal3 Observacao3/Observacao2 "
     "OutroDocumento2/OutroDocumento ProdutoPerigoso2/ProdutoPerigoso "
     "QuantidadeCarga2/QuantidadeCarga Seguro2/Seguro UnidadeMedida3/UnidadeMedida"},
    {"Dominio.ObjetosDeValor.Embarcador.Pedido",
     "BlocosPedidosCarregamento2/BlocosPedidosCarregamento CanalEntrega2/CanalEntrega "
     "CanalVenda2/CanalVenda Deposito2/Deposito FinalidadeProduto2/FinalidadeProduto "
     "LinhaSeparacao2/LinhaSeparacao MarcaProduto2/MarcaProduto Produto3/Produto "
     "ProdutoDivisaoCapacidade2/ProdutoDivisaoCapacidade RateioFreteProduto2/RateioFreteProduto "
     "RateioFreteProdutoComponentes2/RateioFreteProdutoComponentes TipoEmbalagem2/TipoEmbalagem"},
    {"Dominio.ObjetosDeValor.Embarcador.Frota",
     "Equipamento2/Equipamento Marca2/Marca Modelo2/Modelo Proprietario2/Proprietario "
     "SegmentoVeiculo2/SegmentoVeiculo TecnologiaRastreador2/TecnologiaRastreador "
     "TipoComunicacaoRastreador2/TipoComunicacaoRastreador Veiculo4/Veiculo2"},
    {"Dominio.ObjetosDeValor.Embarcador.Pessoas",
     "Banco2/Banco Certificado2/Certificado DadosBancarios2/DadosBancarios Empresa3/Empresa "
     "GrupoPessoa2/GrupoPessoa Pessoa2/Pessoa"},
    {"Dominio.ObjetosDeValor",
     "Cliente2/Cliente Empresa4/Empresa2 Filial3/Filial Localidade2/Localidade "
     "Motorista5/Motorista2"},
    {"Dominio.ObjetosDeValor.Embarcador.NFe",
     "Canhoto2/Canhoto Lote2/Lote NotaFiscal5/NotaFiscal2 "
     "NotaFiscalContabilizacao2/NotaFiscalContabilizacao Volume2/Volume"},
    {"Dominio.ObjetosDeValor.WebService",
     "InformacoesAdicionais2/InformacoesAdicionais MesoRegiao2/MesoRegiao TipoDT2/TipoDT "
     "TipoPercurso2/TipoPercurso UnidadeNegocio2/UnidadeNegocio"},
    {"Dominio.ObjetosDeValor.WebService.CargaCancelamento",
     "CargaCancelamento3/CargaCancelamento "
     "EnvioCancelamentoAverbacaoCTe2/EnvioCancelamentoAverbacaoCTe "
     "EnvioCancelamentoCarga2/EnvioCancelamentoCarga EnvioCancelamentoCTe2/EnvioCancelamentoCTe "
     "JustificativaCancelamento2/JustificativaCancelamento"},
    {"Dominio.ObjetosDeValor.Embarcador.Frete",
     "Componente2/Componente ComponenteAdicional2/ComponenteAdicional FreteRota2/FreteRota "
     "FreteValor2/FreteValor"},
    kLocalidadeClasses,
    {"Dominio.ObjetosDeValor.WebService.CTe",
     "CTe4/CTe CTeAnterior2/CTeAnterior CTeAnteriorNota2/CTeAnteriorNota "
     "DocumentosCTe2/DocumentosCTe"},
    {"Dominio.ObjetosDeValor.WebService.Pedido",
     "AlteracaoPedido2/AlteracaoPedido Filiais2/Filiais Organizacao2/Organizacao "
     "RetornoAlteracaoPedido2/RetornoAlteracaoPedido"},
    {"Dominio.ObjetosDeValor.Embarcador.Financeiro",
     "CentroResultado3/CentroResultado Justificativa2/Justificativa PlanoDeConta2/PlanoDeConta"},
    {"Dominio.ObjetosDeValor.WebService.Carga.Agrupamento",
     "Agrupador2/Agrupador PedidoAgrupamento2/PedidoAgrupamento Roteirizacao2/Roteirizacao"},
    {"Dominio.ObjetosDeValor.WebService.Carga.Resumo",
     "Carga3/Carga Documento2/Documento Pedido6/Pedido2"},
    {"Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira",
     "Carregamento4/Carregamento Pedido8/Pedido4 Produto4/Produto2"},
    {"Dominio.ObjetosDeValor.WebService.Rest",
     "DocumentoTransporte2/DocumentoTransporte Motorista4/Motorista Veiculo3/Veiculo"},
    {"Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil",
     "CentroResultado4/CentroResultado2 ContaContabil2/ContaContabil"},
    {"Dominio.ObjetosDeValor.Embarcador.Documentos",
     "Documentacao2/Documentacao Protocolos3/Protocolos"},
    {"Dominio.ObjetosDeValor.Embarcador.Logistica",
     "Fronteira2/Fronteira SubareaCliente2/SubareaCliente"},
    {"Dominio.ObjetosDeValor.WebService.Rest.Unilever",
     "Pedido5/Pedido Stage2/Stage"},
    {"Dominio.ObjetosDeValor.CTe",
     "Observacao4/Observacao"},
    {"Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga",
     "BlocoCarregamento3/BlocoCarregamento"},
    {"Dominio.ObjetosDeValor.Embarcador.Filial",
     "Filial4/Filial2"},
    {"Dominio.ObjetosDeValor.Embarcador.ICMS",
     "ICMS2/ICMS"},
    {"Dominio.ObjetosDeValor.Embarcador.ISS",
     "ISS2/ISS"},
    {"Dominio.ObjetosDeValor.Embarcador.Produtos",
     "EnderecoProduto2/EnderecoProduto"},
    {"Dominio.ObjetosDeValor.Embarcador.Usuarios",
     "PerfilAcesso2/PerfilAcesso"},
    {"Dominio.ObjetosDeValor.WebService.GestaoPatio",
     "AtualizacaoStatusEtapa2/AtualizacaoStatusEtapa"},
};

// The single row names the class NotaFiscal4, which kClasses lists in the WebService.Carga group
// and kArrays uses as the element of ArrayOfNotaFiscal, together with the names "Produtos" and
// "Produto". No other class in this unit has a row. The row's second and third values are plain
// strings here, and neither matches an array name in kArrays.
constexpr ItemNameRow kItemNames[] = {{"NotaFiscal4", "Produtos", "Produto"}};
// clang-format on

}  // namespace

// The tables are constexpr arrays in an unnamed namespace, so they have internal linkage and
// static storage duration, and they outlive this call. Each operation string follows the form
// "Name(param Type, ...) -> ReturnType". A parameter type is either integer, text, Boolean or
// decimal, or a class or array name that kClasses or kArrays lists, e.g. CargaIntegracao2 or
// ArrayOfPostagemCorreios. An operation with no parameters, such as BuscarCargasPorTransportador,
// keeps empty parentheses. Every return type shown starts with RetornoOf. Renaming a class in one
// table without updating the others leaves a name in an operation or array row that the class
// groups no longer list.
UnitTable wsCargas(const ServiceHosts&) {
    // The designated initializers must keep the declaration order of the aggregate's members, or
    // the code does not compile. Members left unnamed take their default or value initialization.
    // The guid and flag are passed through unchanged, and "WSCargas" and "ICargas" give the unit
    // and interface names. operations, arrays, classes and itemNames each receive one of the four
    // file-local tables, so an edit to a table changes this unit alone and no other unit that
    // calls freightUnit.
    return freightUnit({.name = "WSCargas",
                        .flag = kCa,
                        .interfaceName = "ICargas",
                        .guid = "84AE44A1-D31A-3469-0250-07F89224BC94",
                        .operations = kICargasOperations,
                        .arrays = kArrays,
                        .classes = kClasses,
                        .itemNames = kItemNames});
}

}  // namespace services
