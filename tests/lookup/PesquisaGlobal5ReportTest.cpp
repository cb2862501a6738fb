/*
 * Runs TF_PesquisaGlobal5Report modally through Open and drives it from a zero-delay timer that
 * fires once the modal loop is running. The timer waits for the first search, runs the test's
 * steps, and presses Escape if the dialog is still open, so Open always returns. Each test gets a
 * four-row product-line table and a message recorder in place of real message boxes. Open's result
 * is a list of chosen values, null on cancel. The tests cover single and multi mode, the marking
 * buttons, the status boxes, the context menus, parameter resets and column widths.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

#include "ContextMenus.h"
#include "lookup/C_PesquisaGlobal5Report.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Messages.h"
#include "support/StandinFile.h"
#include "support/TempDatabase.h"

namespace {

// SEL is the check-box column. ATIVO is 1 for codes 10 and 20 (below 30) and 0 for 30 and 40, so a
// first search limited to active lines shows two rows.
constexpr const char* kLines =
    "select 0 SEL, l.codigo_linha \"Codigo\", l.descricao \"Descricao\","
    " case when l.codigo_linha < 30 then 1 else 0 end ATIVO from vorda_ven.linha l order by 2";

// The multi-select look-up over four product lines, two of them inactive.
class PesquisaGlobal5Report : public testing::Test {
protected:
    TempDatabase file;
    db::Database database;
    TF_PesquisaGlobal5Report dialog;
    // Shared so that the dialog reports through it while the test reads what it recorded.
    std::shared_ptr<ui::ScriptedMessages> messages = std::make_shared<ui::ScriptedMessages>();

    void SetUp() override {
        const auto secrets = makeStandinFile(file.path(),
                                             "INSERT INTO \"VORDA_VEN.LINHA\" VALUES (1, 10, "
                                             "'Bovinos', 'B'), (2, 20, 'Suinos', 'S'),"
                                             " (3, 30, 'Aves', 'A'), (4, 40, 'Ovinos', 'O');");
        database.setDatabaseName("Data_Base");
        database.setParams({"SERVER NAME=" + file.path(), "USER NAME=GERENTE",
                            "PASSWORD=" + secrets.demoUsersPassword});
        // Installed for the whole run, so a message the dialog raises is recorded in
        // messages->shown and never blocks the test.
        ui::setMessages(messages);
        // Starts every test with an empty word; AFirstSearchOfOneRowConfirmsOnOpening sets its own
        // word after this.
        dialog.Word_Search->clear();
    }

    // Uninstalls the recorder so later code does not report into this fixture's list.
    void TearDown() override { ui::setMessages(nullptr); }

    // Sets the parameters again on every call, because cancelling or confirming clears them (see
    // CancelResetsTheParametersSoACallWithoutThemFailsSilently).
    std::unique_ptr<QStringList> open(const std::function<void()>& steps, bool multi = true) {
        dialog.parametrosPesquisa.Sql = kLines;
        dialog.parametrosPesquisa.utilizaMultiplasSelecao = multi;
        dialog.parametrosPesquisa.ResultField = db::Variant(1);
        // Queued before Open starts its loop, so it runs inside the modal loop. The by-reference
        // capture is valid because Open blocks until the dialog closes.
        QTimer::singleShot(0, [&] {
            // The first search runs once the dialog's loop has started.
            for (int i = 0; i < 100 && dialog.isVisible() && dialog.statement().size() < 6; ++i) {
                QTest::qWait(5);
            }
            steps();
            if (dialog.isVisible()) {
                // Escape closes a dialog the steps left open, so Open returns null unless a step
                // confirmed.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            }
        });
        return dialog.Open();
    }
};

// Single mode: the rows come in the query's order (here descending), written as
// the module writes numbers and dates; a title click sorts by value (2,5 before
// 10, which text would not); OK takes the chosen row.
TEST_F(PesquisaGlobal5Report, SingleModeKeepsTheQueryOrderUntilATitleIsClicked) {
    // Descending codes 40, 30, 20, 10. Fator divides each code by 4 (10, 7,5, 5, 2,5), and Data
    // adds the code in days to 10/12/2025.
    dialog.parametrosPesquisa.Sql =
        "select l.codigo_linha \"Codigo\", l.codigo_linha / 4 \"Fator\","
        " to_date('10/12/2025', 'DD/MM/YYYY') + l.codigo_linha \"Data\""
        " from vorda_ven.linha l order by 1 desc";
    dialog.parametrosPesquisa.utilizaMultiplasSelecao = false;
    dialog.parametrosPesquisa.ResultField = db::Variant(1);
    QStringList opened;
    QStringList sorted;
    QTimer::singleShot(0, [&] {
        // Waits until all four rows are in the grid before reading it.
        for (int i = 0; i < 100 && dialog.cxGrid1->model()->rowCount() < 4; ++i) {
            QTest::qWait(5);
        }
        const auto column = [&](int c) {
            QStringList texts;
            for (int row = 0; row < dialog.cxGrid1->model()->rowCount(); ++row) {
                texts << dialog.cxGrid1->model()->index(row, c).data().toString();
            }
            return texts;
        };
        // Takes all codes, all factors and only the first date. For the first row, 10/12/2025 plus
        // 40 days is 19/01/2026 (21 days to the end of December, then 19 more).
        opened = column(0) + column(1) + QStringList{column(2).value(0)};
        auto* header = dialog.cxGrid1->horizontalHeader();
        // Clicks 5 pixels inside the header section of column 1, Fator, which sorts by number: 2,5
        // comes before 10.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(1) + 5, 5));
        sorted = column(1);
        // After the sort, row 0 holds factor 2,5, which is code 10, so OK returns "10".
        dialog.cxGrid1->setCurrentIndex(dialog.cxGrid1->model()->index(0, 0));
        dialog.B_OK->click();
    });
    const auto result = dialog.Open();
    EXPECT_EQ(opened, (QStringList{"40", "30", "20", "10", "10", "7,5", "5", "2,5", "19/01/2026"}));
    EXPECT_EQ(sorted, (QStringList{"2,5", "5", "7,5", "10"}));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(*result, QStringList{"10"});
}

// Single mode gives exactly one item on OK, an empty one when no row is there.
TEST_F(PesquisaGlobal5Report, SingleModeWithNoRowsGivesOneEmptyItem) {
    // No code is above 1000, so the grid stays empty.
    dialog.parametrosPesquisa.Sql =
        "select l.codigo_linha \"Codigo\" from vorda_ven.linha l"
        " where l.codigo_linha > 1000";
    dialog.parametrosPesquisa.utilizaMultiplasSelecao = false;
    dialog.parametrosPesquisa.ResultField = db::Variant(1);
    QTimer::singleShot(0, [&] {
        // Waits for the search statement to be built before pressing OK on the empty grid.
        for (int i = 0; i < 100 && dialog.statement().size() < 6; ++i) {
            QTest::qWait(5);
        }
        dialog.B_OK->click();
    });
    const auto result = dialog.Open();
    ASSERT_NE(result, nullptr);
    // Exactly one item, holding an empty string.
    EXPECT_EQ(*result, QStringList{QString()});
}

TEST_F(PesquisaGlobal5Report, SeveralRowsAndNoMarksGiveAnEmptyListNotANullOne) {
    auto list = open([&] {
        // Only codes 10 and 20 pass the first search's active filter. None is marked, so OK must
        // give an empty list.
        EXPECT_EQ(dialog.model->rowCount(), 2);  // the first search shows the active lines
        dialog.B_OK->click();
    });
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isEmpty());
}

TEST_F(PesquisaGlobal5Report, AFirstSearchOfOneRowConfirmsOnOpening) {
    // Only Bovinos matches "Bov". The single row found confirms by itself, so the steps do nothing
    // and Escape is never needed.
    dialog.Word_Search->setText("Bov");
    auto list = open([] {});
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(*list, QStringList{"10"});
}

TEST_F(PesquisaGlobal5Report, MarkingButtonsAndDoubleClick) {
    auto all = open([&] {
        // Select all, then clear all, then invert three times: marked, cleared, marked. Both
        // active lines end up chosen.
        dialog.b_SelecionarTodos->click();
        dialog.b_DesmarcarTodos->click();
        dialog.b_InverterSelecao->click();
        dialog.b_InverterSelecao->click();
        dialog.b_InverterSelecao->click();  // all marked again
        dialog.B_OK->click();
    });
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(*all, (QStringList{"10", "20"}));

    auto doubleClicked = open([&] {
        QWidget* cells = dialog.cxGrid1->viewport();
        // Column 1 of row 1 is the cell for code 20. A double-click there confirms that row alone.
        const QRect second = dialog.cxGrid1->visualRect(dialog.cxGrid1->model()->index(1, 1));
        QTest::mouseClick(cells, Qt::LeftButton, {}, second.center());
        QTest::mouseDClick(cells, Qt::LeftButton, {}, second.center());
    });
    ASSERT_NE(doubleClicked, nullptr);
    EXPECT_EQ(*doubleClicked, QStringList{"20"});
}

TEST_F(PesquisaGlobal5Report, StatusBoxesFilterAndPaintInactiveRowsRed) {
    open([&] {
        // Active is switched off while Inactive is already off, so no status is left and the
        // dialog shows the warning below.
        dialog.chkAtivos->click();  // both off
        EXPECT_EQ(messages->shown.size(), 1u);
        EXPECT_EQ(messages->shown.at(0).text,
                  "Informe uma das situações, \"Ativo\" ou \"Inativo\" !");
        // Turning Inactive on adds its filter as the statement's last line and shows codes 30 and
        // 40.
        dialog.chkInativos->click();  // only inactive
        EXPECT_EQ(dialog.statement().back(), " AND ATIVO = 0 ");
        ASSERT_EQ(dialog.model->rowCount(), 2);
        // An inactive row's text in column 1 is painted red.
        EXPECT_EQ(dialog.model->data(dialog.model->index(0, 1), Qt::ForegroundRole).value<QColor>(),
                  QColor(Qt::red));
    });
}

// Reading the chosen values fails (a result field the statement lacks): the
// look-up swallows it, gives what it read so far and still resets its parameters.
TEST_F(PesquisaGlobal5Report, AFailureWhileReadingTheResultResetsTheParameters) {
    auto list = open([&] {
        dialog.b_SelecionarTodos->click();
        // Column 9 is beyond the statement's four columns, so reading the marked rows fails at the
        // first value.
        dialog.parametrosPesquisa.ResultField = db::Variant(9);
        dialog.B_OK->click();
    });
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isEmpty());
    // Sql is cleared even though the read failed, and no message is shown.
    EXPECT_TRUE(dialog.parametrosPesquisa.Sql.empty());
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(PesquisaGlobal5Report, CancelResetsTheParametersSoACallWithoutThemFailsSilently) {
    // The timer's Escape cancels the dialog. Cancelling clears Sql and returns DefaultOperator to
    // 3.
    EXPECT_EQ(open([] {}), nullptr);
    EXPECT_TRUE(dialog.parametrosPesquisa.Sql.empty());
    EXPECT_EQ(dialog.parametrosPesquisa.DefaultOperator.toInt64(), 3);
    // With Sql empty, Open returns null at once without showing the dialog, so no timer is needed.
    EXPECT_EQ(dialog.Open(), nullptr);  // no statement: fails silently, no dialog
    EXPECT_TRUE(messages->shown.empty());
}

// The search box's menu searches (one row found confirms); the grid has the
// form's menu.
TEST_F(PesquisaGlobal5Report, TheSearchBoxMenuSearchesAndTheGridHasTheFormsMenu) {
    auto list = open([&] {
        // The grid has the form menu: each item is text and shortcut joined by "|", and a lone "|"
        // is the separator.
        QMenu* menu = rightClick(dialog.cxGrid1->viewport());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(itemsOf(*menu), (QStringList{"&Localizar|F3", "|", "OK|Enter", "Cancela|Esc"}));
        menu->close();
        // "Suin" matches only Suinos, code 20. Searching from the search box menu finds that one
        // row and confirms it.
        QTest::keyClicks(dialog.Word_Search, "Suin");
        menu = rightClick(dialog.Word_Search);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(itemsOf(*menu), QStringList{"Localizar|Enter"});
        choose(*menu, "Localizar");
    });
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(*list, QStringList{"20"});
}

// Up to three columns offered for searching (SEL counted) share the grid's
// width; more are each as wide as their content, the first data column at
// least 50. The check-box column is 41 wide.
TEST_F(PesquisaGlobal5Report, ColumnsFillTheGridOrFitTheirContent) {
    // Case 1 and case 2 fill the grid's width. Case 3, with five columns, switches to fitting each
    // column to its content.
    const struct {
        const char* sql;
        bool multi;
        bool bestFit;
    } cases[] = {
        {kLines, true, false},
        {"select l.codigo_linha \"Codigo\", l.descricao \"Descrição da linha de produtos\""
         " from vorda_ven.linha l",
         false, false},
        {"select 0 SEL, 1 \"N\", l.codigo_linha \"Codigo\", l.descricao \"Descricao\","
         " l.sigla \"Sigla\" from vorda_ven.linha l",
         true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        // Mode and Sql are set again on every pass, because Cancel clears the parameters.
        dialog.parametrosPesquisa.Sql = c.sql;
        dialog.parametrosPesquisa.utilizaMultiplasSelecao = c.multi;
        QTimer::singleShot(0, [&] {
            // Waits 20 ms for the first search, then searches again to show that the widths are
            // kept afterwards.
            QTest::qWait(20);
            QTest::keyClick(dialog.Word_Search, Qt::Key_Return);  // the widths outlive a search
            const QHeaderView* header = dialog.cxGrid1->horizontalHeader();
            const QAbstractItemView* cells = dialog.cxGrid1;
            // In multi mode, column 0 holds the check boxes, so data starts at column 1.
            const int firstData = c.multi ? 1 : 0;
            if (c.multi) {
                EXPECT_EQ(header->sectionSize(0), 41);
            }
            int widths = 0;
            for (int column = 0; column < header->count(); ++column) {
                widths += header->sectionSize(column);
                const int content =
                    std::max(cells->sizeHintForColumn(column), header->sectionSizeHint(column));
                // Every column after the first data column must be exactly the wider of its cell
                // hint and its header hint.
                if (c.bestFit && column > firstData) {
                    EXPECT_EQ(header->sectionSize(column), content) << column;
                }
            }
            if (c.bestFit) {
                // The first data column, "N", holds only 1 and is still given the minimum of 50.
                EXPECT_EQ(header->sectionSize(firstData), 50);  // "N" and 1 need less
            } else {
                // When filling, the column widths add up to exactly the viewport's width.
                EXPECT_EQ(widths, dialog.cxGrid1->viewport()->width());
            }
            // Cancel ends this pass's Open before the next case starts.
            dialog.B_Cancela->click();
        });
        dialog.Open();
    }
}

}  // namespace
