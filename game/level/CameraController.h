// Turns the level camera between its fixed views: the customer, the counter and drawer, the alarm button,
// and the fruit mini-game's view.
//
// Every turn takes TurnDuration and goes to an absolute rotation about world X (Y and Z zero); a new turn
// replaces the one running. When the scene gives the counter view its own place (`gameViewPosition`), the
// camera also moves there during that turn, and back to where the scene put it during the turns to the
// customer and alarm views. Tweens target the camera's object, so they die with it.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"
#include "platform/render/Camera.h"

#include <functional>
#include <optional>

class CameraController : public engine::Component {
public:
    static constexpr float TurnDuration = 0.5f;
    static constexpr float InitialRotationX = 30.0f;
    static constexpr float GameRotationX = 62.8f;
    static constexpr float AlarmRotationX = 37.5f;
    static constexpr float FruitZoomOutFieldOfView = 1.0f;
    static constexpr float FruitZoomOutDuration = 0.85f;
    static constexpr float FruitFieldOfView = 37.84922f;
    static constexpr float FruitZoomInDuration = 0.25f;

    // Scene-wired: the camera that turns (and whose field of view the mini-game view animates), and the
    // marker giving the mini-game view's position and rotation.
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::SceneObject> fruitMechanicCameraTarget;
    // The views' angles; the scene may set its own.
    float initialRotationX = InitialRotationX;
    float gameRotationX = GameRotationX;
    float alarmRotationX = AlarmRotationX;
    // Where the camera stands in the view down onto the counter; none turns it where it stands.
    std::optional<engine::Vector3> gameViewPosition;

    // The view of the customer and the product.
    void MoveToInitialRotation();
    // The view down onto the counter and the drawer.
    void MoveToGameRotation();
    // The view of the alarm button on thief levels.
    void MoveToAlarmRotation();
    // Zooms out, jumps to the mini-game's marker, zooms in, then calls `showTutorial`.
    void MoveToFruitMechanicRotation(std::function<void()> showTutorial);

    // The rotation about world X the camera is turning to (or rests at).
    float TargetRotationX() const { return _targetRotationX; }
    bool IsTurning() const { return _turn.IsActive() || _move.IsActive(); }
    bool IsGameView() const { return _targetRotationX == gameRotationX; }

protected:
    void Start() override;

private:
    void TurnTo(float rotationX, const std::optional<engine::Vector3>& position);

    float _targetRotationX = InitialRotationX;
    // Where the scene put the camera: the customer and alarm views' place.
    std::optional<engine::Vector3> _homePosition;
    engine::TweenHandle _turn;
    engine::TweenHandle _move;
};
