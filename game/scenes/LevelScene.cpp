// Building the level scene, and its preview of a sale while the level flow is not part of it.
#include "game/scenes/LevelScene.h"

#include "game/config/ConfigHandler.h"
#include "game/level/ApplicationManager.h"
#include "game/money/CustomerPaymentArea.h"
#include "game/progression/LevelObjectUnlocker.h"
#include "game/progression/UnlockEffects.h"
#include "game/scenes/CashRegisterPrefab.h"
#include "game/scenes/CharacterPrefab.h"
#include "game/scenes/CosmeticsPrefab.h"
#include "game/scenes/FruitMechanicPrefab.h"
#include "game/scenes/LevelFlow.h"
#include "game/scenes/LevelLayout.h"
#include "game/scenes/LevelSceneObjects.h"
#include "game/scenes/LevelUi.h"
#include "game/scenes/PosMachinePrefab.h"
#include "game/scenes/ProductChecksPrefab.h"
#include "game/scenes/RushHourUi.h"
#include "game/scenes/TheftPrefab.h"
#include "game/scenes/TimeLimitPrefab.h"
#include "game/scenes/TownEntries.h"
#include "game/scenes/TutorialCanvasPrefab.h"
#include "game/scenes/stores/StoreInterior.h"
#include "game/store/Customer.h"
#include "game/store/ExtraPeopleSpawner.h"
#include "game/store/MapController.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleBurst.h"

namespace {

// Puffs shared by every step that appears after an upgrade.
constexpr int kUnlockPuffs = 4;

// The preview's camera: far enough back to see the drawer and the customer's face together.
constexpr engine::Vector3 kPreviewCameraPosition{0, 3.0f, -3.55f};
// Degrees about world X, between the customer view's 30 and the drawer view's 62.8. From y 3.0 the
// middle of the picture meets the counter top (y 1.1) about 1.9 / tan 41° = 2.19 further on, near
// z = -1.36, which lies between the drawer at z = -2.15 and the customer at z = 0.
constexpr float kPreviewCameraPitch = 41.0f;

// The store upgrade level the unlocker shows.
int ShownStoreLevel(const LevelSceneObjects& objects) {
    // Without an unlocker the level falls back to 0, so the preview also works on objects that
    // were built without a store unlocker.
    return objects.levelObjectUnlocker ? objects.levelObjectUnlocker->CurrentLevel() : 0;
}

// The store unlocker shares the store floor's object with its puffs; it shows the saved level when the
// scene is built.
void BuildStoreUnlocker(LevelSceneObjects& objects) {
    // Dereferenced unchecked: the store floor must already be in `objects`, along with the stores
    // and their unlock lists handed over below.
    engine::SceneObject& root = *objects.storeRoot;
    auto& effects = root.AddComponent<UnlockEffects>();
    const engine::Color sparkle[] = {engine::Color::White(), engine::Color::FromHex("#FFD166"),
                                     engine::Color::FromHex("#FFF4C2"), engine::Color::FromHex("#8FD3F4")};
    for (int i = 0; i < kUnlockPuffs; ++i) {
        engine::SceneObject& object = engine::CreateObject("Unlock Puff", &root.GetTransform());
        auto& puff = object.AddComponent<engine::ParticleBurst>();
        puff.colors.assign(std::begin(sparkle), std::end(sparkle));
        puff.count = 16;
        puff.lifetime = 0.8f;
        puff.speedMin = 0.6f;
        puff.speedMax = 1.6f;
        puff.spreadAngle = 80.0f;
        puff.sizeMin = 0.03f;
        puff.sizeMax = 0.07f;
        // Inactive from the start, so a puff stays out of the scene until something activates it.
        object.SetActive(false);
        effects.puffs.emplace_back(puff);
    }
    auto& unlocker = root.AddComponent<LevelObjectUnlocker>();
    unlocker.unlockEffects = effects;
    unlocker.stores = objects.stores;
    unlocker.StoreUpgradeVisualUnlocksList = objects.storeUnlocks;
    // Only the saved level's store is built with the scene, so the unlocker needs this factory to
    // make another one, under the same root.
    unlocker.buildStore = StoreInteriorFactory(root.GetTransform());
    objects.levelObjectUnlocker = unlocker;
}

} // namespace

// The layout has to come first: the store unlocker dereferences its root, and the cash register is
// built under its drawer spot. Later builders find earlier objects only through the struct, so
// moving a call can leave them an empty reference.
void BuildLevelScene(LevelSceneObjects& objects) {
    BuildLevelLayout(objects);
    BuildStoreUnlocker(objects);
    BuildCashRegister(objects, objects.drawerSpot->GetTransform());
    BuildCosmetics(objects);
    BuildCustomers(objects);
    BuildProductChecks(objects);
    BuildPosMachine(objects);
    BuildLevelUi(objects);
    BuildTutorialCanvas(objects);
    BuildLevelFlow(objects);
    BuildTownEntries(objects);
    BuildFruitMechanic(objects);
    BuildTimeLimit(objects);
    BuildRushHour(objects);
    BuildTheft(objects);
}

// The struct lasts only for this call, so whatever components need from one another afterwards
// must be wired into them by the builders.
void BuildLevelScene() {
    LevelSceneObjects objects;
    BuildLevelScene(objects);
}

void ShowLevelPreview(LevelSceneObjects& objects) {
    // A game controller means the level flow runs the sale itself. The map controller and payment
    // area are dereferenced below, so the preview gives up without either.
    if (objects.gameController || !objects.mapController || !objects.customerPaymentArea)
        return;
    const ProductCatalogue catalogue = ProductCatalogue::LoadShipped();
    ConfigHandler config(JsonConfigAdaptor(catalogue.Products(), catalogue.UnlockSprites()));
    // Day 1, level 1 stands in when no application manager exists to supply the progress.
    int day = 1, level = 1;
    if (ApplicationManager::instance) {
        day = ApplicationManager::instance->GetDay();
        level = ApplicationManager::instance->GetLevel();
    }
    const LevelConfig levelConfig = config.GetLevelConfig(day, level);
    MapController& map = *objects.mapController;
    CustomerPaymentArea& area = *objects.customerPaymentArea;
    map.InitializeMap(levelConfig);
    Customer* customer = map.CreateCustomer(config.GetLevelCustomers());
    if (customer) {
        // Puts the customer straight at the checkout position, turned to the counter and idle, so
        // the preview needs no walk in from the spawn point.
        customer->GetTransform().SetPosition(customer->checkOutPosition);
        customer->StartingAngle = Customer::CounterYaw;
        customer->StandIdle();
    }
    map.ShowProduct(levelConfig.requiresBarcodeScan);
    // Change is what was handed over less the price: 20 paid for goods at 13 leaves 7. It is set
    // before the payment is shown, for card sales as well.
    area.SetChangeToBePaid(levelConfig.totalPayment() - levelConfig.price());
    if (levelConfig.isPayingWithCard)
        map.ShowCreditCard(area);
    else
        map.ShowPayment(area, levelConfig, false);
    // Runs after the customer is created because it takes that customer's Id, or 0 when creation
    // gave none.
    if (objects.extraPeopleSpawner)
        objects.extraPeopleSpawner->GenerateExtras(customer ? customer->Id : 0, ShownStoreLevel(objects));
    if (objects.camera) {
        engine::Transform& camera = objects.camera->GetTransform();
        camera.SetPosition(kPreviewCameraPosition);
        camera.SetEulerAngles({kPreviewCameraPitch, 0, 0});
    }
}
