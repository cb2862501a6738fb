/*
 * Defines F_PesquisaGlobal5 from the shared lookup parts, together with the comparison list that
 * F_PesquisaGlobal5Report also uses.
 */
#include "LookupForms.h"
#include "LookupParts.h"

namespace formsdata {

using ui::ComponentKind;
using namespace lookup;

// Returns a new list on each call, with Iniciado first and Contendo third. It is not file-local,
// because F_PesquisaGlobal5Report calls it too.
QStringList searchComparisons() {
    return {"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"};
}

// The search row with the case options stacked at its right.
const ui::FormDefinition& F_PesquisaGlobal5() {
    // Panel1 is a row that holds the search row and Panel3, which stacks the case options. The
    // panel menu is given Word_Search, not Panel1.
    static const ui::FormDefinition definition = {
        .name = "F_PesquisaGlobal5",
        .caption = "Pesquisa ",
        .clientWidth = 540,
        .clientHeight = 438,
        .components = joined({
            toolBar("&Localizar"),
            {{.name = "Panel1", .kind = ComponentKind::Row, .margin = 4}},
            searchRow("Panel1", searchComparisons()),
            {{"Panel3", ComponentKind::Panel, "Panel1"}},
            caseOptions("Panel3"),
            {{"DBGrid1", ComponentKind::Grid}},
            menus("&Localizar", "Word_Search", "Localizar"),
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
