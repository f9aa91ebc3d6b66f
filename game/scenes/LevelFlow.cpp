// Builds the level controller's object and wires the level flow to the drawer, the payment area, the
// store floor, the camera and the interface.
#include "game/scenes/LevelFlow.h"

#include "game/level/CameraController.h"
#include "game/level/CounterLean.h"
#include "game/level/ExchangeIcon.h"
#include "game/level/GameController.h"
#include "game/level/InputHandler.h"
#include "game/money/CashRegister.h"
#include "game/money/CoinBlockerHelper.h"
#include "game/money/CustomerPaymentArea.h"
#include "game/scenes/LevelLayout.h"
#include "game/scenes/LevelSceneObjects.h"
#include "game/store/ExtraPeopleSpawner.h"
#include "game/store/MapController.h"
#include "game/store/ScaleFeatureSet.h"
#include "game/ui/RateUsWrapper.h"
#include "game/ui/UIController.h"
#include "platform/engine/World.h"
#include "platform/render/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace {

// Creates the object that runs a level and connects it to parts built earlier, which it finds in
// LevelSceneObjects. The controller, touch input and camera views sit together on that object, and
// the references run both ways: the controller gets the interface and the drawer, and these get a
// way back to the controller. Touch input works through layer masks, and an invisible patch on the
// counter is added to the masks for coins and banknotes. At the end the three new components are
// written back into LevelSceneObjects for builders that run later.
constexpr engine::Color kIconColor = engine::Color::FromRgb(255, 196, 40);
constexpr engine::Color kIconArrowColor = engine::Color::FromRgb(40, 40, 52);
// The counter between the drawer's far edge and the customer's side (see LevelSceneObjects.h).
constexpr float kDropZoneNearZ = -1.93f;
constexpr float kDropZoneFarZ = -0.45f;
// Wider than the counter top, which is 1.7 across, so a finger passing a little beside the counter
// still meets the patch.
constexpr float kDropZoneWidth = 2.4f;
constexpr float kDropZoneThickness = 0.02f;

// A small amber disc with two dark bars, lying flat: it spins about the vertical over a dragged piece.
ExchangeIcon& BuildExchangeIcon() {
    // The component is added while the object is still active, and the icon is then hidden until a
    // drag needs it.
    auto& icon = engine::CreateObject("ExchangeIcon");
    icon.GetTransform().SetLocalScale({0.035f, 0.002f, 0.035f});
    icon.AddComponent<engine::MeshRenderer>(engine::Mesh::Cylinder(20),
                                            engine::Material::Colored(kIconColor, engine::Shading::Unlit));
    // The bars are children of the scaled disc, so their numbers are shares of its size: 0.7 of
    // 0.035 makes a bar 0.0245 long, and 0.18 puts it 0.0063 from the middle. Changing the disc's
    // scale resizes them too.
    for (float z : {-0.18f, 0.18f}) {
        auto& bar = engine::CreateObject("Arrow", &icon.GetTransform());
        bar.GetTransform().SetLocalPosition({0, 0.6f, z});
        bar.GetTransform().SetLocalScale({0.7f, 0.5f, 0.14f});
        bar.AddComponent<engine::MeshRenderer>(
            engine::Mesh::Box(), engine::Material::Colored(kIconArrowColor, engine::Shading::Unlit));
    }
    auto& component = icon.AddComponent<ExchangeIcon>();
    icon.SetActive(false);
    return component;
}

// The patch has a collider but no renderer, so rays can hit it and nothing is drawn. Its own layer
// keeps it out of every mask that doesn't ask for it.
void BuildCounterDropZone() {
    auto& zone = engine::CreateObject("CounterDropZone");
    zone.SetLayer(kCounterDropZoneLayer);
    // From -1.93 to -0.45 the depth is 1.48, so the centre lies at -1.93 + 0.74 = -1.19.
    const float depth = kDropZoneFarZ - kDropZoneNearZ;
    // Its top is the counter top, so pieces lying on the counter are hit before it.
    zone.GetTransform().SetPosition({0, kCounterTopY - kDropZoneThickness / 2, kDropZoneNearZ + depth / 2});
    auto& box = zone.AddComponent<engine::BoxCollider>();
    box.size = {kDropZoneWidth, kDropZoneThickness, depth};
}

} // namespace

// The components are all created first and wired afterwards, because they refer to each other. The
// objects passed in must already hold the parts read here, since a reference copied while still
// empty isn't filled in later.
void BuildLevelFlow(LevelSceneObjects& objects) {
    auto& flow = engine::CreateObject("GameController");
    auto& controller = flow.AddComponent<GameController>();
    auto& input = flow.AddComponent<InputHandler>();
    auto& cameraController = flow.AddComponent<CameraController>();
    // A wrapper that already exists in the world is reused, and one is added to this object only
    // if the search finds none.
    RateUsWrapper* rateUs = engine::World::Get().FindObjectOfType<RateUsWrapper>(true);
    if (!rateUs)
        rateUs = &flow.AddComponent<RateUsWrapper>();
    BuildCounterDropZone();

    cameraController.camera = objects.camera;
    cameraController.fruitMechanicCameraTarget = objects.fruitMechanicCameraTarget;
    cameraController.initialRotationX = objects.initialRotationX;
    cameraController.gameRotationX = objects.gameRotationX;
    cameraController.alarmRotationX = objects.alarmRotationX;
    // The position comes from the layout's constants, while the three rotations come from the
    // scene's objects.
    cameraController.gameViewPosition = LevelLayout::GameViewCameraPosition;
    flow.AddComponent<CounterLean>().cameraController = cameraController;

    controller.uiController = objects.uiController;
    controller.mapController = objects.mapController;
    controller.cameraController = cameraController;
    controller.cashRegister = objects.cashRegister;
    controller.customerPaymentArea = objects.customerPaymentArea;
    controller.extraPeopleSpawner = objects.extraPeopleSpawner;
    controller.rateUsWrapper = rateUs;
    controller.tutorialCanvas = objects.tutorialCanvas;
    controller.barcodeScanner = objects.barcodeScanner;
    controller.priceTagWithLabel = objects.priceTagWithLabel;
    controller.scaleFeature = objects.scaleFeature;
    controller.posMachine = objects.posMachine;
    controller.cosmeticShopHelper = objects.cosmeticShopHelper;

    const engine::LayerMask dropZone = engine::LayerMaskOf(kCounterDropZoneLayer);
    input.cam = objects.camera;
    input.possibleCustomerTarget = objects.customerPaymentArea;
    input.cashRegister = objects.cashRegister;
    // The scale is optional: without it the input's scale machine is left unset.
    if (ScaleFeatureSet* scale = objects.scaleFeature.Get())
        input.scaleMachine = scale->scaleMachine;
    input.exchangeIcon = BuildExchangeIcon();
    // The patch's layer is joined to both slot masks, so one ray finds either a compartment or the
    // patch. The masks below leave it out, so the patch can't get in the way of picking tags,
    // change or fruit.
    input.coinSlot = engine::LayerMaskOf(scene_layers::kCoinSlot) | dropZone;
    input.banknoteSlot = engine::LayerMaskOf(scene_layers::kBanknoteSlot) | dropZone;
    input.productAlarm = engine::LayerMaskOf(scene_layers::kProductAlarm);
    input.paybackChange = engine::LayerMaskOf(scene_layers::kChange);
    input.fruitLayer = engine::LayerMaskOf(scene_layers::kFruit);
    input.defaultLayer = engine::LayerMaskOf(scene_layers::kDefault);

    if (CashRegister* drawer = objects.cashRegister.Get()) {
        // The callbacks copy this reference, since they outlive this function, and they test it on
        // each call. Once the controller is gone the drawer reads the state as Loading, and the
        // first coin counts as not yet received.
        engine::Ref<GameController> state = controller;
        drawer->gameController = [state] { return state ? state->GetGameState() : GameState::Loading; };
        // The helper is optional on the drawer; without it neither the first-coin question nor the
        // payment listener is set up.
        if (auto* coins = drawer->GetComponent<CoinBlockerHelper>()) {
            coins->isFirstCoinAlreadyReceived = [state](int day, int level) {
                return state && state->GetConfigHandler().IsFirstCoinAlreadyReceived(day, level);
            };
            controller.OnCashPaymentReceived.AddListener(
                *coins, [coins](const std::vector<engine::Decimal>& payment) {
                    coins->HandleCashPaymentReceived(payment);
                });
        }
    }
    // Closes the loop: the controller already refers to the interface, and here the interface gets
    // the controller.
    if (UIController* ui = objects.uiController.Get())
        ui->gameController = controller;

    // Published last, when the wiring is complete, so a later builder such as the fruit
    // mini-game's finds these components ready to extend.
    objects.gameController = controller;
    objects.inputHandler = input;
    objects.cameraController = cameraController;
}
