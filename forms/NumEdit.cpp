/*
 * Parses the text into an exact decimal on every read: only ASCII digits and the first decimal
 * separator are kept, and the sign comes from a leading minus. value(), the range check and both
 * renderings derive from that parse. Focus-in rewrites the text as plain fixed text and selects
 * it; focus-out runs the range check and, on failure, reports or beeps and takes the focus back on
 * the next event-loop turn. A typed character passes through OnKeyPress, then filterKey, then
 * editKeepingTextInView, which undoes growth that would not fit the box; without focus, paintEvent
 * draws displayText() itself.
 */
#include "NumEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

#include <string>

#include "platform/ui/Beep.h"
#include "platform/ui/FormatSettings.h"

namespace {
constexpr QChar kBackspace(8);
constexpr QChar kCopy(3);
constexpr QChar kPaste(22);
constexpr QChar kCut(24);
// Digits kept when the text is re-written: more than a double holds, so that
// whatever fits in the box comes back as typed.
constexpr int kSignificantDigits = 20;
}  // namespace

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent) {
    setAlignment(FAlignment);
    setText(ui::formatFixed(0, FDecimals));
}

db::Decimal TNumEdit::exactValue() const {
    const QString text = this->text();
    // A text equal to the object name gives a default-constructed Decimal instead of being parsed.
    if (!objectName().isEmpty() && text == objectName()) {
        return {};
    }
    const QChar separator = ui::formatSettings().decimalSeparator;
    // Starting from "0" lets a text with no digits still parse; anything else is skipped, so with
    // a comma separator "-1.234,5" gathers "01234.5".
    std::string accumulator = "0";
    bool hasSeparator = false;
    for (QChar c : text) {
        if (c.isDigit() && c.unicode() < 128) {
            accumulator += static_cast<char>(c.unicode());
        } else if (c == separator && !hasSeparator) {
            accumulator += '.';
            hasSeparator = true;
        }
    }
    db::Decimal number = db::decimalFromPlainText(accumulator);
    // The sign comes only from a leading minus, and is dropped when no digit was gathered, so a
    // lone "-" is not negative.
    number.negative = accumulator != "0" && text.startsWith(QLatin1Char('-'));
    return number;
}

double TNumEdit::value() const {
    return db::fromDecimal(exactValue());
}

QString TNumEdit::fixedText() const {
    // Formats from the exact decimal rather than the double, so digits typed beyond a double's
    // precision survive a refocus or a change of decimals.
    return text::formatFixed(exactValue(), FDecimals, kSignificantDigits, ui::formatSettings());
}

void TNumEdit::setValue(double value) {
    setText(ui::formatFixed(value, FDecimals));
    if (hasFocus()) {
        // While focused the whole text stays selected, so the next keystroke replaces the new
        // value.
        selectAll();
    }
    update();
}

void TNumEdit::setDecimals(std::uint8_t decimals) {
    FDecimals = decimals;
    // Rewrites the current number with the new count of decimals, so the text keeps the limit that
    // filterKey enforces after the separator.
    setText(fixedText());
    if (hasFocus()) {
        selectAll();
    }
    update();
}

void TNumEdit::setNumberAlignment(Qt::Alignment alignment) {
    if (alignment == FAlignment) {
        return;
    }
    FAlignment = alignment;
    setAlignment(alignment);
    if (hasFocus()) {
        selectAll();
    }
}

void TNumEdit::setShowSeparator(bool show) {
    if (show != FShowSeparator) {
        FShowSeparator = show;
        update();
    }
}

QString TNumEdit::displayText() const {
    return FShowSeparator ? text::formatNumber(exactValue(), FDecimals, kSignificantDigits,
                                               ui::formatSettings())
                          : fixedText();
}

bool TNumEdit::allSelected() const {
    // Compares lengths only: any selection as long as the text counts as all of it.
    return hasSelectedText() && selectedText().size() == text().size();
}

bool TNumEdit::rangeCheckPasses() const {
    // Both limits at zero mean no range, so a range of exactly zero to zero cannot be asked for.
    if (FMinValue == 0 && FMaxValue == 0) {
        return true;
    }
    const double current = value();
    return FMinValue <= current && current <= FMaxValue;
}

void TNumEdit::focusInEvent(QFocusEvent* event) {
    // A click gives the focus before the press reaches the control.
    focusedByClick_ = event->reason() == Qt::MouseFocusReason;
    // Replaces the formatted display with fixed text, so thousands separators never enter the
    // editable text.
    setText(fixedText());
    QLineEdit::focusInEvent(event);
    emit entered();
    selectAll();
}

void TNumEdit::focusOutEvent(QFocusEvent* event) {
    // Only a passing check lets the base handle the focus loss and emit exited.
    if (rangeCheckPasses()) {
        update();
        QLineEdit::focusOutEvent(event);
        emit exited();
        return;
    }
    if (OnOutOfRange) {
        OnOutOfRange(this);
    } else {
        ui::beep();
    }
    selectAll();
    // The focus has already moved on: take it back once this change completes.
    QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
}

void TNumEdit::mousePressEvent(QMouseEvent* event) {
    // A focus gained by this very click counts as not yet had, so the first click selects
    // everything; later clicks place the caret.
    const bool hadFocus = hasFocus() && !focusedByClick_;
    focusedByClick_ = false;
    QLineEdit::mousePressEvent(event);
    if (!hadFocus && event->button() == Qt::LeftButton) {
        selectAll();
    }
}

void TNumEdit::mouseReleaseEvent(QMouseEvent* event) {
    // A click that cleared a whole selection selects all again, so the selection made on press
    // survives the release.
    const bool allWasSelected = allSelected();
    QLineEdit::mouseReleaseEvent(event);
    if (allWasSelected && !hasSelectedText()) {
        selectAll();
    }
}

void TNumEdit::paintEvent(QPaintEvent* event) {
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    // Draws the style's frame and then displayText() inset two pixels on each side, the same
    // margins visibleTextWidth subtracts.
    QPainter painter(this);
    QStyleOptionFrame frame;
    initStyleOption(&frame);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, this);
    const QRect area = style()
                           ->subElementRect(QStyle::SE_LineEditContents, &frame, this)
                           .adjusted(textMargins().left() + 2, 0, -textMargins().right() - 2, 0);
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    painter.setPen(palette().color(group, QPalette::Text));
    painter.setFont(font());
    painter.drawText(area, static_cast<int>(FAlignment | Qt::AlignVCenter), displayText());
}

QChar TNumEdit::reject() {
    ui::beep();
    return QChar();
}

QChar TNumEdit::filterKey(QChar k) {
    const QChar separator = ui::formatSettings().decimalSeparator;
    // 1. Filter.
    if (k == QLatin1Char('.') || k == QLatin1Char(',')) {
        // Either key types the locale's separator: with a comma separator a '.' press becomes ','.
        k = separator;
    }
    const bool allowed = k == kCopy || k == kBackspace || k == kPaste || k == kCut ||
                         k == QLatin1Char(',') || k == QLatin1Char('-') || k == QLatin1Char('.') ||
                         (k >= QLatin1Char('0') && k <= QLatin1Char('9'));
    if (!allowed) {
        return reject();
    }
    // With a negative value, nothing but the minus may be typed in front of the sign.
    if (value() < 0 && cursorPosition() == 0 && !hasSelectedText() && k != QLatin1Char('-')) {
        return reject();
    }
    if (k == separator && FDecimals == 0) {
        return reject();
    }
    QString text = this->text();
    const int caret = cursorPosition();
    // 2. Minus sign: toggles the sign wherever the caret is.
    if (k == QLatin1Char('-')) {
        if (allSelected()) {
            // With everything selected the minus replaces the text, starting a new negative
            // number.
            return k;
        }
        const double current = value();
        const int before = text.size();
        if (current > 0) {
            text.prepend(QLatin1Char('-'));
        } else if (current < 0) {
            text.remove(0, 1);
        }
        setText(text);
        // Toggles the sign on the text (zero stays as it is) and moves the caret by the length
        // change: caret 3 in "12,5" becomes 4 in "-12,5".
        setCursorPosition(std::max(0, caret + static_cast<int>(text.size()) - before));
        return QChar();
    }
    // 3. Decimal separator.
    if (k == separator) {
        const auto existing = text.indexOf(separator);
        if (existing >= 0 && !allSelected()) {
            // A second separator only moves the caret past the existing one: caret 0 in "12,50"
            // goes to 3.
            setCursorPosition(static_cast<int>(existing) + 1);
            return QChar();
        }
        if (!allSelected() && caret + FDecimals < text.size()) {
            // Cuts the text to FDecimals characters after the caret, so the digits after the new
            // separator fit: "12345" with caret 2 and two decimals becomes "1234", then "12,34".
            setText(text.left(caret + FDecimals));
            setCursorPosition(caret);
        }
        return k;
    }
    // 4. Digits after the separator.
    const auto p = text.indexOf(separator) + 1;  // 1-based, 0 when none
    const auto n = text.size();
    // With the decimals full and the caret among them, a digit drops the last character, so "1,25"
    // with caret 2 and a 7 gives "1,72"; at the end it is rejected, and backspace always passes.
    if (p > 0 && caret >= p && n - p >= FDecimals && !hasSelectedText()) {
        if (caret < n) {
            if (k != kBackspace) {
                setText(text.left(n - 1));
                setCursorPosition(caret);
            }
        } else if (k != kBackspace) {
            return reject();
        }
    }
    return k;
}

void TNumEdit::keyPressEvent(QKeyEvent* event) {
    // Delete is an editing key, not a character, even where the keyboard sends it
    // with a text ("\x7f" on X11).
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Paste) ||
        event->matches(QKeySequence::Cut) || event->key() == Qt::Key_Delete ||
        event->text().isEmpty()) {
        editKeepingTextInView(event);  // clipboard, navigation and other keys
        return;
    }
    // Backspace is turned into its control character so OnKeyPress and filterKey see it like any
    // other character.
    QChar k = event->key() == Qt::Key_Backspace ? kBackspace : event->text().at(0);
    if (OnKeyPress) {
        OnKeyPress(k);
    }
    if (!k.isNull()) {
        k = filterKey(k);
    }
    if (k.isNull()) {
        event->accept();
        return;
    }
    // Backspace never lengthens the text, so it needs no width check.
    if (k == kBackspace) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // The filtered character can differ from the pressed one, so a new event carrying it is sent
    // instead of the original.
    QKeyEvent typed(QEvent::KeyPress, 0, event->modifiers(), QString(k));
    editKeepingTextInView(&typed);
}

int TNumEdit::visibleTextWidth() const {
    QStyleOptionFrame frame;
    initStyleOption(&frame);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &frame, this);
    // The edit keeps two pixels on each side of its text and one for the caret.
    return contents.width() - textMargins().left() - textMargins().right() - 2 * 2 - 1;
}

// The box takes no more characters than fit in it: an edit that would make the
// text wider than the box is undone with a beep, instead of scrolling.
void TNumEdit::editKeepingTextInView(QKeyEvent* event) {
    const QString before = text();
    const int caret = cursorPosition();
    QLineEdit::keyPressEvent(event);
    // Only edits that lengthen the text are checked; deleting, or replacing with something
    // shorter, is never undone.
    if (text().size() > before.size() &&
        fontMetrics().horizontalAdvance(text()) > visibleTextWidth()) {
        setText(before);
        setCursorPosition(caret);
        ui::beep();
    }
}
