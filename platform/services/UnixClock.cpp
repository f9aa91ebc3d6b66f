// UnixClock: the system clock in whole seconds, the value tests chose, or a start running on with game time.
#include "platform/services/UnixClock.h"

#include "platform/engine/Time.h"

#include <chrono>
#include <cmath>

namespace engine {

namespace {

std::optional<std::int64_t> g_override;

struct RunningStart {
    std::int64_t unixSeconds = 0;
    double gameTime = 0;
    double lastSeen = 0; // the game time of the last reading
};
std::optional<RunningStart> g_running;

std::int64_t SystemNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

std::int64_t UnixClock::Now() {
    if (g_override)
        return *g_override;
    if (g_running) {
        RunningStart& r = *g_running;
        const double now = Time::GameTime();
        if (now < r.lastSeen) {
            // The game clock was reset: carry on from the time last read.
            r.unixSeconds += static_cast<std::int64_t>(std::floor(r.lastSeen - r.gameTime));
            r.gameTime = now;
        }
        r.lastSeen = now;
        return r.unixSeconds + static_cast<std::int64_t>(std::floor(now - r.gameTime));
    }
    return SystemNow();
}

void UnixClock::SetOverride(std::optional<std::int64_t> unixSeconds) {
    g_override = unixSeconds;
    g_running.reset();
}

void UnixClock::Advance(std::int64_t seconds) {
    if (g_running && !g_override) {
        g_running->unixSeconds += seconds;
        return;
    }
    g_override = Now() + seconds;
}

void UnixClock::RunFrom(std::int64_t unixSeconds) {
    g_override.reset();
    g_running = RunningStart{unixSeconds, Time::GameTime(), Time::GameTime()};
}

} // namespace engine
