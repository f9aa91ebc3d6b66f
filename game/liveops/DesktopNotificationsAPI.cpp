// Notifications through the device service.
#include "game/liveops/DesktopNotificationsAPI.h"

#include "game/services/Tracker.h"
#include "platform/base/KeyValueStore.h"
#include "platform/base/Log.h"
#include "platform/services/CalendarClock.h"
#include "platform/services/NotificationService.h"
#include "platform/services/UnixClock.h"

#include <optional>

// Sends notifications through the device service and recognises a launch from one. Schedule saves
// the id of what it sends, and Initialise, on a later launch, compares that id with the launch
// intent. Initialise has to run before a session's first Schedule, or it would delete the id just
// saved.
void DesktopNotificationsAPI::Initialise() {
    engine::KeyValueStore& store = engine::KeyValueStore::Instance();
    const std::optional<std::string> opened = engine::NotificationService::GetLaunchIntent();
    // An intent that differs from the stored id is neither tracked nor logged.
    if (opened && store.HasKey(IntentKey) && *opened == store.GetString(IntentKey)) {
        Tracker::TrackAppOpenNotification();
        engine::Log::Info(OpenedLogLine);
    } else if (!opened) {
        engine::Log::Info(NotOpenedLogLine);
    }
    // With the id gone, the same launch intent cannot be counted twice.
    store.DeleteKey(IntentKey);
}

void DesktopNotificationsAPI::AskPermission(std::function<void(bool)> onResponse) {
    // Answers before returning, without asking the player.
    if (onResponse)
        onResponse(true);
}

std::string DesktopNotificationsAPI::IdForNow() {
    return "Notification_" + engine::CalendarClock::FormatUsGeneral(engine::CalendarClock::Now());
}

void DesktopNotificationsAPI::Schedule(const NotificationPayload& payload) {
    const std::string id = IdForNow();
    // One id is kept: after two calls, only the second notification can be recognised.
    engine::KeyValueStore::Instance().SetString(IntentKey, id);
    // The subtitle is kept with the rest, though a desktop notification shows only the title and body.
    engine::NotificationService::Send({id, engine::UnixClock::Now() + payload.After.count(), payload.Title,
                                       payload.Subtitle, payload.Body});
}

void DesktopNotificationsAPI::CancelPreviousNotifications() {
    engine::NotificationService::CancelAll();
}
