// BucketController: the bucket on the gauge, and its burst into shards when an attempt is lost.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

#include <functional>

class BucketController : public engine::Component {
public:
    static constexpr float ShakeDuration = 0.1f;
    static constexpr float ShakeStrength = 1.0f;
    static constexpr int ShakeVibrato = 10;
    static constexpr float ShakeRandomness = 90.0f;

    // Scene-wired: the whole bucket, and a builder of the broken one under the given parent.
    engine::Ref<engine::SceneObject> bucketBase;
    std::function<engine::SceneObject&(engine::Transform& parent)> breakBucketTemplate;
    // The broken bucket while it lies there.
    engine::Ref<engine::SceneObject> breakBucketObj;

    // Hides the bucket and puts the broken one in its place, shaken.
    void BreakBucket();
    // The whole bucket again; the broken one is destroyed.
    void ResetBucket();
};
