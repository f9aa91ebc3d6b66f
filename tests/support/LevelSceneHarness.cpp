// The level scene harness: a fresh game on a temporary store, stepped frame by frame, and its finger.
#include "tests/support/LevelSceneHarness.h"

#include "BuildInfo.h"
#include "game/level/ApplicationManager.h"
#include "game/level/AutoPlayPanels.h"
#include "game/level/AutoPlayer.h"
#include "game/level/CameraController.h"
#include "game/level/GameController.h"
#include "game/level/InputHandler.h"
#include "game/money/CashRegister.h"
#include "game/money/CashRegisterSlot.h"
#include "game/money/CustomerPaymentArea.h"
#include "game/money/Money.h"
#include "game/scenes/GameScenes.h"
#include "game/store/MapController.h"
#include "game/ui/UIController.h"
#include "platform/base/DataDirectory.h"
#include "platform/base/KeyValueStore.h"
#include "platform/base/RemoteConfigStore.h"
#include "platform/base/TextResources.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/Input.h"
#include "platform/render/Physics.h"
#include "platform/ui/UiInput.h"

#include <fmt/format.h>
#include <stdexcept>

namespace testing_support {

// Runs the game's scenes on a stepped world with a temporary store and plays them by injecting
// presses, moves and releases. The constructor clears the shared world, input and remote values
// and opens the store, so all of that is in place before Start loads a scene. From Lobby, the play
// helpers alternate a gesture with stepping until the scene reaches the state the next gesture
// needs. Scene parts are looked up again through the controller on each call, so the harness keeps
// no pointer across a scene reload.
std::string LevelsDocument(const std::vector<std::string>& levels, const std::string& initialCash) {
    std::string list;
    for (const auto& level : levels)
        list += (list.empty() ? "" : ", ") + level;
    const std::string cash = initialCash.empty()
                                 ? R"({"Cent1": 10, "Cent5": 10, "Cent10": 10, "Cent25": 10, "Cent50": 10,
                                  "Dollar1": 10, "Dollar5": 10, "Dollar10": 10, "Dollar20": 10, "Dollar50": 10})"
                                 : initialCash;
    // Doubled braces come out as single ones in fmt; the two plain pairs take the cash object and
    // then the joined levels.
    return fmt::format(
        R"({{"MinimumVersion": "0.1", "InitialCash": {}, "Unlocks": [], "Days": [{{"Levels": [{}]}}]}})",
        cash, list);
}

LevelSceneHarness::LevelSceneHarness(const std::string& levelsDocument,
                                     const std::vector<std::pair<std::string, std::string>>& remote) {
    engine::World::Reset();
    engine::Input::Reset();
    engine::UiInput::Reset();
    engine::DataDirectory::Set(_dir.Path().string());
    engine::TextResources::SetRoot(engine::build::kAssetsDirectory);
    engine::KeyValueStore::Open(_dir.File("store.sqlite"));
    auto& config = engine::RemoteConfigStore::Instance();
    config.Clear();
    if (!levelsDocument.empty())
        config.Set("levels_config", levelsDocument);
    for (const auto& [key, value] : remote)
        config.Set(key, value);
}

LevelSceneHarness::~LevelSceneHarness() {
    DisableAutoPlay();
    // The world is reset while the store is still open, so whatever the scene does as it is torn
    // down happens before the store closes.
    engine::World::Reset();
    engine::Input::Reset();
    engine::UiInput::Reset();
    engine::KeyValueStore::Close();
    engine::RemoteConfigStore::Instance().Clear();
}

void LevelSceneHarness::Start() {
    RegisterGameScenes();
    engine::World::Get().LoadSceneImmediately("Startup");
    // The lookup gives null while no level controller exists, as during start-up, so the pointer
    // is tested before the state is asked for.
    const bool lobby = StepUntil([] {
        auto* controller = engine::World::Get().FindObjectOfType<GameController>();
        return controller && controller->GetGameState() == GameState::Lobby;
    });
    if (!lobby)
        throw std::runtime_error("the level scene never reached Lobby");
    // The interface lays itself out on its first frames.
    StepFrames(2);
}

// The condition is tested before the first step, so one that already holds costs no frame. The
// limit counts game time rather than real time, and the condition gets a last test after the step
// that passes the limit.
bool LevelSceneHarness::StepUntil(const std::function<bool()>& condition, float maxSeconds) {
    const double until = engine::Time::GameTime() + maxSeconds;
    while (!condition()) {
        if (engine::Time::GameTime() > until)
            return false;
        engine::World::Get().StepFrames(1);
    }
    return true;
}

bool LevelSceneHarness::StepUntilState(GameState state, float maxSeconds) {
    return StepUntil([this, state] { return Controller().GetGameState() == state; }, maxSeconds);
}

void LevelSceneHarness::StepSeconds(float seconds) {
    engine::World::Get().StepSeconds(seconds);
}
void LevelSceneHarness::StepFrames(int frames) {
    engine::World::Get().StepFrames(frames);
}

namespace {
// Turns a null part into an exception that names it, so a test stops with a readable message
// instead of dereferencing null.
template <class T>
T& Required(T* t, const char* what) {
    if (!t)
        throw std::runtime_error(std::string("the level scene has no ") + what);
    return *t;
}
} // namespace

GameController& LevelSceneHarness::Controller() const {
    return Required(engine::World::Get().FindObjectOfType<GameController>(), "level controller");
}
InputHandler& LevelSceneHarness::Input() const {
    return Required(Controller().GetComponent<InputHandler>(), "input handler");
}
CashRegister& LevelSceneHarness::Drawer() const {
    return Required(Controller().cashRegister.Get(), "drawer");
}
CashRegisterSlot& LevelSceneHarness::Slot(const engine::Decimal& value) const {
    return Required(Drawer().GetSlot(value), "compartment of that value");
}
CustomerPaymentArea& LevelSceneHarness::PaymentArea() const {
    return Required(Controller().customerPaymentArea.Get(), "payment area");
}
MapController& LevelSceneHarness::Map() const {
    return Required(Controller().mapController.Get(), "map");
}
UIController& LevelSceneHarness::Ui() const {
    return Required(Controller().uiController.Get(), "interface");
}

// [SECTION] The finger

engine::Vector2 LevelSceneHarness::ScreenOf(engine::Vector3 world) const {
    const engine::Vector3 p = Input().cam->WorldToScreenPoint(world);
    return {p.x, p.y};
}

// Press and release each get a frame of their own, so the game handles the press before the finger
// lifts.
void LevelSceneHarness::Tap(engine::Vector2 screen) {
    engine::Input::InjectPress(screen);
    StepFrames(1);
    engine::Input::InjectRelease(screen);
    StepFrames(1);
}

void LevelSceneHarness::Drag(engine::Vector2 from, engine::Vector2 to, int steps) {
    engine::Input::InjectPress(from);
    StepFrames(1);
    // Counting from 1 to steps makes the last move land exactly on the target: with 8 steps the
    // first move is 1/8 of the way and the eighth is at the end, where the release follows.
    for (int i = 1; i <= steps; ++i) {
        engine::Input::InjectMove(
            engine::Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        StepFrames(1);
    }
    engine::Input::InjectRelease(to);
    StepFrames(1);
}

namespace {
// A scene without a camera controller counts as still, so waiting on this cannot hang on a missing
// part.
bool CameraStill(const GameController& controller) {
    return !controller.cameraController || !controller.cameraController->IsTurning();
}
} // namespace

void LevelSceneHarness::TapToStart() {
    const auto point = FindStartTapPoint(Ui());
    if (!point)
        throw std::runtime_error("no tap-to-play area on screen");
    Tap(*point);
}

void LevelSceneHarness::StartAndWaitForCash() {
    TapToStart();
    if (!StepUntilState(GameState::InsertMoney))
        throw std::runtime_error("the sale never reached InsertMoney");
    WaitForCash();
}

void LevelSceneHarness::WaitForCash() {
    // Both must hold in the same frame: screen points are worked out from the camera, so a point
    // taken during a turn would no longer lie on the piece a few frames later.
    if (!StepUntil([this] { return !PickableCash().empty() && CameraStill(Controller()); }))
        throw std::runtime_error("the customer's cash never became pickable");
}

// Casts a ray from the camera through each piece's own position and calls the piece uncovered if
// the first thing hit is the piece or a child of it. Inactive pieces and those with a disabled
// collider are left out.
std::vector<Money*> LevelSceneHarness::PickableCash() const {
    std::vector<Money*> top, covered;
    const InputHandler& input = Input();
    for (const auto& ref : Map().CustomerPayment()) {
        Money* money = ref.Get();
        if (!money || !money->GetSceneObject().ActiveInHierarchy() || !money->IsColliderEnabled())
            continue;
        engine::RaycastHit hit;
        const bool onTop =
            engine::Physics::Raycast(input.cam->ScreenPointToRay(ScreenOf(money->GetTransform().Position())),
                                     InputHandler::RayDistance,
                                     input.coinSlot | input.banknoteSlot | input.defaultLayer, hit) &&
            hit.GetTransform().IsChildOf(money->GetTransform());
        (onTop ? top : covered).push_back(money);
    }
    // Covered pieces follow the uncovered ones instead of being dropped, so the list is empty only
    // when no piece can be picked at all.
    top.insert(top.end(), covered.begin(), covered.end());
    return top;
}

std::vector<Money*> LevelSceneHarness::ChangeAtCustomer() const {
    std::vector<Money*> pieces;
    for (const auto& ref : PaymentArea().receivedMoney)
        if (Money* money = ref.Get();
            money && money->GetSceneObject().ActiveInHierarchy() && money->IsColliderEnabled())
            pieces.push_back(money);
    return pieces;
}

// The list is built again for each drag, because removing a piece can uncover another. A piece
// that did not go in simply turns up again, and the 50 rounds bound the retries before this
// throws.
void LevelSceneHarness::PutAllCashAway() {
    for (int guard = 0; guard < 50; ++guard) {
        const auto pieces = PickableCash();
        if (pieces.empty())
            return;
        Money& money = *pieces.front();
        // The target compartment is found by the piece's value, and Slot throws if the drawer has
        // none for it.
        Drag(ScreenOf(money.GetTransform().Position()),
             ScreenOf(Slot(money.value).GetTransform().Position()));
        StepSeconds(0.3f);
    }
    throw std::runtime_error("the customer's cash would not go into the drawer");
}

void LevelSceneHarness::PlayToChange() {
    StartAndWaitForCash();
    PutAllCashAway();
    if (!StepUntilState(GameState::RefundChange, 5))
        throw std::runtime_error("the sale never reached RefundChange");
    StepSeconds(0.1f);
}

bool LevelSceneHarness::PlayThroughLevelEnd(float maxSeconds, const AutoPlayChoices& choices) {
    ApplicationManager* manager = ApplicationManager::instance.Get();
    if (!manager)
        return false;
    const int day = manager->GetDay(), level = manager->GetLevel();
    // Day and level are both compared, since a new day may begin on the same level number: going
    // from day 1, level 0 to day 2, level 0 still counts as moved.
    const auto moved = [&] { return manager->GetDay() != day || manager->GetLevel() != level; };
    const double until = engine::Time::GameTime() + maxSeconds;
    while (!moved()) {
        if (engine::Time::GameTime() > until)
            return false;
        if (auto tap = FindLevelEndTap(Ui(), choices)) {
            // Tap steps two frames itself, so game time still advances towards the limit on this
            // path without the single step below.
            Tap(tap->point);
            continue;
        }
        StepFrames(1);
    }
    return true;
}

// The piece is picked up at the compartment and released over the customer's area; the extra 0.3 s
// lets the scene run on before the caller looks at the result.
void LevelSceneHarness::GiveChange(const engine::Decimal& value) {
    Drag(ScreenOf(Slot(value).GetTransform().Position()), ScreenOf(PaymentArea().GetTransform().Position()));
    StepSeconds(0.3f);
}

// Uses the same gesture as giving change, but ends on another compartment, so the drop goes
// through the drawer instead of the customer's area.
void LevelSceneHarness::DragBetweenSlots(const engine::Decimal& from, const engine::Decimal& to) {
    Drag(ScreenOf(Slot(from).GetTransform().Position()), ScreenOf(Slot(to).GetTransform().Position()));
    StepSeconds(0.3f);
}

} // namespace testing_support
