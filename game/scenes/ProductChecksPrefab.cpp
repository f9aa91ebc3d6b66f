// Building the scanner station and the rush hour's price label.
#include "game/scenes/ProductChecksPrefab.h"

#include "game/scenes/LevelLayout.h"
#include "game/scenes/LevelSceneObjects.h"
#include "game/scenes/ProducePrefab.h"
#include "game/scenes/SceneParts.h"
#include "game/store/BarcodeScanner.h"
#include "game/store/PriceTagWithLabel.h"
#include "game/store/ScaleFeatureSet.h"
#include "game/store/ScannerGun.h"
#include "platform/engine/World.h"
#include "platform/render/BoxCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"

#include <string>

using engine::Color;
using engine::Material;
using engine::Mesh;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;
using scene_parts::Group;
using scene_parts::Part;

namespace {

// Builds what the product checks need: the barcode scanner on its stand, the rush hour's price
// label, and the scale station with basket, scale, paper bag and produce templates. For each of
// the three, a builder creates a root, hangs meshes, markers and colliders below it, passes the
// changing parts to the root's component, switches the root off and stores the component in
// `objects`. The game code then works through those components. The scale station reads the
// product spot from `objects`, so a spot that differs from the layout's must be set before.
const Color kGunBody = Color::FromHex("#FFB627");
const Color kGunHandle = Color::FromHex("#3A3F47");
const Color kGunPanel = Color::FromHex("#26324A");
const Color kGunAccent = Color::FromHex("#FFD166");
const Color kStand = Color::FromHex("#4A4F57");
const Color kWindow = Color::FromHex("#FF4B4B");
const Color kLedOff = Color::FromHex("#9AA0A8");
const Color kLedOn = Color::FromHex("#3DDC84");
const Color kLedDone = Color::FromHex("#4CB5F5");

// Unlit, so the scene's lights don't darken it; the emission is the colour scaled by `glow`, so
// 0.5 adds half of each channel. The alpha of the emission stays 1 whatever the glow.
Material Glowing(Color color, float glow) {
    Material m = Material::Colored(color, engine::Shading::Unlit);
    m.emission = Color{color.r * glow, color.g * glow, color.b * glow, 1};
    return m;
}

// The hand scanner in its own space: the nose along +z, the handle below, five lights in a row on the back
// (the face the player sees); its trigger box is the beam out of the nose.
ScannerGun& BuildGun(Transform& station) {
    SceneObject& root = Group("ScannerGun", &station,
                              {ScannerLayout::GunRestX, ScannerLayout::GunRestY, ScannerLayout::GunRestZ});
    // The pitch is on the root, so body, grip and beam tilt together; all positions below are in
    // the untilted space of the gun.
    root.GetTransform().SetLocalEulerAngles({ScannerLayout::GunPitch, 0, 0});
    root.SetTag("Scanner");
    // Rays pass the beam: the gun is grabbed by its grip below.
    root.SetLayer(scene_layers::kIgnoreRaycast);
    Transform& t = root.GetTransform();

    Part("Body", t, Mesh::RoundedSlab({0.1f, 0.09f, 0.2f}, 0.025f), kGunBody, {0, 0, -0.03f}, {1, 1, 1});
    // Raised so that its upper face at 0.049 stands clear of the body's at 0.045.
    Part("Panel", t, Mesh::Box(), kGunPanel, {0, 0.046f, -0.04f}, {0.07f, 0.006f, 0.15f});
    Part("Handle", t, Mesh::RoundedSlab({0.055f, 0.16f, 0.06f}, 0.02f), kGunBody, {0, -0.1f, -0.09f},
         {1, 1, 1}, {-18, 0, 0});
    Part("Trigger", t, Mesh::Box(), kGunAccent, {0, -0.06f, -0.045f}, {0.02f, 0.04f, 0.02f});
    // The body's nose ends at 0.07 (−0.03 plus half of 0.2), so the window straddles it and its
    // front face lies at 0.075, where the beam begins.
    Part("Window", t, Mesh::Box(), kWindow, {0, 0, 0.072f}, {0.085f, 0.07f, 0.006f})
        .GetComponent<engine::MeshRenderer>()
        ->material = Glowing(kWindow, 0.6f);

    auto& gun = root.AddComponent<ScannerGun>();
    gun.ledOffMaterial = Material::Colored(kLedOff);
    gun.ledOnMaterial = Glowing(kLedOn, 0.7f);
    gun.ledAllCompletedMaterial = Glowing(kLedDone, 0.7f);
    // The lights run from x = −0.032 in steps of 0.016, so five of them end at +0.032 and the row
    // is centred. With another LightCount the start has to change too. They are added from left to
    // right, and that is their order in progressLeds.
    for (int i = 0; i < ScannerLayout::LightCount; ++i) {
        SceneObject& led = Part("Light " + std::to_string(i + 1), t, Mesh::Box(), kLedOff,
                                {-0.032f + 0.016f * i, 0.012f, -0.137f}, {0.011f, 0.022f, 0.006f});
        gun.progressLeds.emplace_back(*led.GetComponent<engine::MeshRenderer>());
    }

    // What a finger grabs: a roomy box around body and handle, on the default layer.
    SceneObject& grip = Group("Grip", &t);
    // The grip needs an object of its own because a layer belongs to a whole object: on the root,
    // this box would be passed over by rays just like the beam.
    auto& gripBox = grip.AddComponent<engine::BoxCollider>();
    gripBox.center = {0, -0.04f, -0.04f};
    gripBox.size = {0.18f, 0.3f, 0.3f};

    const float beamStart = 0.075f;
    auto& beam = root.AddComponent<engine::BoxCollider>();
    // As a trigger the beam reports what it overlaps without pushing it away.
    beam.isTrigger = true;
    // A box grows both ways from its centre, so half the length is added to make it start at the
    // window and not inside the gun.
    beam.center = {0, 0, beamStart + ScannerLayout::BeamLength / 2};
    beam.size = {ScannerLayout::BeamWidth, ScannerLayout::BeamWidth, ScannerLayout::BeamLength};
    // The beam shows while the gun is held: a thin red fan out of the window.
    SceneObject& light = Part("Beam", t, Mesh::Box(), kWindow, beam.center,
                              {ScannerLayout::BeamWidth * 0.8f, 0.004f, ScannerLayout::BeamLength});
    // The visible beam takes its centre and length from the trigger, so what the player sees
    // matches what scans; it is drawn at 0.8 of the width.
    auto& lightRenderer = *light.GetComponent<engine::MeshRenderer>();
    lightRenderer.material = Glowing(kWindow, 0.5f);
    // Set after Glowing, which fills in the opaque colour; the other way round the alpha would be
    // lost.
    lightRenderer.material.color = kWindow.WithAlpha(0.35f);
    // Both sides of the faces are drawn, so the beam can be seen from any angle.
    lightRenderer.material.cull = engine::CullMode::None;
    // Kept on the gun as its held look, so the beam can be switched apart from the rest of the
    // gun.
    light.SetActive(false);
    gun.heldLook = light;
    return gun;
}

void BuildBarcodeScanner(LevelSceneObjects& objects) {
    SceneObject& station = engine::CreateObject("Barcode Scanner");
    station.GetTransform().SetPosition(LevelLayout::ScannerRest);
    Transform& t = station.GetTransform();
    // The height is left at 0 because the stand is measured up from the counter, while the gun
    // itself hangs at GunRestY.
    const Vector3 rest{ScannerLayout::GunRestX, 0, ScannerLayout::GunRestZ};
    // The stand: a foot on the counter, a post, and a cradle the gun lies in.
    Part("Foot", t, Mesh::RoundedSlab({0.2f, 0.02f, 0.16f}, 0.04f), kStand, rest + Vector3{0, 0.01f, -0.02f},
         {1, 1, 1});
    // The post spans 0.01 to 0.11, so it begins inside the foot and ends inside the cradle, with
    // no gap at either joint.
    Part("Post", t, Mesh::Cylinder(12), kStand, rest + Vector3{0, 0.06f, -0.05f}, {0.03f, 0.1f, 0.03f});
    Part("Cradle", t, Mesh::Box(), kGunPanel, rest + Vector3{0, 0.105f, -0.06f}, {0.09f, 0.02f, 0.07f},
         {ScannerLayout::GunPitch, 0, 0});

    auto& scanner = station.AddComponent<BarcodeScanner>();
    scanner.scannerGun = BuildGun(t);
    station.SetActive(false);
    objects.barcodeScanner = scanner;

    // The gun's place once the station has slid in, for the hints that point at it.
    SceneObject& marker = engine::CreateObject("Scanner Gun Rest");
    // The marker is not a child of the station: it must stay put while the station slides and be
    // usable while the station is inactive. It shares the station's x and y but takes the
    // counter's z, the place where the slide ends.
    marker.GetTransform().SetPosition(
        Vector3{LevelLayout::ScannerRest.x, LevelLayout::ScannerRest.y, BarcodeScanner::CounterZ} +
        Vector3{ScannerLayout::GunRestX, ScannerLayout::GunRestY, ScannerLayout::GunRestZ});
    objects.scannerGunRest = marker;
}

// The rush hour's price label: a white card with the price, standing by the product.
void BuildPriceTagWithLabel(LevelSceneObjects& objects) {
    SceneObject& root = Group("Rush Hour Price Tag", nullptr);
    root.GetTransform().SetPosition(LevelLayout::ProductSpot + Vector3{0.02f, 0, -0.3f});
    Part("Card", root.GetTransform(), Mesh::RoundedSlab({0.16f, 0.006f, 0.08f}, 0.012f), Color::White(),
         {0, 0.04f, 0}, {1, 1, 1}, {-60, 0, 0});
    // The card is pitched by −60 and the text by 30 degrees, 90 apart, so the text lies parallel
    // to the card's upper face. The offset from the card's centre keeps it about 0.009 out, beyond
    // the half thickness of 0.003.
    SceneObject& label = Group("Label", &root.GetTransform(), {0, 0.045f, -0.008f});
    label.GetTransform().SetLocalEulerAngles({30, 0, 0});
    auto& text = label.AddComponent<engine::TextMesh>();
    text.characterSize = 0.04f;
    text.color = Color::FromHex("#2B3440");
    text.fontStyle = engine::FontStyle::Bold;
    text.sortingOrder = 1;
    auto& tag = root.AddComponent<PriceTagWithLabel>();
    tag.Label = text;
    root.SetActive(false);
    objects.priceTagWithLabel = tag;
}

// [SECTION] Scale station

const Color kWicker = Color::FromHex("#C98F5A");
const Color kWickerDark = Color::FromHex("#A8703F");
const Color kScaleBody = Color::FromHex("#EEF1F5");
const Color kSteel = Color::FromHex("#B8C0CA");
const Color kPaperBag = Color::FromHex("#C8A27A");

// Nine markers in a 3 × 3 grid at height `y` under `parent`.
std::vector<engine::Ref<SceneObject>> Places(Transform& parent, float y) {
    // Filled row by row, beginning with the row nearest the player: index = row × 3 + column, so 0
    // is the near left place and 4 the middle.
    std::vector<engine::Ref<SceneObject>> places;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            places.emplace_back(Group("Place", &parent,
                                      {ScaleLayout::PlaceSpacing * static_cast<float>(column - 1), y,
                                       ScaleLayout::PlaceSpacing * static_cast<float>(row - 1)}));
    return places;
}

FruitBasket& BuildBasket(Transform& station) {
    SceneObject& root =
        Group("Fruit Basket", &station, {ScaleLayout::BasketX, kCounterTopY, FruitBasket::RestZ});
    Transform& t = root.GetTransform();
    const float w = 0.34f, h = 0.08f;
    Part("Bottom", t, Mesh::Box(), kWickerDark, {0, 0.005f, 0}, {w, 0.01f, w});
    // Sides 0 and 1 run along X at the near and far edge, sides 2 and 3 along Z at the left and
    // right. For side 2, `along` is −0.17, `across` is 0 and the size is 0.016 × 0.08 × 0.34.
    for (int side = 0; side < 4; ++side) {
        const float along = side < 2 ? 0 : (side == 2 ? -w / 2 : w / 2);
        const float across = side < 2 ? (side == 0 ? -w / 2 : w / 2) : 0;
        const Vector3 size = side < 2 ? Vector3{w, h, 0.016f} : Vector3{0.016f, h, w};
        Part("Side", t, Mesh::Box(), kWicker, {along, h / 2, across}, size);
        // Two percent larger than the wall, so the band lies just outside its faces; at equal size
        // the two surfaces would coincide and flicker.
        Part("Weave", t, Mesh::Box(), kWickerDark, {along, h * 0.55f, across},
             Vector3{size.x * 1.02f, 0.012f, size.z * 1.02f});
    }
    auto& basket = root.AddComponent<FruitBasket>();
    // The floor's upper face is at 0.01 and a piece is about 0.08 high and centred on its origin,
    // so 0.05 lets it rest on the floor.
    basket.positions = Places(t, 0.05f);
    // Places returns nine markers whatever this constant says, so changing the count stops the
    // build here until the grid follows.
    static_assert(kBasketPieceCount == 9, "the basket's places are a 3 x 3 grid");
    return basket;
}

ScaleMachine& BuildScale(Transform& station) {
    SceneObject& root =
        Group("Scale Machine", &station, {ScaleLayout::ScaleX, kCounterTopY, ScaleLayout::StationZ});
    Transform& t = root.GetTransform();
    Part("Base", t, Mesh::RoundedSlab({0.32f, 0.06f, 0.3f}, 0.03f), kScaleBody, {0, 0.03f, 0}, {1, 1, 1});
    Part("Plate", t, Mesh::RoundedSlab({0.3f, 0.012f, 0.28f}, 0.02f), kSteel, {0, 0.068f, 0}, {1, 1, 1});
    // The display on the player's side, leaning back toward the counter view.
    SceneObject& display = Group("Display", &t, {0, 0.05f, -0.17f});
    // The display's 60 degrees and the screen's own −90 add up to −30, which turns the slab's
    // upper face the way the text looks. Screen and text share this parent, so the angle can be
    // changed in one place.
    display.GetTransform().SetLocalEulerAngles({60, 0, 0});
    SceneObject& screen =
        Part("Screen", display.GetTransform(), Mesh::RoundedSlab({0.22f, 0.01f, 0.07f}, 0.012f),
             Color::FromHex("#FFD166"), {}, {1, 1, 1}, {-90, 0, 0});
    SceneObject& label = Group("WeightText", &display.GetTransform(), {0, 0, -0.008f});
    auto& text = label.AddComponent<engine::TextMesh>();
    text.characterSize = 0.045f;
    text.color = Color::FromHex("#26324A");
    text.fontStyle = engine::FontStyle::Bold;
    text.sortingOrder = 1;

    auto& scale = root.AddComponent<ScaleMachine>();
    // The plate's top is at 0.074; about half a piece more, 0.04, gives the height at which
    // produce rests on it.
    scale.positions = Places(t, 0.115f);
    scale.weightText = text;
    scale.screenMesh = *screen.GetComponent<engine::MeshRenderer>();
    // The yellow repeats the colour the screen is built with; the three differ in hue alone and
    // share the same weak glow.
    scale.yellowMat = Glowing(Color::FromHex("#FFD166"), 0.25f);
    scale.redMat = Glowing(Color::FromHex("#FF6B5E"), 0.25f);
    scale.greenMat = Glowing(Color::FromHex("#3DDC84"), 0.25f);
    return scale;
}

// A paper bag at the product's place, a little smaller than the produce bag's product body, so that once
// the product stands there it reads as one bag with its price tag and the produce peeking out on top.
FruitBag& BuildBag(Transform& station, Vector3 productSpot) {
    // `productSpot` is a world position used here as a local one. That holds because the station
    // is created without a position of its own; moving the station would shift the bag away from
    // the product.
    SceneObject& root = Group("Fruit Bag", &station, productSpot);
    Transform& t = root.GetTransform();
    Part("Paper", t, Mesh::Box(), kPaperBag, {0, 0.125f, 0}, {0.21f, 0.25f, 0.13f});
    Part("Fold", t, Mesh::Box(), scene_parts::Darker(kPaperBag, 0.12f), {0, 0.255f, 0},
         {0.215f, 0.02f, 0.135f});
    auto& bag = root.AddComponent<FruitBag>();
    // The places lie just above the paper's top at 0.25, so the lower part of a piece is hidden in
    // the bag and the rest shows. Their differing heights and depths make the pile look loose.
    for (const Vector3& place :
         {Vector3{-0.05f, 0.27f, 0.01f}, Vector3{0.04f, 0.275f, -0.01f}, Vector3{0, 0.285f, 0.03f}}) {
        SceneObject& marker = Group("Place", &t, place);
        bag.positions.emplace_back(marker);
    }
    // Switched off by itself, so turning the station on does not bring the bag with it.
    root.SetActive(false);
    return bag;
}

void BuildScaleStation(LevelSceneObjects& objects) {
    SceneObject& station = engine::CreateObject("Scale Feature Set");
    auto& feature = station.AddComponent<ScaleFeatureSet>();
    feature.fruitBasket = BuildBasket(station.GetTransform());
    feature.scaleMachine = BuildScale(station.GetTransform());
    // The spot in the scene wins over the layout's constant, so the bag follows a product place
    // that was moved.
    const Vector3 spot =
        objects.productSpot ? objects.productSpot->GetTransform().Position() : LevelLayout::ProductSpot;
    feature.fruitBag = BuildBag(station.GetTransform(), spot);
    // The templates are added in the order of the enum, so the one at index i builds the FruitType
    // numbered i. The type is captured by value because the loop variable is gone when the factory
    // runs.
    for (int i = 0; i < kFruitTypeCount; ++i) {
        const auto type = static_cast<FruitType>(i);
        feature.fruitTemplates.push_back(
            [type](Transform& parent) -> SceneObject& { return BuildProduceLook(type, parent); });
    }
    // Comes last, once the basket, scale, bag and templates are all in place.
    station.SetActive(false);
    objects.scaleFeature = feature;
}

} // namespace

// The three builders don't read each other's results, so their order is free.
void BuildProductChecks(LevelSceneObjects& objects) {
    BuildBarcodeScanner(objects);
    BuildPriceTagWithLabel(objects);
    BuildScaleStation(objects);
}
