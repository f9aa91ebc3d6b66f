// EventStepView: one of the three step markers on the event panel's bar: the reward (a white banknote with
// the amount, or a black silhouette of the cosmetic kind with "Skin"), the target, and a shaking claim
// button while the step can be claimed.
#pragma once

#include "game/liveops/EventStepViewModel.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

class EventStepView : public engine::Component {
public:
    // Scene-wired.
    engine::Ref<engine::Image> Bar;
    engine::Ref<engine::Image> Background;
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Label> Description;
    engine::Ref<engine::Label> Target;
    engine::Ref<engine::Label> ClaimLabel;
    engine::Ref<engine::Button> ClaimButton;
    engine::Sprite ClaimedBackground;
    engine::Sprite UnclaimedBackground;
    engine::Sprite Banknote;
    engine::Sprite Money;
    engine::Sprite Environment;
    engine::Sprite Register;

    // Raised when the claim button is tapped, after the button went inert.
    engine::Event<> OnClaimTapped;

    void Render(const EventStepViewModel& model);
    // Bound to the claim button: inert and hidden at once, its shake stopped, the marker drawn claimed, then
    // OnClaimTapped.
    void HandleClaimTapped();

private:
    void StopClaimAnimations();
};
