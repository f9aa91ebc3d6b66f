// The local calendar: conversions through the C library's time zone rules, and the two text forms.
#include "platform/services/CalendarClock.h"

#include "platform/services/UnixClock.h"

#include <charconv>
#include <ctime>
#include <fmt/format.h>

namespace engine {

namespace {

// Reads minDigits to maxDigits decimal digits at `pos`, moving it on.
bool ReadNumber(std::string_view text, std::size_t& pos, int minDigits, int maxDigits, int& out) {
    // On failure `pos` and `out` keep their values, since the scan moves a separate `end`.
    std::size_t end = pos;
    // Stopping at `maxDigits` leaves surplus digits for the next check: a five-digit year gives
    // its first four here, and the separator expected after them then fails.
    while (end < text.size() && end - pos < static_cast<std::size_t>(maxDigits) && text[end] >= '0' &&
           text[end] <= '9')
        ++end;
    if (end - pos < static_cast<std::size_t>(minDigits))
        return false;
    // The range holds digits only, and callers ask for at most four, so the number fits an int and
    // the result needs no check.
    std::from_chars(text.data() + pos, text.data() + end, out);
    pos = end;
    return true;
}

// The length test comes first, so text that ends early is refused instead of read past its end.
bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c)
        return false;
    ++pos;
    return true;
}

// The parsers check only the shape of the text; this last step turns down well-formed text that
// names no real date, such as 31/2/2021.
std::optional<LocalDateTime> Valid(const LocalDateTime& local) {
    return CalendarClock::IsValid(local) ? std::optional<LocalDateTime>(local) : std::nullopt;
}

} // namespace

LocalDateTime CalendarClock::Now() {
    return ToLocal(UnixClock::Now());
}

void CalendarClock::StartAt(const LocalDateTime& local) {
    // An impossible date converts to nothing, and the clock then stays as it was.
    if (auto seconds = ToUnix(local))
        UnixClock::RunFrom(*seconds);
}

LocalDateTime CalendarClock::ToLocal(std::int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    // The C library counts years from 1900 and months from 0, so March 2025 arrives as 125 and 2
    // and leaves as 2025 and 3.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::optional<std::int64_t> CalendarClock::ToUnix(const LocalDateTime& local) {
    // mktime would quietly roll February 30 over into March, so impossible dates must be stopped
    // before it.
    if (!IsValid(local))
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    tm.tm_isdst = -1; // the zone's rules decide
    return static_cast<std::int64_t>(std::mktime(&tm));
}

int CalendarClock::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The zero for a bad month also keeps the table index within 0 to 11.
    if (month < 1 || month > 12)
        return 0;
    // Centuries are leap years only when 400 divides them: 2000 has a February 29, 1900 does not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

bool CalendarClock::IsValid(const LocalDateTime& l) {
    // The month is tested before DaysInMonth is asked for its length. The year limits match the
    // four digits that the text forms can hold.
    return l.year >= 1 && l.year <= 9999 && l.month >= 1 && l.month <= 12 && l.day >= 1 &&
           l.day <= DaysInMonth(l.year, l.month) && l.hour >= 0 && l.hour <= 23 && l.minute >= 0 &&
           l.minute <= 59 && l.second >= 0 && l.second <= 59;
}

std::optional<LocalDateTime> CalendarClock::ParseIso(std::string_view text) {
    LocalDateTime l;
    std::size_t pos = 0;
    // The && chain stops at the first mismatch, and `pos` carries the place from one piece to the
    // next. Each field needs its full width, so "2025-3-01T08:00:00" fails at the month.
    const bool read = ReadNumber(text, pos, 4, 4, l.year) && Expect(text, pos, '-') &&
                      ReadNumber(text, pos, 2, 2, l.month) && Expect(text, pos, '-') &&
                      ReadNumber(text, pos, 2, 2, l.day) && Expect(text, pos, 'T') &&
                      ReadNumber(text, pos, 2, 2, l.hour) && Expect(text, pos, ':') &&
                      ReadNumber(text, pos, 2, 2, l.minute) && Expect(text, pos, ':') &&
                      ReadNumber(text, pos, 2, 2, l.second);
    // Anything left over is refused too, such as a trailing "Z".
    if (!read || pos != text.size())
        return std::nullopt;
    return Valid(l);
}

std::string CalendarClock::FormatIso(const LocalDateTime& l) {
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", l.year, l.month, l.day, l.hour, l.minute,
                       l.second);
}

std::string CalendarClock::FormatUsGeneral(const LocalDateTime& l) {
    // Hours 0 and 12 both show as 12, and only the marker tells them apart: 0 gives 12 AM, 12
    // gives 12 PM, 13 gives 1 PM.
    const int hour12 = l.hour % 12 == 0 ? 12 : l.hour % 12;
    return fmt::format("{}/{}/{} {}:{:02}:{:02} {}", l.month, l.day, l.year, hour12, l.minute, l.second,
                       l.hour < 12 ? "AM" : "PM");
}

std::optional<LocalDateTime> CalendarClock::ParseUsGeneral(std::string_view text) {
    LocalDateTime l;
    int hour12 = 0;
    std::size_t pos = 0;
    const bool read = ReadNumber(text, pos, 1, 2, l.month) && Expect(text, pos, '/') &&
                      ReadNumber(text, pos, 1, 2, l.day) && Expect(text, pos, '/') &&
                      ReadNumber(text, pos, 4, 4, l.year) && Expect(text, pos, ' ') &&
                      ReadNumber(text, pos, 1, 2, hour12) && Expect(text, pos, ':') &&
                      ReadNumber(text, pos, 2, 2, l.minute) && Expect(text, pos, ':') &&
                      ReadNumber(text, pos, 2, 2, l.second) && Expect(text, pos, ' ');
    // Hours 0 and 13 to 99 pass the digit reader, so the 12-hour range is checked here, before the
    // conversion could fold them into a valid hour.
    if (!read || hour12 < 1 || hour12 > 12)
        return std::nullopt;
    const std::string_view marker = text.substr(pos);
    // The marker must be the whole rest of the text, in capitals. Taking the hour modulo 12 first
    // makes 12 AM hour 0 and 12 PM hour 12.
    if (marker == "AM")
        l.hour = hour12 % 12;
    else if (marker == "PM")
        l.hour = hour12 % 12 + 12;
    else
        return std::nullopt;
    return Valid(l);
}

int CalendarClock::DayOfYear(const LocalDateTime& local) {
    // Adds the lengths of the full months before this one: March 1, 2024 is 1 + 31 + 29 = 61.
    int day = local.day;
    for (int m = 1; m < local.month; ++m)
        day += DaysInMonth(local.year, m);
    return day;
}

LocalDateTime CalendarClock::AddDays(const LocalDateTime& local, int days) {
    // Noon keeps the normalisation clear of any daylight-saving hour.
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    // The day may run past the month's end or below 1; mktime carries it into the right month and
    // year, so January 31 plus 1 becomes 32 and comes back as February 1.
    tm.tm_mday = local.day + days;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    std::mktime(&tm);
    // Only the date is taken from the normalised fields; the time of day is the caller's, not the
    // noon used for the sum.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, local.hour, local.minute, local.second};
}

std::optional<std::int64_t> CalendarClock::WallTimeDaysLater(std::int64_t unixSeconds, int days, int hour,
                                                             int minute, int second) {
    // The days are counted on the local calendar rather than as blocks of 86400 seconds, so a
    // 23-hour or 25-hour day still counts as one.
    LocalDateTime target = AddDays(ToLocal(unixSeconds), days);
    target.hour = hour;
    target.minute = minute;
    target.second = second;
    return ToUnix(target);
}

std::int64_t CalendarClock::NextMidnight(std::int64_t unixSeconds) {
    // Midnight is a valid time of day, so the fallback of 24 hours serves only when the next day
    // lies outside the years IsValid accepts.
    return WallTimeDaysLater(unixSeconds, 1, 0, 0, 0).value_or(unixSeconds + 86400);
}

std::optional<LocalDateTime> CalendarClock::ParseDayMonthYear(std::string_view text) {
    LocalDateTime l;
    std::size_t pos = 0;
    if (!(ReadNumber(text, pos, 1, 2, l.day) && Expect(text, pos, '/') &&
          ReadNumber(text, pos, 1, 2, l.month) && Expect(text, pos, '/') &&
          ReadNumber(text, pos, 4, 4, l.year)))
        return std::nullopt;
    // A date alone leaves the hour, minute and second at their default of 0, which is midnight.
    // Once anything follows the year, the whole time must be there.
    if (pos != text.size()) {
        const bool time = Expect(text, pos, ' ') && ReadNumber(text, pos, 1, 2, l.hour) &&
                          Expect(text, pos, ':') && ReadNumber(text, pos, 2, 2, l.minute) &&
                          Expect(text, pos, ':') && ReadNumber(text, pos, 2, 2, l.second);
        if (!time || pos != text.size())
            return std::nullopt;
    }
    return Valid(l);
}

std::string CalendarClock::FormatDayMonthYear(const LocalDateTime& l) {
    return fmt::format("{}/{}/{}", l.day, l.month, l.year);
}

} // namespace engine
