#pragma once

#include "UnitTables.h"

// Class groups that several freight-management units declare alike, each unit
// registering its own classes of these names.
namespace services {

// clang-format off
inline constexpr DataContractGroup kFrotaClasses = {
    "Dominio.ObjetosDeValor.Embarcador.Frota",
    "Equipamento2/Equipamento Marca2/Marca Modelo2/Modelo Proprietario2/Proprietario "
    "SegmentoVeiculo2/SegmentoVeiculo TecnologiaRastreador2/TecnologiaRastreador "
    "TipoComunicacaoRastreador2/TipoComunicacaoRastreador Veiculo2/Veiculo"};

inline constexpr DataContractGroup kLocalidadeClasses = {
    "Dominio.ObjetosDeValor.Embarcador.Localidade",
    "Endereco2/Endereco EnderecoDadosComplementares2/EnderecoDadosComplementares Pais2/Pais "
    "Regiao2/Regiao"};
// clang-format on

}  // namespace services
