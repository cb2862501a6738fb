// The service interfaces as registered: identifiers, namespaces, actions, styles
// and encodings, and the message settings of their operations.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "Registered.h"
#include "platform/soap/Registries.h"
#include "services/OperationSignature.h"
#include "services/Units.h"

namespace {

// Shared by the four freight interfaces' cases, so their namespaces are compared against one exact
// text.
constexpr const char* kTempuri = "http://tempuri.org/";
// Tracking namespace with the default hosts; the ServiceHosts test in RegistrationsTest shows a
// different host changes it for the same three interfaces.
constexpr const char* kTracking = "http://localhost/sivirafull/Service.asmx";

// One expected interface registration; unit and name together are the key passed to findInterface,
// and every other field is compared exactly.
struct InterfaceCase {
    const char* unit;
    const char* name;
    const char* guid;
    const char* xmlNamespace;
    const char* defaultAction;
    soap::Style style;
    const char* encoding;
    // Expected operation count; the three tracking interfaces here (27, 11 and 11) sum to the 49
    // checked per unit in RegistrationsTest.
    std::size_t operations;
};

// Gives gtest a readable label for each parameterised case, so a failure names the interface
// instead of dumping the struct's bytes.
void PrintTo(const InterfaceCase& c, std::ostream* out) {
    *out << c.name;
}

class Interfaces : public testing::TestWithParam<InterfaceCase> {};

// ASSERT_NE ends the case before any field is read, so a missing interface gives one failure
// rather than a null dereference.
TEST_P(Interfaces, AreRegisteredAsDescribed) {
    const InterfaceCase& expected = GetParam();
    const auto* interface = registered().interfaces.findInterface(expected.unit, expected.name);
    ASSERT_NE(interface, nullptr);
    EXPECT_EQ(interface->guid, expected.guid);
    EXPECT_EQ(interface->xmlNamespace, expected.xmlNamespace);
    EXPECT_EQ(interface->defaultAction, expected.defaultAction);
    EXPECT_EQ(interface->style, expected.style);
    // Compared as exact text, so the meat reader's "UTF-8" and the others' "utf-8" are distinct
    // expectations.
    EXPECT_EQ(interface->encoding, expected.encoding);
    EXPECT_EQ(interface->operations.size(), expected.operations);
}

using soap::Style;
// Nine interfaces across six units; only the HttpGet and HttpPost interfaces have an empty default
// action together with the Rpc style.
INSTANTIATE_TEST_SUITE_P(
    All, Interfaces,
    testing::Values(
        InterfaceCase{"WSCargas", "ICargas", "84AE44A1-D31A-3469-0250-07F89224BC94", kTempuri,
                      "http://tempuri.org/ICargas/%operationName%", Style::Document, "utf-8", 101},
        InterfaceCase{"WSCTe", "ICTe", "34419398-8DEB-8BCA-3692-08ABF2F5E622", kTempuri,
                      "http://tempuri.org/ICTe/%operationName%", Style::Document, "utf-8", 42},
        InterfaceCase{"WSNFe", "INFe", "962A44B6-80C1-3A54-84D7-09A893F36BCC", kTempuri,
                      "http://tempuri.org/INFe/%operationName%", Style::Document, "utf-8", 34},
        InterfaceCase{"WSMDFe", "IMDFe", "5C66A51F-2581-396D-29FE-2EF0CA825275", kTempuri,
                      "http://tempuri.org/IMDFe/%operationName%", Style::Document, "utf-8", 11},
        InterfaceCase{"WSIntegracaoRavex", "SiviraFullWebServiceSoap",
                      "E24CA0A5-92F0-51BF-1AA6-0E95E3A55D99", kTracking,
                      "http://localhost/sivirafull/Service.asmx/%operationName%", Style::Document,
                      "utf-8", 27},
        InterfaceCase{"WSIntegracaoRavex", "SiviraFullWebServiceHttpGet",
                      "B967EE7D-5068-8102-A688-E873E4CF59D9", kTracking, "", Style::Rpc, "utf-8",
                      11},
        InterfaceCase{"WSIntegracaoRavex", "SiviraFullWebServiceHttpPost",
                      "6C49A10C-1583-6431-6EDC-3E776CC236E0", kTracking, "", Style::Rpc, "utf-8",
                      11},
        InterfaceCase{"WSIntegracaoSafeTrace", "LeitorCarnesWS",
                      "A48CE8A4-A109-2C0F-7C19-6F8A7CD753CD", "http://localhost", "",
                      Style::Document, "UTF-8", 1},
        InterfaceCase{"WS_CEP", "ISDMCep", "FBC15975-7967-BAC4-3087-4AD43087F34B",
                      "urn:U_SDM-ISDMCep", "urn:U_SDM-ISDMCep#%operationName%", Style::Rpc, "utf-8",
                      9}));

// Linear search of the interface's operations by exact name; with duplicate names the first one
// wins. The interface must be registered, and an unknown operation throws out_of_range carrying
// its name, so the test fails with that name.
const soap::Operation& operation(const char* unit, const char* interfaceName, const char* name) {
    const auto* interface = registered().interfaces.findInterface(unit, interfaceName);
    for (const soap::Operation& op : interface->operations) {
        if (op.name == name) {
            return op;
        }
    }
    throw std::out_of_range(name);
}

// Builds the action from the interface's default action and the operation. As the next test shows,
// the operation's name replaces the placeholder, so ICTe's default action with BuscarCTes becomes
// the same text ending in BuscarCTes.
std::string actionOf(const char* unit, const char* interfaceName, const char* name) {
    return soap::soapAction(*registered().interfaces.findInterface(unit, interfaceName),
                            operation(unit, interfaceName, name));
}

TEST(Operations, ActionsAreTheDefaultActionWithTheOperationsName) {
    EXPECT_EQ(actionOf("WSCTe", "ICTe", "BuscarCTes"), "http://tempuri.org/ICTe/BuscarCTes");
    EXPECT_EQ(actionOf("WSCargas", "ICargas", "AtualizarPrevisaoEntrega"),
              "http://tempuri.org/ICargas/AtualizarPrevisaoEntrega");
    EXPECT_EQ(actionOf("WSIntegracaoRavex", "SiviraFullWebServiceSoap", "Autenticar"),
              "http://localhost/sivirafull/Service.asmx/Autenticar");
    // An empty default action gives an empty action; it is not filled in from the namespace.
    EXPECT_EQ(actionOf("WSIntegracaoRavex", "SiviraFullWebServiceHttpPost", "Autenticar"), "");
    EXPECT_EQ(actionOf("WSIntegracaoSafeTrace", "LeitorCarnesWS", "xml"), "");
    // The '#' comes from the default action itself, so the substitution adds no separator of its
    // own.
    EXPECT_EQ(actionOf("WS_CEP", "ISDMCep", "ConsultaCep"), "urn:U_SDM-ISDMCep#ConsultaCep");
}

// Pins the first and last operation of two interfaces, so a registry that sorted or reversed its
// operations would fail here.
TEST(Operations, KeepInterfaceOrderFirstToLast) {
    const auto& cargas = registered().interfaces.findInterface("WSCargas", "ICargas")->operations;
    EXPECT_EQ(cargas.front().name, "GerarEncaixeRetira");
    EXPECT_EQ(cargas.back().name, "AtualizarPrevisaoEntrega");
    const auto& cep = registered().interfaces.findInterface("WS_CEP", "ISDMCep")->operations;
    EXPECT_EQ(cep.front().name, "AS_ApplyUpdates");
    EXPECT_EQ(cep.back().name, "ConsultaEndereco");
}

// Prefix shared by the data-contract namespaces; dc appends a dotted name, so dc("ZID.WebService")
// is this prefix followed by ZID.WebService.
constexpr const char* kDataContract = "http://schemas.datacontract.org/2004/07/";

std::string dc(const char* dotted) {
    return std::string(kDataContract) + dotted;
}

// One expected parameter; an empty settings optional means the parameter carries no part settings
// at all.
struct ParameterCase {
    const char* unit;
    const char* interfaceName;
    const char* operationName;
    const char* parameter;
    const char* type;
    std::optional<soap::PartSettings> settings;
};

void PrintTo(const ParameterCase& c, std::ostream* out) {
    *out << c.operationName << '.' << c.parameter;
}

class FreightParameters : public testing::TestWithParam<ParameterCase> {};

// Finds the parameter by exact name, then checks its type, that it is an input, and its settings.
TEST_P(FreightParameters, CarryTheDataContractSettings) {
    const ParameterCase& expected = GetParam();
    const auto& op = operation(expected.unit, expected.interfaceName, expected.operationName);
    const auto found = std::find_if(op.parameters.begin(), op.parameters.end(),
                                    [&](const auto& p) { return p.name == expected.parameter; });
    ASSERT_NE(found, op.parameters.end());
    EXPECT_EQ(found->type, expected.type);
    EXPECT_EQ(found->direction, soap::Direction::In);
    // Optional equality: passes only when both sides are empty, or both hold equal settings, so a
    // defaulted parameter must not gain settings.
    EXPECT_EQ(found->settings, expected.settings);
}

using soap::PartSettings;
// BuscarCTes appears in three kinds (contract, enumeration, integer), which shows that settings
// follow each parameter's type and not the operation.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FreightParameters,
    testing::Values(
        // A contract: nillable, in its contract's namespace.
        ParameterCase{"WSCTe", "ICTe", "BuscarCTes", "protocolo", "Protocolos2",
                      PartSettings{dc("Dominio.ObjetosDeValor.WebService.Carga"), 4}},
        ParameterCase{"WSNFe", "INFe", "RemoverNotaFiscal", "notaFiscal", "NotaFiscal3",
                      PartSettings{dc("Dominio.ObjetosDeValor.WebService.Carga"), 4}},
        // An enumeration: in its namespace, not nillable.
        ParameterCase{"WSCTe", "ICTe", "BuscarCTes", "tipoDocumentoRetorno", "TipoDocumentoRetorno",
                      PartSettings{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), 0}},
        ParameterCase{"WSCargas", "ICargas", "AverbarCarga", "forma", "FormaAverbacaoCTE",
                      PartSettings{dc("Dominio.Enumeradores"), 0}},
        // Text: nillable, no namespace.
        ParameterCase{"WSCTe", "ICTe", "BuscarCTesTk", "token", "text", PartSettings{"", 4}},
        // Text and integer arrays: nillable, in the arrays namespace.
        ParameterCase{"WSCTe", "ICTe", "VerificarSituacaoCTe", "chavesCTe", "ArrayOfstring",
                      PartSettings{"http://schemas.microsoft.com/2003/10/Serialization/Arrays", 4}},
        ParameterCase{"WSCargas", "ICargas", "AgruparCargas", "ProtocoloCargas", "ArrayOfint",
                      PartSettings{"http://schemas.microsoft.com/2003/10/Serialization/Arrays", 4}},
        // An array of contracts: nillable, in its items' namespace.
        ParameterCase{"WSCargas", "ICargas", "DisponibilizarCargaPedidosDestinadoParaSeparacao",
                      "pedidos", "ArrayOfPedido",
                      PartSettings{dc("Dominio.ObjetosDeValor.WebService.Carga"), 4}},
        // The byte stream: the message namespace, not nillable.
        ParameterCase{"WSMDFe", "IMDFe", "EnviarArquivoXMLMDFe", "arquivo", "StreamBody",
                      PartSettings{"http://schemas.microsoft.com/Message", 0}},
        // Integers, decimals, Booleans and date-times: the runtime's defaults.
        ParameterCase{"WSCTe", "ICTe", "BuscarCTes", "inicio", "integer", std::nullopt},
        ParameterCase{"WSCTe", "ICTe", "QuitarTituloCTe", "valorDesconto", "decimal", std::nullopt},
        ParameterCase{"WSCargas", "ICargas", "InformarSeparacaoMercadoria",
                      "separacaoMercadoriaConfirmada", "Boolean", std::nullopt},
        ParameterCase{"WSMDFe", "IMDFe", "AtualizarSituacaoMDFeAquaviario", "dataEvento",
                      "date-time", std::nullopt}));

// The result element is the operation's name plus "Result", so BuscarCTes gives BuscarCTesResult;
// the result's settings use a namespace that no parameter case above uses.
TEST(FreightResults, AreNamedAfterTheOperationInTheWrappersNamespace) {
    const auto& op = operation("WSCTe", "ICTe", "BuscarCTes");
    EXPECT_EQ(op.resultType, "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2");
    EXPECT_EQ(op.resultElement, "BuscarCTesResult");
    EXPECT_EQ(op.resultSettings, (PartSettings{dc("ZID.WebService"), 5}));
    // An operation declared without parameters registers an empty list rather than failing.
    EXPECT_EQ(operation("WSCargas", "ICargas", "BuscarCargasPorTransportador").parameters.size(),
              0u);
}

// On the CEP and HTTP interfaces no parameter or result has settings, and parameter directions
// other than In survive registration.
TEST(OtherServices, TakeTheRuntimesDefaultsWithTheirDirections) {
    const auto& apply = operation("WS_CEP", "ISDMCep", "AS_ApplyUpdates");
    EXPECT_EQ(apply.resultType, "variant");
    EXPECT_EQ(apply.resultElement, "");
    EXPECT_FALSE(apply.resultSettings);
    // Listed in declaration order, because the parameters are compared by position.
    const std::vector<std::pair<std::string, soap::Direction>> expected = {
        {"ProviderName", soap::Direction::In},
        {"Delta", soap::Direction::In},
        {"MaxErrors", soap::Direction::In},
        {"OwnerData", soap::Direction::InOut},
        {"ErrorCount", soap::Direction::Out}};
    // Checked first so that the indexed comparisons below stay in range.
    ASSERT_EQ(apply.parameters.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(apply.parameters[i].name, expected[i].first);
        EXPECT_EQ(apply.parameters[i].direction, expected[i].second);
        EXPECT_FALSE(apply.parameters[i].settings);
    }
    EXPECT_EQ(apply.parameters[0].type, "wide text");
    // An operation with no result registers an empty result type, not "variant".
    EXPECT_EQ(operation("WS_CEP", "ISDMCep", "AS_Execute").resultType, "");
    const auto& log = operation("WSIntegracaoRavex", "SiviraFullWebServiceHttpGet", "GravarLog");
    EXPECT_EQ(log.resultType, "");
    EXPECT_EQ(log.parameters.size(), 4u);
    // The same operation name on two interfaces of one unit can have different parameter types
    // (text here, integer on the SOAP interface), so operations are looked up per interface.
    EXPECT_EQ(operation("WSIntegracaoRavex", "SiviraFullWebServiceHttpGet", "CancelarViagem")
                  .parameters[2]
                  .type,
              "text");
    EXPECT_EQ(operation("WSIntegracaoRavex", "SiviraFullWebServiceSoap", "CancelarViagem")
                  .parameters[2]
                  .type,
              "integer");
}

// Each text lacks one part: the parentheses, the name, the arrow, the result, or a parameter's
// type; every one must throw invalid_argument.
TEST(Signatures, AreRefusedWhenMalformed) {
    for (const char* text : {"NoParentheses -> text", "(a text) -> text", "Name(a text)",
                             "Name(a text) -> ", "Name(a) -> text"}) {
        EXPECT_THROW(services::parseSignature(text), std::invalid_argument) << text;
    }
    // "nothing" as the result parses to an empty result string, and empty parentheses to no
    // parameters.
    const auto empty = services::parseSignature("Ping() -> nothing");
    EXPECT_EQ(empty.name, "Ping");
    EXPECT_TRUE(empty.parameters.empty());
    EXPECT_EQ(empty.result, "");
}

}  // namespace
