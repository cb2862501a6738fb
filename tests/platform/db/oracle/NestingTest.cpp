// Statements nested past what every pass can recurse through are refused with a
// clear error; statements well inside the limit still run.

#include <functional>
#include <string>

#include "DialectFixture.h"
#include "platform/db/oracle/Ast.h"

namespace {

// An expression of `depth` levels of one shape, around the value 1.
struct Shape {
    const char* name;
    std::function<std::string(int depth)> build;
};

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

const Shape kShapes[] = {
    {"Parentheses", [](int d) { return repeated("(", d) + "1" + repeated(")", d); }},
    {"Sum", [](int d) { return "1" + repeated(" + 0", d); }},
    {"Case",
     [](int d) { return repeated("case when 1 = 1 then ", d) + "1" + repeated(" end", d); }},
    {"Nvl", [](int d) { return repeated("nvl(", d) + "1" + repeated(", 0)", d); }},
    {"Minus", [](int d) { return repeated("- ", 2 * (d / 2)) + "1"; }},
    {"Subquery", [](int d) { return repeated("(select ", d) + "1" + repeated(" from dual)", d); }},
};

class Nesting : public DialectFixture {};

TEST_F(Nesting, DeepStatementsAreRefusedAndShallowOnesRun) {
    const std::string refused =
        "nested more than " + std::to_string(oracle::kMaxNesting) + " levels deep";
    for (const Shape& shape : kShapes) {
        for (const int depth : {3000, 10000}) {
            EXPECT_NE(errorOf("select " + shape.build(depth) + " a from dual").find(refused),
                      std::string::npos)
                << shape.name << " " << depth;
        }
        EXPECT_EQ(single("select " + shape.build(8) + " a from dual"), "1") << shape.name;
    }
    EXPECT_NE(
        errorOf("select 1 a from dual where " + repeated("not ", 10000) + "1 = 1").find(refused),
        std::string::npos);
}

}  // namespace
