// The daily reminder's scheduling.
#include "game/liveops/NotificationScheduler.h"

#include "game/config/RemoteConfigAPI.h"
#include "game/liveops/DesktopNotificationsAPI.h"
#include "platform/base/Log.h"
#include "platform/engine/World.h"
#include "platform/services/CalendarClock.h"
#include "platform/services/UnixClock.h"

#include <charconv>
#include <set>
#include <string>
#include <vector>

namespace {

// A function-local static is built on first use, so SetApiFactory can run during another file's
// static initialisation. It stays empty until a factory is set, and Start reads empty as the
// desktop service.
std::function<std::unique_ptr<MobileNotificationsAPI>()>& Factory() {
    static std::function<std::unique_ptr<MobileNotificationsAPI>()> factory;
    return factory;
}

// One or two digits, nothing else.
std::optional<int> SmallNumber(std::string_view text) {
    int value = 0;
    // The first character is checked because from_chars accepts a leading minus: "-5" would
    // otherwise parse as -5 and pass the caller's upper-bound checks.
    if (text.empty() || text.size() > 2 || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first non-digit without an error, so "1a" is refused only because
    // the end was not reached. "7" and "07" both give 7.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Empty parts are kept: "a||b" gives three parts, and an empty text gives one empty part. The
// views point into the caller's text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

} // namespace

void NotificationScheduler::SetApiFactory(std::function<std::unique_ptr<MobileNotificationsAPI>()> factory) {
    Factory() = std::move(factory);
}

void NotificationScheduler::Awake() {
    engine::World::Get().DontDestroyOnLoad(GetSceneObject());
}

void NotificationScheduler::Start() {
    _api = Factory() ? Factory()() : std::make_unique<DesktopNotificationsAPI>();
    _api->Initialise();
    // Cancelling removes every pending notification, so it must come before the scheduling or the
    // new reminder would go too.
    _api->CancelPreviousNotifications();
    ScheduleNextNotification();
}

std::optional<std::chrono::seconds> NotificationScheduler::CalculateNotificationTime(std::string_view time,
                                                                                     std::int64_t now) {
    const std::vector<std::string_view> parts = Split(time, ':');
    const std::optional<int> hours = parts.size() == 2 ? SmallNumber(parts[0]) : std::nullopt;
    const std::optional<int> minutes = parts.size() == 2 ? SmallNumber(parts[1]) : std::nullopt;
    if (!hours || !minutes || *hours > 23 || *minutes > 59) {
        static std::set<std::string, std::less<>> warned;
        if (warned.insert(std::string(time)).second)
            engine::Log::Warning(
                "\"notification_time\" is \"{}\", not hours and minutes like 19:30; no reminder "
                "is scheduled",
                time);
        return std::nullopt;
    }
    constexpr std::int64_t day = 24 * 60 * 60;
    // For "19:30" with no clock change: at 18:00 tomorrow's is 91800 seconds ahead, 91800 / 86400
    // is 1, and it is taken. At 20:00 tomorrow's is only 84600 ahead, the quotient is 0, and the
    // second pass returns 171000.
    for (int daysLater : {1, 2}) {
        const auto due = engine::CalendarClock::WallTimeDaysLater(now, daysLater, *hours, *minutes, 0);
        if (!due)
            return std::nullopt;
        // Tomorrow's only when it is a whole day ahead or more; the day after tomorrow's otherwise.
        if (daysLater == 2 || (*due - now) / day == 1)
            return std::chrono::seconds(*due - now);
    }
    return std::nullopt;
}

void NotificationScheduler::ScheduleNextNotification() {
    const std::string time = RemoteConfigAPI::NotificationTime();
    const std::string text = RemoteConfigAPI::NotificationText();
    // A call before Start has no service yet and does nothing.
    if (time.empty() || text.empty() || !_api)
        return;
    const std::vector<std::string_view> parts = Split(text, '|');
    // An empty subtitle still counts as a part, so "Title||Body" is scheduled, while one more '|'
    // inside the body makes four parts and drops the reminder without a warning.
    if (parts.size() != 3)
        return;
    const auto delay = CalculateNotificationTime(time, engine::UnixClock::Now());
    if (!delay)
        return;
    NotificationPayload payload;
    payload.After = *delay;
    payload.Title = std::string(parts[0]);
    payload.Subtitle = std::string(parts[1]);
    payload.Body = std::string(parts[2]);
    _api->Schedule(payload);
}
