// A step marker of the event panel.
#include "game/liveops/EventStepView.h"

#include "game/services/Localiser.h"
#include "game/ui/ButtonExtensions.h"
#include "platform/engine/SceneObject.h"

#include <string>

// Draws one step marker and lets its claim through once. Render sets the background, button, icon
// and texts afresh from the model, so a marker can be redrawn in another state. HandleClaimTapped
// changes the marker's look itself, without waiting for a new model.
void EventStepView::Render(const EventStepViewModel& model) {
    const bool claimable = model.ClaimStatus == ClaimStatus::claimable;
    if (Background)
        Background->sprite =
            model.ClaimStatus == ClaimStatus::claimed ? ClaimedBackground : UnclaimedBackground;
    // Stopped before the state is decided: a step no longer claimable must not keep shaking, and a
    // claimable one starts a single new shake.
    StopClaimAnimations();
    if (ClaimButton) {
        ClaimButton->GetSceneObject().SetActive(claimable);
        ClaimButton->interactable = claimable;
        if (claimable)
            ButtonExtensions::Shake(*ClaimButton);
    }
    if (ClaimLabel)
        ClaimLabel->text = Localiser::Get(LocalisationKey::CLAIM);

    // Cash takes precedence over the cosmetic flags, in the same order in which EventProcessor
    // pays.
    if (model.Cash > 0) {
        if (Icon) {
            Icon->sprite = Banknote;
            // White undoes the black tint that a cosmetic step leaves on this icon.
            Icon->color = engine::Color::White();
        }
        if (Description)
            Description->text = std::to_string(model.Cash);
    } else {
        // A silhouette of the kind of cosmetic: what it will be stays a surprise.
        const engine::Sprite* sprite = model.Environment ? &Environment
                                       : model.Money     ? &Money
                                       : model.Register  ? &Register
                                                         : nullptr;
        if (Icon) {
            // With no kind set the sprite is emptied, so no earlier picture remains.
            Icon->sprite = sprite ? *sprite : engine::Sprite{};
            Icon->color = engine::Color::Black();
        }
        if (Description)
            Description->text = Localiser::Get(LocalisationKey::SKIN);
    }
    if (Target)
        Target->text = std::to_string(model.Target);
}

void EventStepView::HandleClaimTapped() {
    if (!ClaimButton || !ClaimButton->interactable)
        return;
    // Cleared before OnClaimTapped is raised, so a second tap stops at the check above.
    ClaimButton->interactable = false;
    StopClaimAnimations();
    // The marker looks claimed at once rather than keeping a dead button over its target.
    ClaimButton->GetSceneObject().SetActive(false);
    if (Background)
        Background->sprite = ClaimedBackground;
    OnClaimTapped.Invoke();
}

// The work is in the loop's condition: StopAnimations is called again until it returns false.
void EventStepView::StopClaimAnimations() {
    if (ClaimButton)
        while (ButtonExtensions::StopAnimations(*ClaimButton)) {
        }
}
