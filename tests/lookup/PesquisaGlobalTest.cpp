/*
 * Tests TF_PesquisaGlobal, whose statement sits on its own Query. The word typed in its search
 * panel becomes the value of the statement's :WordSearch parameter. The fixture's open sets the
 * statement, the WordSearch flag and result field 1, then drives the dialog from a zero-delay
 * timer. If the dialog is still open afterwards, Escape is pressed in the grid. Messages go to a
 * recorder. The tests cover the alternating sort on title clicks, how the word becomes a pattern,
 * results kept across calls, the fallback when a sort breaks the statement, and the two context
 * menus.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

#include "ContextMenus.h"
#include "ManifestPlant.h"
#include "lookup/C_PesquisaGlobal.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SilentAbort.h"

namespace {

// The dialog fills :WordSearch with the pattern built from the word, so the statement itself never
// changes for a search.
constexpr const char* kSearchable =
    "select sequencial_romaneio \"Romaneio\", placa_veiculo \"Placa\" from vorda_ven.romaneio"
    " where upper(placa_veiculo) like :WordSearch";

class PesquisaGlobal : public testing::Test {
protected:
    ManifestPlant plant;
    TF_PesquisaGlobal dialog;
    std::shared_ptr<ui::ScriptedMessages> messages = std::make_shared<ui::ScriptedMessages>();

    void SetUp() override { ui::setMessages(messages); }

    void TearDown() override { ui::setMessages(nullptr); }

    db::Variant open(const std::string& sql, bool wordSearch, const std::function<void()>& steps) {
        dialog.Query->sql().setText(sql);
        dialog.WordSearch = wordSearch;
        dialog.ResultField = 1;
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            steps();
            if (dialog.isVisible()) {
                // The focus is moved to the grid first, so that Escape reaches the grid.
                dialog.DBGrid1->setFocus();
                QTest::keyClick(dialog.DBGrid1, Qt::Key_Escape);
            }
        });
        return dialog.Open();
    }

    // Rewinds the query and reads the plate of its first row.
    std::string firstPlate() {
        dialog.Query->first();
        return dialog.Query->fieldByName("Placa").asString();
    }
};

TEST_F(PesquisaGlobal, TitleClicksAlternateAscendingAndDescending) {
    open(kSearchable, true, [&] {
        // Clicks on the title of column 1, Placa, sort ascending, then descending, then ascending
        // again.
        dialog.DBGrid1TitleClick(dialog.DBGrid1, 1);
        EXPECT_EQ(firstPlate(), "ABC1234");
        dialog.DBGrid1TitleClick(dialog.DBGrid1, 1);
        EXPECT_EQ(firstPlate(), "XYZ9876");
        // A descending sort is marked by a comment after DESC.
        EXPECT_NE(dialog.Query->sql().text().find("order by \"Placa\" DESC /* ORDER DESC */"),
                  std::string::npos);
        dialog.DBGrid1TitleClick(dialog.DBGrid1, 1);
        EXPECT_EQ(firstPlate(), "ABC1234");
        // Even after three sorts the statement is still one line and keeps its original WHERE
        // clause.
        EXPECT_EQ(dialog.Query->sql().count(), 1u);
        EXPECT_NE(dialog.Query->sql().text().find(" where upper(placa_veiculo) like :WordSearch"),
                  std::string::npos);
    });
}

TEST_F(PesquisaGlobal, TheWordBecomesThePatternOfTheParameter) {
    open(kSearchable, true, [&] {
        // Before any search, the empty word gives "%%".
        EXPECT_EQ(dialog.Query->paramByName("WordSearch").value().toString(), "%%");
        dialog.Word_Search->setText(" xy ");
        QTest::keyClick(dialog.Word_Search, Qt::Key_Return);
        // The word is trimmed and upper-cased, then wrapped for a contains match, so " xy "
        // becomes "%XY%". The one row found moves the focus to the grid.
        EXPECT_EQ(dialog.Query->paramByName("WordSearch").value().toString(), "%XY%");
        EXPECT_EQ(dialog.Query->recordCount(), 1u);
        EXPECT_TRUE(dialog.DBGrid1->hasFocus());
        dialog.RadioButton2->setChecked(true);
        dialog.Word_Search->setText("a");
        dialog.B_Pesquisa->click();
        // RadioButton2 switches to starts-with, so "a" becomes "A%", which matches manifests 10
        // and 12.
        EXPECT_EQ(dialog.Query->paramByName("WordSearch").value().toString(), "A%");
        EXPECT_EQ(dialog.Query->recordCount(), 2u);
    });
}

TEST_F(PesquisaGlobal, AConfirmedCallKeepsEveryValueOfTheRow) {
    const db::Variant result = open(kSearchable, true, [&] {
        dialog.Word_Search->setText("xyz");
        QTest::keyClick(dialog.Word_Search, Qt::Key_Return);
        QTest::keyClick(dialog.DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(result.toInt64(), 11);
    // GetResults reads other fields of the confirmed row; field 2 is its plate.
    EXPECT_EQ(dialog.GetResults(2).toString(), "XYZ9876");
    EXPECT_TRUE(open(kSearchable, true, [] {}).isNull());
    // A cancelled call leaves the last confirmed row's values in place.
    EXPECT_EQ(dialog.GetResults(2).toString(), "XYZ9876");  // a cancelled call keeps them
}

TEST_F(PesquisaGlobal, ASortThatBreaksTheStatementFallsBack) {
    // The literal 'where' in the select list makes the sort rewrite produce a broken statement.
    const std::string sql = "select 'where' \"W\", placa_veiculo \"Placa\" from vorda_ven.romaneio";
    open(sql, false, [&] {
        // The failed sort shows "Erro no filtro!" as an error and throws SilentAbort. The
        // statement goes back to its one original line, and the query stays open.
        EXPECT_THROW(dialog.DBGrid1TitleClick(dialog.DBGrid1, 1), ui::SilentAbort);
        ASSERT_EQ(messages->shown.size(), 1u);
        EXPECT_EQ(messages->shown[0].text, "Erro no filtro!");
        EXPECT_EQ(messages->shown[0].kind, ui::MessageKind::Error);
        EXPECT_EQ(dialog.Query->sql().lines(), (std::vector<std::string>{sql}));
        EXPECT_TRUE(dialog.Query->active());
    });
}

// The grid's menu confirms, cancels and searches; the search panel's searches
// and goes to the grid.
TEST_F(PesquisaGlobal, TheGridAndTheSearchPanelHaveTheirOwnMenus) {
    const db::Variant result = open(kSearchable, true, [&] {
        // The first option, a contains match, is checked by default.
        EXPECT_TRUE(dialog.RadioButton1->isChecked());  // "Conteúdo"
        QMenu* menu = rightClick(dialog.DBGrid1->viewport());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(itemsOf(*menu), (QStringList{"&Pesquisar|F3", "OK|Enter", "Cancela|Esc"}));
        menu->close();
        dialog.Word_Search->setText("xyz");
        menu = rightClick(dialog.RadioButton2);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(itemsOf(*menu), QStringList{"&Localizar|Enter"});
        // The panel menu's search finds one row and moves the focus to the grid. OK from the grid
        // menu then confirms manifest 11.
        choose(*menu, "&Localizar");
        EXPECT_EQ(dialog.Query->recordCount(), 1u);
        EXPECT_TRUE(dialog.DBGrid1->hasFocus());
        menu = rightClick(dialog.DBGrid1->viewport());
        ASSERT_NE(menu, nullptr);
        choose(*menu, "OK");
    });
    EXPECT_EQ(result.toInt64(), 11);
}

}  // namespace
