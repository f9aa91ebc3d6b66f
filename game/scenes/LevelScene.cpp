// Building the level scene, and its preview of a sale while the level flow is not part of it.
#include "game/scenes/LevelScene.h"

#include "game/config/ConfigHandler.h"
#include "game/level/ApplicationManager.h"
#include "game/money/CustomerPaymentArea.h"
#include "game/scenes/CashRegisterPrefab.h"
#include "game/scenes/CharacterPrefab.h"
#include "game/scenes/LevelFlow.h"
#include "game/scenes/LevelLayout.h"
#include "game/scenes/LevelSceneObjects.h"
#include "game/scenes/LevelUi.h"
#include "game/store/Customer.h"
#include "game/store/ExtraPeopleSpawner.h"
#include "game/store/MapController.h"
#include "platform/base/KeyValueStore.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"

namespace {

// The preview's camera: far enough back to see the drawer and the customer's face together.
constexpr engine::Vector3 kPreviewCameraPosition{0, 3.0f, -3.55f};
constexpr float kPreviewCameraPitch = 41.0f;

// The saved store upgrade level. FIXME: the store unlocker owns this once it is part of the scene.
int SavedStoreLevel() {
    return engine::KeyValueStore::Instance().GetInt("upgradeLevelv1", 0);
}

} // namespace

void BuildLevelScene(LevelSceneObjects& objects) {
    BuildLevelLayout(objects);
    ShowStoreLevel(objects, SavedStoreLevel());
    BuildCashRegister(objects, objects.drawerSpot->GetTransform());
    BuildCustomers(objects);
    BuildLevelUi(objects);
    BuildLevelFlow(objects);
}

void BuildLevelScene() {
    LevelSceneObjects objects;
    BuildLevelScene(objects);
}

void ShowLevelPreview(LevelSceneObjects& objects) {
    if (objects.gameController || !objects.mapController || !objects.customerPaymentArea)
        return;
    const ProductCatalogue catalogue = ProductCatalogue::LoadShipped();
    ConfigHandler config(JsonConfigAdaptor(catalogue.Products(), catalogue.UnlockSprites()));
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
        customer->GetTransform().SetPosition(customer->checkOutPosition);
        customer->StartingAngle = Customer::CounterYaw;
        customer->StandIdle();
    }
    map.ShowProduct(levelConfig.requiresBarcodeScan);
    area.SetChangeToBePaid(levelConfig.totalPayment() - levelConfig.price());
    if (levelConfig.isPayingWithCard)
        map.ShowCreditCard(area);
    else
        map.ShowPayment(area, levelConfig, false);
    if (objects.extraPeopleSpawner)
        objects.extraPeopleSpawner->GenerateExtras(customer ? customer->Id : 0, SavedStoreLevel());
    if (objects.camera) {
        engine::Transform& camera = objects.camera->GetTransform();
        camera.SetPosition(kPreviewCameraPosition);
        camera.SetEulerAngles({kPreviewCameraPitch, 0, 0});
    }
}
