// MobileNotificationsAPI: what the game asks of the device's local notifications.
#pragma once

#include "game/liveops/NotificationPayload.h"

#include <functional>

class MobileNotificationsAPI {
public:
    virtual ~MobileNotificationsAPI() = default;
    // Sets the service up and notices whether the game was opened from its notification.
    virtual void Initialise() = 0;
    // Reports whether notifications may be shown (possibly later, on a later frame).
    virtual void AskPermission(std::function<void(bool)> onResponse) = 0;
    virtual void Schedule(const NotificationPayload& payload) = 0;
    // Every pending and shown notification of the game goes.
    virtual void CancelPreviousNotifications() = 0;

    bool isGranted = false;
};
