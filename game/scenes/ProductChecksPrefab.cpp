// Building the scanner station and the rush hour's price label.
#include "game/scenes/ProductChecksPrefab.h"

#include "game/scenes/LevelLayout.h"
#include "game/scenes/LevelSceneObjects.h"
#include "game/scenes/SceneParts.h"
#include "game/store/BarcodeScanner.h"
#include "game/store/PriceTagWithLabel.h"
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

const Color kGunBody = Color::FromHex("#3A3F47");
const Color kGunPanel = Color::FromHex("#5B616B");
const Color kGunAccent = Color::FromHex("#FFD166");
const Color kStand = Color::FromHex("#4A4F57");
const Color kWindow = Color::FromHex("#FF4B4B");
const Color kLedOff = Color::FromHex("#9AA0A8");
const Color kLedOn = Color::FromHex("#3DDC84");
const Color kLedDone = Color::FromHex("#4CB5F5");

Material Glowing(Color color, float glow) {
    Material m = Material::Colored(color, engine::Shading::Unlit);
    m.emission = Color{color.r * glow, color.g * glow, color.b * glow, 1};
    return m;
}

// The hand scanner in its own space: the nose along +z, the handle below, five lights on top from the
// handle toward the nose; its trigger box is the beam out of the nose.
ScannerGun& BuildGun(Transform& station) {
    SceneObject& root = Group("ScannerGun", &station,
                              {ScannerLayout::GunRestX, ScannerLayout::GunRestY, ScannerLayout::GunRestZ});
    root.GetTransform().SetLocalEulerAngles({ScannerLayout::GunPitch, 0, 0});
    root.SetTag("Scanner");
    // Rays pass the beam: the gun is grabbed by its grip below.
    root.SetLayer(scene_layers::kIgnoreRaycast);
    Transform& t = root.GetTransform();

    Part("Body", t, Mesh::RoundedSlab({0.1f, 0.09f, 0.2f}, 0.025f), kGunBody, {0, 0, -0.03f}, {1, 1, 1});
    Part("Panel", t, Mesh::Box(), kGunPanel, {0, 0.046f, -0.04f}, {0.07f, 0.006f, 0.15f});
    Part("Handle", t, Mesh::RoundedSlab({0.055f, 0.16f, 0.06f}, 0.02f), kGunBody, {0, -0.1f, -0.09f},
         {1, 1, 1}, {-18, 0, 0});
    Part("Trigger", t, Mesh::Box(), kGunAccent, {0, -0.06f, -0.045f}, {0.02f, 0.04f, 0.02f});
    Part("Window", t, Mesh::Box(), kWindow, {0, 0, 0.072f}, {0.085f, 0.07f, 0.006f})
        .GetComponent<engine::MeshRenderer>()
        ->material = Glowing(kWindow, 0.6f);

    auto& gun = root.AddComponent<ScannerGun>();
    gun.ledOffMaterial = Material::Colored(kLedOff);
    gun.ledOnMaterial = Glowing(kLedOn, 0.7f);
    gun.ledAllCompletedMaterial = Glowing(kLedDone, 0.7f);
    for (int i = 0; i < ScannerLayout::LightCount; ++i) {
        SceneObject& led = Part("Light " + std::to_string(i + 1), t, Mesh::Box(), kLedOff,
                                {0, 0.052f, -0.095f + 0.026f * i}, {0.016f, 0.008f, 0.016f});
        gun.progressLeds.emplace_back(*led.GetComponent<engine::MeshRenderer>());
    }

    // What a finger grabs: a roomy box around body and handle, on the default layer.
    SceneObject& grip = Group("Grip", &t);
    auto& gripBox = grip.AddComponent<engine::BoxCollider>();
    gripBox.center = {0, -0.04f, -0.04f};
    gripBox.size = {0.18f, 0.3f, 0.3f};

    const float beamStart = 0.075f;
    auto& beam = root.AddComponent<engine::BoxCollider>();
    beam.isTrigger = true;
    beam.center = {0, 0, beamStart + ScannerLayout::BeamLength / 2};
    beam.size = {ScannerLayout::BeamWidth, ScannerLayout::BeamWidth, ScannerLayout::BeamLength};
    // The beam shows while the gun is held: a thin red fan out of the window.
    SceneObject& light = Part("Beam", t, Mesh::Box(), kWindow, beam.center,
                              {ScannerLayout::BeamWidth * 0.8f, 0.004f, ScannerLayout::BeamLength});
    auto& lightRenderer = *light.GetComponent<engine::MeshRenderer>();
    lightRenderer.material = Glowing(kWindow, 0.5f);
    lightRenderer.material.color = kWindow.WithAlpha(0.35f);
    lightRenderer.material.cull = engine::CullMode::None;
    light.SetActive(false);
    gun.heldLook = light;
    return gun;
}

void BuildBarcodeScanner(LevelSceneObjects& objects) {
    SceneObject& station = engine::CreateObject("Barcode Scanner");
    station.GetTransform().SetPosition(LevelLayout::ScannerRest);
    Transform& t = station.GetTransform();
    const Vector3 rest{ScannerLayout::GunRestX, 0, ScannerLayout::GunRestZ};
    // The stand: a foot on the counter, a post, and a cradle the gun lies in.
    Part("Foot", t, Mesh::RoundedSlab({0.2f, 0.02f, 0.16f}, 0.04f), kStand, rest + Vector3{0, 0.01f, -0.02f},
         {1, 1, 1});
    Part("Post", t, Mesh::Cylinder(12), kStand, rest + Vector3{0, 0.06f, -0.05f}, {0.03f, 0.1f, 0.03f});
    Part("Cradle", t, Mesh::Box(), kGunPanel, rest + Vector3{0, 0.105f, -0.06f}, {0.09f, 0.02f, 0.07f},
         {ScannerLayout::GunPitch, 0, 0});

    auto& scanner = station.AddComponent<BarcodeScanner>();
    scanner.scannerGun = BuildGun(t);
    station.SetActive(false);
    objects.barcodeScanner = scanner;

    // The gun's place once the station has slid in, for the hints that point at it.
    SceneObject& marker = engine::CreateObject("Scanner Gun Rest");
    marker.GetTransform().SetPosition(
        Vector3{LevelLayout::ScannerRest.x, LevelLayout::ScannerRest.y, BarcodeScanner::CounterZ} +
        Vector3{ScannerLayout::GunRestX, ScannerLayout::GunRestY, ScannerLayout::GunRestZ});
    objects.scannerGunRest = marker;
}

// The rush hour's price label: a white card with the price, standing by the product.
void BuildPriceTagWithLabel(LevelSceneObjects& objects) {
    SceneObject& root = Group("Rush Hour Price Tag", nullptr);
    root.GetTransform().SetPosition(LevelLayout::ProductSpot + Vector3{0.2f, 0, -0.12f});
    Part("Card", root.GetTransform(), Mesh::RoundedSlab({0.16f, 0.006f, 0.08f}, 0.012f), Color::White(),
         {0, 0.04f, 0}, {1, 1, 1}, {-60, 0, 0});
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

} // namespace

void BuildProductChecks(LevelSceneObjects& objects) {
    BuildBarcodeScanner(objects);
    BuildPriceTagWithLabel(objects);
}
