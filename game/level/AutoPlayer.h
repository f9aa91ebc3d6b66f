// The automated player: plays the level by itself through the real input path, as a person would. It
// looks at what a player sees (the level's state, the cash on the counter, the drawer's compartments, the
// change still owed) and schedules finger presses, drags and releases at the screen points of those
// things, with pauses between actions. Change is given greedily, largest piece first; when the drawer has
// none of the piece to give, a larger one is broken into it first.
//
// One AutoPlayer lives in each level scene; the session (EnableAutoPlay) puts one into every level scene
// that loads, collects a result per finished level and can stop the game after a number of levels.
#pragma once

#include "game/level/AutoPlayCard.h"
#include "game/level/AutoPlayChoices.h"
#include "game/level/AutoPlayFruitMechanic.h"
#include "game/level/AutoPlayRushHour.h"
#include "game/level/AutoPlayScale.h"
#include "game/level/AutoPlayScanner.h"
#include "game/progression/ChestReward.h"
#include "game/store/TheftState.h"
#include "platform/base/Decimal.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Random.h"
#include "platform/render/Camera.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CashRegister;
class CashRegisterSlot;
class CustomerPaymentArea;
class GameController;
class InputHandler;
class MapController;
class Money;
class UIController;

// One finished level as the automated player saw it.
struct AutoPlayLevelResult {
    int day = 0;
    int level = 0;
    engine::Decimal price;
    engine::Decimal paid;
    engine::Decimal changeGiven;
    // Game seconds from the start tap to the sale's end.
    double seconds = 0;
    // Refused drops: pieces put on a compartment of another value, change the customer refused; wrong keys
    // on the card terminal.
    int mistakes = 0;
    // Paid by card (no cash, no change).
    bool card = false;
    // A VIP customer turned away: the level was skipped, nothing sold.
    bool turnedAway = false;
    // What the level end credited: the sale's income, and on a day's last level the tips (0 when lost).
    engine::Decimal income;
    std::optional<engine::Decimal> tips;
    // The balance once the level's end was over.
    engine::Decimal balance;
    // What the lobby's purchases (store upgrades, ranks) took from the balance before the start tap.
    engine::Decimal lobbySpent;
    // A fruit mini-game level: the attempts restarted before the win (no money moves on such a level).
    std::optional<int> fruitRestarts;
    // A rush hour: how it ended, the reward credited (also in income) and the entry paid.
    std::optional<AutoPlayRushHourResult> rushHour;

    // For reports. The level counted from the first day's first (1 for it).
    int cumulativeLevel = 0;
    // What kind of sale it was ("cash", "card+scan", "thief"; see LevelKindOf).
    std::string kind;
    // Pieces of money the player moved: cash put in the drawer, change handed over, pieces broken.
    int pieces = 0;
    // How often a larger piece had to be broken into smaller ones to give the change.
    int breaks = 0;
    // The balance when the level scene started (before the lobby's purchases).
    engine::Decimal balanceBefore;
    // Everything credited while the level scene ran, by reason (indexed by RevenueIncreaseReason).
    std::array<engine::Decimal, 9> credited{};
    // The drawer's saved value once the level's end was over.
    engine::Decimal drawerValue;
    // The day's last level (its end credits the tips and closes the day).
    bool lastOfDay = false;
    // Not finished within AutoPlayOptions::stuckSeconds of game time: the run stopped in this level.
    bool stuck = false;
    // A thief level: how it ended, and what the thief was handed (its income is the caught thief's bonus).
    std::optional<TheftState> theft;
    engine::Decimal theftPaid;
    // The chest keys held once this level's key was picked up (none without a key), and what the chest
    // room gave when it opened.
    std::optional<int> keys;
    std::vector<ChestReward> chestRewards;
};

// "day 1 level 2: price 3.00, paid 5.00, change 2.00, 7.4 s, 0 mistakes, income 3.00" (", key 2/3" with a
// chest key, ", chests +50 +100 banknotes 2" after the chest room, ", tips 4.20" on a day's last level; ",
// lobby spent 65.00" when the lobby spent); "day 12 level 1: VIP turned away";
// "day 10 level 2: rush hour won +45.00 -10.00, 31.2 s, 0 mistakes" (or "given up +0.00 -10.00", "refused")
std::string FormatAutoPlayLine(const AutoPlayLevelResult& result);
// "autoplay: 5 levels, revenue 33.00, change 17.00, 38.2 s of game time, 0 mistakes, income 33.00, tips
// 19.80, balance 52.80" (revenue: the prices; income: what the sales credited; balance: after the last)
std::string FormatAutoPlaySummary(const std::vector<AutoPlayLevelResult>& results);

class AutoPlayer : public engine::Component {
public:
    // A person's pace: a pause before each action, drags of this length.
    static constexpr float ThinkMin = 0.25f;
    static constexpr float ThinkMax = 0.6f;
    static constexpr float DragSeconds = 0.35f;
    static constexpr int DragSteps = 10;
    static constexpr float TapHold = 0.08f;
    // After an action has played out, the scene settles this long before the next look.
    static constexpr float SettleSeconds = 0.2f;

    // Scene-wired (EnableAutoPlay finds them through the level controller).
    engine::Ref<GameController> gameController;

    // Raised once per level, when its end is over (the next level or day is loading), or once the level
    // is found stuck.
    std::function<void(const AutoPlayLevelResult&)> onLevelFinished;
    // See AutoPlayOptions::stuckSeconds, counted from `levelStartTime` (the game time the level's first
    // scene started: a retried level keeps counting).
    std::optional<double> stuckSeconds;
    double levelStartTime = 0;

    // Actions scheduled so far in this level.
    int ActionCount() const { return _actions; }

protected:
    void Start() override;
    void Update() override;

private:
    bool Ready() const;
    void Act();
    void TapToStart();
    void AnswerOffer();
    void TapPaymentArea();
    void TapSecurityTag();
    void PutCashAway();
    void GiveChange();
    void GivePiece(CashRegisterSlot& slot);
    void BreakPiece(CashRegisterSlot& from, CashRegisterSlot& into);
    // After a person's pause, or after `delay` real seconds when given.
    void Tap(engine::Vector2 screen, std::optional<float> delay = std::nullopt);
    void Drag(engine::Vector2 from, engine::Vector2 to);
    float Pause();
    engine::Vector2 ScreenPoint(engine::Vector3 world) const;
    // The piece a press at the screen point would pick up (the first thing hit on `mask`), if any.
    Money* MoneyUnder(engine::Vector2 screen, unsigned mask) const;
    void OnStateChanged();
    void PlayLevelEndScreens();
    void OnLevelEndDone();
    void ReportStuck();
    // The sale's day, level, price, payment and the change handed over so far.
    void FillSaleFacts();
    // The fields every result carries, read from the level as it stands.
    void FillLevelFacts();

    engine::Ref<InputHandler> _input;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<CashRegister> _cashRegister;
    engine::Ref<CustomerPaymentArea> _paymentArea;
    engine::Ref<MapController> _mapController;
    engine::Ref<UIController> _uiController;
    engine::RandomGenerator _random{engine::Random::DriverSeed(20240611u)};
    AutoPlayScanner _scanner;
    AutoPlayScale _scale;
    AutoPlayFruitMechanic _fruit;
    AutoPlayCard _card;
    bool _waitingForInput = false;
    double _resumeAfterTown = 0;
    double _nextLookTime = 0;
    double _startTime = 0;
    bool _started = false;
    bool _reported = false;
    bool _keyCollected = false;
    int _actions = 0;
    int _mistakes = 0;
    bool _finished = false;
    // The balance when the level scene started, and what the lobby spent of it by the start tap.
    engine::Decimal _lobbyBalance;
    engine::Decimal _lobbySpent;
    engine::Decimal _changeGiven;
    AutoPlayLevelResult _result;
};

// A point of the tap-to-play area that no other element covers; none while the area is not on screen.
std::optional<engine::Vector2> FindStartTapPoint(UIController& ui);

struct AutoPlayOptions {
    // Stop the game (engine::Input::RequestQuit) once this many levels are finished and saved.
    std::optional<int> levels;
    // Where the per-level lines and the summary go; standard output when empty.
    std::function<void(std::string_view line)> print;
    // How the player chooses between the buttons a player would choose between.
    AutoPlayChoices choices;
    // Stop the game once this day's last level is finished and saved.
    std::optional<int> days;
    // A level scene that has not finished its level after this much game time is reported as stuck (a
    // result with `stuck` set) and the game stops. None: the player keeps trying for ever.
    std::optional<double> stuckSeconds;
    // Told of every result as it comes (after it is printed).
    std::function<void(const AutoPlayLevelResult&)> onLevel;
};

// Puts an AutoPlayer into every level scene loaded from now on (and into the one running, if any).
// Other scenes put in their own player while AutoPlayEnabled() (the town's TownAutoPlayer).
void EnableAutoPlay(AutoPlayOptions options);
// Prints the summary (once) and stops putting players into new scenes.
void DisableAutoPlay();
// A session runs (from EnableAutoPlay to DisableAutoPlay).
bool AutoPlayEnabled();
// Prints one line where the session's lines go (standard output unless the options name a printer).
void PrintAutoPlayLine(std::string_view line);
// The choices of the running session (every default when none runs).
const AutoPlayChoices& CurrentAutoPlayChoices();
// The levels finished since EnableAutoPlay.
const std::vector<AutoPlayLevelResult>& AutoPlayResults();
// The requested number of levels is finished and saved (the game has been asked to quit).
bool AutoPlayDone();
