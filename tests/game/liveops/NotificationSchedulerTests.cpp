// The daily reminder on a fixed Paris calendar: when it comes due, the remote values that switch it off,
// and a start from it noticed through the recorded notification.
#include "game/liveops/DesktopNotificationsAPI.h"
#include "game/liveops/NotificationScheduler.h"
#include "platform/base/KeyValueStore.h"
#include "platform/base/Log.h"
#include "platform/base/RemoteConfigStore.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/NotificationService.h"
#include "platform/services/UnixClock.h"
#include "tests/support/CalendarEnvironment.h"

#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using engine::CalendarClock;
using engine::KeyValueStore;
using engine::LocalDateTime;
using engine::NotificationService;
using testing_support::CalendarEnvironment;

namespace {

TEST(NotificationSchedulerTest, TheReminderComesAtItsTimeOfDayAWholeDayAheadOrMore) {
    CalendarEnvironment calendar;
    using namespace std::chrono;
    struct Case {
        LocalDateTime now;
        const char* time;
        seconds delay;
    } cases[] = {
        {{2026, 1, 10, 18, 0, 0}, "19:30", hours(25) + minutes(30)},
        {{2026, 1, 10, 20, 0, 0}, "19:30", hours(47) + minutes(30)},
        {{2026, 1, 10, 19, 30, 0}, "19:30", hours(24)},
        {{2026, 1, 10, 19, 30, 1}, "19:30", hours(48) - seconds(1)},
        {{2026, 1, 10, 18, 0, 0}, "7:05", hours(37) + minutes(5)},
        // Tomorrow's 19:30 is only 23.5 h away across the spring change: the day after tomorrow's.
        {{2026, 3, 28, 19, 0, 0}, "19:30", hours(47) + minutes(30)},
        // Across the autumn change tomorrow's is 24.5 h away.
        {{2026, 10, 24, 20, 0, 0}, "19:30", hours(24) + minutes(30)},
        {{2025, 12, 31, 23, 0, 0}, "0:00", hours(25)},
    };
    for (const Case& c : cases) {
        const auto now = CalendarClock::ToUnix(c.now);
        EXPECT_EQ(NotificationScheduler::CalculateNotificationTime(c.time, *now), c.delay)
            << CalendarClock::FormatIso(c.now) << " for " << c.time;
    }
    const std::int64_t now = *CalendarClock::ToUnix({2026, 1, 10, 18, 0, 0});
    for (const char* bad :
         {"19", "19:30:00", "24:00", "12:60", "-1:30", "a:b", "19:3x", " 9:30", "123:00", ":30", "19:"}) {
        engine::LogCapture log;
        EXPECT_FALSE(NotificationScheduler::CalculateNotificationTime(bad, now)) << bad;
        EXPECT_TRUE(log.Contains("\"notification_time\" is")) << bad;
    }
}

// One start of the program: the scheduler on a fresh world at local time `now`, opened with `launchId`.
struct Start {
    std::string log;
    bool Logged(const char* line) const { return log.find(line) != std::string::npos; }
    std::optional<engine::PendingNotification> pending;
    int opens = 0;
};

Start StartAt(CalendarEnvironment& calendar, LocalDateTime now, const char* text,
              std::optional<std::string> launchId = std::nullopt) {
    calendar.SetLocal(now);
    auto& remote = engine::RemoteConfigStore::Instance();
    remote.Clear();
    remote.Set("notification_time", "19:30");
    remote.Set("notification_text", text);
    NotificationService::SetLaunchIntent(launchId);
    engine::MemoryAnalyticsService& analytics = engine::AnalyticsService::OpenInMemory();
    Start start;
    engine::LogCapture log;
    engine::World::Reset();
    engine::CreateObject("Scheduler").AddComponent<NotificationScheduler>();
    engine::World::Get().StepFrames(1);
    start.pending = NotificationService::Pending();
    start.log = log.Text();
    for (const auto& record : analytics.Records())
        start.opens += record.name == "app_open_notification";
    engine::World::Reset();
    NotificationService::SetLaunchIntent(std::nullopt);
    engine::AnalyticsService::Close();
    remote.Clear();
    return start;
}

TEST(NotificationSchedulerTest, AStartSchedulesTheNextReminderAndNoticesAnOpeningFromTheLastOne) {
    CalendarEnvironment calendar;
    KeyValueStore::OpenInMemory();
    const char* texts = "Come back|Your shop|The customers are waiting";
    const std::string id = "Notification_1/10/2026 6:00:00 PM";

    Start first = StartAt(calendar, {2026, 1, 10, 18, 0, 0}, texts);
    EXPECT_TRUE(first.Logged(DesktopNotificationsAPI::NotOpenedLogLine));
    EXPECT_EQ(first.opens, 0);
    ASSERT_TRUE(first.pending);
    EXPECT_EQ(*first.pending,
              (engine::PendingNotification{id, *CalendarClock::ToUnix({2026, 1, 11, 19, 30, 0}), "Come back",
                                           "Your shop", "The customers are waiting"}));
    EXPECT_EQ(KeyValueStore::Instance().GetString(DesktopNotificationsAPI::IntentKey), id);

    // Named but not due yet, or naming another notification: a plain start.
    for (auto [when, launch] :
         {std::pair{LocalDateTime{2026, 1, 11, 19, 29, 59}, id},
          std::pair{LocalDateTime{2026, 1, 11, 20, 0, 0}, std::string("Notification_other")}}) {
        SCOPED_TRACE(launch);
        Start again = StartAt(calendar, when, "A|B", launch);
        EXPECT_TRUE(again.Logged(DesktopNotificationsAPI::NotOpenedLogLine));
        EXPECT_EQ(again.opens, 0);
        // Two texts schedule nothing, and the last reminder was cancelled; put it back for the next case.
        EXPECT_FALSE(again.pending);
        EXPECT_FALSE(KeyValueStore::Instance().HasKey(DesktopNotificationsAPI::IntentKey));
        StartAt(calendar, {2026, 1, 10, 18, 0, 0}, texts);
    }

    // Opened from it once due: reported once, the first line; the stored id is gone with the reminder.
    Start opened = StartAt(calendar, {2026, 1, 11, 20, 0, 0}, "A|B", id);
    EXPECT_TRUE(opened.Logged(DesktopNotificationsAPI::OpenedLogLine));
    EXPECT_FALSE(opened.Logged(DesktopNotificationsAPI::NotOpenedLogLine));
    EXPECT_EQ(opened.opens, 1);
    EXPECT_FALSE(opened.pending);
    EXPECT_FALSE(KeyValueStore::Instance().HasKey(DesktopNotificationsAPI::IntentKey));
    KeyValueStore::Close();
}

} // namespace
