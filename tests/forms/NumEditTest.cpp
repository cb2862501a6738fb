/*
 * Tests TNumEdit, a numeric line edit that reads and writes text with the decimal and thousands
 * separators of the global ui::formatSettings(). It filters each keystroke, beeping through the
 * ui::setBeeper hook at any key it refuses. When focus leaves, it checks a range and either emits
 * exited or keeps the focus. Also covered are plain and grouped display, the sign key, the limit
 * on decimals, twenty-digit precision, the box width and mouse selection. The fixture places the
 * edit before a plain line edit in an active window and counts beeps and exited signals. It resets
 * the format settings in both SetUp and TearDown so that a test that swaps the separators cannot
 * affect the next one.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

#include "forms/NumEdit.h"
#include "platform/ui/Beep.h"
#include "platform/ui/FormatSettings.h"

namespace {

// A window with a numeric edit and a plain edit after it, shown and active.
class NumEditTest : public testing::Test {
protected:
    // The window owns both edits through Qt parenting, so deleting it deletes them.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    TNumEdit* edit = new TNumEdit(window.get());
    QLineEdit* next = new QLineEdit(window.get());
    int beeps = 0;
    int exits = 0;

    // formatSettings() is process-wide state read by every numeric edit, so each test starts from
    // the defaults.
    void SetUp() override {
        ui::formatSettings() = {};  // comma decimal, dot thousands
        ui::setBeeper([this] { ++beeps; });
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(edit);
        layout->addWidget(next);
        QObject::connect(edit, &TNumEdit::exited, [this] { ++exits; });
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // The focus-in is delivered before the test body, so the test starts from an edit that has
        // already normalised and selected its text.
        edit->setFocus();
        QApplication::processEvents();
    }

    // The beeper lambda captures this, which dies with the fixture, so it is removed here.
    void TearDown() override {
        window->close();
        ui::setBeeper(nullptr);
        ui::formatSettings() = {};
    }

    // The caret counts characters: in "12,5", caret 1 lies between the 1 and the 2.
    void typeAt(const QString& text, int caret, const char* keys) {
        edit->setText(text);
        edit->setCursorPosition(caret);
        QTest::keyClicks(edit, keys);
    }
};

struct ParseCase {
    const char* text;
    double value;
};

// Traces of the cases: a minus after the first character is ignored ("12-3" gives 123), separators
// after the first decimal one are dropped ("1,2,3" gives 1.23), and text with no digits gives 0.
// After the separators are swapped, "1,234.56" reads as 1234.56.
TEST_F(NumEditTest, ParsesTheTextWithTheModulesSeparators) {
    const ParseCase cases[] = {{"1.234,56", 1234.56}, {"-", 0},   {"", 0},         {"12-3", 123},
                               {"-5,5", -5.5},        {"abc", 0}, {"1,2,3", 1.23}, {"-0", 0}};
    for (const auto& c : cases) {
        edit->setText(c.text);
        EXPECT_DOUBLE_EQ(edit->value(), c.value) << c.text;
    }
    ui::formatSettings().decimalSeparator = QLatin1Char('.');
    ui::formatSettings().thousandSeparator = QLatin1Char(',');
    edit->setText("1,234.56");
    EXPECT_DOUBLE_EQ(edit->value(), 1234.56);
}

// text() holds the plain form with fixed decimals and displayText() adds grouping unless
// setShowSeparator(false). -1234567.125 is exact in binary, so ,125 is a true tie and becomes .13.
TEST_F(NumEditTest, FormatsFocusedPlainAndUnfocusedWithSeparators) {
    edit->setValue(1234.5);
    EXPECT_EQ(edit->text(), "1234,50");
    EXPECT_EQ(edit->displayText(), "1.234,50");
    edit->setShowSeparator(false);
    EXPECT_EQ(edit->displayText(), "1234,50");
    ui::formatSettings().decimalSeparator = QLatin1Char('.');
    ui::formatSettings().thousandSeparator = QLatin1Char(',');
    edit->setShowSeparator(true);
    edit->setValue(-1234567.125);
    EXPECT_EQ(edit->displayText(), "-1,234,567.13");
}

// With no decimals, both ',' and '.' are refused, giving two beeps.
TEST_F(NumEditTest, WithoutDecimalsTheSeparatorKeysBeep) {
    edit->setDecimals(0);
    typeAt("12", 2, ",.");
    EXPECT_EQ(edit->text(), "12");
    EXPECT_EQ(beeps, 2);
}

// Two decimals are the limit: at the end of "5,12" a digit beeps. At caret 3 (between 1 and 2) the
// 9 replaces the 2, giving "5,19". Backspace at caret 3 removes the 1, giving "5,2".
TEST_F(NumEditTest, AFullFractionalPartTakesDigitsOnlyInside) {
    typeAt("5,12", 4, "3");
    EXPECT_EQ(edit->text(), "5,12");
    EXPECT_EQ(beeps, 1);
    typeAt("5,12", 3, "9");
    EXPECT_EQ(edit->text(), "5,19");
    edit->setText("5,12");
    edit->setCursorPosition(3);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "5,2");
}

// In "250" with the caret after the 2, the minus gives "-250" with the caret at 2, still after the
// 2; a second minus undoes both. Zero takes no sign and makes no beep.
TEST_F(NumEditTest, MinusTogglesTheSignAndKeepsTheCaretBesideItsDigit) {
    typeAt("250", 1, "-");
    EXPECT_EQ(edit->text(), "-250");
    EXPECT_EQ(edit->cursorPosition(), 2);
    QTest::keyClicks(edit, "-");
    EXPECT_EQ(edit->text(), "250");
    EXPECT_EQ(edit->cursorPosition(), 1);
    typeAt("0", 1, "-");
    EXPECT_EQ(edit->text(), "0");
    EXPECT_EQ(beeps, 0);
}

// With "42" all selected, "-" replaces it and "7" follows. At caret 0 the digit would land in
// front of the sign, so it is refused with one beep.
TEST_F(NumEditTest, MinusReplacesAnAllSelectedText) {
    edit->setValue(42);
    edit->selectAll();
    QTest::keyClicks(edit, "-7");
    EXPECT_EQ(edit->text(), "-7");
    EXPECT_DOUBLE_EQ(edit->value(), -7);
    // Nothing goes in front of the minus sign.
    edit->setCursorPosition(0);
    QTest::keyClicks(edit, "1");
    EXPECT_EQ(edit->text(), "-7");
    EXPECT_EQ(beeps, 1);
}

// When the text already has a decimal separator, the key moves the caret past it (3 in "12,5"). In
// "1234" at caret 1 the separator goes in after the 1, and "234" is cut to two digits, giving
// "1,23".
TEST_F(NumEditTest, ASecondSeparatorMovesTheCaretBehindTheFirst) {
    typeAt("12,5", 1, ".");
    EXPECT_EQ(edit->text(), "12,5");
    EXPECT_EQ(edit->cursorPosition(), 3);
    typeAt("1234", 1, ".");
    EXPECT_EQ(edit->text(), "1,23");  // at most Decimals digits behind the separator
}

// Return, Escape and 'x' each beep once and leave the text as it was.
TEST_F(NumEditTest, EnterAndEscapeAsCharactersBeep) {
    typeAt("1", 1, "");
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Escape);
    QTest::keyClicks(edit, "x");
    EXPECT_EQ(beeps, 3);
    EXPECT_EQ(edit->text(), "1");
}

// Keys with the texts a real keyboard sends (X11): Delete carries "\x7f".
TEST_F(NumEditTest, KeysWithTheTextsARealKeyboardSends) {
    // Each case starts from "12,5" with the caret after the 1. Delete removes the 2 and Backspace
    // removes the 1. The keypad 7 goes in and the keypad point meets the existing separator, so
    // the text stays. The euro and Escape are refused with one beep each.
    const struct {
        const char* name;
        Qt::Key key;
        const char* text;
        Qt::KeyboardModifiers modifiers;
        const char* after;  // "12,5" with the caret after the 1
        int beeps;
    } cases[] = {
        {"Delete", Qt::Key_Delete, "\x7f", Qt::NoModifier, "1,5", 0},
        {"Backspace", Qt::Key_Backspace, "\b", Qt::NoModifier, "2,5", 0},
        {"KeypadDigit", Qt::Key_7, "7", Qt::KeypadModifier, "172,5", 0},
        {"KeypadPoint", Qt::Key_Period, ".", Qt::KeypadModifier, "12,5", 0},
        {"AltGrEuro", Qt::Key_unknown, "€", Qt::GroupSwitchModifier, "12,5", 1},
        {"Escape", Qt::Key_Escape, "\x1b", Qt::NoModifier, "12,5", 1},
    };
    for (const auto& c : cases) {
        beeps = 0;
        typeAt("12,5", 1, "");
        QTest::sendKeyEvent(QTest::Click, edit, c.key, QString::fromUtf8(c.text), c.modifiers);
        EXPECT_EQ(edit->text(), c.after) << c.name;
        EXPECT_EQ(beeps, c.beeps) << c.name;
    }
}

// Leaving with 0 outside 1..10 calls OnOutOfRange in place of the beep, keeps the focus, selects
// the text and emits no exited. Without the handler, 11 makes the one beep. Once the value is 5,
// leaving emits exited and lets the focus go.
TEST_F(NumEditTest, AFailedRangeCheckKeepsTheFocusAndSkipsOnExit) {
    edit->setMinValue(1);
    edit->setMaxValue(10);
    edit->setValue(0);
    int outOfRange = 0;
    edit->OnOutOfRange = [&](TNumEdit* sender) {
        EXPECT_EQ(sender, edit);
        ++outOfRange;
    };
    next->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(outOfRange, 1);
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_TRUE(edit->hasSelectedText());

    edit->OnOutOfRange = nullptr;
    edit->setValue(11);
    next->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(edit->hasFocus());

    edit->setValue(5);
    next->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(next->hasFocus());
}

struct RangeCase {
    double min;
    double max;
    double value;
    bool passes;
};

// A minimum and maximum of 0 means no range, so -99 passes; the bounds are inclusive, so 10 passes
// when the maximum is 10. The range is reset to 0..0 after each case so that returning to the edit
// at the next case is never blocked.
TEST_F(NumEditTest, RangeRules) {
    const RangeCase cases[] = {
        {0, 0, -99, true}, {0, 10, -1, false}, {0, 10, 10, true}, {1, 10, 0, false}};
    for (const auto& c : cases) {
        edit->setFocus();
        QApplication::processEvents();
        edit->setMinValue(c.min);
        edit->setMaxValue(c.max);
        edit->setValue(c.value);
        const int before = exits;
        next->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(exits - before, c.passes ? 1 : 0) << c.min << ".." << c.max << " " << c.value;
        edit->setMinValue(0);
        edit->setMaxValue(0);
    }
}

// Entering strips the thousands dots and rounds to two decimals, so "1.2.3,456" becomes "123,46",
// and then selects it all.
TEST_F(NumEditTest, EnteringNormalisesTheTextAndSelectsIt) {
    next->setFocus();
    QApplication::processEvents();
    edit->setText("1.2.3,456");
    edit->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(edit->text(), "123,46");
    EXPECT_TRUE(edit->hasSelectedText());
}

// Twenty significant digits survive leaving and entering the box; the rest are
// rounded, as the edit writes numbers.
TEST_F(NumEditTest, LongNumbersKeepTwentySignificantDigits) {
    // The width lets all 29 characters in; without it the box would refuse digits, as
    // TakesNoMoreCharactersThanFit shows. Only 12345678901234567890 survives of the 25 integer
    // digits, so the last five become zeros and ,678 becomes ,00.
    edit->setMinimumWidth(600);
    edit->setDecimals(2);
    edit->setText("");
    QTest::keyClicks(edit, "1234567890123456789012345,678");
    next->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(edit->displayText().toStdString(), "1.234.567.890.123.456.789.000.000,00");
    edit->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(edit->text().toStdString(), "1234567890123456789000000,00");
    // The significant digits are 12345678901234567891, followed by a 9, which raises the last to
    // 2. With 25 decimals that makes the three leading zeros, the twenty digits and then "00".
    edit->setText("0,000123456789012345678919");  // the twenty-first digit rounds up
    edit->setDecimals(25);
    EXPECT_EQ(edit->text().toStdString(), "0,0001234567890123456789200");
}

// The box takes no more characters than fit: the digit that would not fit beeps
// and the text does not scroll.
TEST_F(NumEditTest, TakesNoMoreCharactersThanFit) {
    // At 60 pixels the kept text is a prefix of the typed digits, longer than 3 and shorter than
    // 30 characters, and each refused digit beeps once, so beeps equal 30 minus the kept length.
    edit->setFixedWidth(60);
    edit->setDecimals(0);
    edit->selectAll();
    QTest::keyClicks(edit, "123456789012345678901234567890");
    const QString kept = edit->text();
    EXPECT_LT(kept.size(), 30);
    EXPECT_GT(kept.size(), 3);
    EXPECT_TRUE(QString("123456789012345678901234567890").startsWith(kept));
    EXPECT_EQ(beeps, 30 - kept.size());
    EXPECT_LE(edit->fontMetrics().horizontalAdvance(kept), edit->width());
}

// The first click comes from another widget and selects the whole text; the second, with the edit
// already focused, only places the caret and clears the selection.
TEST_F(NumEditTest, AClickFromOutsideSelectsAllAndAClickInsidePlacesTheCaret) {
    edit->setValue(1234);
    next->setFocus();
    QApplication::processEvents();
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), edit->text());
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
    EXPECT_FALSE(edit->hasSelectedText());
}

// darkest() returns the lowest red+green+blue sum (0 to 765) over the grabbed image. Focus is
// moved to next first, so the value is drawn in its unfocused form, and the greyed text of a
// disabled edit raises that minimum.
TEST_F(NumEditTest, ADisabledEditDrawsItsValueInGrey) {
    edit->setValue(888);
    next->setFocus();
    QApplication::processEvents();
    auto darkest = [this] {
        const QImage image = edit->grab().toImage();
        int least = 255 * 3;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                least = std::min(least, c.red() + c.green() + c.blue());
            }
        }
        return least;
    };
    const int enabled = darkest();
    edit->setEnabled(false);
    const int disabled = darkest();
    EXPECT_LT(enabled, disabled);
}

}  // namespace
