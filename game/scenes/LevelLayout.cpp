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
#include "game/money/MoneySpawner.h"
#include "game/scenes/LevelSceneObjects.h"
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

namespace {

// [SECTION] Palette and small builders

const Color kFloorLight = Color::FromHex("#F6E7CF");
const Color kFloorDark = Color::FromHex("#EBD3B0");
const Color kWood = Color::FromHex("#C98F5A");
const Color kWoodDark = Color::FromHex("#A8703F");
const Color kShelfWhite = Color::FromHex("#FFF8EE");
const Color kCounterTop = Color::FromHex("#FFE3C2");
const Color kCounterFront = Color::FromHex("#FF8C69");
const Color kCounterStripe = Color::FromHex("#FFD166");
const Color kBelt = Color::FromHex("#4A4F57");
const Color kLeafGreen = Color::FromHex("#5CC36B");
const Color kPotTerracotta = Color::FromHex("#E07A5F");
const Color kSky = Color::FromHex("#BDE6F5");

struct StorePalette {
    Color wall;
    Color wallTrim;
    Color accent;
    Color sideWall;
};
const StorePalette kStorePalettes[2] = {
    {Color::FromHex("#BFE8DC"), Color::FromHex("#8FD3C1"), Color::FromHex("#FF8C69"),
     Color::FromHex("#D3F0E7")},
    {Color::FromHex("#FFE0C7"), Color::FromHex("#FFC09F"), Color::FromHex("#4CB5F5"),
     Color::FromHex("#FFEBDA")},
};

SceneObject& Group(const std::string& name, Transform* parent, Vector3 position = {}) {
    SceneObject& object = engine::CreateObject(name, parent);
    object.GetTransform().SetLocalPosition(position);
    return object;
}

SceneObject& Part(const std::string& name, Transform& parent, MeshHandle mesh, Color color, Vector3 position,
                  Vector3 scale, Vector3 euler = {}, int sortingOrder = 0) {
    SceneObject& object = engine::CreateObject(name, &parent);
    Transform& t = object.GetTransform();
    t.SetLocalPosition(position);
    t.SetLocalScale(scale);
    t.SetLocalEulerAngles(euler);
    auto& renderer = object.AddComponent<engine::MeshRenderer>(std::move(mesh), Material::Colored(color));
    renderer.sortingOrder = sortingOrder;
    return object;
}

// A box standing on `position` (its bottom centre).
SceneObject& Block(const std::string& name, Transform& parent, Color color, Vector3 position, Vector3 size,
                   int sortingOrder = 0) {
    return Part(name, parent, Mesh::Box(), color, position + Vector3{0, size.y / 2, 0}, size, {},
                sortingOrder);
}

Color Lighter(Color c, float amount) {
    return Color::Lerp(c, Color::White(), amount);
}

// [SECTION] Products

MeshHandle ShapeMesh(ProductShape shape, Vector3 size) {
    switch (shape) {
    case ProductShape::Cylinder:
        return Mesh::Cylinder(16);
    case ProductShape::Sphere:
        return Mesh::Sphere(8, 14);
    case ProductShape::Capsule:
        return Mesh::Capsule(12, 3);
    case ProductShape::RoundedSlab:
        return Mesh::RoundedSlab({1, 1, 1}, 0.2f);
    case ProductShape::Box:
        break;
    }
    (void)size;
    return Mesh::Box();
}

// Scale of the unit shape so that it covers `size`.
Vector3 ShapeScale(ProductShape shape, Vector3 size) {
    return shape == ProductShape::Capsule ? Vector3{size.x, size.y / 2, size.z} : size;
}

// A small product on a shelf: the body and an accent band.
void ShelfItem(const ProductTemplate& product, Transform& parent, Vector3 position, float scale) {
    const Vector3 size = product.size * scale;
    SceneObject& item = Group(product.name, &parent, position);
    Part("Body", item.GetTransform(), ShapeMesh(product.shape, size), product.mainColor, {0, size.y / 2, 0},
         ShapeScale(product.shape, size));
    if (product.shape == ProductShape::Box || product.shape == ProductShape::Cylinder)
        Part("Band", item.GetTransform(), ShapeMesh(product.shape, size), product.accentColor,
             {0, size.y * 0.55f, 0}, Vector3{size.x * 1.02f, size.y * 0.18f, size.z * 1.02f});
}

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
    Part("Body", root.GetTransform(), ShapeMesh(product.shape, size), product.mainColor, {0, size.y / 2, 0},
         ShapeScale(product.shape, size));
    Part("Band", root.GetTransform(), ShapeMesh(product.shape, size), product.accentColor,
         {0, size.y * 0.6f, 0}, Vector3{size.x * 1.03f, std::max(size.y * 0.16f, 0.01f), size.z * 1.03f});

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

// A shelf unit standing against a wall: uprights, boards and products on every board.
void ShelfUnit(Transform& parent, Vector3 position, float yaw, float width, int boards,
               const std::vector<ProductTemplate>& products, int& next, Color frame) {
    SceneObject& unit = Group("Shelf", &parent, position);
    unit.GetTransform().SetLocalEulerAngles({0, yaw, 0});
    Transform& t = unit.GetTransform();
    const float depth = 0.4f, height = 0.45f * boards + 0.25f;
    Block("Back", t, Lighter(frame, 0.35f), {0, 0, depth / 2 - 0.02f}, {width, height, 0.04f}, -2);
    Block("Left", t, frame, {-width / 2, 0, 0}, {0.05f, height, depth});
    Block("Right", t, frame, {width / 2, 0, 0}, {0.05f, height, depth});
    for (int b = 0; b < boards; ++b) {
        const float y = 0.12f + 0.45f * b;
        Block("Board", t, kShelfWhite, {0, y, 0}, {width, 0.035f, depth});
        // Products in a row along the board.
        float x = -width / 2 + 0.08f;
        while (!products.empty()) {
            const ProductTemplate& p =
                products[static_cast<std::size_t>(next % static_cast<int>(products.size()))];
            const float scale = std::min(1.6f, 0.3f / std::max({p.size.x, p.size.y, 0.05f}));
            const float w = p.size.x * scale;
            if (x + w > width / 2 - 0.06f)
                break;
            ++next;
            ShelfItem(p, t, {x + w / 2, y + 0.035f, 0.02f}, scale);
            x += w + 0.03f;
        }
    }
    Block("Top", t, frame, {0, height, 0}, {width + 0.06f, 0.04f, depth + 0.04f});
}

SceneObject& Plant(Transform& parent, Vector3 position, float size) {
    SceneObject& plant = Group("Plant", &parent, position);
    Transform& t = plant.GetTransform();
    Part("Pot", t, Mesh::Cylinder(16), kPotTerracotta, {0, 0.15f * size, 0},
         Vector3{0.3f, 0.3f, 0.3f} * size);
    const Vector3 leaves[] = {
        {0, 0.5f, 0}, {-0.12f, 0.42f, 0.05f}, {0.12f, 0.45f, -0.04f}, {0.02f, 0.62f, 0.02f}};
    for (const Vector3& leaf : leaves)
        Part("Leaves", t, Mesh::Sphere(6, 10), kLeafGreen, leaf * size, Vector3{0.3f, 0.26f, 0.3f} * size);
    return plant;
}

SceneObject& Sign(Transform& parent, Vector3 position, const std::string& words, Color board, Color ink,
                  float width) {
    SceneObject& sign = Group("Sign", &parent, position);
    Part("Board", sign.GetTransform(), Mesh::RoundedSlab({width, 0.05f, 0.32f}, 0.08f), board, {}, {1, 1, 1},
         {-90, 0, 0});
    SceneObject& label = Group("Words", &sign.GetTransform(), {0, 0, -0.035f});
    auto& text = label.AddComponent<engine::TextMesh>();
    text.text = words;
    text.color = ink;
    text.characterSize = 0.2f;
    text.fontStyle = engine::FontStyle::Bold;
    return sign;
}

SceneObject& FruitStand(Transform& parent, Vector3 position) {
    SceneObject& stand = Group("Fruit Stand", &parent, position);
    Transform& t = stand.GetTransform();
    Block("Crate", t, kWood, {0, 0, 0}, {0.9f, 0.55f, 0.5f});
    const Color fruit[] = {Color::FromHex("#FF5A4E"), Color::FromHex("#FFB627"), Color::FromHex("#8BD346"),
                           Color::FromHex("#FFE45C")};
    for (int i = 0; i < 12; ++i) {
        const float x = -0.33f + 0.12f * (i % 6), z = -0.1f + 0.2f * (i / 6);
        Part("Fruit", t, Mesh::Sphere(6, 10), fruit[(i / 3) % 4], {x, 0.6f, z}, {0.11f, 0.11f, 0.11f});
    }
    return stand;
}

SceneObject& Balloons(Transform& parent, Vector3 position) {
    SceneObject& bunch = Group("Balloons", &parent, position);
    const Color colours[] = {Color::FromHex("#FF6F91"), Color::FromHex("#FFC75F"), Color::FromHex("#4CB5F5")};
    for (int i = 0; i < 3; ++i) {
        const Vector3 p{-0.15f + 0.15f * i, 0.2f * (i % 2), 0};
        Part("Balloon", bunch.GetTransform(), Mesh::Sphere(8, 12), colours[i], p, {0.22f, 0.27f, 0.22f});
        Part("String", bunch.GetTransform(), Mesh::Box(), Color::White(), p + Vector3{0, -0.45f, 0},
             {0.008f, 0.65f, 0.008f});
    }
    return bunch;
}

SceneObject& Lamp(Transform& parent, Vector3 position, Color shade) {
    SceneObject& lamp = Group("Lamp", &parent, position);
    Part("Cord", lamp.GetTransform(), Mesh::Box(), kBelt, {0, 0.3f, 0}, {0.015f, 0.6f, 0.015f});
    Part("Shade", lamp.GetTransform(), Mesh::Sphere(6, 12), shade, {}, {0.32f, 0.18f, 0.32f});
    Part("Bulb", lamp.GetTransform(), Mesh::Sphere(6, 10), Color::FromHex("#FFF4C2"), {0, -0.07f, 0},
         {0.12f, 0.12f, 0.12f});
    return lamp;
}

SceneObject& Fridge(Transform& parent, Vector3 position, const std::vector<ProductTemplate>& products,
                    int& next) {
    SceneObject& fridge = Group("Fridge", &parent, position);
    Transform& t = fridge.GetTransform();
    Block("Body", t, Color::FromHex("#E9F4FB"), {0, 0, 0}, {0.9f, 2.0f, 0.6f}, -2);
    // Without a product list the fridge stands empty.
    for (int row = 0; row < 4 && !products.empty(); ++row)
        for (int i = 0; i < 5; ++i) {
            const ProductTemplate& p =
                products[static_cast<std::size_t>(next++ % static_cast<int>(products.size()))];
            Part("Drink", t, Mesh::Cylinder(12), p.mainColor,
                 {-0.32f + 0.16f * i, 0.35f + 0.45f * row, -0.2f}, {0.09f, 0.22f, 0.09f});
        }
    Part("Glass", t, Mesh::Box(), Color::FromHex("#BFE6FF").WithAlpha(0.35f), {0, 1.05f, -0.31f},
         {0.86f, 1.85f, 0.02f});
    Block("Header", t, Color::FromHex("#4CB5F5"), {0, 2.0f, -0.02f}, {0.92f, 0.22f, 0.64f});
    return fridge;
}

SceneObject& Rug(Transform& parent, Vector3 position, Color colour) {
    SceneObject& rug = Group("Rug", &parent, position);
    Part("Rug", rug.GetTransform(), Mesh::RoundedSlab({2.6f, 0.01f, 1.2f}, 0.3f), colour, {0, 0.006f, 0},
         {1, 1, 1}, {}, -9);
    Part("Border", rug.GetTransform(), Mesh::RoundedSlab({2.4f, 0.01f, 1.0f}, 0.25f), Lighter(colour, 0.5f),
         {0, 0.012f, 0}, {1, 1, 1}, {}, -9);
    return rug;
}

// The walls, the base shelves and the shoppers' points of one store, and its ten decoration groups (hidden:
// the store level reveals them).
SceneObject& BuildStore(int index, LevelSceneObjects& objects, ExtraPeopleSpawner& shoppers,
                        const std::vector<ProductTemplate>& products) {
    const StorePalette& palette = kStorePalettes[index];
    SceneObject& store = Group(index == 0 ? "Store 1" : "Store 2", &objects.storeRoot->GetTransform());
    Transform& t = store.GetTransform();
    int next = index * 7;

    // Walls: the back wall behind the aisles and the side walls.
    Part("Back Wall", t, Mesh::Box(), palette.wall, {0, 1.75f, 4.1f}, {9, 3.5f, 0.2f}, {}, -8);
    Part("Wall Trim", t, Mesh::Box(), palette.wallTrim, {0, 0.25f, 3.98f}, {9, 0.5f, 0.06f}, {}, -7);
    Part("Left Wall", t, Mesh::Box(), palette.sideWall, {-3.2f, 1.75f, 1.0f}, {0.2f, 3.5f, 7}, {}, -8);
    Part("Right Wall", t, Mesh::Box(), palette.sideWall, {3.2f, 1.75f, 1.0f}, {0.2f, 3.5f, 7}, {}, -8);
    Part("Window", t, Mesh::RoundedSlab({1.3f, 0.05f, 0.9f}, 0.1f), kSky, {-3.08f, 2.0f, 1.8f}, {1, 1, 1},
         {-90, 90, 0}, -7);

    std::vector<engine::Ref<SceneObject>> unlocks;
    auto unlock = [&](const char* name) -> Transform& {
        SceneObject& group = Group(name, &t);
        unlocks.emplace_back(group);
        return group.GetTransform();
    };

    if (index == 0) {
        // A cosy corner shop: wooden shelves along the back wall.
        Transform& base = unlock("Back Shelves");
        ShelfUnit(base, {-1.6f, 0, 3.7f}, 0, 1.5f, 4, products, next, kWood);
        ShelfUnit(base, {0, 0, 3.7f}, 0, 1.5f, 4, products, next, kWood);
        ShelfUnit(base, {1.6f, 0, 3.7f}, 0, 1.5f, 4, products, next, kWood);
        Plant(unlock("Plant"), {-2.6f, 0, 3.3f}, 1.4f);
        ShelfUnit(unlock("Left Shelf"), {-2.8f, 0, 1.6f}, -90, 1.6f, 3, products, next, kWoodDark);
        Sign(unlock("Sign"), {0, 3.0f, 3.95f}, "CORNER SHOP", palette.accent, Color::White(), 2.4f);
        FruitStand(unlock("Fruit Stand"), {1.9f, 0, 1.9f});
        Rug(unlock("Rug"), {0, 0, 1.6f}, Color::FromHex("#FFB5A7"));
        Transform& lamps = unlock("Lamps");
        for (float x : {-1.6f, 0.0f, 1.6f})
            Lamp(lamps, {x, 3.1f, 2.4f}, palette.accent);
        ShelfUnit(unlock("Right Shelf"), {2.8f, 0, 1.6f}, 90, 1.6f, 3, products, next, kWoodDark);
        Balloons(unlock("Balloons"), {-1.9f, 2.2f, 2.0f});
        Sign(unlock("Open Sign"), {2.2f, 2.6f, 3.95f}, "OPEN", Color::FromHex("#FF6F91"), Color::White(),
             0.9f);
    } else {
        // A bright supermarket: fridges, an aisle and a banner.
        Transform& base = unlock("Fridges");
        for (float x : {-2.2f, -1.25f, -0.3f})
            Fridge(base, {x, 0, 3.6f}, products, next);
        ShelfUnit(base, {1.5f, 0, 3.7f}, 0, 2.2f, 4, products, next, Color::FromHex("#7CC6FE"));
        Plant(unlock("Plant"), {2.75f, 0, 3.3f}, 1.6f);
        ShelfUnit(unlock("Aisle"), {-1.5f, 0, 2.0f}, 0, 1.8f, 3, products, next, Color::FromHex("#7CC6FE"));
        Sign(unlock("Banner"), {0, 2.95f, 3.95f}, "SUPERMARKET", palette.accent, Color::White(), 3.2f);
        FruitStand(unlock("Fruit Crates"), {1.6f, 0, 1.7f});
        Rug(unlock("Welcome Mat"), {0, 0, 0.9f}, Color::FromHex("#9AD0F5"));
        Transform& lamps = unlock("Lamps");
        for (float x : {-2.0f, -0.7f, 0.7f, 2.0f})
            Lamp(lamps, {x, 3.1f, 2.2f}, palette.accent);
        ShelfUnit(unlock("Side Shelf"), {2.8f, 0, 1.4f}, 90, 1.6f, 3, products, next,
                  Color::FromHex("#7CC6FE"));
        Balloons(unlock("Balloons"), {2.3f, 2.3f, 2.6f});
        Sign(unlock("Sale Sign"), {-2.2f, 2.6f, 3.95f}, "SALE!", Color::FromHex("#FFC75F"),
             Color::FromHex("#2B3440"), 1.0f);
    }
    for (const auto& group : unlocks)
        group->SetActive(false);
    objects.storeUnlocks.push_back(std::move(unlocks));

    // Where idle shoppers browse, in scene order; the first points are used at the lowest store levels.
    struct ShopperPoint {
        Vector3 position;
        int minAngle, maxAngle;
    };
    static const std::array<ShopperPoint, 8> store1Points = {{{{-1.3f, 0, 3.0f}, -20, 20},
                                                              {{1.1f, 0, 2.9f}, -20, 20},
                                                              {{-2.2f, 0, 1.9f}, 240, 300},
                                                              {{2.1f, 0, 1.0f}, 60, 120},
                                                              {{0.2f, 0, 3.1f}, -25, 25},
                                                              {{-1.8f, 0, 1.0f}, 200, 250},
                                                              {{1.6f, 0, 2.5f}, 20, 60},
                                                              {{-0.6f, 0, 2.3f}, 150, 210}}};
    static const std::array<ShopperPoint, 8> store2Points = {{{{-1.7f, 0, 2.9f}, -20, 20},
                                                              {{1.3f, 0, 3.0f}, -20, 20},
                                                              {{-1.2f, 0, 1.4f}, -15, 15},
                                                              {{2.3f, 0, 1.5f}, 60, 120},
                                                              {{0.4f, 0, 2.6f}, -30, 30},
                                                              {{-2.3f, 0, 1.3f}, 230, 300},
                                                              {{1.0f, 0, 1.0f}, 120, 200},
                                                              {{-0.4f, 0, 3.1f}, -20, 20}}};
    const auto& points = index == 0 ? store1Points : store2Points;
    SceneObject& pointRoot = Group("Shopper Points", &t);
    for (const ShopperPoint& shopper : points) {
        SceneObject& point = Group("Point", &pointRoot.GetTransform(), shopper.position);
        auto& marker = point.AddComponent<SpawnPoint>();
        marker.MinAngle = shopper.minAngle;
        marker.MaxAngle = shopper.maxAngle;
        (index == 0 ? shoppers.SpawnPointsStore1 : shoppers.SpawnPointsStore2).emplace_back(marker);
    }
    return store;
}

void BuildFloor(Transform& parent) {
    SceneObject& floor = Group("Floor", &parent);
    for (int x = -4; x < 4; ++x)
        for (int z = -4; z < 4; ++z)
            Part("Tile", floor.GetTransform(), Mesh::Box(), ((x + z) & 1) ? kFloorLight : kFloorDark,
                 {x + 0.5f, -0.05f, z + 0.5f}, {1, 0.1f, 1}, {}, -10);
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
    // The conveyor the customer's goods arrive on.
    Block("Belt", t, kBelt, {-0.42f, top, -0.75f}, {0.62f, 0.012f, 0.5f});
    for (int i = 0; i < 4; ++i)
        Block("Belt Line", t, Color::FromHex("#5E646D"), {-0.42f, top + 0.012f, -0.95f + 0.13f * i},
              {0.6f, 0.002f, 0.02f});
    // A little cash mat where the customer pays.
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
    for (int i = 0; i < CustomerPaymentArea::MaxCoinSeats; ++i)
        area.coinPositions.emplace_back(
            Marker("Coin Seat " + std::to_string(i + 1), object.GetTransform(),
                   LevelLayout::FirstCoinSeat + Vector3{LevelLayout::CoinSeatSpacing * i, 0, 0}));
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
    struct Look {
        Color body;
        float width, height; // of the body, 0–1 of the picture
        Color top;           // leaf or sprout
    };
    static const Look looks[kFruitTypeCount] = {
        {Color::FromHex("#8BD346"), 0.72f, 0.68f, Color::FromHex("#3E9A3A")}, // green apple
        {Color::FromHex("#9B7447"), 0.62f, 0.74f, Color::FromHex("#7CB342")}, // kiwi
        {Color::FromHex("#FFE45C"), 0.78f, 0.58f, Color::FromHex("#3E9A3A")}, // lemon
        {Color::FromHex("#FFB627"), 0.62f, 0.78f, Color::FromHex("#3E9A3A")}, // mango
        {Color::FromHex("#B56CB5"), 0.72f, 0.66f, Color::FromHex("#8BD346")}, // onion
        {Color::FromHex("#FF9F1C"), 0.74f, 0.72f, Color::FromHex("#3E9A3A")}, // orange
        {Color::FromHex("#C5E063"), 0.58f, 0.78f, Color::FromHex("#3E9A3A")}, // pear
        {Color::FromHex("#C8A165"), 0.8f, 0.56f, Color::FromHex("#9B7447")},  // potato
        {Color::FromHex("#FF5A4E"), 0.72f, 0.68f, Color::FromHex("#3E9A3A")}, // red apple
        {Color::FromHex("#FF4B3E"), 0.76f, 0.64f, Color::FromHex("#5CC36B")}, // tomato
    };
    static std::array<engine::TextureHandle, kFruitTypeCount> cache;
    const auto index = static_cast<std::size_t>(type);
    if (cache[index])
        return cache[index];
    const Look& look = looks[index];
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
                Color c{look.body.r * shade, look.body.g * shade, look.body.b * shade, 1};
                const float hu = u + 0.14f, hv = v + 0.12f;
                if (hu * hu + hv * hv < 0.006f)
                    c = Lighter(c, 0.6f);
                put(x, y, c);
            } else if (leaf <= 1) {
                put(x, y, look.top);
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
    // The fruit mini-game looks down onto the counter from above.
    SceneObject& fruitView = engine::CreateObject("Fruit Mechanic Camera Target");
    fruitView.GetTransform().SetPosition({0, 2.6f, -1.6f});
    fruitView.GetTransform().SetEulerAngles({80, 0, 0});
    objects.fruitMechanicCameraTarget = fruitView;

    SceneObject& root = engine::CreateObject("Store Floor");
    objects.storeRoot = root;
    BuildFloor(root.GetTransform());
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

    for (int i = 0; i < 2; ++i)
        objects.stores.emplace_back(BuildStore(i, objects, shoppers, catalogue.Products()));
}

void ShowStoreLevel(LevelSceneObjects& objects, int storeLevel) {
    const int position = std::max(storeLevel, 0) / LevelLayout::UnlocksPerStore;
    const int index = storeLevel - position * LevelLayout::UnlocksPerStore;
    const std::size_t layout = ExtraPeopleSpawner::UsesFirstStore(storeLevel) ? 0 : 1;
    for (std::size_t s = 0; s < objects.stores.size(); ++s)
        if (objects.stores[s])
            objects.stores[s]->SetActive(s == layout);
    if (layout >= objects.storeUnlocks.size())
        return;
    const auto& unlocks = objects.storeUnlocks[layout];
    for (std::size_t i = 0; i < unlocks.size(); ++i)
        if (unlocks[i] && static_cast<int>(i) <= index)
            unlocks[i]->SetActive(true);
}
