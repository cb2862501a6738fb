#pragma once

#include <string_view>
#include <vector>

#include "platform/soap/Registries.h"

namespace services {

struct ParameterText {
    std::string_view name;
    std::string_view type;
    soap::Direction direction = soap::Direction::In;
};

// An operation as a unit's table writes it:
// "Name(parameter Type, parameter Type in-out, ...) -> Result".
struct OperationSignature {
    std::string_view name;
    std::vector<ParameterText> parameters;
    std::string_view result;  // empty for "nothing"
};

// std::invalid_argument for a text not of that form.
OperationSignature parseSignature(std::string_view text);

}  // namespace services
