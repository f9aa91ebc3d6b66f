// The level scene's interface, laid out on the 1080 × 1920 portrait reference canvas: a bright, rounded,
// casual look. Elements are anchored to the edges they belong to, so a taller phone only moves the top and
// bottom rows apart.
//
// [SECTION] index: HUD, main menu, in-level layer, popups, adverts, wiring.
#include "game/scenes/LevelUi.h"

#include "game/scenes/AdvertScreens.h"
#include "game/scenes/CareerUi.h"
#include "game/scenes/ChestUi.h"
#include "game/scenes/CosmeticShopUi.h"
#include "game/scenes/DailyObjectivesUi.h"
#include "game/scenes/EventUi.h"
#include "game/scenes/LevelEndPanelsUi.h"
#include "game/scenes/LevelSceneObjects.h"
#include "game/scenes/UiElements.h"
#include "game/scenes/UpgradeStoreUi.h"
#include "game/scenes/VipUi.h"
#include "game/services/Localiser.h"
#include "game/ui/BannerWhitePanelAdjuster.h"
#include "game/ui/FadeInOutBehaviour.h"
#include "game/ui/GamePanel.h"
#include "game/ui/ProgressBarPanel.h"
#include "game/ui/RateUsPanel.h"
#include "game/ui/RateUsWrapper.h"
#include "game/ui/SettingsConfigButton.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/SideButton.h"
#include "game/ui/TextPlate.h"
#include "game/ui/UIController.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/engine/World.h"
#include "platform/render/ParticleBurst.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiRect.h"

#include <optional>
#include <string>

namespace {

using namespace level_ui;
using engine::Color;
using engine::SceneObject;
using engine::Transform;
using engine::UiIcon;
using engine::Vector2;

// [SECTION] HUD

void BuildHud(Transform& canvas, UIController& ui) {
    SceneObject& hud = Stretch("Hud", canvas);

    // The balance: a plate at the top-left with the money icon in the text.
    SceneObject& money = Element("Money", hud.GetTransform(), kTopLeft, {28, -36}, {330, 104});
    AddImage(money, kPlate, 52).raycastTarget = false;
    engine::Label& moneyText = OneLine(FillLabel("MoneyText", money.GetTransform(), 52, kWhite, 14));
    moneyText.alignment = engine::TextAlignment::Center;
    ui.moneyText = moneyText;

    // The day, with the day's level markers below it.
    SceneObject& day = Element("Day", hud.GetTransform(), kTop, {0, -40}, {250, 96});
    AddImage(day, kOrange, 48).raycastTarget = false;
    ui.levelText = OneLine(FillLabel("DayText", day.GetTransform(), 54, kWhite, 10));

    // Eight markers, the most levels a day has; each with a dark rim so it reads on any background. They
    // hang just under the day's pill: in the drawer view the customer's hair comes up to below them.
    constexpr int kMarkers = 8;
    constexpr float kMarkerSize = 38;
    SceneObject& row = Element("LevelProgress", hud.GetTransform(), kTop, {0, -132}, {600, 70});
    auto& bar = row.AddComponent<ProgressBarPanel>();
    bar.Finished = kGreen;
    bar.Current = kGold;
    bar.NotPlayed = kWhite;
    bar.markerSpacing = 58;
    for (int i = 0; i < kMarkers; ++i) {
        engine::Image& marker =
            Icon("Marker", row.GetTransform(), UiIcon::Circle, {0, 0}, kMarkerSize, kWhite);
        Icon("Rim", marker.GetTransform(), UiIcon::Ring, {0, 0}, kMarkerSize + 12, kNavy);
        bar.Levels.push_back(marker);
    }
    SceneObject& indicator = Stretch("CurrentLevel", row.GetTransform());
    AddImage(indicator, kWhite, 0, UiIcon::Ring).raycastTarget = false;
    indicator.SetActive(false);
    bar.CurrentLevelIndicator = indicator.GetComponent<engine::UiRect>();
    ui.progressBar = bar;
}

// [SECTION] Main menu

// A side button of the main menu: a rounded plate with an icon and an optional caption.
// UNDEFINED: no caption.
SideButton& MakeSideButton(const char* name, Transform& menu, Vector2 anchor, float y, Color color,
                           UiIcon icon, LocalisationKey caption, bool fromRight) {
    const float x = fromRight ? -28 : 28;
    const bool captioned = caption != LocalisationKey::UNDEFINED;
    SceneObject& object = Element(name, menu, anchor, {x, y}, {180, 180});
    RoundButton(object, color, 44);
    Icon("Icon", object.GetTransform(), icon, {0, captioned ? 18.0f : 0.0f}, captioned ? 92.0f : 110.0f);
    if (captioned) {
        SceneObject& text = Element("Caption", object.GetTransform(), kBottom, {0, 10}, {168, 50});
        OneLine(AddLabel(text, Localiser::Get(caption), 34, kWhite));
    }
    auto& side = object.AddComponent<SideButton>();
    side.DisappearFromRight = fromRight;
    return side;
}

void BuildMainMenu(Transform& canvas, UIController& ui) {
    SceneObject& menu = Stretch("MainMenu", canvas);
    ui.mainMenu = menu.AddComponent<engine::CanvasGroup>();
    ui.menuPanel = menu.GetComponent<engine::UiRect>();
    Transform& root = menu.GetTransform();

    // The tap-to-play area covers the screen below every button of the menu.
    SceneObject& tapArea = Stretch("TapToPlayArea", root);
    AddImage(tapArea, kClear);
    auto& tap = tapArea.AddComponent<engine::PointerHandler>();
    tap.onClick.AddListener(ui, [&ui](Vector2) { ui.OnClickStart(); });
    ui.startGameTrigger = tapArea;
    ui.TapToPlayClick = tap;

    // The big pulsing prompt on its plate (which goes with the text).
    SceneObject& prompt = Element("TapToPlay", root, {0.5f, 0.36f}, {0, 0}, {660, 150}, kCentre);
    engine::Image& promptPlate = AddImage(prompt, kPlate, 75);
    promptPlate.raycastTarget = false;
    engine::Label& promptText = OneLine(AddLabel(prompt, "", 84, kWhite));
    // A beat, up and back, then a rest: alive, and the menu's frames between beats need no redrawing.
    Transform& promptTransform = prompt.GetTransform();
    engine::tween::CreateSequence(prompt)
        .Append(engine::tween::Scale(promptTransform, 1.08f, 0.6f).SetEase(engine::Ease::InOutSine))
        .Append(engine::tween::Scale(promptTransform, 1.0f, 0.6f).SetEase(engine::Ease::InOutSine))
        .AppendInterval(1.4f)
        .SetLoops(-1);
    auto& plate = prompt.AddComponent<TextPlate>();
    plate.label = promptText;
    plate.decorations = {promptPlate, Icon("Hand", prompt.GetTransform(), UiIcon::Hand, {300, -90}, 120)};
    ui.tapToStart = promptText;

    // The settings button at the top-right.
    SceneObject& settings = Element("SettingsButton", root, kTopRight, {-28, -36}, {104, 104});
    engine::Button& settingsButton = RoundButton(settings, kBlue, 52);
    Icon("Gear", settings.GetTransform(), UiIcon::Gear, {0, 0}, 70);
    settingsButton.onClick.AddListener(ui, [&ui] { ui.OnClickSettings(); });

    // Left: the store upgrade, with its cost.
    BuildUpgradeStoreButton(root, ui);

    // Right: cosmetics, daily objectives and the town, sliding off to the right.
    SideButton& cosmetics = MakeSideButton("CosmeticsButton", root, kRight, 340, kPink, UiIcon::Star,
                                           LocalisationKey::SKIN, true);
    SideButton& objectives = MakeSideButton("DailyObjectivesButton", root, kRight, 130, kOrange,
                                            UiIcon::Check, LocalisationKey::DAILY_OBJECTIVES_TITLE, true);
    SideButton& town =
        MakeSideButton("TownButton", root, kRight, -80, kBlue, UiIcon::House, LocalisationKey::TOWN, true);
    cosmetics.GetSceneObject().GetComponent<engine::Button>()->onClick.AddListener(
        ui, [&ui] { ui.HandleShopClick(); });
    objectives.GetSceneObject().GetComponent<engine::Button>()->onClick.AddListener(
        ui, [&ui] { ui.HandleDailyObjectivesClick(); });
    town.GetSceneObject().GetComponent<engine::Button>()->onClick.AddListener(
        ui, [&ui] { ui.HandleTownClicked(); });
    ui.cosmeticsShopButton = cosmetics;
    ui.dailyObjectivesButton = objectives;
    ui.townButton = town;
}

// [SECTION] In-level layer

void BuildGamePanel(Transform& canvas, UIController& ui, LevelSceneObjects& objects) {
    SceneObject& layer = Stretch("GamePanel", canvas);
    auto& group = layer.AddComponent<engine::CanvasGroup>();
    group.alpha = 0;
    group.blocksRaycasts = false;
    auto& panel = layer.AddComponent<GamePanel>();
    panel.speechBubble = objects.speechBubble;

    // The alarm's flash covers the screen but never takes a touch.
    SceneObject& red = Stretch("RedAlert", layer.GetTransform());
    AddImage(red, Color{1, 0, 0, 0}).raycastTarget = false;
    red.SetActive(false);
    panel.redImage = red.GetComponent<engine::Image>();
    layer.SetActive(false);
    ui.gamePanel = panel;

    // Confetti over the counter when a sale is done (world objects, played by PlayConfetti).
    const Color confettiColors[] = {kGold, kPink, kBlue, kGreen, kOrange};
    const float xs[] = {-0.7f, 0.7f};
    for (float x : xs) {
        SceneObject& burst = engine::CreateObject("Confetti");
        burst.GetTransform().SetPosition({x, kCounterTopY + 0.9f, -0.6f});
        auto& particles = burst.AddComponent<engine::ParticleBurst>();
        particles.count = 60;
        particles.colors.assign(std::begin(confettiColors), std::end(confettiColors));
        particles.speedMin = 2.0f;
        particles.speedMax = 3.5f;
        particles.spreadAngle = 40.0f;
        ui.successParticles.push_back(particles);
    }
}

// [SECTION] Popups

SettingsConfigButton& SettingsRow(const char* name, Transform& card, float y, UiIcon on, UiIcon off,
                                  engine::Button*& button) {
    SceneObject& row = Element(name, card, kCentre, {0, y}, {640, 150});
    AddImage(row, Color::FromHex("#F0E6D6"), 40);
    button = &row.AddComponent<engine::Button>();
    auto& toggle = row.AddComponent<SettingsConfigButton>();
    toggle.icon = Icon("Icon", row.GetTransform(), on, {-220, 0}, 96, kNavy);
    toggle.enabledIconSprite = engine::Sprite::FromIcon(on);
    toggle.disabledIconSprite = engine::Sprite::FromIcon(off);

    SceneObject& state = Element("State", row.GetTransform(), kCentre, {150, 0}, {260, 100});
    toggle.toggleIcon = AddImage(state, kWhite, 50);
    toggle.toggleIcon->raycastTarget = false;
    toggle.enabledSprite = engine::Sprite{};
    toggle.disabledSprite = engine::Sprite{};
    toggle.enabledColor = kGreen;
    toggle.disabledColor = kGrey;
    toggle.text = FillLabel("Text", state.GetTransform(), 48, kWhite, 10);
    return toggle;
}

void BuildSettingsPanel(Transform& canvas, UIController& ui) {
    SceneObject* card = nullptr;
    auto& panel = MakePopup<SettingsPanel>("SettingsPanel", canvas, {760, 620}, card);
    Icon("Gear", card->GetTransform(), UiIcon::Gear, {0, 200}, 120, kBlue);
    engine::Button* hapticButton = nullptr;
    engine::Button* soundButton = nullptr;
    panel.hapticButton =
        SettingsRow("Haptics", card->GetTransform(), 30, UiIcon::Vibration, UiIcon::Vibration, hapticButton);
    panel.soundButton =
        SettingsRow("Sound", card->GetTransform(), -160, UiIcon::SoundOn, UiIcon::SoundOff, soundButton);
    hapticButton->onClick.AddListener(panel, [&panel] { panel.HandleHapticTapped(); });
    soundButton->onClick.AddListener(panel, [&panel] { panel.HandleSoundTapped(); });
    engine::Button& exitButton = CloseButton(*card);
    exitButton.onClick.AddListener(panel, [&panel] { panel.HandleExitTapped(); });
    panel.exitButton = exitButton;
    ui.settingsPanel = panel;
}

void BuildRateUsPanel(Transform& canvas, UIController& ui) {
    SceneObject* card = nullptr;
    auto& panel = MakePopup<RateUsPanel>("RateUsPanel", canvas, {800, 640}, card);
    for (int i = 0; i < 5; ++i)
        Icon("Star", card->GetTransform(), UiIcon::Star, {-240.0f + 120.0f * static_cast<float>(i), 200}, 104,
             kGold);
    SceneObject& title = Element("Title", card->GetTransform(), kCentre, {0, 20}, {680, 200});
    panel.title = AddLabel(title, "", 50, kNavy);
    SceneObject& rate = Element("RateButton", card->GetTransform(), kCentre, {0, -200}, {460, 130});
    engine::Button& rateButton = RoundButton(rate, kGreen, 65);
    FillLabel("Text", rate.GetTransform(), 54, kWhite, 12);
    rateButton.onClick.AddListener(panel, [&panel] { panel.HandleRateTapped(); });
    panel.rateButton = rateButton;
    engine::Button& exitButton = CloseButton(*card);
    exitButton.onClick.AddListener(panel, [&panel] { panel.HandleExitTapped(); });
    panel.exitButton = exitButton;
    ui.rateUsPanel = panel;
}

void BuildNotes(Transform& canvas, UIController& ui) {
    // "Coming soon" for the side buttons of features this build does not have.
    SceneObject& note = Element("ComingSoon", canvas, {0.5f, 0.62f}, {0, 0}, {560, 130}, kCentre);
    AddImage(note, kPlate, 65).raycastTarget = false;
    auto& group = note.AddComponent<engine::CanvasGroup>();
    group.alpha = 0;
    group.blocksRaycasts = false;
    ui.comingSoon = note.AddComponent<FadeInOutBehaviour>();
    ui.comingSoonText = FillLabel("Text", note.GetTransform(), 56, kWhite, 12);
    note.SetActive(false);

    // The cover faded in before the town loads.
    SceneObject& blackout = Stretch("Blackout", canvas);
    AddImage(blackout, kNavy);
    auto& cover = blackout.AddComponent<engine::CanvasGroup>();
    cover.alpha = 0;
    cover.blocksRaycasts = false;
    ui.blackout = blackout.AddComponent<FadeInOutBehaviour>();
    blackout.SetActive(false);
}

// [SECTION] Banner and adverts

void BuildBanner(Transform& canvas, UIController& ui) {
    SceneObject& strip = Element("BannerBg", canvas, kBottom, {0, 0},
                                 {BannerWhitePanelAdjuster::Width, BannerWhitePanelAdjuster::BannerHeight()});
    AddImage(strip, kWhite);
    strip.AddComponent<BannerWhitePanelAdjuster>();
    strip.SetActive(false);
    ui.bannerBg = strip.GetComponent<engine::UiRect>();
}

} // namespace

// [SECTION] Wiring

void BuildLevelUi(LevelSceneObjects& objects) {
    SceneObject& canvasObject = engine::CreateObject("LevelUi");
    canvasObject.AddComponent<engine::Canvas>();
    Transform& canvas = canvasObject.GetTransform();
    auto& ui = canvasObject.AddComponent<UIController>();
    canvasObject.AddComponent<RateUsWrapper>();

    // Drawing order: the in-level layer and the HUD under the menu, the popups above everything.
    BuildGamePanel(canvas, ui, objects);
    BuildHud(canvas, ui);
    BuildMainMenu(canvas, ui);
    BuildBanner(canvas, ui);
    BuildLevelEndPanels(canvas, ui);
    BuildChestUi(canvas, ui);
    BuildSettingsPanel(canvas, ui);
    BuildNewStorePanel(canvas, ui);
    BuildRateUsPanel(canvas, ui);
    BuildCareerUi(canvas, ui);
    BuildDailyObjectivesUi(canvas, ui);
    BuildVIPCustomerPanel(canvas, ui);
    BuildCosmeticShopUi(canvas, ui, objects);
    BuildEventUi(ui, objects);
    BuildNotes(canvas, ui);
    BuildAdvertScreens();

    ui.gameController = objects.gameController;
    objects.uiController = ui;
}
