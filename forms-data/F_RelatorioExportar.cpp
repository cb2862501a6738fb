/*
 * Defines the export dialog as a variant of the consult base. It has a format row choosing Excel
 * or PDF and a path row with an edit and a file button, both inside a panel with a 12-pixel margin
 * that fills the window.
 */
#include "Form5.h"
#include "PrintForms.h"

namespace formsdata {

using ui::ComponentKind;

const ui::FormDefinition& F_RelatorioExportar() {
    // The properties recaption the inherited B_Localiza as "&Salvar" and hide b_detalhe and
    // b_imprime; only b_arquivo gets a new binding. Both labels are 60 wide, so the combo box and
    // the path edit start at the same x.
    static const ui::FormDefinition definition = {
        .inherits = &F_Consult_Form5(),
        .name = "F_RelatorioExportar",
        .caption = "Exportar",
        .clientWidth = 489,
        .clientHeight = 168,
        .components =
            {
                {.name = "Panel1", .kind = ComponentKind::Panel, .fill = true, .margin = 12},
                {"PanelFormato", ComponentKind::Row, "Panel1"},
                {"Label1", ComponentKind::Label, "PanelFormato", "Formato", "", 60},
                {.name = "cxComboFormaExportar",
                 .kind = ComponentKind::ComboBox,
                 .parent = "PanelFormato",
                 .width = 145,
                 .items = {"Excel", "PDF"}},
                {"PanelCaminho", ComponentKind::Row, "Panel1"},
                {"Label11", ComponentKind::Label, "PanelCaminho", "Caminho", "", 60},
                {"caminho", ComponentKind::Edit, "PanelCaminho", "", "", 370},
                {.name = "b_arquivo",
                 .kind = ComponentKind::SpeedButton,
                 .parent = "PanelCaminho",
                 .width = 23,
                 .height = 22,
                 .glyph = "Open"},
            },
        .bindings =
            {
                {"b_arquivo", "OnClick", "b_arquivoClick"},
            },
        .properties =
            {
                {"B_Localiza", "caption", "&Salvar"},
                {"B_Localiza", "hint", "Salvar"},
                {"b_detalhe", "visible", "false"},
                {"b_imprime", "visible", "false"},
            },
    };
    return definition;
}

}  // namespace formsdata
