// The event panel in the running level scene, on a set calendar in UTC: what it draws, its bar, a claim
// through the finger, its going with the menu, and the automated player's claims.
#include "game/level/ApplicationManager.h"
#include "game/level/AutoPlayChoices.h"
#include "game/level/AutoPlayEvents.h"
#include "game/level/GameController.h"
#include "game/liveops/EventProgressionAnnouncedView.h"
#include "game/liveops/EventProgressionStartedView.h"
#include "game/liveops/EventProgressionView.h"
#include "game/liveops/EventStepView.h"
#include "game/money/UIMoneyPool.h"
#include "game/progression/SkinClaimedView.h"
#include "game/ui/StartedSequence.h"
#include "game/ui/UIController.h"
#include "platform/base/KeyValueStore.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Display.h"
#include "platform/services/CalendarClock.h"
#include "platform/services/UnixClock.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "tests/support/LevelSceneHarness.h"
#include "tests/support/OffscreenDisplay.h"
#include "tests/support/Pictures.h"
#include "tests/support/UiPoints.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using testing_support::LevelSceneHarness;
using testing_support::LevelsDocument;
using testing_support::ScreenCentreOf;

namespace {

// The tests run the whole level scene against a held UTC calendar and look at the event panel from
// outside: through its views, through taps at screen points, and through the keys and money a
// claim leaves behind. EventGame ties this together by fixing the time, building the harness,
// saving progress in the store and only then starting the game, so the panel finds both in place
// when it first appears. Expected times and bar widths come from the built-in event's targets and
// dates unless a test hands in its own document. The store is shared, process-wide state, so the
// checks read the same entries the game writes.
engine::KeyValueStore& Store() {
    return engine::KeyValueStore::Instance();
}

// UTC and the calendar held at `iso` for the test.
class HeldCalendar {
public:
    // The zone has to change before the text is converted, because ToUnix reads the parsed time as
    // local time. `iso` must be a readable date and time, since the parsed result is used
    // directly.
    explicit HeldCalendar(const char* iso) {
        if (const char* zone = std::getenv("TZ"))
            _savedZone = zone;
        setenv("TZ", "UTC", 1);
        tzset();
        engine::UnixClock::SetOverride(engine::CalendarClock::ToUnix(*engine::CalendarClock::ParseIso(iso)));
    }
    // Puts back both things the constructor changed, the clock override and TZ. The closing tzset
    // serves both branches, as a changed TZ counts for the C library's local time only once it is
    // read again.
    ~HeldCalendar() {
        engine::UnixClock::SetOverride(std::nullopt);
        if (_savedZone)
            setenv("TZ", _savedZone->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Empty means TZ was not set at all, which the destructor must tell apart from a zone set to
    // some text: the first is unset again, the second written back.
    std::optional<std::string> _savedZone;
};

// A game in the lobby on a day of the built-in event (or of `events`), with `progress` saved for it.
struct EventGame {
    // Members are built in this order and destroyed in reverse, so the harness lives entirely
    // inside the held time.
    HeldCalendar calendar;
    LevelSceneHarness game;
    // Only for pictures: opened once the harness has its world.
    std::optional<testing_support::OffscreenDisplay> display;
    // An empty `events` leaves the built-in event in force. `photographed` opens a 540 by 960
    // display in the body, after the harness member has been built.
    EventGame(const char* iso, int progress, const std::string& events = {}, bool photographed = false)
        : calendar(iso), game(LevelsDocument({R"({"Product": 1, "Price": 4, "CashPayment": "1x5"})"}),
                              {{"events", events}}) {
        if (photographed)
            display.emplace(540, 960);
        // Written after the harness is built but before Start, so the first look at the event
        // already sees it. The key belongs to the occurrence starting on 20 December; an event
        // with another start date does not read this number.
        Store().SetInt("Event_Progress_20/12/2020", progress);
        game.Start();
        game.StepSeconds(0.5f);
    }
    EventProgressionView& Panel() const { return *game.Ui().eventProgressionView; }
    EventProgressionStartedView& Started() const { return *Panel().Started; }
    EventStepView& Step(int i) const { return *Started().Steps[static_cast<std::size_t>(i)]; }
    // Asks for the whole hierarchy, so a button under a hidden parent also counts as not shown.
    bool ClaimShown(int i) const { return Step(i).ClaimButton->GetSceneObject().ActiveInHierarchy(); }
};

// The bar's full width: the track the fill lies in.
float Full(const EventProgressionStartedView& started) {
    // Measured from the scene rather than written as a number, so the expected widths and marker
    // positions follow the layout.
    return started.FilledBar->GetTransform()
        .Parent()
        ->GetSceneObject()
        .GetComponent<engine::UiRect>()
        ->Size()
        .x;
}

// The first occurrence starts at midnight on 20 December, so noon on the 19th leaves 12h 0m. By 5
// January the last repeat, ending on 23 December at 23:00, is over.
TEST(EventPanelTest, AnAnnouncedEventShowsItsCountdownAndNothingShowsOutsideTheEvents) {
    {
        EventGame announced("2020-12-19T12:00:00", 0);
        EXPECT_TRUE(announced.Panel().IsShown());
        EXPECT_TRUE(announced.Panel().Announced->GetSceneObject().ActiveInHierarchy());
        EXPECT_FALSE(announced.Started().GetSceneObject().ActiveInHierarchy());
        EXPECT_EQ(announced.Panel().Announced->Title->text, "Christmas event");
        EXPECT_EQ(announced.Panel().Announced->Body->text, "Starts in 12h 0m");
    }
    EventGame later("2021-01-05T12:00:00", 0);
    EXPECT_FALSE(later.Panel().GetSceneObject().ActiveInHierarchy());
    EXPECT_FALSE(later.Panel().HasEvent());
}

TEST(EventPanelTest, TheBarFillsByTheLastTargetAndTheMarkersStandAtTheirTargets) {
    struct Case {
        int progress;
        float fill; // of the bar's full width; 0: no fill drawn
        bool claimable[3];
    };
    // The last target is 500. Progress 1 is a fraction of 0.002, drawn at the smallest width of
    // 0.05; 260 gives 0.52 as it is; 499 gives 0.998 and is drawn full. The third step still stays
    // unclaimable at 499, so a full bar alone doesn't mean that the last target is reached.
    for (const Case& c : {Case{0, 0, {false, false, false}}, Case{1, 0.05f, {false, false, false}},
                          Case{260, 0.52f, {true, true, false}}, Case{499, 1, {true, true, false}}}) {
        SCOPED_TRACE(c.progress);
        EventGame g("2020-12-21T10:00:00", c.progress);
        EventProgressionStartedView& started = g.Started();
        ASSERT_TRUE(started.IsShown());
        EXPECT_EQ(started.Title->text, "Christmas event");
        // The occurrence ends on 21 December at 23:00, 13 hours after the held 10:00.
        EXPECT_EQ(started.RemainingTime->text, "13h 0m");
        EXPECT_EQ(started.Criteria->text, "Make sales to win prizes!");
        const float full = Full(started);
        EXPECT_EQ(started.FilledBar->GetSceneObject().ActiveSelf(), c.fill > 0);
        if (c.fill > 0) {
            EXPECT_NEAR(started.FilledBar->Size().x, c.fill * full, 0.5f);
        }
        // The targets 100, 250 and 500 divided by the last one. Markers don't depend on progress,
        // so the same positions hold for the four cases.
        const float along[] = {0.2f, 0.5f, 1.0f};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            auto* rect = g.Step(i).GetComponent<engine::UiRect>();
            EXPECT_NEAR(rect->AnchoredPosition().x, along[i] * full, 0.5f);
            EXPECT_EQ(g.ClaimShown(i), c.claimable[i]);
            EXPECT_EQ(g.Step(i).ClaimButton->GetComponent<StartedSequence>() != nullptr, c.claimable[i])
                << "a claimable step's button shakes";
        }
        // The first step pays cash: a white banknote and its amount; the others are black silhouettes.
        EXPECT_EQ(g.Step(0).Description->text, "500");
        EXPECT_EQ(g.Step(0).Icon->color, engine::Color::White());
        EXPECT_EQ(g.Step(1).Description->text, "Skin");
        EXPECT_EQ(g.Step(1).Icon->color, engine::Color::Black());
        EXPECT_EQ(g.Step(2).Icon->sprite.icon, engine::UiIcon::Drawer);
        EXPECT_EQ(g.Step(2).Target->text, "500");
    }
    // A last target of 0 is reached from the start.
    EventGame zero("2021-01-01T12:00:00", 0,
                   R"({"Events":[{"Announce":"1/1/2021","Start":"1/1/2021","End":"2/1/2021","Mission":{)"
                   R"("Criteria":"Customer","Steps":[{"Cash":5},{"Cash":6},{"Cash":7}]}}]})");
    // The steps carry no Target, so each target is 0 and no progress is needed: the fill takes the
    // full width instead of being hidden as it is at progress 0 above, and even the third step can
    // be claimed.
    EXPECT_EQ(zero.Started().Criteria->text, "Serve customers to win prizes!");
    EXPECT_NEAR(zero.Started().FilledBar->Size().x, Full(zero.Started()), 0.5f);
    EXPECT_TRUE(zero.ClaimShown(2));
}

TEST(EventPanelTest, ACashClaimPaysOnceFliesTheMoneyAndTheMenuTakesThePanelAlong) {
    // 120 passes the first target of 100 but not the second of 250, so one step is ready.
    EventGame g("2020-12-21T10:00:00", 120);
    ASSERT_TRUE(g.ClaimShown(0));
    g.game.Tap(ScreenCentreOf(*g.Step(0).ClaimButton));
    g.game.StepFrames(2);
    // Two frames after the tap the claim is saved and the money paid, while the icons are still
    // flying. The flight is only for show and the payment doesn't wait for it.
    EXPECT_EQ(Store().GetInt("Event_Claim_20/12/2020_0"), 1);
    EXPECT_EQ(ApplicationManager::CurrentMoney(), engine::Decimal(500));
    EXPECT_FALSE(g.ClaimShown(0));
    EXPECT_GT(g.Started().MoneyPool->VisibleIconCount(), 0);
    g.game.StepSeconds(1.1f);
    EXPECT_NE(g.game.Ui().moneyText->text.find("500.00"), std::string::npos) << g.game.Ui().moneyText->text;
    // A second tap there pays nothing more, and the panel keeps it from starting the level.
    g.game.Tap(ScreenCentreOf(*g.Step(0).ClaimButton));
    g.game.StepFrames(2);
    EXPECT_EQ(ApplicationManager::CurrentMoney(), engine::Decimal(500));
    // The tap landed where the button had been. Staying in the lobby shows that the panel still
    // takes the finger although the button is gone.
    EXPECT_EQ(g.game.Controller().GetGameState(), GameState::Lobby);

    g.game.TapToStart();
    g.game.StepSeconds(0.5f);
    EXPECT_FALSE(g.Panel().IsShown());
}

TEST(EventPanelTest, TheAutomatedPlayerClaimsEveryReadyStepOrLeavesThem) {
    for (const char* choice : {"claim", "leave"}) {
        SCOPED_TRACE(choice);
        // 300 passes the targets 100 and 250 but not 500, so two steps are ready and the third
        // must stay untouched under either choice.
        EventGame g("2020-12-21T10:00:00", 300);
        AutoPlayChoices choices;
        ASSERT_TRUE(choices.Set("event", choice));
        const int moneyBefore = Store().GetInt("CosmeticShopMoneySelect");
        bool sawSkinView = false;
        // The limit of eight turns keeps a player that never reports Done from hanging the test.
        // An action that is neither Done nor Tap just lets another 0.3 seconds pass.
        for (int taps = 0; taps < 8; ++taps) {
            // Looked at before the next action, because that action may be the tap that closes the
            // view.
            sawSkinView = sawSkinView || g.game.Ui().skinClaimedView->IsShown();
            const LobbyAction action = EventClaimStep(choices);
            if (action.kind == LobbyAction::Kind::Done)
                break;
            if (action.kind == LobbyAction::Kind::Tap)
                g.game.Tap(action.point);
            g.game.StepSeconds(0.3f);
        }
        const bool claim = std::string(choice) == "claim";
        EXPECT_EQ(Store().GetInt("Event_Claim_20/12/2020_0"), claim ? 1 : 0);
        EXPECT_EQ(Store().GetInt("Event_Claim_20/12/2020_1"), claim ? 1 : 0);
        EXPECT_EQ(Store().GetInt("Event_Claim_20/12/2020_2"), 0);
        // Done also has to come back when steps were left unclaimed, or the automated player would
        // stay at the panel under "leave".
        EXPECT_EQ(EventClaimStep(choices).kind, LobbyAction::Kind::Done);
        // The money skin of step 2 was announced under the event's title, and put on once closed.
        EXPECT_EQ(sawSkinView, claim);
        EXPECT_FALSE(g.game.Ui().skinClaimedView->IsShown());
        if (claim) {
            EXPECT_EQ(g.game.Ui().skinClaimedView->Title->text, "Christmas event");
            // The new selection must differ from the one noted before the claims, and its own
            // unlock entry must be set: the skin is both owned and worn.
            const int money = Store().GetInt("CosmeticShopMoneySelect");
            EXPECT_NE(money, moneyBefore);
            EXPECT_EQ(Store().GetInt("CosmeticShopMoneyUnlock_" + std::to_string(money)), 1);
        }
    }
}

} // namespace

namespace {

// Pictures of the panel announced, running with two steps ready, and after a claim, at a phone's size, for
// looking at by eye (written to $EC_SCREENSHOT_DIR when set).
TEST(EventPanelTest, ThePanelCanBePhotographed) {
    if (!testing_support::PictureFolder())
        GTEST_SKIP() << "set EC_SCREENSHOT_DIR to write the pictures";
    auto shoot = [](const char* name) { testing_support::SavePicture(name); };
    struct Shot {
        const char* name;
        const char* now;
        int progress;
    };
    for (const Shot& shot : {Shot{"event-announced", "2020-12-19T12:00:00", 0},
                             Shot{"event-running", "2020-12-21T10:00:00", 260}}) {
        EventGame g(shot.now, shot.progress, {}, true);
        ASSERT_TRUE(g.display->opened);
        g.game.StepSeconds(0.5f);
        shoot(shot.name);
        // Progress 0 marks the announced shot, which has no step to claim, so only the running one
        // goes on to the claims.
        if (shot.progress == 0)
            continue;
        g.game.Tap(ScreenCentreOf(*g.Step(0).ClaimButton));
        // Short enough to catch the banknotes in the air; the longer wait after the second claim
        // lets the skin view come up before its picture is taken.
        g.game.StepSeconds(0.3f);
        EXPECT_EQ(Store().GetInt("Event_Claim_20/12/2020_0"), 1);
        shoot("event-claim-flight");
        g.game.Tap(ScreenCentreOf(*g.Step(1).ClaimButton));
        g.game.StepSeconds(1.5f);
        EXPECT_TRUE(g.game.Ui().skinClaimedView->IsShown());
        shoot("event-skin-claimed");
    }
}

} // namespace
