// The daily objectives popup, in the level interface's bright rounded look: a cream card, warm rows, the
// active day in orange.
#include "game/scenes/DailyObjectivesUi.h"

#include "game/liveops/DailyObjectiveCheater.h"
#include "game/liveops/DailyObjectivesEntryTargetView.h"
#include "game/liveops/DailyObjectivesEntryView.h"
#include "game/liveops/DailyObjectivesProcessor.h"
#include "game/liveops/DailyObjectivesView.h"
#include "game/money/UIMoneyPool.h"
#include "game/scenes/UiElements.h"
#include "game/ui/SideButton.h"
#include "game/ui/SimpleProgressBar.h"
#include "game/ui/UIController.h"
#include "platform/ui/UiRect.h"

using namespace level_ui;
using engine::Color;
using engine::SceneObject;
using engine::Transform;
using engine::UiIcon;

namespace {

// Assembles the objectives popup: a card with one row per day, a balance under the rows, a layer
// for flying coins, and the processor that drives them. Each row lays its alternative contents
// over the same spot and starts with just the countdown and the reward label active, both with
// empty text; the references stored in the row's view are what let it switch between them. A tap
// on Claim goes to that row's view, while the close button and the menu's button go to the
// processor.
constexpr int kRows = DailyObjectivesConfig::ObjectiveCount;
constexpr float kRowHeight = 168;
// Centre to centre, so rows 168 high leave a gap of 16.
constexpr float kRowStep = 184;
// The first row's centre below the card's top, under the title; the balance sits below the last row.
constexpr float kFirstRowY = 200;
// Measured from the last row's bottom edge to the card's. The balance takes up 34 + 88 = 122 of
// it, which leaves 18 clear under the row.
constexpr float kBottomBand = 140;
const Color kRowPlate = Color::FromHex("#F0E6D6");
const Color kActiveRow = Color::FromHex("#FFE3A3");
const Color kDayPlate = Color::FromHex("#DCCDB6");
const Color kBarBack = Color::FromHex("#D6C7AF");

// Builds the progress state of a row: the description on top, the bar at the bottom left and the
// count beside it. It shares its place with the countdown, "Done" and Claim, so it is returned
// inactive.
DailyObjectivesEntryTargetView& BuildTarget(Transform& row) {
    SceneObject& object = Element("Target", row, kLeft, {196, 0}, {440, kRowHeight - 24});
    auto& view = object.AddComponent<DailyObjectivesEntryTargetView>();
    SceneObject& description = Element("Description", object.GetTransform(), kTop, {0, 0}, {440, 64});
    view.DailyObjectiveDescription = OneLine(AddLabel(description, "", 44, kNavy));
    view.DailyObjectiveDescription->alignment = engine::TextAlignment::Left;

    SceneObject& bar = Element("Bar", object.GetTransform(), kBottomLeft, {0, 14}, {300, 40});
    AddImage(bar, kBarBack, 20).raycastTarget = false;
    auto& progress = bar.AddComponent<SimpleProgressBar>();
    SceneObject& fill = Stretch("Fill", bar.GetTransform());
    engine::Image& fillImage = AddImage(fill, kGreen, 20);
    fillImage.raycastTarget = false;
    // The fill's rect stays as large as the bar; progress shows as the part of the image drawn
    // from the left edge, so the rect needs no resizing.
    fillImage.fillMethod = engine::FillMethod::Horizontal;
    fillImage.fillOrigin = engine::FillOrigin::Left;
    progress.FillBar = fillImage;
    view.Bar = progress;

    SceneObject& count = Element("Current", object.GetTransform(), kBottomRight, {0, 6}, {130, 56});
    view.Current = OneLine(AddLabel(count, "", 40, kNavy));
    view.Current->alignment = engine::TextAlignment::Right;
    object.SetActive(false);
    return view;
}

// Builds one day's row with every state it can show, and hands the view the colours and icons to
// choose from. The index only sets the height on the card; the day's text is left for later.
DailyObjectivesEntryView& BuildRow(Transform& card, int index) {
    // The row is pivoted at its centre, so y is the distance from the card's top to the row's
    // middle: -200 for index 0, -384 for index 1.
    const float y = -kFirstRowY - kRowStep * static_cast<float>(index);
    SceneObject& row = Element("Row", card, kTop, {0, y}, {860, kRowHeight}, kCentre);
    auto& view = row.AddComponent<DailyObjectivesEntryView>();
    view.RowBackground = AddImage(row, kRowPlate, 36);
    view.RowBackground->raycastTarget = false;
    view.ActiveRowBackground = kActiveRow;
    view.InactiveRowBackground = kRowPlate;
    view.ActiveDayBackground = kOrange;
    view.InactiveDayBackground = kDayPlate;
    view.Money = engine::Sprite::FromIcon(UiIcon::Banknote);
    view.Environment = engine::Sprite::FromIcon(UiIcon::Floor);
    view.CashRegister = engine::Sprite::FromIcon(UiIcon::Drawer);
    view.Checkbox = engine::Sprite::FromIcon(UiIcon::Check);

    SceneObject& day = Element("Day", row.GetTransform(), kLeft, {12, 0}, {168, kRowHeight - 24});
    view.DayBackground = AddImage(day, kDayPlate, 28);
    view.DayBackground->raycastTarget = false;
    view.Day = &OneLine(FillLabel("Text", day.GetTransform(), 46, Color::Black(), 10));

    view.TargetView = BuildTarget(row.GetTransform());

    // The middle's other states: the countdown, "Done", and the Claim button.
    SceneObject& remaining = Element("RemainingTime", row.GetTransform(), kLeft, {196, 0}, {440, 100});
    view.RemainingTime = AddLabel(remaining, "", 64, kNavy);
    SceneObject& completed = Element("Completed", row.GetTransform(), kLeft, {196, 0}, {440, 100});
    view.Completed = AddLabel(completed, "", 60, kGreen);
    completed.SetActive(false);
    // Centred on the same point as the 440-wide states: 236 + 360 / 2 = 196 + 440 / 2 = 416. The
    // active flag is switched on this area, not on the button inside it, so showing Claim means
    // activating the parent.
    SceneObject& claimArea = Element("ClaimArea", row.GetTransform(), kLeft, {236, 0}, {360, 120});
    SceneObject& claim = Stretch("Claim", claimArea.GetTransform());
    engine::Button& claimButton = RoundButton(claim, kGreen, 60);
    view.Claim = claimButton;
    view.ClaimText = &OneLine(FillLabel("Text", claim.GetTransform(), 54, kWhite, 12));
    claimButton.onClick.AddListener(view, [&view] { view.HandleClaimTapped(); });
    claimArea.SetActive(false);

    // The reward at the right: an amount, or the picture of what is won.
    SceneObject& reward = Element("Reward", row.GetTransform(), kRight, {-16, 0}, {200, 110});
    view.RewardLabel = OneLine(AddLabel(reward, "", 54, kNavy));
    view.RewardLabel->sprites = {engine::Sprite::FromIcon(UiIcon::Coin)};
    // Shares its centre with the amount, 116 from the row's right edge (60 + 112 / 2 = 16 + 200 /
    // 2), so only one of the two should be active at a time.
    SceneObject& icon = Element("RewardIcon", row.GetTransform(), kRight, {-60, 0}, {112, 112});
    // No sprite is set yet. The black tint turns whichever icon is put here into a silhouette.
    view.RewardIcon = AddImage(icon, Color::Black(), 0);
    view.RewardIcon->raycastTarget = false;
    view.RewardIcon->preserveAspect = true;
    icon.SetActive(false);
    return view;
}

} // namespace

void BuildDailyObjectivesUi(Transform& canvas, UIController& ui) {
    SceneObject* card = nullptr;
    // Grows with the number of rows. For seven it is 200 + 184 * 6 + 84 + 140 = 1528, where 84 is
    // the lower half of the last row.
    const float cardHeight = kFirstRowY + kRowStep * (kRows - 1) + kRowHeight / 2 + kBottomBand;
    // MakePopup fills in `card`, which is null until then, so the contents can only be added after
    // this call.
    auto& popup = MakePopup<DailyObjectivesView>("DailyObjectivesPopup", canvas, {940, cardHeight}, card);
    Transform& c = card->GetTransform();
    SceneObject& title = Element("Title", c, kTop, {0, -22}, {640, 88});
    popup.Title = OneLine(AddLabel(title, "", 68, kOrange));

    // The balance under the rows, where the won money flies to.
    SceneObject& balance = Element("MoneyAmount", c, kBottom, {0, 34}, {300, 88});
    AddImage(balance, kNavy, 44).raycastTarget = false;
    Icon("Coin", balance.GetTransform(), UiIcon::Coin, {-108, 0}, 64);
    SceneObject& amount = Element("Text", balance.GetTransform(), kRight, {-16, 0}, {210, 72});
    popup.MoneyAmount = OneLine(AddLabel(amount, "", 40, kWhite));

    // Entries are stored from top to bottom, so an entry's position in the list matches its row on
    // the card.
    for (int i = 0; i < kRows; ++i)
        popup.Entries.emplace_back(BuildRow(c, i));

    // A child of the popup itself, created after the card, so the coins draw above the rows and
    // the balance.
    SceneObject& flight = Stretch("MoneyFlight", popup.GetSceneObject().GetTransform());
    auto& pool = flight.AddComponent<UIMoneyPool>();
    pool.moneyIconTemplate = [](Transform& parent) -> SceneObject& {
        SceneObject& coin = Element("MoneyIcon", parent, kCentre, {0, 0}, {64, 64});
        // Coins cross the whole popup, so they must not catch touches meant for the buttons
        // beneath them.
        AddImage(coin, kWhite, 0, UiIcon::Coin).raycastTarget = false;
        return coin;
    };
    pool.moneyTarget = balance.GetComponent<engine::UiRect>();
    popup.MoneyPool = pool;

    // The processor counts levels while the popup is hidden, so it sits on an object of its own.
    SceneObject& logic = engine::CreateObject("DailyObjectives", &canvas);
    auto& processor = logic.AddComponent<DailyObjectivesProcessor>();
    processor.View = popup;
    processor.uiController = ui;
    // Read at this moment, so ui.gameController has to be set before the popup is built.
    processor.gameController = ui.gameController;
    logic.AddComponent<DailyObjectiveCheater>();
    popup.Close = CloseButton(*card);
    popup.Close->onClick.AddListener(processor, [&processor] { processor.CloseView(); });
    // Without the menu button, or without a Button component on it, the popup and processor are
    // still built but nothing here opens them.
    if (ui.dailyObjectivesButton)
        if (auto* button = ui.dailyObjectivesButton->GetComponent<engine::Button>())
            button->onClick.AddListener(processor, [&processor] { processor.HandleDailyObjectivesButton(); });
}
