#include "LookupForms.h"

namespace formsdata {

using ui::ComponentKind;

QStringList searchComparisons() {
    return {"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"};
}

const ui::FormDefinition& F_PesquisaGlobal5() {
    static const ui::FormDefinition definition = {
        .name = "F_PesquisaGlobal5",
        .caption = "Pesquisa ",
        .clientWidth = 540,
        .clientHeight = 438,
        .components =
            {
                {"ToolBar2", ComponentKind::ToolBar},
                {"B_OK", ComponentKind::SpeedButton, "ToolBar2", "&OK", "", 70, 26},
                {"B_Cancela", ComponentKind::SpeedButton, "ToolBar2", "&Cancela", "", 70, 26},
                {"ToolButton1", ComponentKind::Divider, "ToolBar2"},
                {"B_Localiza", ComponentKind::SpeedButton, "ToolBar2", "&Localizar",
                 "Localiza um registro", 70, 26},
                {"Panel1", ComponentKind::Row, "", "", "", 0, 54},
                {"ComboBox1", ComponentKind::ComboBox, "Panel1", "", "", 145},
                {.name = "ComboBox2",
                 .kind = ComponentKind::ComboBox,
                 .parent = "Panel1",
                 .width = 81,
                 .items = searchComparisons()},
                {"Word_Search", ComponentKind::Edit, "Panel1", "", "", 196},
                {"Panel2", ComponentKind::Panel, "Panel1"},
                {.name = "RadioMaiuscula",
                 .kind = ComponentKind::RadioButton,
                 .parent = "Panel2",
                 .caption = "&Maiúsculas",
                 .checked = true},
                {"RadioMinuscula", ComponentKind::RadioButton, "Panel2", "Mi&núsculas"},
                {"RadioIdentico", ComponentKind::RadioButton, "Panel2", "&Idêntico"},
                {"DBGrid1", ComponentKind::Grid},
            },
        .bindings =
            {
                {"", "OnShow", "FormShow"},
                {"B_OK", "OnClick", "B_OKClick"},
                {"B_Cancela", "OnClick", "B_CancelaClick"},
                {"B_Localiza", "OnClick", "B_LocalizaClick"},
                {"Word_Search", "OnChange", "Word_SearchChange"},
                {"DBGrid1", "OnDblClick", "DBGrid1DblClick"},
                {"DBGrid1", "OnTitleClick", "DBGrid1TitleClick"},
            },
    };
    return definition;
}

}  // namespace formsdata
