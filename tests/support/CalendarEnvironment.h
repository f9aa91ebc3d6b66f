// A fixed local calendar for one test: the time zone (TZ) and the clock's reading, both put back afterwards.
#pragma once

#include "platform/services/CalendarClock.h"

#include <optional>
#include <string>

namespace testing_support {

// Central European time with its summer rule (Europe/Paris), spelled out so that no zone database is needed.
inline constexpr const char* kParisZone = "CET-1CEST,M3.5.0,M10.5.0/3";

class CalendarEnvironment {
public:
    explicit CalendarEnvironment(const char* zone = kParisZone);
    ~CalendarEnvironment();
    CalendarEnvironment(const CalendarEnvironment&) = delete;
    CalendarEnvironment& operator=(const CalendarEnvironment&) = delete;

    // The clock reads this local time (and stays there until set again or advanced).
    void SetLocal(const engine::LocalDateTime& local);
    void Advance(long long seconds);

private:
    std::optional<std::string> _savedZone;
};

} // namespace testing_support
