/*
 * Builds the two printed layouts of the shipping conference report as plain data: page setup, page
 * header, group bands, detail band, page footer and summary, each a list of named components
 * placed in millimetres from the left margin. A column table per layout drives both the detail
 * fields and the headings over them, and addSums and lineOver look those columns up by field name
 * to place totals and lines under them. headerTop, addFilters and addRange lay out a two-column
 * filter summary of captions and empty values. addOrderDetails places the order's data for either
 * layout, and lotSubReport and pageFooter are shared by both.
 */
#include "ShippingLayouts.h"

#include <QColor>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/report/Components.h"
#include "platform/report/PagePainter.h"

namespace shipping {

namespace {

using namespace report::build;
using report::Band;
using report::Component;
using report::FontSpec;
using report::HorizontalAlignment;

// 210 mm of paper less two margins of 6.35 mm gives 197.3, so lines of this width span the
// printable page; the x positions and widths below count from the left margin.
constexpr double kPageWidth = 197.3;  // A4 inside margins of 6.35 mm
// Display format of the two weight columns, PESO and PESO_BRUTO, and so of their totals, since
// addSums passes each column's format on.
const char* const kWeight = "#,0.000;-#,0.000";

// Gives a name to components built by helpers called here without one, such as line, sum and
// systemVariable.
Component named(std::string name, Component component) {
    component.name = std::move(name);
    return component;
}

// A text wider than its box would be cut: the box grows to the text, away from
// the side it is aligned to.
void fitText(Component& text) {
    // Both sides are micrometres. A right-aligned box 10000 wide holding text 12000 wide lacks
    // 2000: x moves left by 2000 and the width becomes 12000, so the right edge stays put; a
    // centred one moves left by 1000 and grows equally both ways; left-aligned text keeps x and
    // grows rightwards.
    const report::Micrometres missing = report::textWidth(text.text, text.font) - text.box.width;
    if (missing <= 0) {
        return;
    }
    if (text.alignment == kRight) {
        text.box.x -= missing;
    } else if (text.alignment == kCentre) {
        text.box.x -= missing / 2;
    }
    text.box.width += missing;
}

// Used for the parts that start invisible: the order region, the notes region and the order number
// of the break header.
Component hidden(Component component) {
    component.visible = false;
    return component;
}

// --- detail columns -------------------------------------------------------

// A column of a detail band and the heading over it in its group header. A
// heading of two lines wraps at the width of its column and stands centred; one
// of one line grows to its text, away from the side it is aligned to.
struct Column {
    // Component name of the detail field; the heading has its own in headingName.
    const char* name;
    // Data field printed in the column and looked up by columnOf.
    const char* field;
    // x of the column's left edge in millimetres; addSums and lineOver compute from it and from
    // width.
    double left;
    double width;
    HorizontalAlignment alignment;
    // Empty for no format; passed unchanged to the detail field and to the column's totals.
    const char* format;
    const char* headingName;
    const char* heading;
    // 1 lets the heading grow to its text; above 1 makes it a centred memo this many one-line
    // heights tall.
    int headingLines;
};

// Twelve columns of the analytic detail, listed by left edge; the piece count and the origin
// production headings take two lines.
const std::vector<Column> kAnalyticColumns = {
    {"txtCodProduto", "COD_PRODUTO", 0, 6.9, kLeft, "", "lblColProduto", "Prod.", 1},
    {"txtDescProduto", "DESC_PRODUTO", 7.4, 32.5, kLeft, "", "lblColDescricao", "Descrição", 1},
    {"ppDBText19", "VALIDADE", 40.2, 27.3, kRight, "", "ppLabel95", "Rastreabilidade - Abate", 1},
    {"txtPeso", "PESO", 67.7, 12.2, kRight, kWeight, "lblColPeso", "Peso", 1},
    {"txtPesoBruto", "PESO_BRUTO", 80.7, 14.0, kRight, kWeight, "lblColPesoBruto", "Peso Bruto", 1},
    {"txtQtdeLote", "QTDE_LOTE", 95.3, 7.1, kCentre, "", "lblColQtde", "Qtde.", 1},
    {"txtQuantidade", "QUANTIDADE", 102.7, 6.4, kCentre, "", "lblColPecas", "Nº Peças", 2},
    {"txtCaixa", "CAIXA", 109.0, 23.0, kRight, "", "lblColEtiqueta", "No. Etiqueta", 1},
    {"txtOrdemProducao", "ID_TABELA_PCP", 131.8, 14.3, kRight, "", "lblColOP", "O.P.", 1},
    {"txtProducaoOrigem", "PRODUCAO_ORIGEM", 146.6, 13.2, kRight, "", "lblColProducaoOrigem",
     "Produção Origem", 2},
    {"txtProducao", "PRODUCAO", 160.3, 13.5, kCentre, "", "lblColEmbalagem", "Embalagem", 1},
    {"txtMovimentacao", "MOVIMENTACAO", 174.4, 23.0, kRight, "", "lblColMovimentacao",
     "Movimentação", 1},
};

// Nine columns of the synthetic detail, with wider description and weight columns; only the origin
// production heading takes two lines.
const std::vector<Column> kSyntheticColumns = {
    {"txtCodProduto", "COD_PRODUTO", 0, 11.4, kRight, "", "lblColProduto", "Produto", 1},
    {"txtDescProduto", "DESC_PRODUTO", 12.4, 63.0, kLeft, "", "lblColDescricao", "Descrição", 1},
    {"ppDBText20", "VALIDADE", 76.2, 25.6, kRight, "", "ppLabel96", "Rastreabilidade - Abate", 1},
    {"txtPeso", "PESO", 102.9, 17.5, kRight, kWeight, "lblColPeso", "Peso", 1},
    {"txtPesoBruto", "PESO_BRUTO", 120.9, 19.6, kRight, kWeight, "lblColPesoBruto", "Peso Bruto",
     1},
    {"txtQtdeLote", "QTDE_LOTE", 141.6, 9.0, kRight, "", "lblColQtde", "Qtde.", 1},
    {"txtQuantidade", "QUANTIDADE", 151.6, 11.6, kRight, "", "lblColPecas", "Nº Peças", 1},
    {"txtProducaoOrigem", "PRODUCAO_ORIGEM", 167.7, 15.1, kRight, "", "lblColProducaoOrigem",
     "Produção Origem", 2},
    {"txtProducao", "PRODUCAO", 184.7, 12.7, kRight, "", "lblColEmbalagem", "Embalagem", 1},
};

// Where the totals start, right of their captions.
constexpr double kAnalyticSums = 63.5;
// The synthetic total captions run from 50 to 89.5 mm, 0.5 mm short of this, as the analytic ones
// run from 20 to 63 mm, 0.5 mm short of 63.5.
constexpr double kSyntheticSums = 90.0;

// The columns every total adds up.
const std::vector<std::string> kSummed = {"PESO", "PESO_BRUTO", "QTDE_LOTE", "QUANTIDADE"};

// A field absent from the table throws std::logic_error, so a mistyped name in kSummed or in a sum
// list stops the layout from being built at all instead of placing a total nowhere.
const Column& columnOf(const std::vector<Column>& columns, const std::string& field) {
    const auto it = std::find_if(columns.begin(), columns.end(),
                                 [&](const Column& c) { return field == c.field; });
    if (it == columns.end()) {
        throw std::logic_error("no column of " + field);
    }
    return *it;
}

// One data field per column, all in 7-point Arial at the same `top`, in table order.
Band detailBand(const std::vector<Column>& columns, double height, double top) {
    std::vector<Component> fields;
    for (const auto& c : columns) {
        fields.push_back(
            dbText(c.name, c.field, c.left, top, c.width, arial(7), c.alignment, c.format));
    }
    return band("detalhe", height, std::move(fields));
}

// The headings from `top`, between a line above and a line below them.
void addHeadings(std::vector<Component>& components, const std::vector<Column>& columns,
                 double top) {
    const FontSpec font = arial(7);
    components.push_back(named("linColunasTopo", line(0, top - 0.5, kPageWidth)));
    // bottom tracks the lowest heading edge in micrometres, since a two-line heading is taller
    // than the rest and a grown box keeps its height.
    report::Micrometres bottom = 0;
    for (const auto& c : columns) {
        Component heading =
            label(c.headingName, c.heading, c.left, top, c.width, font, c.alignment);
        if (c.headingLines > 1) {
            // Stacked words read best centred over their column.
            heading.kind = report::ComponentKind::Memo;
            heading.alignment = kCentre;
            // Height scales by the line count, so a two-line heading is twice the one-line label's
            // height and the memo wraps its words within the column's width.
            heading.box.height *= c.headingLines;
        } else {
            fitText(heading);
        }
        bottom = std::max(bottom, heading.box.y + heading.box.height);
        components.push_back(std::move(heading));
    }
    // bottom is in micrometres, so dividing by 1000 gives millimetres; the lower line stands 0.4
    // mm under the lowest heading.
    components.push_back(
        named("linColunasBase", line(0, static_cast<double>(bottom) / 1000.0 + 0.4, kPageWidth)));
}

// The sums of `fields` under their columns, restarting at `group` (empty: the
// whole report), named `prefix` and the field. A total outgrows the values it
// adds: a right-aligned sum reaches left to the summed column before it, the
// leftmost one to `from`.
void addSums(std::vector<Component>& components, const std::vector<Column>& columns,
             const std::vector<std::string>& fields, const std::string& group,
             const std::string& prefix, double from, double top, const FontSpec& font) {
    // For the analytic PESO column (67.7, 12.2, right-aligned) no summed column ends before 67.7,
    // so the total starts at from = 63.5 and is 16.4 wide; PESO_BRUTO at 80.7 finds PESO ending at
    // 79.9 and starts 0.3 mm after it, at 80.2, 14.5 wide. Every total ends where its column ends.
    for (const auto& field : fields) {
        const Column& c = columnOf(columns, field);
        double left = c.left;
        // Left- and centre-aligned columns keep their own box: the analytic QTDE_LOTE, centred,
        // sums from 95.3 over 7.1 mm.
        if (c.alignment == kRight) {
            left = from;
            // Only summed columns count, so a right-aligned total can reach over unsummed columns
            // to its left; the scan covers all of `fields`, so their order does not matter here.
            for (const auto& other : fields) {
                const Column& o = columnOf(columns, other);
                if (o.left + o.width <= c.left) {
                    left = std::max(left, o.left + o.width + 0.3);
                }
            }
        }
        // The total carries its column's format and alignment, so summed weights print like the
        // detail's weights.
        components.push_back(named(
            prefix + field,
            sum(field, group, left, top, c.left + c.width - left, font, c.format, c.alignment)));
    }
}

// A line over the columns from the first to the last of `fields`.
Component lineOver(const std::vector<Column>& columns, const std::vector<std::string>& fields,
                   double top) {
    // Takes the first field as leftmost and the last as rightmost, and `fields` must not be empty
    // for front() and back(); with kSummed in the analytic table the line runs from 67.7, PESO's
    // left edge, to 109.1, QUANTIDADE's right edge.
    const Column& first = columnOf(columns, fields.front());
    const Column& last = columnOf(columns, fields.back());
    return line(first.left, top, last.left + last.width - first.left, 0.5);
}

// --- the page header ------------------------------------------------------

// A caption and its value in the filter summary; a range has a start value, an
// "a" and an end value.
struct Filter {
    const char* captionName;
    const char* caption;
    const char* valueName;
    // Left null for a single value; a range sets toName and endName, and addFilters tests only
    // endName to tell them apart.
    const char* toName = nullptr;
    const char* endName = nullptr;
};

// Where the filter summary stands: its first row, where the values of each
// column start, and the row of the left column level with the first row of
// the right one.
struct SummaryPlace {
    double top;
    double leftValues;
    double rightValues;
    // Counted in rows of kSummaryRow: 1 starts the right column one row lower than the left one, 0
    // level with it.
    int rightFirstRow;
};

// Row pitch of the filter summary in millimetres: the eighth analytic left row starts 7 × 3.7 =
// 25.9 mm below the first.
constexpr double kSummaryRow = 3.7;
// x where the right column's captions start; the left values end 1 mm before it.
constexpr double kRightCaptions = 100.0;
// A range spans 14 + 4 + 14 = 32 mm: start value, the centred "a", end value.
constexpr double kRangeValue = 14.0;
constexpr double kRangeTo = 4.0;
// Shared by addBadge and by the width of the right filter values, which stop 0.5 mm short of the
// badge.
constexpr double kBadgeWidth = 14.6;

// Eight left rows of the analytic header; the synthetic list has seven, without O.P.
const std::vector<Filter> kAnalyticLeft = {
    {"lblFiltroEmpresa", "Empresa:", "ppLabel32"},   {"ppLabel26", "Região:", "ppLabel33"},
    {"lblFiltroRomaneio", "Romaneio:", "ppLabel40"}, {"lblFiltroPedido", "Pedido:", "ppLabel41"},
    {"lblFiltroAgente", "Agente:", "ppLabel42"},     {"lblFiltroCliente", "Cliente:", "ppLabel43"},
    {"lblFiltroProduto", "Produto:", "ppLabel44"},   {"lblFiltroOP", "O.P.:", "ppLabel128"},
};

// Produção, Data Etiqueta and Faturamento are ranges; Movimento is the fifth row, which headerTop
// also covers with a hidden range.
const std::vector<Filter> kAnalyticRight = {
    {"lblFiltroLinha", "Linha:", "ppLabel45"},
    {"lblFiltroCaixa", "Nº Caixa:", "ppLabel46"},
    {"lblFiltroProducao", "Produção:", "ppLabel47", "ppLabel60", "ppLabel57"},
    {"lblFiltroDataEtiqueta", "Data Etiqueta:", "ppLabel119", "ppLabel120", "ppLabel121"},
    {"lblFiltroMovimento", "Movimento:", "ppLabel48"},
    {"lblFiltroFaturamento", "Faturamento:", "ppLabel49", "ppLabel62", "ppLabel59"},
    {"lblFiltroUnidadeFabril", "Unid. Fabril:", "ppLabel50"},
};

const std::vector<Filter> kSyntheticLeft = {
    {"lblFiltroEmpresa", "Empresa:", "ppLabel65"},   {"ppLabel64", "Região:", "ppLabel66"},
    {"lblFiltroRomaneio", "Romaneio:", "ppLabel72"}, {"lblFiltroPedido", "Pedido:", "ppLabel73"},
    {"lblFiltroAgente", "Agente:", "ppLabel74"},     {"lblFiltroCliente", "Cliente:", "ppLabel75"},
    {"lblFiltroProduto", "Produto:", "ppLabel76"},
};

// Same captions as kAnalyticRight with other value names, so the movement row is again the fifth.
const std::vector<Filter> kSyntheticRight = {
    {"lblFiltroLinha", "Linha:", "ppLabel77"},
    {"lblFiltroCaixa", "Nº Caixa:", "ppLabel78"},
    {"lblFiltroProducao", "Produção:", "ppLabel79", "ppLabel92", "ppLabel89"},
    {"lblFiltroDataEtiqueta", "Data Etiqueta:", "ppLabel123", "ppLabel124", "ppLabel125"},
    {"lblFiltroMovimento", "Movimento:", "ppLabel80"},
    {"lblFiltroFaturamento", "Faturamento:", "ppLabel81", "ppLabel94", "ppLabel91"},
    {"lblFiltroUnidadeFabril", "Unid. Fabril:", "ppLabel82"},
};

// A range's start value, "a" and end value from `left`.
void addRange(std::vector<Component>& components, const char* startName, const char* toName,
              const char* endName, double left, double top) {
    const FontSpec font = arial(7, false, true);
    // Start at `left`, "a" at left + 14, end at left + 18; with the right values at 124.1 a range
    // ends at 156.1.
    components.push_back(label(startName, "", left, top, kRangeValue, font));
    components.push_back(label(toName, "a", left + kRangeValue, top, kRangeTo, font, kCentre));
    components.push_back(label(endName, "", left + kRangeValue + kRangeTo, top, kRangeValue, font));
}

// One column of the filter summary: right-aligned captions ending before the
// values at `values`; the values are filled at print time.
void addFilters(std::vector<Component>& components, const std::vector<Filter>& filters,
                double captionsLeft, double values, double valuesWidth, double top) {
    const FontSpec font = arial(7, false, true);
    for (std::size_t row = 0; row < filters.size(); ++row) {
        const Filter& f = filters[row];
        // Row n stands n × 3.7 mm below `top`: with top 16.4 the fourth row starts at 27.5.
        const double y = top + static_cast<double>(row) * kSummaryRow;
        // The caption width leaves 0.5 mm before the values: left captions from 0 with values at
        // 16.9 are 16.4 wide.
        components.push_back(label(f.captionName, f.caption, captionsLeft, y,
                                   values - 0.5 - captionsLeft, font, kRight));
        // A filter is a range only when it names an end component.
        if (f.endName) {
            addRange(components, f.valueName, f.toName, f.endName, values, y);
        } else {
            components.push_back(label(f.valueName, "", values, y, valuesWidth, font));
        }
    }
}

// Component names and title text that differ between the two layouts' headers.
struct HeaderParts {
    const char* image;
    const char* title;
    const char* titleText;
    const char* shape;
    const char* badge;
};

// Logo, title and the line under them; the filter summary; the hidden second
// movement range on the movement row.
std::vector<Component> headerTop(const HeaderParts& parts, const std::vector<Filter>& left,
                                 const std::vector<Filter>& right, const SummaryPlace& place) {
    std::vector<Component> c = {
        image(parts.image, 0, 0, 36.5, 13.2, false),
        label(parts.title, parts.titleText, 40, 4.5, kPageWidth - 40, arial(14, true), kRight),
        named("linCabecalho", line(0, 14.2, kPageWidth, 0.75)),
    };
    // Left values run to 1 mm before the right captions: 100 − 1 − 16.9 = 82.1 mm wide in the
    // analytic header.
    addFilters(c, left, 0, place.leftValues, kRightCaptions - 1 - place.leftValues, place.top);
    // Analytic: 16.4 + 1 × 3.7 = 20.1, one row under the left column's start; synthetic: 17.2,
    // level with it. The right values at 124.1 get 197.3 − 14.6 − 0.5 − 124.1 = 58.1 mm.
    const double rightTop = place.top + place.rightFirstRow * kSummaryRow;
    // The right values end clear of the code badge, which may stand beside them.
    addFilters(c, right, kRightCaptions, place.rightValues,
               kPageWidth - kBadgeWidth - 0.5 - place.rightValues, rightTop);
    // The fifth right row is Movimento in both right lists, so this range lies over that row's
    // value: 20.1 + 4 × 3.7 = 34.9 mm in the analytic header.
    const double movementRow = rightTop + 4 * kSummaryRow;
    addRange(c, "lblMovimentoInicio", "lblMovimentoA", "lblMovimentoFim", place.rightValues,
             movementRow);
    // The last three components are the range just added; this must directly follow addRange, or
    // other components would be hidden instead.
    for (auto it = c.end() - 3; it != c.end(); ++it) {
        it->visible = false;
    }
    return c;
}

// The report code on a light grey plate at the right edge.
void addBadge(std::vector<Component>& components, const HeaderParts& parts, double top) {
    constexpr double width = kBadgeWidth;
    constexpr double height = 5.0;
    const FontSpec font = arial(9, true);
    // The plate sits against the right margin, from 182.7 to 197.3 mm.
    Component plate = shape(parts.shape, kPageWidth - width, top, width, height,
                            QColor::fromRgb(0xD7, 0xD7, 0xD7));
    // The code ends 0.6 mm inside the plate's right edge.
    Component code =
        label(parts.badge, "VEZ087", kPageWidth - width, top, width - 0.6, font, kRight);
    // Centres the label vertically: it keeps its own height and moves down by half of what the
    // plate has more.
    code.box.y += (plate.box.height - code.box.height) / 2;
    components.push_back(std::move(plate));
    components.push_back(std::move(code));
}

// --- the order's data -------------------------------------------------------

// The component names and the agent's field of the order's data, as the
// analytic order header and the synthetic order region print it.
struct OrderNames {
    const char* clientCode;
    const char* clientName;
    const char* agentCode;
    const char* agentName;
    const char* driverCode;
    const char* driverName;
    const char* plate;
    const char* container;
    const char* agentField;
    const char* noteCaption;
    const char* note;
};

// x where order values start, with captions ending 0.5 mm before it; a coded row then has the code
// over 15 mm, a centred dash over 3 mm and the description from 40.5 mm to `right`.
constexpr double kOrderValues = 22.5;

// "Cliente:", "Agente:", "Motorista:", "Placa:"/"Container:" and the note from
// `top`, a row every `step`, descriptions ending at `right`.
void addOrderDetails(std::vector<Component>& c, const OrderNames& n, double top, double step,
                     double right) {
    const FontSpec bold = arial(9, true);
    // The three coded rows share one shape; only the agent's name field comes from the caller,
    // since the two layouts spell that field differently.
    struct Coded {
        const char* caption;
        const char* captionName;
        const char* codeName;
        const char* codeField;
        const char* dashName;
        const char* nameName;
        const char* nameField;
    };
    const Coded rows[] = {
        {"Cliente:", "lblCliente", n.clientCode, "CODIGO_CLIENTE", "lblClienteTraco", n.clientName,
         "RAZAO_CLIENTE"},
        {"Agente:", "lblAgente", n.agentCode, "CODIGO_AGENTE", "lblAgenteTraco", n.agentName,
         n.agentField},
        {"Motorista:", "lblMotorista", n.driverCode, "CODIGO_MOTORISTA", "lblMotoristaTraco",
         n.driverName, "MOTORISTA"},
    };
    // With the analytic top 5.9 and step 4.4 the coded rows start at 5.9, 10.3 and 14.7, Placa at
    // 19.1 and the note at 23.5.
    double y = top;
    for (const Coded& row : rows) {
        c.push_back(label(row.captionName, row.caption, 0, y, kOrderValues - 0.5, bold));
        c.push_back(dbText(row.codeName, row.codeField, kOrderValues, y, 15, bold));
        c.push_back(label(row.dashName, "-", kOrderValues + 15, y, 3, bold, kCentre));
        c.push_back(dbText(row.nameName, row.nameField, kOrderValues + 18, y,
                           right - kOrderValues - 18, bold));
        y += step;
    }
    // Plate and container share the row after the coded rows, at fixed x positions that do not
    // follow `right`.
    c.push_back(label("lblPlaca", "Placa:", 0, y, kOrderValues - 0.5, bold));
    c.push_back(dbText(n.plate, "PLACA", kOrderValues, y, 25, bold));
    c.push_back(label("lblContainer", "Container:", 50, y, 20, bold));
    c.push_back(dbText(n.container, "NUMERO_CONTAINER", 70.5, y, 40, bold));
    y += step;
    c.push_back(label(n.noteCaption, "Observação:", 0, y, kOrderValues - 0.5, bold));
    // The note is a data memo in regular 9 point, the only value here not in bold, running to
    // `right`.
    c.push_back(dbMemo(n.note, "OBSERVACAO", kOrderValues, y, right - kOrderValues, arial(9)));
}

// --- footer and summary parts -------------------------------------------------

Band pageFooter(const char* userName) {
    // userName names the user label so each layout's footer gets its own; the page n of m field is
    // right-aligned over the last 47.3 mm, up to the page edge.
    const FontSpec font = arial(7);
    return band("rodape", 7.0,
                {
                    named("linRodape", line(0, 1.0, kPageWidth, 0.75)),
                    label("lblFabricante", "Vorda - Sistemas para frigoríficos", 0, 2.0, 60, font),
                    label(userName, "Usuário:", 62, 2.0, 60, font),
                    named("varDataImpressao",
                          systemVariable(report::SystemVariable::PrintDate, 124, 2.0, 24, font)),
                    named("varPagina", systemVariable(report::SystemVariable::PageNofM, 150, 2.0,
                                                      kPageWidth - 150, font, kRight)),
                });
}

// The slaughter lots of the report's boxes, on rows the report run sets.
Component lotSubReport(const std::string& name, double top) {
    // Title and detail share the x positions 0, 21, 40 and 62 mm, so each heading stands over its
    // field.
    const FontSpec plain8 = arial(8);
    const FontSpec plain7 = arial(7);
    // Moved into subReport below, so this function keeps no reference to it.
    auto lots = std::make_shared<report::SubReport>();
    lots->title = band("lotesTitulo", 4.8,
                       {
                           label("lblFechaProd", "Fecha Prod.", 0, 0.3, 20, plain8),
                           label("lblLote", "Lote", 21, 0.3, 16, plain8, kRight),
                           label("lblFechaFaena", "Fecha Faena", 40, 0.3, 20, plain8),
                           label("lblOrigem", "Origem", 62, 0.3, 40, plain8),
                           named("linLotes", line(0, 4.0, 102, 0.5)),
                       });
    lots->detail = band("lotesDetalhe", 3.44,
                        {
                            dbText("txtDataProducao", "data_producao", 0, 0.3, 20, plain7),
                            dbText("txtNumeroLote", "numero_lote", 21, 0.3, 16, plain7, kRight),
                            dbText("txtDataAbate", "data_abate", 40, 0.3, 20, plain7),
                            dbText("txtOrigem", "origem", 62, 0.3, 40, plain7),
                        });
    lots->summary =
        band("lotesSumario", 5.0,
             {
                 label("lblVencimentoDesde", "Fecha vencimiento desde:.", 0, 1.0, 35, plain8),
                 dbText("txtMenorValidade", "menor_data_validade", 35.5, 1.0, 20, plain8),
                 label("lblVencimentoAte", "hasta:", 56, 1.0, 9, plain8),
                 dbText("txtMaiorValidade", "maior_data_validade", 65.5, 1.0, 20, plain8),
             });
    // Spans the printable width at `top` in its parent band.
    return subReport(name, top, kPageWidth, std::move(lots));
}

// A4 portrait, margins of 6.35 mm, the default printer and bin.
report::PageSetup a4() {
    report::PageSetup page;
    // Sizes are stored as micrometres via fromMillimetres; these margins leave the 197.3 mm that
    // kPageWidth relies on.
    page.paper = {report::fromMillimetres(210), report::fromMillimetres(297)};
    page.orientation = report::Orientation::Portrait;
    page.topMargin = page.bottomMargin = report::fromMillimetres(6.35);
    page.leftMargin = page.rightMargin = report::fromMillimetres(6.35);
    page.printerName.clear();
    page.bin.clear();
    return page;
}

}  // namespace

// Fills page, header, groups, detail, footer and summary; groups are pushed in the order 1, 2, 7,
// 5.
report::ReportLayout analyticLayout() {
    const auto& columns = kAnalyticColumns;
    report::ReportLayout l;
    l.page = a4();

    const HeaderParts parts{"ppImage1", "ppLabel2", "Conferência de Expedição - Analítico",
                            "ppShape13", "ppLabel27"};
    std::vector<Component> header =
        headerTop(parts, kAnalyticLeft, kAnalyticRight, {16.4, 16.9, 124.1, 1});
    // The last filter rows start at 42.3 in both columns, so the badge at 46.4 stands below them
    // and, 5 mm tall, ends at 51.4, inside the 52.388 mm band.
    addBadge(header, parts, 46.4);
    l.pageHeader = band("ppHeaderBand1", 52.388, std::move(header));

    // Group 1: the order.
    const FontSpec bold9 = arial(9, true);
    const FontSpec bold7 = arial(7, true);
    std::vector<Component> order = {
        named("linPedido", line(0, 0.5, kPageWidth, 0.75)),
        label("lblRomaneio", "Romaneio:", 0, 1.5, kOrderValues - 0.5, bold9),
        dbText("txtNumeroRomaneio", "NUMERO_ROMANEIO", kOrderValues, 1.5, 20, bold9),
        label("lblPedido", "Pedido:", 45, 1.5, 14, bold9),
        dbText("txtNumeroPedido", "NUMERO_PEDIDO", 59.5, 1.5, 22, bold9),
        label("lblDataPedido", "Data do Pedido:", 85, 1.5, 27, bold9),
        dbText("txtDataPedido", "DATA_PEDIDO", 112.5, 1.5, 30, bold9),
    };
    // Rows start one step under the Romaneio row: 1.5 + 4.4.
    addOrderDetails(order,
                    {"txtCodigoCliente", "txtRazaoCliente", "txtCodigoAgente", "txtDescricaoAgente",
                     "txtCodigoMotorista", "txtMotorista", "txtPlaca", "txtNumeroContainer",
                     "Descrição_Agente", "ppLabel24", "ppDBMemo1"},
                    1.5 + 4.4, 4.4, kPageWidth);
    std::vector<Component> orderTotals = {
        named("linTotalPedido", lineOver(columns, kSummed, 0.4)),
        label("lblTotalPedido", "Total do Pedido:", 20, 1.0, 43, bold7, kRight),
    };
    // These totals restart at each new order, because they reset on ppGroup1.
    addSums(orderTotals, columns, kSummed, "ppGroup1", "somaPedido_", kAnalyticSums, 1.0, bold7);
    l.groups.push_back(group("ppGroup1", "NUMERO_PEDIDO",
                             band("ppGroupHeaderBand1", 30.956, std::move(order), true),
                             band("ppGroupFooterBand1", 5.821, std::move(orderTotals), true)));

    // Group 2: the product line, with the column headings.
    std::vector<Component> productLine = {
        label("lblLinha", "Linha:", 0, 1.5, 11, arial(9, false, true)),
        dbText("txtCodigoLinha", "CODIGO_LINHA", 11.5, 1.5, 10, arial(9, true, true)),
        label("lblLinhaTraco", "-", 21.5, 1.5, 3, arial(9, true, true), kCentre),
        dbText("txtDescricaoLinha", "DESCRICAO_LINHA", 24.5, 1.5, 120, arial(9, true, true)),
    };
    // The column headings stand in this group's header at 6.5 mm, under the product line row at
    // 1.5 mm.
    addHeadings(productLine, columns, 6.5);
    std::vector<Component> lineTotals = {
        label("lblTotalLinha", "Total da Linha:", 20, 1.5, 43, bold7, kRight),
    };
    addSums(lineTotals, columns, kSummed, "ppGroup2", "somaLinha_", kAnalyticSums, 1.5, bold7);
    l.groups.push_back(group("ppGroup2", "DESCRICAO_LINHA",
                             band("ppGroupHeaderBand2", 13.229, std::move(productLine)),
                             band("ppGroupFooterBand2", 8.202, std::move(lineTotals))));

    // Group 7: the product, printing nothing.
    l.groups.push_back(group("ppGroup7", "COD_PRODUTO", band("ppGroupHeaderBand7", 0, {}),
                             band("ppGroupFooterBand7", 0, {})));

    // Group 5: the label date.
    std::vector<Component> dateTotals = {
        label("lblTotalProducao", "Total da Data Produção", 20, 1.0, 43, bold7, kRight),
    };
    // Totals restart on PRODUCAO; the header band has no height, so only the footer takes room.
    addSums(dateTotals, columns, kSummed, "ppGroup5", "somaProducao_", kAnalyticSums, 1.0, bold7);
    l.groups.push_back(group("ppGroup5", "PRODUCAO", band("ppGroupHeaderBand5", 0, {}),
                             band("ppGroupFooterBand5", 7.144, std::move(dateTotals))));

    // Rows 3.44 mm high with their fields 0.3 mm down.
    l.detail = detailBand(columns, 3.44, 0.3);
    l.pageFooter = pageFooter("ppNomeUsuario");

    std::vector<Component> summary = {
        named("linTotalTopo", line(0, 0.5, kPageWidth, 0.75)),
        label("lblTotal", "TOTAL", 20, 1.5, 43, bold7, kRight),
    };
    addSums(summary, columns, kSummed, "", "somaTotal_", kAnalyticSums, 1.5, bold7);
    summary.push_back(named("linTotalBase", line(0, 5.0, kPageWidth, 0.75)));
    // The lot list starts at 7 mm, 2 mm below the lower total line at 5.0.
    summary.push_back(lotSubReport("ppSubReport1", 7.0));
    l.summary = band("sumario", 13.758, std::move(summary), true);
    return l;
}

// Built like the analytic layout, with nine columns, two groups, a hidden order region in the
// header and a hidden notes region in the summary.
report::ReportLayout syntheticLayout() {
    const auto& columns = kSyntheticColumns;
    report::ReportLayout l;
    l.page = a4();

    const HeaderParts parts{"ppImage2", "ppLabel1", "Conferência de Expedição - Sintético",
                            "ppShape1", "ppLabel144"};
    std::vector<Component> header =
        headerTop(parts, kSyntheticLeft, kSyntheticRight, {17.2, 17.2, 123.3, 0});
    // Beside the last rows of the summary: the header without the order's data
    // ends with the summary.
    addBadge(header, parts, 37.9);
    // The order's data, for a report of one order.
    std::vector<Component> orderData;
    // Positions are inside the region: coded rows at 1, 5 and 9, Placa at 13 and the note at 17,
    // descriptions ending at 180 mm.
    addOrderDetails(
        orderData,
        {"ppDBText31", "ppDBText32", "ppDBText34", "ppDBText33", "ppDBText35", "ppDBText36",
         "ppDBText37", "ppDBText38", "DESCRIÇÃO_AGENTE", "ppLabel141", "ppDBMemo2"},
        1.0, 4.0, 180.0);
    // The region runs from 42.598 over 25.4 mm, ending at 67.998, the height given to the header
    // band below.
    header.push_back(hidden(region("ppRegion1", 42.598, kPageWidth, 25.4, std::move(orderData))));
    // The report run moves the region and sets the band's height for a report
    // with or without the order's data; the band grows with a longer note.
    l.pageHeader = band("ppHeaderBand2", 67.998, std::move(header));

    // Group 4: the chosen break, product line or order, with the column headings.
    const FontSpec bold9 = arial(9, true);
    const FontSpec bold8 = arial(8, true);
    const FontSpec bold7 = arial(7, true);
    // The line code and the hidden order number share x 13.5 and y 1.5 on the break row.
    std::vector<Component> breakHeader = {
        label("lblQuebra0", "Linha:", 0, 1.5, 13, arial(9)),
        dbText("ppDBText25", "CODIGO_LINHA", 13.5, 1.5, 12, bold9),
        label("ppLabel35", "-", 25.5, 1.5, 3, bold9, kCentre),
        dbText("ppDBText26", "DESCRICAO_LINHA", 28.5, 1.5, 120, bold9),
        hidden(dbText("txtPedidoQuebra", "NUMERO_PEDIDO", 13.5, 1.5, 30, bold9)),
    };
    // Headings at 6.3 mm under the break row.
    addHeadings(breakHeader, columns, 6.3);
    std::vector<Component> breakTotals = {
        named("linTotalQuebra", lineOver(columns, kSummed, 0.5)),
        label("lblTotalQuebra", "Total da Linha:", 50, 1.3, 39.5, bold8, kRight),
    };
    // QTDE_LOTE, right-aligned at 141.6, finds PESO_BRUTO ending at 140.5, so its total starts at
    // 140.8 and is 9.8 wide.
    addSums(breakTotals, columns, kSummed, "ppGroup4", "somaQuebra_", kSyntheticSums, 1.3, bold8);
    l.groups.push_back(group("ppGroup4", "QUEBRA_REL",
                             band("ppGroupHeaderBand4", 12.7, std::move(breakHeader), true),
                             band("ppGroupFooterBand4", 7.061, std::move(breakTotals))));

    // Group 3: the product's totals, each under a line of its column's width.
    std::vector<Component> productTotals;
    // Each summed column gets a line of its own width at 0.5 mm, where the other footers draw one
    // line across all four.
    for (const auto& field : kSummed) {
        const Column& c = columnOf(columns, field);
        productTotals.push_back(named("linProduto_" + field, line(c.left, 0.5, c.width, 0.5)));
    }
    addSums(productTotals, columns, kSummed, "ppGroup3", "somaProduto_", kSyntheticSums, 1.2,
            bold7);
    l.groups.push_back(group("ppGroup3", "COD_PRODUTO", band("ppGroupHeaderBand3", 0, {}),
                             band("ppGroupFooterBand3", 6.879, std::move(productTotals))));

    // Taller rows than the analytic detail: 3.969 mm, fields 0.5 mm down.
    l.detail = detailBand(columns, 3.969, 0.5);
    l.pageFooter = pageFooter("ppNomeUsuario1");

    // The grand totals, the manifest's notes and the slaughter lots below them.
    std::vector<Component> summary = {
        named("linTotalTopo", line(0, 0.5, kPageWidth, 0.75)),
        label("lblTotal", "TOTAL", 50, 1.5, 39.5, bold8, kRight),
    };
    // Same four fields as kSummed in another order; each total's place comes from column
    // positions, so the order changes only the order of components in the band.
    addSums(summary, columns, {"QTDE_LOTE", "PESO", "PESO_BRUTO", "QUANTIDADE"}, "", "somaTotal_",
            kSyntheticSums, 1.5, bold8);
    summary.push_back(named("linTotalBase", line(0, 5.5, kPageWidth, 0.75)));
    // An empty label made a stretching memo, so a long note grows downward; it starts at 23, 0.5
    // mm after the 22.5 mm caption.
    Component notes = label("ppMemoObservacaoResumo", "", 23, 0.5, kPageWidth - 23, arial(9));
    notes.kind = report::ComponentKind::Memo;
    notes.stretch = true;
    summary.push_back(hidden(region(
        "ppRegion2", 13.229, kPageWidth, 5.0,
        {label("ppLabel142", "Observação:", 0, 0.5, 22.5, arial(9, true)), std::move(notes)})));
    // The lot list starts at 13.229 + 5.0 + 1.5 = 19.729, 1.5 mm under the notes region, and is
    // passed through below() with that region's name.
    summary.push_back(below("ppRegion2", lotSubReport("ppSubReport2", 13.229 + 5.0 + 1.5)));
    l.summary = band("sumario", 27.781, std::move(summary), true);
    return l;
}

}  // namespace shipping
