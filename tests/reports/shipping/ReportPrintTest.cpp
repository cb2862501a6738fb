// The shipping report printed through its form on the hand-made plant, read back
// from the PDF file. Figures follow from the plant's rows (support/
// ShippingReportPlant.h); per shipped box, as the report sees them:
//
//   company 1 (region mode, the ordered product shown), manifest 10:
//     box      order product       line  weight gross  qty pieces origin code
//     101+106  1     1001 Picanha  10    20+5   26.2   2   3+3    15/03  RT1
//     102      1     1001 Picanha  10    10     10     1   0      13/03  0055120323ØØØØ
//     103      1     1002 Traseiro 20    30     31     2   4      10/03  12100323ØØØØ
//     105      1     1002 Traseiro 20    25     26     2   4      11/03  -
//     201      2     1001 Picanha  10    15     15     1   1      15/03  (none)
//     104 has no produced box and is never printed.
//   company 2 (team mode, the shipped product shown), manifest 20:
//     301      3     1003 Costela  10    13     13.7   1   2      15/03  (none)
//     401      4     1001 Picanha  10    11     11     1   1      15/03  (none)
//
// Gross weight is the tare plus the standard weight, or the weight without one:
// 101+106 is (0.5 + 20.2) + (0.5 + 5). Box 301's produced box has origin "E", so
// its own weight 13 (not the shipped 12) and its standard weight 13.5 count.
// Boxes 101 and 106 are hind quarters (piece type 4) whose numbers agree in
// their first 15 characters: the analytic layout prints them as the one box
// "0001234567890001" with the lot quantity and pieces of one (1 and 3), the
// synthetic one sums both (2 and 6). Codes: 101+106 carry their production
// order item's code; 102 its own SIF 55 and slaughter date 12/03/23; 103 and
// 105 are quarters of lot 501 (traced: company SIF 12, slaughtered 10/03/23)
// and lot 502 (untraced, slaughtered 11/03). Expiry is 13/06/2023 for line 10
// and 14/06/2023 for line 20. All dates are of 2023; numbers print with the
// module's comma decimals.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "forms/NumEdit.h"
#include "platform/ui/FormatSettings.h"
#include "platform/ui/RadioGroup.h"
#include "support/ShippingReportRun.h"

namespace {

using Rows = std::vector<std::string>;

constexpr const char* kCompany1 = "( 01) Frigorífico Um";
constexpr const char* kCompany2 = "( 02) Dois";
constexpr int kAnalytic = 0;
constexpr int kSynthetic = 1;
constexpr int kByLine = 0;
constexpr int kByOrder = 1;

// The filter panel as a user fills it. The manifest row is on when the form
// opens: an empty manifest unticks it; an empty order or region leaves its row
// off.
struct Filters {
    const char* company = kCompany1;
    const char* manifest = "10";
    const char* order = "";
    const char* region = "";  // a sales region or a sales team, by the company's mode
    bool traceability = false;
    bool notes = false;
};

// The printed lines with their runs of blanks cut to one.
QStringList lines(const QString& printed) {
    QStringList out;
    for (const QString& line : printed.split('\n')) {
        out << line.simplified();
    }
    return out;
}

// How many printed lines hold `text`.
int count(const QString& printed, const QString& text) {
    const QStringList all = lines(printed);
    return static_cast<int>(std::count_if(
        all.begin(), all.end(), [&](const QString& line) { return line.contains(text); }));
}

// Each text is on as many printed lines as it says.
void expectLineCounts(const QString& printed,
                      const std::vector<std::pair<const char*, int>>& texts) {
    for (const auto& [text, times] : texts) {
        EXPECT_EQ(count(printed, QString::fromUtf8(text)), times) << text;
    }
}

// A line's cells, the texts between runs of two blanks or more, joined by " | ";
// a line that starts blank starts with an empty cell.
std::string cells(const QString& line) {
    QStringList parts = line.trimmed().split(QRegularExpression("\\s{2,}"));
    if (line.startsWith("  ")) {
        parts.prepend(QString());
    }
    return parts.join(" | ").toStdString();
}

// The figures of every sum line captioned `caption`, in print order; an empty
// caption takes the uncaptioned sum lines (the synthetic product totals).
Rows sums(const QString& printed, const QString& caption) {
    static const QRegularExpression figuresOnly(R"(^[\d.]+,\d{3}(\s{2,}[\d.,]+){3}$)");
    Rows out;
    for (const QString& line : printed.split('\n')) {
        const QString trimmed = line.trimmed();
        if (caption.isEmpty() ? figuresOnly.match(trimmed).hasMatch()
                              : trimmed.startsWith(caption + "  ")) {
            out.push_back(cells(trimmed.mid(caption.size()).trimmed()));
        }
    }
    return out;
}

// The rows of the slaughter-lot summary, between its headings and its expiry line.
Rows lots(const QString& printed) {
    Rows out;
    bool inside = false;
    for (const QString& line : printed.split('\n')) {
        if (line.startsWith("Fecha vencimiento")) {
            break;
        }
        if (inside && !line.trimmed().isEmpty()) {
            out.push_back(cells(line));
        }
        inside = inside || line.startsWith("Fecha Prod.");
    }
    return out;
}

class ReportPrint : public ShippingReportRun {
protected:
    void SetUp() override {
        ShippingReportRun::SetUp();
        // The module's number settings, which the printed figures use.
        ui::formatSettings().decimalSeparator = QLatin1Char(',');
        ui::formatSettings().thousandSeparator = QLatin1Char('.');
    }

    template <typename T>
    T& get(const char* name) {
        return form->builder().get<T>(name);
    }

    // A new form, for `user` logged in with company 1.
    void reopenAs(const std::string& user = "GERENTE") {
        form.reset();
        login(user, 1);
        openForm();
    }

    // Ticks or unticks a check box from the keyboard.
    void tick(const char* checkBox) {
        auto& box = get<QCheckBox>(checkBox);
        box.setFocus(Qt::TabFocusReason);
        QTest::keyClick(&box, Qt::Key_Space);
    }

    // Types into a code field and leaves it with Tab, which describes the code.
    void typeAndLeave(const char* field, const char* text) {
        TNumEdit& edit = get<TNumEdit>(field);
        edit.setFocus(Qt::TabFocusReason);
        QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&edit, text);
        QTest::keyClick(&edit, Qt::Key_Tab);
    }

    // Goes down the company list from the keyboard to `entry`.
    void chooseCompany(const QString& entry) {
        auto& companies = get<QComboBox>("DBLookupComboBox1");
        companies.setFocus();
        for (int i = 0; i < companies.count() && companies.currentText() != entry; ++i) {
            QTest::keyClick(&companies, Qt::Key_Down);
        }
        ASSERT_EQ(companies.currentText(), entry);
    }

    // Fills the panel, the company first, as a user does.
    void fill(const Filters& f) {
        chooseCompany(QString::fromUtf8(f.company));
        if (*f.manifest) {
            typeAndLeave("nEdit1", f.manifest);
        } else {
            tick("cbRomaneio");
        }
        if (*f.order) {
            tick("cbPedido");
            typeAndLeave("nEdit2", f.order);
        }
        if (*f.region) {
            tick("cbRegiao");
            typeAndLeave("nEdit6", f.region);
        }
        if (f.traceability) {
            tick("cbCodRastreabilidade");
        }
        if (f.notes) {
            tick("CheckBox1");
        }
    }

    // The printed text of the layout (and break) asked for; empty when the run
    // printed nothing.
    QString print(int layout, int quebra = kByLine) {
        get<ui::RadioGroup>("rgTipoImpressaoNovo").setItemIndex(layout);
        get<ui::RadioGroup>("rdgQuebra").setItemIndex(quebra);
        QFile::remove(work.filePath("impresso.pdf"));
        click("B_Imprime");
        return QFile::exists(work.filePath("impresso.pdf")) ? printedText() : QString();
    }
};

// Manifest 10 as GERENTE, who sees every region: order 1 has line 10 (box 102
// and the pair 101+106, both labelled 15/03) and line 20 (103 and 105, labelled
// 16/03); order 2 has box 201 in line 10.
//   line 10 of order 1: 10 + 25 = 35, gross 10 + 26.2 = 36.2, qty 1 + 1, pieces 0 + 3
//   line 20 of order 1: 30 + 25 = 55, gross 31 + 26 = 57, qty 2 + 2, pieces 4 + 4
//   order 1: 90, 93.2, 6, 11; order 2: 15, 15, 1, 1; in all 105, 108.2, 7, 12.
TEST_F(ReportPrint, AnalyticPrintsEachOrderWithItsLinesLabelDatesAndTotals) {
    fill({});
    const QString printed = print(kAnalytic);
    ASSERT_FALSE(printed.isEmpty());
    for (const char* header :
         {"Conferência de Expedição - Analítico", "Empresa: ( 01) Frigorífico Um",
          "Região: <Todas> Linha: <Todas>", "Romaneio: 10 - ABC1234 - 17/03/2023 Nº Caixa: <Todas>",
          "Pedido: <Todas> Produção:", "O.P.: <Todas> Unid. Fabril: <Todas>", "Usuário: GERENTE"}) {
        EXPECT_EQ(count(printed, header), 1) << header;
    }
    for (const char* group :
         {"Romaneio: 10 Pedido: 1 Data do Pedido: 15/03/2023",
          "Romaneio: 10 Pedido: 2 Data do Pedido: 15/03/2023", "Linha: 20 - Quartos"}) {
        EXPECT_EQ(count(printed, group), 1) << group;
    }
    EXPECT_EQ(count(printed, "Linha: 10 - Resfriados"), 2);
    EXPECT_EQ(count(printed, "Cliente: 100 - Açougue Central"), 2);
    EXPECT_EQ(count(printed, "Motorista: 7 - Motorista Sete"), 2);
    EXPECT_EQ(count(printed, "Placa: ABC1234 Container: -"), 2);
    // The pair prints once, under the number they share, with production order
    // 1 and the later of their movements (box 106's, 16/03 18:00).
    EXPECT_EQ(count(printed,
                    "1001 Picanha 13/06/2023 25,000 26,200 1 3 0001234567890001 1 "
                    "15/03/2023 15/03/2023 16/03/2023 18:00:00"),
              1);
    EXPECT_EQ(count(printed, "0001234567890009"), 0);
    EXPECT_EQ(count(printed, "0009999999999004"), 0);
    EXPECT_EQ(
        sums(printed, "Total da Data Produção"),
        (Rows{"35,000 | 36,200 | 2 | 3", "55,000 | 57,000 | 4 | 8", "15,000 | 15,000 | 1 | 1"}));
    EXPECT_EQ(
        sums(printed, "Total da Linha:"),
        (Rows{"35,000 | 36,200 | 2 | 3", "55,000 | 57,000 | 4 | 8", "15,000 | 15,000 | 1 | 1"}));
    EXPECT_EQ(sums(printed, "Total do Pedido:"),
              (Rows{"90,000 | 93,200 | 6 | 11", "15,000 | 15,000 | 1 | 1"}));
    EXPECT_EQ(sums(printed, "TOTAL"), Rows{"105,000 | 108,200 | 7 | 12"});
}

// Manifest 10 in the synthetic layout, where a row sums the boxes of one order,
// product, origin date and code; a product's total follows its rows.
// By product line: line 10 holds product 1001 of both orders, 10 + 25 + 15 = 50,
// gross 10 + 26.2 + 15 = 51.2, qty 1 + 2 + 1 = 4, pieces 0 + 6 + 1 = 7; line 20
// holds 1002, 30 + 25 = 55, 31 + 26 = 57, 2 + 2, 4 + 4.
// By order: order 1 holds 1001 (10 + 25 = 35, 36.2, 3, 6) and 1002 (as line 20),
// 90, 93.2, 7, 14 in all; order 2 holds 1001 alone, 15, 15, 1, 1.
// The grand total is 105, 108.2, 8, 15 either way.
TEST_F(ReportPrint, SyntheticBreaksByProductLineOrByOrder) {
    const struct {
        const char* name;
        int quebra;
        std::vector<const char*> breakHeaders;
        Rows productTotals;
        Rows breakTotals;
    } cases[] = {
        {"ByLine",
         kByLine,
         {"Linha: 10 - Resfriados", "Linha: 20 - Quartos"},
         {"50,000 | 51,200 | 4 | 7", "55,000 | 57,000 | 4 | 8"},
         {"50,000 | 51,200 | 4 | 7", "55,000 | 57,000 | 4 | 8"}},
        {"ByOrder",
         kByOrder,
         {"Pedido: 1", "Pedido: 2"},
         {"35,000 | 36,200 | 3 | 6", "55,000 | 57,000 | 4 | 8", "15,000 | 15,000 | 1 | 1"},
         {"90,000 | 93,200 | 7 | 14", "15,000 | 15,000 | 1 | 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reopenAs();
        fill({});
        const QString printed = print(kSynthetic, c.quebra);
        ASSERT_FALSE(printed.isEmpty());
        EXPECT_EQ(count(printed, "Conferência de Expedição - Sintético"), 1);
        EXPECT_EQ(count(printed, "Romaneio: 10 - ABC1234 - 17/03/2023"), 1);
        const QStringList all = lines(printed);
        for (const char* header : c.breakHeaders) {
            EXPECT_EQ(all.count(QString::fromUtf8(header)), 1) << header;
        }
        EXPECT_EQ(sums(printed, ""), c.productTotals) << printed.toStdString();
        // The break's total keeps the line's caption whatever the break.
        EXPECT_EQ(sums(printed, "Total da Linha:"), c.breakTotals);
        EXPECT_EQ(sums(printed, "TOTAL"), Rows{"105,000 | 108,200 | 8 | 15"});
    }
}

// Both layouts on the same filters weigh the same. Their lot quantities and
// pieces agree too, except where the analytic one prints the pair 101+106 as
// one box (qty 1, pieces 3 instead of 2 and 6).
//   Manifest10: every box of manifest 10, see the table above.
//   Manifest10Region1: order 1 only, 90, 93.2; 6, 11 or 7, 14 with the pair.
//   Order2: box 201 alone, 15, 15, 1, 1.
//   Manifest20: boxes 301 and 401, 13 + 11 = 24, 13.7 + 11 = 24.7, 2, 2 + 1 = 3.
//   Manifest20Traceability: the code column changes nothing of that.
//   Manifest20WithoutStandardWeight: box 301's produced box loses its standard
//   weight, so its gross weight is its tare and own weight, 0.2 + 13 = 13.2, and
//   24.2 in all.
TEST_F(ReportPrint, AnalyticAndSyntheticGrandTotalsAgreeOnTheSameFilters) {
    const struct {
        const char* name;
        Filters filters;
        const char* before;  // a change to the plant before the run
        const char* analytic;
        const char* synthetic;
    } cases[] = {
        {"Manifest10", {}, "", "105,000 | 108,200 | 7 | 12", "105,000 | 108,200 | 8 | 15"},
        {"Manifest10Region1",
         {.region = "1"},
         "",
         "90,000 | 93,200 | 6 | 11",
         "90,000 | 93,200 | 7 | 14"},
        {"Order2",
         {.manifest = "", .order = "2"},
         "",
         "15,000 | 15,000 | 1 | 1",
         "15,000 | 15,000 | 1 | 1"},
        {"Manifest20",
         {.company = kCompany2, .manifest = "20"},
         "",
         "24,000 | 24,700 | 2 | 3",
         "24,000 | 24,700 | 2 | 3"},
        {"Manifest20Traceability",
         {.company = kCompany2, .manifest = "20", .traceability = true},
         "",
         "24,000 | 24,700 | 2 | 3",
         "24,000 | 24,700 | 2 | 3"},
        {"Manifest20WithoutStandardWeight",
         {.company = kCompany2, .manifest = "20", .traceability = true},
         "UPDATE VORDA_PCP.LOTE_ENTRADA SET PESO_PADRAO_REAL = NULL WHERE ID_LOTE_ENTRADA = 301",
         "24,000 | 24,200 | 2 | 3",
         "24,000 | 24,200 | 2 | 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reopenAs();
        if (*c.before) {
            run(c.before);
        }
        fill(c.filters);
        const Rows analytic = sums(print(kAnalytic), "TOTAL");
        const Rows synthetic = sums(print(kSynthetic), "TOTAL");
        EXPECT_EQ(analytic, Rows{c.analytic});
        EXPECT_EQ(synthetic, Rows{c.synthetic});
    }
}

// Company 1 filters orders by sales region, company 2 by sales team; the
// company is chosen in the form's list. GERENTE sees every region and is in
// both teams; VENDEDOR sees region 1 and is in team 1 only.
//   RegionModeManager: orders 1 and 2, 105, 108.2, 7, 12 (the analytic total).
//   RegionModeSeller: order 2 is in region 2, so order 1 alone, 90, 93.2, 6, 11.
//   RegionModeOneRegion: region 2 asked for, order 2 alone, 15, 15, 1, 1.
//   TeamModeManager: orders 3 (team 1) and 4 (team 2), 24, 24.7, 2, 3; order 3
//   shows the shipped Costela, not the ordered Picanha.
//   TeamModeSeller: order 4 is in team 2, so order 3 alone, 13, 13.7, 1, 2.
//   TeamModeOneTeam: team 2 asked for, order 4 alone, 11, 11, 1, 1.
//   TeamModeSellerInAnotherTeam: team 2 asked for by VENDEDOR: nothing to print.
TEST_F(ReportPrint, EachOrderEntryModeShowsTheOrdersTheUserMaySee) {
    const struct {
        const char* name;
        const char* user;
        Filters filters;
        std::vector<const char*> shown;  // on one line or more
        std::vector<const char*> hidden;
        const char* total;  // empty: nothing to print
    } cases[] = {
        {"RegionModeManager",
         "GERENTE",
         {},
         {"Empresa: ( 01) Frigorífico Um", "Região: <Todas>", "Pedido: 1 Data do Pedido",
          "Pedido: 2 Data do Pedido"},
         {"Equipe:"},
         "105,000 | 108,200 | 7 | 12"},
        {"RegionModeSeller",
         "VENDEDOR",
         {},
         {"Região: <Todas>", "Pedido: 1 Data do Pedido", "Usuário: VENDEDOR"},
         {"Pedido: 2 Data do Pedido", "0002222222222001"},
         "90,000 | 93,200 | 6 | 11"},
        {"RegionModeOneRegion",
         "GERENTE",
         {.region = "2"},
         {"Região: Sul", "Pedido: 2 Data do Pedido"},
         {"Pedido: 1 Data do Pedido"},
         "15,000 | 15,000 | 1 | 1"},
        {"TeamModeManager",
         "GERENTE",
         {.company = kCompany2, .manifest = "20"},
         {"Empresa: ( 02) Dois", "Equipe: <Todas>", "Romaneio: 20 - XYZ9876 - 17/03/2023",
          "Pedido: 3 Data do Pedido", "Pedido: 4 Data do Pedido",
          "1003 Costela 13/06/2023 13,000 13,700 1 2 0003333333333001",
          "1001 Picanha 13/06/2023 11,000 11,000 1 1 0004444444444001",
          "Placa: XYZ9876 Container: C-9"},
         {"Região:"},
         "24,000 | 24,700 | 2 | 3"},
        {"TeamModeSeller",
         "VENDEDOR",
         {.company = kCompany2, .manifest = "20"},
         {"Equipe: <Todas>", "Pedido: 3 Data do Pedido"},
         {"Pedido: 4 Data do Pedido", "0004444444444001"},
         "13,000 | 13,700 | 1 | 2"},
        {"TeamModeOneTeam",
         "GERENTE",
         {.company = kCompany2, .manifest = "20", .region = "2"},
         {"Equipe: Equipe B", "Pedido: 4 Data do Pedido"},
         {"Pedido: 3 Data do Pedido"},
         "11,000 | 11,000 | 1 | 1"},
        {"TeamModeSellerInAnotherTeam",
         "VENDEDOR",
         {.company = kCompany2, .manifest = "20", .region = "2"},
         {},
         {},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reopenAs(c.user);
        messages->shown.clear();
        fill(c.filters);
        const QString printed = print(kAnalytic);
        if (!*c.total) {
            ASSERT_EQ(messages->shown.size(), 1u);
            EXPECT_EQ(messages->shown[0].text, "Não há nada para Imprimir!!!");
            continue;
        }
        ASSERT_FALSE(printed.isEmpty());
        for (const char* text : c.shown) {
            EXPECT_GE(count(printed, QString::fromUtf8(text)), 1) << text;
        }
        for (const char* text : c.hidden) {
            EXPECT_EQ(count(printed, QString::fromUtf8(text)), 0) << text;
        }
        EXPECT_EQ(sums(printed, "TOTAL"), Rows{c.total});
    }
}

// The order row keeps one order and the header names it by its sales region.
//   WithoutOrder: manifest 10, both orders (105 in all).
//   Order1OfManifest10: order 1 (region Norte) alone, 90, 93.2, 6, 11.
//   Order2Alone: no manifest, order 2 (region Sul), box 201: 15, 15, 1, 1.
//   SyntheticOrder1: the order's client, agent, driver, plate and container
//   (none: "-") print under the header; 90, 93.2, 7, 14 with the pair summed.
//   SyntheticWithoutOrder: no order's data.
TEST_F(ReportPrint, TheOrderFilterKeepsOneOrderAndNamesItInTheHeader) {
    const struct {
        const char* name;
        int layout;
        Filters filters;
        std::vector<std::pair<const char*, int>> texts;  // and how many lines hold each
        const char* total;
    } cases[] = {
        {"WithoutOrder",
         kAnalytic,
         {},
         {{"Pedido: <Todas>", 1}, {"Pedido: 1 Data do Pedido", 1}, {"Pedido: 2 Data do Pedido", 1}},
         "105,000 | 108,200 | 7 | 12"},
        {"Order1OfManifest10",
         kAnalytic,
         {.order = "1"},
         {{"Romaneio: 10 - ABC1234", 1},
          {"Pedido: Norte", 1},
          {"Pedido: 1 Data do Pedido", 1},
          {"Pedido: 2 Data do Pedido", 0}},
         "90,000 | 93,200 | 6 | 11"},
        {"Order2Alone",
         kAnalytic,
         {.manifest = "", .order = "2"},
         {{"Romaneio: <Todas>", 1}, {"Pedido: Sul", 1}, {"Romaneio: 10 Pedido: 2 Data", 1}},
         "15,000 | 15,000 | 1 | 1"},
        {"SyntheticOrder1",
         kSynthetic,
         {.order = "1"},
         {{"Pedido: Norte", 1},
          {"Cliente: 100 - Açougue Central", 1},
          {"Agente: 5 - Agente Cinco", 1},
          {"Motorista: 7 - Motorista Sete", 1},
          {"Placa: ABC1234 Container: -", 1}},
         "90,000 | 93,200 | 7 | 14"},
        {"SyntheticWithoutOrder",
         kSynthetic,
         {},
         {{"Pedido: <Todas>", 1}, {"Motorista:", 0}, {"Placa:", 0}},
         "105,000 | 108,200 | 8 | 15"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reopenAs();
        fill(c.filters);
        const QString printed = print(c.layout);
        ASSERT_FALSE(printed.isEmpty());
        expectLineCounts(printed, c.texts);
        EXPECT_EQ(sums(printed, "TOTAL"), Rows{c.total});
    }
}

// Order 1's note is "  nota do pedido" (printed without its leading blanks);
// order 2 has none.
//   AnalyticNotes: under order 1's data only.
//   SyntheticManifestNotes: a manifest without an order prints every order's
//   note, order by order, below the totals; those of the orders the user sees
//   (VENDEDOR does not see order 2's region).
//   SyntheticOrderNotes: with an order, its note in the order's data instead.
//   Without the option no note prints.
TEST_F(ReportPrint, NotesPrintForTheOrderOrForTheManifest) {
    const struct {
        const char* name;
        int layout;
        Filters filters;
        std::vector<std::pair<const char*, int>> texts;
        const char* user = "GERENTE";
    } cases[] = {
        {"AnalyticNotes",
         kAnalytic,
         {.notes = true},
         {{"Observação: nota do pedido", 1}, {"Observação:", 1}}},
        {"AnalyticWithoutNotes", kAnalytic, {}, {{"Observação:", 0}, {"nota do pedido", 0}}},
        {"SyntheticManifestNotes",
         kSynthetic,
         {.notes = true},
         {{"Observação: (Pedido: 1) nota do pedido", 1}, {"(Pedido: 2)", 1}}},
        {"SyntheticManifestNotesOfTheOrdersTheUserSees",
         kSynthetic,
         {.notes = true},
         {{"Observação: (Pedido: 1) nota do pedido", 1}, {"(Pedido: 2)", 0}},
         "VENDEDOR"},
        {"SyntheticWithoutManifestNotes",
         kSynthetic,
         {},
         {{"Observação:", 0}, {"(Pedido:", 0}, {"nota do pedido", 0}}},
        {"SyntheticOrderNotes",
         kSynthetic,
         {.order = "1", .notes = true},
         {{"Observação: nota do pedido", 1}, {"(Pedido:", 0}}},
        {"SyntheticOrderWithoutNotes",
         kSynthetic,
         {.order = "1"},
         {{"Cliente: 100 - Açougue Central", 1}, {"Observação:", 0}, {"nota do pedido", 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reopenAs(c.user);
        fill(c.filters);
        const QString printed = print(c.layout);
        ASSERT_FALSE(printed.isEmpty());
        expectLineCounts(printed, c.texts);
    }
}

// The traceability option heads the column "Rastreabilidade - Abate" instead of
// "Validade" and prints each box's code there (see the table above); box 201
// has none. The heading repeats with each line group: three in the analytic
// layout (order 1's two lines, order 2's one), two in the synthetic one.
TEST_F(ReportPrint, TraceabilityPrintsTheCodeInPlaceOfTheExpiryDate) {
    const struct {
        const char* name;
        int layout;
        bool traceability;
        std::vector<std::pair<const char*, int>> texts;
    } cases[] = {
        {"AnalyticCodes",
         kAnalytic,
         true,
         {{"Descrição Rastreabilidade - Abate Peso", 3},
          {"Validade", 0},
          {"1001 Picanha 0055120323ØØØØ 10,000 10,000 1 0 0005555555555001", 1},
          {"1001 Picanha RT1 25,000 26,200 1 3 0001234567890001", 1},
          {"1002 Traseiro 12100323ØØØØ 30,000 31,000 2 4 0009999999999001", 1},
          {"1002 Traseiro - 25,000 26,000 2 4 0009999999999005", 1},
          {"1001 Picanha 15,000 15,000 1 1 0002222222222001", 1}}},
        {"AnalyticExpiry",
         kAnalytic,
         false,
         {{"Descrição Validade Peso", 3},
          {"Rastreabilidade", 0},
          {"ØØØØ", 0},
          {"1001 Picanha 13/06/2023 10,000 10,000 1 0 0005555555555001", 1},
          {"1002 Traseiro 14/06/2023 30,000 31,000 2 4 0009999999999001", 1}}},
        {"SyntheticCodes",
         kSynthetic,
         true,
         {{"Descrição Rastreabilidade - Abate Peso", 2},
          {"Validade", 0},
          {"1001 Picanha 0055120323ØØØØ 10,000 10,000 1 0 13/03/2023", 1},
          {"1001 Picanha RT1 25,000 26,200 2 6 15/03/2023", 1},
          {"1002 Traseiro 12100323ØØØØ 30,000 31,000 2 4 10/03/2023", 1},
          {"1002 Traseiro - 25,000 26,000 2 4 11/03/2023", 1},
          {"1001 Picanha 15,000 15,000 1 1 15/03/2023", 1}}},
        {"SyntheticExpiry",
         kSynthetic,
         false,
         {{"Descrição Validade Peso", 2},
          {"Rastreabilidade", 0},
          {"ØØØØ", 0},
          {"1001 Picanha 13/06/2023 25,000 26,200 2 6 15/03/2023", 1},
          {"1002 Traseiro 14/06/2023 25,000 26,000 2 4 11/03/2023", 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reopenAs();
        fill({.traceability = c.traceability});
        const QString printed = print(c.layout);
        ASSERT_FALSE(printed.isEmpty());
        expectLineCounts(printed, c.texts);
    }
}

// The slaughter-lot summary groups the printed boxes' produced boxes by print
// date, own slaughter date, lot, origin and expiry; lots come first in their
// order, then the boxes without one (in no set order). Its cells: print date,
// lot, slaughter date, origin; a box without a print date starts blank.
//   Manifest10: 103 and 105 printed 16/03 from lots 501 and 502; 102 with no
//   print date, slaughtered 12/03; 201 printed 15/03; 101 and 106 both printed
//   15/03 at 12:00, one row. Expiry from 13/06 (line 10) to 14/06 (line 20).
//   Order1: without box 201.
//   Order2: box 201 alone, expiring 13/06.
//   Manifest20: box 301 of origin E and 401 of origin P, both printed 15/03.
//   SyntheticManifest10: the synthetic layout prints the same rows.
TEST_F(ReportPrint, TheSlaughterLotSummaryListsTheLotsOfThePrintedBoxes) {
    const struct {
        const char* name;
        int layout;
        Filters filters;
        Rows lots;        // in print order
        Rows withoutLot;  // sorted
        const char* expiry;
    } cases[] = {
        {"Manifest10",
         kAnalytic,
         {},
         {"16/03/2023 | 501 | P", "16/03/2023 | 502 | P"},
         {" | 12/03/2023 | P", "15/03/2023 12:00:00 | P", "15/03/2023 | P"},
         "desde:. 13/06/2023 hasta: 14/06/2023"},
        {"Order1",
         kAnalytic,
         {.order = "1"},
         {"16/03/2023 | 501 | P", "16/03/2023 | 502 | P"},
         {" | 12/03/2023 | P", "15/03/2023 12:00:00 | P"},
         "desde:. 13/06/2023 hasta: 14/06/2023"},
        {"Order2",
         kAnalytic,
         {.manifest = "", .order = "2"},
         {},
         {"15/03/2023 | P"},
         "desde:. 13/06/2023 hasta: 13/06/2023"},
        {"Manifest20",
         kAnalytic,
         {.company = kCompany2, .manifest = "20"},
         {},
         {"15/03/2023 | E", "15/03/2023 | P"},
         "desde:. 13/06/2023 hasta: 13/06/2023"},
        {"SyntheticManifest10",
         kSynthetic,
         {},
         {"16/03/2023 | 501 | P", "16/03/2023 | 502 | P"},
         {" | 12/03/2023 | P", "15/03/2023 12:00:00 | P", "15/03/2023 | P"},
         "desde:. 13/06/2023 hasta: 14/06/2023"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reopenAs();
        fill(c.filters);
        const QString printed = print(c.layout);
        ASSERT_FALSE(printed.isEmpty());
        Rows rows = lots(printed);
        ASSERT_EQ(rows.size(), c.lots.size() + c.withoutLot.size()) << printed.toStdString();
        EXPECT_EQ(Rows(rows.begin(), rows.begin() + static_cast<long>(c.lots.size())), c.lots);
        Rows rest(rows.begin() + static_cast<long>(c.lots.size()), rows.end());
        std::ranges::sort(rest);
        EXPECT_EQ(rest, c.withoutLot);
        EXPECT_EQ(count(printed, QString("Fecha vencimiento ") + c.expiry), 1);
    }
}

}  // namespace
