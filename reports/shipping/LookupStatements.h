#pragma once

#include <string>

namespace shipping {

// Whom a plant's orders are visible to and what the region row filters by: the
// company's order-entry filter mode ("R": by sales region, anything else: by
// sales team).
enum class FilterMode { Region, Team };
FilterMode filterModeOf(const std::string& filtroDigitacaoPedido);

// The values a look-up statement narrows by; 0 leaves a column free. `region`
// is the region row's code: a sales region or a sales team, by mode.
struct LookupValues {
    double company = 0;
    double region = 0;
    double manifest = 0;
    double order = 0;
    double agent = 0;
};

// The look-up statements of the report form's code rows, one per row and mode.
// `seesEveryRegion`: the user's VISUALIZAR_REGIOES is 1.
std::string regionLookup(FilterMode mode, bool seesEveryRegion);
std::string productionOrderLookup(const LookupValues& values);
std::string manifestLookup(FilterMode mode, const LookupValues& values);
std::string orderLookup(FilterMode mode, const LookupValues& values);
std::string productLookup(FilterMode mode, const LookupValues& values);
std::string clientLookup(FilterMode mode, const LookupValues& values);
std::string agentLookup(FilterMode mode, const LookupValues& values);

}  // namespace shipping
