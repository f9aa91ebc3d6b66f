// The thief's choice panel: pay or stall.
#include "game/ui/TheftOptions.h"

#include "game/services/AdsAPI.h"
#include "game/services/Localiser.h"
#include "game/services/Tracker.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"

// Offers two buttons that share one answered flag. Show stores both callbacks, clears the flag and
// fades the panel in; the first accepted answer sets the flag and runs its callback, and later
// ones are dropped. Pay answers on the tap itself, stall only once the rewarded video succeeds, so
// pay stays open until then. Answering does not hide the panel; that takes a call to Hide.
void TheftOptions::Awake() {
    if (payText)
        payText->text = Localiser::Get(LocalisationKey::THIEF_OPTION_GIVE_MONEY);
    if (stallText)
        stallText->text = Localiser::Get(LocalisationKey::THIEF_OPTION_WATCH_ADS);
}

void TheftOptions::Show(Callback onStall, Callback onPay) {
    _onStall = std::move(onStall);
    _onPay = std::move(onPay);
    _answered = false;
    if (stallButton)
        stallButton->interactable = true;
    if (payButton)
        payButton->interactable = true;
    GetSceneObject().SetActive(true);
    // The panel answers at once; the fade is only for the eye.
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        // A fade left from an earlier showing would fight the new one over alpha.
        engine::tween::Kill(*group);
        group->alpha = 0;
        group->interactable = true;
        group->blocksRaycasts = true;
        engine::tween::Fade(*group, 1, FadeDuration);
    }
}

void TheftOptions::Hide() {
    GetSceneObject().SetActive(false);
}

bool TheftOptions::IsShown() const {
    return GetSceneObject().ActiveInHierarchy();
}

void TheftOptions::OnClickedPay() {
    if (_answered || (payButton && !payButton->interactable))
        return;
    _answered = true;
    if (_onPay)
        _onPay();
}

void TheftOptions::OnClickedStall() {
    if (_answered || (stallButton && !stallButton->interactable) || !AdsAPI::CanRequestRewardedVideo())
        return;
    if (stallButton)
        stallButton->interactable = false;
    Tracker::TrackThiefOptionWatchAd();
    AdsAPI::ShowRewarded(*this, [this] {
        // Pay may have answered since the video was requested, and then stalling must not count as
        // well.
        if (_answered || !stallButton || !payButton)
            return;
        _answered = true;
        payButton->interactable = false;
        if (_onStall)
            _onStall();
    });
}
