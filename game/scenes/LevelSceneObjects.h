// Every object and component of the level scene that the scene's builders wire to one another. The builders
// run in this order, each adding to the struct: BuildLevelLayout (store floor, counter, camera, payment area,
// product spot, spawn points), BuildCashRegister (the drawer), BuildCustomers (characters), BuildLevelUi,
// BuildLevelFlow.
//
// World layout (metres; x to the player's right, y up, z away from the player toward the customer):
// - the customer stands at the counter at the origin, facing the player (yaw 180); characters come in
//   from the left at (LevelLayout::CustomerSpawnX(), 0, 0);
// - the counter top is at y = kCounterTopY, from z = -2.45 (the player's edge) to z = -0.45;
// - the drawer's spot (`drawerSpot`) is centred at (0, kCounterTopY, -2.15): room for a drawer up to 0.92
//   wide (x) and 0.42 deep (z) whose top sits at most 0.06 above the counter;
// - the customer's cash lies around (0.15, kCounterTopY, -1.0) and is lifted to a stack at z = -1.79;
// - the card terminal and the scanner station rest off screen at z = -3.65 and slide to z = -1.65;
// - the camera stands at (0, 2.9, -2.6) and turns about world X between the customer view (30°) and the
//   drawer view (62.8°), for which it rises to LevelLayout::GameViewCameraPosition.
#pragma once

#include "game/progression/StoreUpgradeVisualUnlocks.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

#include <vector>

namespace engine {
class Camera;
}

class BarcodeScanner;
class CashRegister;
class CosmeticShopHelper;
class CustomerPaymentArea;
class ExtraPeopleSpawner;
class GameController;
class InputHandler;
class LevelObjectUnlocker;
class CameraController;
class MapController;
class MoneySpawner;
class PosMachine;
class PriceTagWithLabel;
class ScaleFeatureSet;
class SpeechBubble;
class TutorialCanvas;
class UIController;

// The physics layers of the level scene. Rays of the touch input pick their targets by these.
namespace scene_layers {
inline constexpr int kDefault = 0;
// Objects that no game ray should hit (the payment area's tap box is tested on its own).
inline constexpr int kIgnoreRaycast = 2;
inline constexpr int kCoinSlot = 8;
inline constexpr int kBanknoteSlot = 9;
inline constexpr int kProductAlarm = 10;
inline constexpr int kFruit = 11;
// Change handed to the customer; the touch input moves accepted pieces here.
inline constexpr int kChange = 14;
// The fruit mini-game's hopper (chute, walls, gate). Produce still in the hopper (FlowFruit::HopperLayer)
// rests on it; produce that has dropped into the bucket's mouth (the default layer) passes through it, so
// a heaped bucket is never held up by the chute nor shoved by the closing gate.
inline constexpr int kFruitHopper = 16;
} // namespace scene_layers

inline constexpr float kCounterTopY = 1.1f;

struct LevelSceneObjects {
    // [SECTION] Camera and its views (degrees about world X).
    engine::Ref<engine::Camera> camera;
    float initialRotationX = 30.0f;
    float gameRotationX = 62.8f;
    float alarmRotationX = 37.5f;
    // The fruit mini-game's view: position and rotation of the camera there.
    engine::Ref<engine::SceneObject> fruitMechanicCameraTarget;

    // [SECTION] Store floor.
    engine::Ref<engine::SceneObject> storeRoot;
    // The store interiors, indexed by store number − 1, and each one's look level by level: only the saved
    // level's store is built with the scene (the others null and empty; see LevelObjectUnlocker).
    std::vector<engine::Ref<engine::SceneObject>> stores;
    std::vector<StoreUpgradeVisualUnlocks> storeUnlocks;
    // Shows the store of the saved upgrade level; set by BuildLevelScene.
    engine::Ref<LevelObjectUnlocker> levelObjectUnlocker;
    engine::Ref<engine::SceneObject> counter;
    // Where the drawer goes: the transform BuildCashRegister builds under (see the layout above).
    engine::Ref<engine::SceneObject> drawerSpot;
    engine::Ref<engine::SceneObject> productSpot;
    // Characters are created here; its x depends on the screen's shape.
    engine::Ref<engine::SceneObject> customerSpawnPoint;
    engine::Ref<engine::SceneObject> customerCounterPosition;
    // The card terminal's place off screen and on the counter (its transforms' positions).
    engine::Ref<engine::SceneObject> posMachineRest;
    engine::Ref<engine::SceneObject> posMachineCounter;
    engine::Ref<engine::SceneObject> scannerRest;
    engine::Ref<engine::SceneObject> scannerCounter;

    // [SECTION] Sale objects.
    engine::Ref<CustomerPaymentArea> customerPaymentArea;
    // MapController and MoneySpawner share one object; BuildCashRegister wires the spawner's factories.
    engine::Ref<MapController> mapController;
    engine::Ref<MoneySpawner> moneySpawner;
    engine::Ref<ExtraPeopleSpawner> extraPeopleSpawner;
    engine::Ref<SpeechBubble> speechBubble;
    // Set by BuildCashRegister.
    engine::Ref<CashRegister> cashRegister;
    // Set by BuildProductChecks: the scanner station (its gun rests at scannerGunRest once slid in), the
    // rush hour's price label, the scale station.
    engine::Ref<BarcodeScanner> barcodeScanner;
    engine::Ref<engine::SceneObject> scannerGunRest;
    engine::Ref<PriceTagWithLabel> priceTagWithLabel;
    engine::Ref<ScaleFeatureSet> scaleFeature;
    // Set by BuildCosmetics, on the money spawner's object.
    engine::Ref<CosmeticShopHelper> cosmeticShopHelper;
    // Set by BuildPosMachine.
    engine::Ref<PosMachine> posMachine;
    // Set by BuildTutorialCanvas.
    engine::Ref<TutorialCanvas> tutorialCanvas;

    // [SECTION] Flow and interface, set by their builders.
    engine::Ref<GameController> gameController;
    engine::Ref<InputHandler> inputHandler;
    engine::Ref<CameraController> cameraController;
    engine::Ref<UIController> uiController;
};
