// The automated player's way through the exchange lesson.
#include "game/level/AutoPlayExchangeTutorial.h"

#include "game/level/AutoPlayPanels.h"
#include "game/level/GameController.h"
#include "game/level/InputHandler.h"
#include "game/money/CashRegister.h"
#include "game/money/CashRegisterSlot.h"
#include "game/money/TutorialCanvas.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"

namespace {

engine::Vector2 ScreenPoint(const engine::Camera& camera, const engine::Transform& transform) {
    // The projected depth is dropped, since a touch needs only x and y.
    const engine::Vector3 p = camera.WorldToScreenPoint(transform.Position());
    return {p.x, p.y};
}

} // namespace

std::optional<AutoPlayExchangeStep> AutoPlayExchangeTutorialStep(GameController& controller,
                                                                 const engine::Camera& camera) {
    TutorialCanvas* canvas = controller.tutorialCanvas.Get();
    MoneyExchangeTutorialView* view = canvas ? canvas->MoneyExchangeTutorialView.Get() : nullptr;
    if (!view || !view->IsShown())
        return std::nullopt;
    // The step starts as Wait with both points at zero, and the early returns below rely on that.
    // The points mean something only once kind is TapNext or Drag.
    AutoPlayExchangeStep step;
    if (view->IsOnFirstPage()) {
        if (std::optional<engine::Vector2> next = TappableButtonPoint(view->Next)) {
            step.kind = AutoPlayExchangeStep::Kind::TapNext;
            // A tap has one point, so both ends are set to it.
            step.from = step.to = *next;
        }
        return step;
    }
    InputHandler* input = controller.GetComponent<InputHandler>();
    CashRegister* drawer = controller.cashRegister.Get();
    // Compartments are looked up by the two values the panel holds, so the drag follows the
    // lesson's own exchange and no amount is chosen here.
    CashRegisterSlot* from = drawer ? drawer->GetSlot(view->ExchangeValue()) : nullptr;
    CashRegisterSlot* into = drawer ? drawer->GetSlot(view->LackingValue()) : nullptr;
    // A drag needs the input handler running and both compartments found. Until then the answer
    // stays Wait, not empty, because the panel is still up.
    if (!input || !input->IsActiveAndEnabled() || !from || !into)
        return step;
    step.kind = AutoPlayExchangeStep::Kind::Drag;
    // Both ends are projected with the camera as it stands during this call, so they go stale if
    // the camera moves before the drag is made.
    step.from = ScreenPoint(camera, from->GetTransform());
    step.to = ScreenPoint(camera, into->GetTransform());
    return step;
}
