// Wiring the cosmetics into the level scene.
#include "game/scenes/CosmeticsPrefab.h"

#include "game/money/MoneySpawner.h"
#include "game/progression/CosmeticShopHelper.h"
#include "game/progression/DefaultCosmeticsSetter.h"
#include "game/progression/LevelObjectUnlocker.h"
#include "game/progression/ShopConfig.h"
#include "game/scenes/LevelSceneObjects.h"
#include "game/scenes/ShopCatalogue.h"
#include "game/scenes/stores/StoreFurniture.h"
#include "platform/render/MeshRenderer.h"

namespace {

// Attaches the cosmetics components to the money spawner's object and connects them to the level.
// The surfaces to restyle are found by tag, first in the store root if there is one, then in an
// interior whenever storeBuilt fires. Selections travel the other way: the helper tells the
// spawner that the choice changed, and the spawner fetches banknote materials from the helper
// through a callback.
std::vector<engine::Ref<engine::MeshRenderer>> TaggedRenderers(engine::SceneObject& root, const char* tag) {
    std::vector<engine::Ref<engine::MeshRenderer>> found;
    for (engine::MeshRenderer* renderer : root.GetComponentsInChildren<engine::MeshRenderer>(true))
        if (renderer->GetSceneObject().CompareTag(tag))
            found.emplace_back(renderer);
    return found;
}

// The floors and the walls under `root`, as CosmeticShopHelper::environmentMaterials lists them.
std::vector<std::vector<engine::Ref<engine::MeshRenderer>>> EnvironmentSurfaces(engine::SceneObject& root) {
    // Floors come first and walls second. Both lists are present even when nothing carries the
    // tag, so a list's position keeps its meaning.
    return {TaggedRenderers(root, store_furniture::kFloorTag),
            TaggedRenderers(root, store_furniture::kWallTag)};
}

} // namespace

void BuildCosmetics(LevelSceneObjects& objects) {
    // The spawner's object carries the components added here, so without a spawner nothing is
    // built and objects.cosmeticShopHelper stays as it was.
    MoneySpawner* spawner = objects.moneySpawner.Get();
    if (!spawner)
        return;
    engine::SceneObject& object = spawner->GetSceneObject();
    object.AddComponent<DefaultCosmeticsSetter>();
    auto& helper = object.AddComponent<CosmeticShopHelper>();
    helper.shopConfig = ShippedShopConfig();
    helper.cashRegister = objects.cashRegister;
    if (objects.storeRoot)
        helper.environmentMaterials = EnvironmentSurfaces(*objects.storeRoot);
    // A store interior built when the unlocker first shows it gets the background in use.
    if (objects.levelObjectUnlocker)
        objects.levelObjectUnlocker->storeBuilt.AddListener(helper, [&helper](engine::SceneObject& store) {
            helper.AddEnvironmentSurfaces(EnvironmentSurfaces(store));
        });
    // The callback tests this Ref on each call and answers nullopt when it is empty.
    engine::Ref<CosmeticShopHelper> source = helper;
    spawner->selectedMoneySkin = [source]() -> std::optional<BanknoteMaterials> {
        return source ? source->GetBanknoteMaterial() : std::nullopt;
    };
    helper.onSelectionChange.AddListener(*spawner,
                                         [spawner](int id) { spawner->Cosmetic_OnSelectionChange(id); });
    objects.cosmeticShopHelper = helper;
}
