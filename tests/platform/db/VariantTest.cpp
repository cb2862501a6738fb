/*
 * Checks the engine's Variant. A default-built Variant is null, distinct from empty text and from
 * zero, yet converts to 0 or empty text. Numbers print in the shortest text that reads back to the
 * same double, so 0.1 + 0.2 needs all 17 digits. Text becomes a number only when, apart from
 * surrounding blanks, it holds one.
 */
#include <gtest/gtest.h>

#include "platform/db/EngineError.h"
#include "platform/db/Variant.h"

namespace {

TEST(Variant, NullIsRealAndReadsAsZeroOrEmpty) {
    const db::Variant null;
    EXPECT_TRUE(null.isNull());
    EXPECT_EQ(null.toDouble(), 0);
    EXPECT_EQ(null.toString(), "");
    const db::Variant empty("");
    const db::Variant zero(0);
    EXPECT_FALSE(null == empty);
    EXPECT_FALSE(null == zero);
}

TEST(Variant, NumbersPrintInShortestForm) {
    EXPECT_EQ(db::formatNumber(3), "3");
    EXPECT_EQ(db::formatNumber(-0.0), "0");
    EXPECT_EQ(db::formatNumber(12.5), "12.5");
    EXPECT_EQ(db::formatNumber(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(db::formatNumber(1234567.125), "1234567.125");
    EXPECT_EQ(db::formatNumber(1e20), "1e+20");
}

TEST(Variant, TextConvertsToNumbersOnlyWhenItHoldsOne) {
    EXPECT_EQ(db::Variant(" 42 ").toDouble(), 42);
    // Read as an integer, 2.5 gives 3, not the truncated 2.
    EXPECT_EQ(db::Variant("2.5").toInt64(), 3);
    EXPECT_THROW(db::Variant("1,5").toDouble(), db::EngineError);
    EXPECT_THROW(db::Variant("abc").toInt64(), db::EngineError);
    EXPECT_THROW(db::Variant("").toDouble(), db::EngineError);
}

}  // namespace
