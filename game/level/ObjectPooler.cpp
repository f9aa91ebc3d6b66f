// The fruit pool.
#include "game/level/ObjectPooler.h"

#include "platform/base/Log.h"
#include "platform/engine/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/BoxCollider.h"

// Recycles a fixed set of fruit objects, reached through one shared instance. StartPool replaces
// the set with hidden copies, GetPooledObject lends them out, and HideAllObject takes them back.
// The order of lending is kept in activePooledObjects, which decides what is reused when no hidden
// copy is left.
engine::Ref<ObjectPooler> ObjectPooler::instance;

namespace {

// A hidden fruit must not be hit by touches or rays, nor collide when it is shown again before it is put in
// play: its colliders are off and its body kinematic.
void Hide(engine::SceneObject& fruit) {
    fruit.SetActive(false);
    for (engine::BoxCollider* collider : fruit.GetComponentsInChildren<engine::BoxCollider>(true))
        collider->SetEnabled(false);
    for (engine::SphereCollider* collider : fruit.GetComponentsInChildren<engine::SphereCollider>(true))
        collider->SetEnabled(false);
    for (engine::Rigidbody* body : fruit.GetComponentsInChildren<engine::Rigidbody>(true))
        body->isKinematic = true;
}

} // namespace

void ObjectPooler::Awake() {
    instance = this;
}

void ObjectPooler::OnDestroy() {
    // Another pooler may have taken over the instance in its own Awake, and this one must not
    // clear it.
    if (instance.Get() == this)
        instance.Reset();
}

void ObjectPooler::StartPool(int fruitIndex) {
    amountToPool = PoolSize;
    for (auto& fruit : pooledObjects)
        if (fruit)
            engine::Destroy(*fruit);
    pooledObjects.clear();
    activePooledObjects.clear();

    // Fruit 10002 gives index 2. An id below 10000 gives a negative index and is refused, by which
    // time the old pool is already gone and the new one stays empty.
    const int templateIndex = fruitIndex - FirstFruitId;
    if (templateIndex < 0 || templateIndex >= static_cast<int>(fruitTemplates.size())) {
        engine::Log::Error("No fruit template for fruit {}", fruitIndex);
        return;
    }
    const FruitTemplate& build = fruitTemplates[static_cast<std::size_t>(templateIndex)];
    for (int i = 0; i < amountToPool; ++i) {
        engine::SceneObject& fruit = build(GetTransform());
        Hide(fruit);
        pooledObjects.emplace_back(fruit);
    }
}

engine::SceneObject* ObjectPooler::GetPooledObject() {
    // The copy is returned still hidden, so the caller must show it before asking again, or the
    // same copy is found and listed twice.
    for (auto& fruit : pooledObjects)
        if (fruit && !fruit->ActiveInHierarchy()) {
            activePooledObjects.push_back(fruit);
            return fruit.Get();
        }
    std::erase_if(activePooledObjects, [](const auto& fruit) { return !fruit; });
    if (activePooledObjects.empty())
        return nullptr;
    // Every copy is in use: the oldest one falls again.
    engine::Ref<engine::SceneObject> oldest = activePooledObjects.front();
    // Moving the front entry to the back keeps the list oldest first: with A, B, C lent out, A is
    // returned and the order becomes B, C, A.
    activePooledObjects.erase(activePooledObjects.begin());
    activePooledObjects.push_back(oldest);
    return oldest.Get();
}

void ObjectPooler::HideAllObject() {
    for (auto& fruit : pooledObjects)
        if (fruit && fruit->ActiveSelf())
            Hide(*fruit);
    activePooledObjects.clear();
}
