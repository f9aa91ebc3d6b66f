// UnixClock: the device's calendar time as Unix seconds, with an override so that tests can set and step it.
#pragma once

#include <cstdint>
#include <optional>

namespace engine {

class UnixClock {
public:
    // Seconds since 1970-01-01 UTC: the override when one is set, else the system clock.
    static std::int64_t Now();
    static void SetOverride(std::optional<std::int64_t> unixSeconds);
    // Moves the override on (starting it at the system time when none was set).
    static void Advance(std::int64_t seconds);
};

} // namespace engine
