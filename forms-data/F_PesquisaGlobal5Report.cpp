#include "LookupForms.h"

namespace formsdata {

using ui::ComponentKind;

const ui::FormDefinition& F_PesquisaGlobal5Report() {
    static const ui::FormDefinition definition = {
        .name = "F_PesquisaGlobal5Report",
        .caption = "Pesquisa ",
        .clientWidth = 526,
        .clientHeight = 380,
        .components =
            {
                {"ToolBar2", ComponentKind::ToolBar},
                {"B_OK", ComponentKind::SpeedButton, "ToolBar2", "&OK"},
                {"B_Cancela", ComponentKind::SpeedButton, "ToolBar2", "&Cancela"},
                {"ToolButton1", ComponentKind::Divider, "ToolBar2"},
                {"B_Localiza", ComponentKind::SpeedButton, "ToolBar2", "&Localizar",
                 "Localiza um registro"},
                {"Panel1", ComponentKind::Row},
                {"ComboBox1", ComponentKind::ComboBox, "Panel1"},
                {.name = "ComboBox2",
                 .kind = ComponentKind::ComboBox,
                 .parent = "Panel1",
                 .items = searchComparisons()},
                {"Word_Search", ComponentKind::Edit, "Panel1"},
                {"pnlAtivo", ComponentKind::Row, "Panel1"},
                {.name = "chkAtivos",
                 .kind = ComponentKind::CheckBox,
                 .parent = "pnlAtivo",
                 .caption = "Ativos",
                 .checked = true},
                {"chkInativos", ComponentKind::CheckBox, "pnlAtivo", "Inativos"},
                {.name = "RadioMaiuscula",
                 .kind = ComponentKind::RadioButton,
                 .parent = "Panel1",
                 .caption = "&Maiúsculas",
                 .checked = true},
                {"RadioMinuscula", ComponentKind::RadioButton, "Panel1", "Mi&núsculas"},
                {"RadioIdentico", ComponentKind::RadioButton, "Panel1", "&Idêntico"},
                {.name = "cxGrid1", .kind = ComponentKind::Custom, .className = "TcxGrid"},
                {"pnlMultiplasSelecao", ComponentKind::Row},
                {"b_SelecionarTodos", ComponentKind::SpeedButton, "pnlMultiplasSelecao", "Todos",
                 "Selecionar Todos"},
                {"b_DesmarcarTodos", ComponentKind::SpeedButton, "pnlMultiplasSelecao", "Nenhum",
                 "Desmarcar Todos"},
                {"b_InverterSelecao", ComponentKind::SpeedButton, "pnlMultiplasSelecao", "Inverter",
                 "Inverter Seleção"},
            },
        .bindings =
            {
                {"", "OnShow", "FormShow"},
                {"B_OK", "OnClick", "B_OKClick"},
                {"B_Cancela", "OnClick", "B_CancelaClick"},
                {"B_Localiza", "OnClick", "B_LocalizaClick"},
                {"Word_Search", "OnChange", "Word_SearchChange"},
                {"chkAtivos", "OnClick", "B_LocalizaClick"},
                {"chkInativos", "OnClick", "B_LocalizaClick"},
                {"b_SelecionarTodos", "OnClick", "b_SelecionarTodosClick"},
                {"b_DesmarcarTodos", "OnClick", "b_DesmarcarTodosClick"},
                {"b_InverterSelecao", "OnClick", "b_InverterSelecaoClick"},
                {"cxGrid1", "OnDblClick", "cxGrid1DBTableView1DblClick"},
            },
    };
    return definition;
}

}  // namespace formsdata
