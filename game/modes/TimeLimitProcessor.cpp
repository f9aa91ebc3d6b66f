// The level clock's start, ticks, time-up, extra time, giving up and stop.
#include "game/modes/TimeLimitProcessor.h"

#include "game/config/RemoteConfigAPI.h"
#include "game/modes/TimeLimitCountdownView.h"
#include "game/modes/TimeLimitLostView.h"
#include "game/modes/TimeLimitTimeoutView.h"
#include "game/money/TutorialCanvas.h"
#include "game/services/AdsAPI.h"
#include "game/services/TimeAPI.h"
#include "game/services/Tracker.h"
#include "platform/base/Log.h"

#include <utility>

// Runs the time service's countdown, passes its ticks to the clock label and turns its time-up
// into the timeout card. From there a watched video resumes the same countdown, while giving up
// leads to the lost card and its retry. The listener ids are the shared state: they are held
// through the time-up and the open offer, and IsActive reads them. The callbacks stay stored, so
// an extended limit can time out again.
void TimeLimitProcessor::StartTimeLimit(int duration, int totalSales, Callback onTimeout,
                                        Callback onAddAdditionalTime, Callback onRetryLevel) {
    _onTimeout = std::move(onTimeout);
    _onAddAdditionalTime = std::move(onAddAdditionalTime);
    _onRetryLevel = std::move(onRetryLevel);
    _totalSales = totalSales;
    if (countdownView)
        countdownView->Show(duration);
    // Starting again over a running limit would otherwise lose the old ids and leave their
    // handlers registered, answering each tick twice.
    Unsubscribe();
    Subscribe();
    if (TimeAPI* time = timeApi.Get())
        time->StartCountdown(duration);
}

void TimeLimitProcessor::StopTimeLimit() {
    Unsubscribe();
    if (countdownView)
        countdownView->Hide();
    // After the time-up there may be no countdown left to stop.
    if (TimeAPI* time = timeApi.Get(); time && time->IsCountingDown())
        time->StopCountdown();
}

void TimeLimitProcessor::Subscribe() {
    TimeAPI* time = timeApi.Get();
    if (!time)
        return;
    _tickListener = time->OnTick.AddListener(*this, [this](int remaining) { OnTick(remaining); });
    _timeUpListener = time->OnTimeIsUp.AddListener(*this, [this] { OnTimeIsUp(); });
}

void TimeLimitProcessor::Unsubscribe() {
    TimeAPI* time = timeApi.Get();
    if (time && _tickListener)
        time->OnTick.RemoveListener(*_tickListener);
    if (time && _timeUpListener)
        time->OnTimeIsUp.RemoveListener(*_timeUpListener);
    // Reset even when the time service is gone, since IsActive depends on the tick id.
    _tickListener.reset();
    _timeUpListener.reset();
}

void TimeLimitProcessor::OnTick(int remaining) {
    if (countdownView)
        countdownView->Render(remaining);
}

void TimeLimitProcessor::OnTimeIsUp() {
    // An unset canTimeOut lets the time-up through.
    if (canTimeOut && !canTimeOut()) {
        engine::Log::Info("The clock ran out as the sale ended: the sale stands");
        StopTimeLimit();
        return;
    }
    Tracker::TrackLevelFailed();
    if (_onTimeout)
        _onTimeout();
    if (tutorialCanvas)
        tutorialCanvas->Hide();
    if (countdownView)
        countdownView->Hide();
    if (timeoutView)
        timeoutView->Listen([this] { RequestExtraTime(); }, [this] { GiveUp(); });
}

void TimeLimitProcessor::RequestExtraTime() {
    // Without a video to watch the button waits; giving up stays possible.
    if (!AdsAPI::CanRequestRewardedVideo() || AdsAPI::IsRewardedVideoPending())
        return;
    Tracker::TrackGetExtraTime();
    AdsAPI::ShowRewarded(*this, [this] {
        // The limit may have been stopped while the video played; its end must not start the clock
        // again.
        if (!IsActive())
            return;
        if (timeoutView)
            timeoutView->Hide();
        const int extra = RemoteConfigAPI::TimeLimitExtraSeconds();
        if (countdownView)
            countdownView->Show(extra);
        if (TimeAPI* time = timeApi.Get()) {
            // Set before resuming, so the countdown goes on from the extra seconds. The handlers
            // are still registered from the start.
            time->remaining = extra;
            time->ResumeCountdown();
        }
        if (_onAddAdditionalTime)
            _onAddAdditionalTime();
    });
}

void TimeLimitProcessor::GiveUp() {
    Tracker::TrackTimeLimitGiveUp();
    if (AdsAPI::ShouldShowInterstitials(_totalSales))
        AdsAPI::ShowInterstitial();
    // Makes IsActive false before the lost card opens.
    Unsubscribe();
    if (timeoutView)
        timeoutView->Hide();
    if (lostView)
        lostView->Listen([this] {
            if (_onRetryLevel)
                _onRetryLevel();
        });
}
