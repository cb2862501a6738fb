/*
 * Lays out the shipping report's filter window and its product line picker as definitions built on
 * the report and single-form bases. Small helpers make each piece of a filter row, so every row of
 * the same kind gets identical widths, kinds and parents. TCF_RExpedicao holds only the layout.
 * F_RExpedicaoV2 inherits it, inserts further rows next to inherited ones, hides the old
 * print-type group, adds its own controls and binds the events, and siLang_F_RExpedicaoV2
 * translates what V2 shows. TCF_RExpedicaoLinhas and F_RExpedicaoLinhas split the picker the same
 * way, with the layout first and the bindings in the heir.
 */
#include "ShippingForms.h"

namespace formsdata {

using ui::ComponentDefinition;
using ui::ComponentKind;

namespace {

// The pieces of a filter row: its check box in a column of its own, the value
// controls, the look-up button and the description.
constexpr int kCheckColumn = 156;

// A row inside pnlFiltros that holds one filter. `before` names a component already in the
// inherited layout (rowRomaneio, rowCliente, rowProducao, rowMovimento or rgTipoImpressao in
// F_RExpedicaoV2), and the builder places the new row by it. The empty default names none, which
// is what every row of TCF_RExpedicao uses.
ComponentDefinition row(const char* name, const char* before = "") {
    return {.name = name, .kind = ComponentKind::Row, .parent = "pnlFiltros", .before = before};
}

// The row's check box is kCheckColumn pixels wide, so the value controls of every row start at the
// same x. Rows without a check box (rowEmpresa, pnlBottomRow) use a label of the same width to
// keep that alignment.
ComponentDefinition check(const char* name, const char* parent, const char* caption) {
    return {.name = name,
            .kind = ComponentKind::CheckBox,
            .parent = parent,
            .caption = caption,
            .width = kCheckColumn};
}

// A 70-pixel TNumEdit for a numeric code, made as a Custom component because its class is given by
// name rather than by a kind. Each of these (nEdit1 to nEdit7) gets its own exit and key-down
// handler in F_RExpedicaoV2.
ComponentDefinition code(const char* name, const char* parent) {
    return {.name = name,
            .kind = ComponentKind::Custom,
            .parent = parent,
            .width = 70,
            .className = "TNumEdit"};
}

// The 24 by 22 look-up button with the Search glyph. The hint defaults to empty: B_Regiao,
// B_Agente and b_Op are made without one, and siLang_F_RExpedicaoV2 accordingly has hint rows only
// for the other five buttons.
ComponentDefinition lookupButton(const char* name, const char* parent, const char* hint = "") {
    return {.name = name,
            .kind = ComponentKind::SpeedButton,
            .parent = parent,
            .hint = hint,
            .width = 24,
            .height = 22,
            .glyph = "Search"};
}

// A bold label with no caption, closing each code row after its look-up button.
ComponentDefinition description(const char* name, const char* parent) {
    return {.name = name, .kind = ComponentKind::Label, .parent = parent, .bold = true};
}

// A plain edit whose width is set per row: 200 for the lines, 150 for the box number, 38 for the
// plant unit and 273 for the report name.
ComponentDefinition text(const char* name, const char* parent, int width) {
    return {.name = name, .kind = ComponentKind::Edit, .parent = parent, .width = width};
}

// The "a" labels between two dates keep the default width of 0, while Label9 and Label13 take
// kCheckColumn so they stand in for a row's check box.
ComponentDefinition label(const char* name, const char* parent, const char* caption,
                          int width = 0) {
    return {.name = name,
            .kind = ComponentKind::Label,
            .parent = parent,
            .caption = caption,
            .width = width};
}

// A date control whose width follows its kind: the default DateEdit is 110 wide and any other kind
// 150. So date("FerloxDateTimeEdit3", "rowMovimento", ComponentKind::DateTimeEdit) gets 150, while
// the production, packing and invoicing dates get 110.
ComponentDefinition date(const char* name, const char* parent,
                         ComponentKind kind = ComponentKind::DateEdit) {
    return {.name = name,
            .kind = kind,
            .parent = parent,
            .width = kind == ComponentKind::DateEdit ? 110 : 150};
}

}  // namespace

// The layout-only base of the shipping report. It inherits the report base's tool bar and adds
// pnlFiltros, with eight filter rows and a two-column print-type group, and it binds nothing.
const ui::FormDefinition& TCF_RExpedicao() {
    // Designated initializers must follow the declaration order of FormDefinition, so fields can
    // be skipped (this one sets no properties) but not reordered. The four code rows share one
    // shape: check box, code edit, look-up button, description. Linhas swaps the code edit for a
    // text edit and has no description, Caixa has only a text edit, and the two date rows put an
    // "a" label between a start date and an end date.
    static const ui::FormDefinition definition = {
        .inherits = &F_Print_Form5(),
        .name = "CF_RExpedicao",
        .caption = "Relatório de Expedição",
        .clientWidth = 502,
        .clientHeight = 620,
        .components =
            {
                {.name = "pnlFiltros", .kind = ComponentKind::Panel, .margin = 8},
                row("rowRomaneio"),
                check("cbRomaneio", "rowRomaneio", "Romaneio"),
                code("nEdit1", "rowRomaneio"),
                lookupButton("B_Romaneio", "rowRomaneio", "Pesquisa Romaneios"),
                description("Label1", "rowRomaneio"),
                row("rowPedido"),
                check("cbPedido", "rowPedido", "Pedido"),
                code("nEdit2", "rowPedido"),
                lookupButton("B_Pedido", "rowPedido", "Pesquisa Pedidos"),
                description("Label2", "rowPedido"),
                row("rowCliente"),
                check("cbCliente", "rowCliente", "Cliente"),
                code("nEdit4", "rowCliente"),
                lookupButton("B_Cliente", "rowCliente", "Pesquisa Clientes"),
                description("Label6", "rowCliente"),
                row("rowProduto"),
                check("cbProduto", "rowProduto", "Produto"),
                code("nEdit3", "rowProduto"),
                lookupButton("B_Produto", "rowProduto", "Pesquisa Produtos"),
                description("Label3", "rowProduto"),
                row("rowLinhas"),
                check("cbLinhas", "rowLinhas", "Linhas"),
                text("sEdit1", "rowLinhas", 200),
                lookupButton("B_Linhas", "rowLinhas", "Busca Linhas"),
                row("rowCaixa"),
                check("cbCaixa", "rowCaixa", "No. Caixa"),
                text("sEdit4", "rowCaixa", 150),
                row("rowProducao"),
                check("cbProducao", "rowProducao", "Produção"),
                date("FerloxDateTimeEdit1", "rowProducao"),
                label("Label4", "rowProducao", "a"),
                date("FerloxDateTimeEdit2", "rowProducao"),
                row("rowMovimento"),
                check("cbMovimento", "rowMovimento", "Movimento"),
                date("FerloxDateTimeEdit3", "rowMovimento", ComponentKind::DateTimeEdit),
                label("Label5", "rowMovimento", "a"),
                date("FerloxDateTimeEdit4", "rowMovimento", ComponentKind::DateTimeEdit),
                {.name = "rgTipoImpressao",
                 .kind = ComponentKind::RadioGroup,
                 .parent = "pnlFiltros",
                 .caption = "Tipo de Impressão",
                 .items = {"Analítico", "Sintético"},
                 .columns = 2},
            },
        .bindings = {},
    };
    // Returns the function-local static, built once on the first call; F_RExpedicaoV2 keeps its
    // address as its base.
    return definition;
}

// The shipping report form in use. It inherits TCF_RExpedicao and inserts rows named against
// inherited ones: company and region against rowRomaneio, agent against rowCliente, production
// order against rowProducao, packing against rowMovimento, and invoicing and plant unit against
// rgTipoImpressao. It then adds two print options, a new print-type group, a break-by group and a
// bottom panel for the report name.
const ui::FormDefinition& F_RExpedicaoV2() {
    // B_Visualiza and B_Imprime both run B_ImprimeClick. Most filter check boxes share
    // cbRomaneioClick, while cbAgente, cbRegiao and cbOp have handlers of their own. rdgQuebra
    // shares rgTipoImpressaoNovoClick, and rgTipoImpressaoNovo is bound twice, on click and on
    // change. The properties hide the inherited rgTipoImpressao, so only rgTipoImpressaoNovo, with
    // the same two items, is shown. Label9 and Label13 are kCheckColumn wide, so the combo box and
    // the name edit line up with the filter values above them.
    static const ui::FormDefinition definition = {
        .inherits = &TCF_RExpedicao(),
        .name = "F_RExpedicaoV2",
        .caption = "Relatório de Expedição",
        .clientWidth = 502,
        .clientHeight = 620,
        .components =
            {
                row("rowEmpresa", "rowRomaneio"),
                label("Label9", "rowEmpresa", "Empresa", kCheckColumn),
                {.name = "DBLookupComboBox1",
                 .kind = ComponentKind::ComboBox,
                 .parent = "rowEmpresa",
                 .width = 320},
                row("rowRegiao", "rowRomaneio"),
                check("cbRegiao", "rowRegiao", "Região"),
                code("nEdit6", "rowRegiao"),
                lookupButton("B_Regiao", "rowRegiao"),
                description("Label10", "rowRegiao"),
                row("rowAgente", "rowCliente"),
                check("cbAgente", "rowAgente", "Agente"),
                code("nEdit5", "rowAgente"),
                lookupButton("B_Agente", "rowAgente"),
                description("Label8", "rowAgente"),
                row("rowOp", "rowProducao"),
                check("cbOp", "rowOp", "Ordem de Produção"),
                code("nEdit7", "rowOp"),
                lookupButton("b_Op", "rowOp"),
                description("Label12", "rowOp"),
                row("rowEtiqueta", "rowMovimento"),
                check("CbEtiqueta", "rowEtiqueta", "Embalagem"),
                date("cxDateEtiquetaInicial", "rowEtiqueta"),
                label("Label7", "rowEtiqueta", "a"),
                date("cxDateEtiquetaFinal", "rowEtiqueta"),
                row("rowFaturamento", "rgTipoImpressao"),
                check("cbFaturamento", "rowFaturamento", "Faturamento"),
                date("FerloxDateTimeEdit5", "rowFaturamento"),
                label("Label11", "rowFaturamento", "a"),
                date("FerloxDateTimeEdit6", "rowFaturamento"),
                row("rowUnidadeFabril", "rgTipoImpressao"),
                check("cbUnidadeFabril", "rowUnidadeFabril", "Unid. Fabril"),
                text("sEdit2", "rowUnidadeFabril", 38),
                {.name = "CheckBox1",
                 .kind = ComponentKind::CheckBox,
                 .parent = "pnlFiltros",
                 .caption = "Imprimir Observação nos Pedidos"},
                {.name = "cbCodRastreabilidade",
                 .kind = ComponentKind::CheckBox,
                 .parent = "pnlFiltros",
                 .caption = "Imprimir Código de Rastreabilidade"},
                {.name = "rgTipoImpressaoNovo",
                 .kind = ComponentKind::RadioGroup,
                 .parent = "pnlFiltros",
                 .caption = "Tipo de Impressão",
                 .items = {"Analítico", "Sintético"},
                 .columns = 2},
                {.name = "rdgQuebra",
                 .kind = ComponentKind::RadioGroup,
                 .parent = "pnlFiltros",
                 .caption = "Quebra por",
                 .items = {"Linha", "Pedido"},
                 .columns = 2},
                {.name = "pnlBottom", .kind = ComponentKind::Panel, .height = 50},
                {.name = "pnlBottomRow",
                 .kind = ComponentKind::Row,
                 .parent = "pnlBottom",
                 .margin = 8},
                label("Label13", "pnlBottomRow", "Nome Relatório", kCheckColumn),
                text("EdtNomeRelatorio", "pnlBottomRow", 273),
                {.name = "pnlBottomRest", .kind = ComponentKind::Stretch, .parent = "pnlBottom"},
            },
        .bindings =
            {
                {"", "OnShow", "FormShow"},
                {"", "OnClose", "FormClose"},
                {"B_Visualiza", "OnClick", "B_ImprimeClick"},
                {"B_Imprime", "OnClick", "B_ImprimeClick"},
                {"cbRomaneio", "OnClick", "cbRomaneioClick"},
                {"cbPedido", "OnClick", "cbRomaneioClick"},
                {"cbProduto", "OnClick", "cbRomaneioClick"},
                {"cbProducao", "OnClick", "cbRomaneioClick"},
                {"cbCaixa", "OnClick", "cbRomaneioClick"},
                {"cbMovimento", "OnClick", "cbRomaneioClick"},
                {"cbCliente", "OnClick", "cbRomaneioClick"},
                {"cbLinhas", "OnClick", "cbRomaneioClick"},
                {"cbFaturamento", "OnClick", "cbRomaneioClick"},
                {"cbUnidadeFabril", "OnClick", "cbRomaneioClick"},
                {"CbEtiqueta", "OnClick", "cbRomaneioClick"},
                {"cbAgente", "OnClick", "cbAgenteClick"},
                {"cbRegiao", "OnClick", "cbRegiaoClick"},
                {"cbOp", "OnClick", "cbOpClick"},
                {"DBLookupComboBox1", "OnCloseUp", "DBLookupComboBox1CloseUp"},
                {"nEdit1", "OnExit", "nEdit1Exit"},
                {"nEdit2", "OnExit", "nEdit2Exit"},
                {"nEdit3", "OnExit", "nEdit3Exit"},
                {"nEdit4", "OnExit", "nEdit4Exit"},
                {"nEdit5", "OnExit", "nEdit5Exit"},
                {"nEdit6", "OnExit", "nEdit6Exit"},
                {"nEdit7", "OnExit", "nEdit7Exit"},
                {"nEdit1", "OnKeyDown", "nEdit1KeyDown"},
                {"nEdit2", "OnKeyDown", "nEdit2KyDown"},
                {"nEdit3", "OnKeyDown", "nEdit3KeyDown"},
                {"nEdit4", "OnKeyDown", "nEdit4KeyDown"},
                {"nEdit5", "OnKeyDown", "nEdit5KeyDown"},
                {"nEdit6", "OnKeyDown", "nEdit6KeyDown"},
                {"nEdit7", "OnKeyDown", "nEdit7KeyDown"},
                {"sEdit1", "OnKeyDown", "sEdit1KeyDown"},
                {"B_Regiao", "OnClick", "B_RegiaoClick"},
                {"B_Romaneio", "OnClick", "B_RomaneioClick"},
                {"B_Pedido", "OnClick", "B_PedidoClick"},
                {"B_Agente", "OnClick", "B_AgenteClick"},
                {"B_Cliente", "OnClick", "B_ClienteClick"},
                {"B_Produto", "OnClick", "B_ProdutoClick"},
                {"b_Op", "OnClick", "b_OpClick"},
                {"B_Linhas", "OnClick", "B_LinhasClick"},
                {"rgTipoImpressaoNovo", "OnClick", "rgTipoImpressaoNovoClick"},
                {"rdgQuebra", "OnClick", "rgTipoImpressaoNovoClick"},
                {"rgTipoImpressaoNovo", "OnChange", "cxRadioGroup1PropertiesChange"},
            },
        .properties = {{"rgTipoImpressao", "visible", "false"}},
    };
    // The same lifetime rule as the other definitions applies: one static object and a stable
    // reference.
    return definition;
}

const ui::TranslationTable& siLang_F_RExpedicaoV2() {
    // Rows cover what F_RExpedicaoV2 shows, including the item0 and item1 texts of the two visible
    // radio groups; the hidden rgTipoImpressao gets none. The four "a" labels become "to" in
    // English, and hints are given only for the five look-up buttons made with one.
    static const ui::TranslationTable table = {
        {"", "caption", {"Relatório de Expedição", "Informe de Expedición", "Shipping Report"}},
        {"Label9", "caption", {"Empresa", "Empresa", "Company"}},
        {"cbRomaneio", "caption", {"Romaneio", "Romaneo", "Manifest"}},
        {"cbPedido", "caption", {"Pedido", "Pedido", "Order"}},
        {"cbAgente", "caption", {"Agente", "Agente", "Agent"}},
        {"cbCliente", "caption", {"Cliente", "Cliente", "Customer"}},
        {"cbProduto", "caption", {"Produto", "Producto", "Product"}},
        {"cbLinhas", "caption", {"Linhas", "Líneas", "Lines"}},
        {"cbCaixa", "caption", {"No. Caixa", "No. Caja", "Box No."}},
        {"cbOp", "caption", {"Ordem de Produção", "Orden de Producción", "Production Order"}},
        {"cbProducao", "caption", {"Produção", "Producción", "Production"}},
        {"CbEtiqueta", "caption", {"Embalagem", "Embalaje", "Packing"}},
        {"cbMovimento", "caption", {"Movimento", "Movimiento", "Movement"}},
        {"cbFaturamento", "caption", {"Faturamento", "Facturación", "Invoicing"}},
        {"cbUnidadeFabril", "caption", {"Unid. Fabril", "Unid. Fabril", "Plant Unit"}},
        {"Label4", "caption", {"a", "a", "to"}},
        {"Label5", "caption", {"a", "a", "to"}},
        {"Label7", "caption", {"a", "a", "to"}},
        {"Label11", "caption", {"a", "a", "to"}},
        {"CheckBox1",
         "caption",
         {"Imprimir Observação nos Pedidos", "Imprimir Observación en los Pedidos",
          "Print Order Notes"}},
        {"cbCodRastreabilidade",
         "caption",
         {"Imprimir Código de Rastreabilidade", "Imprimir Código de Trazabilidad",
          "Print Traceability Code"}},
        {"rgTipoImpressaoNovo",
         "caption",
         {"Tipo de Impressão", "Tipo de Impresión", "Print Type"}},
        {"rgTipoImpressaoNovo", "item0", {"Analítico", "Analítico", "Analytic"}},
        {"rgTipoImpressaoNovo", "item1", {"Sintético", "Sintético", "Synthetic"}},
        {"rdgQuebra", "caption", {"Quebra por", "Quiebre por", "Break by"}},
        {"rdgQuebra", "item0", {"Linha", "Línea", "Line"}},
        {"rdgQuebra", "item1", {"Pedido", "Pedido", "Order"}},
        {"Label13", "caption", {"Nome Relatório", "Nombre Informe", "Report Name"}},
        {"B_Romaneio", "hint", {"Pesquisa Romaneios", "Busca Romaneos", "Search Manifests"}},
        {"B_Pedido", "hint", {"Pesquisa Pedidos", "Busca Pedidos", "Search Orders"}},
        {"B_Cliente", "hint", {"Pesquisa Clientes", "Busca Clientes", "Search Customers"}},
        {"B_Produto", "hint", {"Pesquisa Produtos", "Busca Productos", "Search Products"}},
        {"B_Linhas", "hint", {"Busca Linhas", "Busca Líneas", "Search Lines"}},
    };
    return table;
}

// The product line picker's layout. On F_Single_Form5's tool bar it adds a select-all button and
// an OK button, and it fills the rest of the window with a panel holding a grid.
const ui::FormDefinition& TCF_RExpedicaoLinhas() {
    // Its buttons are 50 pixels high, against 26 for the base's B_Sair, and the properties set
    // Panel_ToolBar to 58 and ToolBar1 to 52 to hold them.
    static const ui::FormDefinition definition = {
        .inherits = &F_Single_Form5(),
        .name = "CF_RExpedicaoLinhas",
        .caption = "Linhas de Produtos",
        .clientWidth = 323,
        .clientHeight = 324,
        .components =
            {
                {.name = "SpeedButton1",
                 .kind = ComponentKind::SpeedButton,
                 .parent = "ToolBar1",
                 .caption = "Selecionar &Tudo",
                 .width = 120,
                 .height = 50,
                 .glyph = "SelectAll"},
                {.name = "SpeedButton2",
                 .kind = ComponentKind::SpeedButton,
                 .parent = "ToolBar1",
                 .caption = "&Ok",
                 .width = 70,
                 .height = 50,
                 .glyph = "Ok"},
                {.name = "Panel1", .kind = ComponentKind::Panel, .fill = true},
                {.name = "DBGrid1", .kind = ComponentKind::Grid, .parent = "Panel1", .fill = true},
            },
        .bindings = {},
        .properties = {{"Panel_ToolBar", "height", "58"}, {"ToolBar1", "height", "52"}},
    };
    return definition;
}

// The picker in use: it adds no components, repeats the caption and binds only the show event and
// the two new tool bar buttons.
const ui::FormDefinition& F_RExpedicaoLinhas() {
    // No client size is given here, unlike its base's 323 by 324.
    static const ui::FormDefinition definition = {
        .inherits = &TCF_RExpedicaoLinhas(),
        .name = "F_RExpedicaoLinhas",
        .caption = "Linhas de Produtos",
        .components = {},
        .bindings =
            {
                {"", "OnShow", "FormShow"},
                {"SpeedButton1", "OnClick", "SpeedButton1Click"},
                {"SpeedButton2", "OnClick", "SpeedButton2Click"},
            },
    };
    return definition;
}

}  // namespace formsdata
