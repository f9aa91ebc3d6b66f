// The rush hour's countdown on the time service and the clock label.
#include "game/modes/CountdownProcessor.h"

#include "game/modes/TimeLimitCountdownView.h"
#include "game/services/TimeAPI.h"

#include <utility>

void CountdownProcessor::StartCountdown(int duration, std::function<void()> onTimeout) {
    Subscribe();
    _onTimeout = std::move(onTimeout);
    _counting = true;
    if (countdownView)
        countdownView->Show(duration);
    if (TimeAPI* time = timeApi.Get())
        time->StartCountdown(duration);
}

void CountdownProcessor::StopCountdown() {
    const bool wasCounting = _counting;
    _counting = false;
    _onTimeout = {};
    if (TimeAPI* time = timeApi.Get())
        time->StopCountdown();
    // The label is shared with the level's own clock: only a countdown of ours takes it away.
    if (wasCounting && countdownView)
        countdownView->Hide();
}

void CountdownProcessor::Subscribe() {
    TimeAPI* time = timeApi.Get();
    if (_subscribed || !time)
        return;
    _subscribed = true;
    time->OnTick.AddListener(*this, [this](int remaining) { OnTick(remaining); });
    time->OnTimeIsUp.AddListener(*this, [this] { OnTimeIsUp(); });
}

void CountdownProcessor::OnTick(int remaining) {
    if (_counting && countdownView)
        countdownView->Render(remaining);
}

void CountdownProcessor::OnTimeIsUp() {
    if (!_counting)
        return;
    _counting = false;
    if (countdownView)
        countdownView->Hide();
    if (auto onTimeout = std::exchange(_onTimeout, {}))
        onTimeout();
}
