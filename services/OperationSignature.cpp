/*
 * Parses one operation line of a unit's table into an OperationSignature whose name, parameter
 * names, types and result are views into the given text, so that text must outlive the result.
 * parseSignature checks the parentheses and arrow, splits the list on ", " and hands each piece to
 * parameterOf; any malformed part throws std::invalid_argument quoting the whole line.
 */
#include "OperationSignature.h"

#include <stdexcept>
#include <string>

namespace services {

namespace {

constexpr std::string_view kArrow = " -> ";

[[noreturn]] void refuse(std::string_view text) {
    throw std::invalid_argument("not an operation signature: " + std::string(text));
}

// "name Type words [in-out|out]"
ParameterText parameterOf(std::string_view text, std::string_view signature) {
    ParameterText parameter;
    // The first space ends the name; everything after it is the type with an optional direction
    // suffix, so a type may itself hold spaces, as "wide text" does.
    const auto space = text.find(' ');
    if (space == std::string_view::npos || space == 0) {
        refuse(signature);
    }
    parameter.name = text.substr(0, space);
    std::string_view type = text.substr(space + 1);
    if (type.ends_with(" in-out")) {
        parameter.direction = soap::Direction::InOut;
        type.remove_suffix(std::string_view(" in-out").size());
    } else if (type.ends_with(" out")) {
        parameter.direction = soap::Direction::Out;
        type.remove_suffix(std::string_view(" out").size());
    }
    // Reached for "p " or "p  out", whose type is empty once the suffix is removed.
    if (type.empty()) {
        refuse(signature);
    }
    parameter.type = type;
    return parameter;
}

}  // namespace

OperationSignature parseSignature(std::string_view text) {
    const auto open = text.find('(');
    const auto close = text.find(')');
    // Only the first '(' and first ')' count, and " -> " must follow ')' at once: "F() -> nothing"
    // has open 1, close 2 and the arrow at 3.
    if (open == std::string_view::npos || open == 0 || close == std::string_view::npos ||
        close < open || text.substr(close + 1, kArrow.size()) != kArrow) {
        refuse(text);
    }
    OperationSignature signature;
    signature.name = text.substr(0, open);
    std::string_view parameters = text.substr(open + 1, close - open - 1);
    while (!parameters.empty()) {
        const auto comma = parameters.find(", ");
        signature.parameters.push_back(parameterOf(parameters.substr(0, comma), text));
        parameters =
            comma == std::string_view::npos ? std::string_view() : parameters.substr(comma + 2);
    }
    const std::string_view result = text.substr(close + 1 + kArrow.size());
    if (result.empty()) {
        refuse(text);
    }
    signature.result = result == "nothing" ? std::string_view() : result;
    return signature;
}

}  // namespace services
