// Steering the scanner closed-loop: each move goes a part of the way from where the gun's beam points now
// to the tag, as seen on screen.
#include "game/level/AutoPlayScanner.h"

#include "game/level/GameController.h"
#include "game/level/InputHandler.h"
#include "game/store/BarcodeScanner.h"
#include "game/store/MapController.h"
#include "game/store/ScannerGun.h"
#include "platform/base/Log.h"
#include "platform/engine/Tween.h"
#include "platform/render/Camera.h"
#include "platform/render/Input.h"

#include <algorithm>

namespace {

engine::Vector2 ScreenOf(const engine::Camera& camera, engine::Vector3 world) {
    const engine::Vector3 p = camera.WorldToScreenPoint(world);
    return {p.x, p.y};
}

// Where a finger takes the gun: the middle of its body.
engine::Vector2 GripPoint(const engine::Camera& camera, const ScannerGun& gun) {
    return ScreenOf(camera, gun.GetTransform().Position());
}

// The give-up bound of one scan's steering (a stuck gun must not keep the player forever).
constexpr int kMaxSteps = 120;

} // namespace

bool AutoPlayScanner::Look(GameController& controller, InputHandler& input, const engine::Camera& camera,
                           const AutoPlayChoices& choices) {
    BarcodeScanner* station = controller.barcodeScanner.Get();
    ScannerGun* gun = station ? station->scannerGun.Get() : nullptr;
    MapController* map = controller.mapController.Get();
    if (!gun || !map || !input.IsActiveAndEnabled())
        return false;

    if (!_pressed) {
        // The station has slid in and the gun rests: take it.
        if (engine::tween::IsTweening(station->GetSceneObject()) ||
            engine::tween::IsTweening(gun->GetSceneObject()))
            return false;
        _finger = GripPoint(camera, *gun);
        engine::Input::Schedule({engine::PointerEventType::Press, _finger}, 0.2f);
        _pressed = true;
        _steps = 0;
        return true;
    }
    if (!input.GrabbedScanner()) {
        // The press missed (or the gun was let go): start over.
        _pressed = false;
        return false;
    }

    if (gun->IsScanCompleted()) {
        engine::Input::Schedule({engine::PointerEventType::Release, _finger}, 0.1f);
        _pressed = false;
        return true;
    }
    if (gun->IsScanning()) {
        if (choices.Is("scan", "interrupt") && !_interrupted && gun->LitLeds() >= 2) {
            _interrupted = true;
            _finger.y -= InterruptPixels;
            engine::Input::Schedule({engine::PointerEventType::Move, _finger}, StepSeconds);
            return true;
        }
        // Hold still while the lights fill.
        return false;
    }

    if (++_steps > kMaxSteps) {
        engine::Log::Warning("The automated player could not bring the scanner onto the price tag");
        engine::Input::Schedule({engine::PointerEventType::Release, _finger}, StepSeconds);
        _pressed = false;
        return true;
    }
    // Steer: the gun's body onto the tag on screen, then a little beyond while it has not yet caught it.
    const engine::Vector2 tag = ScreenOf(camera, map->GetProductPricePos());
    const engine::Vector2 aim = tag + engine::Vector2{0, 10.0f * static_cast<float>(std::max(0, _steps - 6))};
    engine::Vector2 error = aim - GripPoint(camera, *gun);
    const float length = error.Magnitude();
    if (length > MaxStepPixels)
        error = error * (MaxStepPixels / length);
    else if (length < 4)
        error = {0, 8};
    _finger += error;
    engine::Input::Schedule({engine::PointerEventType::Move, _finger}, StepSeconds);
    return true;
}
