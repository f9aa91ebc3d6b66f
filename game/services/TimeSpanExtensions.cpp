// Remaining-time texts.
#include "game/services/TimeSpanExtensions.h"

#include "game/services/Localiser.h"

// Cuts a time span into days, hours, minutes and seconds, from which the two formatters pick the
// parts their localised text shows. Negative spans become zero first, so no part is ever negative.
TimeSpanParts TimeSpanExtensions::Split(std::chrono::nanoseconds span) {
    using namespace std::chrono;
    if (span < nanoseconds::zero())
        span = nanoseconds::zero();
    // Fractions of a second are dropped: 59.9 s counts as 59.
    auto totalSeconds = duration_cast<seconds>(span).count();
    TimeSpanParts parts;
    parts.days = totalSeconds / 86400;
    // Example: 93784 s is 26 whole hours, so 1 day and 2 hours, then 3 minutes and 4 seconds.
    parts.hours = static_cast<int>(totalSeconds / 3600 % 24);
    parts.minutes = static_cast<int>(totalSeconds / 60 % 60);
    parts.seconds = static_cast<int>(totalSeconds % 60);
    return parts;
}

std::string TimeSpanExtensions::FormatRemainingTime(std::chrono::nanoseconds span) {
    TimeSpanParts parts = Split(span);
    if (parts.days >= 1)
        return Localiser::Get(LocalisationKey::EVENT_ANNOUNCED_DAY_HOUR, parts.days, parts.hours);
    return Localiser::Get(LocalisationKey::EVENT_ANNOUNCED_HOUR_MINUTE, parts.hours, parts.minutes);
}

std::string TimeSpanExtensions::FormatRemainingTimeToSeconds(std::chrono::nanoseconds span) {
    TimeSpanParts parts = Split(span);
    return Localiser::Get(LocalisationKey::HOUR_MINUTE_SECONDS, parts.hours, parts.minutes, parts.seconds);
}
