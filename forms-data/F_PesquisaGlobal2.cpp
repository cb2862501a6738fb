#include "LookupForms.h"
#include "LookupParts.h"

namespace formsdata {

using ui::ComponentKind;
using namespace lookup;

// The older twin of F_PesquisaGlobal5: wider, "&Pesquisar" for "&Localizar",
// "Contendo" first among the comparisons, the case options in a row under the
// search row, and the search panel's menu searching on Enter from any of its
// controls.
const ui::FormDefinition& F_PesquisaGlobal2() {
    static const ui::FormDefinition definition = {
        .name = "F_PesquisaGlobal2",
        .caption = "Pesquisa ",
        .clientWidth = 705,
        .clientHeight = 440,
        .components = joined({
            toolBar("&Pesquisar"),
            {{.name = "Panel1", .kind = ComponentKind::Panel, .margin = 4},
             {"Panel5", ComponentKind::Row, "Panel1"}},
            searchRow("Panel5",
                      {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"}),
            {{"Panel3", ComponentKind::Row, "Panel1"}},
            caseOptions("Panel3"),
            {{"DBGrid1", ComponentKind::Grid}},
            menus("&Pesquisar", "Panel1", "&Localizar"),
        }),
        .bindings = joined({commonBindings(),
                            {
                                {"DBGrid1", "OnDblClick", "DBGrid1DblClick"},
                                {"DBGrid1", "OnTitleClick", "DBGrid1TitleClick"},
                            }}),
    };
    return definition;
}

}  // namespace formsdata
