/*
 * Defines the global search form: the shared toolbar strip with OK and Cancel, a search panel with
 * radio buttons and a search edit, a grid, and two popup menus, with each interactive control
 * bound to a handler by name. mode keeps the three radio buttons uniform: all sit in Panel2 and
 * only one is chosen.
 */
#include "Form5.h"
#include "LookupForms.h"
#include "LookupParts.h"

namespace formsdata {

using lookup::joined;
using ui::ComponentKind;

namespace {

// Only RadioButton1 passes chosen as true, so Conteúdo starts selected; the other two take the
// false default.
ui::ComponentDefinition mode(const char* name, const char* caption, const char* hint,
                             bool chosen = false) {
    return {.name = name,
            .kind = ComponentKind::RadioButton,
            .parent = "Panel2",
            .caption = caption,
            .hint = hint,
            .checked = chosen};
}

}  // namespace

// The search mode on one row of the search panel, the word and its button on
// the next; the grid's menu confirms, cancels and searches, the panel's
// searches and goes to the grid. The window itself has no menu.
const ui::FormDefinition& F_PesquisaGlobal() {
    // Built once on the first call and shared by reference afterward. Word_Search has fill set in
    // Panel3, with a minimum width of 120, beside the 70-wide B_Pesquisa. PopupMenu1 hangs from
    // DBGrid1 and PopupMenu2 from Panel1. Enter is the shortcut both of OK1, in the grid's menu,
    // and of Pesquisar2, in Panel1's menu. The first binding has an empty component name and ties
    // OnShow to FormShow. The grid's double click and its title click each have a handler of their
    // own.
    static const ui::FormDefinition definition = {
        .name = "F_PesquisaGlobal",
        .caption = "Pesquisa ",
        .clientWidth = 426,
        .clientHeight = 336,
        .components = joined({
            withToolBarStrip(
                "ToolBar1",
                {{"B_OK", ComponentKind::SpeedButton, "ToolBar1", "&OK", "", 70, 26},
                 {"B_Cancela", ComponentKind::SpeedButton, "ToolBar1", "&Cancela", "", 70, 26}}),
            {
                {.name = "Panel1", .kind = ComponentKind::Panel, .margin = 4},
                {"Panel2", ComponentKind::Row, "Panel1"},
                {"Label1", ComponentKind::Label, "Panel2", "Modo de Pesquisa:"},
                mode("RadioButton1", "Conteúdo",
                     "Considera o conteúdo do campo para executar a pesquisa", true),
                mode("RadioButton2", "Iniciado por",
                     "Considera o início do campo para executar a pesquisa"),
                mode("RadioButton3", "Finalizado por",
                     "Considera o final do campo para executar a pesquisa"),
                {"Panel3", ComponentKind::Row, "Panel1"},
                {.name = "Word_Search",
                 .kind = ComponentKind::Edit,
                 .parent = "Panel3",
                 .fill = true,
                 .minWidth = 120},
                {"B_Pesquisa", ComponentKind::SpeedButton, "Panel3", "&Pesquisar", "", 70, 26},
                {"DBGrid1", ComponentKind::Grid},
                {"PopupMenu1", ComponentKind::PopupMenu, "DBGrid1"},
                {.name = "Pesquisar1",
                 .kind = ComponentKind::MenuItem,
                 .parent = "PopupMenu1",
                 .caption = "&Pesquisar",
                 .shortcut = "F3"},
                {.name = "OK1",
                 .kind = ComponentKind::MenuItem,
                 .parent = "PopupMenu1",
                 .caption = "OK",
                 .shortcut = "Enter"},
                {.name = "Cancela1",
                 .kind = ComponentKind::MenuItem,
                 .parent = "PopupMenu1",
                 .caption = "Cancela",
                 .shortcut = "Esc"},
                {"PopupMenu2", ComponentKind::PopupMenu, "Panel1"},
                {.name = "Pesquisar2",
                 .kind = ComponentKind::MenuItem,
                 .parent = "PopupMenu2",
                 .caption = "&Localizar",
                 .shortcut = "Enter"},
            },
        }),
        .bindings =
            {
                {"", "OnShow", "FormShow"},
                {"B_OK", "OnClick", "B_OKClick"},
                {"B_Cancela", "OnClick", "B_CancelaClick"},
                {"B_Pesquisa", "OnClick", "B_PesquisaClick"},
                {"DBGrid1", "OnDblClick", "DBGrid1DblClick"},
                {"DBGrid1", "OnTitleClick", "DBGrid1TitleClick"},
                {"Pesquisar1", "OnClick", "Pesquisar1Click"},
                {"OK1", "OnClick", "OK1Click"},
                {"Cancela1", "OnClick", "Cancela1Click"},
                {"Pesquisar2", "OnClick", "Pesquisar2Click"},
            },
    };
    return definition;
}

}  // namespace formsdata
