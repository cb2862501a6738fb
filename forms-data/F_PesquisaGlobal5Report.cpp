/*
 * Defines F_PesquisaGlobal5Report from the lookup parts. It takes its comparisons from
 * searchComparisons, declares its grid as a Custom component by class name, and adds three
 * caption-less marking buttons, whose clicks are bound by handler name, as are the clicks of the
 * two status boxes.
 */
#include "LookupForms.h"
#include "LookupParts.h"

namespace formsdata {

using ui::ComponentKind;
using namespace lookup;

namespace {

// A button of the bottom panel: a glyph and a hint, no caption.
ui::ComponentDefinition marking(const QString& name, const QString& hint, const QString& glyph) {
    // Each button is 28 by 27 in pnlMultiplasSelecao and carries a hint and a glyph name, with no
    // caption.
    return {.name = name,
            .kind = ComponentKind::SpeedButton,
            .parent = "pnlMultiplasSelecao",
            .hint = hint,
            .width = 28,
            .height = 27,
            .glyph = glyph};
}

}  // namespace

// The search row with the status boxes under it, the case options at their
// right, the marking buttons under the grid.
const ui::FormDefinition& F_PesquisaGlobal5Report() {
    // Built once on the first call. Panel4 has fill set within the Panel1 row and stacks the
    // search row over pnlAtivo, while Panel3 beside it takes the case options. chkAtivos starts
    // checked and chkInativos unchecked, and both bind OnClick to B_LocalizaClick, so toggling
    // either one runs that handler. The grid's double click binds to cxGrid1DBTableView1DblClick.
    static const ui::FormDefinition definition = {
        .name = "F_PesquisaGlobal5Report",
        .caption = "Pesquisa ",
        .clientWidth = 526,
        .clientHeight = 380,
        .components = joined({
            toolBar("&Localizar"),
            {{.name = "Panel1", .kind = ComponentKind::Row, .margin = 4},
             {.name = "Panel4", .kind = ComponentKind::Panel, .parent = "Panel1", .fill = true},
             {"Panel5", ComponentKind::Row, "Panel4"}},
            searchRow("Panel5", searchComparisons()),
            {{"pnlAtivo", ComponentKind::Row, "Panel4"},
             {.name = "chkAtivos",
              .kind = ComponentKind::CheckBox,
              .parent = "pnlAtivo",
              .caption = "Ativos",
              .checked = true},
             {"chkInativos", ComponentKind::CheckBox, "pnlAtivo", "Inativos"},
             {"Panel3", ComponentKind::Panel, "Panel1"}},
            caseOptions("Panel3"),
            {{.name = "cxGrid1", .kind = ComponentKind::Custom, .className = "TcxGrid"},
             {"pnlMultiplasSelecao", ComponentKind::Row},
             marking("b_SelecionarTodos", "Selecionar Todos", "Marked"),
             marking("b_DesmarcarTodos", "Desmarcar Todos", "Unmarked"),
             marking("b_InverterSelecao", "Inverter Seleção", "InvertMarks")},
            menus("&Localizar", "Word_Search", "Localizar"),
        }),
        .bindings = joined({commonBindings(),
                            {
                                {"chkAtivos", "OnClick", "B_LocalizaClick"},
                                {"chkInativos", "OnClick", "B_LocalizaClick"},
                                {"b_SelecionarTodos", "OnClick", "b_SelecionarTodosClick"},
                                {"b_DesmarcarTodos", "OnClick", "b_DesmarcarTodosClick"},
                                {"b_InverterSelecao", "OnClick", "b_InverterSelecaoClick"},
                                {"cxGrid1", "OnDblClick", "cxGrid1DBTableView1DblClick"},
                            }}),
    };
    return definition;
}

}  // namespace formsdata
