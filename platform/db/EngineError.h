#pragma once

#include <stdexcept>
#include <string>

namespace db {

// Every failure of the engine or the database: the message is the engine's text,
// shown to the user as it stands. The detail, when there is one, is what the
// database itself reported of the failure (a server's SQLSTATE, texts and the
// place it happened), for the technical part of an error, never in the
// message's place.
class EngineError : public std::runtime_error {
public:
    explicit EngineError(const std::string& message, const std::string& detail = {})
        : std::runtime_error(message), detail_(detail) {}

    const char* detail() const noexcept { return detail_.what(); }

private:
    std::runtime_error detail_;  // copied without throwing, as the message is
};

}  // namespace db
