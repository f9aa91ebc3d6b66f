// AdPlaceholderPresenter: the screens the ad manager's house adverts show on this platform: a full-screen
// interstitial and a rewarded video, each a placeholder with a countdown, and the banner strip.
//
// Interstitial: a countdown of InterstitialSeconds, then the close button appears; the advert closes when
// it is tapped, or by itself InterstitialAutoClose seconds after it appeared. Rewarded video: a countdown
// of RewardedSeconds with a close button from the start; closing early answers Skipped, a countdown run
// out answers Finished. Countdowns run in real time (a paused or slowed game does not stretch them).
// The presenter registers itself with the ad manager when it awakes and lives as long as its scene; an
// advert still on the screen when the scene goes is ended by the manager.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/services/AdManager.h"

#include <functional>

namespace engine {
class Button;
class Label;
class SceneObject;
} // namespace engine

class AdPlaceholderPresenter : public engine::Component, public engine::AdPresenter {
public:
    static constexpr int InterstitialSeconds = 3;
    static constexpr float InterstitialAutoClose = 3.0f;
    static constexpr int RewardedSeconds = 5;

    // The full-screen placeholder (hidden between adverts) and its parts.
    engine::Ref<engine::SceneObject> screen;
    engine::Ref<engine::Label> title;
    engine::Ref<engine::Label> subtitle;
    engine::Ref<engine::Label> countdown;
    engine::Ref<engine::Button> closeButton;
    // The house banner in the banner area.
    engine::Ref<engine::SceneObject> banner;

    void PresentInterstitial(std::function<void()> onDismissed) override;
    void PresentRewardedVideo(std::function<void(engine::RewardedResult)> onDone) override;
    void SetBannerVisible(bool visible) override;

    // An advert is on the screen.
    bool IsPresenting() const { return _presenting; }
    bool IsPresentingRewardedVideo() const { return _presenting && _kind == Kind::Rewarded; }
    // Bound to the close button.
    void HandleCloseTapped();

protected:
    void Awake() override;

private:
    enum class Kind { Interstitial, Rewarded };
    void Open(Kind kind);
    engine::Routine Countdown(int seconds);
    void Finish(engine::RewardedResult result);
    void ShowSecondsLeft(int seconds);

    Kind _kind = Kind::Interstitial;
    bool _presenting = false;
    std::function<void()> _onDismissed;
    std::function<void(engine::RewardedResult)> _onDone;
    engine::RoutineHandle _countdown;
};
