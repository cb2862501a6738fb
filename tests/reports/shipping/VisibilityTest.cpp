#include <gtest/gtest.h>

#include <string>

#include "platform/db/Query.h"
#include "reports/shipping/BaseQueries.h"
#include "reports/shipping/ReportStatement.h"
#include "support/PlantSession.h"
#include "support/ShippingReportPlant.h"
#include "support/StandinFile.h"
#include "support/TempDatabase.h"

namespace {

// Who sees which orders, for every base text. Region mode (company 1, manifest
// 10): order 1 (region 1: VENDEDOR's) weighs 20 + 5 + 10 + 30 + 25 = 90, order
// 2 (region 2: OUTRO's) 15. Team mode (company 2, manifest 20): order 3 (team 1:
// VENDEDOR's and GERENTE's) is box 301 of origin E, weighed 13 when produced;
// order 4 (team 2: GERENTE's) is box 401, 11. GERENTE sees every region and
// team; VENDEDOR only his own.
class Visibility : public testing::Test {
protected:
    TempDatabase file;
    standin::DeploymentSettings secrets = makeStandinFile(file.path(), shipping_plant::kPlant);

    // The report's net weight for `user` on one manifest of `company`.
    double weight(const std::string& user, const char* text, bool synthetic, int company,
                  double manifest) {
        auto session = plant_session::login(file.path(), secrets, user, company);
        shipping::FilterPanel panel;
        panel.synthetic = synthetic;
        panel.company = company;
        panel.manifest = true;
        panel.manifestCode = manifest;
        db::Query query;
        query.setDatabaseName("Data_Base");
        shipping::reportStatement(text, panel).applyTo(query);
        query.open();
        double total = 0;
        for (query.first(); !query.eof(); query.next()) {
            total += query.fieldByName("PESO").asFloat();
        }
        return total;
    }
};

TEST_F(Visibility, ASalespersonSeesOnlyTheOrdersOfHisRegionsOrTeams) {
    const struct {
        const char* name;
        const char* text;
        bool synthetic;
        int company;
        double manifest;
        double gerente;
        double vendedor;
    } cases[] = {
        {"Analitico", shipping::Q_ExpedicaoAnalitico, false, 1, 10, 105, 90},
        {"Sintetico", shipping::Q_ExpedicaoSintetico, true, 1, 10, 105, 90},
        {"SinteticoRast", shipping::Q_ExpedicaoSinteticoRast, true, 1, 10, 105, 90},
        {"AnaliticoEquipe", shipping::Q_ExpedicaoAnaliticoEquipe, false, 2, 20, 24, 13},
        {"SinteticoEquipe", shipping::Q_ExpedicaoSinteticoEquipe, true, 2, 20, 24, 13},
        {"SinteticoEquipeRast", shipping::Q_ExpedicaoSinteticoEquipeRast, true, 2, 20, 24, 13},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(weight("GERENTE", c.text, c.synthetic, c.company, c.manifest), c.gerente)
            << c.name;
        EXPECT_DOUBLE_EQ(weight("VENDEDOR", c.text, c.synthetic, c.company, c.manifest), c.vendedor)
            << c.name;
    }
}

}  // namespace
