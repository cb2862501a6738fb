// The enumerations of the freight-management units: each declared again, with
// the same members, by every unit that uses it (Ca WSCargas, CT WSCTe, NF WSNFe,
// MD WSMDFe). Their XML values are the members' names.

#include "UnitTables.h"

namespace services {

namespace {

// The three dotted names below are shared by the table's rows as their second field, so many rows
// point at the same string instead of each spelling it out. This one is the most common choice in
// the table. A row that names an enumeration outside it uses one of the two shorter constants that
// follow.
constexpr std::string_view kEmbarcadorEnumeradores =
    "Dominio.ObjetosDeValor.Embarcador.Enumeradores";
// The second dotted name, used by rows such as FormaAverbacaoCTE, OpcaoSimNao, the Status and Tipo
// rows for CTe and MDFe, TipoPessoa and both UnidadeMedida rows.
constexpr std::string_view kEnumeradores = "Dominio.Enumeradores";
// The third dotted name. In the table only OrgaoEmissorRG uses it, so changing it affects that one
// row.
constexpr std::string_view kEnumerador = "Dominio.ObjetosDeValor.Enumerador";
// Declared twice, under two names of one XML name.
constexpr std::string_view kUnidadesDeMedida = "M3 KG TON UN LT MMBTU M3_ST";

// clang-format off
constexpr EnumerationRow kEnumerations[] = {
    {"AcondicionamentoCarga", kEmbarcadorEnumeradores,
     "NaoDefinido Paletizado Estivado Pendurado Granel Outros",
     kCa},
    {"ClassificacaoNFe", kEmbarcadorEnumeradores,
     "Todos SemClassificacao Revenda NaoRevenda NFEletronicos GrandesVolumes MateriaPrima "
     "Retira VM",
     kCa | kNF},
    {"DiaSemana", kEmbarcadorEnumeradores,
     "Domingo Segunda Terca Quarta Quinta Sexta Sabado",
     kCa},
    {"DirecaoViagemMultimodal", kEmbarcadorEnumeradores,
     "Todos Norte Sul Leste Oeste",
     kCa | kCT | kNF | kMD},
    {"Escolaridade", kEmbarcadorEnumeradores,
     "SemInstrucaoFormal EnsinoFundamental EnsinoMedio EnsinoSuperior PosGraduacao Mestrado "
     "Doutorado",
     kCa | kCT | kNF | kMD},
    {"EstadoCivil", kEmbarcadorEnumeradores,
     "Outros Solteiro Casado Divorciado Desquitado Viuvo",
     kCa | kCT | kNF | kMD},
    {"FerroviaResponsavel", kEmbarcadorEnumeradores,
     "FerroviaOrigem FerroviaDestino",
     kCa | kCT},
    {"FormaAverbacaoCTE", kEnumeradores,
     "Definitiva Provisoria",
     kCa | kCT | kNF},
    {"FretePrepaid", kEmbarcadorEnumeradores,
     "Collect Prepaid PrepaidAbroad",
     kCa},
    {"IndicadorIE", kEmbarcadorEnumeradores,
     "ContribuinteICMS ContribuinteIsento NaoContribuinte",
     kCa | kCT | kNF | kMD},
    {"IndicativoColetaEntrega", kEmbarcadorEnumeradores,
     "NaoInformado Coleta Entrega",
     kCa},
    {"InformacaoManuseio", kEmbarcadorEnumeradores,
     "Im01 Im02 Im03 Im04 Im05 Im06 Im07 Im08 Im09 Im10 Im11 Im12 Im13 Im14 Im15 Im99",
     kCa | kCT},
    {"IntegradoraAverbacao", kEnumeradores,
     "NaoDefinido ATM Quorum PortoSeguro ELT Senig",
     kCT},
    {"ModalidadePagamentoFrete", kEmbarcadorEnumeradores,
     "Pago A_Pagar Outros NaoDefinido",
     kCa | kNF},
    {"ModalPropostaMultimodal", kEmbarcadorEnumeradores,
     "Nenhum PortoPorta PortaPorto PortaPorta PortoPorto",
     kCa | kCT | kNF | kMD},
    {"ModeloNotaFiscal", kEmbarcadorEnumeradores,
     "NFModelo01Avulsa Produtor",
     kCa | kCT},
    {"ModoCompraValePedagioTarget", kEmbarcadorEnumeradores,
     "CartaoTarget PedagioTagViaFacil PedagioTagVeloe PedagioTagMoveMais",
     kCa | kCT | kNF | kMD},
    {"OpcaoSimNao", kEnumeradores,
     "Nao Sim Todos",
     kCa | kCT},
    {"OrgaoEmissorRG", kEnumerador,
     "Nenhum SSP CNH MMA DIC POF IFP POM IPF SES MAE MEX SJS SJ SPTC SECC SEJUSP",
     kCa | kCT | kNF | kMD},
    {"PagamentoMaritimo", kEmbarcadorEnumeradores,
     "NaoDefinido Collect Prepaid PrepaidAbroad",
     kCa},
    {"ParametroRateioFormula", kEmbarcadorEnumeradores,
     "todos peso distancia porNotaFiscal ValorMercadoria porCTe porValorCTe MetroCubico "
     "porFracionadaTonelada porFracionadaMetroCubico PesoLiquido Volume",
     kCa | kCT | kNF | kMD},
    {"RegimeTributario", kEmbarcadorEnumeradores,
     "NaoInformado SimplesNacional LucroReal LucroPresumido",
     kCa | kCT | kNF | kMD},
    {"ResponsavelSeguro", kEmbarcadorEnumeradores,
     "Transportador Embarcador",
     kCT},
    {"RetornoSolicitacaoCancelamento", kEmbarcadorEnumeradores,
     "Cancelada EmCancelamento CancelamentoRejeitado AguardandoAprovacao",
     kCa | kNF},
    {"SeguradoraAverbacao", kEmbarcadorEnumeradores,
     "NaoDefinido ATM Bradesco PortoSeguro ELT Senig",
     kCT},
    {"SituacaoAlteracaoPedido", kEmbarcadorEnumeradores,
     "AguardandoAprovacao AguardandoAprovacaoTransportador Aprovada Reprovada",
     kCa},
    {"SituacaoAverbacaoFechamento", kEmbarcadorEnumeradores,
     "Todas EmAberto EmFechamento Finalizada",
     kCT},
    {"SituacaoCancelamentoCarga", kEmbarcadorEnumeradores,
     "AgConfirmacao EmCancelamento Cancelada RejeicaoCancelamento Anulada Reprovada "
     "AgCancelamentoMDFe AgCancelamentoAverbacaoMDFe AgCancelamentoCTe "
     "AgCancelamentoAverbacaoCTe AgIntegracao FinalizandoCancelamento AgAprovacaoSolicitacao "
     "SolicitacaoReprovada",
     kCa},
    {"SituacaoCanhoto", kEmbarcadorEnumeradores,
     "Todas Pendente Justificado RecebidoFisicamente Extraviado EntregueMotorista "
     "EnviadoCliente RecebidoCliente Cancelado",
     kCa | kNF},
    {"SituacaoCarga", kEmbarcadorEnumeradores,
     "NaLogistica Nova CalculoFrete AgTransportador AgNFe PendeciaDocumentos "
     "AgImpressaoDocumentos ProntoTransporte EmTransporte LiberadoPagamento Encerrada Cancelada "
     "AgIntegracao EmTransbordo Anulada Todas PermiteCTeManual",
     kCa},
    {"SituacaoCTeSefaz", kEmbarcadorEnumeradores,
     "Autorizada Cancelada Denegada Rejeitada Pendente Enviada Inutilizada EmDigitacao "
     "EmCancelamento EmInutilizacao Anulado AguardandoAssinatura "
     "AguardandoAssinaturaCancelamento AguardandoAssinaturaInutilizacao AguardandoEmissaoEmail "
     "AguardandoNFSe ContingenciaFSDA AnuladoGerencialmente",
     kCa | kCT},
    {"SituacaoDigitalizacaoCanhoto", kEmbarcadorEnumeradores,
     "Todas PendenteDigitalizacao AgAprovocao Digitalizado DigitalizacaoRejeitada Cancelada",
     kCa | kNF},
    {"SituacaoDocumento", kEmbarcadorEnumeradores,
     "NaoLocalizado Aprovado Rejeitado Inconsistente",
     kCT},
    {"SituacaoFatura", kEmbarcadorEnumeradores,
     "EmAntamento Fechado Cancelado Liquidado EmFechamento EmCancelamento SemRegraAprovacao "
     "AguardandoAprovacao AprovacaoRejeitada",
     kCT},
    {"SituacaoFilial", kEmbarcadorEnumeradores,
     "SemSitaucao RecibidoDeMRDR RequisitoDeCompra PrecoPadraoEstimado ProntoTodosUsuarios "
     "IntencaoDescontinuar EmDescontinuacao Descontinuado DesativadoCriadoComErro",
     kCa | kNF},
    {"SituacaoNFeSefaz", kEmbarcadorEnumeradores,
     "Autorizada Cancelada Denegada",
     kCa | kNF},
    {"SituacaoRetornoFreteRota", kEmbarcadorEnumeradores,
     "Todos FreteValido TabelaNaoEncontrada NaoEncontrouTipoCarga "
     "NaoEncontrouModeloVeicularCarga MaisQueUmaTabelaParaRota",
     kCa},
    {"SituacaoTrackingDocumentacao", kEmbarcadorEnumeradores,
     "Todos SemRegistros TodosRegistros",
     kCa},
    {"StatusAverbacaoCTe", kEnumeradores,
     "Pendente Sucesso Cancelado Enviado AgEmissao AgCancelamento Rejeicao Todos",
     kCa | kCT},
    {"StatusCCe", kEnumeradores,
     "EmDigitacao Pendente Enviado Autorizado Rejeicao",
     kCT},
    {"StatusEXP", kEmbarcadorEnumeradores,
     "NaoDefinido AguardandoDistrib PEGerado EXPCancelada PEParcialGerado EXPEXPParcialDistrib "
     "Distrib PVGerado",
     kCa},
    {"StatusMDFe", kEnumeradores,
     "Todos EmDigitacao Pendente Enviado Autorizado EmEncerramento Encerrado EmCancelamento "
     "Cancelado Rejeicao EmitidoContingencia AguardandoCompraValePedagio "
     "EventoInclusaoMotoristaEnviado",
     kCa | kCT | kMD},
    {"StatusNfe", kEmbarcadorEnumeradores,
     "Autorizado Cancelado",
     kNF},
    {"StatusPedidoEmbarcador", kEmbarcadorEnumeradores,
     "Todos NaoDefinido Aberto BloqueadoPorRegra BloqueadoPorVerba AguardandoSalesForce "
     "Liberado Encerrado",
     kCa},
    {"StatusTitulo", kEmbarcadorEnumeradores,
     "Todos EmAberto Atrazada Quitada Cancelado EmNegociacao Bloqueado",
     kCT},
    {"TipoAmbiente", kEnumeradores,
     "Nenhum Producao Homologacao",
     kCa | kCT},
    {"TipoArea", kEmbarcadorEnumeradores,
     "Raio Poligono Ponto",
     kCa},
    {"TipoAverbacaoCTe", kEnumeradores,
     "Autorizacao Cancelamento",
     kCa | kCT},
    {"TipoCalculoCargaFracionada", kEmbarcadorEnumeradores,
     "Nenhum Tonelada MetroCubito",
     kCa},
    {"TipoCampoCCe", kEnumeradores,
     "Texto Inteiro Decimal Selecao Data",
     kCT},
    {"TipoCancelamentoCarga", kEmbarcadorEnumeradores,
     "Cancelamento Anulacao",
     kCa},
    {"TipoCanhoto", kEmbarcadorEnumeradores,
     "Todos NFe Avulso CTeSubcontratacao CTe",
     kCa | kNF},
    {"TipoCarroceria", kEmbarcadorEnumeradores,
     "NaoAplicavel Aberta FechadaBau Graneleira PortaContainer Utilitario Sider Todos",
     kCa | kCT | kNF | kMD},
    {"TipoCobrancaMultimodal", kEmbarcadorEnumeradores,
     "Nenhum BLLongoCurso NotaFiscalServico CTeRodoviario CTeMultimodal CTEAquaviario",
     kCa | kCT | kNF | kMD},
    {"TipoComercial", kEmbarcadorEnumeradores,
     "NaoComercial Vendedor Gerente Supervisor GerenteNacional GerenteRede GerenteArea Promotor "
     "SupervisorDanone",
     kCa},
    {"TipoComponenteFrete", kEmbarcadorEnumeradores,
     "TODOS ICMS PEDAGIO DESCARGA FRETE ADVALOREM ISS OUTROS ValorKM ValorKMExcedente CLIENTE "
     "PISCONFIS INCONSISTENTE",
     kCa | kCT | kNF},
    {"TipoCompraValePedagio", kEnumeradores,
     "Nenhum Cartao Tag Cupom",
     kNF | kMD},
    {"TipoContaBanco", kEmbarcadorEnumeradores,
     "Nenhum Corrente Poupança Salario",
     kCa | kCT | kNF | kMD},
    {"TipoCTE", kEnumeradores,
     "Todos Normal Complemento Anulacao Substituto",
     kCa | kCT},
    {"TipoDocumentoAnulacao", kEnumeradores,
     "NFe CTe CTouNF",
     kCa | kCT},
    {"TipoDocumentoAverbacao", kEnumeradores,
     "Conhecimento OrdemServico",
     kCa | kNF},
    {"TipoDocumentoCTe", kEnumeradores,
     "NFe NF Outros",
     kCa | kCT},
    {"TipoDocumentoRetorno", kEmbarcadorEnumeradores,
     "Nenhum PDF XML Todos",
     kCT | kMD},
    {"TipoEmbarcacao", kEmbarcadorEnumeradores,
     "Nenhum Alvarenga Barcaca BarcacaPropulsada Cargueiro CatamaraMisto CatamaraPassageiros "
     "ChataCargueira ChataGraneleira ChataMista ChataTanque Empurrador Estimulacao FerryBoat "
     "Flotel Flutuante CabreaGuindaste LanchaMista LanchaPassageiros LanchaPratico "
     "ManuseioDeEspias Pesquisa Rebocador Suprimento Transbordador CargaPesada Frigorifico Glp "
     "Graneleiro MineroPetroleiro MultiProposito NavioCisterna Passageiros Petroleiro "
     "PortaConteiner TanqueQuimico RoRo Draga Outros Balsa Dsv Swath Rov Ahts Ut4000 Ut750 Rsv "
     "TanqueGlp PatrolVessel TanqueGnl LançamentoDeLinhas BarcoAMotor BalsaMotorizada Mpsv "
     "Pesqueiro Psv",
     kCa | kCT | kNF | kMD},
    {"TipoEmissaoCTeDocumentos", kEmbarcadorEnumeradores,
     "NaoInformado EmitePorPedidoAgrupado EmitePorNotaFiscalAgrupada "
     "EmitePorNotaFiscalIndividual EmitePorPedidoIndividual "
     "EmitePorNotaFiscalAgrupadaEntrePedidos",
     kCa | kCT | kNF | kMD},
    {"TipoFavorecidoCIOT", kEmbarcadorEnumeradores,
     "Transportador Motorista",
     kCa | kCT | kNF | kMD},
    {"TipoFilial", kEmbarcadorEnumeradores,
     "Filial Matriz Agencia",
     kCa | kNF},
    {"TipoIMO", kEmbarcadorEnumeradores,
     "Todos ApenasIMO TodosDocumentos",
     kCa},
    {"TipoImpressao", kEnumeradores,
     "Retrato Paisagem",
     kCa | kCT},
    {"TipoInclusaoPedagioBaseCalculoICMS", kEmbarcadorEnumeradores,
     "UsarPadrao SempreIncluir NuncaIncluir",
     kCa | kNF | kMD},
    {"TipoIntegracao", kEmbarcadorEnumeradores,
     "NaoInformada NaoPossuiIntegracao Avior FTP Email Avon Natura OpenTech AngelLira SemParar "
     "BrasilRisk Buonny NOX Carrefour GoldenService GPA CIOT BuonnyRNTRC Ortec APIGoogle "
     "RorurEdarezivirCIOT Magalog MundialRisk DiariaMotoristaProprio Piracanjuba OnixSat "
     "Trafegus Marfrig Minerva Sascar Logiun InteliPost GPAMDFe Target Raster "
     "GPAEscrituracaoCTe RorurEdarezivir MagalogMDFe Omnilink Autotrac UnileverFourKites "
     "Digibee Sighra Telerisco Krona CargoX BrasilRiskGestao PH Infolog Ravex SmartTracking "
     "MagalogEscrituracao Riachuelo Boticario MercadoLivre Repom MixTelematics SaintGobain "
     "Toledo A52 Intercement Adagio PagBem Trizy ANTT Qbit AX Sefaz Positron Ultragaz GVSAT "
     "Kaboo SAD Correios SystemSat Getrak Michelin KuehneNagel Dansales DBTrans Emillenium DTe "
     "MicDta VTEX TelhaNorte Vtrack QualP CadastrosMulti Totvs Gadle Cobasi A2 Pamcard Onetrust "
     "MarfrigOrdemEmbarque InforDoc Sintegra Isis Magalu GSW DPA DPACiot CTASmart Havan "
     "Frota162 Dexco Spytruck Intercab Link RastreamentoCSX Traffilog Protheus Unilever NSTech "
     "Simonetti Marisa Deca",
     kCa},
    {"TipoModal", kEmbarcadorEnumeradores,
     "Todos Rodoviario Aereo Aquaviario Ferroviario Dutoviario Multimodal",
     kCa | kCT},
    {"TipoModalMDFe", kEmbarcadorEnumeradores,
     "Todos Rodoviario Aquaviario",
     kMD},
    {"TipoModeloVeicularCarga", kEmbarcadorEnumeradores,
     "SemModeloVeicular Todos Geral Reboque Tracao",
     kCa | kCT | kNF | kMD},
    {"TipoMotorista", kEmbarcadorEnumeradores,
     "Todos Proprio Terceiro",
     kCa | kCT | kNF | kMD},
    {"TipoNotaFiscalIntegrada", kEmbarcadorEnumeradores,
     "Faturamento RemessaPallet",
     kNF},
    {"TipoOperacaoNotaFiscal", kEmbarcadorEnumeradores,
     "Entrada Saida",
     kCa | kNF},
    {"TipoOutroDocumento", kEmbarcadorEnumeradores,
     "Declaracao Dutoviario Outros",
     kCa | kCT},
    {"TipoPagamento", kEnumeradores,
     "Pago A_Pagar Outros",
     kCa | kCT | kNF},
    {"TipoPagamentoCIOT", kEmbarcadorEnumeradores,
     "SemPgto Cartao Deposito Transferencia",
     kCa | kCT | kNF | kMD},
    {"TipoParentesco", kEmbarcadorEnumeradores,
     "Nenhum Outro Pai Mae Filhos Irmao Avo Neto Tio Sobrinho Bisavo Bisneto Primo Trisavo "
     "Trineto TioAvo SobrinhoNeto Esposo",
     kCa | kCT | kNF | kMD},
    {"TipoPedido", kEmbarcadorEnumeradores,
     "Entrega Coleta Reentrega",
     kCa},
    {"TipoPessoa", kEnumeradores,
     "Fisica Juridica",
     kCa | kCT | kNF | kMD},
    {"TipoProbe", kEmbarcadorEnumeradores,
     "NaoDefinido Probe Termografo",
     kCa},
    {"TipoPropostaFeeder", kEnumeradores,
     "Mercosul Alianca HSBR Outros",
     kCa | kCT | kNF},
    {"TipoPropostaMultimodal", kEmbarcadorEnumeradores,
     "Nenhum CargaFechada CargaFracionada Feeder VAS TakePayFeeder TAkePayCabotagem "
     "NoShowCabotagem FaturamentoContabilidade",
     kCa | kCT | kNF | kMD},
    {"TipoPropriedadeContainer", kEmbarcadorEnumeradores,
     "Nenhum Proprio Soc",
     kCa | kCT | kNF},
    {"TipoPropriedadeVeiculo", kEmbarcadorEnumeradores,
     "Proprio Terceiros",
     kCa | kCT | kNF | kMD},
    {"TipoProprietarioVeiculo", kEnumeradores,
     "TACAgregado TACIndependente Outros",
     kCa | kCT | kNF | kMD},
    {"TipoRateioProdutos", kEnumeradores,
     "Nenhum Peso Valor",
     kCa},
    {"TipoRodado", kEmbarcadorEnumeradores,
     "NaoAplicavel Truck Toco CavaloMecanico VAN Utilitario Outros",
     kCa | kCT | kNF | kMD},
    {"TipoSeguro", kEnumeradores,
     "Remetente Expedidor Recebedor Destinatario Emitente_CTE Tomador_Servico",
     kCa | kCT},
    {"TipoServico", kEnumeradores,
     "Normal SubContratacao Redespacho RedIntermediario ServVinculadoMultimodal "
     "TransporteDePessoas TransporteDeValores ExcessoDeBagagem",
     kCa | kCT},
    {"TipoServicoCarga", kEmbarcadorEnumeradores,
     "Normal SubContratada NormalESubContratada Redespacho RedespachoIntermediario SVMProprio "
     "SVMTerceiro Feeder NaoInformado",
     kCa | kNF},
    {"TipoServicoMultimodal", kEmbarcadorEnumeradores,
     "Nenhum Normal Subcontratacao RedespachoIntermediario VinculadoMultimodalTerceiro "
     "VinculadoMultimodalProprio Redespacho",
     kCa | kCT | kNF | kMD},
    {"TipoTipoSubareaCliente", kEmbarcadorEnumeradores,
     "Portaria Patio Estacionamento Balanca Carregamento Descarregamento",
     kCa},
    {"TipoTomador", kEnumeradores,
     "NaoInformado Remetente Expedidor Recebedor Destinatario Intermediario Outros",
     kCa | kCT | kNF},
    {"TipoTrackingDocumentacao", kEmbarcadorEnumeradores,
     "Todos Cabotagem Feeder",
     kCa},
    {"TipoTrafego", kEmbarcadorEnumeradores,
     "Proprio Mutuo Rodoferroviario Rodoviario",
     kCa | kCT},
    {"TipoUltimoPontoRoteirizacao", kEmbarcadorEnumeradores,
     "Todos Retornando AteOrigem PontoMaisDistante",
     kCa},
    {"TipoVeiculo", kEmbarcadorEnumeradores,
     "Tracao Reboque",
     kCa | kCT | kNF | kMD},
    {"UnidadeDeMedidaCTeAereo", kEmbarcadorEnumeradores,
     "Quilograma QuilogramaBruto Litros TI Unidades",
     kCa | kCT},
    {"UnidadeMedida", kEnumeradores,
     kUnidadesDeMedida,
     kNF | kMD},
    {"UnidadeMedida2", kEnumeradores,
     kUnidadesDeMedida,
     kCa | kCT, "UnidadeMedida"},
    {"UsoMaterial", kEmbarcadorEnumeradores,
     "Revenda ContinuacaoProcessamento Consumo Imobilizado",
     kCa | kNF},
    {"Vazio", kEmbarcadorEnumeradores,
     "Todos Ida Volta",
     kCa},
};
// clang-format on

}  // namespace

// Collects the enumerations a unit declares by scanning the whole table once, in table order, and
// returning pointers into it. The rows live in a namespace-scope constexpr array, so the pointers
// stay valid for the rest of the program and need no freeing. The test is a bitwise AND, so a mask
// of several unit flags returns every row declared by any of them. A unit value that shares no bit
// with any row returns an empty vector. For example, kMD selects DirecaoViagemMultimodal (kCa |
// kCT | kNF | kMD) but not AcondicionamentoCarga (kCa only). It also selects UnidadeMedida (kNF |
// kMD) but not UnidadeMedida2 (kCa | kCT).
std::vector<const EnumerationRow*> enumerationsOf(UnitFlag unit) {
    // Filled fresh on each call, so callers may keep or change the result without touching the
    // table. Nothing is reserved ahead, and the vector grows as matching rows are found.
    std::vector<const EnumerationRow*> declared;
    // The row is taken by reference so that the pointer stored below is the address of the table
    // entry itself, not of a copy made by the loop.
    for (const EnumerationRow& row : kEnumerations) {
        // A row matches when its units mask and the requested flag share at least one bit. The two
        // UnidadeMedida rows have disjoint masks, kNF | kMD against kCa | kCT. So a call for a
        // single unit gets at most one of the two declarations that share the XML name. A combined
        // mask such as kNF | kCa gets both.
        if (row.units & unit) {
            // The address of an element of the static array, valid whatever happens to the
            // returned vector.
            declared.push_back(&row);
        }
    }
    // Returned by value; the vector is moved or its copy elided, so the cost is the pointers
    // alone, never the rows. The result is in table order, and nothing else orders it, so a caller
    // that needs another order must sort it.
    return declared;
}

}  // namespace services
