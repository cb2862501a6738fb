/*
 * Generates the pages of the analytic Conferência de Expedição report from computed data instead
 * of a database. GeneratedBoxes and GeneratedLots answer field names with values derived from at_.
 * analyticLayout arranges a page header, three groups breaking on order, product line and
 * production date, a detail band, a summary carrying a lots sub-report, and a page footer.
 * analyticPages builds both sources and the layout over them, then collects each page that
 * report::generate passes to its callback.
 */
#include "SampleReport.h"

#include "platform/db/DayNumber.h"
#include "platform/db/ParameterList.h"
#include "platform/report/Components.h"
#include "platform/report/Generator.h"

namespace sample {

namespace {

using namespace report::build;

// These are the block sizes that GeneratedBoxes::value divides at_ by. Each order spans 32 values,
// split into two product lines of 16, each split into two production dates of 8. The three group
// keys therefore change exactly at these boundaries.
constexpr long long kBoxesPerOrder = 32;
constexpr long long kBoxesPerLine = 16;
constexpr long long kBoxesPerDate = 8;
const QString kWeight = QStringLiteral("#,0.000;-#,0.000");

const char* const kNote =
    "Entregar pela manhã, no cais 3. Conferir a temperatura de cada palete na saída e "
    "exigir o laudo do transportador; caixas com a embalagem danificada voltam para a "
    "câmara e são trocadas antes do carregamento.";

// The sums of a group (or of the report, for an empty group) under their columns.
report::Band totals(const std::string& resetGroup, const QString& caption, double captionLeft,
                    double height) {
    // The band is named total_ plus the group name, so the summary's band is plain total_. The
    // gross-weight and quantity sums share the detail columns' left edges and widths.
    const auto bold7 = arial(7, true);
    return band("total_" + resetGroup, height,
                {label("", caption, captionLeft, 1.5, 30, bold7),
                 sum("PESO", resetGroup, 60, 1.5, 20, bold7, kWeight),
                 sum("PESO_BRUTO", resetGroup, 80.7, 1.5, 14, bold7, kWeight),
                 sum("QUANTIDADE", resetGroup, 102.7, 1.5, 6.4, bold7, {}, kCentre)});
}

report::Band orderHeader(GeneratedBoxes& boxes) {
    const auto bold9 = arial(9, true);
    report::Band header = band(
        "pedido", 16,
        {line(0, 0.5, 197.3), label("", "Romaneio:", 0, 1.5, 18, bold9),
         dbText("", "NUMERO_ROMANEIO", 18, 1.5, 20, bold9),
         label("", "Pedido:", 45, 1.5, 15, bold9), dbText("", "NUMERO_PEDIDO", 60, 1.5, 25, bold9),
         label("", "Cliente:", 0, 6, 18, bold9), dbText("", "RAZAO_CLIENTE", 18, 6, 120, bold9),
         label("ppLabel24", "Observação:", 0, 10.5, 22, bold9),
         dbMemo("ppDBMemo1", "OBSERVACAO", 22, 10.5, 170, arial(9))},
        true);
    // The note and its caption print only for an order that has one.
    header.beforePrint = [&boxes](report::Band& b) {
        // The source is captured by reference, so boxes must outlive every use of this layout.
        // GeneratedBoxes gives a null note unless the order is divisible by 3: orders 1 and 2 hide
        // both components, order 3 shows them.
        const bool note = !boxes.value("OBSERVACAO").isNull();
        b.find("ppLabel24")->visible = note;
        b.find("ppDBMemo1")->visible = note;
    };
    return header;
}

report::Band lineHeader() {
    const auto plain7 = arial(7);
    return band(
        "linha", 13.2,
        {label("", "Linha:", 0, 1, 12, arial(9, false, true)),
         dbText("", "CODIGO_LINHA", 12, 1, 8, arial(9, true, true)),
         dbText("", "DESCRICAO_LINHA", 21, 1, 80, arial(9, true, true)), line(0, 7, 197.3),
         label("", "Prod.", 0, 8, 6.9, plain7), label("", "Descrição", 7.4, 8, 32.5, plain7),
         label("", "Peso", 67.7, 8, 12.2, plain7, kRight),
         label("", "Peso Bruto", 80.7, 8, 14, plain7, kRight),
         label("", "Nº Peças", 102.7, 8, 10, plain7, kCentre),
         label("", "No. Etiqueta", 109, 8, 23, plain7, kRight),
         label("", "Embalagem", 160.3, 8, 13.5, plain7, kCentre), line(0, 12, 197.3)});
}

// The result is the difference of two daysFromCivil results, so day(1899, 12, 30) is 0.
double day(int year, int month, int dayOfMonth) {
    return static_cast<double>(db::daysFromCivil(year, month, dayOfMonth) -
                               db::daysFromCivil(1899, 12, 30));
}

}  // namespace

db::Variant GeneratedBoxes::value(const std::string& field) const {
    // Names are upper-cased before matching, so lookups ignore case. An unknown name returns an
    // empty Variant.
    const std::string name = db::toUpperAscii(field);
    const long long order = at_ / kBoxesPerOrder;
    const long long line = (at_ / kBoxesPerLine) % 2;
    const long long date = (at_ / kBoxesPerDate) % 2;
    if (name == "NUMERO_PEDIDO")
        return db::Variant(std::int64_t{100000 + order});
    if (name == "NUMERO_ROMANEIO")
        return db::Variant(std::int64_t{5000 + order / 10});
    if (name == "RAZAO_CLIENTE")
        return db::Variant("Frigorífico Cliente " + std::to_string(order % 97 + 1) + " Ltda");
    if (name == "OBSERVACAO")
        return order % 3 == 0 ? db::Variant(kNote) : db::Variant();
    if (name == "CODIGO_LINHA")
        return db::Variant(std::int64_t{10 + line});
    if (name == "DESCRICAO_LINHA")
        return db::Variant(line == 0 ? "Cortes bovinos" : "Miúdos");
    // date is 0 or 1, so production alternates between two day numbers every eight values of at_.
    if (name == "PRODUCAO")
        return db::Variant(db::DayNumber{day(2026, 11, 2) + date});
    if (name == "COD_PRODUTO")
        return db::Variant(std::int64_t{2000 + (at_ % 5)});
    if (name == "DESC_PRODUTO")
        return db::Variant("Produto " + std::to_string(at_ % 5 + 1));
    // Weights cycle with period 7, and the gross weight is always 0.5 above the net. For example,
    // at_ 3 gives 13.375 and 13.875.
    if (name == "PESO")
        return db::Variant(10.0 + static_cast<double>(at_ % 7) * 1.125);
    if (name == "PESO_BRUTO")
        return db::Variant(10.5 + static_cast<double>(at_ % 7) * 1.125);
    if (name == "QTDE_LOTE")
        return db::Variant(std::int64_t{1});
    if (name == "QUANTIDADE")
        return db::Variant(std::int64_t{1 + at_ % 3});
    if (name == "CAIXA")
        return db::Variant(std::int64_t{7000000 + at_});
    return {};
}

db::Variant GeneratedLots::value(const std::string& field) const {
    // Lookup is case-insensitive here too. Production dates and origins alternate with at_ % 2,
    // lot numbers count up from 310, and every lot gets the same fixed slaughter date.
    const std::string name = db::toUpperAscii(field);
    if (name == "DATA_PRODUCAO")
        return db::Variant(db::DayNumber{day(2026, 11, 2) + at_ % 2});
    if (name == "NUMERO_LOTE")
        return db::Variant(std::int64_t{310 + at_});
    if (name == "DATA_ABATE")
        return db::Variant(db::DayNumber{day(2026, 11, 1)});
    if (name == "ORIGEM")
        return db::Variant(at_ % 2 ? "Própria" : "Terceiros");
    return {};
}

report::ReportLayout analyticLayout(GeneratedBoxes& boxes, GeneratedLots& lots) {
    const auto italic7 = arial(7, false, true);
    const auto plain7 = arial(7);
    report::ReportLayout l;

    l.pageHeader =
        band("header", 22,
             {
                 label("titulo", "Conferência de Expedição - Analítico", 60, 4, 136.5,
                       arial(14, true), kRight),
                 line(0, 12, 197.3),
                 label("", "Empresa:", 0, 14, 15, italic7, kRight),
                 label("", "Frigorífico Modelo S.A.", 16.9, 14, 100, italic7),
                 label("", "Emissão:", 100, 14, 22, italic7, kRight),
                 systemVariable(report::SystemVariable::PrintDateTime, 124.1, 14, 60, italic7),
             });

    // The groups are listed as order, product line, production date, matching GeneratedBoxes'
    // blocks of 32, 16 and 8. The production-date group has no header band, only its totals.
    report::Group order = group("pedido", "NUMERO_PEDIDO", orderHeader(boxes),
                                totals("pedido", "Total do Pedido:", 30, 5.8));
    // A short rule is put first in the order footer, above the order's sums that start at x 60.
    order.footer.components.insert(order.footer.components.begin(), line(60, 0.5, 50, 0.5));
    report::Group productLine = group("linha", "DESCRICAO_LINHA", lineHeader(),
                                      totals("linha", "Total da Linha:", 30, 8.2));
    report::Group labelDate =
        group("producao", "PRODUCAO", {}, totals("producao", "Total da Data Produção", 20, 7.1));
    l.groups = {order, productLine, labelDate};

    l.detail = band("detalhe", 3.44,
                    {
                        dbText("", "COD_PRODUTO", 0, 0, 6.9, plain7),
                        dbText("", "DESC_PRODUTO", 7.4, 0, 32.5, plain7),
                        dbText("", "PESO", 67.7, 0, 12.2, plain7, kRight, kWeight),
                        dbText("", "PESO_BRUTO", 80.7, 0, 14, plain7, kRight, kWeight),
                        dbText("", "QUANTIDADE", 102.7, 0, 6.4, plain7, kCentre),
                        dbText("", "CAIXA", 109, 0, 23, plain7, kRight),
                        dbText("", "PRODUCAO", 160.3, 0, 13.5, plain7, kCentre),
                    });

    // The sub-report reads its rows from lots through a raw pointer, so lots must outlive the
    // layout's use, as it does in analyticPages.
    auto lotReport = std::make_shared<report::SubReport>();
    lotReport->data = &lots;
    lotReport->title = band("lotes_titulo", 5,
                            {
                                label("", "Fecha Prod.", 0, 0, 20, arial(8)),
                                label("", "Lote", 22, 0, 15, arial(8), kRight),
                                label("", "Fecha Faena", 40, 0, 20, arial(8)),
                                label("", "Origem", 62, 0, 20, arial(8)),
                                line(0, 4.5, 90),
                            });
    lotReport->detail = band("lotes", 3.5,
                             {
                                 dbText("", "DATA_PRODUCAO", 0, 0, 20, plain7),
                                 dbText("", "NUMERO_LOTE", 22, 0, 15, plain7, kRight),
                                 dbText("", "DATA_ABATE", 40, 0, 20, plain7),
                                 dbText("", "ORIGEM", 62, 0, 20, plain7),
                             });

    // These are report-wide totals with an empty group name. A rule is inserted ahead of them, and
    // a second rule plus the lots sub-report are appended after.
    l.summary = totals("", "TOTAL", 30, 13.8);
    l.summary.heightFollowsContent = true;
    l.summary.components.insert(l.summary.components.begin(), line(0, 0.5, 197.3));
    l.summary.components.push_back(line(0, 5.5, 197.3));
    l.summary.components.push_back(subReport("ppSubReport1", 8, 197.3, lotReport));

    l.pageFooter =
        band("rodape", 8,
             {
                 line(0, 1, 197.3),
                 label("", "Vorda - Sistemas para frigoríficos", 0, 2.5, 70, italic7),
                 label("ppNomeUsuario", "Usuário: DEMO", 80, 2.5, 50, italic7),
                 systemVariable(report::SystemVariable::PageNofM, 150, 2.5, 47.3, italic7, kRight),
             });
    return l;
}

// Both sources live on the stack through report::generate, which the layout's captured reference
// and pointer require. Each page the callback receives is moved into the returned vector.
std::vector<report::Page> analyticPages(long long boxes) {
    GeneratedBoxes rows(boxes);
    GeneratedLots lots(12);
    report::ReportLayout layout = analyticLayout(rows, lots);
    std::vector<report::Page> pages;
    report::generate(layout, rows, {},
                     [&](report::Page&& page) { pages.push_back(std::move(page)); });
    return pages;
}

}  // namespace sample
