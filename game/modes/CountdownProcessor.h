// CountdownProcessor: the countdown a rush hour runs against. It counts whole seconds of real time on its
// time service, shows them on the clock label that levels against the clock use too, and when the time is
// up hides the label and calls back.
//
// Its handlers stay on the time service for the component's life and act only while a countdown it
// started runs, so a start replaces whatever an earlier one was waiting for.
#pragma once

#include "platform/engine/Component.h"

#include <functional>

class TimeAPI;
class TimeLimitCountdownView;

class CountdownProcessor : public engine::Component {
public:
    // Scene-wired.
    engine::Ref<TimeAPI> timeApi;
    engine::Ref<TimeLimitCountdownView> countdownView;

    // Shows `duration` and counts it down: the label shows the seconds left, and one second after it showed
    // 1 the label hides and `onTimeout` runs.
    void StartCountdown(int duration, std::function<void()> onTimeout);
    // Nothing more is called back, the time service stops and the label hides; harmless when none runs.
    void StopCountdown();
    // A countdown was started and has neither run out nor been stopped.
    bool IsCounting() const { return _counting; }

private:
    void Subscribe();
    void OnTick(int remaining);
    void OnTimeIsUp();

    std::function<void()> _onTimeout;
    bool _counting = false;
    bool _subscribed = false;
};
