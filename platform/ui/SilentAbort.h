#pragma once

#include <exception>

namespace ui {

// Ends the current user command without any message: the application-wide
// exception handler ignores it.
class SilentAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

[[noreturn]] inline void abortSilently() {
    throw SilentAbort();
}

}  // namespace ui
