/*
 * Declares the load service's invoice contract NotaFiscal4 and the person and product classes it
 * refers to, each reporting kUnit with its own class name through classRef. NotaFiscal4 pairs
 * every member with a bool flag that starts false, and the member's setter hands both to
 * soap::assignSpecified. writeMembers, defined in WSCargasContracts.cpp, passes each value with
 * its flag to a soap::ContractWriter. Object members and the product array are held by
 * std::unique_ptr, so getters return raw pointers or a const reference that live only as long as
 * the contract. Pessoa, Produto and NotaFiscal override classRef alone and inherit everything else
 * from their bases.
 */
#pragma once

#include <QString>

#include <memory>
#include <string_view>
#include <vector>

#include "platform/soap/Remotable.h"
#include "platform/soap/XSValues.h"

// The load service's contracts that are classes of their own: the invoice
// contract with the two classes it holds. The unit's other classes are names in
// its table (WSCargas.cpp).
namespace WSCargas {

// Every classRef in this header pairs this unit name with a class name, so changing it changes the
// unit half of all six references.
inline constexpr std::string_view kUnit = "WSCargas";

// writeMembers sends this value through static_cast<int>, so Entrada goes out as 0 and Saida as 1;
// reordering or inserting enumerators changes the numbers sent.
enum class TipoOperacaoNotaFiscal { Entrada, Saida };

// "Pessoa" in Dominio.ObjetosDeValor.Embarcador.Pessoas; its members are not
// built here.
class Pessoa2 : public soap::TRemotable {
public:
    soap::ClassRef classRef() const override { return {kUnit, "Pessoa2"}; }
    // Writes nothing, so a Pessoa2 or Pessoa set as Destinatario or Emitente adds no members of
    // its own through this override.
    void writeMembers(soap::ContractWriter&) const override {}
};

// Only the reported class name differs from Pessoa2, so an object of either type fits the Pessoa2
// members of NotaFiscal4.
class Pessoa : public Pessoa2 {
public:
    soap::ClassRef classRef() const override { return {kUnit, "Pessoa"}; }
};

// "Produto" in Dominio.ObjetosDeValor.Embarcador.Pedido, the item of
// ArrayOfProduto; its members are not built here.
class Produto3 : public soap::TRemotable {
public:
    soap::ClassRef classRef() const override { return {kUnit, "Produto3"}; }
    // Writes nothing, so each Produtos item, whether a Produto3 or a Produto, adds no members
    // through this override.
    void writeMembers(soap::ContractWriter&) const override {}
};

class Produto : public Produto3 {
public:
    soap::ClassRef classRef() const override { return {kUnit, "Produto"}; }
};

using ArrayOfProduto = std::vector<std::unique_ptr<Produto3>>;

// "NotaFiscal" in Dominio.ObjetosDeValor.WebService.Carga. Every member is
// optional: unassigned it is not written; its setter stores the value (an object
// or array without copying it, the contract owning it from then on) and marks it
// specified.
class NotaFiscal4 : public soap::TRemotable {
public:
    // A fresh contract has every flag false, the numbers at 0, the booleans false, the enum at
    // Entrada, all pointers null and Produtos empty.
    NotaFiscal4() = default;
    // Frees the elements of Produtos, then DataEmissao, Destinatario, Emitente,
    // Peso, Valor and ValorFrete, in that order.
    ~NotaFiscal4() override;

    soap::ClassRef classRef() const override { return {kUnit, "NotaFiscal4"}; }
    void writeMembers(soap::ContractWriter& out) const override;

    // Returns the stored text whether or not Chave_Specified is true, so only the flag tells an
    // unset key from one set to an empty string; Serie works the same way.
    const QString& Chave() const { return FChave; }
    void SetChave(const QString& value) { soap::assignSpecified(FChave, FChave_Specified, value); }
    bool Chave_Specified() const { return FChave_Specified; }

    // The pointer is null until a non-null value is set. The contract owns the object, so callers
    // must not delete it or keep the pointer past the contract's destruction.
    soap::TXSDateTime* DataEmissao() const { return FDataEmissao.get(); }
    void SetDataEmissao(std::unique_ptr<soap::TXSDateTime> value) {
        soap::assignSpecified(FDataEmissao, FDataEmissao_Specified, std::move(value));
    }
    bool DataEmissao_Specified() const { return FDataEmissao_Specified; }

    // Typed as the base Pessoa2, so either class can be stored here and in Emitente; writeMembers
    // hands the object to out.contract.
    Pessoa2* Destinatario() const { return FDestinatario.get(); }
    void SetDestinatario(std::unique_ptr<Pessoa2> value) {
        soap::assignSpecified(FDestinatario, FDestinatario_Specified, std::move(value));
    }
    bool Destinatario_Specified() const { return FDestinatario_Specified; }

    Pessoa2* Emitente() const { return FEmitente.get(); }
    void SetEmitente(std::unique_ptr<Pessoa2> value) {
        soap::assignSpecified(FEmitente, FEmitente_Specified, std::move(value));
    }
    bool Emitente_Specified() const { return FEmitente_Specified; }

    // Numero and Volumes both default to 0, so the getter alone cannot tell an explicit 0 from no
    // value; check the matching _Specified flag.
    int Numero() const { return FNumero; }
    void SetNumero(int value) { soap::assignSpecified(FNumero, FNumero_Specified, value); }
    bool Numero_Specified() const { return FNumero_Specified; }

    soap::TXSDecimal* Peso() const { return FPeso.get(); }
    void SetPeso(std::unique_ptr<soap::TXSDecimal> value) {
        soap::assignSpecified(FPeso, FPeso_Specified, std::move(value));
    }
    bool Peso_Specified() const { return FPeso_Specified; }

    // False is also the default for this and the other two booleans, so read PossuiCTe_Specified
    // to learn whether false was actually set.
    bool PossuiCTe() const { return FPossuiCTe; }
    void SetPossuiCTe(bool value) {
        soap::assignSpecified(FPossuiCTe, FPossuiCTe_Specified, value);
    }
    bool PossuiCTe_Specified() const { return FPossuiCTe_Specified; }

    bool PossuiNFS() const { return FPossuiNFS; }
    void SetPossuiNFS(bool value) {
        soap::assignSpecified(FPossuiNFS, FPossuiNFS_Specified, value);
    }
    bool PossuiNFS_Specified() const { return FPossuiNFS_Specified; }

    bool PossuiNFSManual() const { return FPossuiNFSManual; }
    void SetPossuiNFSManual(bool value) {
        soap::assignSpecified(FPossuiNFSManual, FPossuiNFSManual_Specified, value);
    }
    bool PossuiNFSManual_Specified() const { return FPossuiNFSManual_Specified; }

    // The vector owns its Produto3 items, and the destructor releases them with soap::freeElements
    // before the vector itself is destroyed.
    const ArrayOfProduto& Produtos() const { return FProdutos; }
    // The vector is taken by value, so callers must std::move an ArrayOfProduto in, because its
    // unique_ptr elements cannot be copied.
    void SetProdutos(ArrayOfProduto value) {
        soap::assignSpecified(FProdutos, FProdutos_Specified, std::move(value));
    }
    bool Produtos_Specified() const { return FProdutos_Specified; }

    const QString& Serie() const { return FSerie; }
    void SetSerie(const QString& value) { soap::assignSpecified(FSerie, FSerie_Specified, value); }
    bool Serie_Specified() const { return FSerie_Specified; }

    // The type is named in full: the property's name hides it in the class.
    WSCargas::TipoOperacaoNotaFiscal TipoOperacaoNotaFiscal() const {
        return FTipoOperacaoNotaFiscal;
    }
    void SetTipoOperacaoNotaFiscal(WSCargas::TipoOperacaoNotaFiscal value) {
        soap::assignSpecified(FTipoOperacaoNotaFiscal, FTipoOperacaoNotaFiscal_Specified, value);
    }
    bool TipoOperacaoNotaFiscal_Specified() const { return FTipoOperacaoNotaFiscal_Specified; }

    soap::TXSDecimal* Valor() const { return FValor.get(); }
    void SetValor(std::unique_ptr<soap::TXSDecimal> value) {
        soap::assignSpecified(FValor, FValor_Specified, std::move(value));
    }
    bool Valor_Specified() const { return FValor_Specified; }

    soap::TXSDecimal* ValorFrete() const { return FValorFrete.get(); }
    void SetValorFrete(std::unique_ptr<soap::TXSDecimal> value) {
        soap::assignSpecified(FValorFrete, FValorFrete_Specified, std::move(value));
    }
    bool ValorFrete_Specified() const { return FValorFrete_Specified; }

    int Volumes() const { return FVolumes; }
    void SetVolumes(int value) { soap::assignSpecified(FVolumes, FVolumes_Specified, value); }
    bool Volumes_Specified() const { return FVolumes_Specified; }

private:
    QString FChave;
    bool FChave_Specified = false;
    std::unique_ptr<soap::TXSDateTime> FDataEmissao;
    bool FDataEmissao_Specified = false;
    std::unique_ptr<Pessoa2> FDestinatario;
    bool FDestinatario_Specified = false;
    std::unique_ptr<Pessoa2> FEmitente;
    bool FEmitente_Specified = false;
    int FNumero = 0;
    bool FNumero_Specified = false;
    std::unique_ptr<soap::TXSDecimal> FPeso;
    bool FPeso_Specified = false;
    bool FPossuiCTe = false;
    bool FPossuiCTe_Specified = false;
    bool FPossuiNFS = false;
    bool FPossuiNFS_Specified = false;
    bool FPossuiNFSManual = false;
    bool FPossuiNFSManual_Specified = false;
    ArrayOfProduto FProdutos;
    bool FProdutos_Specified = false;
    QString FSerie;
    bool FSerie_Specified = false;
    WSCargas::TipoOperacaoNotaFiscal FTipoOperacaoNotaFiscal =
        WSCargas::TipoOperacaoNotaFiscal::Entrada;
    bool FTipoOperacaoNotaFiscal_Specified = false;
    std::unique_ptr<soap::TXSDecimal> FValor;
    bool FValor_Specified = false;
    std::unique_ptr<soap::TXSDecimal> FValorFrete;
    bool FValorFrete_Specified = false;
    int FVolumes = 0;
    bool FVolumes_Specified = false;
};

// The element "NotaFiscal" of the same type.
class NotaFiscal : public NotaFiscal4 {
public:
    soap::ClassRef classRef() const override { return {kUnit, "NotaFiscal"}; }
};

}  // namespace WSCargas
