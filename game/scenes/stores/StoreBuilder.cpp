// Building a store and its steps.
#include "game/scenes/stores/StoreBuilder.h"

#include "game/scenes/SceneParts.h"
#include "platform/engine/Transform.h"

using scene_parts::Group;

// Collects a store's objects and, in parallel, one unlock entry per step. Step appends an entry,
// and Replaces and PuffAt write to the last one, doing nothing before the first Step. The product
// list is held by reference, so it must outlive the builder.
StoreBuilder::StoreBuilder(const std::string& name, engine::Transform& parent,
                           const std::vector<ProductTemplate>& products, int productOffset)
    : _products(products), _next(productOffset) {
    _store = &Group(name, &parent);
    _puffRoot = &Group("Puff Points", &_store->GetTransform());
}

engine::Transform& StoreBuilder::Root() const {
    return _store->GetTransform();
}

engine::Transform& StoreBuilder::Step(const std::string& name) {
    engine::SceneObject& group = Group(name, &Root());
    group.SetActive(false);
    UnlockData step;
    step.objectsToEnable.emplace_back(group);
    _unlocks.Unlocks.push_back(std::move(step));
    return group.GetTransform();
}

void StoreBuilder::Replaces(engine::SceneObject& object) {
    if (!_unlocks.Unlocks.empty())
        _unlocks.Unlocks.back().objectsToDisable.emplace_back(object);
}

void StoreBuilder::PuffAt(engine::Vector3 position) {
    if (_unlocks.Unlocks.empty())
        return;
    // Puff points sit under their own root, not in the step's group, which starts inactive.
    engine::SceneObject& point = Group("Puff", &_puffRoot->GetTransform(), position);
    _unlocks.Unlocks.back().particlePositions.emplace_back(point);
}

const ProductTemplate& StoreBuilder::NextProduct() {
    // Without a catalogue the shelves hold plain boxes.
    static const ProductTemplate plainBox;
    if (_products.empty())
        return plainBox;
    // Wraps round the catalogue: with 5 products, a position of 7 gives index 2, and the next call
    // gives 3.
    const auto index = static_cast<std::size_t>(_next++) % _products.size();
    return _products[index];
}
