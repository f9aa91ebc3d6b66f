// VIPCustomerPanel: the offer of a VIP customer at the start of a VIP level — the sale's potential revenue,
// and after a short delay two buttons: serve the customer after watching a rewarded video, or turn them
// away (the level is skipped). It answers once: the first accepted tap decides.
//
// When it is enabled it fades in over 0.25 s (blocking touches from the start); the buttons fade in
// `delayForOptions` seconds after Show and answer only once fully shown. Every fade and timer belongs to the
// panel, so nothing outlives it.
#pragma once

#include "platform/base/Decimal.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"

#include <functional>
#include <string>

class VIPCustomerPanel : public engine::Component {
public:
    using Callback = std::function<void()>;
    static constexpr float FadeDuration = 0.25f;

    // Scene-wired: the group holding the two buttons, the labels, and the buttons.
    engine::Ref<engine::CanvasGroup> Options;
    engine::Ref<engine::Label> TitleLabel;
    engine::Ref<engine::Label> AcceptLabel;
    engine::Ref<engine::Label> RejectLabel;
    engine::Ref<engine::Label> PotentialRevenue;
    engine::Ref<engine::Button> AcceptButton;
    engine::Ref<engine::Button> RejectButton;

    // "+N" with N the revenue raised to the next whole unit (12.30 shows "+13").
    static std::string RevenueText(const engine::Decimal& potentialRevenue);

    void Show(const engine::Decimal& potentialRevenue, float delayForOptions, Callback onAccepted,
              Callback onRejected, Callback onClosed);
    // Serve: only when a rewarded video can be requested (else nothing happens). Reports "vip_accept" and
    // plays the video: watched to the end → onAccepted; failed or skipped → onRejected; either way the
    // panel hides when the video returns.
    void HandleAcceptTapped();
    // Turn away: reports "vip_reject" (with the level completed), hides, then onRejected.
    void HandleRejectTapped();
    // Inert at once, fades out; then stops blocking, onClosed, and the panel's object is deactivated.
    void Hide();
    // The buttons fade in and then answer.
    void ShowOptions();

    // The buttons answer taps (fully shown, not answered yet).
    bool AreOptionsLive() const { return _optionsLive && !_answered; }

protected:
    void OnEnable() override;

private:
    engine::CanvasGroup& Group();

    Callback _onAccepted;
    Callback _onRejected;
    Callback _onClosed;
    bool _optionsLive = false;
    bool _answered = false;
    engine::TweenHandle _optionsTimer;
};
