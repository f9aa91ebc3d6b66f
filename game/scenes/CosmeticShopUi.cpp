// Building the cosmetics shop's interface.
//
// The card (920 × 1180) hangs from the top of the screen and slides to 380 units below it: the tabs in a
// row at the top, the 3 × 2 grid, then the two draw buttons (or, on the drawer tab, a line about drawers).
#include "game/scenes/CosmeticShopUi.h"

#include "game/progression/CosmeticShop.h"
#include "game/progression/CosmeticShopHelper.h"
#include "game/progression/CosmeticSpriteHelper.h"
#include "game/progression/ShopTab.h"
#include "game/progression/SkinClaimedView.h"
#include "game/progression/StoreItem.h"
#include "game/scenes/LevelSceneObjects.h"
#include "game/scenes/UiElements.h"
#include "game/scenes/stores/StoreFurniture.h"
#include "game/services/Localiser.h"
#include "game/ui/ShineEffect.h"
#include "game/ui/SideButton.h"
#include "game/ui/UIController.h"

#include <algorithm>
#include <cmath>

using namespace level_ui;
using engine::Color;
using engine::SceneObject;
using engine::Transform;
using engine::UiIcon;
using engine::Vector2;

namespace {

// Plate colours of a grid cell's states: kFramed for an enabled item, kLockedPlate for a disabled
// one. kLockedPlate also colours the question mark.
const Color kFramed = Color::FromHex("#F4C27A");
const Color kLockedPlate = Color::FromHex("#A3A9B7");
const Color kWell = Color::FromHex("#F4EEE4");
const Color kTabOff = Color::FromHex("#E6DCCB");

constexpr float kCardWidth = 920;
constexpr float kCardHeight = 1180;
// A pitch of 285 leaves 25 units between cells. Three columns span 2 × 285 + 260 = 830, which fits
// the 860-wide grid.
constexpr float kCell = 260;
constexpr float kCellPitch = 285;

// [SECTION] Tab icons: white silhouettes, tinted by the tab.

bool InRoundedRect(float u, float v, float x0, float y0, float x1, float y1, float r) {
    // Clamping to the rectangle shrunk by r gives the nearest point of that inner core, and the
    // pixel is inside when it lies within r of it. For the banknote's corner (0.04, 0.26) that
    // point is (0.10, 0.32); the squared distance 0.0072 exceeds 0.0036, so the corner is cut.
    // Each side must be at least 2r long, or the clamp's bounds cross.
    const float cx = std::clamp(u, x0 + r, x1 - r), cy = std::clamp(v, y0 + r, y1 - r);
    return (u - cx) * (u - cx) + (v - cy) * (v - cy) <= r * r;
}

// Pixels outside the shape stay white with zero alpha, so an edge blended between the two does not
// darken. `inside` is a plain function pointer, so a shape cannot carry state of its own.
engine::Sprite Silhouette(const char* key, bool (*inside)(float u, float v)) {
    return engine::Sprite::FromTexture(store_furniture::PatternTexture(key, 96, [inside](float u, float v) {
        return inside(u, v) ? Color::White() : Color{1, 1, 1, 0};
    }));
}

// A banknote with its medallion cut out.
bool Banknote(float u, float v) {
    // The medallion is a hole of radius about 0.118 (the root of 0.014). The last condition cuts
    // two upright bars, 0.3 to 0.36 either side of the centre, mirrored by fabs.
    const float du = u - 0.5f, dv = v - 0.5f;
    return InRoundedRect(u, v, 0.04f, 0.26f, 0.96f, 0.74f, 0.06f) && du * du + dv * dv > 0.014f &&
           !(std::fabs(dv) < 0.16f && std::fabs(du) > 0.3f && std::fabs(du) < 0.36f);
}

// Four floor tiles.
bool Tiles(float u, float v) {
    // One axis has two strips with a gap from 0.47 to 0.53; requiring both axes to be in a strip
    // leaves four squares. A point with u = 0.5 is in the gap whatever its v.
    auto band = [](float t) { return (t > 0.1f && t < 0.47f) || (t > 0.53f && t < 0.9f); };
    return band(u) && band(v);
}

// A till: the screen on its stand over the body.
bool Till(float u, float v) {
    // The parts meet without a seam: the screen ends below v = 0.36, the stand takes 0.36 up to
    // 0.46, and the body starts at 0.46. Move one bound and its neighbour must follow. The inner
    // tests hollow out the display and cut a slot across the body.
    if (u > 0.3f && u < 0.7f && v > 0.12f && v < 0.36f)
        return !(u > 0.36f && u < 0.64f && v > 0.18f && v < 0.3f);
    if (u > 0.45f && u < 0.55f && v >= 0.36f && v < 0.46f)
        return true;
    return InRoundedRect(u, v, 0.06f, 0.46f, 0.94f, 0.88f, 0.07f) &&
           !(v > 0.6f && v < 0.66f && u > 0.14f && u < 0.86f);
}

// [SECTION] Pieces of the card

ShopTab& MakeTab(const char* name, Transform& row, float x, const engine::Sprite& icon) {
    SceneObject& object = Element(name, row, kCentre, {x, 0}, {260, 140}, kCentre);
    engine::Button& button = RoundButton(object, kTabOff, 40);
    auto& tab = object.AddComponent<ShopTab>();
    tab._button = button;
    // Both states have an empty sprite and differ just in colour, so the rounded plate keeps its
    // shape when the tab changes.
    tab.enableSprite = {{}, kOrange};
    tab.disableSprite = {{}, kTabOff};
    // The image is made without an icon, then given the silhouette. The silhouette is white, so it
    // takes on whatever colour the image has.
    engine::Image& image = Icon("Icon", object.GetTransform(), UiIcon::None, {0, 0}, 104, Color::Black());
    image.sprite = icon;
    tab.icon = image;
    // The press is passed on through the tab's own event, so the tab can be built before the shop
    // exists; BuildShop adds the listeners afterwards.
    button.onClick.AddListener(tab, [&tab] { tab.onClick.Invoke(); });
    return tab;
}

// The tabs of one row. `registers` stays null for the two-tab row, so check which row it is before
// using it.
struct TabSet {
    ShopTab* money = nullptr;
    ShopTab* environment = nullptr;
    ShopTab* registers = nullptr;
};

// Tabs are 260 wide: centres 290 apart leave gaps of 30 in the three-tab row, and centres at ±160
// leave 60 in the two-tab row.
TabSet MakeTabRow(const char* name, Transform& card, bool withRegisters) {
    SceneObject& row = Element(name, card, kTop, {0, -40}, {860, 150});
    const engine::Sprite note = Silhouette("shop tab banknote", Banknote);
    const engine::Sprite floor = Silhouette("shop tab floor", Tiles);
    TabSet tabs;
    if (withRegisters) {
        tabs.money = &MakeTab("MoneyTab", row.GetTransform(), -290, note);
        tabs.environment = &MakeTab("EnvironmentTab", row.GetTransform(), 0, floor);
        tabs.registers = &MakeTab("RegisterTab", row.GetTransform(), 290, Silhouette("shop tab till", Till));
    } else {
        tabs.money = &MakeTab("MoneyTab", row.GetTransform(), -160, note);
        tabs.environment = &MakeTab("EnvironmentTab", row.GetTransform(), 160, floor);
    }
    return tabs;
}

// A grid cell, placed by how many cells its container already has (three to a row).
StoreItem& MakeItem(Transform& grid) {
    // The count must be read before the new cell is added, and the grid must hold nothing but
    // cells, or places shift. Index 4 gives column 4 % 3 - 1 = 0 and row 4 / 3 = 1, so x = 0 and y
    // = -130 - 285 = -415.
    const int index = grid.ChildCount();
    const float x = kCellPitch * static_cast<float>(index % 3 - 1);
    const float y = -kCell / 2 - kCellPitch * static_cast<float>(index / 3);
    SceneObject& cell = Element("Item", grid, kTop, {x, y}, {kCell, kCell}, kCentre);
    engine::Button& button = RoundButton(cell, kLockedPlate, 44);
    // The well is 30 units smaller than the cell, so 15 units of the button's plate show on every
    // side as a frame, and that is where the state colour is seen. The well, picture and question
    // mark ignore raycasts so that taps reach the button.
    SceneObject& well =
        Element("Well", cell.GetTransform(), kCentre, {0, 0}, {kCell - 30, kCell - 30}, kCentre);
    AddImage(well, kWell, 32).raycastTarget = false;
    SceneObject& picture =
        Element("Icon", cell.GetTransform(), kCentre, {0, 0}, {kCell - 36, kCell - 36}, kCentre);
    engine::Image& icon = AddImage(picture, kWhite);
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    SceneObject& mark =
        Element("QuestionMark", cell.GetTransform(), kCentre, {0, 0}, {kCell, kCell}, kCentre);
    AddLabel(mark, "?", 150, kLockedPlate).raycastTarget = false;

    auto& item = cell.AddComponent<StoreItem>();
    item.button = button;
    item.icon = icon;
    item.questionMark = mark;
    // As with the tabs, the states are told apart by plate colour alone.
    item.enabledSprite = {{}, kFramed};
    item.disabledSprite = {{}, kLockedPlate};
    item.selectedSprite = {{}, kGold};
    button.onClick.AddListener(item, [&item] { item.HandleClick(); });
    // Until the shop marks it, an item is locked.
    picture.SetActive(false);
    return item;
}

SceneObject& Grid(const char* name, Transform& card) {
    // Two pitches of height hold two rows of three. A seventh cell would have its centre at y =
    // -700, below the grid's 570 units. The three grids share one place, so they are meant to be
    // seen one at a time.
    return Element(name, card, kTop, {0, -220}, {860, 2 * kCellPitch});
}

void BuildDrawButtons(CosmeticShop& shop, Transform& card) {
    SceneObject& open = Element("OpenNow", card, kBottom, {-215, 50}, {400, 210});
    engine::Button& openButton = RoundButton(open, kGreen, 60);
    SceneObject& openText = Element("Label", open.GetTransform(), kTop, {0, -24}, {360, 80});
    shop.openNowLabel = OneLine(AddLabel(openText, "", 56, kWhite));
    SceneObject& cost = Element("Cost", open.GetTransform(), kBottom, {0, 26}, {360, 80});
    engine::Label& costText = OneLine(AddLabel(cost, "", 56, kWhite));
    // The coin is handed to the label itself rather than added as a separate icon, and the text is
    // left empty here.
    costText.sprites = {engine::Sprite::FromIcon(UiIcon::Coin)};
    shop.costText = costText;
    shop.openNow = openButton;
    openButton.onClick.AddListener(shop, [&shop] { shop.HandleOpenNowClick(); });

    SceneObject& random = Element("UnlockRandom", card, kBottom, {215, 50}, {400, 210});
    engine::Button& randomButton = RoundButton(random, kBlue, 60);
    Icon("Video", random.GetTransform(), UiIcon::Video, {0, 40}, 84);
    SceneObject& randomText = Element("Label", random.GetTransform(), kBottom, {0, 26}, {360, 80});
    shop.unlockRandomLabel = OneLine(AddLabel(randomText, "", 52, kWhite));
    shop.unlockRandom = randomButton;
    randomButton.onClick.AddListener(shop, [&shop] { shop.HandleRewardedClick(); });

    // This text shares the bottom strip with the two buttons, so it starts hidden. It is looked up
    // once, when the interface is built.
    SceneObject& about = Element("RegisterDescription", card, kBottom, {0, 70}, {820, 180});
    AddLabel(about, Localiser::Get(LocalisationKey::SHOP_REGISTERTAB_DESCRIPTION), 50, kNavy,
             engine::FontStyle::Regular);
    about.SetActive(false);
    shop.registerDescription = about;
}

// A gold star at the Skin button's top-right corner.
void BuildGlint(UIController& ui) {
    // The star is a child of the side button, so it moves and hides with it. Without that button
    // there is nothing to attach it to.
    SideButton* button = ui.cosmeticsShopButton.Get();
    if (!button)
        return;
    SceneObject& glint = Element("Glint", button->GetTransform(), kTopRight, {-14, -14}, {90, 90}, kCentre);
    Icon("Star", glint.GetTransform(), UiIcon::Star, {0, 0}, 90, kGold);
    glint.AddComponent<ShineEffect>();
    glint.SetActive(false);
}

void BuildShop(Transform& canvas, UIController& ui, CosmeticShopHelper* helper) {
    // The CosmeticShop component sits on the holder, while the dimmed screen beneath it is what
    // gets switched off. The holder stays active when the shop is closed.
    SceneObject& holder = Stretch("CosmeticShop", canvas);
    SceneObject& screen = Stretch("Screen", holder.GetTransform());
    AddImage(screen, kDim);
    SceneObject& card = Element("Card", screen.GetTransform(), kTop, {0, CosmeticShop::ClosedY},
                                {kCardWidth, kCardHeight}, Vector2{0.5f, 1});
    AddImage(card, kCard, 56);
    Transform& t = card.GetTransform();

    // Both rows are built up front and handed to the shop with their parents, so it can swap one
    // for the other without rebuilding.
    const TabSet two = MakeTabRow("TwoTabs", t, false);
    const TabSet three = MakeTabRow("ThreeTabs", t, true);
    SceneObject& money = Grid("MoneyGrid", t);
    SceneObject& environment = Grid("EnvironmentGrid", t);
    SceneObject& registers = Grid("RegisterGrid", t);

    auto& shop = holder.AddComponent<CosmeticShop>();
    shop.screen = screen;
    shop.shop = card.GetComponent<engine::UiRect>();
    shop.moneyTabs = {*two.money, *three.money};
    shop.environmentTabs = {*two.environment, *three.environment};
    shop.registerTab = *three.registers;
    // TabSet does not keep its row, so the row is found as the money tab's parent. Wrapping the
    // tabs in another object would make this return the wrapper.
    shop.twoTabParent = two.money->GetTransform().Parent()->GetSceneObject();
    shop.threeTabParent = three.money->GetTransform().Parent()->GetSceneObject();
    // The matching tabs of both rows call the same handler, so the shop need not know which row
    // was pressed.
    for (ShopTab* tab : {two.money, three.money})
        tab->onClick.AddListener(shop, [&shop] { shop.OnMoneyTabClick(); });
    for (ShopTab* tab : {two.environment, three.environment})
        tab->onClick.AddListener(shop, [&shop] { shop.OnEnvironmentTabClick(); });
    three.registers->onClick.AddListener(shop, [&shop] { shop.OnRegisterTabClick(); });
    shop.moneyParent = money;
    shop.environmentParent = environment;
    shop.registerParent = registers;
    // The template is a function that builds a fresh cell in the given container. MakeItem takes
    // the cell's place from the container's child count, so the order of calls is the order in the
    // grid.
    shop.shopItemTemplate = [](Transform& parent) -> StoreItem& { return MakeItem(parent); };
    shop.cosmeticShopHelper = helper;
    BuildDrawButtons(shop, t);
    engine::Button& close = CloseButton(card);
    close.onClick.AddListener(shop, [&shop] { shop.MoveOutside(); });
    shop.closeButton = close;
    if (SideButton* button = ui.cosmeticsShopButton.Get())
        shop.shopButton = button->GetSceneObject();
    screen.SetActive(false);
    ui.cosmeticShop = shop;
}

void BuildSkinClaimedView(Transform& canvas, UIController& ui, CosmeticShopHelper* helper) {
    // MakePopup hands back the card through this pointer, and it is dereferenced straight after
    // the call.
    SceneObject* card = nullptr;
    auto& view = MakePopup<SkinClaimedView>("SkinClaimedView", canvas, {820, 1000}, card);
    Transform& t = card->GetTransform();
    SceneObject& title = Element("Title", t, kTop, {0, -40}, {740, 120});
    view.Title = OneLine(AddLabel(title, "", 72, kOrange));
    // The shine is added before the picture and shares its centre, so it lies behind and shows 90
    // units beyond it on each side.
    SceneObject& shine = Element("Shine", t, kCentre, {0, 130}, {520, 520}, kCentre);
    AddImage(shine, Color::FromHex("#FFD16688"), 0, UiIcon::Star).raycastTarget = false;
    view.Shine = shine;
    SceneObject& picture = Element("Image", t, kCentre, {0, 130}, {340, 340}, kCentre);
    engine::Image& image = AddImage(picture, kWhite);
    image.preserveAspect = true;
    image.raycastTarget = false;
    view.Image = image;
    SceneObject& info = Element("UnlockInfo", t, kCentre, {0, -210}, {740, 110});
    view.UnlockInfo = OneLine(AddLabel(info, "", 56, kNavy));
    SceneObject& next = Element("NextButton", t, kBottom, {0, 44}, {420, 124});
    engine::Button& nextButton = RoundButton(next, kGreen, 62);
    FillLabel("Text", next.GetTransform(), 56, kWhite, 12).text = Localiser::Get(LocalisationKey::NEXT);
    nextButton.onClick.AddListener(view, [&view] { view.HandleNextTapped(); });
    // The sprite helper comes from the shop's configuration, reached through `helper`; with no
    // helper the view is still built, but this field is left as it was.
    if (helper)
        view.CosmeticSpriteHelper = CosmeticSpriteHelper::From(helper->shopConfig);
    ui.skinClaimedView = view;
}

} // namespace

// The side button and the shop helper must already be set in `ui` and `objects`, as both are read
// here once. The claimed view is built after the shop so that it lies above it on the canvas.
void BuildCosmeticShopUi(Transform& canvas, UIController& ui, LevelSceneObjects& objects) {
    CosmeticShopHelper* helper = objects.cosmeticShopHelper.Get();
    BuildGlint(ui);
    BuildShop(canvas, ui, helper);
    BuildSkinClaimedView(canvas, ui, helper);
}
