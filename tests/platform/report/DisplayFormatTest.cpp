#include <gtest/gtest.h>

#include "platform/report/DisplayFormat.h"

namespace {

struct FormatCase {
    double value;
    const char* format;
    const char* expected;
};

TEST(DisplayFormat, NumbersReadAsTheirFormatSays) {
    const ui::FormatSettings symbols;  // ',' decimal, '.' thousands
    const FormatCase cases[] = {
        {1234567.891, "#,0.000;-#,0.000", "1.234.567,891"},
        {-1234.5, "#,0.000;-#,0.000", "-1.234,500"},
        {0, "#,0.000;-#,0.000", "0,000"},
        {0.0004, "#,0.000;-#,0.000", "0,000"},
        {-0.0004, "#,0.000;-#,0.000", "0,000"},  // rounds to zero: no minus
        {2.0005, "0.000", "2,001"},              // decimal half away from zero
        {-2.0005, "0.000", "-2,001"},
        {999.9996, "#,0.000", "1.000,000"},
        {12.5, "0", "13"},
        {1.5, "#.##", "1,5"},
        {0.25, "#.##", ",25"},
        {-7, "0.00;(0.00)", "(7,00)"},
        {0, "0.00;-0.00;zero", "zero"},
        {42, "\"R$ \"#,0.00", "R$ 42,00"},
        {3, "0 kg", "3 kg"},
        {1e15, "#,0", "1.000.000.000.000.000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(report::formatFloat(c.value, c.format, symbols).toStdString(), c.expected)
            << c.value << " through " << c.format;
    }
}

TEST(DisplayFormat, FieldValuesByType) {
    ui::FormatSettings symbols;
    EXPECT_EQ(report::valueText(db::Variant(), "0.000", symbols), "");
    EXPECT_EQ(report::valueText(db::Variant(12.25), "", symbols), "12,25");
    EXPECT_EQ(report::valueText(db::Variant(std::int64_t{7}), "", symbols), "7");
    EXPECT_EQ(report::valueText(db::Variant(std::int64_t{1234567}), "#,0", symbols), "1.234.567");
    EXPECT_EQ(report::valueText(db::Variant("abc"), "0.000", symbols), "abc");
    // 2024-03-05 is day 45356; a time of day follows the date when there is one.
    EXPECT_EQ(report::valueText(db::Variant(db::DayNumber{45356}), "", symbols), "05/03/2024");
    EXPECT_EQ(report::valueText(db::Variant(db::DayNumber{45356.75}), "", symbols),
              "05/03/2024 18:00:00");
    symbols.decimalSeparator = '.';
    symbols.thousandSeparator = ',';
    EXPECT_EQ(report::valueText(db::Variant(-1234.5), "#,0.000;-#,0.000", symbols), "-1,234.500");
}

}  // namespace
