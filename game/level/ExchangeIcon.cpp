// The exchange icon's spin and visibility.
#include "game/level/ExchangeIcon.h"

#include "platform/engine/SceneObject.h"

// Switches the icon's own object on and off and spins it in Update. Hide leaves isAnimating set,
// so a later Show resumes from the angle reached.
void ExchangeIcon::Show() {
    isAnimating = true;
    GetSceneObject().SetActive(true);
}

void ExchangeIcon::Hide() {
    GetSceneObject().SetActive(false);
}

bool ExchangeIcon::IsShown() const {
    return GetSceneObject().ActiveSelf();
}

void ExchangeIcon::Update() {
    if (!isAnimating)
        return;
    auto& transform = GetTransform();
    // Multiplying on the right turns it about its own up axis.
    transform.SetLocalRotation(transform.LocalRotation() *
                               engine::Quaternion::AngleAxis(DegreesPerFrame, engine::Vector3::Up()));
}
