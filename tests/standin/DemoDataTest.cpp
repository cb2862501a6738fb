// The demo generator's full load: one manifest carrying a given number of the
// plant's boxes, the others sharing the rest.

#include <stdexcept>

#include "StandinFixture.h"

namespace {

class DemoLoad : public StandinFixture {
protected:
    // Shipped boxes by manifest ("~" for orders without one), as "manifest|boxes".
    std::vector<std::string> boxesByManifest() {
        return rows(
            "select ped.sequencial_romaneio, count(*)\n"
            "  from vorda_ven.item_pedido_lote ipl, vorda_ven.item_pedido itp, vorda_ven.pedido "
            "ped\n"
            " where itp.sequencial_item_pedido = ipl.sequencial_item_pedido\n"
            "   and ped.sequencial_pedido = itp.sequencial_pedido\n"
            " group by ped.sequencial_romaneio\n"
            " order by ped.sequencial_romaneio");
    }

    std::string boxesOn(const std::string& manifest) {
        for (const std::string& row : boxesByManifest()) {
            if (row.starts_with(manifest + "|")) {
                return row.substr(manifest.size() + 1);
            }
        }
        return "0";
    }
};

TEST_F(DemoLoad, TheLoadedManifestCarriesExactlyItsBoxesAndTheOthersTheRest) {
    build([](sqlite3* raw) { standin::writeDemoData(raw, {20000, 7, 2, 10000}); });
    EXPECT_EQ(single("select count(*) from vorda_ven.item_pedido_lote"), "20000");
    EXPECT_EQ(boxesOn("2"), "10000");
    // Every order of the load belongs to the manifest's company.
    EXPECT_EQ(single("select count(distinct codigo_empresa) || '|' || min(codigo_empresa) from "
                     "vorda_ven.pedido where sequencial_romaneio = 2"),
              "1|1");
    long others = 0;
    long manifestsWithBoxes = 0;
    for (const std::string& row : boxesByManifest()) {
        const auto bar = row.find('|');
        if (row.substr(0, bar) != "2") {
            others += std::stol(row.substr(bar + 1));
            manifestsWithBoxes += row.substr(0, bar) != "~";
        }
    }
    EXPECT_EQ(others, 10000);
    // 20,000 boxes make 133 manifests: the rest is spread over most of the other 132.
    EXPECT_GT(manifestsWithBoxes, 100);
}

TEST_F(DemoLoad, ALoadOfEveryBoxLeavesTheOtherManifestsEmpty) {
    build([](sqlite3* raw) { standin::writeDemoData(raw, {10000, 3, 4, 10000}); });
    EXPECT_EQ(boxesByManifest(), std::vector<std::string>{"4|10000"});
}

TEST_F(DemoLoad, ALoadThatDoesNotFitThePlantIsRefused) {
    build([](sqlite3* raw) {
        // 1,000 boxes make manifests 1 to 6.
        EXPECT_THROW(standin::writeDemoData(raw, {1000, 1, 7, 10}), std::invalid_argument);
        EXPECT_THROW(standin::writeDemoData(raw, {1000, 1, 0, 10}), std::invalid_argument);
        EXPECT_THROW(standin::writeDemoData(raw, {1000, 1, 2, 1001}), std::invalid_argument);
        standin::writeDemoData(raw, {1000, 1, 6, 1000});
    });
    EXPECT_EQ(boxesOn("6"), "1000");
}

}  // namespace
