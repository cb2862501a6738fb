#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "reports/shipping/ReportTexts.h"

// The report statement as the report form builds it from a base text: the filter
// lines, the closing ") T", an optional production-date condition, grouping and
// ordering.
struct ReportOptions {
    bool synthetic = false;
    std::vector<shipping::Filtro> filters;
    bool lineList = false;    // "AND LIN.CODIGO_LINHA IN (:LINHA_1, :LINHA_2)"
    bool production = false;  // the outer production-date condition
    bool detalhes = false;    // the order-detail columns of the synthetic layout
    bool traceabilityOrder = false;
};

inline std::vector<std::string> reportStatement(const std::vector<std::string>& base,
                                                const ReportOptions& o) {
    std::vector<std::string> lines = base;
    for (const auto& filter : shipping::kFiltros) {
        if (std::ranges::find(o.filters, filter.filtro) != o.filters.end()) {
            lines.push_back(filter.relatorio);
        }
        if (filter.filtro == shipping::Filtro::Produto && o.lineList) {
            lines.push_back("  AND LIN.CODIGO_LINHA IN (:LINHA_1, :LINHA_2)");
        }
    }
    if (o.detalhes) {
        const std::string marker = shipping::kDetalhesMarker;
        for (auto& line : lines) {
            if (auto at = line.find(marker); at != std::string::npos) {
                line.replace(at, marker.size(), shipping::kDetalhesColunas);
            }
        }
    }
    lines.push_back(shipping::kFechaInterno);
    if (o.production) {
        lines.push_back(shipping::kProducaoWhere);
    }
    const auto& groupBy = o.synthetic ? shipping::kSinteticoGroupBy : shipping::kAnaliticoGroupBy;
    lines.insert(lines.end(), groupBy.begin(), groupBy.end());
    if (o.detalhes) {
        lines.insert(lines.end(), shipping::kDetalhesGroupBy.begin(),
                     shipping::kDetalhesGroupBy.end());
    }
    const auto& orderBy = o.synthetic ? shipping::kSinteticoOrderBy : shipping::kAnaliticoOrderBy;
    lines.insert(lines.end(), orderBy.begin(), orderBy.end());
    if (o.traceabilityOrder) {
        lines.push_back(o.synthetic ? shipping::kSinteticoRastreabilidadeOrder
                                    : shipping::kAnaliticoRastreabilidadeOrder);
    }
    return lines;
}
