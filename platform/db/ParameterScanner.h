#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace db {

struct ParameterOccurrence {
    std::size_t offset;  // of the colon
    std::size_t length;  // colon and name
    std::string name;    // upper case
};

// Finds the ":NAME" parameters of a statement, skipping string literals, quoted
// identifiers, comments and the PL/SQL ":=" operator. Names are letters, digits,
// "_", "$" and "#", so ":1" is a parameter named "1".
std::vector<ParameterOccurrence> scanParameters(std::string_view sql);

// Each distinct name once, in order of first occurrence.
std::vector<std::string> distinctParameterNames(std::string_view sql);

// Rewrites ":NAME" as "?N" (or `marker` and N), N numbering the distinct names from 1.
std::string numberParameters(std::string_view sql, std::vector<std::string>& names,
                             char marker = '?');

}  // namespace db
