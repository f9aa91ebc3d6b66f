// BucketController: breaking and mending the bucket.
#include "game/modes/BucketController.h"

#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/engine/World.h"

void BucketController::BreakBucket() {
    if (bucketBase)
        bucketBase->SetActive(false);
    // A second break without a reset in between replaces the earlier shards instead of piling up
    // another set.
    if (breakBucketObj)
        engine::Destroy(*breakBucketObj);
    if (!breakBucketTemplate)
        return;
    engine::SceneObject& broken = breakBucketTemplate(GetTransform());
    // Whatever position and rotation the builder gave are overwritten, so the shards start where
    // this object is, unrotated.
    broken.GetTransform().SetPosition(GetTransform().Position());
    broken.GetTransform().SetRotation(engine::Quaternion::Identity());
    engine::tween::ShakePosition(broken.GetTransform(), ShakeDuration, ShakeStrength, ShakeVibrato,
                                 ShakeRandomness, true);
    // Remembered so that the next break or ResetBucket can destroy it.
    breakBucketObj = broken;
}

void BucketController::ResetBucket() {
    if (bucketBase)
        bucketBase->SetActive(true);
    if (breakBucketObj)
        engine::Destroy(*breakBucketObj);
    breakBucketObj.Reset();
}
