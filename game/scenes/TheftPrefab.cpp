// The thief level's scene parts (see TheftPrefab.h).
#include "game/scenes/TheftPrefab.h"

#include "game/progression/SuccessPanel.h"
#include "game/scenes/LevelSceneObjects.h"
#include "game/scenes/SceneParts.h"
#include "game/scenes/TheftNewsPictures.h"
#include "game/scenes/UiElements.h"
#include "game/store/AlarmButton.h"
#include "game/store/MapController.h"
#include "game/store/SpeechBubble.h"
#include "game/ui/TheftEndPanel.h"
#include "game/ui/TheftOptions.h"
#include "game/ui/UIController.h"
#include "platform/render/Mesh.h"

using engine::Color;
using engine::Mesh;
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using scene_parts::Block;
using scene_parts::Group;
using scene_parts::Part;

namespace {

// Builds the scene objects for a robbery: an alarm button on a rail with a hand above it, a
// two-button choice and a newspaper page. BuildTheft runs the three builders in turn; each one
// creates its objects, leaves them switched off, fills in the component's references and stores
// the component in the map controller or the UI controller. The alarm needs the counter and the
// map controller, the two panels need only the UI controller, so either half can be built without
// the other.
const Color kSteel = Color::FromHex("#3A3F47");
const Color kSteelLight = Color::FromHex("#5B616E");
const Color kHazardYellow = Color::FromHex("#FFC928");
const Color kHazardBlack = Color::FromHex("#1B1F2A");
const Color kAlarmRed = Color::FromHex("#E8283C");
const Color kChrome = Color::FromHex("#C9CED6");
const Color kHandSkin = Color::FromHex("#F2C7A5");
const Color kCuff = Color::FromHex("#2F5DA8");

// [SECTION] The alarm under the counter

// The rail: a steel bar with hazard stripes at both ends and a groove the button slides in.
void BuildRail(Transform& root) {
    // Leaves 0.1 of rail beyond edgePos on each side, so a change to edgePos resizes the rail and
    // groove and moves the stripes with them.
    constexpr float length = AlarmButton::edgePos * 2 + 0.2f;
    Part("Rail", root, Mesh::RoundedSlab({length, 0.03f, 0.16f}, 0.02f), kSteel, {0, 0.015f, 0}, {1, 1, 1});
    Part("Groove", root, Mesh::Box(), kHazardBlack, {0, 0.031f, 0}, {length - 0.16f, 0.002f, 0.03f});
    for (float side : {-1.0f, 1.0f})
        for (int stripe = 0; stripe < 3; ++stripe) {
            const float x = side * (length / 2 - 0.025f - static_cast<float>(stripe) * 0.025f);
            Part("Hazard", root, Mesh::Box(), stripe % 2 ? kHazardBlack : kHazardYellow, {x, 0.031f, 0},
                 {0.025f, 0.003f, 0.15f}, {0, 25, 0});
        }
}

// The button: its pivot at its base, so halving its height presses it in.
SceneObject& BuildButton(Transform& root) {
    // 0.03 puts the pivot on the rail's top. With the height halved, the dome's centre drops from
    // 0.05 to 0.025 above the rail, while anything at the pivot stays put.
    SceneObject& button = Group("Button", &root, {0, 0.03f, 0});
    Transform& b = button.GetTransform();
    Part("Ring", b, Mesh::Cylinder(28), kChrome, {0, 0.008f, 0}, {0.13f, 0.016f, 0.13f});
    Part("Cap", b, Mesh::Cylinder(28), kAlarmRed, {0, 0.03f, 0}, {0.1f, 0.04f, 0.1f});
    Part("Dome", b, Mesh::Sphere(8, 20), Color::FromHex("#FF5A66"), {0, 0.05f, 0}, {0.1f, 0.03f, 0.1f});
    Part("Shine", b, Mesh::Sphere(6, 10), Color::FromHex("#FFC2C7"), {-0.02f, 0.062f, -0.02f},
         {0.025f, 0.008f, 0.02f});
    return button;
}

// The hand: pointing down, the fingertip at its origin, a blue cuff at the wrist.
SceneObject& BuildHand(Transform& root) {
    // Lowering the hand by HandPressTravel brings the fingertip to 0.075, just under the dome's
    // centre at 0.03 + 0.05 = 0.08, so the heights of the hand and the button have to change
    // together.
    SceneObject& hand = Group("Hand", &root, {0, 0.075f + AlarmButton::HandPressTravel, -0.01f});
    Transform& h = hand.GetTransform();
    // Leaning toward the player, so the pointing finger shows from the alarm view.
    h.SetLocalEulerAngles({35, 0, 0});
    Part("Finger", h, Mesh::Capsule(10, 3), kHandSkin, {0, 0.035f, 0}, {0.026f, 0.024f, 0.026f});
    Part("Palm", h, Mesh::RoundedSlab({0.08f, 0.075f, 0.045f}, 0.018f), kHandSkin, {0.018f, 0.095f, 0.005f},
         {1, 1, 1});
    for (int knuckle = 0; knuckle < 3; ++knuckle)
        Part("Knuckle", h, Mesh::Sphere(6, 10), kHandSkin,
             {0.005f + static_cast<float>(knuckle) * 0.022f, 0.07f, 0.016f}, {0.026f, 0.026f, 0.026f});
    Part("Thumb", h, Mesh::Capsule(8, 3), kHandSkin, {-0.028f, 0.085f, -0.012f}, {0.022f, 0.02f, 0.022f},
         {0, 0, 35});
    Part("Cuff", h, Mesh::Cylinder(20), kCuff, {0.018f, 0.15f, 0.005f}, {0.095f, 0.04f, 0.06f});
    Part("Sleeve", h, Mesh::Cylinder(20), Color::FromHex("#26324A"), {0.018f, 0.19f, 0.005f},
         {0.09f, 0.05f, 0.055f});
    return hand;
}

void BuildAlarmButton(LevelSceneObjects& objects) {
    // Without either one nothing is built, and the speech bubble keeps its own settings too.
    if (!objects.counter || !objects.mapController)
        return;
    SceneObject& root =
        Group("Alarm Button", &objects.counter->GetTransform(), {0, kCounterTopY, TheftLayout::AlarmButtonZ});
    // Built hidden: the alarm places its hand and button when a thief level first shows it.
    root.SetActive(false);
    Transform& t = root.GetTransform();
    BuildRail(t);
    auto& alarm = root.AddComponent<AlarmButton>();
    alarm.button = BuildButton(t);
    alarm.hand = BuildHand(t);
    objects.mapController->alarmButton = alarm;
    // The demand while it is handed over: just above the counter's far edge, at the top of the counter view.
    if (objects.speechBubble) {
        // The pitch below is copied from gameRotationX once, here, so that value has to be set
        // before this runs.
        objects.speechBubble->moneyDownsidePosition = TheftLayout::DemandBubbleDown;
        objects.speechBubble->moneyDownsidePitch = objects.gameRotationX;
    }
}

// [SECTION] The choice panel

void BuildTheftOptions(Transform& canvas, UIController& ui) {
    using namespace level_ui;
    SceneObject& root = Stretch("TheftOptions", canvas);
    auto& group = root.AddComponent<engine::CanvasGroup>();
    // Starts fully transparent as well as inactive, so showing the panel takes both: switching the
    // object on and raising the alpha.
    group.alpha = 0;
    auto& options = root.AddComponent<TheftOptions>();
    Transform& t = root.GetTransform();
    // The two answers sit low on the screen, under the thief; the store stays in view.
    SceneObject& plate = Element("Plate", t, kBottom, {0, 330}, {900, 420});
    AddImage(plate, kPlate, 60);
    // Pay hangs 40 below the plate's top and Stall stands 40 above its bottom; with 150 each on a
    // plate of 420, the gap between them is also 40.
    SceneObject& pay = Element("Pay", plate.GetTransform(), kTop, {0, -40}, {760, 150});
    options.payButton = RoundButton(pay, kGreen, 75);
    Icon("Coin", pay.GetTransform(), engine::UiIcon::Coin, {-300, 0}, 96);
    // The text box spans -240 to 340 from the button's centre and the coin ends at -252, so text
    // kept within the box stays clear of the icon.
    SceneObject& payBox = Element("TextBox", pay.GetTransform(), kCentre, {50, 0}, {580, 120});
    options.payText = OneLine(FillLabel("Text", payBox.GetTransform(), 60, kWhite));
    // The lambda refers to the component, not to a local, so it stays valid after this function
    // returns for as long as the component lives.
    options.payButton->onClick.AddListener(options, [&options] { options.OnClickedPay(); });

    SceneObject& stall = Element("Stall", plate.GetTransform(), kBottom, {0, 40}, {760, 150});
    options.stallButton = RoundButton(stall, kBlue, 75);
    Icon("Video", stall.GetTransform(), engine::UiIcon::Video, {-300, 0}, 96);
    SceneObject& stallBox = Element("TextBox", stall.GetTransform(), kCentre, {50, 0}, {580, 120});
    options.stallText = OneLine(FillLabel("Text", stallBox.GetTransform(), 60, kWhite));
    options.stallButton->onClick.AddListener(options, [&options] { options.OnClickedStall(); });
    root.SetActive(false);
    ui.theftOptions = options;
}

// [SECTION] The newspaper page

const Color kNewsprint = Color::FromHex("#F4EFE2");
const Color kNewsInk = Color::FromHex("#1F1D1A");
const Color kNewsGrey = Color::FromHex("#B8B0A2");

// Lines of small print in columns: grey bars of a few lengths.
void PrintColumns(Transform& page, float top, int rows) {
    using namespace level_ui;
    const float widths[] = {1.0f, 0.92f, 0.97f, 0.7f};
    for (int column = 0; column < 2; ++column)
        for (int row = 0; row < rows; ++row) {
            // Adding the column shifts the pattern by one, so neighbouring lines differ: row 0 is
            // 340 wide on the left and 312.8 on the right.
            const float w = 340 * widths[(row + column) % 4];
            // The x position is the line's middle, so a short line moves left by half of what it
            // lacks. At 238 wide the centre is -190 - 51 = -241 and the left edge -360, the same
            // as for a full line.
            SceneObject& line =
                Element("Print", page, kTop,
                        {(column == 0 ? -190.0f : 190.0f) - (340 - w) / 2, top - row * 30.0f}, {w, 14});
            AddImage(line, kNewsGrey, 7).raycastTarget = false;
        }
}

void BuildTheftEndPanel(Transform& canvas, UIController& ui) {
    using namespace level_ui;
    SceneObject& root = Stretch("TheftEndPanel", canvas);
    AddImage(root, kDim);
    auto& group = root.AddComponent<engine::CanvasGroup>();
    group.alpha = 0;
    auto& panel = root.AddComponent<TheftEndPanel>();
    panel.canvasGroup = group;
    Transform& t = root.GetTransform();

    // The page, slightly askew, with its masthead rules, headline, picture and columns of print.
    SceneObject& news = Element("News", t, kCentre, {0, 90}, {900, 1180});
    panel.newsParent = news.GetComponent<engine::UiRect>();
    SceneObject& page = Stretch("Page", news.GetTransform());
    // Only the inner page is tilted. newsParent stays upright, and the buttons hang on the root,
    // so they stay straight too.
    page.GetTransform().SetLocalEulerAngles({0, 0, -1.5f});
    AddImage(page, kNewsprint, 10);
    Transform& p = page.GetTransform();
    AddImage(Element("Rule", p, kTop, {0, -50}, {800, 10}), kNewsInk).raycastTarget = false;
    AddImage(Element("Masthead", p, kTop, {0, -72}, {800, 60}), kNewsInk, 6).raycastTarget = false;
    // 488 is the masthead's middle measured from the page's centre: 590 for half the page, less 72
    // and half of the masthead's height of 60.
    for (int star = -1; star <= 1; ++star)
        Icon("Star", p, engine::UiIcon::Star, {star * 120.0f, 488}, 40, kNewsprint);
    AddImage(Element("Rule", p, kTop, {0, -146}, {800, 4}), kNewsInk).raycastTarget = false;
    SceneObject& headline = Element("Headline", p, kTop, {0, -170}, {800, 200});
    panel.title = AddLabel(headline, "", 66, kNewsInk);

    SceneObject& frame = Element("PictureFrame", p, kTop, {0, -390}, {780, 492});
    AddImage(frame, kNewsInk, 4).raycastTarget = false;
    // The inset of 6 leaves 768 by 480, the same 1.6 ratio as the painted 480 by 300, so the
    // picture keeps its proportions. Changing the shape of one means changing the other.
    SceneObject& picture = Stretch("Picture", frame.GetTransform(), 6);
    panel.newsImage = AddImage(picture, kWhite);
    panel.newsImage->raycastTarget = false;
    panel.caughtSprite = theft_news::CaughtPicture();
    panel.stalledSprite = theft_news::StalledPicture();
    panel.robbedSprite = theft_news::RobbedPicture();
    // The last row ends at 910 + 90 + 14 = 1014 below the page's top and the balance plate starts
    // at 1180 - 50 - 96 = 1034. A fifth row would end at 1044, under the plate.
    PrintColumns(p, -910, 4);

    // The balance, on a plate at the page's foot.
    SceneObject& balance = Element("Balance", p, kBottom, {0, 50}, {420, 96});
    AddImage(balance, kNavy, 48).raycastTarget = false;
    Icon("Coin", balance.GetTransform(), engine::UiIcon::Coin, {-160, 0}, 72);
    SceneObject& amount = Element("Amount", balance.GetTransform(), kCentre, {40, 0}, {300, 80});
    panel.currentMoneyText = AddLabel(amount, "", 50, kWhite);

    SceneObject& next = Element("NextButton", t, kBottom, {0, 280}, {460, 140});
    panel.nextButton = RoundButton(next, kGreen, 70);
    panel.nextText = OneLine(FillLabel("Text", next.GetTransform(), 62, kWhite));
    panel.nextButton->onClick.AddListener(panel, [&panel] { panel.OnClickNext(); });

    // The bonus for a caught thief: the video button, and "no, thanks" after the delay.
    SceneObject& rewarded = Stretch("Rewarded", t);
    panel.rewardedParent = rewarded;
    SceneObject& video = Element("RewardedButton", rewarded.GetTransform(), kBottom, {0, 430}, {600, 160});
    panel.rewardedButton = RoundButton(video, kGold, 80);
    Icon("Video", video.GetTransform(), engine::UiIcon::Video, {-210, 0}, 96, kNavy);
    SceneObject& reward = Element("TextBox", video.GetTransform(), kCentre, {50, 0}, {420, 120});
    panel.rewardedText = OneLine(FillLabel("Text", reward.GetTransform(), 64, kNavy));
    panel.rewardedButton->onClick.AddListener(panel, [&panel] { panel.HandleRewardedTapped(); });
    // Shares the height of 280 with the next button, so the two would overlap if shown together.
    SceneObject& loseIt = Element("LoseItButton", rewarded.GetTransform(), kBottom, {0, 280}, {420, 110});
    panel.loseItButton = RoundButton(loseIt, kGrey, 55);
    panel.loseItText = OneLine(FillLabel("Text", loseIt.GetTransform(), 50, kWhite));
    panel.loseItButton->onClick.AddListener(panel, [&panel] { panel.OnClickLoseIt(); });
    rewarded.SetActive(false);

    // The pool is borrowed from the success panel, so that panel has to exist first; without it
    // uiMoneyPool is left as it was.
    if (ui.successPanel)
        panel.uiMoneyPool = ui.successPanel->uiMoneyPool;
    root.SetActive(false);
    ui.theftEndPanel = panel;
}

} // namespace

void BuildTheft(LevelSceneObjects& objects) {
    BuildAlarmButton(objects);
    UIController* ui = objects.uiController.Get();
    if (!ui)
        return;
    // Under the money flight, with the other level-end panels, when they are there.
    Transform* layer = ui->successPanel ? ui->successPanel->GetTransform().Parent() : nullptr;
    // A success panel without a parent also falls back to the UI controller's own object.
    Transform& canvas = layer ? *layer : ui->GetTransform();
    BuildTheftOptions(canvas, *ui);
    BuildTheftEndPanel(canvas, *ui);
}
