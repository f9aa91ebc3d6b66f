// The level camera's turns between its views.
#include "game/level/CameraController.h"

#include "platform/engine/Ease.h"

// Turns the camera with two tweens, one for rotation and one for position, which each new turn
// kills and replaces. Start records the home position only when the game view has a place of its
// own; otherwise no turn moves the camera. The fruit view animates the field of view instead.
void CameraController::Start() {
    if (camera && gameViewPosition)
        _homePosition = camera->GetTransform().Position();
}

void CameraController::MoveToInitialRotation() {
    TurnTo(initialRotationX, _homePosition);
}
void CameraController::MoveToGameRotation() {
    TurnTo(gameRotationX, gameViewPosition);
}
void CameraController::MoveToAlarmRotation() {
    TurnTo(alarmRotationX, _homePosition);
}

void CameraController::TurnTo(float rotationX, const std::optional<engine::Vector3>& position) {
    // Stored even without a camera, so IsGameView follows the view last asked for, from the moment
    // its turn begins.
    _targetRotationX = rotationX;
    if (!camera)
        return;
    _turn.Kill();
    _turn = engine::tween::Rotate(camera->GetTransform(), {rotationX, 0, 0}, TurnDuration);
    // Killed even when no new move follows, or the old one would keep carrying the camera
    // elsewhere.
    _move.Kill();
    if (position)
        _move = engine::tween::Move(camera->GetTransform(), *position, TurnDuration);
}

void CameraController::MoveToFruitMechanicRotation(std::function<void()> showTutorial) {
    if (!camera)
        return;
    _turn.Kill();
    _move.Kill();
    // The callbacks hold their own copies of these references, so they need nothing from the
    // controller itself.
    engine::Ref<engine::Camera> cam = camera;
    engine::Ref<engine::SceneObject> target = fruitMechanicCameraTarget;
    engine::tween::To(
        camera->GetSceneObject(), [cam] { return cam->fieldOfView; },
        [cam](float v) { cam->fieldOfView = v; }, FruitZoomOutFieldOfView, FruitZoomOutDuration)
        .SetEase(engine::Ease::InBack)
        .OnComplete([cam, target, showTutorial = std::move(showTutorial)] {
            // Without a marker the camera stays put, but the zoom and showTutorial still run.
            if (target) {
                cam->GetTransform().SetPosition(target->GetTransform().Position());
                cam->GetTransform().SetRotation(target->GetTransform().Rotation());
            }
            engine::tween::To(
                cam->GetSceneObject(), [cam] { return cam->fieldOfView; },
                [cam](float v) { cam->fieldOfView = v; }, FruitFieldOfView, FruitZoomInDuration)
                .OnComplete([showTutorial] {
                    if (showTutorial)
                        showTutorial();
                });
        });
}
