// The turning decoration. The three turns run at once, so each drives one angle and the object's rotation
// is made from all three together (three rotation tweens on one transform would overwrite one another).
#include "game/ui/Rotator.h"

#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"

void Rotator::Start() {
    _baseRotation = GetTransform().LocalRotation();
    auto turn = [this](float engine::Vector3::*axis, float degrees, float duration) {
        engine::tween::Float(*this, 0, degrees, duration,
                             [this, axis](float angle) {
                                 _angles.*axis = angle;
                                 Apply();
                             })
            .SetEase(engine::Ease::InSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    };
    turn(&engine::Vector3::y, VerticalTurn, VerticalDuration);
    turn(&engine::Vector3::x, SideTurn, SideDuration);
    turn(&engine::Vector3::z, SideTurn, SideDuration);
}

void Rotator::Apply() {
    GetTransform().SetLocalRotation(_baseRotation * engine::Quaternion::Euler(_angles));
}
