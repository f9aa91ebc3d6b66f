// The store upgrade button and the new-store panel, in the level interface's bright rounded look.
#include "game/scenes/UpgradeStoreUi.h"

#include "game/progression/NewStorePanel.h"
#include "game/progression/UpgradeStore.h"
#include "game/progression/UpgradeStoreButton.h"
#include "game/scenes/UiElements.h"
#include "game/ui/FadeInOutBehaviour.h"
#include "game/ui/UIController.h"
#include "platform/ui/UiRect.h"

using namespace level_ui;
using engine::Color;
using engine::SceneObject;
using engine::Transform;
using engine::UiIcon;

namespace {

// Equal to kGreen of the shared palette but held apart, so a change to kGreen doesn't reach this
// button.
const Color kUpgradeGreen = Color::FromHex("#2A844A");
// White at 0x99 of 255, 60 % opacity, so the passive cost reads weaker than the active one.
const Color kPassiveCost = Color::FromHex("#FFFFFF99");

// One of the two cost labels, at the bottom of the button.
engine::Label& CostLabel(const char* name, Transform& button, Color color) {
    // Both labels get this same rectangle, 12 above the button's bottom edge, so they draw over
    // each other whenever both are active with text.
    SceneObject& object = Element(name, button, kBottom, {0, 12}, {224, 52});
    engine::Label& label = AddLabel(object, "", 40, color);
    // The coin is the sole entry in the label's sprite list. The text itself starts empty.
    label.sprites = {engine::Sprite::FromIcon(UiIcon::Coin)};
    return label;
}

} // namespace

// The plate and its view come first, then the face, then the UpgradeStore that drives the view,
// all on one object. The object ends up hidden in two ways, by alpha 0 and by being inactive, so
// showing it takes both activating it and raising the group's alpha.
void BuildUpgradeStoreButton(Transform& menu, UIController& ui) {
    SceneObject& object = Element("UpgradeStoreButton", menu, kLeft, {28, 260}, {240, 210});
    engine::Button& button = RoundButton(object, kUpgradeGreen, 44);
    auto& view = object.AddComponent<UpgradeStoreButton>();
    view.button = button;
    // This is the Image that RoundButton has just added, so the lookup has to follow that call.
    view.plate = object.GetComponent<engine::Image>();
    view.disabledColor = kGrey;

    SceneObject& top = Element("Top", object.GetTransform(), kTop, {0, 0}, {240, 62});
    view.Title = FillLabel("Title", top.GetTransform(), 34, kWhite, 8);
    // A shop front under an arrow pointing up.
    Icon("Arrow", object.GetTransform(), UiIcon::Arrow, {0, 12}, 76)
        .GetTransform()
        .SetLocalEulerAngles({0, 0, 90});
    view.ActiveCostLabel = CostLabel("ActiveCost", object.GetTransform(), kWhite);
    view.PassiveCostLabel = CostLabel("PassiveCost", object.GetTransform(), kPassiveCost);
    // Spans 32 to 96 below the button's centre, over the cost labels' strip (41 to 93 below), so
    // the sign and a cost aren't meant to show together.
    engine::Image& video = Icon("Video", object.GetTransform(), UiIcon::Video, {0, -64}, 64);
    view.rewardedVideo = video.GetSceneObject();
    video.GetSceneObject().SetActive(false);
    // The lambda holds `view` by reference. That works after this function returns because the
    // view is a component of the button's own object.
    button.onClick.AddListener(view, [&view] { view.HandleTapped(); });

    auto& store = object.AddComponent<UpgradeStore>();
    store.upgradeButton = view;
    auto& group = object.AddComponent<engine::CanvasGroup>();
    group.alpha = 0;
    ui.upgradeStoreButton = object.AddComponent<FadeInOutBehaviour>();
    ui.upgradeStore = store;
    object.SetActive(false);
}

void BuildNewStorePanel(Transform& canvas, UIController& ui) {
    SceneObject* card = nullptr;
    // MakePopup fills `card` through its reference parameter, so the pointer is null until this
    // call and must not be used above it.
    auto& panel = MakePopup<NewStorePanel>("NewStorePanel", canvas, {820, 1000}, card);
    // MakePopup puts the group on the same root as the panel, already at alpha 0 and taking no
    // touches.
    panel.canvasGroup = panel.GetComponent<engine::CanvasGroup>();
    Transform& t = card->GetTransform();

    SceneObject& title = Element("Title", t, kTop, {0, -40}, {740, 120});
    panel.title = AddLabel(title, "", 84, kOrange);
    // The shop under a turning shine.
    SceneObject& shine = Element("Shine", t, kCentre, {0, 150}, {420, 420}, kCentre);
    // Created before the shop, at the same centre, so it lies behind it. The centred pivot lets it
    // turn in place.
    AddImage(shine, Color::FromHex("#FFD16688"), 0, UiIcon::Star).raycastTarget = false;
    panel.shine1 = shine;
    SceneObject& shop = Element("Shop", t, kCentre, {0, 150}, {230, 190}, kCentre);
    AddImage(shop, kBlue, 30).raycastTarget = false;
    // 20 wider than the shop on either side and raised 20 above its top edge, which makes it
    // overhang like a real awning.
    SceneObject& awning = Element("Awning", shop.GetTransform(), kTop, {0, 20}, {270, 70});
    AddImage(awning, kPink, 24).raycastTarget = false;
    SceneObject& door = Element("Door", shop.GetTransform(), kBottom, {0, 0}, {80, 110});
    AddImage(door, kCard, 12).raycastTarget = false;
    Icon("Star", shop.GetTransform(), UiIcon::Star, {-62, -10}, 50, kGold);
    Icon("Star", shop.GetTransform(), UiIcon::Star, {62, -10}, 50, kGold);

    SceneObject& subtitle = Element("NewStore", t, kCentre, {0, -110}, {740, 90});
    panel.newStore = AddLabel(subtitle, "", 66, kNavy);
    // Covers 155 to 285 below the card's centre: it starts where the subtitle ends and stops 47
    // above the next button, whose top is at 332 below.
    SceneObject& body = Element("Body", t, kCentre, {0, -220}, {700, 130});
    panel.unlockedCategoryBody = AddLabel(body, "", 42, kNavy, engine::FontStyle::Regular);

    SceneObject& next = Element("NextButton", t, kBottom, {0, 44}, {420, 124});
    // Radius 62 is half the button's height of 124, which gives fully round ends. Change the two
    // together.
    engine::Button& nextButton = RoundButton(next, kGreen, 62);
    panel.btnText = FillLabel("Text", next.GetTransform(), 56, kWhite, 12);
    panel.nextButton = nextButton;
    nextButton.onClick.AddListener(panel, [&panel] { panel.HandleNextTapped(); });
    ui.newStorePanel = panel;
}
