// The town's interface on the 1080 × 1920 reference canvas, in the level scene's rounded, bright look.
//
// [SECTION] index: palette, HUD, upgrade panels, buy button, return screen, blackout, wiring.
#include "game/scenes/TownUi.h"

#include "game/scenes/AdvertScreens.h"
#include "game/scenes/TownSceneObjects.h"
#include "game/scenes/UiElements.h"
#include "game/services/AudioController.h"
#include "game/town/BackButtonListener.h"
#include "game/town/BuildCostGrabber.h"
#include "game/town/ButtonRenderer.h"
#include "game/town/CostSpriteHandler.h"
#include "game/town/GemAnimator.h"
#include "game/town/GemDisplay.h"
#include "game/town/IncomeDisplay.h"
#include "game/town/PlotOwnershipManager.h"
#include "game/town/ReturnIncomeCalculator.h"
#include "game/town/ReturnIncomeDisplay.h"
#include "game/town/UpgradableObject.h"
#include "game/town/UpgradePanel.h"
#include "game/ui/BannerWhitePanelAdjuster.h"
#include "game/ui/FadeInOutBehaviour.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

namespace {

using namespace level_ui;
using engine::Color;
using engine::SceneObject;
using engine::Sprite;
using engine::Transform;
using engine::UiIcon;
using engine::Vector2;

// [SECTION] Palette (the level interface's, in UiElements.h)

// The bottom rows sit above the banner advert's strip.
float BottomMargin() {
    // The height is asked for when a row is built, not kept up to date afterwards. A strip 160
    // high would put the rows 190 above the bottom edge.
    return BannerWhitePanelAdjuster::BannerHeight() + 30;
}

// These lists are shared by the labels that show an icon within their text.
const std::vector<Sprite> kGemSprites{Sprite::FromIcon(UiIcon::Gem)};
const std::vector<Sprite> kVideoSprites{Sprite::FromIcon(UiIcon::Video)};

// [SECTION] HUD

struct Hud {
    // Carries the gem icon from the HUD to the return screen, where it is the target of the flying
    // gems.
    engine::Ref<engine::UiRect> gemIcon;
};

// Builds the top row and hooks its displays to the wallet and income manager. Those references are
// taken from `objects` here, so the town's logic must be built first.
Hud BuildHud(Transform& canvas, TownSceneObjects& objects) {
    Hud hud;
    SceneObject& gems = Element("Gems", canvas, kTopLeft, {28, -36}, {320, 110});
    // The plate is decoration; as a touch target it would swallow taps.
    AddImage(gems, kPlate, 55).raycastTarget = false;
    engine::Image& gem = Icon("GemIcon", gems.GetTransform(), UiIcon::Gem, {-100, 0}, 96);
    hud.gemIcon = gem.GetComponent<engine::UiRect>();
    // The gem twinkles: a small star flashes on its corner now and then.
    engine::Image& twinkle = Icon("Twinkle", gem.GetTransform(), UiIcon::Star, {26, 28}, 34);
    // Starting from zero hides the star until the tween grows it; the yoyo loop then shrinks it
    // back to nothing, without end.
    twinkle.GetTransform().SetLocalScale({0, 0, 0});
    engine::tween::Scale(twinkle.GetTransform(), 1.0f, 0.35f)
        .SetEase(engine::Ease::OutQuad)
        .SetDelay(1.2f)
        .SetLoops(-1, engine::LoopType::Yoyo);
    // The icon covers x from -148 to -52 and this label -50 to 140, so the two sit side by side on
    // the 320 wide plate.
    SceneObject& count = Element("Count", gems.GetTransform(), kCentre, {45, 0}, {190, 90});
    auto& gemDisplay = gems.AddComponent<GemDisplay>();
    gemDisplay.gemText = AddLabel(count, "", 60, kWhite);
    gemDisplay.gemWallet = objects.gemWallet;

    // The gem plate ends at 28 + 320 = 348, so this one starts after a gap of 24.
    SceneObject& income = Element("Income", canvas, kTopLeft, {372, -36}, {220, 110});
    AddImage(income, kPlate, 55).raycastTarget = false;
    auto& incomeDisplay = income.AddComponent<IncomeDisplay>();
    incomeDisplay.incomeText = FillLabel("Text", income.GetTransform(), 56, Color::FromHex("#9FE6B8"), 14);
    incomeDisplay.incomeManager = objects.incomeManager;

    SceneObject& close = Element("Close", canvas, kTopRight, {-28, -36}, {120, 120});
    engine::Button& closeButton = RoundButton(close, kPink, 60);
    Icon("Cross", close.GetTransform(), UiIcon::Cross, {0, 0}, 70);
    objects.closeButton = close.GetComponent<engine::UiRect>();
    auto& back = close.AddComponent<BackButtonListener>();
    // The listener sits on the same object as the button, so the captured reference lasts as long
    // as the button can be clicked.
    closeButton.onClick.AddListener(back, [&back] { back.HandleCloseClicked(); });
    // Stored because its Blackout is still unset: the blackout is built last on the canvas, and
    // BuildTownUi connects it then.
    objects.backButtonListener = back;
    return hud;
}

// [SECTION] Upgrade panels

UiIcon AspectIcon(TownUpgradeType type) {
    switch (type) {
    case TownUpgradeType::Building:
        return UiIcon::House;
    case TownUpgradeType::Income:
        return UiIcon::Gem;
    case TownUpgradeType::Landscape:
        return UiIcon::Star;
    }
    // Reached only by a value outside the three cases, which then gets the star.
    return UiIcon::Star;
}

// Builds one card and connects it both ways: the button calls Upgrade() on the upgradable, and the
// upgradable's OnLevelReached plays the card's effects. Level and cost start empty, and their
// labels are handed to the panel component.
void BuildUpgradePanel(Transform& row, float x, UpgradableObject& upgradable, TownSceneObjects& objects) {
    SceneObject& card = Element("Panel", row, kCentre, {x, 0}, {330, 460});
    AddImage(card, kCard, 44).raycastTarget = false;
    // Blue for Income, orange for Building and Landscape. The accent colours the level text on all
    // cards, but the icon only on the orange ones; Income's gem is drawn with white.
    const Color accent = upgradable.townUpgradeType == TownUpgradeType::Income ? kBlue : kOrange;
    Icon("Icon", card.GetTransform(), AspectIcon(upgradable.townUpgradeType), {0, 130}, 110,
         upgradable.townUpgradeType == TownUpgradeType::Income ? kWhite : accent);
    auto& panel = card.AddComponent<UpgradePanel>();
    panel.upgradableObject = upgradable;
    SceneObject& name = Element("Name", card.GetTransform(), kCentre, {0, 40}, {300, 64});
    panel.itemNameUI =
        AddLabel(name, std::string(TownUpgradeTypeName(upgradable.townUpgradeType)), 50, kNavy);
    SceneObject& level = Element("Level", card.GetTransform(), kCentre, {0, -20}, {300, 56});
    panel.levelUI = AddLabel(level, "", 42, accent);

    SceneObject& buy = Element("Upgrade", card.GetTransform(), kCentre, {0, -140}, {286, 120});
    engine::Button& button = RoundButton(buy, kGreen, 60);
    // At the top the plate turns grey; the white "MAX" stays readable on it.
    button.disabledTint = kWhite;
    // One button is added per card in building order, so entry i here belongs to upgradables[i].
    objects.upgradeButtons.push_back(buy.GetComponent<engine::UiRect>());
    engine::Label& cost = FillLabel("Cost", buy.GetTransform(), 52, kWhite, 10);
    cost.sprites = kGemSprites;
    panel.upgradeCostUI = cost;
    panel.upgradeButton = button;
    // The panel gets the plate and both colours, so it can recolour the button; a change of kGreen
    // here must match the colour passed to RoundButton above.
    panel.buttonPlate = buy.GetComponent<engine::Image>();
    panel.buttonColor = kGreen;
    panel.maxColor = kGrey;
    // Shares the cost label with the panel and holds both icon lists, the gem and the video. The
    // label starts with the gem.
    auto& sprites = buy.AddComponent<CostSpriteHandler>();
    sprites.costLabel = cost;
    sprites.upgradableObject = upgradable;
    sprites.gemSprite = kGemSprites;
    sprites.adSprite = kVideoSprites;
    // The click comes long after this function has returned, so the handler keeps a checked
    // reference and does nothing if the upgradable is gone.
    engine::Ref<UpgradableObject> target = upgradable;
    button.onClick.AddListener(panel, [target] {
        if (target)
            target->Upgrade();
    });
    // A level reached: the fanfare and a punch of the panel.
    engine::Ref<engine::SceneObject> cardRef = card;
    // The level number is ignored, so the effects are the same for any level. Sound and punch are
    // checked separately, and a missing audio controller does not stop the animation.
    upgradable.OnLevelReached.AddListener(panel, [cardRef](int) {
        if (AudioController::instance)
            AudioController::instance->PlayStoreUpgrade();
        if (cardRef)
            engine::tween::PunchScale(cardRef->GetTransform(), {0.12f, 0.12f, 0}, 0.4f, 6);
    });
}

SceneObject& BuildUpgradePanels(Transform& canvas, TownSceneObjects& objects) {
    SceneObject& row = Element("UpgradePanels", canvas, kBottom, {0, BottomMargin()}, {1040, 470});
    // Cards are 330 wide and 355 apart, which leaves gaps of 25. The outer edges fall at -520 and
    // 520, exactly the row's 1040.
    const float xs[] = {-355, 0, 355};
    // The limit of 3 protects `xs`: a fourth upgradable would get no card until a position is
    // added and the widths are reworked.
    for (std::size_t i = 0; i < objects.upgradables.size() && i < 3; ++i)
        if (UpgradableObject* upgradable = objects.upgradables[i].Get())
            BuildUpgradePanel(row.GetTransform(), xs[i], *upgradable, objects);
    // Returned so that ButtonRenderer can handle the three cards as one object.
    return row;
}

// [SECTION] Buy button

SceneObject& BuildBuyButton(Transform& canvas, TownSceneObjects& objects) {
    // Lies in the same band as the upgrade cards: it covers 100 to 360 above the margin, they
    // cover 0 to 470. The two are therefore meant for different states of the plot.
    SceneObject& buy = Element("BuyPlot", canvas, kBottom, {0, BottomMargin() + 100}, {640, 260});
    engine::Button& button = RoundButton(buy, kGreen, 70);
    objects.buyButton = buy.GetComponent<engine::UiRect>();
    SceneObject& caption = Element("Caption", buy.GetTransform(), kCentre, {0, 55}, {580, 90});
    AddLabel(caption, "BUY THE PLOT", 62, kWhite);
    SceneObject& price = Element("Price", buy.GetTransform(), kCentre, {-20, -55}, {420, 100});
    engine::Label& priceLabel = AddLabel(price, "", 64, kWhite);
    priceLabel.sprites = kGemSprites;
    // The price label starts empty; this component receives it with the config, so no price is
    // fixed here.
    auto& grabber = buy.AddComponent<BuildCostGrabber>();
    grabber.priceLabel = priceLabel;
    grabber.configAPI = objects.configAPI;
    engine::Ref<PlotOwnershipManager> manager = objects.plotOwnershipManager;
    button.onClick.AddListener(grabber, [manager] {
        if (manager)
            manager->BuyPlot();
    });
    // An endless gentle pulse between normal size and 1.05 draws the eye to the button.
    engine::tween::Scale(buy.GetTransform(), 1.05f, 0.6f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
    return buy;
}

// [SECTION] Return screen

void BuildReturnScreen(Transform& canvas, TownSceneObjects& objects, const Hud& hud) {
    // Needs the finished HUD for the gem icon. The two buttons only call the calculator,
    // GiveDefault() for the plain amount and GiveAd() for the video one; the texts are handed to
    // the display component.
    SceneObject& screen = Stretch("ReturnScreen", canvas);
    // Unlike the card's image, this one stays a touch target, so the full-screen dimmer keeps taps
    // from the HUD and buttons beneath it.
    AddImage(screen, kDim);
    SceneObject& card = Element("Card", screen.GetTransform(), kCentre, {0, 60}, {860, 820});
    AddImage(card, kCard, 56).raycastTarget = false;
    SceneObject& title = Element("Title", card.GetTransform(), kCentre, {0, 300}, {760, 110});
    AddLabel(title, "WELCOME BACK!", 72, kNavy);
    Icon("Gem", card.GetTransform(), UiIcon::Gem, {0, 120}, 200);
    SceneObject& body = Element("Body", card.GetTransform(), kCentre, {0, -30}, {760, 70});
    AddLabel(body, "Your town earned gems while you were away", 40, kNavy, engine::FontStyle::Regular);

    auto& display = screen.AddComponent<ReturnIncomeDisplay>();
    display.returnIncomeCalculator = objects.returnIncomeCalculator;

    SceneObject& plain = Element("Collect", card.GetTransform(), kCentre, {-200, -240}, {340, 200});
    engine::Button& plainButton = RoundButton(plain, kBlue, 50);
    objects.collectButton = plain.GetComponent<engine::UiRect>();
    engine::Label& plainText = FillLabel("Amount", plain.GetTransform(), 64, kWhite, 20);
    plainText.sprites = kGemSprites;
    display.defaultIncomeText = plainText;

    // Mirrors the plain button: 340 wide at x = -200 and 200, the two leave 60 between them and
    // stay inside the 860 wide card.
    SceneObject& video = Element("CollectVideo", card.GetTransform(), kCentre, {200, -240}, {340, 200});
    engine::Button& videoButton = RoundButton(video, kGreen, 50);
    objects.collectVideoButton = video.GetComponent<engine::UiRect>();
    SceneObject& multiplier = Element("Multiplier", video.GetTransform(), kCentre, {0, 45}, {300, 80});
    display.multiplierText = AddLabel(multiplier, "", 56, kWhite);
    display.multiplierText->sprites = kVideoSprites;
    SceneObject& multiplied = Element("Amount", video.GetTransform(), kCentre, {0, -40}, {300, 90});
    display.multipliedIncomeText = AddLabel(multiplied, "", 60, kWhite);
    display.multipliedIncomeText->sprites = kGemSprites;

    // One checked reference is copied into both handlers, so a click after the calculator has gone
    // does nothing.
    engine::Ref<ReturnIncomeCalculator> calculator = objects.returnIncomeCalculator;
    plainButton.onClick.AddListener(display, [calculator] {
        if (calculator)
            calculator->GiveDefault();
    });
    videoButton.onClick.AddListener(display, [calculator] {
        if (calculator)
            calculator->GiveAd();
    });
    // The calculator receives the whole screen, dimmer included, so it can control all of it
    // through one object.
    if (calculator)
        calculator->returnScreen = screen;

    // The gems' flight, above everything but the blackout.
    SceneObject& flight = Stretch("GemFlight", canvas);
    // The layer is created after the return screen, which puts its gems in front of the card. Both
    // buttons are given as well as the target, since the gems may belong to either choice.
    auto& animator = flight.AddComponent<GemAnimator>();
    engine::Image& gem = Icon("GemTemplate", flight.GetTransform(), UiIcon::Gem, {0, 0}, 64);
    // The template is only a pattern; left on, it would show as a stray gem in the middle of the
    // screen.
    gem.GetSceneObject().SetActive(false);
    animator.gemTemplate = gem;
    animator.target = hud.gemIcon;
    animator.defaultBtn = plain.GetComponent<engine::UiRect>();
    animator.adBtn = video.GetComponent<engine::UiRect>();
    animator.returnIncomeCalculator = objects.returnIncomeCalculator;
}

// [SECTION] Blackout

// Starts covering the screen (the level scene faded out into it) and lifts at once.
void BuildBlackout(Transform& canvas, TownSceneObjects& objects) {
    // Must be the last child added to this canvas, because later children are drawn over earlier
    // ones and the cover has to hide them all.
    SceneObject& blackout = Stretch("Blackout", canvas);
    AddImage(blackout, kNavy);
    blackout.AddComponent<engine::CanvasGroup>().alpha = 1;
    auto& fade = blackout.AddComponent<FadeInOutBehaviour>();
    engine::Ref<FadeInOutBehaviour> cover = fade;
    // Hide() goes through a delayed call of zero instead of being called during building. The
    // reference is checked because the cover could be gone when the call arrives.
    engine::tween::DelayedCall(fade, 0, [cover] {
        if (cover)
            cover->Hide();
    });
    objects.blackout = fade;
}

} // namespace

// [SECTION] Wiring

void BuildTownUi(TownSceneObjects& objects) {
    // The order of the calls is also the drawing order on the canvas: HUD, cards, buy button,
    // return screen, gem flight, blackout. The HUD also comes first because the return screen
    // needs its gem icon.
    SceneObject& canvasObject = engine::CreateObject("TownUi");
    canvasObject.AddComponent<engine::Canvas>();
    Transform& canvas = canvasObject.GetTransform();

    const Hud hud = BuildHud(canvas, objects);
    SceneObject& panels = BuildUpgradePanels(canvas, objects);
    SceneObject& buy = BuildBuyButton(canvas, objects);
    // Gets the buy button and the row of cards together with the ownership manager, as the two
    // share the same place on the screen.
    auto& buttons = canvasObject.AddComponent<ButtonRenderer>();
    buttons.bgnButton = buy;
    buttons.stdButtons = {panels};
    buttons.plotOwnershipManager = objects.plotOwnershipManager;

    BuildReturnScreen(canvas, objects, hud);
    BuildBlackout(canvas, objects);
    BuildAdvertScreens();
    // Completes the close button's listener, which was created before the blackout existed.
    if (objects.backButtonListener)
        objects.backButtonListener->Blackout = objects.blackout;
    if (objects.plotOwnershipManager)
        objects.plotOwnershipManager->OnOwnershipUpdated.AddListener(*objects.plotOwnershipManager, [] {
            // The controller is looked up when the event fires, so ownership changes simply stay
            // silent without one. The sound is the one used for a level reached.
            if (AudioController::instance)
                AudioController::instance->PlayStoreUpgrade();
        });
}
