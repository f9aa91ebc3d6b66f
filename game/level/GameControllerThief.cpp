// The level controller's thief: the demand, the alarm phase, the police, paying the thief off and the
// newspaper page that ends the level.
#include "game/config/RemoteConfigAPI.h"
#include "game/level/ApplicationManager.h"
#include "game/level/CameraController.h"
#include "game/level/GameController.h"
#include "game/level/MoneyLedger.h"
#include "game/modes/TimeLimitCountdownView.h"
#include "game/modes/TimeLimitProcessor.h"
#include "game/money/CashRegister.h"
#include "game/money/CashRegisterSlot.h"
#include "game/money/CustomerPaymentArea.h"
#include "game/money/Denominations.h"
#include "game/money/Money.h"
#include "game/money/TutorialCanvas.h"
#include "game/services/AudioController.h"
#include "game/services/Tracker.h"
#include "game/store/Customer.h"
#include "game/store/ExtraPeopleSpawner.h"
#include "game/store/MapController.h"
#include "game/ui/UIController.h"
#include "platform/base/Log.h"
#include "platform/engine/SceneObject.h"

namespace {

// The thief's demand is a whole multiple of this.
constexpr int DemandStep = 5;

} // namespace

// [SECTION] The demand

engine::Decimal GameController::ThiefDemandOf(const engine::Decimal& banknoteTotal, double moneyDemand) {
    // More than the whole drawer could never be handed over.
    if (moneyDemand > 1) {
        engine::Log::Warning("The thief demands {} of the drawer's banknotes; it takes them all (1) instead",
                             moneyDemand);
        moneyDemand = 1;
    }
    // Written as a negated comparison so that a NaN share, which also passes the check above, ends
    // here as no demand.
    if (!(moneyDemand > 0))
        return engine::Decimal::Zero();
    const engine::Decimal step(DemandStep);
    // Rounds down to a whole step. Banknotes of 137 with a share of 0.5 give 68.5, which is 13.7
    // steps, so 13 steps and a demand of 65. A small drawer can round to nothing: 8 at 0.5 gives
    // 4, less than one step, so 0, which ChoseToGiveMoney handles separately.
    return engine::Decimal::Floor(banknoteTotal * engine::Decimal::FromDouble(moneyDemand) / step) * step;
}

// [SECTION] The thief walks in and the alarm view

void GameController::StartThief() {
    if (extraPeopleSpawner)
        extraPeopleSpawner->CrouchAll();
    if (Customer* thief = _customer.Get())
        thief->MoveToCheckOutThief();
    if (AudioController* audio = AudioController::instance.Get())
        audio->PlayThiefAmbient();
    StartRoutine(ShowThief());
}

engine::Routine GameController::ShowThief() {
    co_await engine::WaitForSeconds{ThiefDemandDelay};
    if (uiController)
        uiController->ShowMoneyBubble(_thiefDemand, false);
    co_await engine::WaitForSeconds{ThiefAlarmDelay};

    if (cameraController)
        cameraController->MoveToAlarmRotation();
    // The drawer is hidden for the alarm phase only. The caught, missed and timed-out paths each
    // switch it on again, and a new way out of this phase must do so too.
    if (cashRegister)
        cashRegister->GetSceneObject().SetActive(false);
    if (!mapController || !mapController->alarmButton || !_levelConfig.theftConfig) {
        // Without an alarm in the scene the thief cannot be caught: the player chooses at once.
        engine::Log::Warning("The scene has no alarm button; the thief level goes straight to the choice");
        _alarmAnswered = true;
        StartRoutine(PlayerMisClickedAlarm());
        co_return;
    }
    mapController->ShowAlarmButton(*_levelConfig.theftConfig);
    // The handle is kept so that the timeout can remove exactly this listener.
    _alarmPressListener = mapController->alarmOnPress.AddListener(
        *this, [this](bool succeed) { AlarmButton_OnPress(succeed); });
    // A configured time of 0 or less means no limit: no countdown is shown and the phase waits for
    // a press. Without a countdown view the time still runs, just unseen.
    if (const int thiefTime = RemoteConfigAPI::ThiefTimer(); thiefTime > 0) {
        if (timeLimitProcessor && timeLimitProcessor->countdownView)
            timeLimitProcessor->countdownView->Show(thiefTime);
        _outOfThiefTimer = StartRoutine(CheckOutOfThiefTimer(thiefTime));
    }
    CheckForThiefTutorial();
}

// Adds the tap hint to the alarm hand, shown while the hand is inside and hidden when it leaves. A
// missing manager counts as a tutorial not yet shown. Nothing here marks it as shown;
// FinishRobbery does that once the level has been played to its end.
void GameController::CheckForThiefTutorial() {
    ApplicationManager* manager = ApplicationManager::instance.Get();
    if (!mapController || !tutorialCanvas || (manager && manager->DidShowThiefTutorial()))
        return;
    mapController->alarmHandEnter.AddListener(*this, [this] {
        if (tutorialCanvas && !_alarmAnswered)
            tutorialCanvas->ShowTap();
    });
    mapController->alarmHandExit.AddListener(*this, [this] {
        if (tutorialCanvas)
            tutorialCanvas->HideTap();
    });
}

// The countdown shows the seconds left and goes when the time is up; running out counts as a miss.
engine::Routine GameController::CheckOutOfThiefTimer(int thiefTime) {
    TimeLimitCountdownView* countdown =
        timeLimitProcessor ? timeLimitProcessor->countdownView.Get() : nullptr;
    // With a time of 3 this renders 3, 2 and 1 for one second each, then leaves the loop, so 0 is
    // not rendered.
    for (int left = thiefTime; left > 0; --left) {
        if (countdown)
            countdown->Render(left);
        co_await engine::WaitForSecondsRealtime{1};
    }
    if (timeLimitProcessor && timeLimitProcessor->countdownView)
        timeLimitProcessor->countdownView->Hide();
    // The press and the timeout both test and set _alarmAnswered, so whichever comes first decides
    // and the player cannot be both caught up by the clock and credited with a press.
    if (_alarmAnswered)
        co_return;
    _alarmAnswered = true;
    engine::Log::Info("The thief's time is up; the alarm was not pressed");
    if (mapController) {
        mapController->alarmOnPress.RemoveListener(_alarmPressListener);
        mapController->HideAlarmButton();
    }
    if (cashRegister)
        cashRegister->GetSceneObject().SetActive(true);
    StartRoutine(PlayerMisClickedAlarm());
}

void GameController::AlarmButton_OnPress(bool succeed) {
    if (_alarmAnswered)
        return;
    _alarmAnswered = true;
    // Ends the countdown before the outcome starts, so it neither renders further seconds nor
    // reaches its own miss.
    StopRoutine(_outOfThiefTimer);
    if (timeLimitProcessor && timeLimitProcessor->countdownView)
        timeLimitProcessor->countdownView->Hide();
    if (tutorialCanvas)
        tutorialCanvas->HideTap();
    if (succeed) {
        Tracker::TrackThiefNewsSuccessfulTap();
        StartRoutine(ThiefCaught());
    } else {
        StartRoutine(PlayerMisClickedAlarm());
    }
}

// [SECTION] Caught, missed, the police

engine::Routine GameController::ThiefCaught() {
    if (uiController)
        uiController->ShowRedAlert();
    if (AudioController* audio = AudioController::instance.Get())
        audio->PlayAlarm();
    co_await engine::WaitForSeconds{ThiefAlarmFlashDelay};
    if (mapController)
        mapController->HideAlarmButton();
    if (cashRegister)
        cashRegister->GetSceneObject().SetActive(true);
    MoveCameraToInitialPosition();
    StartRoutine(MovePoliceIn(TheftState::Catch));
}

// Reached from a wrong press, from the timeout and from a scene without an alarm button. Some
// callers have already shown the drawer or hidden the button, so those steps are repeated here to
// leave the same scene for all three. Without a UI there is nobody to ask, and the thief is paid.
engine::Routine GameController::PlayerMisClickedAlarm() {
    if (tutorialCanvas)
        tutorialCanvas->HideTap();
    co_await engine::WaitForSeconds{ThiefMissDelay};
    MoveCameraToInitialPosition();
    if (cashRegister)
        cashRegister->GetSceneObject().SetActive(true);
    if (mapController)
        mapController->HideAlarmButton();
    if (uiController)
        uiController->ShowTheftOptions([this] { StalledThief(); }, [this] { ChoseToGiveMoney(); });
    else
        ChoseToGiveMoney();
}

engine::Routine GameController::MovePoliceIn(TheftState theftState) {
    // Set before the first wait, because the choice handlers and Thief_OnGetAllTheMoney return
    // once an outcome exists. Set later, a tap during the police's walk could start a second
    // ending.
    _theftOutcome = theftState;
    if (uiController)
        uiController->HideSpeechBubble();
    engine::Ref<Customer> police;
    if (mapController)
        police = mapController->MovePoliceIn();
    co_await engine::WaitForSeconds{PoliceWalkInDelay};
    if (Customer* thief = _customer.Get())
        thief->GetCaught();
    co_await engine::WaitForSeconds{PoliceCatchDelay};
    if (Customer* officer = police.Get())
        officer->LeaveFromLeftWalk();
    if (Customer* thief = _customer.Get())
        thief->LeaveFromLeft();
    co_await engine::WaitForSeconds{ThiefLeaveDelay};
    // A robbery joins the level-end chain at CheckFinalPopups, past the step that shows the sale's
    // interstitial, so the advert has its own place here, before the newspaper page.
    if (RemoteConfigAPI::InterstitialAfterThief())
        TryShowingInterstitials();
    if (uiController)
        uiController->ShowTheftEnd(
            theftState, ApplicationManager::CurrentMoney(), [this] { FinishRobbery(); },
            _configHandler->GetTheftBonus(_day));
    else
        FinishRobbery();
    if (AudioController* audio = AudioController::instance.Get())
        audio->StopThiefAmbient();
}

void GameController::StalledThief() {
    // Only the first choice counts: a thief already being paid, or one whose outcome is settled,
    // cannot be stalled. ChoseToGiveMoney opens with the same test.
    if (_thiefPaying || _theftOutcome)
        return;
    if (uiController)
        uiController->HideTheftOptions();
    StartRoutine(MovePoliceIn(TheftState::Stall));
}

// [SECTION] Paying the thief off

void GameController::ChoseToGiveMoney() {
    if (_thiefPaying || _theftOutcome)
        return;
    _thiefPaying = true;
    Tracker::TrackThiefOptionGiveMoney();
    MoveCameraToGamePosition();
    if (uiController) {
        uiController->HideTheftOptions();
        uiController->ShowMoneyBubble(_thiefDemand, true);
    }
    if (cashRegister)
        cashRegister->SwitchToTheftState(_thiefDemand);
    if (customerPaymentArea)
        customerPaymentArea->SetChangeToBePaid(_thiefDemand);
    // What the thief has been handed and what it is still owed stay the level's money until it leaves.
    MoneyLedger::AddHolder(*this, "thief", [this] {
        // _remainingChange is minus what the thief has been handed, so negating it gives the
        // amount in its hands. With a demand of 65 and 20 handed over it is -20; if the register
        // then reports 45 still required, the holder counts 20 + 45 = 65.
        return -_remainingChange +
               (cashRegister ? cashRegister->GetCurrentRequiredChange() : engine::Decimal());
    });
    // Too few banknotes for any demand: nothing could ever be handed over, so the thief leaves at once.
    if (_thiefDemand <= engine::Decimal::Zero()) {
        engine::Log::Info("The thief demands nothing of this drawer; it leaves empty-handed");
        SetGameState(GameState::RefundChange);
        // Called directly because no payment will ever come to raise onPaidBackAllChange.
        // Returning here also keeps input off and leaves the payment listeners unattached.
        Thief_OnGetAllTheMoney();
        return;
    }
    SetInputEnabled(true);
    SetGameState(GameState::RefundChange);
    if (customerPaymentArea)
        customerPaymentArea->onReceivedChange.AddListener(
            *this, [this](Money& money) { Thief_OnReceivedChange(money); });
    if (cashRegister) {
        cashRegister->onPaidBackAllChange.AddListener(*this, [this] { Thief_OnGetAllTheMoney(); });
        // A piece taken back from the thief is demanded again.
        for (const engine::Ref<CashRegisterSlot>& slot : cashRegister->slots)
            if (slot)
                slot->onMoneyInsert.AddListener(*this, [this](Money& money, InsertMoneyReason reason) {
                    // Other reasons for a piece entering a slot do not change what the thief
                    // holds, and outside RefundChange the demand is no longer being counted.
                    if (reason != InsertMoneyReason::take_back_change ||
                        _gameState != GameState::RefundChange)
                        return;
                    // Undoes Thief_OnReceivedChange. With a demand of 65, handing over 20 makes
                    // this -20 and the bubble 45; taking the 20 back makes it 0 and the bubble 65
                    // again.
                    _remainingChange += money.value;
                    if (uiController)
                        uiController->ShowMoneyBubble(_thiefDemand + _remainingChange, true);
                });
    }
}

void GameController::Thief_OnReceivedChange(Money& money) {
    _remainingChange -= money.value;
    engine::Log::Info("The thief got {}; still demanded: {}", money.value.ToString(),
                      (_thiefDemand + _remainingChange).ToString());
    if (uiController)
        uiController->ShowMoneyBubble(_thiefDemand + _remainingChange, true);
    // The sum is not compared with the demand in this class. The register is told of each piece,
    // and the payment ends when it raises onPaidBackAllChange.
    if (cashRegister)
        cashRegister->ThiefGotMoney(money);
}

void GameController::Thief_OnGetAllTheMoney() {
    if (_theftOutcome)
        return;
    // Recorded before the routine starts, so a repeated report from the register cannot start a
    // second departure.
    _theftOutcome = TheftState::Robbed;
    if (uiController)
        uiController->HideSpeechBubble();
    StartRoutine(ShowRobbed());
}

engine::Routine GameController::ShowRobbed() {
    // Input goes off before the wait, so the player cannot take a piece back while the thief is
    // leaving with it.
    SetInputEnabled(false);
    co_await engine::WaitForSeconds{ThiefRobbedDelay};
    if (Customer* thief = _customer.Get())
        thief->LeaveFromLeftWalk();
    if (customerPaymentArea)
        customerPaymentArea->RemoveReceivedMoney();
    MoveCameraToInitialPosition();
    co_await engine::WaitForSeconds{ThiefLeaveDelay};
    if (RemoteConfigAPI::InterstitialAfterThief())
        TryShowingInterstitials();
    if (uiController)
        uiController->ShowTheftEnd(
            TheftState::Robbed, ApplicationManager::CurrentMoney(), [this] { FinishRobbery(); },
            engine::Decimal::Zero());
    else
        FinishRobbery();
    if (AudioController* audio = AudioController::instance.Get())
        audio->StopThiefAmbient();
}

// [SECTION] The end

void GameController::FinishRobbery() {
    // The newspaper page closes once; a second report must not skip a level.
    if (_gameState == GameState::End)
        return;
    // This state is also what the guard above tests, so it has to be set before anything below can
    // lead to a second call.
    SetGameState(GameState::End);
    Tracker::TrackThiefFinished();
    Tracker::TrackLevelCompleted(CumulativeLevel());
    // Marked before the popups, which may already save the progress and ask for the next level.
    if (ApplicationManager* manager = ApplicationManager::instance.Get();
        manager && !manager->DidShowThiefTutorial())
        manager->SetThiefTutorialShowed();
    // Enters the chain after CreditLevelIncome, so a thief level gets no sale revenue and no chest
    // panel from it. The category panel, the saving of the drawer and the move to the day's end or
    // next level still follow.
    CheckFinalPopups();
}
