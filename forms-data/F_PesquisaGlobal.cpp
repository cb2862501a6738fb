#include "LookupForms.h"

namespace formsdata {

using ui::ComponentKind;

const ui::FormDefinition& F_PesquisaGlobal() {
    static const ui::FormDefinition definition = {
        .name = "F_PesquisaGlobal",
        .caption = "Pesquisa ",
        .clientWidth = 426,
        .clientHeight = 336,
        .components =
            {
                {"ToolBar1", ComponentKind::ToolBar},
                {"B_OK", ComponentKind::SpeedButton, "ToolBar1", "&OK"},
                {"B_Cancela", ComponentKind::SpeedButton, "ToolBar1", "&Cancela"},
                {"Panel1", ComponentKind::Row},
                {"Label1", ComponentKind::Label, "Panel1", "Modo de Pesquisa:"},
                {.name = "RadioButton1",
                 .kind = ComponentKind::RadioButton,
                 .parent = "Panel1",
                 .caption = "Conteúdo",
                 .hint = "Considera o conteúdo do campo para executar a pesquisa",
                 .checked = true},
                {"RadioButton2", ComponentKind::RadioButton, "Panel1", "Iniciado por",
                 "Considera o início do campo para executar a pesquisa"},
                {"RadioButton3", ComponentKind::RadioButton, "Panel1", "Finalizado por",
                 "Considera o final do campo para executar a pesquisa"},
                {"Word_Search", ComponentKind::Edit, "Panel1"},
                {"B_Pesquisa", ComponentKind::SpeedButton, "Panel1", "&Pesquisar", "", 70, 26},
                {"DBGrid1", ComponentKind::Grid},
            },
        .bindings =
            {
                {"", "OnShow", "FormShow"},
                {"B_OK", "OnClick", "B_OKClick"},
                {"B_Cancela", "OnClick", "B_CancelaClick"},
                {"B_Pesquisa", "OnClick", "B_PesquisaClick"},
                {"DBGrid1", "OnDblClick", "DBGrid1DblClick"},
                {"DBGrid1", "OnTitleClick", "DBGrid1TitleClick"},
            },
    };
    return definition;
}

}  // namespace formsdata
