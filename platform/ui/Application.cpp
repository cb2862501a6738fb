#include "Application.h"

#include <clocale>
#include <cstdio>
#include <utility>

#include "SilentAbort.h"

namespace ui {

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
        exceptionHandler()(error);
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "unhandled exception: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "unhandled exception\n");
    }
}

}  // namespace ui
