/*
 * Defines the common base of the report windows and its translations. The definition puts five
 * buttons and a divider into a tool bar strip built by withToolBarStrip. It binds the form's
 * create, show and key-press events, plus three of the buttons, to handler names. The translation
 * table supplies each caption and hint in three languages, together with the standard message box
 * texts.
 */
#include "PrintForms.h"

#include "Form5.h"

namespace formsdata {

using ui::ComponentKind;

const ui::FormDefinition& F_Print_Form5() {
    // Built on the first call and kept for the program's lifetime, so the returned reference stays
    // valid, and TCF_RExpedicao stores it as its base. The strip's line is 2 pixels high instead
    // of the default 3. B_Exportar and B_Envia set a ninth field to false that the other buttons
    // leave at its default, and no binding names a handler for either.
    static const ui::FormDefinition definition = {
        nullptr,
        "F_Print_Form5",
        "Relatorio",
        481,
        199,
        withToolBarStrip("ToolBar1",
                         {
                             {"B_Visualiza", ComponentKind::SpeedButton, "ToolBar1", "&Visualiza",
                              "Exibir o relatório em vídeo", 65, 26},
                             {"B_Imprime", ComponentKind::SpeedButton, "ToolBar1", "&Imprime",
                              "Imprimir o relatório", 65, 26},
                             {"B_Exportar", ComponentKind::SpeedButton, "ToolBar1", "E&xportar",
                              "Exportar", 65, 26, "", false},
                             {"B_Envia", ComponentKind::SpeedButton, "ToolBar1", "&Envia",
                              "Enviar E-mail", 65, 26, "", false},
                             {"B_Sair", ComponentKind::SpeedButton, "ToolBar1", "&Sair",
                              "Fechar a janela", 65, 26},
                             {"ToolButton1", ComponentKind::Divider, "ToolBar1", "", "", 0, 0},
                         },
                         2),
        {
            {"", "OnCreate", "FormCreate"},
            {"", "OnShow", "FormShow"},
            {"", "OnKeyPress", "FormKeyPress"},
            {"B_Visualiza", "OnClick", "B_VisualizaClick"},
            {"B_Imprime", "OnClick", "B_ImprimeClick"},
            {"B_Sair", "OnClick", "B_SairClick"},
        },
    };
    return definition;
}

const ui::TranslationTable& siLang_F_Print_Form5() {
    // Each row names a component (empty for the form itself), a property and its text in
    // Portuguese, Spanish and English, in that column order; B_Exportar is the only button with no
    // row.
    static const ui::TranslationTable table = {
        {"", "caption", {"Relatorio", "Reporte", "Report"}},
        {"B_Visualiza", "caption", {"&Visualiza", "&Ver", "&View"}},
        {"B_Imprime", "caption", {"&Imprime", "&Imprime", "&Print"}},
        {"B_Envia", "caption", {"&Envia", "&Envia", "&Send"}},
        {"B_Sair", "caption", {"&Sair", "&Salir", "E&xit"}},
        {"B_Visualiza",
         "hint",
         {"Exibir o relatório em vídeo", "Vea el informe en video", "View the report on video"}},
        {"B_Imprime", "hint", {"Imprimir o relatório", "Imprimir el informe", "Print the report"}},
        {"B_Envia", "hint", {"Enviar E-mail", "Enviar correo", "Send E-mail"}},
        {"B_Sair", "hint", {"Fechar a janela", "Cierre la ventana", "Close the window"}},
        // The standard message boxes: translated for Spanish only.
        {ui::kMessageBoxTexts, "Information", {"Information", "Información", "Information"}},
        {ui::kMessageBoxTexts, "Warning", {"Warning", "Advertencia", "Warning"}},
        {ui::kMessageBoxTexts, "Confirmation", {"Confirm", "Confirmar", "Confirm"}},
        {ui::kMessageBoxTexts, "Error", {"Error", "Error", "Error"}},
        {ui::kMessageBoxTexts, "OK", {"OK", "Aceptar", "OK"}},
        {ui::kMessageBoxTexts, "Yes", {"&Yes", "&Sí", "&Yes"}},
        {ui::kMessageBoxTexts, "No", {"&No", "&No", "&No"}},
        {ui::kMessageBoxTexts, "Cancel", {"Cancel", "Cancelar", "Cancel"}},
    };
    return table;
}

}  // namespace formsdata
