// The pool of fruit objects the fruit mini-game drops: thirty copies of one fruit, made once per game and
// handed out again and again, the oldest first once every copy is in use.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

#include <functional>
#include <vector>

class ObjectPooler : public engine::Component {
public:
    // Builds one fruit's object (its look and collider) as a child of `parent` and returns it.
    using FruitTemplate = std::function<engine::SceneObject&(engine::Transform& parent)>;

    // Fruit ids are numbered from this; fruitTemplates[id - FirstFruitId] builds fruit `id`.
    static constexpr int FirstFruitId = 10000;
    static constexpr int PoolSize = 30;

    static engine::Ref<ObjectPooler> instance;

    // Scene-wired.
    std::vector<FruitTemplate> fruitTemplates;

    int amountToPool = 0;
    std::vector<engine::Ref<engine::SceneObject>> pooledObjects;
    // Handed out and not yet hidden, oldest first; the fruit mini-game reads it.
    std::vector<engine::Ref<engine::SceneObject>> activePooledObjects;

    // Forgets the previous pool and makes PoolSize hidden copies of fruit `fruitIndex`, colliders off.
    void StartPool(int fruitIndex);
    // The first hidden copy (the caller shows and places it); once all are in use, the oldest handed out,
    // still shown. Null before StartPool.
    engine::SceneObject* GetPooledObject();
    // Hides every copy in use and turns its collider off.
    void HideAllObject();

protected:
    void Awake() override;
    void OnDestroy() override;
};
