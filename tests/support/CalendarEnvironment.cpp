// Setting and restoring the time zone and the clock around a test.
#include "tests/support/CalendarEnvironment.h"

#include "platform/services/UnixClock.h"

#include <cstdlib>
#include <ctime>
#include <stdexcept>

namespace testing_support {

// Switches the process to one time zone for a test and sets the clock by local time, undoing both
// on destruction. TZ is saved only if it was set, which tells the destructor whether to restore or
// unset it. Each change is followed by tzset so the C library rereads the variable.
CalendarEnvironment::CalendarEnvironment(const char* zone) {
    if (const char* saved = std::getenv("TZ"))
        _savedZone = saved;
    setenv("TZ", zone, 1);
    tzset();
}

CalendarEnvironment::~CalendarEnvironment() {
    if (_savedZone)
        setenv("TZ", _savedZone->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    engine::UnixClock::SetOverride(std::nullopt);
}

void CalendarEnvironment::SetLocal(const engine::LocalDateTime& local) {
    const auto seconds = engine::CalendarClock::ToUnix(local);
    if (!seconds)
        throw std::invalid_argument("not a local time: " + engine::CalendarClock::FormatIso(local));
    engine::UnixClock::SetOverride(*seconds);
}

void CalendarEnvironment::Advance(long long seconds) {
    engine::UnixClock::Advance(seconds);
}

} // namespace testing_support
