#include <gtest/gtest.h>

#include <set>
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

// Slaughter lots beside the plant's 501 and 502 (order 1: company 1, region 1):
// a quarter of box 201 in lot 503 (order 2: company 1, region 2, OUTRO's), of
// box 301 in lot 504 (order 3: company 2, team 1) and of box 401 in lot 505
// (order 4: company 2, team 2).
constexpr const char* kMoreLots = R"SQL(
INSERT INTO "VORDA_PEC.LOTE_ABATE" VALUES (3, 503, 1), (4, 504, 1), (5, 505, 1);
INSERT INTO "VORDA_PEC.REGISTRO_ABATE" VALUES (3, 3, 44997), (4, 4, 44997), (5, 5, 44997);
INSERT INTO "VORDA_PCP.QUARTEIO" VALUES (3, 201, 3, 2), (4, 301, 4, 2), (5, 401, 5, 2);
)SQL";

class SummaryVisibility : public testing::Test {
protected:
    TempDatabase file;
    standin::DeploymentSettings secrets =
        makeStandinFile(file.path(), std::string(shipping_plant::kPlant) + kMoreLots);

    // The rows of a statement for `user` in the session company `company`, each
    // its columns joined by "|".
    std::vector<std::string> rows(const std::string& user, int company,
                                  const shipping::Statement& statement) {
        auto session = plant_session::login(file.path(), secrets, user, company);
        db::Query query;
        query.setDatabaseName("Data_Base");
        statement.applyTo(query);
        query.open();
        std::vector<std::string> found;
        for (query.first(); !query.eof(); query.next()) {
            std::string row;
            for (const auto& field : query.fields()) {
                row += (&field == &query.fields().front() ? "" : "|") + field.asString();
            }
            found.push_back(row);
        }
        return found;
    }
};

using Rows = std::vector<std::string>;

// A movement range over every box: the summary lists the lots of the report's
// company, of the orders its user may see.
TEST_F(SummaryVisibility, TheSlaughterLotsAreThoseOfTheReportsCompanyAndVisibility) {
    const struct {
        const char* user;
        int company;
        shipping::FilterMode mode;
        Rows lots;
    } cases[] = {
        {"GERENTE", 1, shipping::FilterMode::Region, {"501", "502", "503"}},
        {"VENDEDOR", 1, shipping::FilterMode::Region, {"501", "502"}},
        {"GERENTE", 2, shipping::FilterMode::Team, {"504", "505"}},
        {"VENDEDOR", 2, shipping::FilterMode::Team, {"504"}},
    };
    for (const auto& c : cases) {
        shipping::FilterPanel panel;
        panel.company = c.company;
        panel.mode = c.mode;
        panel.movement = true;
        panel.movementStart = 45000;
        panel.movementEnd = 45003;
        // The summary's columns: production and slaughter dates, lot, origin, ...
        std::set<std::string> lots;
        for (const std::string& row :
             rows(c.user, c.company, shipping::slaughterSummaryStatement(panel))) {
            const auto start = row.find('|', row.find('|') + 1) + 1;
            const std::string lot = row.substr(start, row.find('|', start) - start);
            if (!lot.empty()) {
                lots.insert(lot);
            }
        }
        EXPECT_EQ(Rows(lots.begin(), lots.end()), c.lots) << c.user << " in company " << c.company;
    }
}

// A manifest's notes list the orders the report may show: manifest 10 has
// order 1 (region 1, noted) and 2 (region 2); manifest 20 orders 3 (team 1) and
// 4 (team 2); a company's report shows none of another's.
TEST_F(SummaryVisibility, TheManifestsNotesListTheOrdersOfTheReportsCompanyAndVisibility) {
    const struct {
        const char* user;
        int company;
        shipping::FilterMode mode;
        double manifest;
        Rows orders;
    } cases[] = {
        {"GERENTE", 1, shipping::FilterMode::Region, 10, {"1|nota do pedido", "2|"}},
        {"VENDEDOR", 1, shipping::FilterMode::Region, 10, {"1|nota do pedido"}},
        {"GERENTE", 2, shipping::FilterMode::Team, 10, {}},
        {"GERENTE", 2, shipping::FilterMode::Team, 20, {"3|", "4|"}},
        {"VENDEDOR", 2, shipping::FilterMode::Team, 20, {"3|"}},
    };
    for (const auto& c : cases) {
        shipping::FilterPanel panel;
        panel.company = c.company;
        panel.mode = c.mode;
        panel.manifest = true;
        panel.manifestCode = c.manifest;
        EXPECT_EQ(rows(c.user, c.company, shipping::manifestNotesStatement(panel)), c.orders)
            << c.user << " on manifest " << c.manifest;
    }
}

}  // namespace
