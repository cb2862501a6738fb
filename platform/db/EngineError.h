#pragma once

#include <stdexcept>
#include <string>

namespace db {

// Every failure of the engine or the database: the message is the engine's text,
// shown to the user as it stands.
class EngineError : public std::runtime_error {
public:
    explicit EngineError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace db
