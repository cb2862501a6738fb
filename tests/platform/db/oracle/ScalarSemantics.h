#pragma once

#include <ostream>
#include <string>

#include "DialectFixture.h"

// One expression selected from DUAL and the text of its value.
struct ValueCase {
    const char* expression;
    const char* expected;  // "~" for null
};

inline void PrintTo(const ValueCase& c, std::ostream* out) {
    *out << c.expression;
}

class ScalarSemantics : public DialectFixture, public testing::WithParamInterface<ValueCase> {};

// One statement and the error it must fail with.
struct ErrorCase {
    const char* statement;
    const char* error;
};

inline void PrintTo(const ErrorCase& c, std::ostream* out) {
    *out << c.statement;
}

class RefusedStatements : public DialectFixture, public testing::WithParamInterface<ErrorCase> {};
