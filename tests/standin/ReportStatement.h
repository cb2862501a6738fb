#pragma once

#include <string>
#include <vector>

#include "reports/shipping/ReportStatement.h"
#include "reports/shipping/ReportTexts.h"

// The report statement as the report form builds it, for the filters a test
// names: the product's own statement builder, fed a filter panel with those
// rows on (a line list of two codes, a production order above zero).
struct ReportOptions {
    bool synthetic = false;
    std::vector<shipping::Filtro> filters;
    bool lineList = false;    // "AND LIN.CODIGO_LINHA IN (:LINHA_1, :LINHA_2)"
    bool production = false;  // the outer production-date condition
    bool detalhes = false;    // the order's detail columns (synthetic with the order row)
    bool traceabilityOrder = false;
};

inline std::vector<std::string> reportStatement(const std::vector<std::string>& base,
                                                const ReportOptions& o) {
    using shipping::Filtro;
    const auto on = [&o](Filtro filtro) {
        for (Filtro f : o.filters) {
            if (f == filtro) {
                return true;
            }
        }
        return false;
    };
    shipping::FilterPanel p;
    p.synthetic = o.synthetic;
    p.traceability = o.traceabilityOrder;
    p.mode = on(Filtro::EquipeVenda) ? shipping::FilterMode::Team : shipping::FilterMode::Region;
    p.region = on(Filtro::EquipeVenda) || on(Filtro::RegiaoVenda);
    p.manifest = on(Filtro::Romaneio);
    p.order = on(Filtro::Pedido) || o.detalhes;
    p.agent = on(Filtro::Agente);
    p.client = on(Filtro::Cliente);
    p.product = on(Filtro::Produto);
    p.lines = o.lineList;
    p.lineList = "0,0";
    p.box = on(Filtro::Caixa);
    p.production = o.production;
    p.packing = on(Filtro::Etiqueta);
    p.movement = on(Filtro::Movimento);
    p.invoicing = on(Filtro::Faturamento);
    p.plantUnit = on(Filtro::UnidadeFabril);
    p.productionOrder = on(Filtro::OrdemProducao);
    p.productionOrderText = "1";
    std::string text;
    for (const auto& line : base) {
        text += line + "\n";
    }
    return shipping::reportStatement(text, p).lines;
}
