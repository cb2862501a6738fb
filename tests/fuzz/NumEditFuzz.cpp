// Any sequence of keys, with the texts a real keyboard sends, typed into the
// numeric edit: what the box holds is always a number being written: digits, at
// most one decimal separator and minus signs (only a leading one counts: a digit
// may be typed in front of a lone minus sign, and "9-" reads as 9).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QApplication>
#include <QKeyEvent>

#include "forms/NumEdit.h"
#include "platform/ui/FormatSettings.h"

namespace {

struct Key {
    int code;
    const char* text;
};

const Key kKeys[] = {
    {Qt::Key_0, "0"},     {Qt::Key_1, "1"},          {Qt::Key_5, "5"},
    {Qt::Key_9, "9"},     {Qt::Key_Comma, ","},      {Qt::Key_Period, "."},
    {Qt::Key_Minus, "-"}, {Qt::Key_Plus, "+"},       {Qt::Key_A, "a"},
    {Qt::Key_Space, " "}, {Qt::Key_Backspace, "\b"}, {Qt::Key_Delete, "\x7f"},
    {Qt::Key_Left, ""},   {Qt::Key_Right, ""},       {Qt::Key_Home, ""},
    {Qt::Key_End, ""},    {Qt::Key_Return, "\r"},    {Qt::Key_Escape, "\x1b"},
    {Qt::Key_E, "e"},     {Qt::Key_Dead_Tilde, "~"},
};

bool writtenNumber(const QString& text) {
    const QChar separator = ui::formatSettings().decimalSeparator;
    int separators = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('-')) {
            continue;
        }
        if (c == separator && ++separators == 1) {
            continue;
        }
        if (!c.isDigit()) {
            return false;
        }
    }
    return true;
}

// The edit, its key presses given straight to its event handler. A real key
// reaches the box through the window's shortcut map, whose override query asks
// the edit whether it takes the key and leaves its text alone; posting the press
// through the application would make that round trip (some twenty key-binding
// look-ups per key, a third of each key's time) for nothing this target checks.
class TypedEdit : public TNumEdit {
public:
    using TNumEdit::event;
};

QApplication* application = nullptr;
// One edit for every input: building and taking down a widget takes as long as
// some ten typed digits. Each input starts it afresh (see startAfresh).
TypedEdit* edit = nullptr;

// Brings the edit back to what a new one holds: zero with two decimals, caret at
// the end, nothing selected, no undo history (setText clears the history and the
// selection), then the input's number of decimals.
void startAfresh(std::uint8_t decimals) {
    static const QString zero = ui::formatFixed(0, 2);
    edit->setText(zero);
    edit->setDecimals(decimals);
    if (edit->hasSelectedText() || edit->isUndoAvailable() || edit->isRedoAvailable() ||
        edit->cursorPosition() != edit->text().size() || edit->isModified()) {
        std::abort();  // the reused edit kept something of the previous input
    }
}

}  // namespace

// The system's font configuration library keeps a cache it never frees: not a
// leak of ours, whichever input first loads it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "numedit_fuzz";
    static char* argv[] = {name, nullptr};
    application = new QApplication(argc, argv);
    edit = new TypedEdit;
    // The font machinery keeps what it loads on first use; loaded here, it is
    // not taken for a leak of the first input.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    edit->event(&press);
    (void)edit->sizeHint();
    return 0;
}

// The replay takes the application down before the process's static objects go
// (after the toolkit's own globals it would crash).
extern "C" void FuzzTargetCleanup() {
    delete edit;
    edit = nullptr;
    delete application;
    application = nullptr;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 256) {
        return -1;
    }
    startAfresh(data[0] % 4);
    for (std::size_t i = 1; i < size; ++i) {
        const Key& key = kKeys[data[i] % std::size(kKeys)];
        const auto modifiers = (data[i] & 0x80) ? Qt::ShiftModifier : Qt::NoModifier;
        QKeyEvent press(QEvent::KeyPress, key.code, modifiers, QString::fromLatin1(key.text));
        edit->event(&press);
        if (!writtenNumber(edit->text()) || !std::isfinite(edit->value())) {
            std::abort();  // the filter let a character through that no number has
        }
    }
    return 0;
}
