// Building a store interior, with the scene or when the unlocker first shows it.
#include "game/scenes/stores/StoreInterior.h"

#include "game/scenes/stores/Stores.h"
#include "platform/engine/World.h"

#include <string>

LevelObjectUnlocker::BuiltStore BuildStoreInterior(engine::Transform& floor, std::size_t index,
                                                   const std::vector<ProductTemplate>& products) {
    if (index >= kStoreBuilders.size())
        return {};
    StoreBuilder builder("Store " + std::to_string(index + 1), floor, products, static_cast<int>(index) * 7);
    kStoreBuilders[index](builder);
    // The unlocker shows it.
    builder.Store().SetActive(false);
    return {builder.Store(), builder.TakeUnlocks()};
}

std::function<LevelObjectUnlocker::BuiltStore(std::size_t)> StoreInteriorFactory(engine::Transform& floor) {
    engine::Ref<engine::SceneObject> root = floor.GetSceneObject();
    return [root](std::size_t index) -> LevelObjectUnlocker::BuiltStore {
        if (!root)
            return {};
        // Built like a scene: the components wake when the unlocker shows the store, not one by one as
        // they are added.
        const ProductCatalogue catalogue = ProductCatalogue::LoadShipped();
        engine::World& world = engine::World::Get();
        world.BeginBuild();
        LevelObjectUnlocker::BuiltStore built =
            BuildStoreInterior(root->GetTransform(), index, catalogue.Products());
        world.EndBuild();
        return built;
    };
}
