// The automated player's choices on the level-end screens.
#include "game/level/AutoPlayPanels.h"

#include "game/level/AutoPlayChestRoom.h"
#include "game/modes/TipboxBonusPanel.h"
#include "game/progression/EndOfDayPanel.h"
#include "game/progression/SuccessPanel.h"
#include "game/progression/UnlockedNewItemPanel.h"
#include "game/services/AdsAPI.h"
#include "game/ui/AdPlaceholderPresenter.h"
#include "game/ui/RateUsPanel.h"
#include "game/ui/UIController.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiRect.h"

namespace {

// A panel whose fade group is up and fully faded in.
bool FullyShown(engine::Component* panel, engine::CanvasGroup* group) {
    // A panel without a group counts as faded in as soon as it is active. The threshold sits just
    // under 1 so that float rounding at the end of a fade does not hold the player up.
    return panel && panel->GetSceneObject().ActiveInHierarchy() && (!group || group->alpha >= 0.999f);
}

// PanelTap keeps a string_view, not a copy, so the text must outlive the result. The callers in
// this file pass string literals, which last for the whole run.
std::optional<PanelTap> Tap(const engine::Ref<engine::Button>& button, std::string_view what) {
    if (auto point = TappableButtonPoint(button))
        return PanelTap{*point, what};
    return std::nullopt;
}

// While an advert is up it covers everything: `covering` is set, and the tap (if any) is on the advert.
std::optional<PanelTap> OnAdvert(const AutoPlayChoices& choices, bool& covering) {
    auto* presenter = engine::World::Get().FindObjectOfType<AdPlaceholderPresenter>();
    // Set before any return, so the caller can tell "an advert is up but has nothing to tap" from
    // "no advert"; the returned optional is empty in both cases.
    covering = presenter && presenter->IsPresenting();
    if (!covering)
        return std::nullopt;
    // A video runs out by itself unless the player closes it early; an interstitial is closed once its
    // close button shows.
    if (presenter->IsPresentingRewardedVideo() && !choices.Is("video", "skip"))
        return std::nullopt;
    return Tap(presenter->closeButton, "close advert");
}

} // namespace

// Reachability is tested by a raycast at the button's centre: the topmost graphic there must
// belong to the button's own hierarchy, so a label on the button passes and a panel drawn over it
// fails. A rect at (100, 200) sized 60 by 40 is probed, and tapped, at (130, 220).
std::optional<engine::Vector2> TappableButtonPoint(const engine::Ref<engine::Button>& ref) {
    engine::Button* button = ref.Get();
    if (!button || !button->interactable || !button->GetSceneObject().ActiveInHierarchy())
        return std::nullopt;
    auto* rect = button->GetSceneObject().GetComponent<engine::UiRect>();
    if (!rect)
        return std::nullopt;
    const engine::Rect area = rect->ScreenRect();
    const engine::Vector2 centre{area.x + area.width / 2, area.y + area.height / 2};
    engine::Graphic* top = engine::UiInput::Raycast(centre);
    if (!top || !top->GetTransform().IsChildOf(button->GetTransform()))
        return std::nullopt;
    return centre;
}

// The order of the checks is the priority of the screens. The first one found up decides the
// result, even when that result is empty, so a panel that is fading or closing never lets a tap
// through to one checked later.
std::optional<PanelTap> FindLevelEndTap(UIController& ui, const AutoPlayChoices& choices) {
    // The advert covers everything; then the rate-us prompt, drawn over the panels.
    bool advertUp = false;
    std::optional<PanelTap> advert = OnAdvert(choices, advertUp);
    // Returned even when empty: a video being watched has to block the panels below as well.
    if (advertUp)
        return advert;

    if (RateUsPanel* rate = ui.rateUsPanel.Get(); rate && rate->IsShown()) {
        if (!FullyShown(rate, &rate->Group()))
            return std::nullopt;
        // Any value other than "rate" closes the prompt.
        return choices.Is("rate", "rate") ? Tap(rate->rateButton, "rate")
                                          : Tap(rate->exitButton, "close rate-us");
    }

    // The chest room's answer is final, empty or not; the panels below are not tried while it
    // shows.
    if (ChestRoomShowing(ui))
        return FindChestRoomTap(ui, choices);

    if (SuccessPanel* success = ui.successPanel.Get();
        success && success->GetSceneObject().ActiveInHierarchy()) {
        // During closing the panel object can still be active, so the flag is checked separately
        // to keep its buttons from being tapped again.
        if (success->IsClosing() || !FullyShown(success, success->fadeGroup.Get()))
            return std::nullopt;
        // The video button needs both the choice and an advert that can be requested. If it still
        // cannot be tapped, control falls through to the plain collect button, so the level end
        // does not stall on a missing video.
        if (choices.Is("claim", "video") && AdsAPI::CanRequestRewardedVideo())
            if (auto tap = Tap(success->rewardedButton, "claim video"))
                return tap;
        return Tap(success->collectButton, "claim");
    }

    if (EndOfDayPanel* day = ui.endOfDayPanel.Get(); day && day->GetSceneObject().ActiveInHierarchy()) {
        if (day->IsClosing() || !FullyShown(day, day->fadeGroup.Get()))
            return std::nullopt;
        // Same fallback as for the claim: without a video to request or a tappable button, the
        // tips are given up through loseItButton.
        if (choices.Is("tips", "video") && AdsAPI::CanRequestRewardedVideo())
            if (auto tap = Tap(day->rewardedButton, "tips video"))
                return tap;
        return Tap(day->loseItButton, "lose tips");
    }

    if (UnlockedNewItemPanel* unlocked = ui.unlockedNewItemPanel.Get();
        unlocked && unlocked->GetSceneObject().ActiveInHierarchy()) {
        if (!FullyShown(unlocked, unlocked->canvasGroup.Get()))
            return std::nullopt;
        return Tap(unlocked->nextButton, "next");
    }

    // There is no fade check here; TappableButtonPoint alone decides when the button can be
    // tapped.
    if (TipboxBonusPanel* tipBox = ui.tipBoxBonusPanel.Get();
        tipBox && tipBox->GetSceneObject().ActiveInHierarchy())
        return Tap(tipBox->okButton, "tip-box ok");
    return std::nullopt;
}
