/*
 * Implements the teardown and serialization of NotaFiscal4. The destructor releases the owned
 * members in a fixed order. writeMembers feeds each field to the ContractWriter together with its
 * element name, its kind and its specified flag.
 */
#include "WSCargas.h"

#include "platform/soap/ContractWriter.h"

namespace WSCargas {

using soap::kOptional;
using soap::kOptionalNillable;

// These calls run inside the body, so the owned objects are released before the QString members
// and the flags are destroyed.
NotaFiscal4::~NotaFiscal4() {
    soap::freeElements(FProdutos);
    FDataEmissao.reset();
    FDestinatario.reset();
    FEmitente.reset();
    FPeso.reset();
    FValor.reset();
    FValorFrete.reset();
}

void NotaFiscal4::writeMembers(soap::ContractWriter& out) const {
    // Text, object and array members use kOptionalNillable, while numbers, dates, decimals,
    // booleans and the enum use kOptional. The order of these calls is the element order.
    out.text({"Chave", kOptionalNillable, FChave_Specified}, FChave);
    out.value({"DataEmissao", kOptional, FDataEmissao_Specified}, FDataEmissao.get());
    out.contract({"Destinatario", kOptionalNillable, FDestinatario_Specified}, FDestinatario.get());
    out.contract({"Emitente", kOptionalNillable, FEmitente_Specified}, FEmitente.get());
    out.integer({"Numero", kOptional, FNumero_Specified}, FNumero);
    out.value({"Peso", kOptional, FPeso_Specified}, FPeso.get());
    out.boolean({"PossuiCTe", kOptional, FPossuiCTe_Specified}, FPossuiCTe);
    out.boolean({"PossuiNFS", kOptional, FPossuiNFS_Specified}, FPossuiNFS);
    out.boolean({"PossuiNFSManual", kOptional, FPossuiNFSManual_Specified}, FPossuiNFSManual);
    out.contracts({"Produtos", kOptionalNillable, FProdutos_Specified}, "ArrayOfProduto",
                  FProdutos);
    out.text({"Serie", kOptionalNillable, FSerie_Specified}, FSerie);
    out.enumeration({"TipoOperacaoNotaFiscal", kOptional, FTipoOperacaoNotaFiscal_Specified},
                    "TipoOperacaoNotaFiscal", static_cast<int>(FTipoOperacaoNotaFiscal));
    out.value({"Valor", kOptional, FValor_Specified}, FValor.get());
    out.value({"ValorFrete", kOptional, FValorFrete_Specified}, FValorFrete.get());
    out.integer({"Volumes", kOptional, FVolumes_Specified}, FVolumes);
}

}  // namespace WSCargas
