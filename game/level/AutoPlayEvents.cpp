// The automated player's event claims.
#include "game/level/AutoPlayEvents.h"

#include "game/level/AutoPlayChoices.h"
#include "game/level/AutoPlayer.h"
#include "game/liveops/EventProcessor.h"
#include "game/liveops/EventProgressionStartedView.h"
#include "game/liveops/EventProgressionView.h"
#include "game/liveops/EventStepView.h"
#include "game/progression/SkinClaimedView.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"

#include <cstddef>
#include <fmt/format.h>
#include <string>

namespace {

// The skin view a claimed cosmetic opened: Next once it answers.
std::optional<LobbyAction> CloseSkinView() {
    // Without a processor the view stays null, which the check below treats as nothing to close.
    auto* processor = engine::World::Get().FindObjectOfType<EventProcessor>();
    SkinClaimedView* view = processor ? processor->skinClaimedView.Get() : nullptr;
    // An empty result lets EventClaimStep go on to the claims. Once the view is shown an action
    // always comes back: TapAt turns a missing point into Wait, so no step is claimed behind a
    // view that is still fading or covered.
    if (!view || !view->IsShown())
        return std::nullopt;
    auto* next = view->GetSceneObject().GetComponentInChildren<engine::Button>();
    const std::optional<engine::Vector2> point =
        next && IsFullyShown(*view) ? UiTapPoint(*next) : std::nullopt;
    return TapAt(point);
}

} // namespace

// A default LobbyAction is Done, which lets NextLobbyAction move on to the next lobby step, while
// Wait and Tap stop it here. The skin view is handled before the choice is read, so it is closed
// under "leave" too.
LobbyAction EventClaimStep(const AutoPlayChoices& choices) {
    if (const std::optional<LobbyAction> close = CloseSkinView())
        return *close;
    if (!choices.Is("event", "claim"))
        return {};
    auto* panel = engine::World::Get().FindObjectOfType<EventProgressionView>();
    EventProgressionStartedView* started = panel ? panel->Started.Get() : nullptr;
    if (!panel || !started || !panel->IsShown() || !started->IsShown() || !started->ViewModel())
        return {};
    // Fading in: wait for it.
    if (!IsFullyShown(*panel) || !IsFullyShown(*started))
        return {LobbyAction::Kind::Wait, {}};
    const StartedEventProgressionViewModel& model = *started->ViewModel();
    // View steps and model steps are paired by index, so the loop stops at the shorter list. It
    // returns at the first claimable step, which makes one claim per call; later steps get their
    // turn on later calls.
    for (std::size_t i = 0; i < started->Steps.size() && i < model.Steps.size(); ++i) {
        EventStepView* step = started->Steps[i].Get();
        engine::Button* button = step ? step->ClaimButton.Get() : nullptr;
        if (!button || !button->interactable || !button->GetSceneObject().ActiveInHierarchy())
            continue;
        const std::optional<engine::Vector2> point = UiTapPoint(*button);
        // A step whose button cannot be reached is passed over, not waited for; if no other step
        // can be tapped, the result is Done.
        if (!point)
            continue;
        const EventStepViewModel& reward = model.Steps[i];
        // Steps are numbered from 1 in the output: index 0 with Cash 50 prints "event step 1
        // +50.00", and with Cash 0 it prints "event step 1 skin".
        PrintAutoPlayLine(reward.Cash > 0 ? fmt::format("event step {} +{}.00", i + 1, reward.Cash)
                                          : fmt::format("event step {} skin", i + 1));
        return {LobbyAction::Kind::Tap, *point};
    }
    return {};
}
