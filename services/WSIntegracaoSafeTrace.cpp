// Unit WSIntegracaoSafeTrace: the meat-reader traceability service, one
// operation and no types of its own.

#include "UnitTables.h"

namespace services {

namespace {

// The meat-reader service's namespace: the URL of its host alone.
std::string meatReaderNamespace(const ServiceHosts& hosts) {
    return "http://" + hosts.meatReader;
}

constexpr std::string_view kOperations[] = {
    "xml(xml wide text, codigoEmpresa wide text, senha wide text) -> wide text",
};

}  // namespace

UnitTable wsIntegracaoSafeTrace(const ServiceHosts& hosts) {
    return {"WSIntegracaoSafeTrace",
            {{"LeitorCarnesWS", "A48CE8A4-A109-2C0F-7C19-6F8A7CD753CD", meatReaderNamespace(hosts),
              "", soap::Style::Document, "UTF-8", MessageSettings::RuntimeDefaults, kOperations}},
            {},
            {},
            {},
            {}};
}

}  // namespace services
