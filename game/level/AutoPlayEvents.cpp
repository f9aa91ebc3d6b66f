// The automated player's event claims.
#include "game/level/AutoPlayEvents.h"

#include "game/level/AutoPlayChoices.h"
#include "game/level/AutoPlayer.h"
#include "game/liveops/EventProgressionStartedView.h"
#include "game/liveops/EventProgressionView.h"
#include "game/liveops/EventStepView.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"

#include <cstddef>
#include <fmt/format.h>
#include <string>

LobbyAction EventClaimStep(const AutoPlayChoices& choices) {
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
    for (std::size_t i = 0; i < started->Steps.size() && i < model.Steps.size(); ++i) {
        EventStepView* step = started->Steps[i].Get();
        engine::Button* button = step ? step->ClaimButton.Get() : nullptr;
        if (!button || !button->interactable || !button->GetSceneObject().ActiveInHierarchy())
            continue;
        const std::optional<engine::Vector2> point = UiTapPoint(*button);
        if (!point)
            continue;
        const EventStepViewModel& reward = model.Steps[i];
        PrintAutoPlayLine(reward.Cash > 0 ? fmt::format("event step {} +{}.00", i + 1, reward.Cash)
                                          : fmt::format("event step {} skin", i + 1));
        return {LobbyAction::Kind::Tap, *point};
    }
    return {};
}
