// The invoice contract of the load service written as XML and read back: only
// what was assigned, in member order, nil where a nillable member holds nothing;
// and its destruction, arrays first, then objects in member order.

#include <gtest/gtest.h>

#include <QXmlStreamReader>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Registered.h"
#include "platform/soap/ContractWriter.h"
#include "services/WSCargas.h"
#include "services/WS_CEP.h"

namespace {

using namespace WSCargas;

// The namespace expected of the invoice contract and of its own members. In the nested test, the
// Emitente and Produtos elements are in it too.
const QString kCarga = QStringLiteral(
    "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga");
// The namespace expected of the items inside the Produtos array. It differs from the namespace of
// the contract that encloses them.
const QString kPedido = QStringLiteral(
    "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pedido");

// The two vectors share indexes, so namespaces[i] is the namespace of the element written as
// lines[i].
struct ReadBack {
    // One line per element, indented by depth: "name", "name=text" or "name nil".
    std::vector<std::string> lines;
    // Each element's namespace, in the same order.
    std::vector<QString> namespaces;
};

ReadBack readBack(const soap::TRemotable& contract) {
    const QByteArray xml = soap::toXml(contract, registered().classes);
    QXmlStreamReader reader(xml);
    ReadBack read;
    std::vector<QString> texts;
    std::vector<std::size_t> open;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            // An element is marked nil only when its nil attribute, in the XML Schema instance
            // namespace, equals "true"; any other value leaves the line plain.
            const bool nil =
                reader.attributes().value(QString::fromUtf8(soap::kXmlSchemaInstance.data()),
                                          QStringLiteral("nil")) == QLatin1String("true");
            // The index is pushed before the line is built, so open.size() - 1 is this element's
            // depth and the root gets no indent.
            open.push_back(read.lines.size());
            read.lines.push_back(std::string(2 * (open.size() - 1), ' ') +
                                 reader.name().toString().toStdString() + (nil ? " nil" : ""));
            read.namespaces.push_back(reader.namespaceUri().toString());
        } else if (reader.isCharacters() && !reader.isWhitespace()) {
            // Text always goes to the innermost open element. Whitespace-only text is skipped, so
            // formatting between elements never shows as a value.
            read.lines[open.back()] += "=" + reader.text().toString().toStdString();
        } else if (reader.isEndElement()) {
            // Popping returns later text and the next sibling to the parent's depth.
            open.pop_back();
        }
    }
    // A malformed document fails the calling test, but the partial read is still returned, so the
    // comparisons also show what was read.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return read;
}

using Lines = std::vector<std::string>;

// A default-built contract writes only its root element, with no members, nil or otherwise.
// NotaFiscal is checked to write the same root name.
TEST(NotaFiscal4, UnassignedIsAnEmptyElement) {
    const ReadBack read = readBack(NotaFiscal4());
    EXPECT_EQ(read.lines, Lines{"NotaFiscal"});
    EXPECT_EQ(read.namespaces.front(), kCarga);
    EXPECT_EQ(readBack(NotaFiscal()).lines, Lines{"NotaFiscal"});
}

// One parameter of the Setter suite: member is the name used in specifiedFlags, and assign calls
// that member's setter.
struct Assignment {
    const char* member;
    std::function<void(NotaFiscal4&)> assign;
};

// Lets googletest print a parameter as its member name in failure messages.
void PrintTo(const Assignment& a, std::ostream* out) {
    *out << a.member;
}

// Every member's stored test, by name.
std::vector<std::pair<std::string, bool>> specifiedFlags(const NotaFiscal4& n) {
    // The names must match the Assignment member strings exactly, because the test compares them
    // as strings; a member left out here is never checked.
    return {{"Chave", n.Chave_Specified()},
            {"DataEmissao", n.DataEmissao_Specified()},
            {"Destinatario", n.Destinatario_Specified()},
            {"Emitente", n.Emitente_Specified()},
            {"Numero", n.Numero_Specified()},
            {"Peso", n.Peso_Specified()},
            {"PossuiCTe", n.PossuiCTe_Specified()},
            {"PossuiNFS", n.PossuiNFS_Specified()},
            {"PossuiNFSManual", n.PossuiNFSManual_Specified()},
            {"Produtos", n.Produtos_Specified()},
            {"Serie", n.Serie_Specified()},
            {"TipoOperacaoNotaFiscal", n.TipoOperacaoNotaFiscal_Specified()},
            {"Valor", n.Valor_Specified()},
            {"ValorFrete", n.ValorFrete_Specified()},
            {"Volumes", n.Volumes_Specified()}};
}

class Setter : public testing::TestWithParam<Assignment> {};

// First checks that a fresh contract has nothing specified, then that one assignment sets that
// member's flag and no other.
TEST_P(Setter, MarksItsMemberSpecifiedAndNoOther) {
    NotaFiscal4 nota;
    for (const auto& [member, specified] : specifiedFlags(nota)) {
        EXPECT_FALSE(specified) << member;
    }
    GetParam().assign(nota);
    for (const auto& [member, specified] : specifiedFlags(nota)) {
        EXPECT_EQ(specified, member == GetParam().member) << member;
    }
}

// The values include null pointers, zero, false and an empty array, showing that calling a setter
// marks its member specified whatever it stores, e.g. SetNumero(0) and SetEmitente(nullptr).
INSTANTIATE_TEST_SUITE_P(
    EveryMember, Setter,
    testing::Values(
        Assignment{"Chave", [](NotaFiscal4& n) { n.SetChave(QStringLiteral("K")); }},
        Assignment{"DataEmissao",
                   [](NotaFiscal4& n) { n.SetDataEmissao(std::make_unique<soap::TXSDateTime>()); }},
        Assignment{"Destinatario",
                   [](NotaFiscal4& n) { n.SetDestinatario(std::make_unique<Pessoa2>()); }},
        Assignment{"Emitente", [](NotaFiscal4& n) { n.SetEmitente(nullptr); }},
        Assignment{"Numero", [](NotaFiscal4& n) { n.SetNumero(0); }},
        Assignment{"Peso", [](NotaFiscal4& n) { n.SetPeso(std::make_unique<soap::TXSDecimal>()); }},
        Assignment{"PossuiCTe", [](NotaFiscal4& n) { n.SetPossuiCTe(false); }},
        Assignment{"PossuiNFS", [](NotaFiscal4& n) { n.SetPossuiNFS(true); }},
        Assignment{"PossuiNFSManual", [](NotaFiscal4& n) { n.SetPossuiNFSManual(true); }},
        Assignment{"Produtos", [](NotaFiscal4& n) { n.SetProdutos({}); }},
        Assignment{"Serie", [](NotaFiscal4& n) { n.SetSerie(QStringLiteral("1")); }},
        Assignment{
            "TipoOperacaoNotaFiscal",
            [](NotaFiscal4& n) { n.SetTipoOperacaoNotaFiscal(TipoOperacaoNotaFiscal::Saida); }},
        Assignment{"Valor", [](NotaFiscal4& n) { n.SetValor(nullptr); }},
        Assignment{
            "ValorFrete",
            [](NotaFiscal4& n) { n.SetValorFrete(std::make_unique<soap::TXSDecimal>(1.0)); }},
        Assignment{"Volumes", [](NotaFiscal4& n) { n.SetVolumes(3); }}));

// Builds a decimal from its XML text; the next test shows "1500.250" written back as "1500.25".
std::unique_ptr<soap::TXSDecimal> decimal(const char* text) {
    auto value = std::make_unique<soap::TXSDecimal>();
    value->setXmlText(QString::fromLatin1(text));
    return value;
}

// The setters are called in the reverse of member order, yet the expected lines follow member
// order and leave out every member never assigned, such as Numero and Emitente.
TEST(NotaFiscal4, WritesOnlyTheAssignedMembersInMemberOrder) {
    NotaFiscal4 nota;
    nota.SetVolumes(12);
    nota.SetTipoOperacaoNotaFiscal(TipoOperacaoNotaFiscal::Saida);
    nota.SetPossuiCTe(false);
    nota.SetPeso(decimal("1500.250"));
    auto emissao = std::make_unique<soap::TXSDateTime>();
    emissao->setXmlText(QStringLiteral("2025-12-01T08:30:00"));
    nota.SetDataEmissao(std::move(emissao));
    nota.SetChave(QStringLiteral("35251200000000000000550010000001231000001234"));
    const ReadBack read = readBack(nota);
    EXPECT_EQ(read.lines,
              (Lines{"NotaFiscal", "  Chave=35251200000000000000550010000001231000001234",
                     "  DataEmissao=2025-12-01T08:30:00", "  Peso=1500.25", "  PossuiCTe=false",
                     "  TipoOperacaoNotaFiscal=Saida", "  Volumes=12"}));
    // The root and each member it writes are in the load namespace.
    for (const QString& ns : read.namespaces) {
        EXPECT_EQ(ns, kCarga);
    }
}

// A null string, a null object and an empty array are each written nil, while an empty but
// non-null string is written as a plain element with no text.
TEST(NotaFiscal4, WritesNilForANillableMemberThatHoldsNothing) {
    NotaFiscal4 nota;
    nota.SetChave(QString());
    nota.SetDestinatario(nullptr);
    nota.SetProdutos({});
    nota.SetSerie(QStringLiteral(""));  // empty, not nothing
    EXPECT_EQ(readBack(nota).lines, (Lines{"NotaFiscal", "  Chave nil", "  Destinatario nil",
                                           "  Produtos nil", "  Serie"}));
}

// Array items are named Produto whatever their class, Produto3 or Produto, and a null item becomes
// "Produto nil"; the items are in the product namespace, not the enclosing one.
TEST(NotaFiscal4, WritesNestedContractsAndArrayItemsUnderTheirNames) {
    NotaFiscal4 nota;
    nota.SetEmitente(std::make_unique<Pessoa>());
    ArrayOfProduto produtos;
    produtos.push_back(std::make_unique<Produto3>());
    produtos.push_back(nullptr);
    produtos.push_back(std::make_unique<Produto>());
    nota.SetProdutos(std::move(produtos));
    const ReadBack read = readBack(nota);
    EXPECT_EQ(read.lines, (Lines{"NotaFiscal", "  Emitente", "  Produtos", "    Produto",
                                 "    Produto nil", "    Produto"}));
    EXPECT_EQ(read.namespaces,
              (std::vector<QString>{kCarga, kCarga, kCarga, kPedido, kPedido, kPedido}));
}

// A contract of the load unit whose one member is an enumeration.
class WithEnumeration : public soap::TRemotable {
public:
    // enumeration names the enumeration type for the writer to look up; ordinal is the position of
    // the value to write.
    WithEnumeration(const char* enumeration, int ordinal)
        : enumeration_(enumeration), ordinal_(ordinal) {}
    // Borrows the registered class reference of DadosBancarios2, so toXml finds it in registered()
    // and writes the root as DadosBancarios.
    soap::ClassRef classRef() const override { return {kUnit, "DadosBancarios2"}; }
    void writeMembers(soap::ContractWriter& out) const override {
        // A single optional member named Tipo; the writer turns the ordinal into that
        // enumeration's value text.
        out.enumeration({"Tipo", soap::kOptional, true}, enumeration_, ordinal_);
    }

private:
    const char* enumeration_;
    int ordinal_;
};

// Value names keep their accents through writing and reading. Ordinal 4 of TipoContaBanco has no
// value, so toXml throws logic_error instead of writing anything.
TEST(Enumerations, AreWrittenAsTheirValuesAccentsIncluded) {
    EXPECT_EQ(readBack(WithEnumeration("TipoContaBanco", 2)).lines,
              (Lines{"DadosBancarios", "  Tipo=Poupança"}));
    EXPECT_EQ(readBack(WithEnumeration("TipoEmbarcacao", 50)).lines,
              (Lines{"DadosBancarios", "  Tipo=LançamentoDeLinhas"}));
    EXPECT_THROW(soap::toXml(WithEnumeration("TipoContaBanco", 4), registered().classes),
                 std::logic_error);
}

// toXml needs the contract's class in the registry it is given; an empty Registries has none, so
// it throws.
TEST(Contracts, OfAnUnregisteredClassAreRefused) {
    soap::Registries empty;
    EXPECT_THROW(soap::toXml(NotaFiscal4(), empty.classes), std::logic_error);
}

// CepStruct's members are all written even when unassigned, as empty elements in member order.
// Assigning cep and uf fills their text in place without moving them.
TEST(CepStruct, WritesEveryRequiredMemberAlways) {
    WS_CEP::CepStruct cep;
    EXPECT_EQ(readBack(cep).lines, (Lines{"CepStruct", "  cod_munic", "  cep", "  endereco", "  uf",
                                          "  nome_munic", "  bairro"}));
    cep.Setcep(QStringLiteral("01310-100"));
    cep.Setuf(QStringLiteral("SP"));
    const ReadBack read = readBack(cep);
    EXPECT_EQ(read.lines, (Lines{"CepStruct", "  cod_munic", "  cep=01310-100", "  endereco",
                                 "  uf=SP", "  nome_munic", "  bairro"}));
    EXPECT_EQ(read.namespaces.back(), QStringLiteral("urn:ActionWebService"));
}

// A value object that notes its destruction.
template <typename Base>
class Recorded : public Base {
public:
    // Keeps a reference to the caller's list, which must outlive the object; the destructor
    // appends the label, so the list records the order of destruction.
    Recorded(std::string label, std::vector<std::string>& freed)
        : label_(std::move(label)), freed_(freed) {}
    ~Recorded() override { freed_.push_back(label_); }

private:
    std::string label_;
    std::vector<std::string>& freed_;
};

template <typename Base>
std::unique_ptr<Base> recorded(const char* label, std::vector<std::string>& freed) {
    // Returned as a pointer to Base, so the owner deletes it through Base's destructor, which the
    // override marks virtual.
    return std::make_unique<Recorded<Base>>(label, freed);
}

// Each value owned by nota records itself when freed. After the scope ends, the two array elements
// come first, then the single objects in member order despite the reversed assignments, each once.
TEST(NotaFiscal4, FreesArrayElementsFirstThenObjectsInMemberOrderEachOnce) {
    std::vector<std::string> freed;
    {
        NotaFiscal4 nota;
        // Assigned in the reverse of member order.
        nota.SetValorFrete(recorded<soap::TXSDecimal>("ValorFrete", freed));
        nota.SetValor(recorded<soap::TXSDecimal>("Valor", freed));
        nota.SetPeso(recorded<soap::TXSDecimal>("Peso", freed));
        nota.SetEmitente(recorded<Pessoa2>("Emitente", freed));
        nota.SetDestinatario(recorded<Pessoa2>("Destinatario", freed));
        nota.SetDataEmissao(recorded<soap::TXSDateTime>("DataEmissao", freed));
        ArrayOfProduto produtos;
        produtos.push_back(recorded<Produto3>("Produto 1", freed));
        produtos.push_back(recorded<Produto3>("Produto 2", freed));
        nota.SetProdutos(std::move(produtos));
        // A value replaced is freed there and then.
        nota.SetPeso(recorded<soap::TXSDecimal>("Peso", freed));
        ASSERT_EQ(freed, Lines{"Peso"});
        freed.clear();
    }
    EXPECT_EQ(freed, (Lines{"Produto 1", "Produto 2", "DataEmissao", "Destinatario", "Emitente",
                            "Peso", "Valor", "ValorFrete"}));
}

}  // namespace
