// Wiring the cosmetics into the level scene.
#include "game/scenes/CosmeticsPrefab.h"

#include "game/money/MoneySpawner.h"
#include "game/progression/CosmeticShopHelper.h"
#include "game/progression/DefaultCosmeticsSetter.h"
#include "game/progression/ShopConfig.h"
#include "game/scenes/LevelSceneObjects.h"
#include "game/scenes/ShopCatalogue.h"
#include "game/scenes/stores/StoreFurniture.h"
#include "platform/render/MeshRenderer.h"

namespace {

std::vector<engine::Ref<engine::MeshRenderer>> TaggedRenderers(engine::SceneObject& root, const char* tag) {
    std::vector<engine::Ref<engine::MeshRenderer>> found;
    for (engine::MeshRenderer* renderer : root.GetComponentsInChildren<engine::MeshRenderer>(true))
        if (renderer->GetSceneObject().CompareTag(tag))
            found.emplace_back(renderer);
    return found;
}

} // namespace

void BuildCosmetics(LevelSceneObjects& objects) {
    MoneySpawner* spawner = objects.moneySpawner.Get();
    if (!spawner)
        return;
    engine::SceneObject& object = spawner->GetSceneObject();
    object.AddComponent<DefaultCosmeticsSetter>();
    auto& helper = object.AddComponent<CosmeticShopHelper>();
    helper.shopConfig = ShippedShopConfig();
    helper.cashRegister = objects.cashRegister;
    if (objects.storeRoot)
        helper.environmentMaterials = {TaggedRenderers(*objects.storeRoot, store_furniture::kFloorTag),
                                       TaggedRenderers(*objects.storeRoot, store_furniture::kWallTag)};
    engine::Ref<CosmeticShopHelper> source = helper;
    spawner->selectedMoneySkin = [source]() -> std::optional<BanknoteMaterials> {
        return source ? source->GetBanknoteMaterial() : std::nullopt;
    };
    helper.onSelectionChange.AddListener(*spawner,
                                         [spawner](int id) { spawner->Cosmetic_OnSelectionChange(id); });
    objects.cosmeticShopHelper = helper;
}
