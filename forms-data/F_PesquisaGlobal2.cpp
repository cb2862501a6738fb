#include "LookupForms.h"

namespace formsdata {

// The older twin of F_PesquisaGlobal5: wider, "&Pesquisar" for "&Localizar",
// "Contendo" first among the comparisons.
const ui::FormDefinition& F_PesquisaGlobal2() {
    static const ui::FormDefinition definition = {
        .inherits = &F_PesquisaGlobal5(),
        .name = "F_PesquisaGlobal2",
        .clientWidth = 705,
        .clientHeight = 440,
        .properties =
            {
                {"B_Localiza", "caption", "&Pesquisar"},
                {.component = "ComboBox2",
                 .property = "items",
                 .items = {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"}},
            },
    };
    return definition;
}

}  // namespace formsdata
