// NotificationScheduler: the daily reminder. Lives for the whole run (on the start-up scene's kept object);
// when it starts it sets the notifications up (noticing an opening from the last reminder), cancels what
// was pending and schedules the next reminder at once — a run that is killed never quits, so nothing waits
// for the end of the run.
//
// The reminder comes from "notification_text" (title|subtitle|body, exactly three parts) and
// "notification_time" ("H:M", H 0–23 and M 0–59, local time); either one empty: no reminder. It is due at
// that time of day on the first day on which it lies at least a whole day ahead: tomorrow, or the day after
// tomorrow when tomorrow's is less than 24 hours away (counted in real seconds across a clock change).
#pragma once

#include "game/liveops/MobileNotificationsAPI.h"
#include "platform/engine/Component.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

class NotificationScheduler : public engine::Component {
public:
    // Makes the notifications the scheduler uses (the desktop service unless a test gives its own).
    static void SetApiFactory(std::function<std::unique_ptr<MobileNotificationsAPI>()> factory);

    // Schedules the next reminder when the remote values ask for one.
    void ScheduleNextNotification();
    MobileNotificationsAPI* Api() const { return _api.get(); }

    // The delay from `nowUnixSeconds` to the reminder at `time` ("H:M"); none (warned once per text) for a
    // time not of that form.
    static std::optional<std::chrono::seconds> CalculateNotificationTime(std::string_view time,
                                                                         std::int64_t nowUnixSeconds);

protected:
    void Awake() override;
    void Start() override;

private:
    std::unique_ptr<MobileNotificationsAPI> _api;
};
