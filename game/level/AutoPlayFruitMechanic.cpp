// The automated player's fruit mini-game: when to press, when to let go, which card button to tap.
#include "game/level/AutoPlayFruitMechanic.h"

#include "game/level/AutoPlayPanels.h"
#include "game/level/GameController.h"
#include "game/modes/BucketController.h"
#include "game/modes/FruitsBlocker.h"
#include "game/modes/FruitsMechanicController.h"
#include "game/modes/FruitsMechanicLostView.h"
#include "game/modes/FruitsMechanicOfferView.h"
#include "game/modes/FruitsMechanicProcessor.h"
#include "game/modes/FruitsMechanicWonView.h"
#include "game/modes/IndicatorController.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/render/Input.h"

#include <algorithm>
#include <cmath>

namespace {

// Degrees the needle has turned from its rest, 0 to 360.
float Swept(const IndicatorController& needle) {
    const float rest = needle.defaultRotation.EulerAngles().z;
    return std::fmod(needle.NeedleAngle() - rest + 720.0f, 360.0f);
}

} // namespace

bool AutoPlayFruitMechanic::IsOn(const GameController& controller) {
    return controller.GetLevelConfig().IsFruitsMechanicConfig() && controller.fruitsMechanic &&
           controller.GetGameState() != GameState::Lobby && controller.GetGameState() != GameState::Loading;
}

void AutoPlayFruitMechanic::Press(engine::Vector2 at) {
    _at = at;
    _holding = true;
    engine::Input::Schedule({engine::PointerEventType::Press, at}, 0);
}

void AutoPlayFruitMechanic::Release() {
    _holding = false;
    engine::Input::Schedule({engine::PointerEventType::Release, _at}, 0);
}

std::optional<engine::Vector2> AutoPlayFruitMechanic::Look(GameController& controller,
                                                           const engine::Camera& camera,
                                                           const AutoPlayChoices& choices) {
    FruitsMechanicProcessor* panel = controller.fruitsMechanicProcessor.Get();
    FruitsMechanicController* game = controller.fruitsMechanic.Get();
    const GameState state = controller.GetGameState();

    // The cards' buttons, once they can be tapped.
    if (panel) {
        if (panel->offerView && panel->offerView->IsShown())
            if (auto point = TappableButtonPoint(panel->offerView->acceptButton))
                return point;
        if (panel->wonView && panel->wonView->IsShown())
            if (auto point = TappableButtonPoint(panel->wonView->continueButton))
                return point;
        if (panel->lostView && panel->lostView->IsShown()) {
            if (!_lostSeen) {
                _lostSeen = true;
                _overshot = true;
                ++_restarts;
            }
            if (auto point = TappableButtonPoint(panel->lostView->restartButton))
                return point;
        } else {
            _lostSeen = false;
        }
    }
    if (state != GameState::FruitMechanic) {
        if (_holding && state == GameState::End)
            Release(); // the bucket broke under the finger
        return std::nullopt;
    }
    IndicatorController* needle = game ? game->indicatorController.Get() : nullptr;
    FruitsBlocker* gate = game ? game->fruitsBlocker.Get() : nullptr;
    if (!needle || !gate)
        return std::nullopt;
    if (!_holding) {
        // A new press once the gate is down again (after a release that did not win).
        if (!gate->IsOpen() && !engine::tween::IsTweening(gate->GetSceneObject())) {
            const engine::Vector3 p = camera.WorldToScreenPoint(
                game->bucketController ? game->bucketController->GetTransform().Position()
                                       : gate->GetTransform().Position());
            Press({p.x, p.y});
        }
        return std::nullopt;
    }
    if (!needle->isPlay)
        return std::nullopt; // the gate is still rising, or the needle has not started
    if (choices.Is("fruit", "overshoot") && !_overshot)
        return std::nullopt; // held on until the bucket breaks
    const float swept = Swept(*needle);
    if (choices.Is("fruit", "early") && !_releasedEarly && swept >= EarlySweep) {
        _releasedEarly = true;
        Release();
        return std::nullopt;
    }
    // The needle turns on while the gate closes, and the release is read a frame later.
    const float speed = IndicatorController::SweepDegrees / std::max(needle->duration, 1.0f);
    const float lead = speed * (FruitsBlocker::MoveDuration + 2.0f / 60.0f);
    const float rest = needle->defaultRotation.EulerAngles().z;
    const float aim = std::fmod(AimAngle - rest + 720.0f, 360.0f);
    if (swept >= aim - lead)
        Release();
    return std::nullopt;
}
