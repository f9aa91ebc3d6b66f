// The player's progress on a real store file: start of the run, balance, advancing levels and days,
// tutorial flags, settings and quitting. Reopening the store shows what reached the file.
#include "game/config/ConfigHandler.h"
#include "game/level/ApplicationManager.h"
#include "game/level/StoredDrawerHelper.h"
#include "game/money/Denominations.h"
#include "platform/base/KeyValueStore.h"
#include "platform/base/Log.h"
#include "platform/base/RemoteConfigStore.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "tests/support/Amount.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <vector>

using engine::Decimal;
using engine::KeyValueStore;
using engine::World;

namespace {

using testing_support::D;

// Drives ApplicationManager against a real store file in a temporary directory and checks both its
// answers and the keys it leaves behind. The world, the store and the remote values are shared by
// the whole process, so the fixture clears them around each test. A test first writes the keys and
// remote values it needs, then calls StartApplication, acts on the manager, and calls Reopen where
// it wants to see what reached the disk. The counter mainBuilds shows how often the level scene
// was loaded.
class ApplicationManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        engine::RemoteConfigStore::Instance().Clear();
        KeyValueStore::Open(StorePath());
        // The registration outlives World::Reset(): tests that reset halfway start the application
        // again without registering the scene, and its builds are still counted.
        World::Get().RegisterScene("Main", [this] {
            ++mainBuilds;
            engine::CreateObject("Counter");
        });
    }
    void TearDown() override {
        // The world goes first, so that objects destroyed with it still find an open store.
        World::Reset();
        KeyValueStore::Close();
        engine::RemoteConfigStore::Instance().Clear();
    }

    // The path stays the same during a test, which is what lets Reopen find the earlier data.
    std::string StorePath() const { return dir.File("store.sqlite"); }
    KeyValueStore& Store() { return KeyValueStore::Instance(); }
    // Closes the store and opens its file again: only what was written to disk is left.
    void Reopen() {
        KeyValueStore::Close();
        KeyValueStore::Open(StorePath());
    }
    // The start-up scene: the manager on a root object, then one frame for the level scene to load.
    ApplicationManager& StartApplication() {
        // The reference returned here belongs to the current world. After World::Reset() it must
        // not be used; start again or go through ApplicationManager::instance.
        engine::CreateObject("ApplicationManager").AddComponent<ApplicationManager>();
        World::Get().StepFrames(1);
        return *ApplicationManager::instance;
    }
    void SetRemote(std::string key, std::string value) {
        engine::RemoteConfigStore::Instance().Set(std::move(key), std::move(value));
    }

    testing_support::TempDir dir;
    int mainBuilds = 0;
};

} // namespace

TEST_F(ApplicationManagerTest, FreshInstallStartsAtDayOneWithNothingShownAndLoadsTheLevelScene) {
    // Set before the start, since the frame rate is expected to be in force once the start-up
    // frame has run.
    SetRemote("target_fps", "30");
    ApplicationManager& manager = StartApplication();

    EXPECT_EQ(manager.GetDay(), 1);
    EXPECT_EQ(manager.GetLevel(), 1);
    EXPECT_EQ(ApplicationManager::CurrentMoney(), Decimal::Zero());
    // Without stored keys haptics are on, "did show" answers false and "can show" answers true.
    EXPECT_TRUE(manager.IsHapticEnabled());
    EXPECT_FALSE(manager.DidShowBarcodeTutorial());
    EXPECT_FALSE(manager.DidShowScaleTutorial());
    EXPECT_FALSE(manager.DidShowPosTutorial());
    EXPECT_FALSE(manager.DidShowExchangeTutorial());
    EXPECT_FALSE(manager.DidShowThiefTutorial());
    EXPECT_TRUE(manager.CanShowGiveBackTutorial());
    EXPECT_TRUE(manager.CanShowCashRegisterTutorial());
    EXPECT_EQ(engine::Time::TargetFrameRate(), 30);
    EXPECT_EQ(World::Get().ActiveSceneName(), "Main");
    EXPECT_EQ(mainBuilds, 1);

    // The manager outlives every reload of the level scene; the level's objects don't.
    engine::Ref<engine::SceneObject> counter = World::Get().Find("Counter");
    manager.RestartLevel();
    World::Get().StepFrames(1);
    EXPECT_EQ(mainBuilds, 2);
    // A Ref turns false once its object is destroyed. The reload creates a new "Counter", but the
    // old reference must not follow it.
    EXPECT_FALSE(counter);
    ASSERT_TRUE(ApplicationManager::instance);
    EXPECT_EQ(ApplicationManager::instance.Get(), &manager);
}

TEST_F(ApplicationManagerTest, StartReadsTheSavedProgressAndASecondManagerChangesNothing) {
    // The keys have to be in the store before the manager starts, because that is when the
    // progress is loaded.
    Store().SetInt("dayv3", 4);
    Store().SetInt("levelv3", 3);
    Store().SetInt("HapticState", 0);
    ApplicationManager& manager = StartApplication();
    EXPECT_EQ(manager.GetDay(), 4);
    EXPECT_EQ(manager.GetLevel(), 3);
    EXPECT_FALSE(manager.IsHapticEnabled());

    // The duplicate gets one frame to disappear; after it the first manager must still be the
    // instance and the only one of its type.
    engine::CreateObject("Another").AddComponent<ApplicationManager>();
    World::Get().StepFrames(1);
    EXPECT_EQ(ApplicationManager::instance.Get(), &manager);
    EXPECT_EQ(World::Get().FindObjectsOfType<ApplicationManager>().size(), 1u);
}

TEST_F(ApplicationManagerTest, BalanceIsSavedAsCentsRoundedAwayFromZeroAndOnlyGainsAreAnnounced) {
    const struct {
        const char* saved;
        RevenueIncreaseReason reason;
        const char* amount;
        const char* stored;
        bool announced;
    } cases[] = {
        {"0", RevenueIncreaseReason::sales, "1.005", "1.01", true},
        {"10", RevenueIncreaseReason::none, "-15", "-5.00", false},
        {"2.50", RevenueIncreaseReason::chest, "0.125", "2.63", true},
        {"0", RevenueIncreaseReason::tips, "0.004", "0.00", true},
        {"-1.00", RevenueIncreaseReason::none, "-0.005", "-1.01", false},
        {"3.10", RevenueIncreaseReason::event_reward, "0", "3.10", false},
        {"0.1", RevenueIncreaseReason::daily_objective, "0.2", "0.30", true},
        {"not money", RevenueIncreaseReason::theft, "5", "5.00", true},
    };
    ApplicationManager& manager = StartApplication();
    // Emptied before each call, so its size is the number of announcements that one call made.
    std::vector<std::pair<RevenueIncreaseReason, Decimal>> raised;
    manager.OnRevenueIncreasedBy.AddListener(
        [&](RevenueIncreaseReason reason, const Decimal& amount) { raised.emplace_back(reason, amount); });

    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.saved) + " + " + c.amount);
        // The balance is replaced underneath the running manager, so this also requires each
        // change to start from the stored value and not from a remembered one.
        Store().SetString("moneyv3", c.saved);
        raised.clear();
        manager.IncreaseTotalRevenue(c.reason, D(c.amount));
        // Forces the checks below to read the balance back from the file.
        Reopen();
        EXPECT_EQ(Store().GetString("moneyv3"), c.stored);
        EXPECT_EQ(ApplicationManager::CurrentMoney(), D(c.stored));
        if (c.announced) {
            ASSERT_EQ(raised.size(), 1u);
            EXPECT_EQ(raised[0].first, c.reason);
            EXPECT_EQ(raised[0].second.ToString(), D(c.amount).ToString()); // not rounded
        } else {
            EXPECT_TRUE(raised.empty());
        }
    }

    Store().SetString("moneyv3", "10");
    raised.clear();
    // Takes a positive amount and subtracts it: 10 - 15 gives -5.00, so the balance may go below
    // zero, and a loss raises no event.
    manager.DecreaseTotalRevenue(D("15"));
    EXPECT_EQ(Store().GetString("moneyv3"), "-5.00");
    EXPECT_TRUE(raised.empty());
}

TEST_F(ApplicationManagerTest, NextLevelWhileTheDayHasMoreElseNextDayEmptyingTheDrawerEveryNDays) {
    // Day 1 has three levels, day 2 two; later days are generated with five each.
    SetRemote("levels_config", R"({"MinimumVersion":"0.0","Days":[)"
                               R"({"Levels":[{"Product":1,"Price":1,"CashPayment":"1x5"},)"
                               R"({"Product":1,"Price":2,"CashPayment":"1x5"},)"
                               R"({"Product":1,"Price":3,"CashPayment":"1x5"}]},)"
                               R"({"Levels":[{"Product":1,"Price":1,"CashPayment":"1x5"},)"
                               R"({"Product":1,"Price":2,"CashPayment":"1x5"}]}]})");
    // Created after the remote document is set, so that it serves those days. The counts checked
    // next are what the table below relies on.
    const ConfigHandler configHandler(JsonConfigAdaptor({}, {}));
    ASSERT_EQ(configHandler.ItemCount(1), 3);
    ASSERT_EQ(configHandler.ItemCount(2), 2);

    // The drawer is emptied when the day just finished is a multiple of N: day 2 with N = 2 and
    // day 6 with N = 3 are, day 1 with N = 2 and day 4 with N = 3 are not. An N of 0 or -1 never
    // empties it. Moving within a day leaves the drawer alone, even with N = 1.
    const struct {
        int day, level;
        const char* everyNDays;
        int nextDay, nextLevel;
        bool drawerEmptied;
    } cases[] = {
        {1, 1, "1", 1, 2, false}, {1, 2, "1", 1, 3, false},  {1, 3, "1", 2, 1, true},
        {1, 3, "2", 2, 1, false}, {2, 2, "2", 3, 1, true},   {3, 4, "2", 3, 5, false},
        {3, 5, "2", 4, 1, false}, {4, 5, "3", 5, 1, false},  {6, 5, "3", 7, 1, true},
        {2, 2, "0", 3, 1, false}, {2, 2, "-1", 3, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "day " << c.day << " level " << c.level << " every " << c.everyNDays);
        // Removes the previous row's manager, so that the new one loads this row's day and level
        // from the store.
        World::Reset();
        Store().SetInt("dayv3", c.day);
        Store().SetInt("levelv3", c.level);
        // Marks the drawer as filled, with 7 of every denomination, so emptied and untouched
        // drawers can be told apart.
        Store().SetInt("IsRegisterMoneySet", 1);
        for (const Decimal& value : Denominations::Values())
            Store().SetInt(StoredDrawerHelper::MoneyInRegisterKey(value), 7);
        SetRemote("empty_cash_register_every_n_day", c.everyNDays);
        ApplicationManager& manager = StartApplication();
        // Starting the application has already built the scene, so the reload is counted from
        // here.
        const int buildsBefore = mainBuilds;

        // Opened after the start, so that only the step to the next level or day is captured.
        engine::LogCapture log;
        manager.PlayNextLevelOrDay(configHandler);
        World::Get().StepFrames(1);
        EXPECT_EQ(mainBuilds, buildsBefore + 1);
        EXPECT_EQ(log.Contains("PlayNextDay"), c.nextDay != c.day);
        EXPECT_EQ(manager.GetDay(), c.nextDay);
        EXPECT_EQ(manager.GetLevel(), c.nextLevel);

        Reopen();
        EXPECT_EQ(Store().GetInt("dayv3"), c.nextDay);
        EXPECT_EQ(Store().GetInt("levelv3"), c.nextLevel);
        // Emptying sets the counts to zero but leaves the drawer marked as set.
        EXPECT_EQ(Store().GetInt("IsRegisterMoneySet"), 1);
        for (const Decimal& value : Denominations::Values())
            EXPECT_EQ(Store().GetInt(StoredDrawerHelper::MoneyInRegisterKey(value)), c.drawerEmptied ? 0 : 7)
                << value;
    }
}

TEST_F(ApplicationManagerTest, RestartingKeepsTheProgress) {
    Store().SetInt("dayv3", 2);
    Store().SetInt("levelv3", 2);
    ApplicationManager& manager = StartApplication();
    // A restart reloads the scene, hence the second build, but must not move the day or the level.
    manager.RestartLevel();
    World::Get().StepFrames(1);
    EXPECT_EQ(mainBuilds, 2);
    EXPECT_EQ(manager.GetDay(), 2);
    EXPECT_EQ(manager.GetLevel(), 2);
    EXPECT_EQ(Store().GetInt("levelv3"), 2);
}

TEST_F(ApplicationManagerTest, TutorialFlags) {
    using Check = bool (ApplicationManager::*)() const;
    using Set = void (ApplicationManager::*)();
    // "Did show" flags need exactly 1; "can show" flags any value but 0 to count as shown.
    const struct {
        const char* key;
        Check check;
        Set set;
        bool isCanShow;
    } flags[] = {
        {"barcodev2", &ApplicationManager::DidShowBarcodeTutorial,
         &ApplicationManager::SetBarcodeTutorialShowed, false},
        {"scalev1", &ApplicationManager::DidShowScaleTutorial, &ApplicationManager::SetScaleTutorialShowed,
         false},
        {"posMachinev2", &ApplicationManager::DidShowPosTutorial, &ApplicationManager::SetPosTutorialShowed,
         false},
        {"exhangeTutorial", &ApplicationManager::DidShowExchangeTutorial,
         &ApplicationManager::SetExchangeTutorialShowed, false},
        {"thiefTutorial", &ApplicationManager::DidShowThiefTutorial,
         &ApplicationManager::SetThiefTutorialShowed, false},
        {"giveBackTutorial", &ApplicationManager::CanShowGiveBackTutorial,
         &ApplicationManager::SetGiveBackTutorialShowed, true},
        {"cashRegisterTutorial", &ApplicationManager::CanShowCashRegisterTutorial,
         &ApplicationManager::SetCashRegisterTutorialShowed, true},
    };
    ApplicationManager& manager = StartApplication();
    for (const auto& f : flags) {
        SCOPED_TRACE(f.key);
        const bool pending = f.isCanShow; // what the check answers while the tutorial was never shown
        EXPECT_EQ((manager.*f.check)(), pending);
        // A stored 2 is "not shown" for the first kind and "shown" for the second: both answer false.
        Store().SetInt(f.key, 2);
        EXPECT_FALSE((manager.*f.check)());
        // Removes the 2, so that the 1 found after reopening can only come from the setter.
        Store().DeleteKey(f.key);
        (manager.*f.set)();
        Reopen();
        EXPECT_EQ(Store().GetInt(f.key), 1);
        // Showing a tutorial flips the answer in both kinds: "did show" goes from false to true,
        // "can show" from true to false.
        EXPECT_EQ((manager.*f.check)(), !pending);
    }
}

TEST_F(ApplicationManagerTest, HapticsSettingIsKeptForTheNextRun) {
    ApplicationManager& manager = StartApplication();
    manager.SetHapticEnabled(false);
    EXPECT_FALSE(manager.IsHapticEnabled());
    // The old manager is removed before the store is closed and reopened; the next start then has
    // only the file to learn the setting from.
    World::Reset();
    Reopen();
    EXPECT_EQ(Store().GetInt("HapticState"), 0);
    EXPECT_FALSE(StartApplication().IsHapticEnabled());
    // Goes through the instance because `manager` belonged to the world that was reset.
    ApplicationManager::instance->SetHapticEnabled(true);
    EXPECT_EQ(Store().GetInt("HapticState"), 1);
}

TEST_F(ApplicationManagerTest, QuittingResetsTheGeneratedDaysRevenueAndTheStartingBalanceReport) {
    ApplicationManager& manager = StartApplication();
    Store().SetString("randomDaysRevenueV1", "12.50");
    Store().SetInt("FIRSTTIMEOPENING", 0);
    // Called directly, as the application would do on quitting; both keys must then be in the
    // file.
    manager.OnApplicationQuit();
    Reopen();
    EXPECT_EQ(Store().GetString("randomDaysRevenueV1"), "0");
    EXPECT_EQ(Store().GetInt("FIRSTTIMEOPENING"), 1);

    // A run that was killed before quitting still reports its starting balances in the next one.
    Store().SetInt("FIRSTTIMEOPENING", 0);
    // The test makes no quit call between storing the 0 and this start, yet the flag must be back
    // at 1 afterwards.
    World::Reset();
    StartApplication();
    EXPECT_EQ(Store().GetInt("FIRSTTIMEOPENING"), 1);
}
