// The level-end panels of the level interface: level complete with its category progress, end of day
// with the tip box, the new category, the tip-box bonus slots, and the money flight to the balance.
//
// [SECTION] index: shared pieces, level complete, end of day, new category, tip-box bonus, wiring.
#include "game/scenes/LevelEndPanelsUi.h"

#include "game/modes/TipboxBonusLabel.h"
#include "game/modes/TipboxBonusPanel.h"
#include "game/money/UIMoneyPool.h"
#include "game/progression/EndOfDayPanel.h"
#include "game/progression/SuccessPanel.h"
#include "game/progression/SuccessProgressBar.h"
#include "game/progression/UnlockedNewItemPanel.h"
#include "game/scenes/UiElements.h"
#include "game/services/Localiser.h"
#include "game/ui/UIController.h"
#include "platform/ui/UiRect.h"

namespace {

using namespace level_ui;
using engine::Color;
using engine::SceneObject;
using engine::Transform;
using engine::UiIcon;
using engine::Vector2;

// Builds four popups and the money flight under the canvas passed in. Each panel builder follows
// the same path: MakePopup makes the panel and hands back its card, the card is filled from top to
// bottom, and each piece the panel will change later is stored in one of its fields. Button taps
// are routed to the panel's own Handle methods, and the finished panel is stored in the
// UIController. The success and end-of-day panels share one UIMoneyPool, so the pool has to exist
// before either is built.
const Color kPale = Color::FromHex("#F0E6D6");
const Color kShine = Color::FromHex("#FFE08A99");

// [SECTION] Shared pieces

// A label at a place on a card.
engine::Label& CardLabel(const char* name, Transform& card, Vector2 position, Vector2 size, float fontSize,
                         Color color) {
    // The text starts empty. Callers keep the returned label in a panel field, so the panel can
    // fill it in later.
    return AddLabel(Element(name, card, kCentre, position, size), "", fontSize, color);
}

// The gold video button: a play sign at its left, its labels to the right.
engine::Button& VideoButton(Transform& card, Vector2 position, Vector2 size, SceneObject*& object) {
    // The button's object goes out through the reference parameter because the callers hang their
    // own labels on it, while the return value is the button that takes the listener.
    object = &Element("RewardedButton", card, kCentre, position, size);
    engine::Button& button = RoundButton(*object, kGold, size.y / 2);
    // With a width of 640 the sign sits at -320 + 80 = -240 and covers -288 to -192. The callers'
    // labels, 440 wide and centred on 60, begin at -160, so the two don't touch.
    Icon("Video", object->GetTransform(), UiIcon::Video, {-size.x / 2 + 80, 0}, 96);
    return button;
}

// A plate with the coin and a balance label.
engine::Label& BalancePlate(Transform& card, Vector2 position) {
    SceneObject& plate = Element("Balance", card, kCentre, position, {420, 96});
    // A plate is only decoration, so it must not catch the pointer. The same switch is turned off
    // on the ribbons, badges and pictures below.
    AddImage(plate, kNavy, 48).raycastTarget = false;
    Icon("Coin", plate.GetTransform(), UiIcon::Coin, {-160, 0}, 72);
    // The coin ends at -124 and this 300-wide box begins at 40 - 150 = -110, so a long amount has
    // the box to itself.
    SceneObject& text = Element("Amount", plate.GetTransform(), kCentre, {40, 0}, {300, 80});
    return AddLabel(text, "", 50, kWhite);
}

// Endless soft rays behind a picture: a big pale star.
SceneObject& Shine(Transform& card, Vector2 position, float size) {
    // Siblings are drawn in the order they are made, so a shine has to be built before the picture
    // it should stand behind.
    return Icon("Shine", card, UiIcon::Star, position, size, kShine).GetSceneObject();
}

// [SECTION] Level complete

void BuildSuccessPanel(Transform& canvas, UIController& ui, UIMoneyPool& pool) {
    // MakePopup sets the card pointer, which is why it may start null and is read only after that
    // call. The panel is handed to the UIController last, once its fields are filled.
    SceneObject* card = nullptr;
    auto& panel = MakePopup<SuccessPanel>("SuccessPanel", canvas, {920, 1280}, card);
    Transform& c = card->GetTransform();
    panel.fadeGroup = panel.GetSceneObject().GetComponent<engine::CanvasGroup>();
    panel.uiMoneyPool = pool;

    // Anchored to the card's top edge but placed by its own centre, the ribbon sits 50 above the
    // edge: 125 of its 150 height stands out over the card and 25 overlaps it.
    SceneObject& ribbon = Element("Ribbon", c, kTop, {0, 50}, {760, 150}, kCentre);
    AddImage(ribbon, kOrange, 75).raycastTarget = false;
    panel.Title = FillLabel("Title", ribbon.GetTransform(), 72, kWhite, 14);
    panel.Revenue = CardLabel("Revenue", c, {0, 420}, {760, 150}, 110, kNavy);
    panel.titleBonus = CardLabel("CareerBonus", c, {0, 320}, {760, 60}, 40, kGreen);
    panel.TotalAmount = BalancePlate(c, {0, 210});

    // The next category's picture fills from the bottom as its share counts up.
    SceneObject& bar = Element("CategoryProgress", c, kCentre, {0, -50}, {360, 360});
    auto& progress = bar.AddComponent<SuccessProgressBar>();
    SceneObject& back = Stretch("Background", bar.GetTransform());
    // Background and fill stretch over the same square and both keep the picture's aspect. If only
    // one of them did, the filled part would no longer lie exactly on the unfilled one.
    progress.backgroundImage = AddImage(back, kWhite);
    progress.backgroundImage->preserveAspect = true;
    progress.backgroundImage->raycastTarget = false;
    // Made after the background so that it is drawn over it.
    SceneObject& fill = Stretch("Fill", bar.GetTransform());
    engine::Image& fillImage = AddImage(fill, kWhite);
    fillImage.preserveAspect = true;
    fillImage.raycastTarget = false;
    // A vertical fill from the bottom reveals the lower part of the picture: at 0.4, a square
    // picture shows its lowest 144 of 360 units.
    fillImage.fillMethod = engine::FillMethod::Vertical;
    fillImage.fillOrigin = engine::FillOrigin::Bottom;
    progress.fillImage = fillImage;
    SceneObject& percent =
        Element("Percent", bar.GetTransform(), kBottomRight, {40, -10}, {170, 90}, kCentre);
    // The badge is centred 40 right of the picture's lower right corner, so 125 of its 170 width
    // hangs outside and 45 covers the picture.
    AddImage(percent, kBlue, 45).raycastTarget = false;
    progress.percentText = FillLabel("Text", percent.GetTransform(), 48, kWhite, 8);
    panel.progressBar = progress;

    SceneObject* video = nullptr;
    engine::Button& rewarded = VideoButton(c, {0, -360}, {640, 170}, video);
    // The two lines share the 170-high button: this one reaches up to 36 + 40 = 76 and the reward
    // line down to -38 - 35 = -73, both within the button's 85 either way.
    panel.rewardedTitle = CardLabel("Multiplier", video->GetTransform(), {60, 36}, {440, 80}, 58, kNavy);
    panel.rewardedText = CardLabel("Reward", video->GetTransform(), {60, -38}, {440, 70}, 48, kWhite);
    // Capturing the local reference captures the panel itself, so the handler stays usable after
    // this function returns, for as long as the panel lives.
    rewarded.onClick.AddListener(panel, [&panel] { panel.HandleRewardedTapped(); });
    panel.rewardedButton = rewarded;

    SceneObject& collect = Element("CollectButton", c, kCentre, {0, -545}, {420, 130});
    engine::Button& collectButton = RoundButton(collect, kGreen, 65);
    // This text is read once, while the scene is being built, so the localised texts must be
    // loaded by then. The other labels in these panels start without text.
    AddLabel(Stretch("Text", collect.GetTransform(), 12), Localiser::Get(LocalisationKey::CLAIM), 60, kWhite);
    collectButton.onClick.AddListener(panel, [&panel] { panel.HandleCollectTapped(); });
    panel.collectButton = collectButton;
    ui.successPanel = panel;
}

// [SECTION] End of day

// The tip box: a jar with a coin slot and coins showing through.
SceneObject& TipBox(Transform& card, Vector2 position) {
    // The pivot is the middle of the bottom edge, so the position given is where the box stands,
    // and scaling or turning it works from its foot.
    SceneObject& box = Element("TipBox", card, kCentre, position, {300, 300}, Vector2{0.5f, 0});
    Transform& t = box.GetTransform();
    SceneObject& body = Element("Jar", t, kBottom, {0, 0}, {260, 230});
    AddImage(body, Color::FromHex("#BFE6FFE6"), 60).raycastTarget = false;
    // The lid starts at 220 while the jar ends at 230, and this overlap of 10 leaves no gap
    // between them.
    SceneObject& lid = Element("Lid", t, kBottom, {0, 220}, {280, 56});
    AddImage(lid, kOrange, 24).raycastTarget = false;
    SceneObject& slot = Element("Slot", lid.GetTransform(), kCentre, {0, 0}, {110, 16});
    AddImage(slot, kNavy, 8).raycastTarget = false;
    // The points are measured from the jar's floor, but icons are placed from its centre, so half
    // the jar's height of 230 is taken off: a coin at 70 lands at -45. With a radius of 42 every
    // coin stays inside the jar.
    for (Vector2 at :
         {Vector2{-60, 70}, Vector2{10, 55}, Vector2{65, 90}, Vector2{-25, 130}, Vector2{45, 150}})
        Icon("Coin", body.GetTransform(), UiIcon::Coin, {at.x, at.y - 115}, 84);
    return box;
}

// Works like the success panel and uses the same money pool, but it has a tip box in place of the
// progress picture and a plain way out in place of the collect button.
void BuildEndOfDayPanel(Transform& canvas, UIController& ui, UIMoneyPool& pool) {
    SceneObject* card = nullptr;
    auto& panel = MakePopup<EndOfDayPanel>("EndOfDayPanel", canvas, {920, 1280}, card);
    Transform& c = card->GetTransform();
    panel.fadeGroup = panel.GetSceneObject().GetComponent<engine::CanvasGroup>();
    panel.uiMoneyPool = pool;

    SceneObject& ribbon = Element("Ribbon", c, kTop, {0, 50}, {760, 150}, kCentre);
    AddImage(ribbon, kBlue, 75).raycastTarget = false;
    panel.DayTitle = FillLabel("DayTitle", ribbon.GetTransform(), 72, kWhite, 14);
    panel.TotalRevenue = BalancePlate(c, {0, 430});
    // Built before the tip box so that it lies behind it. The box stands at -30 and is 300 high,
    // so its middle is at 120, the same height as the centre of the shine; moving one means moving
    // the other.
    panel.shine = Shine(c, {0, 120}, 640);
    panel.tipImage = TipBox(c, {0, -30});
    panel.bonusText = CardLabel("Bonus", c, {0, -120}, {760, 80}, 54, kGreen);

    SceneObject* video = nullptr;
    engine::Button& rewarded = VideoButton(c, {0, -300}, {640, 170}, video);
    panel.rewardedText = CardLabel("Tips", video->GetTransform(), {60, 0}, {440, 110}, 66, kNavy);
    rewarded.onClick.AddListener(panel, [&panel] { panel.HandleRewardedTapped(); });
    panel.rewardedButton = rewarded;

    // "No, thanks": a quiet text button, blank and inert until the delay has passed.
    SceneObject& lose = Element("LoseItButton", c, kCentre, {0, -500}, {460, 110});
    // A clear plate leaves only the words visible, while the button keeps its full 460 by 110
    // area.
    engine::Button& loseButton = RoundButton(lose, kClear, 55);
    panel.loseItText = FillLabel("Text", lose.GetTransform(), 50, kGrey, 8);
    // A white tint leaves colours unchanged, so the button doesn't change its look while it is
    // disabled.
    loseButton.disabledTint = Color::White();
    loseButton.onClick.AddListener(panel, [&panel] { panel.HandleLoseItTapped(); });
    panel.loseItButton = loseButton;
    ui.endOfDayPanel = panel;
}

// [SECTION] New category

void BuildUnlockedNewItemPanel(Transform& canvas, UIController& ui) {
    SceneObject* card = nullptr;
    auto& panel = MakePopup<UnlockedNewItemPanel>("UnlockedNewItemPanel", canvas, {880, 1160}, card);
    Transform& c = card->GetTransform();
    panel.canvasGroup = panel.GetSceneObject().GetComponent<engine::CanvasGroup>();

    SceneObject& ribbon = Element("Ribbon", c, kTop, {0, 50}, {700, 150}, kCentre);
    AddImage(ribbon, kPink, 75).raycastTarget = false;
    panel.title = FillLabel("Title", ribbon.GetTransform(), 76, kWhite, 14);
    panel.header = CardLabel("Header", c, {0, 380}, {760, 80}, 54, kOrange);
    // Shares its centre with the picture below and is wider, 600 against 380, so the rays show all
    // round it.
    panel.shine1 = Shine(c, {0, 90}, 600);
    SceneObject& picture = Element("Picture", c, kCentre, {0, 90}, {380, 380});
    // White leaves the picture's own colours as they are; the panel gets the image to fill in
    // later.
    panel.image = AddImage(picture, kWhite);
    panel.image->preserveAspect = true;
    panel.image->raycastTarget = false;
    panel.unlockedCategoryBody = CardLabel("Body", c, {0, -230}, {760, 170}, 48, kNavy);
    // Set explicitly because this is running text and not a heading, unlike the card's other
    // labels.
    panel.unlockedCategoryBody->fontStyle = engine::FontStyle::Regular;

    SceneObject& next = Element("NextButton", c, kCentre, {0, -440}, {420, 130});
    engine::Button& nextButton = RoundButton(next, kGreen, 65);
    panel.nextLabel = FillLabel("Text", next.GetTransform(), 60, kWhite, 12);
    nextButton.onClick.AddListener(panel, [&panel] { panel.HandleNextTapped(); });
    panel.nextButton = nextButton;
    ui.unlockedNewItemPanel = panel;
}

// [SECTION] Tip-box bonus

void BuildTipBoxBonusPanel(Transform& canvas, UIController& ui) {
    SceneObject* card = nullptr;
    auto& panel = MakePopup<TipboxBonusPanel>("TipBoxBonusPanel", canvas, {920, 1300}, card);
    Transform& c = card->GetTransform();
    // Shown and hidden whole by the upgrade flow: visible and answering while it is up.
    auto* group = panel.GetSceneObject().GetComponent<engine::CanvasGroup>();
    // The group is used without a check, so MakePopup must have put one on the panel's object. All
    // three values matter: alpha alone would show a panel that doesn't answer taps.
    group->alpha = 1;
    group->interactable = true;
    group->blocksRaycasts = true;

    SceneObject& ribbon = Element("Ribbon", c, kTop, {0, 50}, {700, 150}, kCentre);
    AddImage(ribbon, kGreen, 75).raycastTarget = false;
    panel.Title = FillLabel("Title", ribbon.GetTransform(), 72, kWhite, 14);

    // Two columns of five: levels 1–5 on the left, 6–10 on the right.
    for (int i = 0; i < TipboxBonusPanel::SlotCount; ++i) {
        // Slots are 400 wide, so columns at 215 either way leave a gap of 30 between them. The
        // split is fixed at ten: an index of 10 would land on top of slot 5.
        const float x = i < 5 ? -215.0f : 215.0f;
        // Slot 7 has row 7 % 5 = 2, so it sits at 390 - 340 = 50 in the right column. Rows are 170
        // apart and 140 high, which leaves 30 between them.
        const float y = 390.0f - 170.0f * static_cast<float>(i % 5);
        SceneObject& object = Element("Slot", c, kCentre, {x, y}, {400, 140});
        auto& slot = object.AddComponent<TipboxBonusLabel>();
        engine::Image& plate = AddImage(object, kWhite, 36);
        plate.raycastTarget = false;
        slot.indexBg = plate;
        // Both states get the same empty sprite, so active and passive slots are told apart by
        // colour alone.
        slot.activeSprite = engine::Sprite{};
        slot.passiveSprite = engine::Sprite{};
        slot.activeColor = kWhite;
        slot.passiveColor = kGrey;
        SceneObject& badge = Element("Level", object.GetTransform(), kLeft, {16, 0}, {104, 104});
        AddImage(badge, kNavy, 52).raycastTarget = false;
        slot.levelText = FillLabel("Text", badge.GetTransform(), 54, kWhite, 8);
        SceneObject& bonus = Element("Bonus", object.GetTransform(), kRight, {-14, 0}, {250, 100});
        slot.bonusText = AddLabel(bonus, "", 46, kWhite);
        // A slot starts hidden and stays so until something activates it.
        object.SetActive(false);
        // The list keeps the loop's order, so the label at index i belongs to level i + 1.
        panel.labels.emplace_back(slot);
    }

    SceneObject& ok = Element("OkButton", c, kCentre, {0, -520}, {420, 130});
    engine::Button& okButton = RoundButton(ok, kGreen, 65);
    // The field called Footer is the text on the OK button, not a line under the card.
    panel.Footer = FillLabel("Text", ok.GetTransform(), 60, kWhite, 12);
    okButton.onClick.AddListener(panel, [&panel] { panel.HandleOKTapped(); });
    panel.okButton = okButton;
    ui.tipBoxBonusPanel = panel;
}

// The money icons fly above every panel to the balance at the top.
UIMoneyPool& BuildMoneyPool(Transform& canvas, UIController& ui) {
    SceneObject& object = Stretch("UIMoneyPool", canvas);
    auto& pool = object.AddComponent<UIMoneyPool>();
    pool.moneyIconTemplate = MoneyFlightIcon;
    // Without a balance label the pool is still built and returned, only with no target set.
    if (ui.moneyText)
        pool.moneyTarget = ui.moneyText->GetSceneObject().GetComponent<engine::UiRect>();
    return pool;
}

} // namespace

// [SECTION] Wiring

void BuildLevelEndPanels(Transform& canvas, UIController& ui) {
    // Built before the pool that flies over them; the pool is moved last among them.
    SceneObject& layer = Stretch("LevelEndPanels", canvas);
    Transform& t = layer.GetTransform();
    // Made after the panel layer, as its sibling, so the icons are drawn above the panels even
    // though the panels themselves are built later.
    SceneObject& poolLayer = Stretch("MoneyFlight", canvas);
    UIMoneyPool& pool = BuildMoneyPool(poolLayer.GetTransform(), ui);
    // These two builders take the pool by reference, so the pool must come first; the last two
    // panels have no use for it.
    BuildSuccessPanel(t, ui, pool);
    BuildEndOfDayPanel(t, ui, pool);
    BuildUnlockedNewItemPanel(t, ui);
    BuildTipBoxBonusPanel(t, ui);
}
