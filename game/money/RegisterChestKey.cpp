// The chest key's pick-up animation.
#include "game/money/RegisterChestKey.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"

namespace tween = engine::tween;

// Fires the optional animator trigger, then runs one chain of tweens that lifts, shrinks and
// finally deactivates the key, 0.25 + 0.75 + 0.2 = 1.2 seconds after the call.
void RegisterChestKey::AnimateCollect() {
    if (animator)
        animator->SetTrigger(CollectTrigger);
    engine::Transform& transform = GetTransform();
    engine::SceneObject& object = GetSceneObject();
    tween::Kill(object);
    // The target is relative to the key's present local height: at 0.1 it rises to 0.25.
    const float riseTo = transform.LocalPosition().y + RiseHeight;
    tween::CreateSequence(object)
        .AppendInterval(RiseDelay)
        .Append(tween::MoveLocalY(transform, riseTo, RiseDuration).SetEase(engine::Ease::OutQuad))
        .Append(tween::Scale(transform, 0.0f, ShrinkDuration).SetEase(engine::Ease::InBack))
        .AppendCallback([&object] { object.SetActive(false); });
}
