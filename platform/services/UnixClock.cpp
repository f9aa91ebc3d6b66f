// UnixClock: the system clock in whole seconds, or the value tests chose.
#include "platform/services/UnixClock.h"

#include <chrono>

namespace engine {

namespace {
std::optional<std::int64_t> g_override;
}

std::int64_t UnixClock::Now() {
    if (g_override)
        return *g_override;
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void UnixClock::SetOverride(std::optional<std::int64_t> unixSeconds) {
    g_override = unixSeconds;
}

void UnixClock::Advance(std::int64_t seconds) {
    g_override = Now() + seconds;
}

} // namespace engine
