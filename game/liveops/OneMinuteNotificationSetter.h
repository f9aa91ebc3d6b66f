// OneMinuteNotificationSetter: a debug tool that schedules a test notification due in 30 seconds. Not
// placed on the screen; a debug build or a test calls HandleButton.
#pragma once

#include "game/liveops/MobileNotificationsAPI.h"
#include "platform/engine/Component.h"

#include <memory>

class OneMinuteNotificationSetter : public engine::Component {
public:
    void HandleButton();

protected:
    void Start() override;

private:
    std::unique_ptr<MobileNotificationsAPI> _api;
};
