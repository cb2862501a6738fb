/*
 * Defines a consultation form that inherits F_Single_Form5 and adds a divider and four 65 by 26
 * speed buttons to ToolBar1. Only B_Localiza's click is bound, and the last list sets the hint of
 * B_Sair, a component this form does not declare itself.
 */
#include "Form5.h"

namespace formsdata {

using ui::ComponentKind;

const ui::FormDefinition& F_Consult_Form5() {
    // Taking F_Single_Form5()'s address here runs that function, so its static definition is built
    // before this one finishes initializing; b_grafico passes two more fields, an empty string and
    // false, than the buttons before it.
    static const ui::FormDefinition definition = {
        &F_Single_Form5(),
        "F_Consult_Form5",
        "F_Consult_Form5",
        0,
        0,
        {
            {"ToolButton1", ComponentKind::Divider, "ToolBar1", "", "", 8, 0},
            {"B_Localiza", ComponentKind::SpeedButton, "ToolBar1", "&Localizar",
             "Localiza um registro", 65, 26},
            {"b_detalhe", ComponentKind::SpeedButton, "ToolBar1", "&Detalhes",
             "Exibir detalhes do item selecionado", 65, 26},
            {"b_imprime", ComponentKind::SpeedButton, "ToolBar1", "&Imprime",
             "Imprimir os dados da consulta", 65, 26},
            {"b_grafico", ComponentKind::SpeedButton, "ToolBar1", "&Gráfico",
             "Exibir o gráfico da consulta", 65, 26, "", false},
        },
        {
            {"B_Localiza", "OnClick", "B_LocalizaClick"},
        },
        {
            {"B_Sair", "hint", "Fechar a janela"},
        },
    };
    return definition;
}

}  // namespace formsdata
