/*
 * Tests for the analytic and synthetic shipping layouts: in-memory rows are fed through a cursor
 * stub into report::Report, and the text and rectangle items of each page are collected. Most
 * checks locate a caption in the flattened text list and compare the texts that follow it, so
 * expected values depend on print order and on empty texts being dropped. Lot subreports get their
 * own Rows, attached through the layout's find() before print(). Some tests reproduce by hand what
 * a report run would switch: captions, visibility, header height or break field.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include <map>
#include <string>
#include <vector>

#include "platform/db/DayNumber.h"
#include "platform/report/Components.h"
#include "platform/report/PagePainter.h"
#include "platform/report/Report.h"
#include "reports/shipping/ShippingLayouts.h"

namespace {

using report::fromMillimetres;
using Row = std::map<QString, db::Variant>;

// Rows as a statement returns them; fields are found without regard to case.
class Rows : public report::DataPipeline {
public:
    // Takes the rows by value and moves them in, so the stub owns its data and callers may pass
    // temporaries.
    explicit Rows(std::vector<Row> rows) : rows_(std::move(rows)) {}
    // Rewinds to row 0, so the same Rows can be read again from the start.
    void first() override { at_ = 0; }
    void next() override { ++at_; }
    // True once the cursor passes the last row; an empty vector is at its end straight away.
    bool eof() const override { return at_ >= rows_.size(); }
    // Returns an empty Variant past the end or when no field matches; "peso" finds "PESO". On a
    // case-only duplicate the first key in map order wins.
    db::Variant value(const std::string& field) const override {
        if (eof()) {
            return {};
        }
        for (const auto& [name, value] : rows_[at_]) {
            if (name.compare(QString::fromStdString(field), Qt::CaseInsensitive) == 0) {
                return value;
            }
        }
        return {};
    }

private:
    std::vector<Row> rows_;
    // Index of the current row; it is only compared against size(), never bounds-checked on
    // increment.
    std::size_t at_ = 0;
};

// Day count relative to 1899-12-30, as a DayNumber holding a double; 1899-12-31 gives 1.
db::Variant day(int year, int month, int dayOfMonth) {
    return db::DayNumber{static_cast<double>(db::daysFromCivil(year, month, dayOfMonth) -
                                             db::daysFromCivil(1899, 12, 30))};
}

// One shipped box of order `order`, product line `line` (10 "Cortes", 11
// "Miúdos"), product `product`, labelled on `labelDay` of November 2026.
Row box(std::int64_t order, std::int64_t line, std::int64_t product, int labelDay, double weight,
        double gross, std::int64_t pieces) {
    // CAIXA is 7000000 plus the piece count, so a 10-piece box prints "7000010". QUEBRA_REL copies
    // the line, so the default break is by product line. Order 100 is "Mercado Central" and every
    // other order is "Açougue Boi Gordo".
    return {{"NUMERO_PEDIDO", order},
            {"NUMERO_ROMANEIO", std::int64_t{7}},
            {"DATA_PEDIDO", day(2026, 10, 30)},
            {"CODIGO_CLIENTE", std::int64_t{4711}},
            {"RAZAO_CLIENTE", order == 100 ? "Mercado Central" : "Açougue Boi Gordo"},
            {"CODIGO_AGENTE", std::int64_t{12}},
            {"DESCRIÇÃO_AGENTE", "Representações Sul"},
            {"CODIGO_MOTORISTA", std::int64_t{88}},
            {"MOTORISTA", "José Pereira"},
            {"PLACA", "ABC1D23"},
            {"NUMERO_CONTAINER", "MSKU 1234567"},
            {"CODIGO_LINHA", line},
            {"DESCRICAO_LINHA", line == 10 ? "Cortes" : "Miúdos"},
            {"QUEBRA_REL", line},
            {"COD_PRODUTO", product},
            {"DESC_PRODUTO", "Produto " + std::to_string(product)},
            {"RASTREABILIDADE", "SIF1234"},
            {"VALIDADE", "30/12/2026"},
            {"PESO", weight},
            {"PESO_BRUTO", gross},
            {"QTDE_LOTE", std::int64_t{1}},
            {"QUANTIDADE", pieces},
            {"CAIXA", std::int64_t{7000000} + pieces},
            {"PRODUCAO", day(2026, 11, labelDay)}};
}

// Two orders; order 100 has boxes of both lines, order 101 one box.
std::vector<Row> boxes() {
    // Sorted by order, then line; the synthetic tests reorder or rewrite these rows to suit their
    // break.
    return {
        box(100, 10, 2001, 2, 1234.5, 1250.25, 10),
        box(100, 10, 2001, 2, 20.125, 21.0, 2),
        box(100, 11, 3001, 3, 15.0, 15.5, 3),
        box(101, 10, 2001, 2, 1000.0, 1010.0, 8),
    };
}

// Two lots, 310 and 311, with the same slaughter day and the same validity range, so the footer
// range reads 30/12/2026 to 15/01/2027.
std::vector<Row> lots() {
    return {
        {{"DATA_PRODUCAO", day(2026, 11, 2)},
         {"NUMERO_LOTE", std::int64_t{310}},
         {"DATA_ABATE", day(2026, 11, 1)},
         {"ORIGEM", "Própria"},
         {"MENOR_DATA_VALIDADE", day(2026, 12, 30)},
         {"MAIOR_DATA_VALIDADE", day(2027, 1, 15)}},
        {{"DATA_PRODUCAO", day(2026, 11, 3)},
         {"NUMERO_LOTE", std::int64_t{311}},
         {"DATA_ABATE", day(2026, 11, 1)},
         {"ORIGEM", "Terceiros"},
         {"MENOR_DATA_VALIDADE", day(2026, 12, 30)},
         {"MAIOR_DATA_VALIDADE", day(2027, 1, 15)}},
    };
}

// texts and shapes get one entry per page the callback receives, so both index by page.
struct Printed {
    int pages = 0;
    // Holds only non-empty texts.
    std::vector<std::vector<report::TextItem>> texts;  // per page, empty texts left out
    std::vector<std::vector<report::RectItem>> shapes;

    // Flattens all pages in order, so positions in the result run across page boundaries.
    QStringList all() const {
        QStringList out;
        for (const auto& page : texts) {
            for (const auto& t : page) {
                out << t.text;
            }
        }
        return out;
    }
};

// The report keeps only a pointer to data, so the Rows must outlive this call. Items that are
// neither TextItem nor RectItem are ignored. pages comes from generateTo's own result, not from
// the callback count.
Printed print(report::ReportLayout layout, Rows& data) {
    report::Report r;
    r.layout = std::move(layout);
    r.data = &data;
    Printed printed;
    printed.pages = r.generateTo([&](report::Page&& page) {
                         auto& texts = printed.texts.emplace_back();
                         auto& shapes = printed.shapes.emplace_back();
                         for (const auto& item : page.items) {
                             const auto* text = std::get_if<report::TextItem>(&item);
                             // Dropping empty texts keeps a blank field from shifting the
                             // positions that after() counts on.
                             if (text && !text->text.isEmpty()) {
                                 texts.push_back(*text);
                             }
                             if (const auto* shape = std::get_if<report::RectItem>(&item)) {
                                 shapes.push_back(*shape);
                             }
                         }
                     }).pages;
    return printed;
}

// The `count` texts printed after the `nth` (from 0) `caption`.
QStringList after(const QStringList& texts, const QString& caption, int nth, int count) {
    // Each pass searches from just past the previous hit, so nth 1 finds the second occurrence.
    // Fewer than nth+1 hits give an empty list, and mid() returns fewer than count items near the
    // end.
    qsizetype at = -1;
    for (int i = 0; i <= nth; ++i) {
        at = texts.indexOf(caption, at + 1);
        if (at < 0) {
            return {};
        }
    }
    return texts.mid(at + 1, count);
}

TEST(ShippingLayouts, AnalyticTotalsPerLabelDateLineAndOrderAddUpToTheGrandTotal) {
    auto layout = shipping::analyticLayout();
    Rows lotRows(lots());
    // The lot subreport reads its own pipeline, which is set before printing; lotRows must live
    // until print() returns.
    layout.find("ppSubReport1")->subReport->data = &lotRows;
    Rows data(boxes());
    const Printed printed = print(std::move(layout), data);
    ASSERT_EQ(printed.pages, 1);
    const QStringList texts = printed.all();

    // Order 100, line 10: 1234.5 + 20.125 kg, 1250.25 + 21 kg gross, 2 boxes, 12 pieces;
    // line 11: one box of 15 kg. Order 101: one box of 1000 kg.
    const QStringList cortes100{"1.254,625", "1.271,250", "2", "12"};
    const QStringList miudos100{"15,000", "15,500", "1", "3"};
    const QStringList cortes101{"1.000,000", "1.010,000", "1", "8"};
    // Both order-100 line-10 boxes are labelled on day 2, so that date's total equals the line's:
    // 1250.25 + 21 = 1271.25 gross, 10 + 2 = 12 pieces.
    EXPECT_EQ(after(texts, "Total da Data Produção", 0, 4), cortes100);
    EXPECT_EQ(after(texts, "Total da Linha:", 0, 4), cortes100);
    EXPECT_EQ(after(texts, "Total da Data Produção", 1, 4), miudos100);
    EXPECT_EQ(after(texts, "Total da Linha:", 1, 4), miudos100);
    EXPECT_EQ(after(texts, "Total do Pedido:", 0, 4),
              (QStringList{"1.269,625", "1.286,750", "3", "15"}));
    EXPECT_EQ(after(texts, "Total da Data Produção", 2, 4), cortes101);
    EXPECT_EQ(after(texts, "Total da Linha:", 2, 4), cortes101);
    EXPECT_EQ(after(texts, "Total do Pedido:", 1, 4), cortes101);
    // Guards against an extra order total that the positional checks would miss.
    EXPECT_EQ(texts.count("Total do Pedido:"), 2);
    // 1269.625 + 1000 kg, 1286.75 + 1010 kg, 3 + 1 boxes, 15 + 8 pieces.
    EXPECT_EQ(after(texts, "TOTAL", 0, 4), (QStringList{"2.269,625", "2.296,750", "4", "23"}));

    // The first box as its detail line prints it: validity, not traceability, by default.
    EXPECT_EQ(after(texts, "2001", 0, 8),
              (QStringList{"Produto 2001", "30/12/2026", "1.234,500", "1.250,250", "1", "10",
                           "7000010", "02/11/2026"}));
    EXPECT_FALSE(texts.contains("SIF1234"));

    // The order header of order 101, the line header of its line.
    EXPECT_EQ(after(texts, "Pedido:", 2, 3), (QStringList{"101", "Data do Pedido:", "30/10/2026"}));
    EXPECT_EQ(after(texts, "Cliente:", 2, 3), (QStringList{"4711", "-", "Açougue Boi Gordo"}));
    EXPECT_EQ(after(texts, "Linha:", 3, 3), (QStringList{"10", "-", "Cortes"}));

    // The slaughter lots after the grand totals, then the page footer.
    const auto total = texts.indexOf("TOTAL");
    // TOTAL is followed by its four values, so the lot column titles start five texts after it.
    // Two lots of four fields each come next, then the validity range.
    EXPECT_EQ(texts.mid(total + 5, 4),
              (QStringList{"Fecha Prod.", "Lote", "Fecha Faena", "Origem"}));
    EXPECT_EQ(texts.mid(total + 9, 8),
              (QStringList{"02/11/2026", "310", "01/11/2026", "Própria", "03/11/2026", "311",
                           "01/11/2026", "Terceiros"}));
    EXPECT_EQ(texts.mid(total + 17, 4),
              (QStringList{"Fecha vencimiento desde:.", "30/12/2026", "hasta:", "15/01/2027"}));
    EXPECT_EQ(texts.last(), "Página 1 de 1");
}

TEST(ShippingLayouts, AnalyticHeaderPrintsThreeRangesAndKeepsTheSecondMovementHidden) {
    auto layout = shipping::analyticLayout();
    Rows data(boxes());
    // No lot data is attached here; the subreport keeps its default null pipeline.
    const Printed printed = print(std::move(layout), data);
    ASSERT_EQ(printed.pages, 1);
    const QStringList texts = printed.all();
    // Produção, Data Etiqueta and Faturamento each print their "a"; the movement
    // range is one label, empty until the header handler fills it.
    EXPECT_EQ(texts.count("a"), 3);
    const QStringList captions{
        "Empresa:",  "Região:",        "Romaneio:",  "Pedido:",      "Agente:",
        "Cliente:",  "Produto:",       "O.P.:",      "Linha:",       "Nº Caixa:",
        "Produção:", "Data Etiqueta:", "Movimento:", "Faturamento:", "Unid. Fabril:"};
    const auto title = texts.indexOf("Conferência de Expedição - Analítico");
    ASSERT_GE(title, 0);
    // Fifteen captions plus the three "a" separators make 18 texts after the title; with the
    // separators removed, the captions must appear in this order.
    QStringList header = texts.mid(title + 1, captions.size() + 3);
    header.removeAll("a");
    EXPECT_EQ(header, captions);
    // title + 19 is the first text after those 18, expected to be the code "VEZ087".
    EXPECT_EQ(texts.at(title + captions.size() + 4), "VEZ087");
}

TEST(ShippingLayouts, SyntheticBreaksOnTheChosenBreakAndTotalsEachProduct) {
    auto layout = shipping::syntheticLayout();
    Rows lotRows(lots());
    layout.find("ppSubReport2")->subReport->data = &lotRows;
    // The report's rows come ordered by break value, product.
    std::vector<Row> rows = boxes();
    std::swap(rows[2], rows[3]);
    Rows data(rows);
    const Printed printed = print(std::move(layout), data);
    ASSERT_EQ(printed.pages, 1);
    const QStringList texts = printed.all();

    // Occurrence 0 of "Linha:" is the page-header caption, so 1 and 2 are the two break headers.
    EXPECT_EQ(after(texts, "Linha:", 1, 3), (QStringList{"10", "-", "Cortes"}));
    EXPECT_EQ(after(texts, "Linha:", 2, 3), (QStringList{"11", "-", "Miúdos"}));
    // Line 10: the three boxes of product 2001 from both orders.
    const QStringList cortes{"2.254,625", "2.281,250", "3", "20"};
    const QStringList miudos{"15,000", "15,500", "1", "3"};
    EXPECT_EQ(after(texts, "Total da Linha:", 0, 4), cortes);
    EXPECT_EQ(after(texts, "Total da Linha:", 1, 4), miudos);
    // The product totals print just before their line's.
    EXPECT_EQ(texts.mid(texts.indexOf("Total da Linha:") - 4, 4), cortes);
    // In the synthetic total the box count comes first, unlike in the analytic one.
    EXPECT_EQ(after(texts, "TOTAL", 0, 4), (QStringList{"4", "2.269,625", "2.296,750", "23"}));
    EXPECT_EQ(after(texts, "2001", 0, 8),
              (QStringList{"Produto 2001", "30/12/2026", "1.234,500", "1.250,250", "1", "10",
                           "02/11/2026", "2001"}));
    // Drops TOTAL's four values, leaving the lot titles and the first lot's date.
    EXPECT_EQ(after(texts, "TOTAL", 0, 9).mid(4),
              (QStringList{"Fecha Prod.", "Lote", "Fecha Faena", "Origem", "02/11/2026"}));
    EXPECT_EQ(texts.last(), "Página 1 de 1");
}

TEST(ShippingLayouts, SyntheticBreakOnTheOrderShowsTheOrderNumberAndKeepsTheLineCaptionOfTheTotal) {
    auto layout = shipping::syntheticLayout();
    // What the report run switches for the "Pedido" break.
    layout.find("lblQuebra0")->text = "Pedido:";
    for (const char* name : {"ppDBText25", "ppLabel35", "ppDBText26"}) {
        layout.find(name)->visible = false;
    }
    layout.find("txtPedidoQuebra")->visible = true;
    std::vector<Row> rows = boxes();
    // The boxes are already ordered by order, so only the break value needs rewriting.
    for (auto& row : rows) {
        row["QUEBRA_REL"] = row["NUMERO_PEDIDO"];
    }
    Rows data(rows);
    const QStringList texts = print(std::move(layout), data).all();
    // Occurrence 0 of "Pedido:" is in the page header, so occurrences 1 and 2 are the break
    // headers of orders 100 and 101.
    EXPECT_EQ(after(texts, "Pedido:", 1, 2), (QStringList{"100", "Produto"}));
    EXPECT_EQ(after(texts, "Pedido:", 2, 2), (QStringList{"101", "Produto"}));
    EXPECT_FALSE(texts.contains("Cortes"));
    // Order 100: 1269.625 kg in 3 boxes; order 101: 1000 kg in one.
    EXPECT_EQ(after(texts, "Total da Linha:", 0, 4),
              (QStringList{"1.269,625", "1.286,750", "3", "15"}));
    EXPECT_EQ(after(texts, "Total da Linha:", 1, 4),
              (QStringList{"1.000,000", "1.010,000", "1", "8"}));
}

// Returns a pointer into page, valid only while that vector lives; only exact text matches count.
const report::TextItem* find(const std::vector<report::TextItem>& page, const QString& text) {
    for (const auto& item : page) {
        if (item.text == text) {
            return &item;
        }
    }
    return nullptr;
}

TEST(ShippingLayouts, SyntheticNotesPushTheSlaughterLotsDownAndTheOrderRegionShowsTheOrder) {
    Rows lotRows(lots());
    // Prints the single box of order 101, whose client is "Açougue Boi Gordo", and measures the
    // vertical distance from TOTAL down to the lot title. It returns 0 when either text is
    // missing, after the expectation has already failed. Both regions are switched together with
    // the notes flag.
    const auto lotsBelowTotal = [&](bool notes) {
        auto layout = shipping::syntheticLayout();
        layout.find("ppSubReport2")->subReport->data = &lotRows;
        layout.find("ppRegion1")->visible = notes;
        layout.find("ppRegion2")->visible = notes;
        // Four lines, which sets the growth measured below.
        layout.find("ppMemoObservacaoResumo")->text = "lacre 99812\ndoca 2\nturno da tarde\nok";
        Rows data({boxes()[3]});
        const Printed printed = print(std::move(layout), data);
        EXPECT_EQ(printed.pages, 1);
        const auto& page = printed.texts.at(0);
        EXPECT_EQ(find(page, "Açougue Boi Gordo") != nullptr, notes);
        EXPECT_EQ(find(page, "turno da tarde") != nullptr, notes);
        const auto* total = find(page, "TOTAL");
        const auto* lotsTitle = find(page, "Fecha Prod.");
        EXPECT_TRUE(total && lotsTitle);
        return total && lotsTitle ? lotsTitle->box.y - total->box.y : 0;
    };
    const report::Micrometres without = lotsBelowTotal(false);
    const report::Micrometres with = lotsBelowTotal(true);
    // The notes region grows to its memo's four lines, 0.5 mm below its top.
    EXPECT_EQ(with - without,
              fromMillimetres(0.5) + 4 * report::lineHeight(report::build::arial(9)));
}

// The `nth` (from 0) text `text` of a page.
const report::TextItem* nthText(const std::vector<report::TextItem>& page, const QString& text,
                                int nth) {
    for (const auto& item : page) {
        // Because of &&, nth is decremented only on matching texts, so nth 1 returns the second
        // match.
        if (item.text == text && nth-- == 0) {
            return &item;
        }
    }
    return nullptr;
}

TEST(ShippingLayouts, TheSyntheticHeaderSizedByTheReportRunNeverRunsIntoTheBreakHeader) {
    // The heights the report run gives the header without and with the order's data.
    const auto firstPage = [](bool order, report::Micrometres height) {
        auto layout = shipping::syntheticLayout();
        layout.find("ppRegion1")->visible = order;
        layout.pageHeader.height = height;
        std::vector<Row> rows{boxes()[3]};
        rows[0]["OBSERVACAO"] = "um\ndois\ntrês\nquatro";
        Rows data(rows);
        return print(std::move(layout), data);
    };

    const Printed plain = firstPage(false, fromMillimetres(43.127));
    const auto& page = plain.texts.at(0);
    // Occurrence 0 is the page-header "Linha:" caption; occurrence 1 is the break header that the
    // header must stay above.
    const auto* breakCaption = nthText(page, "Linha:", 1);
    ASSERT_TRUE(breakCaption);
    // The page's only rectangle is the grey code badge; any extra shape would make shapes[0][0]
    // ambiguous.
    ASSERT_EQ(plain.shapes.at(0).size(), 1u);  // the code badge
    const report::Box badge = plain.shapes[0][0].box;
    EXPECT_EQ(plain.shapes[0][0].fill, QColor(0xD7, 0xD7, 0xD7));
    EXPECT_LE(badge.y + badge.height, breakCaption->box.y);
    for (const char* last : {"Produto:", "Unid. Fabril:", "VEZ087"}) {
        const auto* text = nthText(page, last, 0);
        ASSERT_TRUE(text) << last;
        EXPECT_LE(text->box.y + text->box.height, breakCaption->box.y) << last;
    }
    // The header ends at the height the run gave it (top margin 6.35 mm): the
    // summary's last row and the badge fit in it.
    EXPECT_LT(breakCaption->box.y - fromMillimetres(6.35 + 43.127), fromMillimetres(3));

    // With the order region visible the header grows to 63.764 mm, and the last note line must
    // still end above the break header.
    const Printed withOrder = firstPage(true, fromMillimetres(63.764));
    const auto* lastNoteLine = nthText(withOrder.texts.at(0), "quatro", 0);
    const auto* lineCaption = nthText(withOrder.texts.at(0), "Linha:", 1);
    ASSERT_TRUE(lastNoteLine && lineCaption);
    EXPECT_LE(lastNoteLine->box.y + lastNoteLine->box.height, lineCaption->box.y);
    EXPECT_TRUE(nthText(withOrder.texts.at(0), "Açougue Boi Gordo", 0));
}

// Checks that every component name a report run looks up exists, and that validity rather than
// traceability is the default field. The lot subreports must start with no data pipeline.
TEST(ShippingLayouts, ThePartsTheReportRunSwitchesAreThereAndStartAsDesigned) {
    auto analytic = shipping::analyticLayout();
    auto synthetic = shipping::syntheticLayout();
    for (const char* name :
         {"ppLabel2",   "ppShape13", "ppLabel27",    "ppNomeUsuario", "ppLabel26",  "ppImage1",
          "ppLabel24",  "ppDBMemo1", "ppSubReport1", "ppLabel32",     "ppLabel33",  "ppLabel40",
          "ppLabel41",  "ppLabel42", "ppLabel43",    "ppLabel44",     "ppLabel128", "ppLabel45",
          "ppLabel46",  "ppLabel47", "ppLabel57",    "ppLabel60",     "ppLabel119", "ppLabel120",
          "ppLabel121", "ppLabel48", "ppLabel49",    "ppLabel59",     "ppLabel62",  "ppLabel50"}) {
        EXPECT_NE(analytic.find(name), nullptr) << name;
    }
    for (const char* name : {"ppLabel1",
                             "ppShape1",
                             "ppLabel144",
                             "ppNomeUsuario1",
                             "ppLabel64",
                             "ppImage2",
                             "ppLabel35",
                             "ppDBText25",
                             "ppDBText26",
                             "lblQuebra0",
                             "txtPedidoQuebra",
                             "ppRegion1",
                             "ppDBText31",
                             "ppDBText38",
                             "ppLabel141",
                             "ppDBMemo2",
                             "ppRegion2",
                             "ppLabel142",
                             "ppMemoObservacaoResumo",
                             "ppSubReport2",
                             "ppLabel65",
                             "ppLabel66",
                             "ppLabel72",
                             "ppLabel73",
                             "ppLabel74",
                             "ppLabel75",
                             "ppLabel76",
                             "ppLabel77",
                             "ppLabel78",
                             "ppLabel79",
                             "ppLabel89",
                             "ppLabel92",
                             "ppLabel123",
                             "ppLabel124",
                             "ppLabel125",
                             "ppLabel80",
                             "ppLabel81",
                             "ppLabel91",
                             "ppLabel94",
                             "ppLabel82"}) {
        EXPECT_NE(synthetic.find(name), nullptr) << name;
    }
    EXPECT_EQ(analytic.find("ppLabel95")->text, "Rastreabilidade - Abate");
    EXPECT_EQ(synthetic.find("ppLabel96")->text, "Rastreabilidade - Abate");
    EXPECT_EQ(analytic.find("ppDBText19")->field, "VALIDADE");
    EXPECT_EQ(synthetic.find("ppDBText20")->field, "VALIDADE");
    EXPECT_EQ(analytic.find("ppSubReport1")->subReport->data, nullptr);
    EXPECT_EQ(synthetic.find("ppSubReport2")->subReport->data, nullptr);
}

}  // namespace
