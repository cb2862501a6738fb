/*
 * Reads a declared column type into its upper-case name, its sizes and its kind, and writes a
 * dotted column name in the quoted form Oracle's errors use.
 */
#include "DeclaredType.h"

#include <algorithm>
#include <cstdlib>

#include "platform/db/ParameterList.h"

namespace oracle {

DeclaredType declaredType(std::string_view declaration) {
    DeclaredType type;
    const auto open = declaration.find('(');
    type.name = db::toUpperAscii(std::string(declaration.substr(0, open)));
    if (open != std::string_view::npos) {
        const std::string sizes(declaration.substr(open + 1));
        char* end = nullptr;
        // For "NUMBER(10,2)" the name is "NUMBER", strtol reads 10 from "10,2)" and stops at the
        // comma, so the scale reads 2; "VARCHAR2(40 CHAR)" gives size 40 and no scale. A missing
        // or negative size becomes 0, meaning no limit.
        type.size = std::max(0, static_cast<int>(std::strtol(sizes.c_str(), &end, 10)));
        if (*end == ',') {
            type.scale = static_cast<int>(std::strtol(end + 1, nullptr, 10));
        }
    }
    const std::string& n = type.name;
    if (n == "NUMBER" || n == "NUMERIC" || n == "DECIMAL") {
        type.kind = DeclaredType::Kind::Number;
    } else if (n == "VARCHAR2" || n == "VARCHAR" || n == "NVARCHAR2" || n == "CHAR" ||
               n == "NCHAR") {
        type.kind = DeclaredType::Kind::Text;
        // NVARCHAR2, CHAR and NCHAR count characters; VARCHAR2 and VARCHAR count bytes.
        type.inCharacters = n == "NVARCHAR2" || n == "CHAR" || n == "NCHAR";
    }
    return type;
}

std::string quotedColumnName(std::string_view dotted) {
    std::string quoted = "\"";
    for (const char c : dotted) {
        // Each dot closes one quoted part and opens the next: OWNER.T.C becomes "OWNER"."T"."C".
        quoted += c == '.' ? std::string("\".\"") : std::string(1, c);
    }
    return quoted + "\"";
}

}  // namespace oracle
