// A real level scene on the stepped clock for end-to-end tests: the game's own scenes on a fresh store in a
// temporary folder, a levels document of the test's choosing, and a finger that presses, drags and
// releases at the screen points of things in the scene through the real input path.
#pragma once

#include "game/level/AutoPlayChoices.h"
#include "game/level/GameState.h"
#include "platform/base/Decimal.h"
#include "platform/engine/Math.h"
#include "tests/support/TempDir.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class CashRegister;
class CashRegisterSlot;
class CustomerPaymentArea;
class GameController;
class InputHandler;
class MapController;
class Money;
class UIController;

namespace testing_support {

// A levels document with one day of the given levels, each written as its JSON object text
// (R"({"Product": 1, "Price": 10, "CashPayment": "1x20"})"). `initialCash` is the document's InitialCash
// object text; empty gives every compartment `defaultCount` pieces.
std::string LevelsDocument(const std::vector<std::string>& levels, const std::string& initialCash = {});

class LevelSceneHarness {
public:
    // Remote values are set before the game starts ("levels_config" to `levelsDocument` when given).
    explicit LevelSceneHarness(const std::string& levelsDocument = {},
                               const std::vector<std::pair<std::string, std::string>>& remote = {});
    ~LevelSceneHarness();
    LevelSceneHarness(const LevelSceneHarness&) = delete;
    LevelSceneHarness& operator=(const LevelSceneHarness&) = delete;

    // Starts the game (the start-up scene, then the level scene) and steps until the level waits in Lobby.
    void Start();
    // Steps until `condition` holds or `maxSeconds` of game time have passed; true when it held.
    bool StepUntil(const std::function<bool()>& condition, float maxSeconds = 30);
    bool StepUntilState(GameState state, float maxSeconds = 30);
    void StepSeconds(float seconds);
    void StepFrames(int frames);

    // The running level scene's parts (valid until the scene reloads).
    GameController& Controller() const;
    InputHandler& Input() const;
    CashRegister& Drawer() const;
    CashRegisterSlot& Slot(const engine::Decimal& value) const;
    CustomerPaymentArea& PaymentArea() const;
    MapController& Map() const;
    UIController& Ui() const;

    // [SECTION] The finger
    engine::Vector2 ScreenOf(engine::Vector3 world) const;
    void Tap(engine::Vector2 screen);
    // Press at `from`, move in steps (a frame each), release at `to`.
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 8);
    // A tap on the tap-to-play area.
    void TapToStart();
    // In InsertMoney: until the pieces are pickable and the camera stands still.
    void WaitForCash();
    // The tap-to-play area, then the walk-in, until the cash can be put away (InsertMoney, pieces pickable).
    void StartAndWaitForCash();
    // Every piece of the customer's cash onto its own compartment, top of the stack first.
    void PutAllCashAway();
    // Plays up to the change: start, cash away, RefundChange with the camera still.
    void PlayToChange();
    // After the sale: plays the level-end screens (adverts, rate-us, level complete, new category, end of
    // day) by tapping their buttons as the automated player would with `choices` (by default: claim
    // without a video, watch the tips video, close the rate-us prompt), through to the next level or day.
    // True once the next level or day was asked for within `maxSeconds`.
    //
    // For everyone's tests: a sale no longer moves on by itself; after the change is given, call this
    // (or tap the panels yourself) before looking at the next level.
    bool PlayThroughLevelEnd(float maxSeconds = 60, const AutoPlayChoices& choices = {});
    // A piece out of the compartment of `value`, dragged onto the customer's area.
    void GiveChange(const engine::Decimal& value);
    // A piece out of the compartment of `from`, dropped on the compartment of `to`.
    void DragBetweenSlots(const engine::Decimal& from, const engine::Decimal& to);
    // The pickable pieces of the customer's cash, top of the stack first.
    std::vector<Money*> PickableCash() const;
    // The pieces of change lying at the customer that a tap can take back.
    std::vector<Money*> ChangeAtCustomer() const;

    const TempDir& Dir() const { return _dir; }

private:
    TempDir _dir;
};

} // namespace testing_support
