/*
 * Converts between calendar dates and day numbers, which count days from 1899-12-30 with the time
 * of day as the fraction. Each conversion goes through days since 1970-01-01 and shifts by
 * `kEpochOffset`. Times are rounded to the millisecond, and times before the epoch keep a positive
 * fraction on a day count one lower.
 */
#include "DayNumber.h"

#include <cmath>
#include <ctime>

namespace db {

namespace {
// Days from 1970-01-01 to 1899-12-30.
constexpr std::int64_t kEpochOffset = -25569;
constexpr std::int64_t kMillisPerDay = 86'400'000;

// Howard Hinnant's civil calendar algorithms, counted from 1970-01-01.
std::int64_t unixDaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the previous year, so a leap day always falls last
    // in the shifted year.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromUnixDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // Months 1 and 2 belong to the shifted year before, so one is added back to get the calendar
    // year.
    year = static_cast<int>(y + (month <= 2));
}
}  // namespace

std::int64_t daysFromCivil(int year, int month, int day) {
    // Subtracting the negative offset adds 25569: 1970-01-01 gives 25569, and 1899-12-30 gives 0.
    return unixDaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
           kEpochOffset;
}

bool isValidCivilDate(int year, int month, int day) {
    if (month < 1 || month > 12 || day < 1) {
        return false;
    }
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 1900 is divisible by 4 and by 100 but not by 400, so 1900-02-29 is rejected; 2000-02-29 is
    // accepted.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int last = (month == 2 && leap) ? 29 : kDays[month - 1];
    return day <= last;
}

CivilDateTime civilFromDayNumber(double dayNumber) {
    // Round to the millisecond first so that 0.99999999 of a day is the next midnight,
    // not 23:59:59.
    const auto totalMillis = static_cast<std::int64_t>(std::llround(dayNumber * kMillisPerDay));
    // Division truncates toward zero. For -0.25 the total is -21,600,000 ms, giving days 0 and a
    // negative remainder, which the next step turns into day -1 at 64,800,000 ms, that is
    // 1899-12-29 18:00.
    std::int64_t days = totalMillis / kMillisPerDay;
    std::int64_t millis = totalMillis % kMillisPerDay;
    if (millis < 0) {
        millis += kMillisPerDay;
        --days;
    }
    CivilDateTime civil;
    civilFromUnixDays(days + kEpochOffset, civil.year, civil.month, civil.day);
    civil.hour = static_cast<int>(millis / 3'600'000);
    civil.minute = static_cast<int>(millis / 60'000 % 60);
    civil.second = static_cast<int>(millis / 1000 % 60);
    civil.millisecond = static_cast<int>(millis % 1000);
    return civil;
}

double dayNumberFromCivil(const CivilDateTime& c) {
    const auto days = static_cast<double>(daysFromCivil(c.year, c.month, c.day));
    const double millis = ((c.hour * 60.0 + c.minute) * 60.0 + c.second) * 1000.0 + c.millisecond;
    // A fraction of 43,200,000 ms over 86,400,000 gives 0.5 for noon. Dates before the epoch add
    // it to a negative day, so 1899-12-29 18:00 is -0.25, matching `civilFromDayNumber`.
    return days + millis / static_cast<double>(kMillisPerDay);
}

double localNowDayNumber() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0; milliseconds are always 0.
    return dayNumberFromCivil({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                               local.tm_min, local.tm_sec, 0});
}

}  // namespace db
