#pragma once

#include <string>
#include <string_view>

// The namespaces of the freight-management services' serializer.
namespace services {

// Where a data contract's dotted namespace name goes ("Dominio.Enumeradores").
inline constexpr std::string_view kDataContractBase = "http://schemas.datacontract.org/2004/07/";
// The scalar arrays ArrayOfstring, ArrayOfint, ArrayOfanyType.
inline constexpr std::string_view kArraysNamespace =
    "http://schemas.microsoft.com/2003/10/Serialization/Arrays";
// A byte stream carried as the message body.
inline constexpr std::string_view kMessageNamespace = "http://schemas.microsoft.com/Message";
// The placeholder service namespace the services' tooling uses when none is set.
inline constexpr std::string_view kDefaultServiceNamespace = "http://tempuri.org/";
// Where the freight-management result wrappers live.
inline constexpr std::string_view kResultWrappers = "ZID.WebService";

inline std::string dataContractNamespace(std::string_view dottedName) {
    return std::string(kDataContractBase) + std::string(dottedName);
}

}  // namespace services
