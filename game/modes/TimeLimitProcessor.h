// TimeLimitProcessor: the clock of a level against the clock. It shows the time left, and when it runs out
// offers extra seconds for a rewarded video or giving up, after which the level is played again from the
// start.
//
// The clock runs on the time service's countdown in real seconds; this processor's tick and time-up
// handlers are registered on it once while a limit runs and removed when the limit stops or is given up.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

#include <functional>
#include <optional>

class TimeAPI;
class TimeLimitCountdownView;
class TimeLimitLostView;
class TimeLimitTimeoutView;
class TutorialCanvas;

class TimeLimitProcessor : public engine::Component {
public:
    using Callback = std::function<void()>;

    // Scene-wired.
    engine::Ref<TimeAPI> timeApi;
    engine::Ref<TutorialCanvas> tutorialCanvas;
    engine::Ref<TimeLimitCountdownView> countdownView;
    engine::Ref<TimeLimitTimeoutView> timeoutView;
    engine::Ref<TimeLimitLostView> lostView;

    // Asked at the time-up: false when the level ended in that same moment, and nothing opens.
    std::function<bool()> canTimeOut;

    // Shows `duration` seconds and starts the clock; onTimeout when it runs out, onAddAdditionalTime when
    // extra seconds were bought, onRetryLevel from the lost card's retry.
    void StartTimeLimit(int duration, int totalSales, Callback onTimeout, Callback onAddAdditionalTime,
                        Callback onRetryLevel);
    // Stops the clock and hides it; nothing follows.
    void StopTimeLimit();

    // A limit has been started and neither stopped nor given up (the clock runs or its offer is open).
    bool IsActive() const { return _tickListener.has_value(); }

private:
    void Subscribe();
    void Unsubscribe();
    void OnTick(int remaining);
    void OnTimeIsUp();
    void RequestExtraTime();
    void GiveUp();

    Callback _onTimeout;
    Callback _onAddAdditionalTime;
    Callback _onRetryLevel;
    int _totalSales = 0;
    std::optional<engine::ListenerId> _tickListener;
    std::optional<engine::ListenerId> _timeUpListener;
};
