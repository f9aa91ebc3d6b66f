// DummyNotificationsAPI: notifications that do nothing (a build without a notification service).
#pragma once

#include "game/liveops/MobileNotificationsAPI.h"

class DummyNotificationsAPI : public MobileNotificationsAPI {
public:
    void Initialise() override {}
    void AskPermission(std::function<void(bool)> onResponse) override {
        if (onResponse)
            onResponse(true);
    }
    void Schedule(const NotificationPayload&) override {}
    void CancelPreviousNotifications() override {}
};
