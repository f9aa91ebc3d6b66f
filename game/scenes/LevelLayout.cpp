// Building the store floor of the level scene.
//
// [SECTION] Palette and small builders
// [SECTION] Products
// [SECTION] Store interiors
// [SECTION] Counter and sale spots
// [SECTION] Speech bubble
// [SECTION] The floor
#include "game/scenes/LevelLayout.h"

#include "game/config/RemoteConfigAPI.h"
#include "game/money/CustomerPaymentArea.h"
#include "game/money/Denominations.h"
#include "game/money/MoneySpawner.h"
#include "game/scenes/LevelSceneObjects.h"
#include "game/scenes/MoneyPrefab.h"
#include "game/scenes/ProducePrefab.h"
#include "game/scenes/SceneParts.h"
#include "game/scenes/stores/StoreInterior.h"
#include "game/scenes/stores/Stores.h"
#include "game/store/ExtraPeopleSpawner.h"
#include "game/store/MapController.h"
#include "game/store/Product.h"
#include "game/store/ProductAlarm.h"
#include "game/store/SpawnPoint.h"
#include "game/store/SpeechBubble.h"
#include "platform/engine/World.h"
#include "platform/render/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

using engine::Color;
using engine::Material;
using engine::Mesh;
using engine::MeshHandle;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;
using scene_parts::Block;
using scene_parts::Group;
using scene_parts::Lighter;
using scene_parts::Part;
using scene_parts::ShapeMesh;
using scene_parts::ShapeScale;

namespace {

// [SECTION] Palette and small builders

const Color kWoodDark = Color::FromHex("#A8703F");
const Color kCounterTop = Color::FromHex("#FFE3C2");
const Color kCounterFront = Color::FromHex("#FF8C69");
const Color kCounterStripe = Color::FromHex("#FFD166");
const Color kBelt = Color::FromHex("#4A4F57");

// [SECTION] Products

// A texture of a security tag's face: a grey disc with a red centre.
engine::TextureHandle SecurityTagTexture() {
    static engine::TextureHandle texture = [] {
        constexpr int n = 32;
        std::vector<std::uint8_t> rgba(n * n * 4, 0);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float dx = (x + 0.5f) / n - 0.5f, dy = (y + 0.5f) / n - 0.5f;
                const float r = std::sqrt(dx * dx + dy * dy);
                std::uint8_t* p = &rgba[static_cast<std::size_t>((y * n + x) * 4)];
                if (r > 0.5f)
                    continue;
                const bool centre = r < 0.18f;
                p[0] = centre ? 230 : 200;
                p[1] = centre ? 60 : 205;
                p[2] = centre ? 60 : 212;
                p[3] = 255;
            }
        return std::shared_ptr<const engine::Texture>(engine::Texture::Create(n, n, rgba));
    }();
    return texture;
}

} // namespace

SceneObject& BuildProductLook(const ProductTemplate& product, Transform& parent) {
    SceneObject& root = Group("Product " + product.name, &parent);
    const Vector3 size = product.size;
    Part("Body", root.GetTransform(), ShapeMesh(product.shape), product.mainColor, {0, size.y / 2, 0},
         ShapeScale(product.shape, size));
    Part("Band", root.GetTransform(), ShapeMesh(product.shape), product.accentColor, {0, size.y * 0.6f, 0},
         Vector3{size.x * 1.03f, std::max(size.y * 0.16f, 0.01f), size.z * 1.03f});

    // The price tag stands in front of the product, leaning back toward the player.
    const float front = -size.z / 2 - 0.05f;
    SceneObject& tag =
        Part("PriceTAG", root.GetTransform(), Mesh::RoundedSlab({0.12f, 0.006f, 0.065f}, 0.01f),
             Color::White(), {0, 0.035f, front}, {1, 1, 1}, {-60, 0, 0});
    auto& tagBox = tag.AddComponent<engine::BoxCollider>();
    tagBox.size = {0.12f, 0.02f, 0.065f};
    SceneObject& price = Group("Price", &root.GetTransform(), {0, 0.04f, front - 0.006f});
    price.GetTransform().SetLocalEulerAngles({30, 0, 0});
    SceneObject& label = Group("PriceText", &price.GetTransform());
    auto& text = label.AddComponent<engine::TextMesh>();
    text.characterSize = 0.032f;
    text.color = Color::FromHex("#2B3440");
    text.fontStyle = engine::FontStyle::Bold;
    // The tag's stripe leans over the text's top edge in the counter view; the price stays readable above it.
    text.sortingOrder = 1;
    Part("Stripe", root.GetTransform(), Mesh::Box(), kCounterFront, {0, 0.066f, front + 0.018f},
         {0.12f, 0.012f, 0.004f}, {30, 0, 0});

    // The security tag clipped to the product's side, with a sparkle; shown on tag levels only.
    SceneObject& alarm =
        Group("SecurityTag", &root.GetTransform(), {size.x / 2 + 0.012f, size.y * 0.45f, -0.01f});
    alarm.AddComponent<ProductAlarm>();
    alarm.SetLayer(scene_layers::kProductAlarm);
    auto& alarmBox = alarm.AddComponent<engine::BoxCollider>();
    alarmBox.size = {0.09f, 0.09f, 0.09f};
    engine::SceneObject& disc = Part("Face", alarm.GetTransform(), Mesh::Cylinder(18), Color::White(), {},
                                     {0.06f, 0.02f, 0.06f}, {0, 0, 90});
    disc.GetComponent<engine::MeshRenderer>()->material.texture = SecurityTagTexture();
    auto& sparkle = alarm.AddComponent<engine::ParticleBurst>();
    sparkle.colors = {Color::FromHex("#FF3B3B"), Color::FromHex("#FFD166")};
    sparkle.count = 12;
    sparkle.sizeMin = 0.008f;
    sparkle.sizeMax = 0.016f;
    sparkle.speedMin = 0.2f;
    sparkle.speedMax = 0.5f;
    alarm.SetActive(false);
    return root;
}

namespace {

// [SECTION] Store interiors

// Where idle shoppers browse, in scene order; the first points are used at the lowest store levels. The first
// store has its own points; every other store shares the second set, which its furniture leaves free.
struct ShopperPoint {
    Vector3 position;
    int minAngle, maxAngle;
};
constexpr std::array<ShopperPoint, 8> kStore1Points = {{{{-1.3f, 0, 3.0f}, -20, 20},
                                                        {{1.1f, 0, 2.9f}, -20, 20},
                                                        {{-2.2f, 0, 1.9f}, 240, 300},
                                                        {{2.1f, 0, 1.0f}, 60, 120},
                                                        {{0.2f, 0, 3.1f}, -25, 25},
                                                        {{-1.8f, 0, 1.0f}, 200, 250},
                                                        {{1.7f, 0, 2.9f}, 20, 60},
                                                        {{-0.45f, 0, 2.9f}, 150, 210}}};
constexpr std::array<ShopperPoint, 8> kStore2Points = {{{{-1.7f, 0, 2.9f}, -20, 20},
                                                        {{1.3f, 0, 3.0f}, -20, 20},
                                                        {{-1.2f, 0, 1.4f}, -15, 15},
                                                        {{2.3f, 0, 1.5f}, 60, 120},
                                                        {{0.4f, 0, 2.6f}, -30, 30},
                                                        {{-2.3f, 0, 1.3f}, 230, 300},
                                                        {{1.0f, 0, 1.0f}, 120, 200},
                                                        {{-0.4f, 0, 3.1f}, -20, 20}}};

// The points stay in sight whichever store is shown, so they hang off the floor, not off a store.
void BuildShopperPoints(Transform& parent, const std::array<ShopperPoint, 8>& points, const char* name,
                        std::vector<engine::Ref<SpawnPoint>>& into) {
    SceneObject& root = Group(name, &parent);
    for (const ShopperPoint& shopper : points) {
        SceneObject& point = Group("Point", &root.GetTransform(), shopper.position);
        auto& marker = point.AddComponent<SpawnPoint>();
        marker.MinAngle = shopper.minAngle;
        marker.MaxAngle = shopper.maxAngle;
        into.emplace_back(marker);
    }
}

void BuildStores(LevelSceneObjects& objects, const std::vector<ProductTemplate>& products) {
    // Only the store the saved upgrade level shows is built with the scene (five hidden ones cost a fifth
    // of a level's build and teardown); the unlocker builds another the first time it shows it.
    objects.stores.resize(kStoreBuilders.size());
    objects.storeUnlocks.resize(kStoreBuilders.size());
    const auto shown =
        static_cast<std::size_t>(LevelObjectUnlocker::SavedStoreIndex(LevelLayout::StoreCount));
    if (shown >= kStoreBuilders.size())
        return;
    LevelObjectUnlocker::BuiltStore built =
        BuildStoreInterior(objects.storeRoot->GetTransform(), shown, products);
    objects.stores[shown] = built.store;
    objects.storeUnlocks[shown] = std::move(built.look);
}

// [SECTION] Counter and sale spots

SceneObject& Marker(const std::string& name, Transform& parent, Vector3 position) {
    SceneObject& marker = Group(name, &parent);
    marker.GetTransform().SetPosition(position);
    return marker;
}

void BuildCounter(LevelSceneObjects& objects, Transform& parent) {
    SceneObject& counter = Group("Counter", &parent);
    objects.counter = counter;
    Transform& t = counter.GetTransform();
    const float top = kCounterTopY;
    // The body in two pieces, front (the player's side) and back, so depth sorting stays simple.
    Block("Body Near", t, kCounterFront, {0, 0, -1.9f}, {1.6f, top - 0.05f, 1.1f});
    Block("Body Far", t, kCounterFront, {0, 0, -0.9f}, {1.6f, top - 0.05f, 0.9f});
    Block("Stripe", t, kCounterStripe, {0, top - 0.35f, -0.44f}, {1.62f, 0.08f, 0.02f});
    Block("Kick", t, kWoodDark, {0, 0, -0.46f}, {1.55f, 0.12f, 0.04f});
    Block("Top Near", t, kCounterTop, {0, top - 0.05f, -1.9f}, {1.7f, 0.05f, 1.12f});
    Block("Top Far", t, kCounterTop, {0, top - 0.05f, -0.9f}, {1.7f, 0.05f, 0.92f});
    // The conveyor the customer's goods arrive on: a rubber belt with ribs between steel rails, and the
    // roller it turns round at the customer's end.
    Block("Belt", t, kBelt, {-0.42f, top, -0.75f}, {0.62f, 0.012f, 0.5f});
    for (int i = 0; i < 4; ++i)
        Block("Belt Line", t, Color::FromHex("#6B727C"), {-0.42f, top + 0.012f, -0.95f + 0.13f * i},
              {0.6f, 0.002f, 0.02f});
    for (float side : {-1.0f, 1.0f})
        Block("Belt Rail", t, Color::FromHex("#C9CED6"), {-0.42f + side * 0.325f, top + 0.01f, -0.75f},
              {0.03f, 0.03f, 0.52f});
    Part("Belt Roller", t, Mesh::Cylinder(), Color::FromHex("#9AA1AB"), {-0.42f, top + 0.006f, -0.49f},
         {0.035f, 0.62f, 0.035f}, {0, 0, 90});
    // The payment tray where the customer pays: a mat set in a rim.
    Part("Cash Tray", t, Mesh::RoundedSlab({0.68f, 0.012f, 0.42f}, 0.07f), Color::FromHex("#3E8E78"),
         {0.18f, top - 0.001f, -0.98f}, {1, 1, 1});
    Part("Cash Mat", t, Mesh::RoundedSlab({0.62f, 0.006f, 0.36f}, 0.05f), Color::FromHex("#8FD3C1"),
         {0.18f, top + 0.003f, -0.98f}, {1, 1, 1});

    objects.drawerSpot = Marker("Drawer Spot", t, LevelLayout::DrawerSpot);
    objects.productSpot = Marker("Product Spot", t, LevelLayout::ProductSpot);
    objects.posMachineCounter = Marker("Card Terminal Counter", t, LevelLayout::PosMachineCounter);
    objects.posMachineRest = Marker("Card Terminal Rest", t, LevelLayout::PosMachineRest);
    objects.scannerCounter = Marker("Scanner Counter", t, LevelLayout::ScannerCounter);
    objects.scannerRest = Marker("Scanner Rest", t, LevelLayout::ScannerRest);
}

void BuildPaymentArea(LevelSceneObjects& objects, Transform& parent) {
    SceneObject& object = Marker("Customer Payment Area", parent, LevelLayout::PaymentArea);
    object.SetLayer(scene_layers::kIgnoreRaycast);
    auto& area = object.AddComponent<CustomerPaymentArea>();
    // A seat holds a fan of coins of one value along z (see CustomerPaymentArea), whichever value it is.
    float widest = 0;
    for (int i = 0; i < Denominations::Count; ++i)
        if (Denominations::IsCoin(Denominations::At(i)))
            widest = std::max(widest, MoneyPieceSize(Denominations::At(i)).x);
    const float pitchX = widest + LevelLayout::CoinSeatGap;
    const float pitchZ = widest +
                         (CustomerPaymentArea::CoinsPerRow - 1) * CustomerPaymentArea::CoinRowSpacing +
                         LevelLayout::CoinSeatGap;
    for (int i = 0; i < CustomerPaymentArea::MaxCoinSeats; ++i) {
        const int column = i % LevelLayout::CoinSeatsPerRow, row = i / LevelLayout::CoinSeatsPerRow;
        const Vector3 seat = LevelLayout::CoinSeatsCorner +
                             Vector3{widest / 2 + pitchX * column, 0, widest / 2 + pitchZ * row};
        area.coinPositions.emplace_back(
            Marker("Coin Seat " + std::to_string(i + 1), object.GetTransform(), seat));
    }
    area.cashPosition = Marker("Cash Position", object.GetTransform(), LevelLayout::CashPosition);
    auto& tap = object.AddComponent<engine::BoxCollider>();
    tap.center = {0, 0.02f, 0};
    tap.size = {0.7f, 0.06f, 0.42f};
    area.tapArea = tap;
    SceneObject& mark =
        Marker("Crossmark", object.GetTransform(), LevelLayout::PaymentArea + Vector3{0, 0.12f, 0});
    mark.GetTransform().SetLocalEulerAngles({45, 0, 0});
    auto& cross = mark.AddComponent<engine::TextMesh>();
    cross.text = "X";
    cross.fontStyle = engine::FontStyle::Bold;
    cross.characterSize = 0.16f;
    cross.color = Color::FromHex("#FF3B3B");
    area.crossmark = cross;
    objects.customerPaymentArea = area;
}

// [SECTION] Speech bubble

// A 64 × 64 picture of a fruit or vegetable: its body, a highlight and a leaf or sprout.
engine::TextureHandle FruitIcon(FruitType type) {
    // Width and height of the body, 0–1 of the picture; the colours are the produce's own.
    struct Look {
        float width, height;
    };
    static const Look looks[kFruitTypeCount] = {
        {0.72f, 0.68f}, // green apple
        {0.62f, 0.74f}, // kiwi
        {0.78f, 0.58f}, // lemon
        {0.62f, 0.78f}, // mango
        {0.72f, 0.66f}, // onion
        {0.74f, 0.72f}, // orange
        {0.58f, 0.78f}, // pear
        {0.8f, 0.56f},  // potato
        {0.72f, 0.68f}, // red apple
        {0.76f, 0.64f}, // tomato
    };
    static std::array<engine::TextureHandle, kFruitTypeCount> cache;
    const auto index = static_cast<std::size_t>(type);
    if (cache[index])
        return cache[index];
    const Look& look = looks[index];
    const ProduceColours& colours = ProduceColoursOf(type);
    constexpr int n = 64;
    std::vector<std::uint8_t> rgba(n * n * 4, 0);
    auto put = [&](int x, int y, Color c) {
        std::uint8_t* p = &rgba[static_cast<std::size_t>((y * n + x) * 4)];
        p[0] = static_cast<std::uint8_t>(c.r * 255);
        p[1] = static_cast<std::uint8_t>(c.g * 255);
        p[2] = static_cast<std::uint8_t>(c.b * 255);
        p[3] = 255;
    };
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float u = (x + 0.5f) / n - 0.5f, v = (y + 0.5f) / n - 0.56f;
            const float body =
                (u * u) / (look.width * look.width / 4) + (v * v) / (look.height * look.height / 4);
            const float lu = u - 0.1f, lv = (y + 0.5f) / n - 0.16f;
            const float leaf = (lu * lu) / 0.012f + (lv * lv) / 0.003f;
            if (body <= 1) {
                const float shade = 1.0f - 0.25f * std::clamp(u + v + 0.2f, 0.0f, 1.0f);
                Color c{colours.body.r * shade, colours.body.g * shade, colours.body.b * shade, 1};
                const float hu = u + 0.14f, hv = v + 0.12f;
                if (hu * hu + hv * hv < 0.006f)
                    c = Lighter(c, 0.6f);
                put(x, y, c);
            } else if (leaf <= 1) {
                put(x, y, colours.top);
            }
        }
    cache[index] = engine::Texture::Create(n, n, rgba);
    return cache[index];
}

void BuildSpeechBubble(LevelSceneObjects& objects, Transform& parent) {
    // Bubble units: 1 unit is 1.2 mm, so the 300-unit bubble is 36 cm wide over the customer.
    SceneObject& root = Marker("Speech Bubble", parent, LevelLayout::SpeechBubble);
    root.GetTransform().SetLocalEulerAngles({30, 0, 0});
    root.GetTransform().SetLocalScale({0.0012f, 0.0012f, 0.0012f});
    auto& bubble = root.AddComponent<SpeechBubble>();
    Transform& t = root.GetTransform();

    SceneObject& background = Group("Background", &t, {0, 0, 2});
    Part("Fill", background.GetTransform(), Mesh::RoundedSlab({300, 10, 170}, 60), Color::White(), {},
         {1, 1, 1}, {-90, 0, 0});
    Part("Tail", background.GetTransform(), Mesh::Box(), Color::White(), {-95, -88, 0}, {44, 44, 10},
         {0, 0, 45});
    bubble.imageRect = background;

    SceneObject& fruit = Group("Fruit", &t, {0, 0, -8});
    bubble.fruitNode = fruit;
    SceneObject& icon =
        Part("Icon", fruit.GetTransform(), Mesh::Quad(), Color::White(), {-70, 0, 0}, {110, 110, 1});
    auto& iconRenderer = *icon.GetComponent<engine::MeshRenderer>();
    iconRenderer.material.shading = engine::Shading::Unlit;
    bubble.iconImage = iconRenderer;
    for (int i = 0; i < kFruitTypeCount; ++i)
        bubble.iconSprites.push_back(
            Material::Textured(FruitIcon(static_cast<FruitType>(i)), Color::White(), engine::Shading::Unlit));
    iconRenderer.material = bubble.iconSprites.front();
    SceneObject& weight = Group("Weight", &fruit.GetTransform(), {60, 0, 0});
    auto& weightText = weight.AddComponent<engine::TextMesh>();
    weightText.characterSize = 64;
    weightText.fontStyle = engine::FontStyle::Bold;
    weightText.color = Color::FromHex("#2B3440");
    bubble.text = weightText;

    SceneObject& theft = Group("Theft", &t, {0, 0, -8});
    bubble.theftNode = theft;
    SceneObject& demand = Group("Demand", &theft.GetTransform());
    auto& demandText = demand.AddComponent<engine::TextMesh>();
    demandText.characterSize = 80;
    demandText.fontStyle = engine::FontStyle::Bold;
    demandText.color = Color::FromHex("#E63946");
    bubble.moneyText = demandText;
    theft.SetActive(false);

    root.SetActive(false);
    objects.speechBubble = bubble;
}

} // namespace

// [SECTION] The floor

void BuildLevelLayout(LevelSceneObjects& objects) {
    engine::SceneLighting& light = engine::Renderer::Lighting();
    light.direction = Vector3{0.35f, -1.0f, 0.45f}.Normalized();
    light.intensity = 0.55f;
    light.ambient = {0.62f, 0.6f, 0.58f, 1};

    SceneObject& cameraObject = engine::CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetPosition(LevelLayout::CameraPosition);
    cameraObject.GetTransform().SetEulerAngles({objects.initialRotationX, 0, 0});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.fieldOfView = LevelLayout::CameraFieldOfView;
    camera.nearClipPlane = 0.05f;
    camera.farClipPlane = 60;
    camera.backgroundColor = Color::FromHex("#FFF3E2");
    objects.camera = camera;
    // The fruit mini-game's view.
    SceneObject& fruitView = engine::CreateObject("Fruit Mechanic Camera Target");
    // It faces the mini-game's gauge from the player's side, 30° down, so its needle (turning about
    // world Z) is seen face on (see FruitMechanicPrefab.cpp).
    fruitView.GetTransform().SetPosition({-0.05f, kCounterTopY + 1.8f, -3.64f});
    fruitView.GetTransform().SetEulerAngles({30, 0, 0});
    objects.fruitMechanicCameraTarget = fruitView;

    SceneObject& root = engine::CreateObject("Store Floor");
    objects.storeRoot = root;
    BuildCounter(objects, root.GetTransform());
    BuildPaymentArea(objects, root.GetTransform());
    BuildSpeechBubble(objects, root.GetTransform());

    // The map and the money spawner share an object (the map finds the spawner on it).
    SceneObject& mapObject = engine::CreateObject("Map Controller");
    objects.moneySpawner = mapObject.AddComponent<MoneySpawner>();
    auto& map = mapObject.AddComponent<MapController>();
    const ProductCatalogue catalogue = ProductCatalogue::LoadShipped();
    map.scaleProductTemplate = catalogue.ScaleProduct();
    map.productFactory = [](const ProductTemplate& product, Transform& parent) -> SceneObject& {
        return BuildProductLook(product, parent);
    };
    map.productSpot = objects.productSpot;
    SceneObject& cardSlot = Marker("Card Slot", objects.posMachineCounter->GetTransform(),
                                   LevelLayout::PosMachineCounter + Vector3{0, 0.06f, 0.04f});
    map.creditCardTarget = cardSlot;
    objects.mapController = map;

    SceneObject& shoppersObject = engine::CreateObject("Extra People Spawner");
    auto& shoppers = shoppersObject.AddComponent<ExtraPeopleSpawner>();
    shoppers.TotalSpawn = LevelLayout::TotalShoppers;
    objects.extraPeopleSpawner = shoppers;

    BuildShopperPoints(root.GetTransform(), kStore1Points, "Shopper Points Store 1",
                       shoppers.SpawnPointsStore1);
    BuildShopperPoints(root.GetTransform(), kStore2Points, "Shopper Points Store 2",
                       shoppers.SpawnPointsStore2);
    BuildStores(objects, catalogue.Products());
}
