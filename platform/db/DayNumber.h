#pragma once

#include <cstdint>

namespace db {

// Date-times are day numbers: days since 1899-12-30, the fraction the time of day.
struct CivilDateTime {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

std::int64_t daysFromCivil(int year, int month, int day);
CivilDateTime civilFromDayNumber(double dayNumber);
double dayNumberFromCivil(const CivilDateTime& civil);
bool isValidCivilDate(int year, int month, int day);
// This computer's local date and time now, to the second.
double localNowDayNumber();

}  // namespace db
