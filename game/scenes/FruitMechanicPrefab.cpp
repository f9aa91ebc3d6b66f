// The fruit mini-game's rig, produce and panel (see FruitMechanicPrefab.h).
//
// Rig layout (metres, relative to the rig's root on the counter top at (0, kCounterTopY, -1.3)): the
// gauge's body 0.42 × 0.3 × 0.5 at the centre with its dial facing the player; the bucket on top of it
// (inside 0.3 × 0.4, 0.2 deep); the hopper's chute above and left of the bucket, sloping down to the right
// and closed by the gate at x = -0.06; twelve counter places in two rows in front of the gauge. The camera's
// mini-game view looks at it from the player's side, 2.7 away and 30° down, so the needle turning about world
// Z faces it.
#include "game/scenes/FruitMechanicPrefab.h"

#include "game/level/GameController.h"
#include "game/level/InputHandler.h"
#include "game/level/ObjectPooler.h"
#include "game/modes/BucketController.h"
#include "game/modes/FlowFruit.h"
#include "game/modes/FruitBenchController.h"
#include "game/modes/FruitSpawner.h"
#include "game/modes/FruitsBlocker.h"
#include "game/modes/FruitsMechanicController.h"
#include "game/modes/FruitsMechanicLostView.h"
#include "game/modes/FruitsMechanicOfferView.h"
#include "game/modes/FruitsMechanicProcessor.h"
#include "game/modes/FruitsMechanicWonView.h"
#include "game/modes/IndicatorController.h"
#include "game/money/TutorialCanvas.h"
#include "game/scenes/LevelSceneObjects.h"
#include "game/scenes/ProducePrefab.h"
#include "game/scenes/SceneParts.h"
#include "game/scenes/UiElements.h"
#include "game/ui/UIController.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/BoxCollider.h"
#include "platform/render/Mesh.h"

#include <array>
#include <cmath>

using engine::Color;
using engine::Mesh;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;
using scene_parts::Block;
using scene_parts::Group;
using scene_parts::Part;

namespace {

constexpr Vector3 kRigPosition{0, kCounterTopY, -1.3f};

constexpr float kProduce = 0.08f;
// The needle rests outside the green quarter: it turns 260° before it enters it.
constexpr float kNeedleRest = 100.0f;

const Color kGaugeBody = Color::FromHex("#5A6478");
const Color kDialFace = Color::FromHex("#FFF8EE");
const Color kZoneGreen = Color::FromHex("#3DBE6B");
const Color kNeedleRed = Color::FromHex("#E8433A");
const Color kBucket = Color::FromHex("#3D8BFF");
const Color kBucketRim = Color::FromHex("#9CC5FF");
const Color kHopper = Color::FromHex("#C98F5A");
const Color kGate = Color::FromHex("#FFB627");

// A solid box for the produce to meet: `size` full edges at `centre` under `parent`, drawn unless `hidden`.
SceneObject& Wall(const char* name, Transform& parent, Color color, Vector3 centre, Vector3 size,
                  bool hidden = false) {
    SceneObject& wall =
        hidden ? Group(name, &parent, centre) : Part(name, parent, Mesh::Box(), color, centre, size);
    if (hidden)
        wall.GetTransform().SetLocalScale(size);
    wall.AddComponent<engine::BoxCollider>().collidesWithBodies = true;
    return wall;
}

} // namespace

// [SECTION] Produce

SceneObject& BuildProducePiece(FruitType type, Transform& parent) {
    SceneObject& piece = Group(std::string("Produce ") + std::string(FruitTypeName(type)), &parent);
    piece.SetTag(std::string(InputHandler::FruitTag));
    piece.SetLayer(FlowFruit::HopperLayer);
    // The same produce the scale weighs, so the mini-game's pieces look like the counter's.
    BuildProduceShape(type, piece.GetTransform());
    auto& ball = piece.AddComponent<engine::SphereCollider>();
    ball.radius = kProduce / 2;
    auto& body = piece.AddComponent<engine::Rigidbody>();
    body.mass = 0.15f;
    body.friction = 0.6f;
    body.bounciness = 0.15f;
    piece.AddComponent<FlowFruit>();
    return piece;
}

namespace {

// [SECTION] Rig

struct Rig {
    SceneObject* root = nullptr;
    FruitsBlocker* gate = nullptr;
    IndicatorController* needle = nullptr;
    SceneObject* needleAnim = nullptr;
    BucketController* bucket = nullptr;
    FruitSpawner* spawner = nullptr;
    FruitBenchController* bench = nullptr;
};

// The gauge: its body with the dial on the front, the green quarter 0°–90°, the needle at rest.
void BuildGauge(Transform& rig, Rig& out) {
    Wall("Gauge", rig, kGaugeBody, {0, 0.15f, 0}, {0.42f, 0.3f, 0.5f});
    const Vector3 centre{0, 0.15f, -0.262f};
    SceneObject& dial =
        Part("Dial", rig, Mesh::Cylinder(32), kDialFace, centre, {0.27f, 0.01f, 0.27f}, {-90, 0, 0});
    (void)dial;
    // The zone: a fan of thin wedges from 0° to 90°, each turned as the needle would be at its angle.
    for (int k = 0; k < 10; ++k) {
        const float angle = 4.5f + 9.0f * static_cast<float>(k);
        const engine::Quaternion turn = engine::Quaternion::AngleAxis(angle, {0, 0, 1});
        SceneObject& wedge = Part("Zone", rig, Mesh::Box(), kZoneGreen,
                                  centre + turn * Vector3{0, 0.07f, -0.004f}, {0.024f, 0.12f, 0.004f});
        wedge.GetTransform().SetRotation(turn);
    }
    // Ticks every 30° around the dial.
    for (int k = 0; k < 12; ++k) {
        const engine::Quaternion turn =
            engine::Quaternion::AngleAxis(30.0f * static_cast<float>(k), {0, 0, 1});
        SceneObject& tick = Part("Tick", rig, Mesh::Box(), kGaugeBody,
                                 centre + turn * Vector3{0, 0.122f, -0.006f}, {0.006f, 0.018f, 0.004f});
        tick.GetTransform().SetRotation(turn);
    }
    SceneObject& pivot = Group("Needle", &rig, centre + Vector3{0, 0, -0.012f});
    pivot.GetTransform().SetRotation(engine::Quaternion::AngleAxis(kNeedleRest, {0, 0, 1}));
    SceneObject& anim = Group("Wobble", &pivot.GetTransform());
    Part("Hand", anim.GetTransform(), Mesh::Box(), kNeedleRed, {0, 0.055f, 0}, {0.012f, 0.11f, 0.006f});
    Part("Hub", anim.GetTransform(), Mesh::Cylinder(16), kGaugeBody, {}, {0.03f, 0.008f, 0.03f}, {-90, 0, 0});
    out.needle = &pivot.AddComponent<IndicatorController>();
    out.needleAnim = &anim;
}

// The bucket on the gauge (floor and four walls), its mouth's "FruitBomber" trigger and its broken form.
void BuildBucket(Transform& rig, Rig& out) {
    SceneObject& holder = Group("Bucket", &rig, {0, 0.3f, 0});
    SceneObject& whole = Group("BucketBase", &holder.GetTransform());
    Transform& b = whole.GetTransform();
    constexpr float kInX = 0.15f, kInZ = 0.2f, kHeight = 0.2f, kWall = 0.03f;
    Wall("Floor", b, kBucket, {0, 0.01f, 0}, {2 * kInX + 2 * kWall, 0.02f, 2 * kInZ + 2 * kWall});
    Wall("Left", b, kBucket, {-kInX - kWall / 2, kHeight / 2, 0}, {kWall, kHeight, 2 * kInZ});
    Wall("Right", b, kBucket, {kInX + kWall / 2, kHeight / 2, 0}, {kWall, kHeight, 2 * kInZ});
    Wall("Back", b, kBucket, {0, kHeight / 2, kInZ + kWall / 2}, {2 * kInX + 2 * kWall, kHeight, kWall});
    Wall("Front", b, kBucket, {0, kHeight / 2, -kInZ - kWall / 2}, {2 * kInX + 2 * kWall, kHeight, kWall});
    Part("Rim", b, Mesh::Box(), kBucketRim, {0, kHeight + 0.005f, -kInZ - kWall / 2},
         {2 * kInX + 2 * kWall, 0.012f, kWall + 0.01f});
    SceneObject& mouth = Group("Mouth", &b, {0, kHeight - 0.03f, 0});
    mouth.SetTag(std::string(FlowFruit::BomberTag));
    mouth.GetTransform().SetLocalScale({2 * kInX, 0.04f, 2 * kInZ});
    auto& trigger = mouth.AddComponent<engine::BoxCollider>();
    trigger.collidesWithBodies = true;
    trigger.isTrigger = true;

    auto& bucket = holder.AddComponent<BucketController>();
    bucket.bucketBase = whole;
    // The broken bucket: eight shards that burst outwards and fall onto the counter.
    bucket.breakBucketTemplate = [](Transform& parent) -> SceneObject& {
        SceneObject& broken = Group("BrokenBucket", &parent);
        for (int k = 0; k < 8; ++k) {
            const float angle = 45.0f * static_cast<float>(k) + 20.0f;
            const float rad = angle * 3.14159265f / 180.0f;
            const Vector3 away{std::cos(rad), 0, std::sin(rad)};
            SceneObject& shard =
                Part("Shard", broken.GetTransform(), Mesh::Box(), k % 2 ? kBucket : kBucketRim,
                     Vector3{away.x * 0.13f, 0.06f + 0.02f * static_cast<float>(k % 3), away.z * 0.17f},
                     {0.09f, 0.07f + 0.01f * static_cast<float>(k % 3), 0.03f}, {0, -angle, 12});
            shard.AddComponent<engine::BoxCollider>().collidesWithBodies = true;
            auto& body = shard.AddComponent<engine::Rigidbody>();
            body.mass = 0.1f;
            body.SetVelocity(away * 0.9f + Vector3{0, 1.2f, 0});
        }
        return broken;
    };
    out.bucket = &bucket;
}

// The hopper's chute above and left of the bucket, sloping down to the gate, and the spawner over it.
void BuildHopper(Transform& rig, Rig& out) {
    SceneObject& hopper = Group("Hopper", &rig, {-0.22f, 0.76f, 0});
    Transform& h = hopper.GetTransform();
    SceneObject& chute = Wall("Chute", h, kHopper, {0, 0, 0}, {0.34f, 0.02f, 0.44f});
    chute.GetTransform().SetLocalEulerAngles({0, 0, -12});
    SceneObject& back = Wall("BackBoard", h, kHopper, {-0.18f, 0.12f, 0}, {0.02f, 0.26f, 0.44f});
    SceneObject& far =
        Wall("FarSide", h, scene_parts::Darker(kHopper, 0.15f), {0, 0.1f, 0.23f}, {0.38f, 0.22f, 0.02f});
    // The near side is glass: it holds the produce and leaves it in sight.
    SceneObject& near = Wall("NearSide", h, kHopper, {0, 0.1f, -0.23f}, {0.38f, 0.22f, 0.02f}, true);
    Part("NearEdge", h, Mesh::Box(), kHopper, {0, 0.21f, -0.23f}, {0.38f, 0.012f, 0.02f});

    SceneObject& gate = Wall("Gate", h, kGate, {0.175f, 0.04f, 0}, {0.02f, 0.16f, 0.46f});
    for (SceneObject* part : {&chute, &back, &far, &near, &gate})
        part->SetLayer(scene_layers::kFruitHopper);
    gate.AddComponent<engine::Rigidbody>().isKinematic = true;
    out.gate = &gate.AddComponent<FruitsBlocker>();

    SceneObject& mouth = Group("FruitSpawner", &h, {-0.1f, 0.22f, -0.04f});
    out.spawner = &mouth.AddComponent<FruitSpawner>();
}

// The counter places for won produce: two rows of six in front of the gauge.
void BuildBench(Transform& rig, Rig& out) {
    SceneObject& bench = Group("FruitBench", &rig);
    auto& controller = bench.AddComponent<FruitBenchController>();
    for (int row = 0; row < 2; ++row)
        for (int k = 0; k < 6; ++k) {
            SceneObject& spot = Group("Spot", &bench.GetTransform(),
                                      {-0.3f + 0.12f * static_cast<float>(k), kProduce / 2,
                                       -0.34f - 0.1f * static_cast<float>(row)});
            controller.targetList.emplace_back(spot);
        }
    out.bench = &controller;
}

// [SECTION] Panel

void BuildPanel(engine::Transform& canvas, LevelSceneObjects& objects, FruitsMechanicProcessor*& out) {
    using namespace level_ui;
    SceneObject& root = Stretch("FruitsMechanicPanel", canvas);
    auto& group = root.AddComponent<engine::CanvasGroup>();
    group.alpha = 0;
    group.interactable = false;
    group.blocksRaycasts = false;
    auto& processor = root.AddComponent<FruitsMechanicProcessor>();
    SceneObject& money = Element("Money", root.GetTransform(), kTop, {0, -200}, {10, 10});
    processor.MoneyLabel = AddLabel(money, "", 10, kClear);

    SceneObject* card = nullptr;
    auto& offer = MakePopup<FruitsMechanicOfferView>("OfferView", root.GetTransform(), {820, 760}, card);
    Icon("Basket", card->GetTransform(), engine::UiIcon::Coin, {0, 220}, 170, kGold);
    FillLabel("Title", Element("TitleBox", card->GetTransform(), kTop, {0, -60}, {740, 110}).GetTransform(),
              72, kNavy)
        .text = "Weigh the produce!";
    FillLabel("Rule", Element("RuleBox", card->GetTransform(), kCentre, {0, -20}, {700, 200}).GetTransform(),
              46, kNavy)
        .text = "Hold to pour. Let go while the needle is in the green.";
    SceneObject& play = Element("Accept", card->GetTransform(), kBottom, {0, 60}, {460, 140});
    offer.acceptButton = RoundButton(play, kGreen, 70);
    offer.acceptButton->onClick.AddListener(offer, [&offer] { offer.Accept(); });
    FillLabel("Text", play.GetTransform(), 60, kWhite).text = "Play";

    auto& won = MakePopup<FruitsMechanicWonView>("WonView", root.GetTransform(), {820, 760}, card);
    Icon("Star", card->GetTransform(), engine::UiIcon::Coin, {0, 230}, 170, kGold);
    FillLabel("Title", Element("TitleBox", card->GetTransform(), kTop, {0, -70}, {740, 120}).GetTransform(),
              76, kNavy)
        .text = "Perfect weight!";
    SceneObject& claim = Element("Offer", card->GetTransform(), kBottom, {0, 200}, {520, 140});
    won.offerButton = RoundButton(claim, kOrange, 70);
    won.offerButton->onClick.AddListener(won, [&won] { won.NextLevel(true); });
    Icon("Video", claim.GetTransform(), engine::UiIcon::Video, {-190, 0}, 80, kWhite);
    FillLabel("Text", claim.GetTransform(), 56, kWhite).text = "Claim";
    SceneObject& skip = Element("Continue", card->GetTransform(), kBottom, {0, 50}, {400, 110});
    won.continueButton = RoundButton(skip, kGrey, 55);
    won.continueButton->onClick.AddListener(won, [&won] { won.NextLevel(false); });
    FillLabel("Text", skip.GetTransform(), 46, kNavy).text = "Continue";

    auto& lost = MakePopup<FruitsMechanicLostView>("LostView", root.GetTransform(), {820, 700}, card);
    FillLabel("Title", Element("TitleBox", card->GetTransform(), kTop, {0, -70}, {740, 120}).GetTransform(),
              76, kPink)
        .text = "The bucket broke!";
    FillLabel("Rule", Element("RuleBox", card->GetTransform(), kCentre, {0, 20}, {700, 160}).GetTransform(),
              46, kNavy)
        .text = "Let go before the needle leaves the green.";
    SceneObject& again = Element("Restart", card->GetTransform(), kBottom, {0, 60}, {460, 140});
    lost.restartButton = RoundButton(again, kBlue, 70);
    lost.restartButton->onClick.AddListener(lost, [&lost] { lost.Restart(); });
    FillLabel("Text", again.GetTransform(), 60, kWhite).text = "Try again";

    processor.offerView = offer;
    processor.wonView = won;
    processor.lostView = lost;
    root.SetActive(false);
    (void)objects;
    out = &processor;
}

} // namespace

void BuildFruitMechanic(LevelSceneObjects& objects) {
    // Pieces in the hopper (layer 15, where they start) meet everything; once they have dropped into the
    // bucket (layer 0) the hopper is no longer theirs.
    engine::PhysicsWorld::IgnoreLayerCollision(scene_layers::kFruitHopper, FlowFruit::DefaultLayer);
    SceneObject& rigRoot = Group("FruitMechanic", nullptr, kRigPosition);
    Transform& rig = rigRoot.GetTransform();
    SceneObject& ground = Wall("Ground", rig, Color::White(), {0, -0.03f, 0}, {2.6f, 0.06f, 2.2f}, true);
    ground.SetTag(std::string(FlowFruit::GroundTag));

    Rig parts;
    parts.root = &rigRoot;
    BuildGauge(rig, parts);
    BuildBucket(rig, parts);
    BuildHopper(rig, parts);
    BuildBench(rig, parts);

    // The controller lives outside the rig so that it runs while the rig is hidden.
    SceneObject& driver = Group("FruitsMechanicController", nullptr);
    auto& controller = driver.AddComponent<FruitsMechanicController>();
    controller.mechanicRoot = rigRoot;
    controller.fruitSpawner = *parts.spawner;
    controller.fruitBenchController = *parts.bench;
    controller.bucketController = *parts.bucket;
    controller.gameController = objects.gameController;
    controller.fruitsBlocker = *parts.gate;
    controller.indicatorController = *parts.needle;

    // The pool of produce, one template per produce id.
    auto& pool = driver.AddComponent<ObjectPooler>();
    for (int k = 0; k < kFruitTypeCount; ++k)
        pool.fruitTemplates.push_back([type = static_cast<FruitType>(k)](Transform& parent) -> SceneObject& {
            return BuildProducePiece(type, parent);
        });

    parts.needle->indicatorAnim = *parts.needleAnim;
    parts.needle->fruitsMechanicController = controller;
    parts.needle->fruitsBlocker = *parts.gate;

    // The tap-and-hold hint.
    if (TutorialCanvas* tutorial = objects.tutorialCanvas.Get()) {
        engine::Ref<TutorialCanvas> hint = tutorial;
        parts.spawner->showTutorial = [hint] {
            if (hint)
                hint->ShowFruitMechanicTutorial();
        };
        parts.spawner->hideTutorial = [hint] {
            if (hint)
                hint->HideFruitMechanicTutorial();
        };
        parts.needle->hideTutorial = parts.spawner->hideTutorial;
    }

    FruitsMechanicProcessor* processor = nullptr;
    if (UIController* ui = objects.uiController.Get())
        BuildPanel(ui->GetTransform(), objects, processor);
    if (processor) {
        processor->fruitsMechanicController = controller;
        controller.fruitsMechanicPanel = *processor;
    }

    if (GameController* game = objects.gameController.Get()) {
        game->fruitsMechanic = controller;
        game->fruitsMechanicProcessor = processor;
    }
    if (InputHandler* input = objects.inputHandler.Get())
        input->SetFruitMechanic(controller, *parts.gate, *parts.needle);
    rigRoot.SetActive(false);
}
