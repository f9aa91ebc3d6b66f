// The monkey's touches and its checks after every frame.
#include "game/level/Monkey.h"

#include "game/level/ApplicationManager.h"
#include "game/level/AutoPlayer.h"
#include "game/level/GameController.h"
#include "game/level/MoneyLedger.h"
#include "game/money/CashRegister.h"
#include "game/money/CashRegisterSlot.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/Input.h"
#include "platform/render/Screen.h"

#include <cstdio>
#include <fmt/format.h>

using engine::Decimal;

namespace {

struct MonkeySession {
    bool enabled = false;
    MonkeyOptions options;
    engine::RandomGenerator random{0};
    engine::ListenerId frameHook = 0;
    engine::ListenerId sceneListener = 0;
    long touches = 0;
    long frames = 0;
    int levels = 0;
    std::string violation;
    bool summaryPrinted = false;

    // The level being checked.
    engine::Ref<GameController> controller;
    bool haveStart = false;
    Decimal drawerAtStart;
    double levelStart = 0;
    bool paidIn = false;
};

MonkeySession& Session() {
    static MonkeySession session;
    return session;
}

void Print(std::string_view line, bool error) {
    auto& session = Session();
    if (session.options.print) {
        session.options.print(line);
        return;
    }
    std::FILE* stream = error ? stderr : stdout;
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

Decimal DrawerTotal(const CashRegister& drawer) {
    Decimal total;
    for (const auto& slot : drawer.slots)
        if (slot)
            total += slot->GetValue() * Decimal(slot->moneyCount);
    return total;
}

engine::Vector2 AnyPoint(engine::RandomGenerator& random) {
    return {random.Range(0.0f, static_cast<float>(engine::Screen::Width())),
            random.Range(0.0f, static_cast<float>(engine::Screen::Height()))};
}

// One random touch through the real input queue.
void Touch() {
    auto& s = Session();
    engine::RandomGenerator& random = s.random;
    const engine::Vector2 at = AnyPoint(random);
    switch (random.Range(0, 5)) {
    case 0:
        // A finger pressed and held somewhere, and let go a while later: a finger left down for good would
        // turn every later press into nothing, which no player's finger does.
        engine::Input::InjectPress(at);
        engine::Input::Schedule({engine::PointerEventType::Release, AnyPoint(random)},
                                random.Range(0.0f, 2.0f));
        break;
    case 1:
        engine::Input::InjectMove(at);
        break;
    case 2:
        engine::Input::InjectRelease(at);
        break;
    case 3:
        engine::Input::ScheduleTap(at, random.Range(0.0f, 0.3f));
        break;
    default:
        engine::Input::ScheduleDrag(at, AnyPoint(random), random.Range(0.05f, 0.6f), random.Range(1, 12));
        break;
    }
    ++s.touches;
}

void Fail(std::string what) {
    auto& s = Session();
    if (!s.violation.empty())
        return;
    GameController* controller = s.controller.Get();
    s.violation = fmt::format("monkey: frame {}{}: {}", engine::Time::FrameCount(),
                              controller ? fmt::format(" (day {} level {}, state {})", controller->Day(),
                                                       controller->Level(),
                                                       static_cast<int>(controller->GetGameState()))
                                         : std::string(),
                              what);
    Print(s.violation, true);
    engine::Input::RequestQuit();
}

// After every frame: the level's money adds up, and the level does not last for ever.
void CheckFrame() {
    auto& s = Session();
    if (!s.enabled || !s.violation.empty())
        return;
    ++s.frames;
    GameController* controller = engine::World::Get().FindObjectOfType<GameController>();
    if (controller != s.controller.Get()) {
        s.controller = controller;
        s.haveStart = false;
        s.paidIn = false;
        s.levelStart = engine::Time::GameTime();
        MoneyLedger::BeginLevel();
        if (controller)
            ++s.levels;
    }
    if (!controller)
        return;
    // A sale starts with the start tap: time spent in the lobby's menus is the player's own.
    if (controller->GetGameState() == GameState::Lobby)
        s.levelStart = engine::Time::GameTime();
    if (engine::Time::GameTime() - s.levelStart > Monkey::StuckSeconds)
        Fail(fmt::format("stuck: the sale has not ended in {} s of game time", Monkey::StuckSeconds));
    CashRegister* drawer = controller->cashRegister.Get();
    if (!drawer || controller->GetGameState() == GameState::Loading)
        return;
    // The register counts what the customer paid in (and, once it is all in, the change still owed) apart
    // from the drawer's pieces: the difference is the level's own money.
    const Decimal own = DrawerTotal(*drawer) - drawer->GetCurrentRequiredChange() +
                        MoneyLedger::HeldOutsideTheDrawer() - MoneyLedger::Credited();
    if (!s.haveStart) {
        s.haveStart = true;
        s.drawerAtStart = own;
        return;
    }
    const Decimal sale = own - s.drawerAtStart;
    if (sale.IsZero() && !s.paidIn)
        return;
    if (sale == drawer->GetProductPrice() && !drawer->GetProductPrice().IsZero()) {
        s.paidIn = true;
        return;
    }
    Fail(fmt::format("money not conserved: the level started with {} and holds {} ({} after the sale of {})",
                     s.drawerAtStart.ToString(), own.ToString(), s.paidIn ? "after" : "before",
                     drawer->GetProductPrice().ToString()));
}

// Touches anywhere while the automated player waits between its actions. A finger that is down (the
// automated player holding the scanner on a tag, the fruit gate open, or the monkey's own press) is left
// alone until it lets go: the game has one pointer, and a touch in the middle of a hold is that finger
// jumping, which no hand does. A scan needs its finger still for more than a second; with touches in
// every third idle frame it would never finish, and the level would stick for the monkey's sake.
class MonkeyHand : public engine::Component {
protected:
    void Update() override {
        auto& s = Session();
        if (!s.enabled || !s.violation.empty() || !engine::Input::IsIdle() || engine::Input::PointerHeld())
            return;
        if (s.random.Value() < Monkey::TouchChance)
            Touch();
    }
};

} // namespace

void Monkey::Enable(MonkeyOptions options) {
    Disable();
    auto& s = Session();
    s = MonkeySession{};
    s.enabled = true;
    s.options = options;
    s.random.Seed(engine::Random::DriverSeed(0x6d6f6e6bu));
    AutoPlayOptions autoplay;
    autoplay.levels = options.levels;
    autoplay.print = [](std::string_view) {}; // the monkey's summary speaks for the run
    EnableAutoPlay(autoplay);
    auto& world = engine::World::Get();
    s.frameHook = world.AddFrameEndHook(CheckFrame);
    s.sceneListener = world.sceneLoaded.AddListener([](const std::string& name) {
        if (name == ApplicationManager::LevelSceneName)
            engine::CreateObject("MonkeyHand").AddComponent<MonkeyHand>();
    });
}

void Monkey::Disable() {
    auto& s = Session();
    if (!s.enabled)
        return;
    DisableAutoPlay();
    auto& world = engine::World::Get();
    world.RemoveHook(s.frameHook);
    world.sceneLoaded.RemoveListener(s.sceneListener);
    s.enabled = false;
    if (!s.summaryPrinted) {
        s.summaryPrinted = true;
        Print(fmt::format("monkey: {} touches, {} levels finished, {} frames, {}", s.touches,
                          AutoPlayResults().size(), s.frames,
                          s.violation.empty() ? "no violation" : "FAILED"),
              false);
    }
}

bool Monkey::Failed() {
    return !Session().violation.empty();
}

long Monkey::Touches() {
    return Session().touches;
}

const std::string& Monkey::Violation() {
    return Session().violation;
}
