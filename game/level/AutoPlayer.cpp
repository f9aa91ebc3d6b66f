// The automated player's looks and actions, and the session that puts one into every level scene.
#include "game/level/AutoPlayer.h"

#include "game/level/ApplicationManager.h"
#include "game/level/AutoPlayChestRoom.h"
#include "game/level/AutoPlayChests.h"
#include "game/level/AutoPlayExchangeTutorial.h"
#include "game/level/AutoPlayLobby.h"
#include "game/level/AutoPlayPanels.h"
#include "game/level/AutoPlayThief.h"
#include "game/level/AutoPlayTimeLimit.h"
#include "game/level/AutoPlayTownVisit.h"
#include "game/level/AutoPlayVip.h"
#include "game/level/CameraController.h"
#include "game/level/GameController.h"
#include "game/level/InputHandler.h"
#include "game/level/LevelKind.h"
#include "game/money/CashRegister.h"
#include "game/money/CashRegisterSlot.h"
#include "game/money/CustomerPaymentArea.h"
#include "game/money/Denominations.h"
#include "game/money/Money.h"
#include "game/money/PosMachine.h"
#include "game/store/MapController.h"
#include "game/ui/UIController.h"
#include "platform/base/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "platform/engine/World.h"
#include "platform/render/BoxCollider.h"
#include "platform/render/Input.h"
#include "platform/render/Physics.h"
#include "platform/render/Screen.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiRect.h"

#include <cstdio>
#include <fmt/format.h>

// [SECTION] Result lines

namespace {

// Expects r.rushHour to be set, which FormatAutoPlayLine checks first. A refused offer has no
// reward, entry or play time worth showing; other outcomes read like "rush hour won +20.00 -5.00,
// 31.4 s, 1 mistake".
std::string FormatRushHourLine(const AutoPlayLevelResult& r) {
    const AutoPlayRushHourResult& rush = *r.rushHour;
    if (rush.outcome == "refused")
        return fmt::format("day {} level {}: rush hour refused", r.day, r.level);
    return fmt::format("day {} level {}: rush hour {} +{} -{}, {:.1f} s, {} mistake{}", r.day, r.level,
                       rush.outcome, rush.reward.ToString("0.00"), rush.cost.ToString("0.00"), r.seconds,
                       r.mistakes, r.mistakes == 1 ? "" : "s");
}

} // namespace

// The kinds are tested from the most special to the plainest, because a special level also has a
// price and payment in its config and would otherwise be printed as a sale. Thief and fruit levels
// return early, so the chest, tips and lobby parts below do not apply to them.
std::string FormatAutoPlayLine(const AutoPlayLevelResult& r) {
    if (r.theft)
        return FormatAutoPlayThiefLine(r);
    if (r.fruitRestarts)
        return fmt::format("day {} level {}: fruit mini-game won, {} restart{}, {:.1f} s, no money moved",
                           r.day, r.level, *r.fruitRestarts, *r.fruitRestarts == 1 ? "" : "s", r.seconds);
    // Built up front but appended last, after keys and tips. It stays empty when nothing was
    // spent.
    const std::string lobby = r.lobbySpent > engine::Decimal::Zero()
                                  ? fmt::format(", lobby spent {}", r.lobbySpent.ToString("0.00"))
                                  : std::string();
    // Card sales leave out paid and change, as no cash is counted back. The last branch is the
    // ordinary cash sale.
    std::string line =
        r.rushHour     ? FormatRushHourLine(r)
        : r.turnedAway ? fmt::format("day {} level {}: VIP turned away", r.day, r.level)
        : r.card
            ? fmt::format("day {} level {}: price {}, card, {:.1f} s, {} mistake{}, income {}", r.day,
                          r.level, r.price.ToString("0.00"), r.seconds, r.mistakes,
                          r.mistakes == 1 ? "" : "s", r.income.ToString("0.00"))
            : fmt::format("day {} level {}: price {}, paid {}, change {}, {:.1f} s, {} mistake{}, income {}",
                          r.day, r.level, r.price.ToString("0.00"), r.paid.ToString("0.00"),
                          r.changeGiven.ToString("0.00"), r.seconds, r.mistakes, r.mistakes == 1 ? "" : "s",
                          r.income.ToString("0.00"));
    line += FormatChestLinePart(r.keys, r.chestRewards);
    if (r.tips)
        line += ", tips " + r.tips->ToString("0.00");
    return line + lobby;
}

// Adds up the levels of a session. Tips are totalled separately from income, and a level without
// tips counts as zero.
std::string FormatAutoPlaySummary(const std::vector<AutoPlayLevelResult>& results) {
    engine::Decimal revenue, change, income, tips;
    double seconds = 0;
    int mistakes = 0;
    for (const auto& r : results) {
        // Price is filled from the level config even when nothing was sold, so turned-away, fruit
        // and thief levels are left out here, as are rush hours that were not won.
        if (!r.turnedAway && !r.fruitRestarts && !r.theft && (!r.rushHour || r.rushHour->outcome == "won"))
            revenue += r.price;
        change += r.changeGiven;
        income += r.income;
        tips += r.tips.value_or(engine::Decimal::Zero());
        seconds += r.seconds;
        mistakes += r.mistakes;
    }
    // Each result holds the whole balance at its end, so the last one stands for the session;
    // adding them up would count the same money repeatedly.
    const engine::Decimal balance = results.empty() ? engine::Decimal::Zero() : results.back().balance;
    return fmt::format("autoplay: {} level{}, revenue {}, change {}, {:.1f} s of game time, {} mistake{}, "
                       "income {}, tips {}, balance {}",
                       results.size(), results.size() == 1 ? "" : "s", revenue.ToString("0.00"),
                       change.ToString("0.00"), seconds, mistakes, mistakes == 1 ? "" : "s",
                       income.ToString("0.00"), tips.ToString("0.00"), balance.ToString("0.00"));
}

// [SECTION] Looking

void AutoPlayer::Start() {
    // Caches the level's parts and hooks up the listeners that collect the result while Update
    // plays. The parts other than the controller may be missing, so later code checks them before
    // use.
    GameController* controller = gameController.Get();
    if (!controller) {
        engine::Log::Warning("The automated player found no level controller; it stays idle");
        return;
    }
    // The camera comes from the input handler, so that points are projected with the same camera
    // that input uses. Without a handler there is no camera, and Update then does nothing.
    _input = controller->GetComponent<InputHandler>();
    _camera = _input ? _input->cam : engine::Ref<engine::Camera>();
    _cashRegister = controller->cashRegister;
    _paymentArea = controller->customerPaymentArea;
    _mapController = controller->mapController;
    _uiController = controller->uiController;

    controller->OnGameStateChanged.AddListener(*this, [this](GameState) { OnStateChanged(); });
    // This assigns the income, whereas the theft listener below adds to it.
    controller->OnLevelCompleted.AddListener(
        *this, [this](const LevelCompletionInfo& info) { _result.income = info.IncomeFromLevel; });
    controller->OnLevelEndDone.AddListener(*this, [this] { OnLevelEndDone(); });
    // Amounts are also summed per reason, and the bounds check skips a reason that has no place in
    // the array. A theft bonus goes into the income as well, tips into a field of their own.
    if (ApplicationManager* manager = ApplicationManager::instance.Get())
        manager->OnRevenueIncreasedBy.AddListener(
            *this, [this](RevenueIncreaseReason reason, const engine::Decimal& amount) {
                if (reason == RevenueIncreaseReason::tips)
                    _result.tips = amount;
                if (const auto index = static_cast<std::size_t>(reason); index < _result.credited.size())
                    _result.credited[index] += amount;
                if (reason == RevenueIncreaseReason::theft)
                    _result.income += amount;
            });
    // Sums what is handed over at the payment area. On thief levels this is the money given to the
    // thief, which OnLevelEndDone moves to theftPaid.
    if (_paymentArea)
        _paymentArea->onReceivedChange.AddListener(*this,
                                                   [this](Money& money) { _changeGiven += money.value; });
    if (_cashRegister)
        _cashRegister->onKeyCollected.AddListener(*this, [this] { _keyCollected = true; });
    if (_cashRegister)
        for (const auto& slot : _cashRegister->slots)
            if (slot)
                slot->madeMistakeWhileInsertion.AddListener(*this, [this] { ++_mistakes; });
    _nextLookTime = engine::Time::GameTime() + Pause();
    // The baseline for lobby spending, taken before a lobby action can run. With 100.00 here and
    // 70.00 when the first customer comes, _lobbySpent becomes 30.00.
    _lobbyBalance = ApplicationManager::CurrentMoney();
    _result.balanceBefore = _lobbyBalance;
}

// Takes the two readings that depend on the moment: the clock and lobby spending when the customer
// first comes, and the sale's figures when End is reached. Both happen once, even if a state is
// entered again.
void AutoPlayer::OnStateChanged() {
    GameController* controller = gameController.Get();
    const GameState state = controller->GetGameState();
    if (state == GameState::WaitingCustomer && !_started) {
        _started = true;
        _startTime = engine::Time::GameTime();
        _lobbySpent = _lobbyBalance - ApplicationManager::CurrentMoney();
    }
    // A mini-game attempt that is lost reaches End too: such a level is counted at its end alone.
    if (state == GameState::End && !_reported && !controller->GetLevelConfig().IsFruitsMechanicConfig()) {
        _reported = true;
        // Read at End rather than when the level end is over, so time spent on the closing screens
        // does not count towards the sale.
        FillSaleFacts();
        _result.seconds = engine::Time::GameTime() - _startTime;
        // The payment area adds one mistake at most, however many were made there, while the card
        // terminal adds one for each wrong key.
        _result.mistakes = _mistakes + (_paymentArea && _paymentArea->HadMistake() ? 1 : 0);
        _result.card = controller->GetLevelConfig().isPayingWithCard;
        if (PosMachine* terminal = controller->posMachine.Get(); terminal && _result.card)
            _result.mistakes += terminal->WrongKeyCount();
        // The key count is reported only if a key was collected on this level; keys from earlier
        // levels alone leave the field unset.
        if (_keyCollected)
            _result.keys = controller->GetChestHelper().CollectedKeyCount();
    }
}

// The level is counted once its end is over: income and tips are credited and saved.
void AutoPlayer::OnLevelEndDone() {
    // Completes the result and hands it over. Several steps overwrite fields filled earlier, at
    // End or by FillSaleFacts, so their order matters.
    GameController* controller = gameController.Get();
    if (controller && controller->GetLevelConfig().IsFruitsMechanicConfig()) {
        _result.fruitRestarts = _fruit.Restarts();
        _result.seconds = engine::Time::GameTime() - _startTime;
    }
    // Covers levels for which the End branch did not run, such as fruit levels, so that day, level
    // and price are still filled.
    if (!_reported && controller)
        FillSaleFacts();
    // The assignment inside the condition is intended: it stores the outcome, or none on other
    // levels. A rush hour's income is its reward, with the entry paid kept apart as the cost.
    if (controller)
        if ((_result.rushHour = AutoPlayRushHourOutcome(*controller)))
            _result.income = _result.rushHour->reward;
    // Has to follow FillSaleFacts, which writes the same sum into changeGiven; here it becomes the
    // thief's money and change goes back to zero. The time is taken anew, so it runs to the end of
    // the level.
    if (controller && controller->IsTheftLevel()) {
        _result.theft = controller->TheftOutcome();
        _result.theftPaid = _changeGiven;
        _result.changeGiven = engine::Decimal::Zero();
        _result.seconds = engine::Time::GameTime() - _startTime;
    }
    // A day's last level always shows tips, as 0.00 if none came in; on other levels the field
    // stays unset. With five items in the day, level 5 is the last.
    if (controller && controller->Level() >= controller->GetConfigHandler().ItemCount(controller->Day()) &&
        !_result.tips)
        _result.tips = engine::Decimal::Zero();
    // Read this late so that income and tips are already part of the balance.
    _result.balance = ApplicationManager::CurrentMoney();
    _result.lobbySpent = _lobbySpent;
    if (_uiController)
        _result.chestRewards = ChestRoomRewards(*_uiController);
    FillLevelFacts();
    // Set before the callback, so Update neither acts nor reports the level as stuck afterwards.
    _finished = true;
    if (onLevelFinished)
        onLevelFinished(_result);
}

// Uses the controller without a check, so callers must make sure it exists. What the customer pays
// comes from the level config, the change from what was really handed over.
void AutoPlayer::FillSaleFacts() {
    const GameController& controller = *gameController;
    _result.day = controller.Day();
    _result.level = controller.Level();
    _result.price = controller.GetLevelConfig().price();
    _result.paid = controller.GetLevelConfig().totalPayment();
    _result.changeGiven = _changeGiven;
}

// Facts about the level itself, shared by the normal and the stuck ending. The drawer value is the
// cash in the register at that moment.
void AutoPlayer::FillLevelFacts() {
    GameController* controller = gameController.Get();
    if (!controller)
        return;
    _result.cumulativeLevel = controller->CumulativeLevel();
    _result.kind = LevelKindOf(controller->GetLevelConfig());
    _result.lastOfDay = controller->Level() >= controller->GetConfigHandler().ItemCount(controller->Day());
    _result.drawerValue = CashRegister::GetTotalCash(CashType::All);
}

// The level has not finished in the time a person would need many times over: what was seen so far is
// reported, and the session stops the game.
void AutoPlayer::ReportStuck() {
    // Set first so that the report goes out once.
    _finished = true;
    GameController* controller = gameController.Get();
    FillSaleFacts();
    // Measured from the level's first scene, not from this scene's first customer, so reloads of
    // the same level are included.
    _result.seconds = engine::Time::GameTime() - levelStartTime;
    _result.mistakes = _mistakes;
    _result.balance = ApplicationManager::CurrentMoney();
    _result.lobbySpent = _lobbySpent;
    _result.stuck = true;
    FillLevelFacts();
    // Must come after FillLevelFacts, which sets the flag from the level number alone. A stuck
    // level has not ended its day.
    _result.lastOfDay = false;
    engine::Log::Warning("The automated player is stuck in day {} level {} (state {}) after {:.0f} s",
                         _result.day, _result.level, static_cast<int>(controller->GetGameState()),
                         _result.seconds);
    if (onLevelFinished)
        onLevelFinished(_result);
}

engine::Vector2 AutoPlayer::ScreenPoint(engine::Vector3 world) const {
    const engine::Vector3 p = _camera->WorldToScreenPoint(world);
    return {p.x, p.y};
}

// Returns the money a press at this point would hit. Null means that the ray met nothing, or that
// the object in front is not money.
Money* AutoPlayer::MoneyUnder(engine::Vector2 screen, unsigned mask) const {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(_camera->ScreenPointToRay(screen), InputHandler::RayDistance, mask, hit))
        return nullptr;
    return hit.GetSceneObject().GetComponent<Money>();
}

// A new random wait for each action, so taps do not come at a fixed rhythm.
float AutoPlayer::Pause() {
    return _random.Range(ThinkMin, ThinkMax);
}

// Nothing is scheduled and the camera has stopped turning: what is on screen is where it will be.
bool AutoPlayer::Ready() const {
    // A point projected during a camera turn would be out of date when the finger lands. A level
    // without a camera controller counts as not turning.
    if (!engine::Input::IsIdle() || !_camera)
        return false;
    GameController* controller = gameController.Get();
    if (!controller)
        return false;
    if (CameraController* cameraController = controller->cameraController.Get())
        if (cameraController->IsTurning())
            return false;
    return true;
}

// Runs each frame as a row of gates, and Act is reached only when all are open: not stuck, not
// waiting for the town, input idle, scene settled, pause over and camera still. One action at a
// time comes out of this, each chosen from a fresh look.
void AutoPlayer::Update() {
    if (!gameController || !_camera || _finished)
        return;
    // Tested before the idle and pause gates, so a level that hangs in one of them is still
    // reported. Without a value there is no limit.
    if (stuckSeconds && engine::Time::GameTime() - levelStartTime > *stuckSeconds) {
        ReportStuck();
        return;
    }
    if (engine::Time::GameTime() < _resumeAfterTown)
        return;
    // Counted when the level's end is over, like every level.
    if (gameController->IsVIPTurnedAway())
        _result.turnedAway = true;
    if (!engine::Input::IsIdle())
        return;
    // The fruit mini-game's presses and releases follow the needle frame by frame.
    if (!_waitingForInput && AutoPlayFruitMechanic::IsOn(*gameController)) {
        if (std::optional<engine::Vector2> tap =
                _fruit.Look(*gameController, *_camera, CurrentAutoPlayChoices())) {
            Tap(*tap);
            return;
        }
        // While a press is held or the mini-game is on, Act must not start another action.
        if (_fruit.Holding() || gameController->GetGameState() == GameState::FruitMechanic)
            return;
    }
    if (_waitingForInput) {
        // The last action has played out; let the scene settle before looking again.
        _waitingForInput = false;
        _nextLookTime = engine::Time::GameTime() + SettleSeconds;
        return;
    }
    // Ready comes last because it is the costlier test, and both must hold in the same frame for
    // the positions read in Act to be valid.
    if (engine::Time::GameTime() < _nextLookTime || !Ready())
        return;
    Act();
}

// Does at most one thing per look. Cards and panels are asked first, since they can lie over the
// level in different states; the game state decides only when none of them wants a tap or a wait.
void AutoPlayer::Act() {
    GameController& controller = *gameController;
    // The screens between sales come first, in whatever state they open (a turned-away customer on a
    // day's last level leads to the end-of-day panel, too).
    if (_uiController)
        if (std::optional<PanelTap> tap = FindLevelEndTap(*_uiController, CurrentAutoPlayChoices())) {
            Tap(tap->point);
            return;
        }
    // The tap must be asked before the wait below: an open card makes the wait true, so in the
    // other order its button would not be pressed. This call also notes that the clock has run out
    // on this level.
    if (std::optional<engine::Vector2> tap = AutoPlayTimeLimitTap(controller, CurrentAutoPlayChoices())) {
        Tap(*tap);
        return;
    }
    if (AutoPlayWaitsForTheClock(controller, CurrentAutoPlayChoices()))
        return;
    if (std::optional<AutoPlayThiefTap> tap =
            AutoPlayThief::Look(controller, *_camera, CurrentAutoPlayChoices())) {
        // An aimed alarm press keeps its exact delay; zero becomes no delay, and Tap then picks a
        // random pause.
        Tap(tap->point, tap->delay > 0 ? std::optional<float>(tap->delay) : std::nullopt);
        return;
    }
    // Tap before wait again, for the same reason as with the clock's cards.
    if (std::optional<engine::Vector2> tap = AutoPlayRushHourTap(controller, CurrentAutoPlayChoices())) {
        Tap(*tap);
        return;
    }
    if (AutoPlayWaitsForRushHour(controller, CurrentAutoPlayChoices()))
        return;
    switch (controller.GetGameState()) {
    case GameState::Lobby:
        TapToStart();
        break;
    case GameState::WaitingCustomer:
        AnswerOffer();
        break;
    case GameState::GetPayment:
        TapPaymentArea();
        break;
    case GameState::ProductAlarmRemoval:
        if (_input && _input->IsActiveAndEnabled())
            TapSecurityTag();
        break;
    case GameState::MoveFruit:
        // The scale helper schedules its drag itself, so the bookkeeping that Drag would do is
        // done here. Without _waitingForInput the next look would come before the pieces have
        // settled.
        if (_input && _scale.Look(controller, *_input, *_camera, CurrentAutoPlayChoices(), Pause())) {
            _waitingForInput = true;
            ++_actions;
        }
        break;
    case GameState::ScanBarcode:
        // A scan consists of many small finger events, so these are not added to _actions.
        if (_input && _scanner.Look(controller, *_input, *_camera, CurrentAutoPlayChoices()))
            _waitingForInput = true;
        break;
    case GameState::InsertMoney:
        if (_input && _input->IsActiveAndEnabled()) {
            if (controller.GetLevelConfig().isPayingWithCard) {
                if (auto key = _card.NextTap(controller, *_camera, CurrentAutoPlayChoices()))
                    Tap(*key);
            } else {
                PutCashAway();
            }
        }
        break;
    case GameState::RefundChange:
        // While a lesson step exists it has the say: a step that is neither tap nor drag means
        // waiting, and no change is given on the side.
        if (std::optional<AutoPlayExchangeStep> lesson = AutoPlayExchangeTutorialStep(controller, *_camera)) {
            if (lesson->kind == AutoPlayExchangeStep::Kind::TapNext)
                Tap(lesson->from);
            else if (lesson->kind == AutoPlayExchangeStep::Kind::Drag)
                Drag(lesson->from, lesson->to);
        } else if (_input && _input->IsActiveAndEnabled()) {
            // A key lying in a compartment is taken before change is given, one tap per look.
            if (CashRegisterSlot* key =
                    _cashRegister ? KeyToTake(*_cashRegister, CurrentAutoPlayChoices()) : nullptr)
                Tap(ScreenPoint(key->GetTransform().Position()));
            else
                GiveChange();
        }
        break;
    case GameState::End:
        PlayLevelEndScreens();
        break;
    // The remaining states need no finger; the player looks again until the state changes.
    default:
        break;
    }
}

// [SECTION] Acting

void AutoPlayer::Tap(engine::Vector2 screen, std::optional<float> delay) {
    // A given delay replaces the random pause completely. Setting _waitingForInput makes Update
    // wait until the tap has played out and then let the scene settle.
    engine::Input::ScheduleTap(screen, TapHold, delay ? *delay : Pause());
    _waitingForInput = true;
    ++_actions;
}

// Used for moving money, with the same bookkeeping as Tap. Both points are fixed now, so neither
// end may be moving.
void AutoPlayer::Drag(engine::Vector2 from, engine::Vector2 to) {
    engine::Input::ScheduleDrag(from, to, DragSeconds, DragSteps, Pause());
    _waitingForInput = true;
    ++_actions;
}

// Tries the town visit, then the lobby's purchases, then the start itself, one step per look.
// Starting first would close the lobby before the others had their turn.
void AutoPlayer::TapToStart() {
    if (!gameController->CanStartGame())
        return;
    if (_uiController)
        if (std::optional<engine::Vector2> town = TownVisitTapPoint(*_uiController)) {
            Tap(*town);
            // The town replaces this scene; should it not come, look again a while later.
            _resumeAfterTown = engine::Time::GameTime() + 5;
            return;
        }
    // The lobby's own steps (buying ranks, upgrades) come before the start tap.
    if (const LobbyAction lobby = NextLobbyAction(CurrentAutoPlayChoices());
        lobby.kind != LobbyAction::Kind::Done) {
        if (lobby.kind == LobbyAction::Kind::Tap)
            Tap(lobby.point);
        else
            _nextLookTime = engine::Time::GameTime() + SettleSeconds;
        return;
    }
    std::optional<engine::Vector2> point = _uiController ? FindStartTapPoint(*_uiController) : std::nullopt;
    // The area may be covered for a while. Waiting five seconds also keeps the warning from being
    // logged each frame.
    if (!point) {
        engine::Log::Warning("The automated player sees no tap-to-play area");
        _nextLookTime = engine::Time::GameTime() + 5;
        return;
    }
    Tap(*point);
    // The menu slides away and the customer walks in; look again once that has begun.
    _nextLookTime = engine::Time::GameTime() + 1;
}

// A point of the tap-to-play area that no other element covers, as a player would find it.
std::optional<engine::Vector2> FindStartTapPoint(UIController& ui) {
    engine::SceneObject* trigger = ui.startGameTrigger.Get();
    engine::UiRect* rect = trigger ? trigger->GetComponent<engine::UiRect>() : nullptr;
    if (!rect || !trigger->ActiveInHierarchy())
        return std::nullopt;
    const engine::Rect area = rect->ScreenRect();
    // Tries up to fifteen points, the centre first and then outwards. For an area 1000 wide
    // starting at x = 0, each row is tried at 500, 300 and 700.
    for (float fy : {0.5f, 0.35f, 0.65f, 0.2f, 0.8f})
        for (float fx : {0.5f, 0.3f, 0.7f}) {
            const engine::Vector2 p{area.x + area.width * fx, area.y + area.height * fy};
            // The front graphic must belong to the trigger, because a button on top would get the
            // tap instead.
            engine::Graphic* top = engine::UiInput::Raycast(p);
            if (top && top->GetTransform().IsChildOf(trigger->GetTransform()))
                return p;
        }
    return std::nullopt;
}

// A special level's offer (a VIP customer) waits for its answer.
void AutoPlayer::AnswerOffer() {
    // Ordinary customers pass through the same state; with no live offer there is no tap and the
    // player just waits.
    if (!_uiController)
        return;
    if (std::optional<engine::Vector2> tap = AutoPlayVIPOfferTap(*_uiController, CurrentAutoPlayChoices()))
        Tap(*tap);
}

// The level-end screens (AutoPlayPanels): the button the session's choices pick, once it can be tapped.
void AutoPlayer::PlayLevelEndScreens() {
    if (!_uiController)
        return;
    if (std::optional<PanelTap> tap = FindLevelEndTap(*_uiController, CurrentAutoPlayChoices())) {
        Tap(tap->point);
        return;
    }
    // No button answers yet, as with a panel still fading in, so look again shortly.
    _nextLookTime = engine::Time::GameTime() + SettleSeconds;
}

void AutoPlayer::TapPaymentArea() {
    if (!_paymentArea)
        return;
    Tap(ScreenPoint(_paymentArea->GetTransform().Position()));
    _nextLookTime = engine::Time::GameTime() + 1;
}

void AutoPlayer::TapSecurityTag() {
    if (!_mapController)
        return;
    Tap(ScreenPoint(_mapController->productAlarmPosition()));
    _nextLookTime = engine::Time::GameTime() + 1;
}

// Drags the piece a finger would pick up (the top of the stack) onto its compartment, once nothing on the
// counter is moving: a refused piece flying back would otherwise hide what lies under the finger.
void AutoPlayer::PutCashAway() {
    // Moves one piece per look. A piece that cannot be moved now is skipped, so one blocked piece
    // does not hold up the others.
    if (!_mapController || !_cashRegister)
        return;
    const auto& pieces = _mapController->CustomerPayment();
    for (const auto& ref : pieces)
        if (Money* money = ref.Get(); money && engine::tween::IsTweening(money->GetSceneObject()))
            return;
    // The layers the input handler uses for a press, so that the ray finds the same piece a finger
    // would.
    const unsigned pressLayers = _input->coinSlot | _input->banknoteSlot | _input->defaultLayer;
    for (const auto& ref : pieces) {
        Money* money = ref.Get();
        if (!money || !money->GetSceneObject().ActiveInHierarchy() || !money->IsColliderEnabled())
            continue;
        const engine::Vector2 from = ScreenPoint(money->GetTransform().Position());
        // May be a different piece from the one the loop is at, if that one lies underneath. The
        // compartment below is therefore looked up for the picked piece.
        Money* picked = MoneyUnder(from, pressLayers);
        if (!picked || !picked->IsColliderEnabled())
            continue;
        CashRegisterSlot* slot = _cashRegister->GetSlot(*picked);
        // A covered compartment (closed coin slots) takes nothing until its cover is off.
        const auto* target = slot ? slot->GetComponent<engine::BoxCollider>() : nullptr;
        // A compartment without a collider counts as open. With a closed one the loop goes on, so
        // a banknote can still be moved while the coin slots are covered.
        if (!slot || (target && !target->Enabled()))
            continue;
        // Counts drags, not pieces put away: a piece that is refused and dragged again counts
        // twice.
        ++_result.pieces;
        Drag(from, ScreenPoint(slot->GetTransform().Position()));
        return;
    }
}

// Greedy change: the largest piece that fits what is still owed; when the drawer has none of it, a larger
// piece is broken into it; when there is no larger piece either, the next smaller piece it has.
void AutoPlayer::GiveChange() {
    // Hands over or breaks one piece per look, then works out anew what is owed. If 5 is wanted
    // and the drawer has no 5 but a 10, the 10 is dragged onto the 5 compartment, and a later look
    // can hand over a 5 from there.
    if (!_cashRegister || !_paymentArea)
        return;
    const engine::Decimal owed = _cashRegister->GetCurrentRequiredChange();
    // Nothing more is owed, so the player waits for the state to change.
    if (owed <= engine::Decimal::Zero())
        return;
    const engine::Decimal wanted = CashRegister::GetHighestMoneyToPayBack(owed);
    CashRegisterSlot* wantedSlot = _cashRegister->GetSlot(wanted);
    if (wantedSlot && wantedSlot->HasMoney()) {
        GivePiece(*wantedSlot);
        return;
    }
    // Zero stands for no larger piece in the drawer. Breaking also needs the wanted piece's
    // compartment, as that is where the larger one is dropped.
    const engine::Decimal larger = _cashRegister->GetNearestHigherMoneyOwned(wanted, 1);
    if (larger != engine::Decimal::Zero() && wantedSlot) {
        if (CashRegisterSlot* largerSlot = _cashRegister->GetSlot(larger)) {
            BreakPiece(*largerSlot, *wantedSlot);
            return;
        }
    }
    // Walks down from just below the wanted piece: from index 3 it tries 2, 1 and 0, and takes the
    // first that is in stock.
    for (int i = Denominations::IndexOf(wanted) - 1; i >= 0; --i)
        if (CashRegisterSlot* slot = _cashRegister->GetSlot(Denominations::At(i)); slot && slot->HasMoney()) {
            GivePiece(*slot);
            return;
        }
    // The level cannot go on from here unless the drawer changes. The wait spaces out the
    // warnings, and the stuck limit, if set, ends the run.
    engine::Log::Warning("The automated player cannot make {} of change from this drawer", owed.ToString());
    _nextLookTime = engine::Time::GameTime() + 5;
}

// Relies on GiveChange having checked the payment area.
void AutoPlayer::GivePiece(CashRegisterSlot& slot) {
    ++_result.pieces;
    Drag(ScreenPoint(slot.GetTransform().Position()), ScreenPoint(_paymentArea->GetTransform().Position()));
}

// Counts as a moved piece and as a break, so breaks are a part of pieces. No money reaches the
// customer by this drag.
void AutoPlayer::BreakPiece(CashRegisterSlot& from, CashRegisterSlot& into) {
    ++_result.pieces;
    ++_result.breaks;
    Drag(ScreenPoint(from.GetTransform().Position()), ScreenPoint(into.GetTransform().Position()));
}

// [SECTION] Session

namespace {

// What must outlast a scene. Players are created anew with each level scene and report back here
// through their callback.
struct AutoPlaySession {
    bool enabled = false;
    AutoPlayOptions options;
    std::vector<AutoPlayLevelResult> results;
    engine::ListenerId sceneListener = 0;
    // Set when the last wanted level ends and acted on when the next level scene loads.
    bool quitAfterReload = false;
    // The level being played and when its first scene started: retries and town visits reload the scene,
    // a stuck level is one that has not ended since.
    std::pair<int, int> level{0, 0};
    double levelStartTime = 0;
    bool done = false;
    // Both ways of finishing and DisableAutoPlay print the summary; this keeps it to one per
    // session.
    bool summaryPrinted = false;
};

AutoPlaySession& Session() {
    // Created on first use, so it can be asked for choices or results before a session is enabled
    // and then gives the defaults.
    static AutoPlaySession session;
    return session;
}

// A print function set in the options gets the bare line and replaces stdout. Otherwise the line
// is flushed at once, so that it is out even if the game stops abruptly.
void Print(std::string_view line) {
    auto& session = Session();
    if (session.options.print) {
        session.options.print(line);
        return;
    }
    // Written by length, because a string_view need not end in a null character.
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void PrintSummary() {
    auto& session = Session();
    if (session.summaryPrinted)
        return;
    session.summaryPrinted = true;
    Print(FormatAutoPlaySummary(session.results));
}

// Puts a player into a freshly loaded level scene, or ends the session if the last wanted level is
// already behind it.
void InstallIntoLevelScene() {
    auto& session = Session();
    if (!session.enabled)
        return;
    if (session.quitAfterReload) {
        // The last level's end has been credited and saved, and the next level loaded: stop here.
        session.quitAfterReload = false;
        session.done = true;
        PrintSummary();
        engine::Input::RequestQuit();
        return;
    }
    GameController* controller = engine::World::Get().FindObjectOfType<GameController>();
    // A controller in the persistent scene does not belong to the level just loaded, so it gets no
    // player.
    if (!controller || controller->GetSceneObject().SceneId() == engine::kPersistentScene)
        return;
    auto& object = engine::CreateObject("AutoPlayer");
    auto& player = object.AddComponent<AutoPlayer>();
    // Start reads gameController, so it has to be set before Start runs.
    player.gameController = controller;
    player.stuckSeconds = session.options.stuckSeconds;
    if (ApplicationManager* manager = ApplicationManager::instance.Get()) {
        const std::pair<int, int> level{manager->GetDay(), manager->GetLevel()};
        // The clock starts again only for a new day and level. A retry loads the same pair and
        // keeps the old start, so endless retries also run into the stuck limit.
        if (level != session.level) {
            session.level = level;
            session.levelStartTime = engine::Time::GameTime();
        }
    }
    player.levelStartTime = session.levelStartTime;
    // Fetches the session anew instead of capturing it, so a player that outlives a restart
    // reports to the current session.
    player.onLevelFinished = [](const AutoPlayLevelResult& result) {
        auto& s = Session();
        s.results.push_back(result);
        Print(FormatAutoPlayLine(result));
        if (s.options.onLevel)
            s.options.onLevel(result);
        // Quits here and now, because a stuck level will not load the next scene that
        // quitAfterReload waits for.
        if (result.stuck) {
            // Nothing more can be learnt from this run.
            s.done = true;
            PrintSummary();
            engine::Input::RequestQuit();
            return;
        }
        // With three levels wanted, the third result sets the flag, and the quit follows when the
        // next level scene has loaded.
        if (s.options.levels && static_cast<int>(s.results.size()) >= *s.options.levels)
            s.quitAfterReload = true;
        // The day limit counts only at a day's last level, so the final day is played to its end.
        if (s.options.days && result.lastOfDay && result.day >= *s.options.days)
            s.quitAfterReload = true;
    };
}

} // namespace

void EnableAutoPlay(AutoPlayOptions options) {
    auto& session = Session();
    // Must come before the session is replaced: it needs the old listener id to remove that
    // listener, which would otherwise stay and add a second player to each scene. It also prints
    // the old session's summary.
    DisableAutoPlay();
    session = AutoPlaySession{};
    session.enabled = true;
    session.options = std::move(options);
    ResetTownVisit();
    auto& world = engine::World::Get();
    session.sceneListener = world.sceneLoaded.AddListener([](const std::string& name) {
        if (name == ApplicationManager::LevelSceneName)
            InstallIntoLevelScene();
    });
    // If the level scene is already open, its load event has passed, so the player is put in
    // directly. The search avoids a second player beside one that is already there.
    if (world.ActiveSceneName() == ApplicationManager::LevelSceneName &&
        !world.FindObjectOfType<AutoPlayer>())
        InstallIntoLevelScene();
}

// Does nothing when no session is enabled, so it can be called twice. Results and choices stay
// readable until the next EnableAutoPlay.
void DisableAutoPlay() {
    auto& session = Session();
    if (!session.enabled)
        return;
    PrintSummary();
    engine::World::Get().sceneLoaded.RemoveListener(session.sceneListener);
    session.enabled = false;
}

bool AutoPlayEnabled() {
    return Session().enabled;
}

// Lets other code write through the session's own output, so its lines keep their order with the
// level lines.
void PrintAutoPlayLine(std::string_view line) {
    Print(line);
}

// Refers to the live session: EnableAutoPlay replaces what the reference shows, so copy the
// choices if they must outlast a restart.
const AutoPlayChoices& CurrentAutoPlayChoices() {
    return Session().options.choices;
}

// The live list, which grows with each finished level and is emptied by EnableAutoPlay.
const std::vector<AutoPlayLevelResult>& AutoPlayResults() {
    return Session().results;
}

// True once the session itself has asked to quit, either after its last level or when stuck;
// DisableAutoPlay alone does not set it.
bool AutoPlayDone() {
    return Session().done;
}
