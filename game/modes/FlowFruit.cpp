// FlowFruit: a piece's physics switches, its hop to the counter and its collision rules.
#include "game/modes/FlowFruit.h"

#include "game/level/ObjectPooler.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <algorithm>

namespace {

// Switches a piece between falling freely and hopping to the counter, and keeps the pool's list of
// pieces in play up to date. Release puts the piece into the physics world; from then on its
// collision and trigger events both end in Touched, which may strike it off that list. Flow takes
// it out of physics so that tweens alone move it. Awake must come first, as it stores the full
// scale that Flow and Release work from.
void SetCollision(engine::SceneObject& piece, bool on) {
    for (engine::SphereCollider* collider : piece.GetComponents<engine::SphereCollider>())
        collider->SetEnabled(on);
}

} // namespace

void FlowFruit::Awake() {
    _scale = GetTransform().LocalScale();
    if (auto* body = GetComponent<engine::Rigidbody>()) {
        body->onCollisionEnter.AddListener(
            *this, [this](const engine::Collision& c) { Touched(c.GetSceneObject()); });
        body->onTriggerEnter.AddListener(*this,
                                         [this](const engine::Collision& c) { Touched(c.GetSceneObject()); });
    }
}

void FlowFruit::Touched(engine::SceneObject& other) {
    if (other.CompareTag(GroundTag)) {
        if (ObjectPooler* pool = ObjectPooler::instance.Get())
            std::erase_if(pool->activePooledObjects, [this](const engine::Ref<engine::SceneObject>& piece) {
                // Compares identity, so just this piece leaves the list and FruitsFlow, which
                // copies that list, will not send it to the counter.
                return piece == &GetSceneObject();
            });
        return;
    }
    if (other.CompareTag(BomberTag) && GetSceneObject().Layer() == HopperLayer)
        GetSceneObject().SetLayer(DefaultLayer);
}

void FlowFruit::Flow(engine::Vector3 target) {
    SetCollision(GetSceneObject(), false);
    if (auto* body = GetComponent<engine::Rigidbody>()) {
        body->frozen = true;
        body->isKinematic = true;
    }
    engine::Transform& t = GetTransform();
    engine::tween::Jump(t, target, JumpPower, 1, JumpDuration).SetEase(engine::Ease::InOutQuart);
    // The shrink is a share of the awake scale's x, taken off each axis: a piece of scale 2 goes
    // to 2 - 0.3 * 2 = 1.4.
    const engine::Vector3 shrunk = t.LocalScale() - engine::Vector3{Shrink, Shrink, Shrink} * _scale.x;
    engine::tween::Scale(t, shrunk, JumpDuration);
}

void FlowFruit::Release() {
    // The kill comes before the scale is restored, so that a leftover shrink does not write over
    // it.
    engine::tween::Kill(GetSceneObject());
    GetTransform().SetLocalScale(_scale);
    GetSceneObject().SetLayer(HopperLayer);
    if (auto* body = GetComponent<engine::Rigidbody>()) {
        body->frozen = false;
        body->isKinematic = false;
        // A reused piece would otherwise start its fall with the speed and spin of its last use.
        body->SetVelocity({});
        body->SetAngularVelocity({});
    }
    SetCollision(GetSceneObject(), true);
}
