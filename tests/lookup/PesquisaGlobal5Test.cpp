/*
 * Tests TF_PesquisaGlobal5 and its twin TF_PesquisaGlobal2 over the three manifests of
 * ManifestPlant. The fixture's open queues the steps on a zero-delay timer that waits for the
 * dialog to become the active window. After the steps it presses Escape if the dialog is still
 * visible, so Open always returns. Open takes the statement, the result field, the default search
 * field and a style, and returns the chosen value or null. The tests cover automatic confirmation
 * of a single match, focus, the hidden ROWID column, keeping the previous word, the ORDER BY
 * rewrite, browse-only style, the twin and the context menus.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstdint>
#include <functional>
#include <string>

#include "ContextMenus.h"
#include "ManifestPlant.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"

namespace {

// Rows come out as manifests 10, 11 and 12, in that order. The default field 3 makes Placa the
// searched column.
constexpr const char* kManifests =
    "SELECT ROM.SEQUENCIAL_ROMANEIO \"Romaneio\", TRUNC(ROM.DATA) \"Data\", ROM.PLACA_VEICULO "
    "\"Placa\""
    " FROM VORDA_VEN.ROMANEIO ROM ORDER BY 1";

// The dialog over three manifests of a stand-in plant, driven through its widgets
// while it runs modally.
class PesquisaGlobal5 : public testing::Test {
protected:
    // Declared before the dialog, so the database is built before the dialog and destroyed after
    // it.
    ManifestPlant plant;
    // The same dialog is used for every open call in a test, which is how a second call can see
    // the first call's word.
    TF_PesquisaGlobal5 dialog;

    // Runs `steps` once the dialog is up, then returns what Open returned.
    db::Variant open(const std::function<void()>& steps, const std::string& sql = kManifests,
                     int defaultField = 3, pgStyle style = pgStyle::pgWordSearch,
                     int resultField = 1) {
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            steps();
            if (dialog.isVisible()) {
                // Escape is sent to whatever has focus, so a dialog the steps left open returns
                // null.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            }
        });
        // Builds a fresh statement for each call, with the search style passed through.
        return dialog.Open(sql, resultField, defaultField, 1, style, "");
    }
};

TEST_F(PesquisaGlobal5, OneRowFoundConfirmsAtOnce) {
    const db::Variant result = open([&] {
        // In search style the search box has the focus at the start.
        EXPECT_TRUE(dialog.Word_Search->hasFocus());
        QTest::keyClicks(dialog.Word_Search, "xyz");
        QTest::keyClick(dialog.Word_Search, Qt::Key_Return);
        // "xyz" matches only XYZ9876, so the dialog closes before the steps end and returns
        // manifest 11.
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(result.toInt64(), 11);
    // The query is closed once the dialog has confirmed.
    EXPECT_FALSE(dialog.Query->active());
}

TEST_F(PesquisaGlobal5, TwoRowsStayOnTheFirstWithTheFocusInTheSearchBox) {
    const db::Variant result = open([&] {
        // Upper-case, starts-with matching finds manifests 10 and 12. Two rows do not confirm by
        // themselves, and the first row is current.
        QTest::keyClicks(dialog.Word_Search, "a");  // Maiúsculas, "Iniciado": ABC1234 and AÇO1111
        QTest::keyClick(dialog.Word_Search, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(dialog.Word_Search->hasFocus());
        EXPECT_EQ(dialog.DBGrid1->model()->rowCount(), 2);
        EXPECT_EQ(dialog.DBGrid1->currentIndex().row(), 0);
        dialog.DBGrid1->setFocus();
        // Enter in the grid confirms the current row, manifest 10.
        QTest::keyClick(dialog.DBGrid1, Qt::Key_Return);  // Enter in the grid confirms
    });
    EXPECT_EQ(result.toInt64(), 10);
}

TEST_F(PesquisaGlobal5, NothingFoundThenOkIsNullAndEscapeIsNull) {
    EXPECT_TRUE(open([&] {
                    QTest::keyClicks(dialog.Word_Search, "qqq");
                    QTest::keyClick(dialog.Word_Search, Qt::Key_Return);
                    EXPECT_TRUE(dialog.isVisible());
                    // With no rows, OK returns null, just as Escape does in the next call.
                    dialog.B_OK->click();
                }).isNull());
    EXPECT_TRUE(open([&] { QTest::keyClick(dialog.Word_Search, Qt::Key_Escape); }).isNull());
}

TEST_F(PesquisaGlobal5, AnEmptyWordWithLikeFindsEveryRow) {
    open([&] {
        dialog.Word_Search->clear();
        // F3 with an empty word still searches. With LIKE the pattern matches every plate, so all
        // three rows appear.
        QTest::keyClick(dialog.Word_Search, Qt::Key_F3);
        EXPECT_EQ(dialog.DBGrid1->model()->rowCount(), 3);
    });
}

TEST_F(PesquisaGlobal5, RowidIsHiddenButCounted) {
    const std::string sql =
        "select rowid, sequencial_romaneio \"Romaneio\", placa_veiculo \"Placa\" from "
        "vorda_ven.romaneio";
    const db::Variant result = open(
        [&] {
            // ROWID is not offered for searching, which leaves only Romaneio and Placa in the
            // list.
            EXPECT_EQ(dialog.ComboBox1->count(), 2);
            // The field numbers count ROWID, so default field 3 is Placa and result field 2 is
            // Romaneio.
            EXPECT_EQ(dialog.ComboBox1->currentText(), "Placa");  // position 3 counts ROWID
            EXPECT_TRUE(dialog.DBGrid1->isColumnHidden(0));
            QTest::keyClicks(dialog.Word_Search, "abc");
            QTest::keyClick(dialog.Word_Search, Qt::Key_Return);
        },
        sql, 3, pgStyle::pgWordSearch, 2);
    // "abc" finds one row, which confirms by itself and returns its Romaneio, 10.
    EXPECT_EQ(result.toInt64(), 10);
}

TEST_F(PesquisaGlobal5, ASecondCallKeepsThePreviousWordSelected) {
    open([&] {
        QTest::keyClicks(dialog.Word_Search, "xyz");
        QTest::keyClick(dialog.Word_Search, Qt::Key_Return);
    });
    open([&] {
        // The second call shows the previous word selected, so typing replaces it.
        EXPECT_EQ(dialog.Word_Search->text(), "xyz");
        EXPECT_EQ(dialog.Word_Search->selectedText(), "xyz");
    });
}

TEST_F(PesquisaGlobal5, TitleClickSortsWithinTheSearch) {
    open([&] {
        QTest::keyClicks(dialog.Word_Search, "a");
        QTest::keyClick(dialog.Word_Search, Qt::Key_Return);
        // Emits the header's click signal for column 2, Placa, directly, without a mouse click.
        dialog.DBGrid1->horizontalHeader()->sectionClicked(2);
        const auto& lines = dialog.Query->sql().lines();
        EXPECT_EQ(lines.back(), "ORDER BY \"Placa\"");
        EXPECT_NE(lines[4].find("WHERE Upper(\"Placa\") LIKE Upper('a%')"), std::string::npos);
        // Sorted by Placa, ABC1234 comes first of the two matches.
        EXPECT_EQ(dialog.Query->fieldByName("Placa").asString(), "ABC1234");
    });
}

TEST_F(PesquisaGlobal5, BrowseOnlyHidesTheSearchAndConfirmsFromTheGrid) {
    const db::Variant result = open(
        [&] {
            // pgSingle hides the search panel and gives the grid the focus.
            EXPECT_FALSE(dialog.Panel1->isVisible());
            EXPECT_TRUE(dialog.DBGrid1->hasFocus());
            // F3 does nothing in this style. Down then makes the second row, manifest 11, current.
            QTest::keyClick(dialog.DBGrid1, Qt::Key_F3);  // no search in browse-only style
            QTest::keyClick(dialog.DBGrid1, Qt::Key_Down);
            QTest::keyClick(dialog.DBGrid1, Qt::Key_Return);
        },
        kManifests, 1, pgStyle::pgSingle);
    EXPECT_EQ(result.toInt64(), 11);
}

TEST_F(PesquisaGlobal5, TheTwinSearchesFromThePanelAndNeverConfirmsByItself) {
    TF_PesquisaGlobal2 twin;
    QTimer::singleShot(0, [&] {
        // The twin is opened by hand, so no Escape fallback runs if a step fails.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&twin));
        EXPECT_EQ(twin.ComboBox2->currentText(), "Contendo");
        EXPECT_TRUE(twin.B_Localiza->isEnabled());
        EXPECT_EQ(twin.B_Localiza->text(), "&Pesquisar");
        // Unlike TF_PesquisaGlobal5, the twin offers ROWID for searching and shows its column.
        // Index 3 in this list is therefore Placa.
        EXPECT_EQ(twin.ComboBox1->count(), 4);  // ROWID offered too
        EXPECT_FALSE(twin.DBGrid1->isColumnHidden(0));
        twin.Word_Search->setText("xyz");
        twin.ComboBox1->setCurrentIndex(3);
        twin.ComboBox1->setFocus();
        // Enter in the panel searches. The single row found is not confirmed; the grid gets the
        // focus instead.
        QTest::keyClick(twin.ComboBox1, Qt::Key_Return);  // Enter in the panel searches
        EXPECT_TRUE(twin.isVisible());                    // one row, no confirmation
        EXPECT_EQ(twin.DBGrid1->model()->rowCount(), 1);
        EXPECT_TRUE(twin.DBGrid1->hasFocus());
        // Enter in the grid confirms. Result field 2 is Romaneio (counting ROWID), which is 11.
        QTest::keyClick(twin.DBGrid1, Qt::Key_Return);
    });
    const db::Variant result = twin.Open(
        "select rowid, sequencial_romaneio \"Romaneio\", data \"Data\", placa_veiculo \"Placa\" "
        "from vorda_ven.romaneio",
        2, 4, 1, pgStyle::pgWordSearch);
    EXPECT_EQ(result.toInt64(), 11);
}

// The grid (and the rest of the window) has the form's menu, the search box
// its own; their items do what their keys do.
TEST_F(PesquisaGlobal5, ContextMenusOfTheGridAndTheSearchBox) {
    // The form menu, expected on any widget other than the search box: search, a separator, then
    // OK and Cancel.
    const QStringList formMenu = {"&Localizar|F3", "|", "OK|Enter", "Cancela|Esc"};
    open([&] {
        QMenu* menu = rightClick(dialog.RadioIdentico);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(itemsOf(*menu), formMenu);
        menu->close();
        menu = rightClick(dialog.DBGrid1->viewport());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(itemsOf(*menu), formMenu);
        menu->close();
        menu = rightClick(dialog.Word_Search);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(itemsOf(*menu), QStringList{"Localizar|Enter"});
        menu->close();
    });
}

TEST_F(PesquisaGlobal5, MenuItemsDoWhatTheirKeysDo) {
    const struct {
        const char* item;
        bool inSearchBox;
        const char* word;
        // A result of 0 stands for a null result. The empty word in the OK and Cancela cases
        // leaves all three rows in place.
        std::int64_t result;  // 0: null
    } cases[] = {
        {"Localizar", true, "xyz", 11},  // one row found confirms
        {"&Localizar", false, "xyz", 11},
        {"OK", false, "", 11},  // the current row, the second one
        {"Cancela", false, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const db::Variant result = open([&] {
            QTest::keyClicks(dialog.Word_Search, c.word);
            // Row 1 is made current before the menu opens, so OK confirms manifest 11.
            dialog.DBGrid1->setCurrentIndex(dialog.DBGrid1->model()->index(1, 0));
            QMenu* menu = rightClick(c.inSearchBox ? static_cast<QWidget*>(dialog.Word_Search)
                                                   : dialog.DBGrid1->viewport());
            ASSERT_NE(menu, nullptr);
            choose(*menu, c.item);
            EXPECT_FALSE(dialog.isVisible());
        });
        // Maps a null result to 0 so one comparison covers all four cases.
        EXPECT_EQ(result.isNull() ? 0 : result.toInt64(), c.result);
    }
}

// In the twin the search panel has the menu that searches, and the form's
// menu calls the search "&Pesquisar".
TEST_F(PesquisaGlobal5, TheTwinsPanelMenuSearchesAndGoesToTheGrid) {
    TF_PesquisaGlobal2 twin;
    // Kept in its own lambda so that an ASSERT returns only from the steps, and the reject after
    // it still closes the twin.
    const auto steps = [&] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&twin));
        QMenu* menu = rightClick(twin.DBGrid1->viewport());
        ASSERT_NE(menu, nullptr);
        // In the twin, the form menu's search item reads "&Pesquisar".
        EXPECT_EQ(itemsOf(*menu).value(0), "&Pesquisar|F3");
        menu->close();
        twin.Word_Search->setText("xyz");
        // Any widget on the twin's search panel, such as a radio button, has the menu that
        // searches.
        menu = rightClick(twin.RadioIdentico);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(itemsOf(*menu), QStringList{"&Localizar|Enter"});
        choose(*menu, "&Localizar");
        EXPECT_EQ(twin.DBGrid1->model()->rowCount(), 1);
        EXPECT_TRUE(twin.DBGrid1->hasFocus());
    };
    QTimer::singleShot(0, [&] {
        steps();
        twin.reject();  // also when a step failed
    });
    twin.Open(kManifests, 1, 3, 1, pgStyle::pgWordSearch);
}

}  // namespace
