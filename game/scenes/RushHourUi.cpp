// The rush hour's cards (see RushHourUi.h). Each card is a cream card under a coloured ribbon with the
// title: a stopwatch and "Time challenge" over the header, the reward on a dark plate with the coin, and
// the answers below. The offer's ribbon is orange, the lost card's red, the won card's green.
//
// [SECTION] index: shared pieces, offer, lost, won, wiring.
#include "game/scenes/RushHourUi.h"

#include "game/level/GameController.h"
#include "game/modes/CountdownProcessor.h"
#include "game/modes/RushHourLostView.h"
#include "game/modes/RushHourOfferView.h"
#include "game/modes/RushHourProcessor.h"
#include "game/modes/RushHourWonView.h"
#include "game/modes/TimeLimitCountdownView.h"
#include "game/modes/TimeLimitProcessor.h"
#include "game/money/UIMoneyPool.h"
#include "game/scenes/LevelSceneObjects.h"
#include "game/scenes/UiElements.h"
#include "game/services/TimeAPI.h"
#include "game/ui/UIController.h"

namespace {

using namespace level_ui;
using engine::Color;
using engine::SceneObject;
using engine::Transform;
using engine::UiIcon;
using engine::Vector2;

const Color kCardRed = Color::FromHex("#C8102E");
const Color kRewardPlate = Color::FromHex("#26324A");
const Color kSoftText = Color::FromHex("#4A5568");

constexpr Vector2 kCardSize{880, 1160};

// [SECTION] Shared pieces

// A stopwatch drawn from the ring: a face, a crown on top, two hands at ten past ten.
engine::Image& Stopwatch(Transform& parent, Vector2 position, float size, Color color) {
    SceneObject& watch = Element("Stopwatch", parent, kCentre, position, {size, size});
    Transform& w = watch.GetTransform();
    Icon("Face", w, UiIcon::Circle, {0, 0}, size * 0.86f, kWhite);
    engine::Image& ring = Icon("Ring", w, UiIcon::Ring, {0, 0}, size, color);
    SceneObject& crown = Element("Crown", w, kCentre, {0, size * 0.56f}, {size * 0.22f, size * 0.14f});
    AddImage(crown, color, size * 0.04f).raycastTarget = false;
    for (const auto& [angle, length] : {std::pair{-35.0f, 0.34f}, std::pair{60.0f, 0.26f}}) {
        SceneObject& hand =
            Element("Hand", w, kCentre, {0, 0}, {size * 0.07f, size * length}, Vector2{0.5f, 0});
        AddImage(hand, kNavy, size * 0.035f).raycastTarget = false;
        hand.GetTransform().SetLocalEulerAngles({0, 0, angle});
    }
    Icon("Hub", w, UiIcon::Circle, {0, 0}, size * 0.12f, color);
    return ring;
}

// The card's ribbon with its big title, the stopwatch with "Time challenge", and the header under it.
void CardTop(RushHourView& view, Transform& card, Color ribbonColor) {
    SceneObject& ribbon = Element("Ribbon", card, kTop, {0, 40}, {780, 150}, kCentre);
    AddImage(ribbon, ribbonColor, 75).raycastTarget = false;
    view.PanelTitle = OneLine(FillLabel("Title", ribbon.GetTransform(), 80, kWhite, 16));

    view.HeaderIcon = Stopwatch(card, {-250, 330}, 150, ribbonColor);
    SceneObject& challenge = Element("Challenge", card, kCentre, {95, 345}, {480, 80});
    view.PopupTitle = OneLine(AddLabel(challenge, "", 56, ribbonColor));
    view.PopupTitle->alignment = engine::TextAlignment::Left;
    SceneObject& header = Element("Header", card, kCentre, {0, 170}, {760, 170});
    view.HeaderLabel = AddLabel(header, "", 50, kNavy);
}

// The reward: "Reward" over a dark plate with the coin and the amount.
void RewardPlate(RushHourView& view, Transform& card, Vector2 position) {
    SceneObject& caption = Element("RewardCaption", card, kCentre, position + Vector2{0, 120}, {600, 64});
    view.RewardLabel = OneLine(AddLabel(caption, "", 44, kSoftText));
    SceneObject& plate = Element("Reward", card, kCentre, position, {520, 170});
    AddImage(plate, kRewardPlate, 85).raycastTarget = false;
    Icon("Coin", plate.GetTransform(), UiIcon::Coin, {-150, 0}, 120);
    SceneObject& amount = Element("Amount", plate.GetTransform(), kCentre, {60, 0}, {300, 140});
    view.RewardAmount = OneLine(AddLabel(amount, "", 104, kGold));
}

// A wide rounded button with an optional icon at its left and its words to the right of it.
engine::Button& WideButton(const char* name, Transform& card, Vector2 position, Vector2 size, Color color,
                           UiIcon icon, engine::Ref<engine::Label>& words, Color textColor = kWhite) {
    SceneObject& object = Element(name, card, kCentre, position, size);
    engine::Button& button = RoundButton(object, color, size.y / 2);
    const bool withIcon = icon != UiIcon::None;
    if (withIcon)
        Icon("Icon", object.GetTransform(), icon, {-size.x / 2 + 85, 0}, 92, textColor);
    SceneObject& text = Element("Text", object.GetTransform(), kCentre, {withIcon ? 55.0f : 0.0f, 0},
                                {size.x - (withIcon ? 210.0f : 60.0f), size.y - 30});
    words = OneLine(AddLabel(text, "", 64, textColor));
    return button;
}

// A quiet text button for the way out ("Maybe later", "Give up").
engine::Button& QuietButton(Transform& card, Vector2 position, engine::Ref<engine::Label>& words) {
    SceneObject& object = Element("Reject", card, kCentre, position, {460, 110});
    engine::Button& button = RoundButton(object, kGrey, 55);
    words = OneLine(FillLabel("Text", object.GetTransform(), 48, kWhite, 14));
    return button;
}

// A card of the panel: the dimmed back that swallows touches, the card, its fading group. Starts hidden.
template <class View>
View& Card(const char* name, Transform& panel, SceneObject*& card) {
    return MakePopup<View>(name, panel, kCardSize, card);
}

// [SECTION] Offer

RushHourOfferView& BuildOffer(Transform& panel) {
    SceneObject* card = nullptr;
    auto& view = Card<RushHourOfferView>("RushHourOfferView", panel, card);
    Transform& c = card->GetTransform();
    CardTop(view, c, kOrange);
    RewardPlate(view, c, {0, -60});

    // Cash: "Accept" with the cost on a coin plate at the button's right.
    SceneObject& cash = Element("AcceptWithCost", c, kCentre, {0, -300}, {680, 160});
    engine::Button& cashButton = RoundButton(cash, kGreen, 80);
    SceneObject& words = Element("Text", cash.GetTransform(), kCentre, {-110, 0}, {380, 130});
    view.AcceptLabel = OneLine(AddLabel(words, "", 66, kWhite));
    SceneObject& price = Element("Cost", cash.GetTransform(), kCentre, {195, 0}, {230, 110});
    AddImage(price, Color::FromHex("#1E6437"), 55).raycastTarget = false;
    Icon("Coin", price.GetTransform(), UiIcon::Coin, {-65, 0}, 76);
    SceneObject& cost = Element("Amount", price.GetTransform(), kCentre, {35, 0}, {130, 90});
    view.CostLabel = OneLine(AddLabel(cost, "", 60, kWhite));
    cashButton.onClick.AddListener(view, [&view] { view.HandleAcceptTapped(); });
    view.AcceptWithCost = cashButton;

    // Video: the gold button with the video sign.
    engine::Button& video = WideButton("AcceptWithRewardedVideo", c, {0, -300}, {680, 160}, kGold,
                                       UiIcon::Video, view.VideoAcceptLabel, kNavy);
    video.onClick.AddListener(view, [&view] { view.HandleAcceptTapped(); });
    view.AcceptWithRewardedVideo = video;
    video.GetSceneObject().SetActive(false);

    engine::Button& reject = QuietButton(c, {0, -470}, view.RejectLabel);
    reject.onClick.AddListener(view, [&view] { view.HandleRejectTapped(); });
    view.RejectButton = reject;
    return view;
}

// [SECTION] Lost

RushHourLostView& BuildLost(Transform& panel) {
    SceneObject* card = nullptr;
    auto& view = Card<RushHourLostView>("RushHourLostView", panel, card);
    Transform& c = card->GetTransform();
    CardTop(view, c, kCardRed);
    RewardPlate(view, c, {0, -60});
    engine::Button& more =
        WideButton("ExtraTime", c, {0, -300}, {680, 160}, kGold, UiIcon::Video, view.AcceptLabel, kNavy);
    more.onClick.AddListener(view, [&view] { view.HandleAcceptTapped(); });
    view.AcceptButton = more;
    engine::Button& giveUp = QuietButton(c, {0, -470}, view.RejectLabel);
    giveUp.onClick.AddListener(view, [&view] { view.HandleRejectTapped(); });
    view.RejectButton = giveUp;
    return view;
}

// [SECTION] Won

RushHourWonView& BuildWon(Transform& panel, UIMoneyPool& pool) {
    SceneObject* card = nullptr;
    auto& view = Card<RushHourWonView>("RushHourWonView", panel, card);
    Transform& c = card->GetTransform();
    // Soft rays behind the reward.
    Icon("Shine", c, UiIcon::Star, {0, -60}, 560, Color::FromHex("#FFE08A99"));
    CardTop(view, c, kGreen);
    RewardPlate(view, c, {0, -60});
    engine::Button& claim =
        WideButton("Claim", c, {0, -400}, {560, 160}, kGreen, UiIcon::None, view.AcceptLabel);
    claim.onClick.AddListener(view, [&view] { view.HandleAcceptTapped(); });
    view.ClaimButton = claim;
    view.uiMoneyPool = pool;
    return view;
}

// [SECTION] Wiring

// The balance over the HUD's own plate, opaque and drawn above the cards' dimmed backs so it stays
// readable: the coin, then the amount.
engine::Label& BalancePlate(Transform& panel) {
    SceneObject& money = Element("Money", panel, kTopLeft, {28, -36}, {330, 104});
    AddImage(money, kNavy, 52).raycastTarget = false;
    Icon("Coin", money.GetTransform(), UiIcon::Coin, {-112, 0}, 72);
    SceneObject& amount = Element("Amount", money.GetTransform(), kCentre, {40, 0}, {230, 90});
    return OneLine(AddLabel(amount, "", 52, kWhite));
}

UIMoneyPool& BuildMoneyFlight(Transform& panel, engine::Label& target) {
    SceneObject& object = Stretch("RushHourMoneyFlight", panel);
    auto& pool = object.AddComponent<UIMoneyPool>();
    pool.moneyIconTemplate = [](Transform& parent) -> SceneObject& {
        SceneObject& icon = Element("MoneyIcon", parent, kCentre, {0, 0}, {64, 64});
        AddImage(icon, kWhite, 0, UiIcon::Coin).raycastTarget = false;
        return icon;
    };
    pool.moneyTarget = target.GetSceneObject().GetComponent<engine::UiRect>();
    return pool;
}

} // namespace

void BuildRushHour(LevelSceneObjects& objects) {
    UIController* ui = objects.uiController.Get();
    GameController* game = objects.gameController.Get();
    if (!ui || !game)
        return;
    // The panel itself takes no touches: only its cards do.
    SceneObject& root = Stretch("RushHour", ui->GetTransform());
    auto& group = root.AddComponent<engine::CanvasGroup>();
    group.alpha = 0;
    group.interactable = false;
    group.blocksRaycasts = false;
    auto& processor = root.AddComponent<RushHourProcessor>();
    processor.uiController = *ui;
    Transform& panel = root.GetTransform();

    processor.offerView = BuildOffer(panel);
    processor.lostView = BuildLost(panel);
    engine::Label& balance = BalancePlate(panel);
    UIMoneyPool& pool = BuildMoneyFlight(panel, balance);
    processor.wonView = BuildWon(panel, pool);
    processor.MoneyLabel = balance;
    // The balance and the flight above the cards.
    balance.GetTransform().Parent()->SetAsLastSibling();
    pool.GetTransform().SetAsLastSibling();

    // The countdown runs on a time service of its own and shows on the level clock's label.
    SceneObject& clock = engine::CreateObject("RushHourCountdown");
    auto& countdown = clock.AddComponent<CountdownProcessor>();
    countdown.timeApi = clock.AddComponent<TimeAPI>();
    if (TimeLimitProcessor* limit = game->timeLimitProcessor.Get())
        countdown.countdownView = limit->countdownView;
    processor.countdownProcessor = countdown;

    root.SetActive(false);
    game->rushHourProcessor = processor;
}
