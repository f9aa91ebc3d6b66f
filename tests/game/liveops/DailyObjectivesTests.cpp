// Daily goals in a real level scene on a fixed local calendar (Paris time): the popup's rows drawn from the
// saved chain, counting finished levels, the claims and their rewards, the start-up's day change, and the
// document's bad forms.
#include "game/config/RemoteConfigAPI.h"
#include "game/level/ApplicationManager.h"
#include "game/level/AutoPlayChoices.h"
#include "game/level/GameController.h"
#include "game/level/LevelCompletionInfo.h"
#include "game/liveops/DailyObjectivesConfig.h"
#include "game/liveops/DailyObjectivesEntryTargetView.h"
#include "game/liveops/DailyObjectivesEntryView.h"
#include "game/liveops/DailyObjectivesProcessor.h"
#include "game/liveops/DailyObjectivesStorage.h"
#include "game/liveops/DailyObjectivesView.h"
#include "game/progression/CosmeticShop.h"
#include "game/progression/CosmeticShopHelper.h"
#include "game/progression/StoreItem.h"
#include "game/ui/SideButton.h"
#include "game/ui/UIController.h"
#include "platform/base/KeyValueStore.h"
#include "platform/base/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/render/Display.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "tests/support/CalendarEnvironment.h"
#include "tests/support/LevelSceneHarness.h"
#include "tests/support/OffscreenDisplay.h"
#include "tests/support/Pictures.h"
#include "tests/support/UiPoints.h"

#include <climits>
#include <cstdlib>
#include <fmt/format.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>

using engine::Decimal;
using engine::KeyValueStore;
using engine::LocalDateTime;
using Kind = DailyObjectiveEntryViewModel::Kind;
using testing_support::CalendarEnvironment;
using testing_support::LevelSceneHarness;
using testing_support::LevelsDocument;
using testing_support::ScreenCentreOf;

namespace {

using Remote = std::vector<std::pair<std::string, std::string>>;

// Asks for the instance at each use and keeps no reference, since the test of bad documents opens
// and closes a store of its own.
KeyValueStore& Store() {
    return KeyValueStore::Instance();
}

// The storage holds its days as this bare number, without a year, so 10 March 2025 and 10 March
// 2026 are the same day to it. Expected values go through the same conversion to be comparable.
int DayOf(const LocalDateTime& local) {
    return engine::CalendarClock::DayOfYear(local);
}

// A document whose first goal is `first` (a JSON object's text) and the rest the built-in ones.
std::string DocumentStartingWith(const std::string& first) {
    // Doubled braces are fmt's escape for a literal one; the single {} takes `first`, which is
    // pasted in unchecked and must itself be a valid JSON object. Six goals follow it because the
    // reader wants exactly seven: with any other count the test would run on the built-in chain
    // without noticing.
    return fmt::format(
        R"({{"DailyObjectives":[{},{{"TargetCustomers":3,"MoneySkinReward":true}},)"
        R"({{"TargetRevenue":25,"CashReward":250}},{{"TargetRevenue":35,"EnvironmentReward":true}},)"
        R"({{"TargetRevenue":45,"CashReward":450}},{{"TargetRevenue":55,"CashReward":550}},)"
        R"({{"TargetRevenue":65,"RegisterReward":true}}]}})",
        first);
}

// Saved chain state, written before the game starts.
struct Saved {
    // Counted from 0, so 0 is "Day 1" and 6 is "Day 7"; 7 stands for a chain whose last goal has
    // been claimed.
    int index = 0;
    int progress = 0;
    // A day left empty writes no key at all, which start-up can tell from a saved day.
    std::optional<LocalDateTime> started, finished;
    void Write() const {
        // Index and progress are written even when 0, so a default Saved still differs from
        // passing no saved state to DailyGame.
        Store().SetInt(DailyObjectivesStorage::CurrentObjectiveIndexKey, index);
        Store().SetInt(DailyObjectivesStorage::CurrentObjectiveProgressKey, progress);
        if (started)
            Store().SetInt(DailyObjectivesStorage::LastStartedKey, DayOf(*started));
        if (finished)
            Store().SetInt(DailyObjectivesStorage::LastFinishedKey, DayOf(*finished));
    }
};

// A game with daily goals on, at local time `now`, waiting in the lobby with the menu's buttons shown.
struct DailyGame {
    // Members are built in this order and destroyed in reverse, so the fixed calendar is in place
    // before the scene harness exists and outlasts it.
    CalendarEnvironment calendar;
    LevelSceneHarness game;

    // The clock, the saved chain and then `before` are all set between building the harness and
    // starting the game. Start-up compares the saved days with today, so anything written after
    // Start() would miss that comparison.
    DailyGame(LocalDateTime now, std::optional<Saved> saved = std::nullopt, Remote remote = {},
              const std::function<void()>& before = {})
        : game(LevelsDocument({R"({"Product": 1, "Price": 10, "CashPayment": "1x20"})"}),
               WithFeature(remote)) {
        calendar.SetLocal(now);
        if (saved)
            saved->Write();
        // Runs after the saved state, so it can add to it or override it; an empty function is
        // skipped.
        if (before)
            before();
        game.Start();
        game.StepSeconds(0.6f);
    }
    // Takes its own copy, so the caller's settings stay as they were, and adds the switch without
    // which the menu button stays hidden and levels are not counted.
    static Remote WithFeature(Remote remote) {
        remote.emplace_back("are_daily_objectives_active", "true");
        return remote;
    }

    // Looked up anew at each call and dereferenced without a check, so the scene must be started
    // and hold a processor.
    DailyObjectivesProcessor& Processor() const {
        return *engine::World::Get().FindObjectOfType<DailyObjectivesProcessor>(true);
    }
    DailyObjectivesView& Popup() const { return *Processor().View; }
    // Rows count from 0, so Row(0) is "Day 1". A negative index turns into a huge unsigned one,
    // which at() rejects like any other index past the end.
    DailyObjectivesEntryView& Row(int i) const { return *Popup().Entries.at(static_cast<std::size_t>(i)); }
    SideButton& MenuButton() const { return *game.Ui().dailyObjectivesButton; }

    // The tap point is worked out from where the button is now, so the side buttons must be back
    // in place first. The 0.4 seconds also count towards the popup's ticking clock.
    void TapMenuButton() {
        game.Tap(ScreenCentreOf(MenuButton()));
        game.StepSeconds(0.4f);
    }
    // Steps a single frame, so a test can look at the storage straight after the claim, before the
    // popup redraws its rows a second later.
    void TapClaim(int row) {
        game.Tap(ScreenCentreOf(*Row(row).Claim));
        game.StepFrames(1);
    }
    void TapClose() {
        game.Tap(ScreenCentreOf(*Popup().Close));
        game.StepSeconds(0.6f);
    }
};

bool Shown(const engine::Component& element) {
    return element.GetSceneObject().ActiveInHierarchy();
}

// What a row shows, in one line: its kind's marks.
std::string Looks(const DailyObjectivesEntryView& row) {
    // The parts are joined in a fixed order, and an expected string must follow it: day, target
    // with its count, claim, done, time left, reward text, reward icon, colour. The clock and the
    // reward text are judged by their text alone, so a row has to empty them when they do not
    // apply.
    std::string looks = row.Day->text;
    if (Shown(*row.TargetView))
        looks +=
            " | " + row.TargetView->DailyObjectiveDescription->text + " " + row.TargetView->Current->text;
    if (Shown(*row.Claim))
        looks += " | " + row.ClaimText->text;
    if (Shown(*row.Completed))
        looks += " | " + row.Completed->text;
    if (!row.RemainingTime->text.empty())
        looks += " | " + row.RemainingTime->text;
    if (!row.RewardLabel->text.empty())
        looks += " | " + row.RewardLabel->text;
    if (Shown(*row.RewardIcon)) {
        // Only exact white counts as white; every other tint reads as "black", so a slightly wrong
        // shade of white shows up as a failure.
        const bool white = row.RewardIcon->color == engine::Color::White();
        const auto icon = row.RewardIcon->sprite.icon;
        looks += fmt::format(" | {} {}", white ? "white" : "black",
                             icon == engine::UiIcon::Check      ? "check"
                             : icon == engine::UiIcon::Banknote ? "banknote"
                             : icon == engine::UiIcon::Floor    ? "floor"
                             : icon == engine::UiIcon::Drawer   ? "drawer"
                                                                : "other");
    }
    // Compared with the row's own active colour, so the expected strings hold whatever that colour
    // is set to.
    if (row.RowBackground->color == row.ActiveRowBackground)
        looks += " | coloured";
    return looks;
}

TEST(DailyObjectivesTest, AFreshGameShowsDayOneActiveAtZeroAndEveryLaterDayWithItsReward) {
    DailyGame daily({2025, 6, 10, 12, 0, 0});
    EXPECT_EQ(daily.Processor().Storage.LastStartedObjectiveDayOfYear(), DayOf({2025, 6, 10}));
    // Both days are set to today though nothing has been claimed. The first goal is active all the
    // same, while a later goal with these same saved days would wait for midnight.
    EXPECT_EQ(daily.Processor().Storage.LastFinishedObjectiveDayOfYear(), DayOf({2025, 6, 10}));
    ASSERT_TRUE(daily.MenuButton().IsEnabled);
    daily.TapMenuButton();
    ASSERT_TRUE(daily.Popup().IsShown());
    EXPECT_EQ(daily.Popup().Title->text, "Daily goals");
    // Only the active row is coloured. Cash rewards appear as text and the others as a black icon;
    // white is kept for the check mark of a finished day.
    const char* expected[] = {
        "Day 1 | Earn $5 0/5 | <sprite=0>50 | coloured", "Day 2 | Serve 3 customers 0/3 | black banknote",
        "Day 3 | Earn $25 0/25 | <sprite=0>250",         "Day 4 | Earn $35 0/35 | black floor",
        "Day 5 | Earn $45 0/45 | <sprite=0>450",         "Day 6 | Earn $55 0/55 | <sprite=0>550",
        "Day 7 | Earn $65 0/65 | black drawer",
    };
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Looks(daily.Row(i)), expected[i]) << "row " << i;
    // The side buttons made way; closing brings them back.
    daily.game.StepSeconds(SideButton::SlideDuration);
    EXPECT_FALSE(daily.MenuButton().GetSceneObject().ActiveInHierarchy());
    daily.TapClose();
    EXPECT_FALSE(daily.Popup().IsShown());
    EXPECT_TRUE(daily.MenuButton().GetSceneObject().ActiveInHierarchy());
}

// 2.5 and 3.5 give 2 + 4 = 6, where rounding halves up would give 3 + 4 = 7. On a customers goal
// the income is ignored: 0.01 would round to 0 but still counts as one customer. Near the limit,
// INT_MAX - 1 plus 10 must stop at INT_MAX and not wrap round, and 3000000000 does not fit in 32
// bits even before it is added.
TEST(DailyObjectivesTest, FinishedLevelsCountTheirIncomeRoundedHalfToEvenOrOneCustomer) {
    struct Case {
        const char* name;
        Saved saved;
        std::vector<const char*> incomes;
        int progress;
    } cases[] = {
        {"2.5 adds 2 and 3.5 adds 4", {}, {"2.5", "3.5"}, 6},
        {"a customers goal counts levels", {1, 0}, {"12.75", "0.01", "3"}, 3},
        {"stops at the 32-bit maximum", {0, INT_MAX - 1}, {"10", "3000000000"}, INT_MAX},
        {"after the seventh claim nothing counts", {7, 4}, {"10"}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DailyGame daily({2025, 6, 10, 12, 0, 0}, c.saved);
        // Raises the controller's event directly, so chosen incomes reach the processor without a
        // level being played.
        for (const char* income : c.incomes)
            daily.game.Controller().OnLevelCompleted(
                LevelCompletionInfo{Decimal(10), Decimal::Parse(income)});
        EXPECT_EQ(Store().GetInt(DailyObjectivesStorage::CurrentObjectiveProgressKey), c.progress);
    }
}

TEST(DailyObjectivesTest, APlayedLevelCountsTheIncomeItReports) {
    DailyGame daily({2025, 6, 10, 12, 0, 0});
    // Stays empty unless the event is raised, which tells a level that never reported from one
    // that reported 0.
    std::optional<Decimal> income;
    daily.game.Controller().OnLevelCompleted.AddListener(
        [&income](const LevelCompletionInfo& info) { income = info.IncomeFromLevel; });
    daily.game.PlayToChange();
    // The price is 10 and the customer hands over a single 20, so the change due is 10.
    daily.game.GiveChange(Decimal(10));
    ASSERT_TRUE(daily.game.PlayThroughLevelEnd());
    ASSERT_TRUE(income);
    EXPECT_GT(*income, Decimal::Zero());
    // The expected count is derived from the reported income, so the test does not depend on how a
    // level works out what it earned.
    EXPECT_EQ(Store().GetInt(DailyObjectivesStorage::CurrentObjectiveProgressKey),
              Decimal::Round(*income).ToInt32());
}

TEST(DailyObjectivesTest, AClaimJustBeforeMidnightPaysAndTheNextGoalCountsDownToMidnight) {
    engine::MemoryAnalyticsService& analytics = engine::AnalyticsService::OpenInMemory();
    const LocalDateTime late{2025, 6, 10, 23, 59, 0};
    // The first built-in goal asks for 5, so a progress of 5 makes it claimable. It was started
    // today, so start-up leaves it alone.
    DailyGame daily(late, Saved{0, 5, LocalDateTime{2025, 6, 10}});
    daily.TapMenuButton();
    ASSERT_EQ(Looks(daily.Row(0)), "Day 1 | Claim | <sprite=0>50 | coloured");
    // Opened only now, so the line it looks for must come from the claim and not from start-up.
    engine::LogCapture log;
    daily.TapClaim(0);
    EXPECT_TRUE(log.Contains("Increment money by 50"));
    EXPECT_EQ(ApplicationManager::CurrentMoney(), Decimal(50));
    EXPECT_EQ(daily.Processor().Storage.CurrentObjectiveIndex(), 1);
    EXPECT_EQ(daily.Processor().Storage.CurrentObjectiveProgress(), 0);
    // The claim marks today as both the day finished and the day the next goal started; having
    // finished today is what holds that goal back until midnight.
    EXPECT_EQ(daily.Processor().Storage.LastFinishedObjectiveDayOfYear(), DayOf(late));
    EXPECT_EQ(daily.Processor().Storage.LastStartedObjectiveDayOfYear(), DayOf(late));
    int claims = 0;
    for (const auto& record : analytics.Records())
        if (record.name == "daily_obj_claim") {
            ++claims;
            // The parameter is 1, not the 50 paid, and must be stored as a 32-bit integer: with
            // any other type get_if returns null and the dereference fails.
            EXPECT_EQ(*std::get_if<std::int32_t>(record.parameters.Find("reward")), 1);
        }
    EXPECT_EQ(claims, 1);
    // A second tap on the spent button claims nothing more.
    daily.TapClaim(0);
    EXPECT_EQ(daily.Processor().Storage.CurrentObjectiveIndex(), 1);

    // Redrawn a second later: done, and the next goal waiting for midnight, its clock ticking.
    daily.game.StepSeconds(1.05f);
    EXPECT_EQ(daily.Popup().MoneyAmount->text, "50.00");
    EXPECT_EQ(Looks(daily.Row(0)), "Day 1 | Done | white check");
    EXPECT_EQ(Looks(daily.Row(1)), "Day 2 | 00:01:00 | coloured");
    EXPECT_EQ(daily.Row(1).DrawnKind(), Kind::Upcoming);
    // Stepping the game does not move the fixed calendar, which stays at 23:59:00. The row reads
    // the 60 seconds left when it is drawn and then counts down on game time, so two seconds on it
    // shows 58.
    daily.game.StepSeconds(2.0f);
    EXPECT_EQ(daily.Row(1).RemainingTime->text, "00:00:58");
    // Opened again, it ticks from the time left then.
    daily.TapClose();
    daily.TapMenuButton();
    EXPECT_EQ(daily.Row(1).RemainingTime->text, "00:01:00");
    // With the 0.4 seconds already spent in TapMenuButton this makes 1.1 since the opening tap,
    // enough for one tick.
    daily.game.StepSeconds(0.7f);
    EXPECT_EQ(daily.Row(1).RemainingTime->text, "00:00:59");

    // Income after the claim counts towards the next goal; after midnight the next drawing opens it.
    daily.game.Controller().OnLevelCompleted(LevelCompletionInfo{Decimal(4), Decimal(4)});
    // 23:59:00 plus 61 seconds is 00:00:01 on 11 June. The open popup does not have to notice;
    // closing and opening it draws the rows for the new day. The level finished while the goal was
    // still waiting shows as 1/3: one customer, whatever its income of 4.
    daily.calendar.Advance(61);
    daily.TapClose();
    daily.TapMenuButton();
    EXPECT_EQ(Looks(daily.Row(1)), "Day 2 | Serve 3 customers 1/3 | black banknote | coloured");
}

// Start-up resets progress to 0 and the started day to today only if the saved day number differs
// from today's and the target is not met. So 3 of 5 from yesterday goes, 5 of 5 stays to be
// claimed, and on the customers goal 3 of 3 stays while 2 of 3 goes. A goal without a target
// counts as met. 10 March of two ordinary years has one number, so that progress is kept.
TEST(DailyObjectivesTest, AStartOnAnotherDayDropsUnfinishedProgressOnly) {
    const LocalDateTime today{2025, 6, 10, 9, 0, 0};
    const LocalDateTime yesterday{2025, 6, 9, 21, 0, 0};
    struct Case {
        const char* name;
        LocalDateTime now;
        Saved saved;
        int progress;
        LocalDateTime started; // expected
        // Left out in most cases and then empty, which sends no setting and leaves the built-in
        // chain in force.
        std::string document;
    } cases[] = {
        {"unfinished progress of yesterday goes", today, {0, 3, yesterday, yesterday}, 0, today},
        {"a met target of yesterday waits", today, {0, 5, yesterday, yesterday}, 5, yesterday},
        {"the claim day's income is kept when it meets the next goal",
         today,
         {1, 3, yesterday, yesterday},
         3,
         yesterday},
        {"...and dropped when it does not", today, {1, 2, yesterday, yesterday}, 0, today},
        {"days skipped: reset once, the chain stays",
         today,
         {2, 10, {{2025, 6, 1}}, {{2025, 6, 1}}},
         0,
         today},
        {"31 December then 1 January",
         {2026, 1, 1, 8, 0, 0},
         {0, 3, {{2025, 12, 31}}, {{2025, 12, 31}}},
         0,
         {2026, 1, 1}},
        {"a year later on the same day number",
         {2026, 3, 10, 8, 0, 0},
         {0, 3, {{2025, 3, 10}}, {{2025, 3, 10}}},
         3,
         {2025, 3, 10}},
        {"a goal without a target is never reset",
         today,
         {0, 2, yesterday, yesterday},
         2,
         yesterday,
         DocumentStartingWith(R"({"CashReward":10})")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Remote remote;
        if (!c.document.empty())
            remote.emplace_back("daily_objectives", c.document);
        DailyGame daily(c.now, c.saved, remote);
        // Whatever happens to the progress, a change of day must not move the chain forward or
        // back.
        EXPECT_EQ(daily.Processor().Storage.CurrentObjectiveIndex(), c.saved.index);
        EXPECT_EQ(daily.Processor().Storage.CurrentObjectiveProgress(), c.progress);
        // Compared as day numbers, which is why the case a year later passes with a date in 2025.
        EXPECT_EQ(daily.Processor().Storage.LastStartedObjectiveDayOfYear(), DayOf(c.started));
    }
}

TEST(DailyObjectivesTest, ClaimsPayWhatTheGoalNames) {
    // Leaves no money skin to win, which forces the cash paid in its place. It is passed as
    // `before`, so it runs once the harness is built and ahead of the game's start.
    const auto allMoneySkinsOwned = [] {
        for (int id = 0; id < ShopConfig::MoneyCount; ++id)
            Store().SetInt(CosmeticShopHelper::MoneyUnlockKey + std::to_string(id), 1);
    };
    struct Case {
        const char* name;
        std::string first;
        std::function<void()> before;
        Decimal balance;
        // A won skin closes the popup and opens the shop; a claim that pays cash or nothing leaves
        // the popup open.
        bool popupStays;
    } cases[] = {
        {"no target and no reward: claimable at once, advances, pays nothing", "{}", {}, Decimal(0), true},
        {"a money skin with every money skin owned pays 300",
         R"({"TargetCustomers":1,"MoneySkinReward":true})", allMoneySkinsOwned, Decimal(300), true},
        {"a locked money skin is won and put on",
         R"({"TargetCustomers":1,"MoneySkinReward":true})",
         {},
         Decimal(0),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A progress of 1 meets the one-customer target exactly, and the goal without a target is
        // claimable with any progress.
        DailyGame daily({2025, 6, 10, 12, 0, 0}, Saved{0, 1},
                        {{"daily_objectives", DocumentStartingWith(c.first)}}, c.before);
        CosmeticShopHelper& shop = *daily.Processor().cosmeticShopHelper;
        // Taken before the claim, because the won skin can only be found by comparing what was
        // locked then with what is locked afterwards.
        const auto lockedBefore = shop.GetLocked(CosmeticType::money);
        daily.TapMenuButton();
        ASSERT_TRUE(Shown(*daily.Row(0).Claim)) << Looks(daily.Row(0));
        daily.TapClaim(0);
        // Just over the second between a claim and the redraw, so the popup or the shop has
        // settled by the time it is checked.
        daily.game.StepSeconds(1.1f);
        EXPECT_EQ(daily.Processor().Storage.CurrentObjectiveIndex(), 1);
        EXPECT_EQ(ApplicationManager::CurrentMoney(), c.balance);
        EXPECT_EQ(daily.Popup().IsShown(), c.popupStays);
        const auto lockedAfter = shop.GetLocked(CosmeticType::money);
        if (c.popupStays) {
            EXPECT_EQ(lockedAfter, lockedBefore);
            continue;
        }
        // Exactly one skin more is owned, and it is the one in use.
        ASSERT_EQ(lockedAfter.size() + 1, lockedBefore.size());
        // Stays -1 if none of the skins locked before has been unlocked, and the comparison with
        // the selected skin then fails.
        int won = -1;
        for (int id : lockedBefore)
            if (shop.IsMoneyUnlocked(id))
                won = id;
        EXPECT_EQ(shop.GetLastSelectedMoney(), won);
        // The shop opened on the money tab shows exactly one money skin selected: the one won.
        CosmeticShop& cosmetics = *daily.game.Ui().cosmeticShop;
        EXPECT_TRUE(cosmetics.IsOpen());
        EXPECT_EQ(cosmetics.selectedTab, static_cast<int>(CosmeticType::money));
        int selected = 0;
        // Empty slots in the list are skipped. Counting the selected items also catches a previous
        // skin that was left marked next to the new one.
        for (const auto& item : cosmetics.moneyItems)
            if (item && item->IsSelected()) {
                ++selected;
                EXPECT_EQ(item->_id, won);
            }
        EXPECT_EQ(selected, 1);
    }
}

// The scene is built by hand because DailyGame switches the feature on in every case. With the
// feature on and the chain finished, the menu button is still there but opens nothing; with it
// off, the button is hidden.
TEST(DailyObjectivesTest, AFinishedChainOrASwitchedOffFeatureNeitherOpensNorCounts) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "after the seventh claim" : "switched off");
        CalendarEnvironment calendar;
        LevelSceneHarness game(LevelsDocument({R"({"Product": 1, "Price": 10, "CashPayment": "1x20"})"}),
                               {{"are_daily_objectives_active", on ? "true" : "false"}});
        calendar.SetLocal({2025, 6, 10, 12, 0, 0});
        // Index 7 puts the chain past its last goal. The switched-off case keeps the first goal,
        // for which the income of 10 below would count if the switch were ignored.
        Saved{on ? 7 : 0, 0}.Write();
        game.Start();
        game.StepSeconds(0.6f);
        auto& processor = *engine::World::Get().FindObjectOfType<DailyObjectivesProcessor>(true);
        SideButton& button = *game.Ui().dailyObjectivesButton;
        EXPECT_EQ(button.GetSceneObject().ActiveInHierarchy(), on);
        if (on) {
            game.Tap(ScreenCentreOf(button));
            game.StepSeconds(0.6f);
            EXPECT_FALSE(processor.View->IsShown());
            // The menu keeps its side buttons.
            EXPECT_TRUE(button.GetSceneObject().ActiveInHierarchy());
        }
        game.Controller().OnLevelCompleted(LevelCompletionInfo{Decimal(10), Decimal(10)});
        EXPECT_EQ(Store().GetInt(DailyObjectivesStorage::CurrentObjectiveProgressKey), 0);
    }
}

TEST(DailyObjectivesTest, BadDocumentsFallBackToTheBuiltInChainWithAWarning) {
    const DailyObjectivesConfig builtIn = DailyObjectivesConfig::BuiltIn();
    ASSERT_EQ(builtIn.DailyObjectives.size(), 7u);
    // Indexes run one below the day shown: 1, 3 and 6 are the rewards of Day 2, Day 4 and Day 7.
    EXPECT_TRUE(builtIn.DailyObjectives[1].MoneySkinReward);
    EXPECT_TRUE(builtIn.DailyObjectives[3].EnvironmentReward);
    EXPECT_TRUE(builtIn.DailyObjectives[6].RegisterReward);
    struct Case {
        const char* name;
        std::string document;
        const char* warning; // empty: none
        // Tells which chain was read: 5 is the built-in first goal, so it marks a fallback, while
        // 7 and 2 can only come from the document. 7.9 is cut to 7, not rounded to 8. A revenue of
        // 1e12 reads as 0, which leaves the customers target of 2 as the goal's target.
        int firstTarget;
    } cases[] = {
        {"empty", "", "", 5},
        {"not JSON", "{\"DailyObjectives\": [", "is not JSON", 5},
        {"no list", R"({"Objectives": []})", "has no \"DailyObjectives\" list", 5},
        {"six goals", R"({"DailyObjectives": [{},{},{},{},{},{}]})", "holds 6 objectives", 5},
        {"a fraction is cut", DocumentStartingWith(R"({"TargetRevenue":7.9})"), "", 7},
        {"beyond 32 bits reads as 0", DocumentStartingWith(R"({"TargetRevenue":1e12,"TargetCustomers":2})"),
         "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so that a warning from one document cannot satisfy or spoil
        // the check of the next.
        engine::LogCapture log;
        const DailyObjectivesConfig config = DailyObjectivesConfig::Read(c.document);
        ASSERT_EQ(config.DailyObjectives.size(), 7u);
        EXPECT_EQ(config.DailyObjectives[0].Target(), c.firstTarget);
        if (*c.warning)
            EXPECT_TRUE(log.Contains(c.warning)) << log.Text();
        else
            EXPECT_FALSE(log.Contains("WARN")) << log.Text();
    }

    // A number written for a reward flag reads as set (0 as not set), with a warning.
    engine::LogCapture log;
    const DailyObjectivesConfig numbers = DailyObjectivesConfig::Read(
        DocumentStartingWith(R"({"TargetCustomers":3,"MoneySkinReward":150,"EnvironmentReward":0})"));
    EXPECT_TRUE(numbers.DailyObjectives[0].MoneySkinReward);
    EXPECT_FALSE(numbers.DailyObjectives[0].EnvironmentReward);
    EXPECT_TRUE(log.Contains("MoneySkinReward as the number 150")) << log.Text();

    // A stored index outside 0–7 reads as the nearest end.
    KeyValueStore::OpenInMemory();
    // Only the first pair names its type; the other two take theirs from it. -3 is raised to 0, 12
    // is lowered to 7, and 4 lies inside the range and comes back unchanged.
    for (auto [stored, read] : {std::pair{-3, 0}, {12, 7}, {4, 4}}) {
        Store().SetInt(DailyObjectivesStorage::CurrentObjectiveIndexKey, stored);
        EXPECT_EQ(DailyObjectivesStorage().CurrentObjectiveIndex(), read);
    }
    // No game runs in this test, so it closes the store it opened itself.
    KeyValueStore::Close();
}

TEST(DailyObjectivesTest, ThePopupCanBePhotographed) {
    // The pictures are for looking at and nothing is compared with them, so an ordinary run
    // without the folder skips the test.
    if (!testing_support::PictureFolder())
        GTEST_SKIP() << "set EC_SCREENSHOT_DIR to write the pictures";
    const LocalDateTime now{2025, 6, 10, 18, 47, 51};
    const LocalDateTime yesterday{2025, 6, 9, 12, 0, 0};
    struct Shot {
        const char* name;
        Saved saved;
        // Seconds between opening the popup and the picture. The upcoming goal gets longer so that
        // its clock, starting from 05:12:09 at 18:47:51, is caught while ticking.
        float wait;
    } shots[] = {
        {"daily-active", {2, 13, now, yesterday}, 0.6f},
        {"daily-claim", {2, 30, now, yesterday}, 0.6f},
        {"daily-upcoming", {3, 0, now, now}, 2.2f},
    };
    for (const Shot& shot : shots) {
        // Opened on the game's fresh world, before the game starts; closed after it.
        std::optional<testing_support::OffscreenDisplay> display;
        // `display` is declared before the game and so destroyed after it, while `before` fills it
        // only once the harness is built. The third goal asks for 25, so 13 shows it active and 30
        // claimable; its started day is today, which keeps start-up from dropping the 13.
        DailyGame daily(now, shot.saved, {}, [&display] { display.emplace(540, 960); });
        daily.TapMenuButton();
        daily.game.StepSeconds(shot.wait);
        testing_support::SavePicture(shot.name);
        if (Shown(*daily.Row(shot.saved.index).Claim)) {
            daily.TapClaim(shot.saved.index);
            // Half a second falls before the redraw that follows a claim, so this extra picture
            // shows the claim still under way.
            daily.game.StepSeconds(0.5f);
            testing_support::SavePicture("daily-coins");
        }
    }
}

} // namespace
