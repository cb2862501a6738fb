/*
 * Runs the shipping look-up statements on a ShippingPlant for one user and company and checks
 * which codes each offers, and in what order. The statements must respect the visibility rules in
 * both filter modes. The cases cover manifest, order, product, client, agent and production-order
 * look-ups, plus the region list and how a mode letter is read. Each case opens its own plant
 * before building and running its statement.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

#include "ShippingPlant.h"
#include "reports/shipping/LookupStatements.h"

namespace {

using shipping::FilterMode;
using shipping::LookupValues;

TEST(FilterModeOf, OnlyTheExactRMeansRegion) {
    EXPECT_EQ(shipping::filterModeOf("R"), FilterMode::Region);
    // Anything but the exact capital R falls back to Team: the empty text, a lowercase r, another
    // letter, and R with a trailing blank.
    for (const char* other : {"", "r", "E", "R "}) {
        EXPECT_EQ(shipping::filterModeOf(other), FilterMode::Team) << other;
    }
}

// One look-up statement run on the stand-in plant as one user: the codes it
// offers, in its order.
struct LookupCase {
    const char* name;
    const char* user;
    int company;
    FilterMode mode;
    // Builds the statement text from the mode and values; firstColumn then runs it and keeps only
    // its first column.
    std::function<std::string(FilterMode, const LookupValues&)> statement;
    LookupValues values;
    std::vector<std::string> offered;
};

void PrintTo(const LookupCase& c, std::ostream* out) {
    *out << c.name;
}

// Aliases give each look-up function a short name, so the case table fits one case per line.
const auto manifest = shipping::manifestLookup;
const auto order = shipping::orderLookup;
const auto product = shipping::productLookup;
const auto client = shipping::clientLookup;
const auto agent = shipping::agentLookup;
// productionOrderLookup takes no mode, so this lambda drops the mode to fit the common signature
// of LookupCase::statement.
const auto productionOrder = [](FilterMode, const LookupValues& values) {
    return shipping::productionOrderLookup(values);
};

class LookupStatements : public testing::TestWithParam<LookupCase> {};

TEST_P(LookupStatements, OfferWhatTheVisibilityRulesAllow) {
    const LookupCase& c = GetParam();
    // The plant is kept in scope through the statement's run, for the case's user and company.
    ShippingPlant plant(c.user, c.company);
    // Comparing vectors checks the statement's row order as well as its codes.
    EXPECT_EQ(ShippingPlant::firstColumn(c.statement(c.mode, c.values)), c.offered);
}

constexpr auto R = FilterMode::Region;
constexpr auto T = FilterMode::Team;

// Every case's first value equals its company. Extra values narrow the result, so {2, 2} in team
// mode offers nothing.
INSTANTIATE_TEST_SUITE_P(
    EveryRowBothModes, LookupStatements,
    testing::Values(
        // Manifests need a plate and a seal; newest first.
        LookupCase{"ManifestRegionEveryRegion", "GERENTE", 1, R, manifest, {1}, {"11", "10"}},
        LookupCase{"ManifestRegionLinkedOnly", "VENDEDOR", 1, R, manifest, {1}, {"10"}},
        LookupCase{"ManifestRegionNarrowed", "GERENTE", 1, R, manifest, {1, 2}, {"11"}},
        LookupCase{"ManifestTeamLinkedOnly", "GERENTE", 2, T, manifest, {2}, {"20"}},
        LookupCase{"ManifestTeamNarrowedToAnotherTeam", "GERENTE", 2, T, manifest, {2, 2}, {}},
        LookupCase{"OrderRegionEveryRegion", "GERENTE", 1, R, order, {1}, {"101", "100"}},
        LookupCase{"OrderRegionLinkedOnly", "VENDEDOR", 1, R, order, {1}, {"100"}},
        LookupCase{"OrderRegionByManifest", "GERENTE", 1, R, order, {1, 0, 11}, {"101"}},
        LookupCase{"OrderTeamLinkedOnly", "VENDEDOR", 2, T, order, {2}, {"200"}},
        LookupCase{"ProductRegionByOrderThenCode", "GERENTE", 1, R, product, {1}, {"100", "200"}},
        LookupCase{"ProductRegionLinkedOnly", "VENDEDOR", 1, R, product, {1}, {"100"}},
        LookupCase{"ProductTeamLinkedOnly", "GERENTE", 2, T, product, {2}, {"100"}},
        LookupCase{"ClientRegionEveryRegion", "GERENTE", 1, R, client, {1}, {"2", "1"}},
        LookupCase{"ClientRegionByAgent", "GERENTE", 1, R, client, {1, 0, 0, 0, 2}, {"2"}},
        LookupCase{"ClientRegionLinkedOnly", "VENDEDOR", 1, R, client, {1}, {"1"}},
        LookupCase{"ClientTeamLinkedOnly", "GERENTE", 2, T, client, {2}, {"1"}},
        LookupCase{"AgentRegionEveryRegion", "GERENTE", 1, R, agent, {1}, {"2", "1"}},
        LookupCase{"AgentRegionLinkedOnly", "VENDEDOR", 1, R, agent, {1}, {"1"}},
        LookupCase{"AgentTeamLinkedOnly", "VENDEDOR", 2, T, agent, {2}, {"1"}},
        LookupCase{"ProductionOrderOfTheCompany", "VENDEDOR", 2, T, productionOrder, {2}, {"6"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The region row's list: the user's teams, every region, or the user's regions.
TEST(RegionLookup, TeamsOrRegionsByModeAndPermission) {
    // One plant serves all three calls, as VENDEDOR with company 1.
    ShippingPlant plant("VENDEDOR", 1);
    auto sorted = [](std::vector<std::string> values) {
        std::sort(values.begin(), values.end());
        return values;
    };
    EXPECT_EQ(ShippingPlant::firstColumn(shipping::regionLookup(T, false)),
              std::vector<std::string>{"1"});
    // Only the every-region list is sorted before comparing, so its row order is not checked; the
    // other two lists hold a single code.
    EXPECT_EQ(sorted(ShippingPlant::firstColumn(shipping::regionLookup(R, true))),
              (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(ShippingPlant::firstColumn(shipping::regionLookup(R, false)),
              std::vector<std::string>{"1"});
}

}  // namespace
