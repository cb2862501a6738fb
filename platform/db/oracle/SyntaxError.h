#pragma once

#include <string>
#include <string_view>

#include "platform/db/EngineError.h"

namespace oracle {

// A statement the dialect cannot take: the message names the offending token and
// where it stands (line and column, from 1).
class SyntaxError : public db::EngineError {
public:
    SyntaxError(std::string_view sql, std::size_t offset, const std::string& message);
    explicit SyntaxError(const std::string& message) : db::EngineError(message) {}
};

// A statement the dialect cannot take, found past parsing: the message and the
// offset of the construct. The translator, which holds the text, turns it into a
// SyntaxError naming the line and column.
class PlacedError : public db::EngineError {
public:
    PlacedError(std::size_t offset, const std::string& message)
        : db::EngineError(message), offset_(offset) {}
    std::size_t offset() const { return offset_; }

private:
    std::size_t offset_;
};

}  // namespace oracle
