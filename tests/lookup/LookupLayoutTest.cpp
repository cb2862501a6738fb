#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ManifestPlant.h"
#include "lookup/C_PesquisaGlobal.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "lookup/C_PesquisaGlobal5Report.h"
#include "platform/db/Query.h"
#include "platform/ui/Translation.h"

namespace {

// A look-up dialog as the module makes it, shown without a call, with a long
// column name in its column list (if it has one) as a call may put there.
struct Dialog {
    const char* name;
    std::function<std::unique_ptr<ui::DefinedForm>()> make;
};

const Dialog kDialogs[] = {
    {"F_PesquisaGlobal5", [] { return std::make_unique<TF_PesquisaGlobal5>(); }},
    {"F_PesquisaGlobal2", [] { return std::make_unique<TF_PesquisaGlobal2>(); }},
    {"F_PesquisaGlobal5Report",
     [] {
         auto dialog = std::make_unique<TF_PesquisaGlobal5Report>();
         // Searched when shown: the column of the column list must be there.
         dialog->parametrosPesquisa.Sql =
             "select placa_veiculo \"Equipe de Venda Regional\" from vorda_ven.romaneio";
         return dialog;
     }},
    {"F_PesquisaGlobal",
     [] {
         auto dialog = std::make_unique<TF_PesquisaGlobal>();
         dialog->WordSearch = true;  // with its search panel
         dialog->Query->sql().setText(
             "select placa_veiculo from vorda_ven.romaneio where placa_veiculo like :WordSearch");
         return dialog;
     }},
};

std::unique_ptr<ui::DefinedForm> shown(const Dialog& d) {
    auto dialog = d.make();
    if (auto* columns = dialog->builder().find<QComboBox>("ComboBox1")) {
        columns->addItem("Equipe de Venda Regional");
    }
    dialog->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    return dialog;
}

QRect placeOf(const ui::DefinedForm& dialog, const char* name) {
    const auto& control = dialog.builder().get<QWidget>(name);
    return QRect(control.mapTo(&dialog, QPoint(0, 0)), control.size());
}

class LookupLayout : public testing::Test {
protected:
    ManifestPlant plant;  // the earliest dialog runs its statement when shown

    void TearDown() override { ui::LanguageDispatcher::instance().setActiveLanguage(1); }
};

// Nothing is cut: every control with a text is at least as large as its text
// needs (the comparisons' longest entry, "Finalizado", included), and the
// search box is as wide as it asks to be, in every interface language.
TEST_F(LookupLayout, ControlsAreAsLargeAsTheirTextsInEveryLanguage) {
    const char* const controls[] = {"ComboBox1",      "ComboBox2",      "Word_Search",
                                    "RadioMaiuscula", "RadioMinuscula", "RadioIdentico",
                                    "chkAtivos",      "chkInativos"};
    for (int language = 1; language <= 3; ++language) {
        ui::LanguageDispatcher::instance().setActiveLanguage(language);
        for (const Dialog& d : kDialogs) {
            const auto dialog = shown(d);
            for (const char* name : controls) {
                const auto* control = dialog->findChild<QWidget*>(name);
                if (!control) {
                    continue;  // not every dialog has every control
                }
                SCOPED_TRACE(std::string(d.name) + "." + name + " in language " +
                             std::to_string(language));
                EXPECT_GE(control->width(), control->sizeHint().width());
                EXPECT_GE(control->height(), control->sizeHint().height());
            }
        }
    }
}

// The case options stacked at the right of the search row, or in a row under
// it in the older twin; the status boxes under the search row, from its left.
TEST_F(LookupLayout, CaseOptionsAndStatusBoxesStandAroundTheSearchRow) {
    for (const Dialog& d : kDialogs) {
        SCOPED_TRACE(d.name);
        const auto dialog = shown(d);
        if (!dialog->findChild<QWidget*>("ComboBox1")) {
            continue;  // the earliest dialog: no search row, no case options
        }
        const QRect column = placeOf(*dialog, "ComboBox1");
        const QRect word = placeOf(*dialog, "Word_Search");
        const QRect upper = placeOf(*dialog, "RadioMaiuscula");
        const QRect lower = placeOf(*dialog, "RadioMinuscula");
        const QRect identical = placeOf(*dialog, "RadioIdentico");
        if (std::string(d.name) == "F_PesquisaGlobal2") {
            EXPECT_GE(upper.top(), column.bottom());
            EXPECT_EQ(upper.left(), column.left());
            EXPECT_EQ(lower.top(), upper.top());
            EXPECT_EQ(identical.top(), upper.top());
            EXPECT_GT(identical.left(), lower.right());
        } else {
            EXPECT_GT(upper.left(), word.right());
            EXPECT_EQ(lower.left(), upper.left());
            EXPECT_EQ(identical.left(), upper.left());
            EXPECT_GT(identical.top(), lower.bottom());
        }
        if (dialog->findChild<QWidget*>("chkAtivos")) {
            const QRect active = placeOf(*dialog, "chkAtivos");
            EXPECT_GE(active.top(), column.bottom());
            EXPECT_EQ(active.left(), column.left());
            EXPECT_LT(placeOf(*dialog, "chkInativos").right(), upper.left());
        }
    }
}

// The tool bar is the form bases' white strip with a line under it, its
// captions bold and navy.
TEST_F(LookupLayout, TheToolBarIsTheFormBasesWhiteStrip) {
    for (const Dialog& d : kDialogs) {
        SCOPED_TRACE(d.name);
        const auto dialog = shown(d);
        const QImage picture = dialog->grab().toImage();
        const QRect strip = placeOf(*dialog, "Panel_ToolBar");
        const QRect line = placeOf(*dialog, "Bevel_Panel");
        const int right = dialog->width() - 4;
        EXPECT_EQ(picture.pixelColor(right, strip.top() + 2), QColor(Qt::white));
        EXPECT_EQ(line.bottom(), strip.bottom());
        bool drawn = false;
        for (int y = line.top(); y <= line.bottom(); ++y) {
            drawn = drawn || picture.pixelColor(right, y) != QColor(Qt::white);
        }
        EXPECT_TRUE(drawn) << "no line under the strip";
        const auto& ok = dialog->builder().get<QToolButton>("B_OK");
        EXPECT_TRUE(ok.font().bold());
        EXPECT_EQ(ok.palette().color(QPalette::ButtonText), QColor(0, 0, 128));
    }
}

// The multi-select dialog's marking buttons show glyphs, each its own, not captions.
TEST_F(LookupLayout, MarkingButtonsShowGlyphsNotCaptions) {
    TF_PesquisaGlobal5Report dialog;
    std::vector<QImage> glyphs;
    for (const QToolButton* button :
         {dialog.b_SelecionarTodos, dialog.b_DesmarcarTodos, dialog.b_InverterSelecao}) {
        EXPECT_TRUE(button->text().isEmpty()) << button->text().toStdString();
        glyphs.push_back(button->icon().pixmap(16).toImage());
        EXPECT_FALSE(glyphs.back().isNull());
    }
    EXPECT_NE(glyphs[0], glyphs[1]);
    EXPECT_NE(glyphs[1], glyphs[2]);
    EXPECT_NE(glyphs[0], glyphs[2]);
}

}  // namespace
