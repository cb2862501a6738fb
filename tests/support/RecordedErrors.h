#pragma once

#include <exception>
#include <string>
#include <vector>

#include "platform/ui/Application.h"

// Installs an application exception handler that keeps the message of every
// error that escapes an event handler, for a test to check.
inline void recordErrorsInto(std::vector<std::string>& errors) {
    ui::Application::setExceptionHandler([&errors](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            errors.emplace_back(e.what());
        } catch (...) {
            errors.emplace_back("unknown error");
        }
    });
}
