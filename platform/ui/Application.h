#pragma once

#include <QApplication>

#include <exception>
#include <functional>
#include <string>

namespace ui {

// The module's application object. Every exception that escapes an event
// handler of its windows is caught here, in the event dispatch, and handed to
// the installed handler; a silent abort is dropped.
class Application : public QApplication {
public:
    using ExceptionHandler = std::function<void(std::exception_ptr)>;

    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The handler of the application's exception event; none: the exception is
    // dropped after being written to the error output. Returns the handler it
    // replaced.
    static ExceptionHandler setExceptionHandler(ExceptionHandler handler);
    static void handleException(std::exception_ptr error);
};

// For a program that can work without windows on screen: when the process has
// no display (no DISPLAY or WAYLAND_DISPLAY) and no platform was chosen, picks
// the offscreen one. Call before the application object is made.
void useOffscreenWithoutDisplay();

// The text of what was thrown: an exception's message, else "unknown error".
std::string messageOf(std::exception_ptr error);

// Runs a handler and routes what escapes it to the application's exception
// handling before it can unwind through the toolkit's own frames (which are not
// exception-safe); the event dispatch remains the last resort.
template <typename Handler>
void runGuarded(Handler&& handler) {
    try {
        handler();
    } catch (...) {
        Application::handleException(std::current_exception());
    }
}

}  // namespace ui
