/*
 * Keeps the beep action in a function-local static that defaults to the toolkit's beep; an empty
 * replacement restores that default.
 */
#include "Beep.h"

#include <QApplication>

namespace ui {

namespace {
std::function<void()>& beeper() {
    static std::function<void()> current = [] { QApplication::beep(); };
    return current;
}
}  // namespace

void beep() {
    beeper()();
}

void setBeeper(std::function<void()> replacement) {
    beeper() = replacement ? std::move(replacement) : [] { QApplication::beep(); };
}

}  // namespace ui
