// dialect_seeds OUTDIR: writes the report's own statements (each base text with
// the manifest filter, and with every filter on) as seeds of the dialect's fuzz
// target, so that the seeds follow the product's statements instead of copying
// them.

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "reports/shipping/BaseQueries.h"
#include "reports/shipping/ReportStatement.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: dialect_seeds OUTDIR\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    const char* const texts[] = {
        shipping::Q_ExpedicaoAnalitico,       shipping::Q_ExpedicaoAnaliticoEquipe,
        shipping::Q_ExpedicaoSintetico,       shipping::Q_ExpedicaoSinteticoRast,
        shipping::Q_ExpedicaoSinteticoEquipe, shipping::Q_ExpedicaoSinteticoEquipeRast,
    };
    shipping::FilterPanel manifest;
    manifest.manifest = true;
    shipping::FilterPanel everything = manifest;
    everything.region = everything.order = everything.agent = everything.client = true;
    everything.product = everything.lines = everything.box = everything.production = true;
    everything.packing = everything.movement = everything.invoicing = everything.plantUnit = true;
    everything.lineList = "1,2";
    const auto write = [&out](const std::string& name, const shipping::Statement& statement) {
        std::ofstream file(out / name);
        for (const auto& line : statement.lines) {
            file << line << "\n";
        }
    };
    for (std::size_t n = 0; n < std::size(texts); ++n) {
        const bool analytic = n < 2;  // a production order prints the analytic layout only
        everything.productionOrder = analytic;
        everything.productionOrderText = analytic ? "7" : "";
        everything.productionOrderCode = analytic ? 7 : 0;
        write("manifest-" + std::to_string(n) + ".sql",
              shipping::reportStatement(texts[n], manifest));
        write("filtered-" + std::to_string(n) + ".sql",
              shipping::reportStatement(texts[n], everything));
    }
    return 0;
}
