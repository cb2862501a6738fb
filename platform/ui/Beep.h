#pragma once

#include <functional>

namespace ui {

// The default system beep, replaceable so that tests can count it.
void beep();
void setBeeper(std::function<void()> beeper);

}  // namespace ui
