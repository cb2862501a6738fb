/*
 * Declares CepStruct, a remotable record of six texts with a getter and a setter for each, which
 * the look-ups of unit kUnit return. classRef and the unit table in WS_CEP.cpp both name it by
 * kUnit and "CepStruct", and writeMembers, defined there, serializes the six fields.
 */
#pragma once

#include <QString>

#include <string_view>

#include "platform/soap/Remotable.h"

// The postal-code service's contract: one address of a postal-code look-up.
namespace WS_CEP {

// Shared by classRef and by wsCep's unit table, so the two always name the same unit.
inline constexpr std::string_view kUnit = "WS_CEP";

// "CepStruct" in "urn:ActionWebService": six wide texts, all required, so all
// written always.
class CepStruct : public soap::TRemotable {
public:
    soap::ClassRef classRef() const override { return {kUnit, "CepStruct"}; }
    void writeMembers(soap::ContractWriter& out) const override;

    const QString& cod_munic() const { return Fcod_munic; }
    void Setcod_munic(const QString& value) { Fcod_munic = value; }
    const QString& cep() const { return Fcep; }
    void Setcep(const QString& value) { Fcep = value; }
    const QString& endereco() const { return Fendereco; }
    void Setendereco(const QString& value) { Fendereco = value; }
    const QString& uf() const { return Fuf; }
    void Setuf(const QString& value) { Fuf = value; }
    const QString& nome_munic() const { return Fnome_munic; }
    void Setnome_munic(const QString& value) { Fnome_munic = value; }
    const QString& bairro() const { return Fbairro; }
    void Setbairro(const QString& value) { Fbairro = value; }

private:
    QString Fcod_munic;
    QString Fcep;
    QString Fendereco;
    QString Fuf;
    QString Fnome_munic;
    QString Fbairro;
};

}  // namespace WS_CEP
