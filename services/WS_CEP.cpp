// Unit WS_CEP: the postal-code service (ISDMCep), the generic data-provider
// operations with the two look-ups, and the one contract they return.

#include "WS_CEP.h"

#include "UnitTables.h"
#include "platform/soap/ContractWriter.h"

namespace WS_CEP {

// Writes the six fields in the order of these calls, each under its wire name and flagged
// kRequired. A field added to CepStruct reaches the contract only if a line for it is added here.
void CepStruct::writeMembers(soap::ContractWriter& out) const {
    out.text({"cod_munic", soap::kRequired}, Fcod_munic);
    out.text({"cep", soap::kRequired}, Fcep);
    out.text({"endereco", soap::kRequired}, Fendereco);
    out.text({"uf", soap::kRequired}, Fuf);
    out.text({"nome_munic", soap::kRequired}, Fnome_munic);
    out.text({"bairro", soap::kRequired}, Fbairro);
}

}  // namespace WS_CEP

namespace services {

namespace {

// clang-format off
constexpr std::string_view kOperations[] = {
    "AS_ApplyUpdates(ProviderName wide text, Delta variant, MaxErrors integer, OwnerData variant in-out, ErrorCount integer out) -> variant",
    "AS_GetRecords(ProviderName wide text, Count integer, Options integer, CommandText wide text, Params variant in-out, OwnerData variant in-out, RecsOut integer out) -> variant",
    "AS_DataRequest(ProviderName wide text, Data variant) -> variant",
    "AS_GetProviderNames() -> variant",
    "AS_GetParams(ProviderName wide text, OwnerData variant in-out) -> variant",
    "AS_RowRequest(ProviderName wide text, Row variant, RequestType integer, OwnerData variant in-out) -> variant",
    "AS_Execute(ProviderName wide text, CommandText wide text, Params variant in-out, OwnerData variant in-out) -> nothing",
    "ConsultaCep(pHashAut wide text, cep wide text, pInfo wide text) -> CepStructArray",
    "ConsultaEndereco(pHashAut wide text, endereco wide text, bairro wide text, nome_munic wide text, uf wide text, limit integer, pInfo wide text) -> CepStructArray",
};
// clang-format on

constexpr ArrayRow kArrays[] = {{"CepStructArray", "CepStruct"}};

}  // namespace

// Builds the unit's table from fixed data only; the ServiceHosts argument is not read. The one
// interface, ISDMCep, carries its identifier, namespace, action pattern, RPC style, utf-8 encoding
// and the kOperations signatures. kArrays ties CepStructArray, the result of ConsultaCep and
// ConsultaEndereco, to CepStruct elements, and CepStruct is listed under urn:ActionWebService with
// the writeMembers above.
UnitTable wsCep(const ServiceHosts&) {
    // The action text holds %operationName% where the called operation's name goes.
    return {WS_CEP::kUnit,
            {{"ISDMCep", "FBC15975-7967-BAC4-3087-4AD43087F34B", "urn:U_SDM-ISDMCep",
              "urn:U_SDM-ISDMCep#%operationName%", soap::Style::Rpc, "utf-8",
              MessageSettings::RuntimeDefaults, kOperations}},
            kArrays,
            {},
            {{"urn:ActionWebService", "CepStruct"}},
            {}};
}

}  // namespace services
