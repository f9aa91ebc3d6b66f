// The house adverts' placeholder screens.
#include "game/ui/AdPlaceholderPresenter.h"

#include "game/services/Localiser.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <string>

// Shows one placeholder advert at a time and reports how it ended. Each Present method stores its
// own callback, clears the other and goes through Open, which starts the Countdown coroutine. The
// coroutine and the close button both end in Finish, where _presenting lets only the first of them
// through and _kind picks the callback to answer.
void AdPlaceholderPresenter::Awake() {
    engine::AdManager::Instance().SetPresenter(*this, *this);
    if (screen)
        screen->SetActive(false);
    // The state is read from the manager, so a banner already switched on stays visible in a new
    // scene.
    if (banner)
        banner->SetActive(engine::AdManager::Instance().IsBannerVisible());
}

void AdPlaceholderPresenter::PresentInterstitial(std::function<void()> onDismissed) {
    _onDismissed = std::move(onDismissed);
    _onDone = {};
    Open(Kind::Interstitial);
}

void AdPlaceholderPresenter::PresentRewardedVideo(std::function<void(engine::RewardedResult)> onDone) {
    _onDone = std::move(onDone);
    _onDismissed = {};
    Open(Kind::Rewarded);
}

void AdPlaceholderPresenter::SetBannerVisible(bool visible) {
    if (banner)
        banner->SetActive(visible);
}

void AdPlaceholderPresenter::Open(Kind kind) {
    _kind = kind;
    _presenting = true;
    // A countdown left from an earlier advert would write to the same label and could finish the
    // new advert too soon.
    StopRoutine(_countdown);
    if (screen)
        screen->SetActive(true);
    if (title)
        title->text = Localiser::Get(kind == Kind::Interstitial ? LocalisationKey::ADVERT_TITLE
                                                                : LocalisationKey::REWARDED_VIDEO_TITLE);
    if (subtitle)
        subtitle->text = Localiser::Get(kind == Kind::Interstitial ? LocalisationKey::ADVERT_BODY
                                                                   : LocalisationKey::REWARDED_VIDEO_BODY);
    if (closeButton)
        closeButton->GetSceneObject().SetActive(kind == Kind::Rewarded);
    _countdown = StartRoutine(Countdown(kind == Kind::Interstitial ? InterstitialSeconds : RewardedSeconds));
}

void AdPlaceholderPresenter::ShowSecondsLeft(int seconds) {
    if (countdown)
        countdown->text = seconds > 0 ? std::to_string(seconds) : std::string();
}

engine::Routine AdPlaceholderPresenter::Countdown(int seconds) {
    for (int left = seconds; left > 0; --left) {
        ShowSecondsLeft(left);
        co_await engine::WaitForSecondsRealtime{1.0f};
    }
    ShowSecondsLeft(0);
    if (_kind == Kind::Rewarded) {
        _countdown = {}; // ends by itself: nothing to stop

        Finish(engine::RewardedResult::Finished);
        co_return;
    }
    if (closeButton)
        closeButton->GetSceneObject().SetActive(true);
    co_await engine::WaitForSecondsRealtime{InterstitialAutoClose};
    // Cleared before Finish, which would otherwise call StopRoutine on the very coroutine that is
    // running it.
    _countdown = {};
    Finish(engine::RewardedResult::Finished);
}

void AdPlaceholderPresenter::HandleCloseTapped() {
    if (!_presenting)
        return;
    // An interstitial drops this result, since its callback takes no argument.
    Finish(engine::RewardedResult::Skipped);
}

void AdPlaceholderPresenter::Finish(engine::RewardedResult result) {
    if (!_presenting)
        return;
    _presenting = false;
    StopRoutine(_countdown);
    if (screen)
        screen->SetActive(false);
    // The callbacks are the manager's; it passes the outcome on at the next frame start.
    if (_kind == Kind::Interstitial) {
        // The callback is moved out and the member emptied before the call, so a callback that
        // presents another advert can store a new one without it being wiped here.
        auto onDismissed = std::move(_onDismissed);
        _onDismissed = {};
        if (onDismissed)
            onDismissed();
    } else {
        auto onDone = std::move(_onDone);
        _onDone = {};
        if (onDone)
            onDone(result);
    }
}
