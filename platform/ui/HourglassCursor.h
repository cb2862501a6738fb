#pragma once

namespace ui {

// Shows the hourglass while alive; the default cursor comes back in every outcome.
class HourglassCursor {
public:
    HourglassCursor();
    ~HourglassCursor();
    HourglassCursor(const HourglassCursor&) = delete;
    HourglassCursor& operator=(const HourglassCursor&) = delete;

    // The default cursor back before the end of the scope (once only).
    void end();

private:
    bool shown_ = true;
};

}  // namespace ui
