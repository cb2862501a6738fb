/*
 * Tests the keyboard and toolbar behaviour of the consultation form TF_Consult_Form5: Enter moves
 * to the next enabled control except in a memo, Enter in a grid steps through its columns, Escape
 * acts through the exit button and rejects a modal form, and a click on a column title rewrites
 * the query's ORDER BY and reopens it. The fixture registers a database named "Forms" over a
 * temporary file and opens a query through that name. It feeds that query to a grid and lays out
 * two line edits, a memo and the grid in the form's client area, in the same order as they are
 * created. Each test gets a new form, shown and active.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

#include "forms/C_Form5.h"
#include "forms/NumEdit.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Beep.h"
#include "platform/ui/DataGrid.h"
#include "support/TempDatabase.h"

namespace {

// A consultation form with two edits, a memo and a grid over a three-column
// query, shown and active.
class FormBase : public testing::Test {
protected:
    // Members are built in declaration order, so the file exists before the database points at it
    // and the form exists before the widgets parented to it. The rows are stored out of order (a =
    // 2 first), so a sort on a shows a = 1 first.
    TempDatabase file{
        "create table item (a, b, c); insert into item values (2, 'x', 1), (1, 'y', 2);"};
    db::EngineSession session{"FormsTest"};
    db::Database database{session};
    db::Query query{session};
    // The form is destroyed before the query, taking its child widgets with it, so the grid is
    // gone before the dataset it shows.
    std::unique_ptr<TF_Consult_Form5> form = std::make_unique<TF_Consult_Form5>();
    // These raw pointers are owned by the client area as Qt parent and are never deleted here.
    QLineEdit* first = new QLineEdit(form->clientArea());
    QLineEdit* second = new QLineEdit(form->clientArea());
    QPlainTextEdit* memo = new QPlainTextEdit(form->clientArea());
    ui::TDBGrid* grid = new ui::TDBGrid(form->clientArea());

    // The query reaches the file only through the name "Forms" given to the database. Qt's default
    // tab chain follows creation order, so the chain runs first, second, memo, grid.
    void SetUp() override {
        database.setDatabaseName("Forms");
        database.setParams({"SERVER NAME=" + file.path()});
        query.setDatabaseName("Forms");
        query.sql().add("select a, b, c from item");
        query.open();
        grid->setDataSet(&query);
        auto* layout = new QVBoxLayout(form->clientArea());
        for (QWidget* widget : std::initializer_list<QWidget*>{first, second, memo, grid}) {
            layout->addWidget(widget);
        }
        form->show();
        form->activateWindow();
        // Stopping here keeps focus and key tests from failing for an unrelated reason when the
        // window never becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    void TearDown() override { form->close(); }

    // processEvents delivers the focus change before it is checked.
    void focus(QWidget* widget) {
        widget->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(widget->hasFocus());
    }

    // Finds a toolbar button by its object name, spelled with the exact case the form uses
    // ("B_Sair" but "b_detalhe").
    QToolButton* button(const char* name) { return form->builder().find<QToolButton>(name); }
};

// The form consumes Enter, so no character reaches the edit and its text stays empty.
TEST_F(FormBase, EnterInAnEditMovesToTheNextControlAndTypesNothing) {
    focus(first);
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_TRUE(second->hasFocus());
    EXPECT_EQ(first->text(), "");
}

TEST_F(FormBase, EnterPassesOverADisabledControl) {
    second->setEnabled(false);
    focus(first);
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_TRUE(memo->hasFocus());
}

// A TNumEdit beeps at Enter typed as a character, as NumEditTest shows, so zero beeps proves the
// form took the key first. setTabOrder puts second after the number edit so Enter has somewhere to
// go.
TEST_F(FormBase, TheFormTakesEnterBeforeANumericEditCanBeep) {
    auto* number = new TNumEdit(form->clientArea());
    form->clientArea()->layout()->addWidget(number);
    QWidget::setTabOrder(number, second);
    int beeps = 0;
    ui::setBeeper([&] { ++beeps; });
    focus(number);
    QTest::keyClick(number, Qt::Key_Return);
    EXPECT_EQ(beeps, 0);
    EXPECT_FALSE(number->hasFocus());
    ui::setBeeper(nullptr);
}

TEST_F(FormBase, EnterInAMemoStartsANewLine) {
    focus(memo);
    QTest::keyClicks(memo, "a");
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "b");
    EXPECT_TRUE(memo->hasFocus());
    EXPECT_EQ(memo->toPlainText(), "a\nb");
}

// The query has three columns: from column 0 Enter goes to 1, and from the last, 2, it wraps to 0
// without leaving the grid.
TEST_F(FormBase, EnterInAGridMovesOneColumnAndWrapsFromTheLast) {
    focus(grid);
    grid->setSelectedIndex(0);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->selectedIndex(), 1);
    grid->setSelectedIndex(2);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->selectedIndex(), 0);
    EXPECT_TRUE(grid->hasFocus());
}

// exec blocks in its own event loop, so the key is sent from a zero-delay timer that fires inside
// it. The same form is run modally three times, once from each kind of control.
TEST_F(FormBase, EscapeClosesAModalFormWithTheCancelResult) {
    for (QWidget* where : std::initializer_list<QWidget*>{memo, grid, first}) {
        QTimer::singleShot(0, [this, where] {
            where->setFocus();
            QTest::keyClick(where, Qt::Key_Escape);
        });
        EXPECT_EQ(form->exec(), QDialog::Rejected);
        EXPECT_FALSE(form->isVisible());
    }
}

// Removing every slot on the exit button's clicked signal, the form's own included, makes a click
// the only visible effect of Escape; the form staying open shows that Escape closes it only
// through that button.
TEST_F(FormBase, EscapeActsThroughTheExitButton) {
    int clicks = 0;
    QObject::disconnect(button("B_Sair"), &QToolButton::clicked, nullptr, nullptr);
    QObject::connect(button("B_Sair"), &QToolButton::clicked, [&] { ++clicks; });
    focus(first);
    QTest::keyClick(first, Qt::Key_Escape);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(FormBase, ConsultToolbarButtons) {
    EXPECT_EQ(button("B_Sair")->text(), "&Sair");
    EXPECT_EQ(button("B_Sair")->toolTip(), "Fechar a janela");
    EXPECT_EQ(button("B_Localiza")->toolTip(), "Localiza um registro");
    EXPECT_EQ(button("b_detalhe")->text(), "&Detalhes");
    EXPECT_EQ(button("b_imprime")->text(), "&Imprime");
    EXPECT_FALSE(button("b_grafico")->isVisible());
    EXPECT_TRUE(button("B_Localiza")->isVisible());
}

// Localiza clears the focus, so the number edit emits exited once, as on any departure, and no
// widget keeps the focus.
TEST_F(FormBase, LocalizaTakesTheFocusAwaySoAPendingEditCommits) {
    auto* number = new TNumEdit(form->clientArea());
    form->clientArea()->layout()->addWidget(number);
    int exits = 0;
    QObject::connect(number, &TNumEdit::exited, [&] { ++exits; });
    focus(number);
    QTest::mouseClick(button("B_Localiza"), Qt::LeftButton);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(form->focusWidget(), nullptr);
}

// Statement lines before a title click and the lines expected after it.
struct SortCase {
    std::vector<std::string> before;
    std::vector<std::string> after;
};

// Traces of the cases: a bare statement gains the WHERE and ORDER BY marker lines and an ORDER BY
// line. An existing line after the marker ("ORDER BY \"B\"") is replaced. A line that only starts
// with the marker text (" x" follows it) is not the marker. A second click gives the same
// statement, not a descending sort.
TEST_F(FormBase, TitleClickRewritesTheOrderingAndReopens) {
    const std::string order = "ORDER BY \"a\"";  // the name the query reports
    const SortCase cases[] = {
        {{"select a, b, c from item"},
         {"select a, b, c from item", "/* Clausula WHERE */", "/* Clausula ORDER BY */", order}},
        {{"select a, b, c from item", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
          "ORDER BY \"B\""},
         {"select a, b, c from item", "/* Clausula WHERE */", "/* Clausula ORDER BY */", order}},
        {{"select a, b, c from item", "/* Clausula ORDER BY */ x", "/* Clausula WHERE */",
          "/* Clausula ORDER BY */", "ORDER BY \"C\""},
         {"select a, b, c from item", "/* Clausula ORDER BY */ x", "/* Clausula WHERE */",
          "/* Clausula ORDER BY */", order}},
        // A marker on the first line counts as none.
        {{"select a, b, c from item /* Clausula ORDER BY */"},
         {"select a, b, c from item /* Clausula ORDER BY */", "/* Clausula WHERE */",
          "/* Clausula ORDER BY */", order}},
    };
    // Each case reopens the query with its own text and refreshes the grid, so that column 0 is
    // field a again.
    for (const auto& c : cases) {
        query.sql().assign(c.before);
        query.open();
        grid->refresh();
        form->CliqueTitulo(*grid, 0);
        EXPECT_EQ(query.sql().lines(), c.after);
        EXPECT_TRUE(query.active());
        EXPECT_EQ(query.fieldByName("a").asInteger(), 1);
        form->CliqueTitulo(*grid, 0);
        EXPECT_EQ(query.sql().lines(), c.after);  // the same statement again
    }
}

// The alias is x"y, written "x""y" in SQL; the ORDER BY line must double the quote again for the
// reopened statement to parse.
TEST_F(FormBase, TitleClickDoublesAQuoteInTheFieldName) {
    query.sql().assign({"select a \"x\"\"y\", b from item"});
    query.open();
    grid->refresh();
    form->CliqueTitulo(*grid, 0);
    EXPECT_EQ(query.sql().lines().back(), "ORDER BY \"x\"\"y\"");
    EXPECT_TRUE(query.active());
}

}  // namespace
