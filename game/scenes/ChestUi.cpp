// The chest key counter and the chest room, built in code: banded wooden chests with a gold lock that pop
// in and wobble on a dark room, a key plate "X3", the balance, and reward cards ("+50" over a coin, or the
// won skin's picture on a turning shine).
//
// [SECTION] index: palette, chest, reward pictures, chest room, key counter, wiring.
#include "game/scenes/ChestUi.h"

#include "game/level/ApplicationManager.h"
#include "game/money/UIMoneyPool.h"
#include "game/progression/Chest.h"
#include "game/progression/ChestKey.h"
#include "game/progression/ChestPanel.h"
#include "game/progression/KeyView.h"
#include "game/scenes/MoneyPrefab.h"
#include "game/scenes/UiElements.h"
#include "game/services/Localiser.h"
#include "game/ui/BannerWhitePanelAdjuster.h"
#include "game/ui/UIController.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiRect.h"

#include <array>
#include <cstdint>
#include <vector>

namespace {

using namespace level_ui;
using engine::Color;
using engine::SceneObject;
using engine::Transform;
using engine::UiIcon;
using engine::Vector2;

// [SECTION] Palette
const Color kRoom = Color::FromHex("#1B2238");
const Color kGlow = Color::FromHex("#3A3F6A");
const Color kWood = Color::FromHex("#8A4B24");
const Color kWoodDark = Color::FromHex("#62331A");
const Color kLid = Color::FromHex("#A65C2C");
const Color kLidLight = Color::FromHex("#C7824B");
const Color kBand = Color::FromHex("#E2A72E");
const Color kLock = Color::FromHex("#F7C948");
const Color kShadow = Color::FromHex("#00000040");
const Color kRewardShine = Color::FromHex("#FFE08AB3");
const Color kKeyGold = Color::FromHex("#F7B500");
const Color kKeyGrey = Color::FromHex("#8A90A0");

engine::Image& Plate(const char* name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size,
                     Color color, float radius, std::optional<Vector2> pivot = std::nullopt) {
    engine::Image& image = AddImage(Element(name, parent, anchor, position, size, pivot), color, radius);
    image.raycastTarget = false;
    return image;
}

// [SECTION] Chest

// The closed chest: a wooden body with two gold bands, a domed lid (the upper layer) and a gold lock on
// the seam. The body's pivot is at its bottom, so the wobble rocks it on its base.
void BuildClosedChest(Transform& root, Chest& chest) {
    engine::Image& body = Plate("ChestImage", root, kCentre, {0, -105}, {230, 150}, kWood, 24, kBottom);
    Transform& b = body.GetTransform();
    Plate("Shade", b, kBottom, {0, 0}, {230, 34}, kWoodDark, 17);
    for (float x : {-68.0f, 68.0f})
        Plate("Band", b, kCentre, {x, 0}, {30, 150}, kBand, 4);
    Plate("Rim", b, kTop, {0, 0}, {238, 16}, kBand, 6, kCentre);

    engine::Image& lid = Plate("UpperLayer", b, kTop, {0, 0}, {250, 96}, kLid, 42, kBottom);
    Transform& l = lid.GetTransform();
    Plate("Shine", l, kTop, {0, -16}, {170, 14}, kLidLight, 7);
    for (float x : {-68.0f, 68.0f})
        Plate("Band", l, kBottom, {x, 0}, {30, 84}, kBand, 4);
    Plate("Rim", l, kBottom, {0, 0}, {250, 16}, kBand, 6);

    engine::Image& lock = Plate("Lock", b, kTop, {0, -6}, {64, 78}, kLock, 14, kCentre);
    Plate("Keyhole", lock.GetTransform(), kCentre, {0, 10}, {22, 22}, kNavy, 11);
    Plate("Slot", lock.GetTransform(), kCentre, {0, -8}, {10, 26}, kNavy, 4);

    chest.chestImage = body;
    chest.upperLayer = lid.GetSceneObject();
}

// The contents, hidden until the chest opens: a card with a coin and "+50", or a skin's picture on a shine.
void BuildChestContents(Transform& root, Chest& chest) {
    engine::Image& shine = Icon("Shine", root, UiIcon::Star, {0, 0}, 400, kRewardShine);
    shine.GetSceneObject().SetActive(false);
    chest.shine = shine.GetSceneObject();

    engine::Image& card = Plate("Money", root, kCentre, {0, 0}, {220, 220}, kCard, 40);
    Icon("Coin", card.GetTransform(), UiIcon::Coin, {0, 34}, 112);
    SceneObject& amount = Element("Amount", card.GetTransform(), kCentre, {0, -62}, {200, 76});
    chest.moneyText = OneLine(AddLabel(amount, "", 62, kGreen));
    card.GetSceneObject().SetActive(false);
    chest.moneyParent = card.GetSceneObject();

    SceneObject& picture = Element("Cosmetic", root, kCentre, {0, 0}, {200, 200});
    engine::Image& image = AddImage(picture, kWhite);
    image.preserveAspect = true;
    image.raycastTarget = false;
    picture.SetActive(false);
    chest.cosmeticImage = image;
}

Chest& BuildChest(Transform& grid) {
    SceneObject& object = Element("Chest", grid, kCentre, {0, 0}, {270, 270});
    // The whole cell takes the tap, so a wobbling chest is easy to hit.
    AddImage(object, kClear);
    object.AddComponent<engine::Button>();
    auto& chest = object.AddComponent<Chest>();
    Plate("Shadow", object.GetTransform(), kCentre, {0, -112}, {220, 34}, kShadow, 17);
    BuildChestContents(object.GetTransform(), chest);
    BuildClosedChest(object.GetTransform(), chest);
    object.GetComponent<engine::Button>()->onClick.AddListener(chest, [&chest] { chest.HandleTap(); });
    return chest;
}

// [SECTION] Reward pictures

// A floor tile of a background won without a picture of its own: a two-colour checker, its colours by id.
engine::TextureHandle FloorPicture(int id) {
    static std::array<engine::TextureHandle, 8> cache;
    static const std::array<std::pair<std::uint32_t, std::uint32_t>, 8> colours{{
        {0xE8D9BFu, 0x9C7B54u},
        {0xC98F58u, 0x8A5A32u},
        {0xDDE7EEu, 0x7F97A8u},
        {0xF2EFEAu, 0xB9B3AAu},
        {0xE9D8C8u, 0xB5846Bu},
        {0x2B3558u, 0xF7C948u},
        {0xBFE3C6u, 0x4C9A63u},
        {0xF3C6D2u, 0xB0506Eu},
    }};
    const size_t slot = static_cast<size_t>(id) % cache.size();
    if (cache[slot])
        return cache[slot];
    constexpr int n = 64, tile = 16;
    std::vector<std::uint8_t> rgba(static_cast<size_t>(n * n * 4));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const std::uint32_t c = ((x / tile + y / tile) % 2) ? colours[slot].first : colours[slot].second;
            std::uint8_t* p = &rgba[static_cast<size_t>((y * n + x) * 4)];
            p[0] = static_cast<std::uint8_t>(c >> 16);
            p[1] = static_cast<std::uint8_t>(c >> 8);
            p[2] = static_cast<std::uint8_t>(c);
            p[3] = 255;
        }
    cache[slot] = engine::Texture::Create(n, n, rgba);
    return cache[slot];
}

engine::Sprite RewardPicture(const ChestReward& reward) {
    if (reward.type == RewardType::MoneyTexture)
        return engine::Sprite::FromTexture(MoneyFaceTexture(engine::Decimal(20)));
    return engine::Sprite::FromTexture(FloorPicture(reward.value));
}

// [SECTION] Chest room

void BuildChestPanel(Transform& canvas, UIController& ui) {
    SceneObject& root = Stretch("ChestPanel", canvas);
    AddImage(root, kRoom);
    auto& group = root.AddComponent<engine::CanvasGroup>();
    group.alpha = 0;
    group.interactable = false;
    group.blocksRaycasts = false;
    auto& panel = root.AddComponent<ChestPanel>();
    panel.fadeGroup = group;
    Transform& r = root.GetTransform();

    // A pool of light behind the chests.
    Icon("Glow", r, UiIcon::Circle, {0, 100}, 1040, kGlow);

    // The balance at the top, the keys in hand under it.
    SceneObject& balance = Element("Balance", r, kTop, {0, -80}, {440, 100}, kCentre);
    AddImage(balance, kPlate, 50).raycastTarget = false;
    Icon("Coin", balance.GetTransform(), UiIcon::Coin, {-165, 0}, 76);
    SceneObject& amount = Element("Amount", balance.GetTransform(), kCentre, {40, 0}, {300, 84});
    panel.moneyText = OneLine(AddLabel(amount, "", 54, kWhite));
    panel.balance = [] { return ApplicationManager::CurrentMoney(); };

    SceneObject& keys = Element("Keys", r, kTop, {0, -230}, {300, 130}, kCentre);
    AddImage(keys, kPlate, 65).raycastTarget = false;
    engine::Image& keyIcon = Icon("Key", keys.GetTransform(), UiIcon::Key, {-62, 0}, 104, kKeyGold);
    auto& key = keyIcon.GetSceneObject().AddComponent<ChestKey>();
    key.image = keyIcon;
    key.disabledColor = kKeyGrey;
    panel.chestKey = key;
    SceneObject& keyText = Element("Count", keys.GetTransform(), kCentre, {62, 0}, {130, 100});
    panel.keyText = OneLine(AddLabel(keyText, "X3", 70, kGold));

    SceneObject& grid = Element("ChestGrid", r, kCentre, {0, 100}, {960, 900});
    panel.chestGrid = grid;
    panel.cellSpacing = {320, 300};
    panel.chestTemplate = [](Transform& parent) -> Chest& { return BuildChest(parent); };
    panel.pictureOf = RewardPicture;

    // The video for more keys, and the quiet skip under it, both clear of the banner advert's strip.
    const float banner = BannerWhitePanelAdjuster::BannerHeight();
    SceneObject& video = Element("RewardedButton", r, kBottom, {0, banner + 260}, {700, 160}, kCentre);
    engine::Button& rewarded = RoundButton(video, kGold, 80);
    Icon("Video", video.GetTransform(), UiIcon::Video, {-270, 0}, 96);
    SceneObject& videoText = Element("Text", video.GetTransform(), kCentre, {50, 0}, {520, 110});
    panel.getMoreKeysText = OneLine(AddLabel(videoText, "", 60, kNavy));
    rewarded.onClick.AddListener(panel, [&panel] { panel.HandleRewardedTap(); });
    panel.rewardedButton = rewarded;

    SceneObject& skip = Element("SkipButton", r, kBottom, {0, banner + 90}, {480, 120}, kCentre);
    engine::Button& skipButton = RoundButton(skip, kClear, 60);
    panel.skipText = OneLine(FillLabel("Text", skip.GetTransform(), 56, kWhite, 10));
    skipButton.onClick.AddListener(panel, [&panel] { panel.HandleCloseTap(); });
    skip.SetActive(false);
    panel.skipButton = skipButton;

    // The coins of a cash chest fly to the room's own balance, above everything in the room.
    SceneObject& flight = Stretch("UIMoneyPool", r);
    auto& pool = flight.AddComponent<UIMoneyPool>();
    pool.moneyIconTemplate = MoneyFlightIcon;
    pool.moneyTarget = balance.GetComponent<engine::UiRect>();
    panel.uiMoneyPool = pool;

    root.SetActive(false);
    ui.chestPanel = panel;
}

// [SECTION] Key counter

// Three keys on a plate at the right edge, first at the top; it waits off screen until a level shows it.
void BuildKeyView(Transform& canvas, UIController& ui) {
    SceneObject& object =
        Element("KeyView", canvas, kTopRight, {KeyView::HiddenX, -270}, {150, 330}, kCentre);
    AddImage(object, kPlate, 44).raycastTarget = false;
    auto& view = object.AddComponent<KeyView>();
    for (int i = 0; i < 3; ++i) {
        engine::Image& icon = Icon("Key", object.GetTransform(), UiIcon::Key,
                                   {0, 105.0f - 105.0f * static_cast<float>(i)}, 96, kKeyGold);
        auto& key = icon.GetSceneObject().AddComponent<ChestKey>();
        key.image = icon;
        key.disabledColor = kKeyGrey;
        view.keys.emplace_back(key);
    }
    object.SetActive(false);
    ui.keyView = view;
}

} // namespace

// [SECTION] Wiring

void BuildChestUi(Transform& canvas, UIController& ui) {
    BuildChestPanel(canvas, ui);
    BuildKeyView(canvas, ui);
}
