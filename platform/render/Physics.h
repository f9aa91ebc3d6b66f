// Physics queries: rays cast against every box collider of the scene, filtered by physics layer; the
// overlap of two oriented boxes; and the trigger step that tells trigger boxes what they touch
// (TriggerListener.h).
//
// A collider takes part while it is enabled and its object is active in the hierarchy. Layer masks are bit
// masks of SceneObject layers: LayerMaskOf(14) == 1u << 14; combine with |. A ray that starts inside a box
// does not hit that box (only boxes in front of the origin count).
#pragma once

#include "platform/engine/Math.h"
#include "platform/render/Ray.h"

#include <cstdint>
#include <vector>

namespace engine {

class BoxCollider;
class SceneObject;
class Transform;

using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
inline constexpr LayerMask LayerMaskOf(int layer) {
    return (layer >= 0 && layer < 32) ? (LayerMask{1} << layer) : LayerMask{0};
}

// What a ray hit. The pointers are valid during the frame of the query (hold a Ref<> to keep them longer).
struct RaycastHit {
    BoxCollider* collider = nullptr;
    Vector3 point{};
    // The world-space normal of the face that was hit.
    Vector3 normal{};
    float distance = 0;

    SceneObject& GetSceneObject() const;
    Transform& GetTransform() const;
};

class Physics {
public:
    // The nearest hit within maxDistance on the layers of layerMask; false (and `hit` untouched) without one.
    static bool Raycast(const Ray& ray, float maxDistance, LayerMask layerMask, RaycastHit& hit);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = 1e30f,
                        LayerMask layerMask = kAllLayers) {
        return Raycast(ray, maxDistance, layerMask, hit);
    }
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = 1e30f,
                                              LayerMask layerMask = kAllLayers);
    // The distance along the ray to the collider's box, if the ray hits it within maxDistance (ignores the
    // collider's enabled flag and layer).
    static bool IntersectCollider(const Ray& ray, BoxCollider& collider, float maxDistance, RaycastHit& hit);

    // Whether the two boxes overlap (touching faces count), whatever their layers and enabled flags.
    static bool BoxesOverlap(const BoxCollider& a, const BoxCollider& b);

    // The trigger step: finds every overlapping pair of enabled colliders on active objects in which at
    // least one is a trigger, and raises enter / stay / exit on the TriggerListener components of both
    // objects. Runs at each frame start of the running world once AttachTriggerStep was called (enabling
    // any collider does that); tests may call it directly.
    static void StepTriggers();
    static void AttachTriggerStep();
    // Ends every contact of `collider` now, with exits on both sides (the collider is disabled,
    // deactivated or destroyed).
    static void EndContactsOf(BoxCollider& collider);
    // Pairs in contact after the last step.
    static std::size_t ContactCount();
};

} // namespace engine
