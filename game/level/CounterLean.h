// While the camera looks down onto the counter and the drawer, the character standing at the counter leans
// over it to watch the money (a child steps up to it), looking up at the player, so that the face stays in
// the picture under the HUD. Characters walking, cheering or elsewhere stand upright.
#pragma once

#include "game/level/CameraController.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

class CounterLean : public engine::Component {
public:
    // How close to the counter spot (Customer::CounterPosition, on the floor) a character must stand.
    static constexpr float AtCounterDistance = 0.15f;

    // Scene-wired.
    engine::Ref<CameraController> cameraController;

protected:
    void Update() override;
};
