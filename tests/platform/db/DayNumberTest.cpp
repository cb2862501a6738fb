/*
 * Checks the conversion between day numbers and calendar dates. The whole part counts days from
 * 1899-12-30 and the fraction is the time of day, so 45000.5 is 2023-03-15 12:00:00. Each case
 * formats the number and round-trips it through civil fields; further tests cover rounding to the
 * second and date validation.
 */
#include <gtest/gtest.h>

#include "platform/db/DayNumber.h"
#include "platform/db/Variant.h"

namespace {

struct DayCase {
    double dayNumber;
    const char* text;
};

void PrintTo(const DayCase& c, std::ostream* out) {
    *out << c.text;
}

class DayNumberCases : public testing::TestWithParam<DayCase> {};

TEST_P(DayNumberCases, FormatsAndRoundTrips) {
    const auto& [dayNumber, text] = GetParam();
    EXPECT_EQ(db::formatDayNumber(dayNumber), text);
    // EXPECT_DOUBLE_EQ allows a few units of rounding, so fractions such as .75 may lose their
    // last bits in the round trip.
    EXPECT_DOUBLE_EQ(db::dayNumberFromCivil(db::civilFromDayNumber(dayNumber)), dayNumber);
}

INSTANTIATE_TEST_SUITE_P(Calendar, DayNumberCases,
                         testing::Values(DayCase{0, "1899-12-30 00:00:00"},
                                         DayCase{1, "1899-12-31 00:00:00"},
                                         DayCase{2, "1900-01-01 00:00:00"},
                                         DayCase{25569, "1970-01-01 00:00:00"},
                                         DayCase{45000.5, "2023-03-15 12:00:00"},
                                         DayCase{45351, "2024-02-29 00:00:00"},  // leap day
                                         DayCase{36585, "2000-02-29 00:00:00"},  // leap century
                                         DayCase{46000.75, "2025-12-09 18:00:00"}));

TEST(DayNumber, AlmostMidnightRoundsToTheNextDay) {
    // 45000.9999999999 is less than a second before midnight, and formatting to whole seconds
    // rounds it up to the next day.
    EXPECT_EQ(db::formatDayNumber(45000.9999999999), "2023-03-16 00:00:00");
}

TEST(DayNumber, ValidatesCivilDates) {
    EXPECT_TRUE(db::isValidCivilDate(2024, 2, 29));
    EXPECT_FALSE(db::isValidCivilDate(2023, 2, 29));
    // 1900 is a century year not divisible by 400, so it has no 29 February, while 2000 has one.
    EXPECT_FALSE(db::isValidCivilDate(1900, 2, 29));
    EXPECT_FALSE(db::isValidCivilDate(2023, 13, 1));
    // April has 30 days, so the 31st is refused.
    EXPECT_FALSE(db::isValidCivilDate(2023, 4, 31));
}

}  // namespace
