#include <gtest/gtest.h>

#include <QLineEdit>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "forms/C_Form5.h"
#include "host/U_Erro.h"
#include "host/U_ProcessarContabilizacaoInconsistencia.h"
#include "lookup/LookupForms.h"
#include "platform/ui/DefinedForm.h"
#include "printing/C_Print_Form5.h"
#include "printing/U_Preview.h"
#include "printing/U_RelatorioExportar.h"
#include "reports/shipping/C_RExpedicao.h"
#include "reports/shipping/C_RExpedicaoLinhas.h"
#include "reports/shipping/U_RExpedicaoLinhas.h"
#include "reports/shipping/U_RExpedicaoV2.h"
#include "support/PlantSession.h"
#include "support/StandinFile.h"
#include "support/TempDatabase.h"

namespace {

template <typename Window>
std::unique_ptr<ui::DefinedForm> made() {
    return std::make_unique<Window>();
}

// A window that reads the plant database as it is made, on an empty stand-in
// plant kept for the whole run.
template <typename Window>
std::unique_ptr<ui::DefinedForm> madeOnAPlant() {
    static TempDatabase file;
    static const standin::DeploymentSettings secrets = makeStandinFile(file.path());
    static const std::unique_ptr<db::Database> database =
        plant_session::login(file.path(), secrets, "GERENTE", 1);
    return std::make_unique<Window>();
}

// The product line picker writes into its opener's line field; here the picker
// owns the field.
std::unique_ptr<ui::DefinedForm> linePicker() {
    auto lineField = std::make_unique<QLineEdit>();
    auto picker = std::make_unique<TF_RExpedicaoLinhas>(nullptr, *lineField);
    lineField.release()->setParent(picker.get());
    return picker;
}

// Every window of the module, made by its public constructor, which builds its
// definition (its bases' first). A new window is one more line.
struct Window {
    const char* name;
    std::unique_ptr<ui::DefinedForm> (*make)();
};
const Window kWindows[] = {
    {"TF_Global_Form5", made<TF_Global_Form5>},
    {"TF_Single_Form5", made<TF_Single_Form5>},
    {"TF_Consult_Form5", made<TF_Consult_Form5>},
    {"TF_Print_Form5", made<TF_Print_Form5>},
    {"TF_Preview", made<TF_Preview>},
    {"TF_RelatorioExportar", made<TF_RelatorioExportar>},
    {"TF_PesquisaGlobal", made<TF_PesquisaGlobal>},
    {"TF_PesquisaGlobal5", made<TF_PesquisaGlobal5>},
    {"TF_PesquisaGlobal2", made<TF_PesquisaGlobal2>},
    {"TF_PesquisaGlobal5Report", made<TF_PesquisaGlobal5Report>},
    {"TF_Erro", made<TF_Erro>},
    {"TF_ProcessarContabilizacaoInconsistencia",
     madeOnAPlant<TF_ProcessarContabilizacaoInconsistencia>},
    {"TCF_RExpedicao", made<TCF_RExpedicao>},
    {"TF_RExpedicaoV2", made<TF_RExpedicaoV2>},
    {"TCF_RExpedicaoLinhas", made<TCF_RExpedicaoLinhas>},
    {"TF_RExpedicaoLinhas", linePicker},
};

void PrintTo(const Window& window, std::ostream* out) {
    *out << window.name;
}

class EveryWindow : public testing::TestWithParam<Window> {};

// Whatever is wrong in a definition (a misspelled handler, a wrong parent, an
// event its component cannot raise) stops the window being made.
TEST_P(EveryWindow, IsBuiltFromItsDefinitionWithEveryComponentAndBinding) {
    std::unique_ptr<ui::DefinedForm> window;
    try {
        window = GetParam().make();
    } catch (const std::logic_error& error) {
        FAIL() << error.what();
    }
    const ui::FormBuilder& builder = window->builder();
    const ui::FormDefinition* definition = builder.definition();
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(window->objectName(), definition->name);
    for (const ui::FormDefinition* built = definition; built; built = built->inherits) {
        for (const auto& component : built->components) {
            EXPECT_NE(builder.component(component.name), nullptr)
                << built->name.toStdString() << ": " << component.name.toStdString();
        }
        for (const auto& binding : built->bindings) {
            EXPECT_TRUE(builder.binds(binding.component, binding.event))
                << built->name.toStdString() << ": " << binding.component.toStdString() << "."
                << binding.event.toStdString() << " = " << binding.handler.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Module, EveryWindow, testing::ValuesIn(kWindows),
                         [](const testing::TestParamInfo<Window>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
