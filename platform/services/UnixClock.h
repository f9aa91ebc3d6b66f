// UnixClock: the device's calendar time as Unix seconds, with an override so that tests can set and step it,
// and a start time from which it runs on with the game clock (the command line's --clock).
#pragma once

#include <cstdint>
#include <optional>

namespace engine {

class UnixClock {
public:
    // Seconds since 1970-01-01 UTC: the override when one is set, else the running start plus the game time
    // since it was set, else the system clock.
    static std::int64_t Now();
    // A fixed value (tests); nothing goes back to the system clock. Either way a running start is dropped.
    static void SetOverride(std::optional<std::int64_t> unixSeconds);
    // Moves the clock on by `seconds` (starting a fixed override at the system time when none was set).
    static void Advance(std::int64_t seconds);
    // From now on the clock reads `unixSeconds` plus the whole seconds of game time (engine::Time) that
    // have passed since this call. A world reset that puts the game clock back carries on from the last
    // reading.
    static void RunFrom(std::int64_t unixSeconds);
};

} // namespace engine
