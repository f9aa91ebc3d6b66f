// Physics queries: rays cast against every box collider of the scene, filtered by physics layer.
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
};

} // namespace engine
