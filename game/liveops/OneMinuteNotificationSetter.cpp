// The test notification.
#include "game/liveops/OneMinuteNotificationSetter.h"

#include "game/liveops/DesktopNotificationsAPI.h"
#include "platform/base/Log.h"

void OneMinuteNotificationSetter::Start() {
    // The desktop service is made directly, so a factory given to NotificationScheduler has no
    // effect here.
    _api = std::make_unique<DesktopNotificationsAPI>();
}

void OneMinuteNotificationSetter::HandleButton() {
    // A press before Start finds no service and is ignored.
    if (!_api)
        return;
    engine::Log::Info("Scheduling a cheat notification");
    _api->AskPermission([this](bool granted) {
        // The answer may come on a later frame, so the payload is built only once permission is
        // granted.
        if (!granted || !_api)
            return;
        NotificationPayload payload;
        payload.After = std::chrono::seconds(30);
        payload.Title = "Title of the notification";
        payload.Body = "Body of the notification";
        payload.Subtitle = "Subtitle of the notification";
        _api->Schedule(payload);
    });
}
