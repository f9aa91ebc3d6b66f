// The level clock's label and cards (see TimeLimitPrefab.h).
#include "game/scenes/TimeLimitPrefab.h"

#include "game/level/GameController.h"
#include "game/modes/TimeLimitCountdownView.h"
#include "game/modes/TimeLimitLostView.h"
#include "game/modes/TimeLimitProcessor.h"
#include "game/modes/TimeLimitTimeoutView.h"
#include "game/scenes/LevelSceneObjects.h"
#include "game/scenes/UiElements.h"
#include "game/services/TimeAPI.h"
#include "game/ui/UIController.h"

using engine::SceneObject;

namespace {

// Builds the parts of a level against the clock and wires them to one TimeLimitProcessor: a clock
// label, a card for when time runs out and a card for a lost level. BuildTimeLimit creates the
// processor first, the card builders store their views in it, and only then does the game
// controller receive it, so it is not handed over half wired. Button taps go to the view that
// holds the button. The clock label and the give-up button start hidden.
void BuildTimeoutView(engine::Transform& canvas, TimeLimitProcessor& processor) {
    using namespace level_ui;
    // MakePopup points this at the card it creates, so the elements can only be added after that
    // call.
    SceneObject* card = nullptr;
    auto& view = MakePopup<TimeLimitTimeoutView>("TimeLimitTimeoutView", canvas, {820, 900}, card);
    view.TitleLabel = FillLabel(
        "Title", Element("TitleBox", card->GetTransform(), kTop, {0, -60}, {740, 110}).GetTransform(), 72,
        kPink);
    // The circle: a gold pie on a grey disc, emptying clockwise from the top.
    SceneObject& ring = Element("Circle", card->GetTransform(), kCentre, {0, 130}, {260, 260});
    AddImage(ring, kGrey, 0, engine::UiIcon::Circle);
    // Inset by 14 in the 260 disc, the gold pie is 232 across and leaves a grey rim that stays
    // visible when the pie is full.
    SceneObject& pie = Stretch("Countdown", ring.GetTransform(), 14);
    engine::Image& fill = AddImage(pie, kGold, 0, engine::UiIcon::Circle);
    fill.fillMethod = engine::FillMethod::Radial360;
    fill.fillOrigin = engine::FillOrigin::Top;
    view.Countdown = fill;
    view.AdditionalTimeLabel = FillLabel(
        "Extra", Element("ExtraBox", card->GetTransform(), kCentre, {0, -70}, {700, 90}).GetTransform(), 48,
        kNavy);

    SceneObject& keep = Element("KeepPlaying", card->GetTransform(), kBottom, {0, 200}, {520, 140});
    view.keepPlayingButton = RoundButton(keep, kGreen, 70);
    // Keep playing goes to HandleRetryTapped, while giving up goes to HandleSkipTapped; the lost
    // view has a separate HandleRetryTapped of its own.
    view.keepPlayingButton->onClick.AddListener(view, [&view] { view.HandleRetryTapped(); });
    Icon("Video", keep.GetTransform(), engine::UiIcon::Video, {-200, 0}, 80, kWhite);
    // The words get the room right of the video icon, so a long text shrinks instead of running under it.
    SceneObject& keepText = Element("TextBox", keep.GetTransform(), kCentre, {50, 0}, {400, 120});
    view.KeepPlayingLabel = OneLine(FillLabel("Text", keepText.GetTransform(), 56, kWhite));

    SceneObject& giveUp = Element("GiveUp", card->GetTransform(), kBottom, {0, 50}, {400, 110});
    view.giveUpButton = RoundButton(giveUp, kGrey, 55);
    view.giveUpButton->onClick.AddListener(view, [&view] { view.HandleSkipTapped(); });
    view.GiveUpLabel = OneLine(FillLabel("Text", giveUp.GetTransform(), 46, kWhite));
    // The view keeps the object as well as the button, so it can switch the whole element on
    // later; until then only keep playing shows of the two.
    view.GiveUp = giveUp;
    giveUp.SetActive(false);
    processor.timeoutView = view;
}

void BuildLostView(engine::Transform& canvas, TimeLimitProcessor& processor) {
    using namespace level_ui;
    SceneObject* card = nullptr;
    auto& view = MakePopup<TimeLimitLostView>("TimeLimitLostView", canvas, {820, 600}, card);
    view.TitleLabel = FillLabel(
        "Title", Element("TitleBox", card->GetTransform(), kTop, {0, -70}, {740, 120}).GetTransform(), 76,
        kPink);
    Icon("Cross", card->GetTransform(), engine::UiIcon::Cross, {0, 30}, 140, kPink);
    SceneObject& retry = Element("Retry", card->GetTransform(), kBottom, {0, 60}, {460, 140});
    view.retryButton = RoundButton(retry, kBlue, 70);
    view.retryButton->onClick.AddListener(view, [&view] { view.HandleRetryTapped(); });
    view.RetryLabel = OneLine(FillLabel("Text", retry.GetTransform(), 60, kWhite));
    processor.lostView = view;
}

} // namespace

void BuildTimeLimit(LevelSceneObjects& objects) {
    using namespace level_ui;
    UIController* ui = objects.uiController.Get();
    GameController* game = objects.gameController.Get();
    // Checked before anything is created, so a scene without either controller gets no stray
    // processor.
    if (!ui || !game)
        return;
    // A separate object, so hiding the clock label below doesn't switch the processor off with it.
    SceneObject& root = engine::CreateObject("TimeLimit");
    auto& processor = root.AddComponent<TimeLimitProcessor>();
    processor.timeApi = root.AddComponent<TimeAPI>();
    processor.tutorialCanvas = objects.tutorialCanvas;

    SceneObject& clock = Element("TimeLimitCountdown", ui->GetTransform(), kTop, {0, -250}, {280, 100});
    AddImage(clock, kPlate, 50);
    auto& countdown = clock.AddComponent<TimeLimitCountdownView>();
    countdown.label = OneLine(FillLabel("Time", clock.GetTransform(), 64, kWhite));
    processor.countdownView = countdown;
    clock.SetActive(false);

    BuildTimeoutView(ui->GetTransform(), processor);
    BuildLostView(ui->GetTransform(), processor);
    game->timeLimitProcessor = processor;
}
