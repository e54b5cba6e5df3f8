#pragma once
// The device's local date and time. Only things that are about the calendar read it (the save
// stamp, the daily ad tickets, the cloud copy's description); game timing never does.
// Tests and tools replace the source to set the date.
#include <compare>
#include <cstdint>
#include <functional>

namespace hamroll {

struct LocalDateTime {
    int year = 2000, month = 1, day = 1;    // month 1..12, day 1..31
    int hour = 0, minute = 0, second = 0;   // 24-hour clock
    auto operator<=>(const LocalDateTime&) const = default;

    // Seconds since 0001-01-01 00:00:00 of the proleptic Gregorian calendar; the difference
    // of two is the wall-clock seconds between them.
    int64_t TotalSeconds() const;
    // Seconds since local midnight.
    int SecondsOfDay() const { return hour * 3600 + minute * 60 + second; }
    // True when every field is in its calendar range (days checked against the month).
    bool Valid() const;
};

class WallClock {
public:
    using Source = std::function<LocalDateTime()>;
    static LocalDateTime Now();
    // Replaces the clock (nullptr restores the system clock).
    static void SetSource(Source source);
    // A fixed time until the source is changed again.
    static void SetFixed(LocalDateTime now);
};

}  // namespace hamroll
