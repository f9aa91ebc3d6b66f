// Weighing by plan: the pieces of a matching set onto the scale, anything else off it.
#include "game/level/AutoPlayScale.h"

#include "game/level/GameController.h"
#include "game/level/InputHandler.h"
#include "game/store/FruitBasket.h"
#include "game/store/ScaleFeatureSet.h"
#include "platform/engine/Tween.h"
#include "platform/render/Camera.h"
#include "platform/render/Input.h"

#include <algorithm>

namespace {

// Drops the depth of the projected point, since the scheduled drags below work with two screen
// coordinates.
engine::Vector2 ScreenOf(const engine::Camera& camera, engine::Vector3 world) {
    const engine::Vector3 p = camera.WorldToScreenPoint(world);
    return {p.x, p.y};
}

// The plan holds indices into the basket's piece list, not weights, so two pieces of equal size
// stay distinct.
bool InPlan(const std::vector<int>& plan, int index) {
    return std::find(plan.begin(), plan.end(), index) != plan.end();
}

} // namespace

// Schedules at most one drag per call and works out what to do next from where the pieces lie now.
// A drag that missed therefore needs no special handling, as the following look finds the piece
// still in its old place and tries again. False means there was nothing to do or something is
// still moving.
bool AutoPlayScale::Look(GameController& controller, InputHandler& input, const engine::Camera& camera,
                         const AutoPlayChoices& choices, float pause) {
    ScaleFeatureSet* station = controller.scaleFeature.Get();
    if (!station || !station->fruitBasket || !station->scaleMachine || !input.IsActiveAndEnabled())
        return false;
    FruitBasket& basket = *station->fruitBasket;
    ScaleMachine& scale = *station->scaleMachine;
    // A drag starts at the position read now, so a basket still sliding would leave the finger
    // beside the piece.
    if (scale.IsComplete() || engine::tween::IsTweening(basket.GetSceneObject()))
        return false;
    const auto& pieces = basket.Pieces();
    for (const auto& piece : pieces)
        if (piece && engine::tween::IsTweening(piece->GetSceneObject()))
            return false; // let the last move land first

    // Made once and then kept, so the order of the basket's pieces must not change while this
    // object is in use. A missing piece gets size 0 to keep sizes and pieces on the same indices.
    if (!_plan) {
        std::vector<float> sizes;
        for (const auto& piece : pieces)
            sizes.push_back(piece ? piece->Size() : 0);
        _plan = FruitBasket::FindWeighing(scale.config, sizes);
        // An empty plan marks the search as done, so it is not repeated each look. Nothing is then
        // put on for the plan, and pieces lying on the scale are taken off.
        if (!_plan)
            _plan = std::vector<int>{};
        // The extra is the first index outside the plan: with plan {0, 2} it is 1. If the plan
        // uses the whole basket, _extra stays -1 and no overshoot happens.
        if (choices.Is("scale", "overshoot"))
            for (int i = 0; i < static_cast<int>(pieces.size()); ++i)
                if (!InPlan(*_plan, i)) {
                    _extra = i;
                    break;
                }
    }

    auto dragOn = [&](Fruit& fruit) {
        engine::Input::ScheduleDrag(ScreenOf(camera, fruit.GetTransform().Position()),
                                    ScreenOf(camera, station->GetScalePosition()), DragSeconds, DragSteps,
                                    pause);
        return true;
    };
    auto dragOff = [&](Fruit& fruit) {
        const engine::Vector2 at = ScreenOf(camera, fruit.GetTransform().Position());
        engine::Input::ScheduleDrag(at, ScreenOf(camera, basket.GetTransform().Position()), DragSeconds,
                                    DragSteps, pause);
        return true;
    };

    int placedOfPlan = 0;
    for (int i : *_plan)
        if (static_cast<std::size_t>(i) < pieces.size() && pieces[static_cast<std::size_t>(i)] &&
            pieces[static_cast<std::size_t>(i)]->IsPlacedOnScale)
            ++placedOfPlan;
    const int planSize = static_cast<int>(_plan->size());

    // One too many: on just before the plan's last piece, so the last one tips the scale over.
    if (_extra >= 0 && !_overshot && placedOfPlan == std::max(planSize - 1, 0)) {
        Fruit* extra = pieces[static_cast<std::size_t>(_extra)].Get();
        if (extra && !extra->IsPlacedOnScale) {
            _overshot = true;
            return dragOn(*extra);
        }
    }
    // Off what is not in the plan once the plan is on the scale, or whenever the scale reads too much.
    const bool over = scale.collectedWeight > scale.config.targetWeight;
    // Removal comes before adding, so a scale that reads too much is relieved before another
    // planned piece goes on. An exact match does not count as over.
    for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
        Fruit* fruit = pieces[static_cast<std::size_t>(i)].Get();
        if (fruit && fruit->IsPlacedOnScale && !InPlan(*_plan, i) && (over || placedOfPlan == planSize))
            return dragOff(*fruit);
    }
    for (int i : *_plan) {
        Fruit* fruit =
            static_cast<std::size_t>(i) < pieces.size() ? pieces[static_cast<std::size_t>(i)].Get() : nullptr;
        if (fruit && !fruit->IsPlacedOnScale)
            return dragOn(*fruit);
    }
    return false;
}
