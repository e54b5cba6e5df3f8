/*
 * Reads local time through a replaceable source and turns calendar dates into a linear count of
 * seconds. Now asks the installed source first and uses the system clock only while that source is
 * empty.
 */
#include "engine/services/WallClock.h"

#include <ctime>

namespace hamroll {
namespace {
WallClock::Source& CurrentSource() {
    static WallClock::Source source;
    return source;
}

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
}  // namespace

bool LocalDateTime::Valid() const {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
    int days = kDays[month - 1] + (month == 2 && IsLeap(year) ? 1 : 0);
    return day >= 1 && day <= days && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 &&
           second < 60;
}

int64_t LocalDateTime::TotalSeconds() const {
    // Days from the civil date (the era-based count), shifted so 0001-01-01 is day 0.
    const int64_t y = year - (month <= 2 ? 1 : 0);
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Months count from March, which puts the leap day at the end of the counted year: 1 March
    // gives 2 / 5 + 0 = 0 and 1 January gives 1532 / 5 + 0 = 306.
    const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 0001-01-01 counts as year 0 with doe 306, so taking off 306 makes it day 0.
    const int64_t days = era * 146097 + doe - 306;
    return days * 86400 + SecondsOfDay();
}

LocalDateTime WallClock::Now() {
    if (CurrentSource()) return CurrentSource()();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_sec can be 60 in a leap second, which Valid would reject.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
            local.tm_sec > 59 ? 59 : local.tm_sec};
}

void WallClock::SetSource(Source source) { CurrentSource() = std::move(source); }

void WallClock::SetFixed(LocalDateTime now) {
    SetSource([now] { return now; });
}

}  // namespace hamroll
