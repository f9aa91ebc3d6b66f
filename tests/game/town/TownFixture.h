// The real game on the stepped clock, entered into its town scene, with the town's parts at hand and a
// finger on its buttons.
#pragma once

#include "game/town/ConfigAPI.h"
#include "game/town/GemWallet.h"
#include "game/town/IncomeManager.h"
#include "game/town/PlotRenderer.h"
#include "game/town/ReturnIncomeCalculator.h"
#include "game/town/ReturnIncomeDisplay.h"
#include "game/town/UpgradableObject.h"
#include "game/town/UpgradePanel.h"
#include "platform/base/KeyValueStore.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/CalendarClock.h"
#include "platform/services/UnixClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiRect.h"
#include "tests/support/LevelSceneHarness.h"
#include "tests/support/UiPoints.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// Runs the real game with a fixed calendar time, recorded analytics and a key-value store that
// tests fill directly. The usual order is to write the saved state with Own or LeftSecondsAgo,
// call OpenTown, act through Tap, and then read the store, the labels or Events. What a test
// writes to the store while the town is open is not announced to the town's parts, so labels and
// panels may need a redraw. Simulated time moves through the harness, while the calendar stays at
// kNow until a test overrides it.
class TownFixture : public ::testing::Test {
public:
    // 2025-03-01 08:00:00 UTC, a fixed "now" for the calendar.
    static constexpr std::int64_t kNow = 1740816000;

    explicit TownFixture(std::vector<std::pair<std::string, std::string>> remote = {{"is_town_enabled",
                                                                                     "true"}})
        : game({}, remote) {
        // The harness exists by now but has not been started. The clock and the analytics are put
        // in place before Start, so that the game's first reads and events already meet them.
        engine::UnixClock::SetOverride(kNow);
        analytics = &engine::AnalyticsService::OpenInMemory();
        game.Start();
    }
    // This body runs before the members are destroyed, so the harness still exists while the clock
    // and the analytics are put back. Both are shared by the whole program and would otherwise
    // carry over into the next test.
    ~TownFixture() override {
        engine::UnixClock::SetOverride(std::nullopt);
        engine::AnalyticsService::Close();
    }

    static engine::KeyValueStore& Store() { return engine::KeyValueStore::Instance(); }
    // The leaving time as the town writes it, `secondsAgo` before now.
    static void LeftSecondsAgo(std::int64_t secondsAgo) {
        // A negative secondsAgo gives a leaving time in the future, as after a clock that was set
        // back.
        Store().SetString("town_last_played", engine::CalendarClock::FormatUsGeneral(
                                                  engine::CalendarClock::ToLocal(kNow - secondsAgo)));
    }
    // Marks the plot as owned and stores the levels as given, without limiting them, so a test can
    // store one past the top. A test for a plot without an owner changes the mark after this call.
    static void Own(int building, int income, int landscape) {
        Store().SetString("town_owns_plot", "True");
        Store().SetInt("town_upgrade_level_Building", building);
        Store().SetInt("town_upgrade_level_Income", income);
        Store().SetInt("town_upgrade_level_Landscape", landscape);
    }

    // Loads the town the way its button does and waits until its panels are drawn and the cover is lifted.
    void OpenTown() {
        engine::World::Get().LoadScene("Town");
        // A failed ASSERT returns from this function only; the calling test is marked as failed
        // but goes on.
        ASSERT_TRUE(game.StepUntil([] { return engine::World::Get().ActiveSceneName() == "Town"; }, 2));
        game.StepSeconds(0.5f);
    }

    // [SECTION] The town's parts, found in the running scene.
    template <class T>
    static T& Find() {
        // The argument true includes objects that are switched off, such as the buy button once
        // the plot is owned. A missing part throws, which fails the test, so callers can use the
        // reference without a check.
        T* found = engine::World::Get().FindObjectOfType<T>(true);
        if (!found)
            throw std::runtime_error("the town has no such part");
        return *found;
    }
    static UpgradableObject& Aspect(TownUpgradeType type) {
        for (UpgradableObject* u : engine::World::Get().FindObjectsOfType<UpgradableObject>(true))
            if (u->townUpgradeType == type)
                return *u;
        throw std::runtime_error("no such aspect");
    }
    // Finds the panel through the aspect it is linked to, and passes over panels without such a
    // link. Panels hidden because the plot is not owned are found as well.
    static UpgradePanel& Panel(TownUpgradeType type) {
        for (UpgradePanel* p : engine::World::Get().FindObjectsOfType<UpgradePanel>(true))
            if (p->upgradableObject && p->upgradableObject->townUpgradeType == type)
                return *p;
        throw std::runtime_error("no such panel");
    }
    static std::string Cost(TownUpgradeType type) { return Panel(type).upgradeCostUI->text; }
    static engine::UiIcon CostIcon(TownUpgradeType type) {
        return Panel(type).upgradeCostUI->InlineSprite(0).icon;
    }

    // Goes through a point on the screen and not through the button's handler, so the element has
    // to be visible and in place. The short wait lets the result of the tap show up before the
    // caller looks.
    void Tap(const engine::Component& element) {
        game.Tap(ScreenCentreOf(element));
        game.StepSeconds(0.1f);
    }
    void TapUpgrade(TownUpgradeType type) { Tap(*Panel(type).upgradeButton); }

    // The analytics events of that name, each as its parameters in order: "source=gems type=Building
    // level=1".
    std::vector<std::string> Events(const std::string& name) const {
        std::vector<std::string> found;
        for (const engine::AnalyticsRecord& r : analytics->Records()) {
            // Records of another kind are skipped even if they carry the same name.
            if (r.kind != engine::AnalyticsKind::Event || r.name != name)
                continue;
            std::string text;
            for (const auto& [key, value] : r.parameters.Entries())
                text += (text.empty() ? "" : " ") + key + "=" +
                        std::visit(
                            [](const auto& v) {
                                // The choice must be made at compile time: std::to_string does not
                                // accept a string, so with an ordinary if the lambda would not
                                // compile.
                                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                                    return v;
                                else
                                    return std::to_string(v);
                            },
                            value);
            // An event without parameters adds an empty text, so the size of the result still
            // counts the events.
            found.push_back(text);
        }
        return found;
    }

    LevelSceneHarness game;
    // Points at the service opened in the constructor and does not own it; the destructor closes
    // that service.
    engine::MemoryAnalyticsService* analytics = nullptr;
};

} // namespace testing_support
