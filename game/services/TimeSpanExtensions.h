// TimeSpanExtensions: a time span as the short localised text of the event and objective panels.
#pragma once

#include <chrono>
#include <string>

struct TimeSpanParts {
    long long days = 0;
    int hours = 0; // 0 to 23
    int minutes = 0;
    int seconds = 0;
};

class TimeSpanExtensions {
public:
    // Whole days, then the hour, minute and second components. A span that is already over (negative)
    // counts as zero.
    static TimeSpanParts Split(std::chrono::nanoseconds span);
    // Days and hours when at least one whole day remains, otherwise hours and minutes.
    static std::string FormatRemainingTime(std::chrono::nanoseconds span);
    // Hours (the hour component, 0 to 23), minutes and seconds.
    static std::string FormatRemainingTimeToSeconds(std::chrono::nanoseconds span);
};
