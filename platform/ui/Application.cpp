#include "Application.h"

#include <clocale>
#include <cstdio>
#include <string>
#include <utility>

#include "Messages.h"
#include "SilentAbort.h"

namespace ui {

void useOffscreenWithoutDisplay() {
    if (!qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("WAYLAND_DISPLAY") &&
        !qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

std::string messageOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

namespace {
Application::ExceptionHandler& exceptionHandler() {
    static Application::ExceptionHandler handler;
    return handler;
}
}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    // QApplication adopts the user's locale; numbers written by C libraries (the
    // workbook writer among them) must keep "." whatever it is.
    std::setlocale(LC_NUMERIC, "C");
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        handleException(std::current_exception());
        return true;
    }
}

Application::ExceptionHandler Application::setExceptionHandler(ExceptionHandler handler) {
    return std::exchange(exceptionHandler(), std::move(handler));
}

void Application::handleException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const SilentAbort&) {
        return;
    } catch (...) {
    }
    if (exceptionHandler()) {
        try {
            exceptionHandler()(error);
        } catch (...) {
            // The handler failed in its turn: the user still learns of that
            // failure, in a plain message, and the event loop goes on.
            showError(QString::fromStdString(messageOf(std::current_exception())));
        }
        return;
    }
    std::fprintf(stderr, "unhandled exception: %s\n", messageOf(error).c_str());
}

}  // namespace ui
