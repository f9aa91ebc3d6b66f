// DesktopNotificationsAPI: the game's notifications through the device service (engine::NotificationService).
//
// Scheduling names the notification "Notification_" + the local date and time now in the en-US general
// form ("Notification_1/10/2026 6:00:00 PM") and keeps that id under "notification_intent". Initialise
// looks at the notification the game was opened from: the stored id → "app_open_notification" reported and
// OpenedLogLine logged; none → NotOpenedLogLine. Either way "notification_intent" is deleted afterwards.
#pragma once

#include "game/liveops/MobileNotificationsAPI.h"

#include <string>

class DesktopNotificationsAPI : public MobileNotificationsAPI {
public:
    static constexpr const char* IntentKey = "notification_intent";
    static constexpr const char* ChannelId = "3187972972";
    static constexpr const char* OpenedLogLine = "TOBRIN >>> OPENED VIA NOTIFICATION";
    static constexpr const char* NotOpenedLogLine = "TOBRIN >>> NOT opened via notifiaction";

    DesktopNotificationsAPI() { isGranted = true; }

    void Initialise() override;
    void AskPermission(std::function<void(bool)> onResponse) override;
    void Schedule(const NotificationPayload& payload) override;
    void CancelPreviousNotifications() override;

    // The id a notification scheduled now gets.
    static std::string IdForNow();
};
