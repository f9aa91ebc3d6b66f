// Building the cash drawer: body skins, compartments with their labels and overlays, the display.
//
// [SECTION] Colours and small builders
// [SECTION] Body skins and display
// [SECTION] Compartments
// [SECTION] Coin cover
// [SECTION] The drawer
#include "game/scenes/CashRegisterPrefab.h"

#include "game/money/CashRegister.h"
#include "game/money/CashRegisterSlot.h"
#include "game/money/CoinBlockerHelper.h"
#include "game/money/Denominations.h"
#include "game/money/MoneySpawner.h"
#include "game/money/RegisterChestKey.h"
#include "game/money/RegisterSlotVideoButton.h"
#include "game/scenes/LevelSceneObjects.h"
#include "game/scenes/MoneyPrefab.h"
#include "platform/engine/World.h"
#include "platform/render/Animator.h"
#include "platform/render/BoxCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/TextMesh.h"

#include <algorithm>
#include <string>

using engine::Color;
using engine::Decimal;
using engine::Material;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;
using Layout = CashRegisterPrefabLayout;

namespace {

// [SECTION] Colours and small builders

struct SkinPalette {
    const char* name;
    Color body;
    Color trim;
};

// The standard teal till, then a coral and a sunny one.
const SkinPalette kSkins[Layout::SkinCount] = {
    {"Teal", Color::FromHex("#22B3A6"), Color::FromHex("#FFF3DA")},
    {"Coral", Color::FromHex("#FF6F61"), Color::FromHex("#FFE9E3")},
    {"Sunny", Color::FromHex("#FFBE2E"), Color::FromHex("#FFF7DC")},
};

const Color kTrayInterior = Color::FromHex("#FFF8EE");
const Color kScreenGlass = Color::FromHex("#121A21");
const Color kBezel = Color::FromHex("#2A3440");
const Color kLabelInk = Color::FromHex("#2B3440");
const Color kBadgePassive = Color::FromHex("#AEB6BF");
const Color kEmptyShade = Color::FromHex("#2B3440").WithAlpha(0.55f);
const Color kRefillOrange = Color::FromHex("#FF8A3D").WithAlpha(0.9f);
const Color kCross = Color::FromHex("#FF3B3B");
const Color kHighlight = Color::FromHex("#FFE14D");
const Color kKeyGold = Color::FromHex("#FFC928");

// The camera's drawer view looks down at 62.8°: the display leans back by the rest of a right angle.
constexpr float kDisplayTilt = -27.2f;
constexpr float kFlat = 90.0f; // a text mesh turned to lie face up, reading upright from the player

constexpr float kInnerWidth = Layout::Pitch - 0.008f;
constexpr float kInnerDepth = 0.16f;
// The strip of a compartment in front of its pieces (local z) carries the label and the count; the
// overlays cover only the pieces, so the label and the count stay in sight.
constexpr float kLabelZ = -0.0825f;
constexpr float kLabelDepth = 0.04f;
constexpr float kFloorCentreZ = -0.025f;
constexpr float kPiecesZ = -0.0025f;
constexpr float kPiecesDepth = 0.11f;
// Just above the dividers' tops (0.02).
constexpr float kOverlayY = 0.0215f;
// Half a divider's thickness and the drawer's side wall (see BuildBody).
constexpr float kDividerHalf = 0.003f;
constexpr float kSideWall = 0.012f;

Color Tint(Color c, float towardsWhite) {
    Color mixed = Color::Lerp(c, Color::White(), towardsWhite);
    mixed.a = 1;
    return mixed;
}

SceneObject& Child(const std::string& name, Transform& parent, Vector3 position = {}) {
    SceneObject& object = engine::CreateObject(name, &parent);
    object.GetTransform().SetLocalPosition(position);
    return object;
}

// A scaled box with a flat colour: walls, floors, panels.
engine::MeshRenderer& Block(const std::string& name, Transform& parent, Vector3 position, Vector3 size,
                            const Material& material) {
    SceneObject& object = Child(name, parent, position);
    object.GetTransform().SetLocalScale(size);
    return object.AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), material);
}

Material Flat(Color color) {
    return Material::Colored(color, color.a < 1 ? engine::Shading::Unlit : engine::Shading::Lit);
}

engine::TextMesh& Text(const std::string& name, Transform& parent, Vector3 position, float rotationX,
                       const std::string& text, float size, Color color,
                       engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter) {
    SceneObject& object = Child(name, parent, position);
    object.GetTransform().SetLocalEulerAngles({rotationX, 0, 0});
    auto& mesh = object.AddComponent<engine::TextMesh>();
    mesh.text = text;
    mesh.characterSize = size;
    mesh.color = color;
    mesh.fontStyle = engine::FontStyle::Bold;
    mesh.anchor = anchor;
    return mesh;
}

// [SECTION] Body skins and display

// One drawer body in a skin's colours: the tray, its walls and dividers, the housing and the display's
// bezel and glass. Returns the glass (the display background of this skin).
engine::MeshRenderer& BuildBody(Transform& drawer, const SkinPalette& palette) {
    SceneObject& skin = Child(std::string("Skin ") + palette.name, drawer);
    Transform& t = skin.GetTransform();
    const Material body = Flat(palette.body);
    const Material trim = Flat(palette.trim);
    const float w = Layout::Width, half = w / 2;
    const float trayFront = -Layout::Depth / 2, trayBack = 0.13f;
    const float trayDepth = trayBack - trayFront, trayCentre = (trayBack + trayFront) / 2;

    // The tray's top lies 2 mm under the compartments' floors (at FloorY): level with them, the two
    // surfaces fought over the same depth and the floors showed stripes of tray.
    Block("Tray", t, {0, 0.003f, trayCentre}, {w, 0.006f, trayDepth}, Flat(kTrayInterior));
    Block("Front", t, {0, 0.014f, trayFront + 0.006f}, {w, 0.028f, 0.012f}, body);
    Block("Front trim", t, {0, 0.0285f, trayFront + 0.006f}, {w, 0.001f, 0.012f}, trim);
    for (float side : {-1.0f, 1.0f}) {
        Block("Side", t, {side * (half - 0.006f), 0.014f, trayCentre}, {0.012f, 0.028f, trayDepth}, body);
        Block("Side trim", t, {side * (half - 0.006f), 0.0285f, trayCentre}, {0.012f, 0.001f, trayDepth},
              trim);
    }
    // Low walls inside the tray, so that none hides the labels behind it.
    Block("Row divider", t, {0, 0.01f, -0.036f}, {w - 0.02f, 0.02f, 0.006f}, body);
    for (int i = 1; i < 5; ++i) {
        const float x = -half + Layout::Pitch * static_cast<float>(i);
        Block("Divider", t, {x, 0.01f, Layout::BanknoteRowZ - 0.025f}, {0.006f, 0.02f, 0.16f}, body);
        Block("Divider", t, {x, 0.01f, Layout::CoinRowZ - 0.025f}, {0.006f, 0.02f, 0.16f}, body);
    }

    const float housingZ = trayBack + (Layout::Depth / 2 - trayBack) / 2;
    const float housingDepth = Layout::Depth / 2 - trayBack;
    Block("Housing", t, {0, 0.015f, housingZ}, {w, 0.03f, housingDepth}, body);
    Block("Housing trim", t, {0, 0.0305f, housingZ}, {w, 0.001f, housingDepth}, trim);

    SceneObject& display = Child("Display", t, {0, 0.043f, housingZ});
    display.GetTransform().SetLocalEulerAngles({kDisplayTilt, 0, 0});
    Block("Stand", t, {0, 0.034f, housingZ + 0.01f}, {0.5f, 0.01f, 0.04f}, Flat(kBezel));
    Block("Bezel", display.GetTransform(), {0, 0, 0}, {0.56f, 0.008f, 0.072f}, Flat(kBezel));
    return Block("Glass", display.GetTransform(), {0, 0.0045f, 0}, {0.53f, 0.001f, 0.056f},
                 Flat(kScreenGlass));
}

// [SECTION] Compartments

// A golden key lying in the compartment, built of a ring and a bit.
RegisterChestKey& BuildChestKey(Transform& slot) {
    // Above the overlays: a key in an emptied compartment can still be seen and collected.
    SceneObject& key = Child("ChestKey", slot, {0.035f, 0.038f, kPiecesZ});
    key.GetTransform().SetLocalEulerAngles({0, -25, 0});
    key.GetTransform().SetLocalScale(Vector3::One() * 1.4f);
    Material gold = Flat(kKeyGold);
    gold.emission = Color{0.25f, 0.18f, 0.0f, 1};
    Transform& k = key.GetTransform();
    auto& ring = Child("Ring", k, {-0.03f, 0, 0});
    ring.GetTransform().SetLocalScale({0.032f, 0.005f, 0.032f});
    ring.AddComponent<engine::MeshRenderer>(engine::Mesh::Cylinder(20), gold);
    auto& hole = Child("Hole", k, {-0.03f, 0.0008f, 0});
    hole.GetTransform().SetLocalScale({0.013f, 0.005f, 0.013f});
    hole.AddComponent<engine::MeshRenderer>(engine::Mesh::Cylinder(16), Flat(kTrayInterior));
    Block("Shaft", k, {0.012f, 0, 0}, {0.055f, 0.005f, 0.009f}, gold);
    Block("Bit", k, {0.032f, 0, 0.008f}, {0.007f, 0.005f, 0.012f}, gold);
    Block("Bit", k, {0.02f, 0, 0.007f}, {0.006f, 0.005f, 0.01f}, gold);
    auto& chestKey = key.AddComponent<RegisterChestKey>();
    chestKey.animator = key.AddComponent<engine::Animator>();
    key.SetActive(false);
    return chestKey;
}

// A frame of light around the compartment, shown while dropping the dragged piece here would exchange it.
SceneObject& BuildHighlight(Transform& slot) {
    SceneObject& frame = Child("ExchangeHighlight", slot, {0, 0.034f, kPiecesZ});
    Transform& f = frame.GetTransform();
    Material glow = Material::Colored(kHighlight, engine::Shading::Unlit);
    glow.emission = kHighlight;
    const float w = kInnerWidth - 0.006f, d = kPiecesDepth, bar = 0.01f;
    Block("Glow", f, {0, -0.001f, 0}, {w, 0.001f, d},
          Material::Colored(kHighlight.WithAlpha(0.28f), engine::Shading::Unlit));
    Block("Bar", f, {0, 0, d / 2}, {w, 0.002f, bar}, glow);
    Block("Bar", f, {0, 0, -d / 2}, {w, 0.002f, bar}, glow);
    Block("Bar", f, {w / 2, 0, 0}, {bar, 0.002f, d}, glow);
    Block("Bar", f, {-w / 2, 0, 0}, {bar, 0.002f, d}, glow);
    frame.SetActive(false);
    return frame;
}

CashRegisterSlot& BuildSlot(Transform& drawer, const Decimal& value, Vector3 position) {
    const bool coin = Denominations::IsCoin(value);
    const Color color = MoneyColor(value);
    SceneObject& object = Child("Slot " + Denominations::Text(value), drawer, position);
    object.SetTag("CashRegisterSlot");
    object.SetLayer(coin ? scene_layers::kCoinSlot : scene_layers::kBanknoteSlot);
    Transform& t = object.GetTransform();
    auto& collider = object.AddComponent<engine::BoxCollider>();
    collider.center = {0, 0.02f, kFloorCentreZ};
    collider.size = {kInnerWidth, 0.04f, kInnerDepth};
    auto& slot = object.AddComponent<CashRegisterSlot>();
    slot.value = value.ToFloat();

    Block("Floor", t, {0, -0.0005f, kFloorCentreZ}, {kInnerWidth, 0.001f, kInnerDepth},
          Flat(Tint(color, 0.72f)));
    Block("Label plate", t, {0, 0.0002f, kLabelZ}, {kInnerWidth - 0.01f, 0.0006f, kLabelDepth},
          Flat(Tint(color, 0.45f)));
    // Clear at rest; the compartment tints it for its glow.
    slot.background = Block("Glow", t, {0, 0.0012f, kFloorCentreZ}, {kInnerWidth, 0.0008f, kInnerDepth},
                            Material::Colored({0.5f, 0.5f, 0.5f, 0.0f}));
    slot.moneyText = Text("Label", t, {-0.04f, 0.0012f, kLabelZ}, kFlat, "", 0.03f, kLabelInk);

    // A flat box: the painter draws a text lying on a box's top after the box, which the fan of triangles
    // of a rounded top does not promise.
    SceneObject& badge = Child("Count", t, {0.045f, 0.0025f, kLabelZ});
    badge.GetTransform().SetLocalScale({0.06f, 0.003f, 0.032f});
    slot.bgActiveSprite = Flat(Color::Lerp(color, Color::Black(), 0.15f).WithAlpha(1));
    slot.bgPassiveSprite = Flat(kBadgePassive);
    slot.countBg = badge.AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), slot.bgActiveSprite);
    slot.countText = Text("Number", t, {0.045f, 0.0045f, kLabelZ}, kFlat, "0", 0.026f, Color::White());

    // The pieces, the overlays and the key lie in one group, which the coin cover hides.
    SceneObject& contents = Child("Contents", t);
    slot.contents = contents;
    slot.piecesFrontZ = kLabelZ + kLabelDepth / 2;
    Transform& c = contents.GetTransform();

    // The overlays fill the compartment's opening, between its dividers or the drawer's side wall, and lie
    // on the dividers' tops, so that from the drawer view their edges meet the compartment's own rim
    // instead of floating above it (and past it, towards the drawer's sides).
    const float half = Layout::Width / 2;
    const float left = std::max(position.x - Layout::Pitch / 2 + kDividerHalf, -half + kSideWall);
    const float right = std::min(position.x + Layout::Pitch / 2 - kDividerHalf, half - kSideWall);
    const Vector3 overlaySize{right - left, 0.001f, kPiecesDepth};
    const Vector3 overlayCentre{(left + right) / 2 - position.x, 0, 0};
    SceneObject& empty = Child("Empty", c, {0, kOverlayY, kPiecesZ});
    Block("Shade", empty.GetTransform(), overlayCentre, overlaySize, Flat(kEmptyShade));
    empty.SetActive(false);
    slot.noMoneyLayer = empty;

    SceneObject& refill = Child("Refill", c, {0, kOverlayY, kPiecesZ});
    Transform& r = refill.GetTransform();
    Block("Panel", r, overlayCentre, overlaySize, Flat(kRefillOrange));
    Text("Play", r, {0.003f, 0.002f, 0.005f}, kFlat, "\xE2\x96\xB6", 0.04f, Color::White()); // ▶
    Text("Amount", r, {0.05f, 0.002f, 0.005f}, kFlat, "+20", 0.024f, Color::White());
    slot.moneyTextRewarded = Text("Label", r, {-0.05f, 0.002f, 0.005f}, kFlat, "", 0.024f, Color::White());
    slot.videoLayer = refill.AddComponent<RegisterSlotVideoButton>();
    refill.SetActive(false);

    slot.crossmark =
        Text("Crossmark", t, {0, 0.05f, kFloorCentreZ}, kFlat, "\xE2\x9C\x96", 0.09f, kCross); // ✖
    slot.exchangeHighlighter = BuildHighlight(t);
    slot.chestKey = BuildChestKey(c);
    return slot;
}

// [SECTION] Coin cover

const Color kLidMetal = Color::FromHex("#8E99A6");
const Color kLidRim = Color::FromHex("#C3CBD4");
const Color kLidShade = Color::FromHex("#66707C");
const Color kPadlock = Color::FromHex("#E8B730");
const Color kKeyhole = Color::FromHex("#3A2E12");

// A brushed metal lid over the whole coin row, with a padlock in the middle, and a sparkle per compartment
// for its opening. The helper lives on the drawer's object.
void BuildCoinBlocker(CashRegister& cashRegister) {
    Transform& drawer = cashRegister.GetTransform();
    auto& helper = cashRegister.GetSceneObject().AddComponent<CoinBlockerHelper>();
    engine::Ref<CashRegister> drawerRef = cashRegister;
    helper.changeOwed = [drawerRef] {
        return drawerRef ? drawerRef->GetCustomerPayment() - drawerRef->GetProductPrice() : Decimal::Zero();
    };

    constexpr float kRowCentreZ = Layout::CoinRowZ + kFloorCentreZ;
    constexpr float kLidY = 0.04f;
    SceneObject& lid = Child("CoinBlocker", drawer, {0, kLidY, kRowCentreZ});
    Transform& l = lid.GetTransform();
    const float w = Layout::Width - 0.008f, d = kInnerDepth + 0.008f;
    // The plate in tiles, one over each part of each compartment, so that the painter, which orders
    // objects by their centres, draws every tile after what lies under it.
    constexpr int kTilesAlong = 4;
    const float tileDepth = d / kTilesAlong, tileWidth = w / 5;
    for (int column = 0; column < 5; ++column)
        for (int row = 0; row < kTilesAlong; ++row)
            Block("Plate", l,
                  {-w / 2 + tileWidth * (static_cast<float>(column) + 0.5f), 0,
                   -d / 2 + tileDepth * (static_cast<float>(row) + 0.5f)},
                  {tileWidth + 0.0005f, 0.008f, tileDepth + 0.0005f}, Flat(kLidMetal));
    // Raised ribs along the lid catch the light like pressed steel.
    for (float z : {-0.055f, -0.02f, 0.02f, 0.055f})
        Block("Rib", l, {0, 0.0045f, z}, {w - 0.04f, 0.001f, 0.006f}, Flat(kLidRim));
    Block("Rim", l, {0, 0.0045f, d / 2 - 0.003f}, {w, 0.001f, 0.006f}, Flat(kLidShade));
    Block("Rim", l, {0, 0.0045f, -d / 2 + 0.003f}, {w, 0.001f, 0.006f}, Flat(kLidShade));
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f}) {
            SceneObject& bolt = Child("Bolt", l, {x * (w / 2 - 0.018f), 0.0045f, z * (d / 2 - 0.018f)});
            bolt.GetTransform().SetLocalScale({0.012f, 0.002f, 0.012f});
            bolt.AddComponent<engine::MeshRenderer>(engine::Mesh::Cylinder(12), Flat(kLidShade));
        }
    // The padlock lies on the lid, its shackle toward the housing.
    Material gold = Flat(kPadlock);
    gold.emission = Color{0.2f, 0.14f, 0.0f, 1};
    Block("Padlock", l, {0, 0.01f, -0.012f}, {0.075f, 0.012f, 0.055f}, gold);
    Block("Keyhole", l, {0, 0.0165f, -0.016f}, {0.01f, 0.001f, 0.018f}, Flat(kKeyhole));
    for (float x : {-0.024f, 0.024f})
        Block("Shackle", l, {x, 0.009f, 0.028f}, {0.011f, 0.008f, 0.036f}, Flat(kLidRim));
    Block("Shackle", l, {0, 0.009f, 0.044f}, {0.059f, 0.008f, 0.011f}, Flat(kLidRim));
    lid.SetActive(false);
    helper.CoinBlocker = lid;

    const Color sparkle[] = {kKeyGold, Color::White(), Color::FromHex("#FFF2A8")};
    for (const auto& slotRef : cashRegister.slots) {
        CashRegisterSlot* slot = slotRef.Get();
        if (!slot || !Denominations::IsCoin(slot->GetValue()))
            continue;
        if (slot->contents)
            helper.CoinDisplays.emplace_back(slot->contents);
        if (auto* collider = slot->GetSceneObject().GetComponent<engine::BoxCollider>())
            helper.CoinSlotColliders.emplace_back(*collider);
        SceneObject& effect = Child("CoinSparkle", drawer,
                                    slot->GetTransform().LocalPosition() + Vector3{0, kLidY, kFloorCentreZ});
        auto& burst = effect.AddComponent<engine::ParticleBurst>();
        burst.count = 32;
        burst.lifetime = 0.8f;
        burst.speedMin = 0.35f;
        burst.speedMax = 0.8f;
        burst.spreadAngle = 50.0f;
        burst.gravity = {0, -1.2f, 0};
        burst.drag = 1.5f;
        burst.sizeMin = 0.012f;
        burst.sizeMax = 0.024f;
        burst.aspect = 1.0f;
        burst.colors.assign(std::begin(sparkle), std::end(sparkle));
        helper.Effects.emplace_back(burst);
    }
}

} // namespace

// [SECTION] The drawer

Color DrawerSkinBodyColor(int skin) {
    return kSkins[std::clamp(skin, 0, Layout::SkinCount - 1)].body;
}

Color DrawerSkinTrimColor(int skin) {
    return kSkins[std::clamp(skin, 0, Layout::SkinCount - 1)].trim;
}

CashRegister& BuildCashRegisterObject(Transform& parent, MoneySpawner* spawner) {
    SceneObject& object = Child("CashRegister", parent);
    object.SetTag("CashRegister");
    Transform& drawer = object.GetTransform();
    auto& cashRegister = object.AddComponent<CashRegister>();
    if (spawner) {
        UseMoneyPrefab(*spawner);
        cashRegister.moneySpawner = spawner;
    }

    for (const SkinPalette& palette : kSkins) {
        engine::MeshRenderer& glass = BuildBody(drawer, palette);
        cashRegister.screens.emplace_back(glass);
        cashRegister.skins.emplace_back(glass.GetTransform().Parent()->Parent()->GetSceneObject());
    }
    cashRegister.moneyBackground = cashRegister.screens.front();

    // The display's texts lie on the glass of whichever skin shows (every skin's display is in one place).
    const float housingZ = 0.13f + (Layout::Depth / 2 - 0.13f) / 2;
    SceneObject& texts = Child("Display texts", drawer, {0, 0.043f, housingZ});
    texts.GetTransform().SetLocalEulerAngles({kDisplayTilt, 0, 0});
    Transform& d = texts.GetTransform();
    constexpr float kTextLift = 0.0056f;
    cashRegister.prefixText = Text("Caption", d, {-0.03f, kTextLift, 0}, kFlat, "", 0.032f,
                                   cashRegister.displayTextColor, engine::TextAnchor::MiddleRight);
    cashRegister.middleText =
        Text("Separator", d, {-0.015f, kTextLift, 0}, kFlat, "-", 0.032f, cashRegister.displayTextColor);
    cashRegister.moneyText = Text("Amount", d, {0.0f, kTextLift, 0}, kFlat, "", 0.032f,
                                  cashRegister.displayTextColor, engine::TextAnchor::MiddleLeft);

    const auto& order = CashRegister::SlotOrder();
    for (int i = 0; i < CashRegister::SlotCount; ++i) {
        const Decimal& value = order[static_cast<std::size_t>(i)];
        const int column = i % 5;
        const float x = -Layout::Width / 2 + Layout::Pitch * (static_cast<float>(column) + 0.5f);
        const float z = Denominations::IsCoin(value) ? Layout::CoinRowZ : Layout::BanknoteRowZ;
        cashRegister.slots.emplace_back(BuildSlot(drawer, value, {x, Layout::FloorY, z}));
    }
    BuildCoinBlocker(cashRegister);
    return cashRegister;
}

void BuildCashRegister(LevelSceneObjects& objects, Transform& counter) {
    objects.cashRegister = BuildCashRegisterObject(counter, objects.moneySpawner.Get());
}
