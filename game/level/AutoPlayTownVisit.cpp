// Finding the town button at the first lobby.
#include "game/level/AutoPlayTownVisit.h"

#include "game/level/AutoPlayer.h"
#include "game/ui/SideButton.h"
#include "game/ui/UIController.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiRect.h"

namespace {
// Kept outside the player object because each level scene gets a new AutoPlayer; ResetTownVisit
// clears it when a session is enabled.
bool g_visited = false;
}

void ResetTownVisit() {
    g_visited = false;
}

// Gives the button's centre once per run. The visit counts as made when the point is handed out,
// not when the town opens, so the caller has to use the point it gets.
std::optional<engine::Vector2> TownVisitTapPoint(UIController& ui) {
    if (g_visited || !CurrentAutoPlayChoices().Is("town", "visit"))
        return std::nullopt;
    SideButton* button = ui.townButton.Get();
    if (!button || !button->GetSceneObject().ActiveInHierarchy() ||
        engine::tween::IsTweening(button->GetSceneObject()))
        return std::nullopt;
    engine::UiRect* rect = button->GetComponent<engine::UiRect>();
    if (!rect)
        return std::nullopt;
    const engine::Rect area = rect->ScreenRect();
    const engine::Vector2 centre{area.x + area.width / 2, area.y + area.height / 2};
    // The topmost graphic at the centre must belong to the button; otherwise a panel lying over it
    // would take the tap.
    engine::Graphic* top = engine::UiInput::Raycast(centre);
    if (!top || !top->GetTransform().IsChildOf(button->GetTransform()))
        return std::nullopt;
    g_visited = true;
    return centre;
}
