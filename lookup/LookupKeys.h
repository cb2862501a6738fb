#pragma once

#include <functional>

class QEvent;

// The look-up dialogs' keys, wherever the focus is: Enter searches from the
// search box (or wherever `searchesOnEnter` says) and confirms elsewhere, F3
// searches, Esc cancels. Returns true when the key was taken.
struct LookupKeys {
    std::function<bool()> searchesOnEnter;
    std::function<void()> searchAndGoToGrid;
    std::function<void()> confirm;
    std::function<void()> search;  // empty: F3 does nothing
    std::function<void()> cancel;

    bool handle(QEvent* event) const;
};
