#pragma once

#include <string>
#include <string_view>

namespace oracle {

// A column's declared type as the catalogue keeps it ("NUMBER(10,2)",
// "VARCHAR2(40)", "NVARCHAR2(10)"), and what a column of it keeps of a value:
// a number to `size` digits with `scale` places, a text to `size` bytes or,
// `inCharacters`, characters. A size of 0: no limit.
struct DeclaredType {
    enum class Kind { Other, Number, Text };
    Kind kind = Kind::Other;
    std::string name;  // upper case, without its sizes
    int size = 0;
    int scale = 0;
    bool inCharacters = false;
};

DeclaredType declaredType(std::string_view declaration);

// A column as Oracle's errors name it: "OWNER"."TABLE"."COLUMN" for the dotted
// OWNER.TABLE.COLUMN.
std::string quotedColumnName(std::string_view dotted);

}  // namespace oracle
