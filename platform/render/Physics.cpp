// Ray against oriented boxes: the ray is taken into each box's local space, where the box is axis-aligned.
#include "platform/render/Physics.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/render/BoxCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

SceneObject& RaycastHit::GetSceneObject() const {
    return collider->GetSceneObject();
}
Transform& RaycastHit::GetTransform() const {
    return collider->GetTransform();
}

bool Physics::IntersectCollider(const Ray& ray, BoxCollider& collider, float maxDistance, RaycastHit& hit) {
    const Transform& transform = collider.GetTransform();
    Matrix4x4 toLocal = transform.WorldToLocalMatrix();
    // An affine map keeps the ray's parameter: t in local space is still the world distance, because the
    // direction is mapped without being normalised again.
    Vector3 origin = toLocal.MultiplyPoint(ray.origin);
    Vector3 direction = toLocal.MultiplyVector(ray.direction);
    Vector3 half = Vector3::Scale(collider.size, Vector3{0.5f, 0.5f, 0.5f});
    Vector3 lo = collider.center - half, hi = collider.center + half;

    float tEnter = -1e30f, tExit = 1e30f;
    int enterAxis = -1;
    float enterSign = 0;
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {direction.x, direction.y, direction.z};
    const float mn[3] = {lo.x, lo.y, lo.z};
    const float mx[3] = {hi.x, hi.y, hi.z};
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(d[axis]) < 1e-12f) {
            if (o[axis] < mn[axis] || o[axis] > mx[axis])
                return false;
            continue;
        }
        float t0 = (mn[axis] - o[axis]) / d[axis];
        float t1 = (mx[axis] - o[axis]) / d[axis];
        float sign = -1; // entering through the low face
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1;
        }
        if (t0 > tEnter) {
            tEnter = t0;
            enterAxis = axis;
            enterSign = sign;
        }
        tExit = std::min(tExit, t1);
        if (tEnter > tExit)
            return false;
    }
    if (tEnter < 0 || tEnter > maxDistance || enterAxis < 0)
        return false;

    Vector3 localNormal{};
    (enterAxis == 0 ? localNormal.x : enterAxis == 1 ? localNormal.y : localNormal.z) = enterSign;
    hit.collider = &collider;
    hit.distance = tEnter;
    hit.point = ray.GetPoint(tEnter);
    hit.normal = (transform.Rotation() * localNormal).Normalized();
    return true;
}

namespace {
// Colliders that take part in queries, with their layer in the mask.
template <class Visit>
void ForEachCandidate(LayerMask layerMask, Visit visit) {
    for (BoxCollider* collider : World::Get().FindObjectsOfType<BoxCollider>()) {
        const SceneObject& object = collider->GetSceneObject();
        if (!collider->Enabled() || object.IsPendingDestroy() || !(layerMask & LayerMaskOf(object.Layer())))
            continue;
        visit(*collider);
    }
}
} // namespace

bool Physics::Raycast(const Ray& ray, float maxDistance, LayerMask layerMask, RaycastHit& hit) {
    bool found = false;
    RaycastHit best;
    best.distance = maxDistance;
    ForEachCandidate(layerMask, [&](BoxCollider& collider) {
        RaycastHit candidate;
        if (IntersectCollider(ray, collider, best.distance, candidate) &&
            (!found || candidate.distance < best.distance)) {
            best = candidate;
            found = true;
        }
    });
    if (found)
        hit = best;
    return found;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask layerMask) {
    std::vector<RaycastHit> hits;
    ForEachCandidate(layerMask, [&](BoxCollider& collider) {
        RaycastHit candidate;
        if (IntersectCollider(ray, collider, maxDistance, candidate))
            hits.push_back(candidate);
    });
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

} // namespace engine
