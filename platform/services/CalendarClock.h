// CalendarClock: the device's local date and time (the time zone of TZ, else the system's), read from
// UnixClock, so a test's override and the command line's --clock reach every calendar feature the same way.
//
// Local times are plain fields; converting one to Unix seconds follows the zone's daylight-saving rules
// (a time that falls in the hour skipped in spring reads as the hour after).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct LocalDateTime {
    int year = 1970;
    int month = 1; // 1 to 12
    int day = 1;   // 1 to the month's length
    int hour = 0;  // 0 to 23
    int minute = 0;
    int second = 0;
    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

class CalendarClock {
public:
    // The local date and time of UnixClock::Now().
    static LocalDateTime Now();
    // Starts the calendar at `local` and lets it run on with the game clock (UnixClock::RunFrom).
    static void StartAt(const LocalDateTime& local);

    static LocalDateTime ToLocal(std::int64_t unixSeconds);
    // Nothing for a date that does not exist (February 30, hour 24...).
    static std::optional<std::int64_t> ToUnix(const LocalDateTime& local);
    static bool IsValid(const LocalDateTime& local);
    static int DaysInMonth(int year, int month);

    // "2025-03-01T08:00:00": exactly this shape, a real date; nothing for anything else.
    static std::optional<LocalDateTime> ParseIso(std::string_view text);
    static std::string FormatIso(const LocalDateTime& local);
    // The en-US general date and time, "3/1/2025 10:00:00 AM" (month/day/year, 12-hour clock).
    static std::string FormatUsGeneral(const LocalDateTime& local);
    // Reads FormatUsGeneral's shape back; nothing for anything else.
    static std::optional<LocalDateTime> ParseUsGeneral(std::string_view text);

    // Calendar days, for features that count local days (daily goals, events, reminders).
    // The day's number within its year, 1 to 366.
    static int DayOfYear(const LocalDateTime& local);
    // The date `days` calendar days after (or before, when negative) `local`'s date, time of day kept.
    static LocalDateTime AddDays(const LocalDateTime& local, int days);
    // Unix seconds of the wall time hour:minute:second on the local day `days` after the day of
    // `unixSeconds` (0 for the same day); nothing for an impossible time of day. Follows the zone's rules,
    // so the span to it counts real seconds across a daylight-saving change.
    static std::optional<std::int64_t> WallTimeDaysLater(std::int64_t unixSeconds, int days, int hour,
                                                         int minute, int second = 0);
    // Unix seconds of the first local midnight after `unixSeconds` (the start of the next local day).
    static std::int64_t NextMidnight(std::int64_t unixSeconds);
    // "21/12/2020" or "21/12/2020 9:05:00" read as a local time: day/month/year with one or two digits
    // for day and month, four for the year, then optionally a space and H:mm:ss; a real date, else nothing.
    static std::optional<LocalDateTime> ParseDayMonthYear(std::string_view text);
    // "21/12/2020": the date part of the form above.
    static std::string FormatDayMonthYear(const LocalDateTime& local);
};

} // namespace engine
