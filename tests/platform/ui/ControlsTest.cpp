/*
 * Drives the platform's radio group and the date edits that FormBuilder creates with simulated
 * mouse and key input through QTest. The radio group tests check where items sit in its grid, when
 * its changed signal fires, and how the LanguageDispatcher singleton retranslates it by object
 * name. The date tests build a small form from a FormDefinition, fetch the edits by component
 * name, and type digits into them section by section. Widgets are shown before input is simulated,
 * and the click test also waits for the window to become active.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <vector>

#include "platform/ui/FormDefinition.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/Translation.h"

namespace {

// Returns the index-th radio button in findChildren order; the tests rely on that order being the
// order of the captions given to the constructor.
QRadioButton* item(ui::RadioGroup& group, int index) {
    return group.findChildren<QRadioButton*>().at(index);
}

TEST(RadioGroup, ItemsFillColumnsTopToBottom) {
    ui::RadioGroup group("Tipo", {"a", "b", "c", "d", "e"}, 2);
    auto* grid = static_cast<QGridLayout*>(group.layout());
    // Five items in two columns give columns of three rows (5 / 2 rounded up), so items 0 to 2
    // fill column 0 and items 3 and 4 fill column 1.
    const std::vector<std::pair<int, int>> cells = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}};
    for (int index = 0; index < 5; ++index) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(item(group, index)), &row, &column, &rowSpan,
                              &columnSpan);
        EXPECT_EQ(std::make_pair(row, column), cells[static_cast<std::size_t>(index)]) << index;
    }
    EXPECT_EQ(group.count(), 5);
    // No item is checked after construction, which itemIndex reports as -1.
    EXPECT_EQ(group.itemIndex(), -1);
}

TEST(RadioGroup, TheIndexChangesByClickAndByCodeAndSaysSoOnce) {
    ui::RadioGroup group("Tipo", {"Analítico", "Sintético"}, 2);
    group.show();
    std::vector<int> changes;
    // Records every emitted index, so both the order and the number of signals can be checked.
    QObject::connect(&group, &ui::RadioGroup::changed,
                     [&](int index) { changes.push_back(index); });
    // This emits 0, the click emits 1, and the two calls after it emit nothing, so the list must
    // end as {0, 1}.
    group.setItemIndex(0);
    QTest::mouseClick(item(group, 1), Qt::LeftButton);
    group.setItemIndex(1);  // no change, no signal
    group.setItemIndex(7);  // no such item: nothing happens
    EXPECT_EQ(group.itemIndex(), 1);
    EXPECT_EQ(changes, (std::vector<int>{0, 1}));
}

TEST(RadioGroup, CaptionAndItemsFollowTheLanguage) {
    QWidget form;
    auto* group = new ui::RadioGroup("Tipo de Impressão", {"Analítico", "Sintético"}, 2, &form);
    group->setObjectName("rgTipo");
    // Rows are keyed by object name and property, with one text per language and English third.
    // "item1" addresses the second item; the first has no row, so it keeps its constructor text in
    // every language.
    static const ui::TranslationTable table = {
        {"rgTipo", "caption", {"Tipo de Impressão", "Tipo de Impresión", "Print Type"}},
        {"rgTipo", "item1", {"Sintético", "Sintético", "Synthetic"}},
    };
    // The group is reached through the form it belongs to, by its object name rgTipo.
    ui::LanguageDispatcher::instance().attach(form, table);
    ui::LanguageDispatcher::instance().setActiveLanguage(3);
    EXPECT_EQ(group->title(), "Print Type");
    EXPECT_EQ(item(*group, 0)->text(), "Analítico");
    EXPECT_EQ(item(*group, 1)->text(), "Synthetic");
    ui::LanguageDispatcher::instance().setActiveLanguage(1);
    EXPECT_EQ(item(*group, 1)->text(), "Sintético");
}

// Date edits take masked keyboard input; a date that does not exist cannot be
// typed (the day stops at the month's last day).
TEST(DateEdits, MaskedInputOfDateAndOfDateAndTime) {
    struct Form : QWidget {
    } form;
    // The builder creates the components inside this form; get<T> fetches one by its definition
    // name.
    ui::FormBuilder builder(form);
    static const ui::FormDefinition definition = {
        .name = "F_Datas",
        .components = {{.name = "Data", .kind = ui::ComponentKind::DateEdit},
                       {.name = "DataHora", .kind = ui::ComponentKind::DateTimeEdit}},
        .bindings = {},
    };
    builder.build(definition);
    auto& date = builder.get<QDateTimeEdit>("Data");
    auto& dateTime = builder.get<QDateTimeEdit>("DataHora");
    form.show();
    EXPECT_EQ(date.displayFormat(), "dd/MM/yyyy");
    EXPECT_EQ(dateTime.displayFormat(), "dd/MM/yyyy HH:mm");
    EXPECT_TRUE(date.calendarPopup());

    date.setFocus();
    // With the day section selected, typed digits fill dd, MM and yyyy in turn: "25122026" gives
    // 25/12/2026.
    date.setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(&date, "25122026");
    EXPECT_EQ(date.date(), QDate(2026, 12, 25));

    date.setDate(QDate(2026, 2, 1));
    date.setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(&date, "31");
    // The edit must not take 31 as a February day. Only validity is required, not which day
    // remains.
    EXPECT_NE(date.date().day(), 31);  // February has no 31st
    EXPECT_TRUE(date.date().isValid());

    dateTime.setFocus();
    dateTime.setSelectedSection(QDateTimeEdit::DaySection);
    // Twelve digits fill dd MM yyyy HH mm: 01/02/2026 14:30.
    QTest::keyClicks(&dateTime, "010220261430");
    EXPECT_EQ(dateTime.dateTime(), QDateTime(QDate(2026, 2, 1), QTime(14, 30)));
}

// A click into a date edit's text, wherever it falls, lets the whole date be
// typed from the day on; a click while it has the focus places the cursor.
TEST(DateEdits, AClickIntoTheTextThenTheDigitsOfTheDate) {
    struct Form : QWidget {
    } form;
    ui::FormBuilder builder(form);
    static const ui::FormDefinition definition = {
        .name = "F_Datas",
        .components = {{.name = "Data", .kind = ui::ComponentKind::DateEdit},
                       {.name = "DataHora", .kind = ui::ComponentKind::DateTimeEdit},
                       {.name = "Nome", .kind = ui::ComponentKind::Edit}},
        .bindings = {},
    };
    builder.build(definition);
    form.show();
    form.activateWindow();
    // A click gives focus only in an active window, so the test stops here if activation never
    // happens.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    const struct {
        const char* edit;
        const char* typed;
        const char* expected;
    } cases[] = {
        {"Data", "20122025", "20/12/2025 00:00"},
        {"DataHora", "201220251430", "20/12/2025 14:30"},
    };
    for (const auto& c : cases) {
        auto& edit = builder.get<QDateTimeEdit>(c.edit);
        // Each case starts from the same value, so the result depends only on the typed digits.
        edit.setDateTime(QDateTime(QDate(2026, 3, 18), QTime(0, 0)));
        // Focus goes to the plain edit first, so the click below enters the date edit from
        // outside, which is the case that must select the day.
        builder.get<QLineEdit>("Nome").setFocus(Qt::TabFocusReason);
        auto* text = edit.findChild<QLineEdit*>();
        // Three quarters across "dd/MM/yyyy" falls in the year, yet the day section must become
        // current.
        const QPoint inTheYear(text->width() * 3 / 4, text->height() / 2);
        QTest::mouseClick(text, Qt::LeftButton, {}, inTheYear);
        ASSERT_EQ(QApplication::focusWidget(), &edit) << c.edit;
        EXPECT_EQ(edit.currentSection(), QDateTimeEdit::DaySection) << c.edit;
        QTest::keyClicks(QApplication::focusWidget(), c.typed);
        // Both edits are read in the same format; the date-only edit reports its time as 00:00.
        EXPECT_EQ(edit.dateTime().toString("dd/MM/yyyy HH:mm").toStdString(), c.expected) << c.edit;
        // This second click comes while the edit already has focus, so it only places the cursor
        // and selects nothing.
        QTest::mouseClick(text, Qt::LeftButton, {}, inTheYear);
        EXPECT_EQ(text->selectedText(), "") << c.edit;  // already in: the cursor goes there
    }
}

}  // namespace
