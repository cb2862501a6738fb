/*
 * Describes two forms as static component trees, in which each component names its parent and each
 * binding ties a component's event to a handler name. F_Erro stands alone with its own size.
 * F_ProcessarContabilizacaoInconsistencia inherits F_Single_Form5 and places its divider and print
 * button on ToolBar1, which it does not declare.
 */
#include "Form5.h"
#include "HostForms.h"

namespace formsdata {

// The error dialog: a borderless window on its own background picture, the icon
// on the left, the user's message on the right and "&OK" under it.
const ui::FormDefinition& F_Erro() {
    using K = ui::ComponentKind;
    // Built once, on the first call, and returned by reference, so every caller shares this one
    // definition. Image1 is the root and has no parent, and PopupMenu1 has none either. Corpo
    // holds Esquerda, fixed at 140 wide, and Direita, which has fill set. Fechar1 is bound to
    // SpeedButton1Click, the OK button's handler, so the menu item and the button run the same
    // handler; Memo1 is read-only.
    static const ui::FormDefinition definition = {
        .name = "F_Erro",
        .caption = "Mensagem",
        .clientWidth = 479,
        .clientHeight = 208,
        .components =
            {
                {.name = "Image1",
                 .kind = K::Panel,
                 .picture = ":/erro/erro-fundo.png",
                 .fill = true,
                 .margin = 12},
                {.name = "Corpo", .kind = K::Row, .parent = "Image1", .fill = true},
                {.name = "Esquerda", .kind = K::Panel, .parent = "Corpo", .width = 140},
                {.name = "Image2",
                 .kind = K::Image,
                 .parent = "Esquerda",
                 .picture = ":/erro/erro-icone.png"},
                {.name = "EsquerdaFim", .kind = K::Stretch, .parent = "Esquerda"},
                {.name = "Direita", .kind = K::Panel, .parent = "Corpo", .fill = true},
                {.name = "Memo1",
                 .kind = K::Memo,
                 .parent = "Direita",
                 .readOnly = true,
                 .fill = true},
                {.name = "Botoes", .kind = K::Row, .parent = "Direita"},
                {.name = "BotoesInicio", .kind = K::Stretch, .parent = "Botoes"},
                {.name = "SpeedButton1",
                 .kind = K::SpeedButton,
                 .parent = "Botoes",
                 .caption = "&OK",
                 .width = 100,
                 .height = 25,
                 .bold = true},
                {.name = "PopupMenu1", .kind = K::PopupMenu},
                {.name = "Copiarinformaestcnicas1",
                 .kind = K::MenuItem,
                 .parent = "PopupMenu1",
                 .caption = "Copiar informações técnicas"},
                {.name = "Fechar1",
                 .kind = K::MenuItem,
                 .parent = "PopupMenu1",
                 .caption = "Fechar",
                 .shortcut = "Return"},
            },
        .bindings =
            {
                {"SpeedButton1", "OnClick", "SpeedButton1Click"},
                {"Copiarinformaestcnicas1", "OnClick", "Copiarinformaestcnicas1Click"},
                {"Fechar1", "OnClick", "SpeedButton1Click"},
            },
    };
    return definition;
}

// The accounting inconsistencies: "&Imprime" after the exit button, the grid
// and the row count under it.
const ui::FormDefinition& F_ProcessarContabilizacaoInconsistencia() {
    using K = ui::ComponentKind;
    // Also built once on the first call, and taking F_Single_Form5()'s address builds the
    // inherited definition first. cxGrid1 and L_Total have no parent, unlike the two toolbar
    // entries, and only B_Imprime's click is bound.
    static const ui::FormDefinition definition = {
        .inherits = &F_Single_Form5(),
        .name = "F_ProcessarContabilizacaoInconsistencia",
        .caption = "Inconsistências Contábeis",
        .clientWidth = 885,
        .clientHeight = 560,
        .components =
            {
                {.name = "ToolButton1", .kind = K::Divider, .parent = "ToolBar1", .width = 8},
                {.name = "B_Imprime",
                 .kind = K::SpeedButton,
                 .parent = "ToolBar1",
                 .caption = "&Imprime",
                 .hint = "Imprimir o relatório",
                 .width = 65,
                 .height = 26,
                 .bold = true},
                {.name = "cxGrid1", .kind = K::Grid, .fill = true},
                {.name = "L_Total", .kind = K::Label},
            },
        .bindings = {{"B_Imprime", "OnClick", "B_ImprimeClick"}},
    };
    return definition;
}

}  // namespace formsdata
