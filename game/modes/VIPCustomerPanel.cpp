// The VIP customer's offer.
#include "game/modes/VIPCustomerPanel.h"

#include "game/services/AdsAPI.h"
#include "game/services/Localiser.h"
#include "game/services/Tracker.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiTweens.h"

// Runs the offer as a chain of fades, a timer and two tap handlers. OnEnable resets the panel and
// fades it in; Show fills the texts, keeps the callbacks and starts the timer that leads to
// ShowOptions, whose finished fade lets the buttons answer. A tap sets _answered, and Hide ends
// the chain. Only OnEnable clears _answered, so the panel has to be disabled and enabled again
// before it can take another answer.
std::string VIPCustomerPanel::RevenueText(const engine::Decimal& potentialRevenue) {
    return FormatText("+{0:0}", {engine::Decimal::Ceiling(potentialRevenue)});
}

// Adds a canvas group when the object has none, so callers can use the result without a null
// check.
engine::CanvasGroup& VIPCustomerPanel::Group() {
    auto* group = GetComponent<engine::CanvasGroup>();
    return group ? *group : GetSceneObject().AddComponent<engine::CanvasGroup>();
}

void VIPCustomerPanel::OnEnable() {
    engine::CanvasGroup& group = Group();
    engine::tween::Kill(group);
    group.alpha = 0;
    group.interactable = false;
    group.blocksRaycasts = true;
    if (Options) {
        engine::tween::Kill(*Options);
        Options->alpha = 0;
        Options->interactable = false;
        Options->blocksRaycasts = false;
    }
    _optionsLive = false;
    _answered = false;
    // The completion holds a Ref and tests it, so it does nothing if the group is gone by then.
    engine::Ref<engine::CanvasGroup> groupRef = group;
    engine::tween::Fade(group, 1, FadeDuration).OnComplete([groupRef] {
        if (groupRef)
            groupRef->interactable = true;
    });
}

void VIPCustomerPanel::Show(const engine::Decimal& potentialRevenue, float delayForOptions,
                            Callback onAccepted, Callback onRejected, Callback onClosed) {
    if (TitleLabel)
        TitleLabel->text = Localiser::Get(LocalisationKey::VIP_CUSTOMER_TITLE);
    if (AcceptLabel)
        AcceptLabel->text = Localiser::Get(LocalisationKey::VIP_CUSTOMER_ACCEPT);
    if (RejectLabel)
        RejectLabel->text = Localiser::Get(LocalisationKey::VIP_CUSTOMER_REJECT);
    if (PotentialRevenue)
        PotentialRevenue->text = RevenueText(potentialRevenue);
    _onAccepted = std::move(onAccepted);
    _onRejected = std::move(onRejected);
    _onClosed = std::move(onClosed);
    // A repeated Show must drop the earlier timer, or the buttons would appear after the old
    // delay.
    _optionsTimer.Kill();
    _optionsTimer = engine::tween::DelayedCall(*this, delayForOptions, [this] { ShowOptions(); });
}

void VIPCustomerPanel::ShowOptions() {
    // With no group to fade in, the buttons may answer at once.
    if (!Options) {
        _optionsLive = true;
        return;
    }
    engine::tween::Kill(*Options);
    engine::tween::Fade(*Options, 1, FadeDuration).OnComplete([this] {
        // The options' group is the panel's child: its tween dies with the panel.
        Options->interactable = true;
        Options->blocksRaycasts = true;
        _optionsLive = true;
    });
}

void VIPCustomerPanel::HandleAcceptTapped() {
    // Tested before _answered is set: when no video can be requested the offer stays open, and the
    // player can still turn the customer away.
    if (!AreOptionsLive() || !AdsAPI::CanRequestRewardedVideo())
        return;
    // Set before the video starts, so another tap on either button is ignored from here on.
    _answered = true;
    Tracker::TrackVipAccept();
    AdsAPI::ShowRewarded(
        *this,
        [this] {
            if (_onAccepted)
                _onAccepted();
        },
        [this] {
            if (_onRejected)
                _onRejected();
        },
        [this] { Hide(); });
}

void VIPCustomerPanel::HandleRejectTapped() {
    if (!AreOptionsLive())
        return;
    _answered = true;
    Tracker::TrackVipReject();
    // Hide only starts the fade, so onRejected runs while the panel is still visible, and onClosed
    // follows when the fade ends.
    Hide();
    if (_onRejected)
        _onRejected();
}

void VIPCustomerPanel::Hide() {
    engine::CanvasGroup& group = Group();
    group.interactable = false;
    if (Options)
        Options->interactable = false;
    _optionsLive = false;
    // A timer still waiting would otherwise bring the buttons in on a closing panel.
    _optionsTimer.Kill();
    // Stops a fade-in still running, which would pull alpha the other way and make the group
    // interactable again when it completed.
    engine::tween::Kill(group);
    engine::tween::Fade(group, 0, FadeDuration).OnComplete([this] {
        Group().blocksRaycasts = false;
        if (_onClosed) {
            // Moved out and cleared first, so the callback can run only once. Deactivation comes
            // after it, so the callback still finds the object active.
            auto onClosed = std::move(_onClosed);
            _onClosed = {};
            onClosed();
        }
        GetSceneObject().SetActive(false);
    });
}
