// The town scene played through its buttons: buying the plot, paying or watching for levels, the highest
// level, the plot's looks, the income, the live payout and leaving.
#include "game/town/BackButtonListener.h"
#include "game/town/BuildCostGrabber.h"
#include "game/town/GemDisplay.h"
#include "game/town/IncomeDisplay.h"
#include "game/town/PlotOwnershipManager.h"
#include "game/ui/AdPlaceholderPresenter.h"
#include "platform/engine/Time.h"
#include "platform/render/WindowEvents.h"
#include "platform/services/AdManager.h"
#include "tests/game/town/TownFixture.h"

#include <cmath>

namespace {

using testing_support::TownFixture;
using B = TownUpgradeType;

// Plays the town from an unowned plot to the highest levels and out again, mostly by tapping its
// buttons. Purchases and rewarded videos change the stored gems and levels, and the tests then
// compare the store with the labels, the plot's objects and the analytics. Some tests write to the
// store or call a method directly, to reach states that the buttons do not allow. Those that run
// several cases in one scene depend on what is read anew from the store and what has to be
// refreshed by a call.
class TownScene : public TownFixture {};

// Builds the text that the town is expected to store for a leaving time, with the same formatter
// as the fixture.
std::string LocalText(std::int64_t unixSeconds) {
    return engine::CalendarClock::FormatUsGeneral(engine::CalendarClock::ToLocal(unixSeconds));
}

// The buy button is the object that carries the BuildCostGrabber. It is looked up on every call
// and is found even when hidden, so a test can check that it has gone.
engine::SceneObject& BuyButton() {
    return TownFixture::Find<BuildCostGrabber>().GetSceneObject();
}

TEST_F(TownScene, ANewPlayerBuysThePlotThenPaysWithGemsWhileTheyLast) {
    OpenTown();
    EXPECT_TRUE(BuyButton().ActiveInHierarchy());
    EXPECT_FALSE(Panel(B::Income).GetSceneObject().ActiveInHierarchy());
    EXPECT_EQ(Find<BuildCostGrabber>().priceLabel->text, "    <sprite=0> 25");
    EXPECT_EQ(Find<GemDisplay>().gemText->text, "40");
    EXPECT_EQ(Find<IncomeDisplay>().incomeText->text, "0/h");

    Tap(*BuyButton().GetComponent<engine::Button>());
    // The starting 40 gems less the plot's price of 25.
    EXPECT_EQ(GemWallet::GetGemCount(), 15);
    EXPECT_EQ(Store().GetString("town_owns_plot"), "True");
    EXPECT_EQ(Find<GemDisplay>().gemText->text, "15") << "the label follows at once";
    EXPECT_EQ(Find<IncomeDisplay>().incomeText->text, "2/h");
    EXPECT_FALSE(BuyButton().ActiveInHierarchy());
    ASSERT_TRUE(Panel(B::Income).GetSceneObject().ActiveInHierarchy());
    EXPECT_EQ(Cost(B::Income), "     <sprite=0>  10");
    EXPECT_EQ(CostIcon(B::Income), engine::UiIcon::Gem);
    EXPECT_EQ(Cost(B::Building), "     <sprite=0>  15") << "15 gems pay for a building of 15";
    EXPECT_EQ(Panel(B::Income).itemNameUI->text, "Income");
    EXPECT_EQ(Panel(B::Income).levelUI->text, "LVL 0");

    TapUpgrade(B::Income);
    // 15 gems less the first income level's price of 10. That leaves less than the 15 a building
    // costs, so the building's panel changes to the video too.
    EXPECT_EQ(GemWallet::GetGemCount(), 5);
    EXPECT_EQ(Store().GetInt("town_upgrade_level_Income"), 1);
    EXPECT_EQ(Panel(B::Income).levelUI->text, "LVL 1");
    EXPECT_EQ(Cost(B::Income), "<sprite=0> FREE") << "below the next price the video is offered";
    EXPECT_EQ(Cost(B::Building), "<sprite=0> FREE");
    EXPECT_EQ(CostIcon(B::Building), engine::UiIcon::Video);
    // The plot's 2 plus 1 for the first income level.
    EXPECT_EQ(Find<IncomeDisplay>().incomeText->text, "3/h");
    EXPECT_EQ(Events("town_upgrade"), std::vector<std::string>{"source=gems type=Income level=1"});
}

TEST_F(TownScene, AVideoWatchedToTheEndPaysForALevelAndOneClosedEarlyOnlyRedraws) {
    Own(0, 0, 0);
    // Fewer gems than the first building level costs, so the panel offers the video from the
    // start.
    Store().SetInt("town_gem_count", 5);
    OpenTown();
    ASSERT_EQ(Cost(B::Building), "<sprite=0> FREE");
    TapUpgrade(B::Building);
    auto& presenter = Find<AdPlaceholderPresenter>();
    ASSERT_TRUE(presenter.screen->ActiveInHierarchy()) << "the video plays";
    game.StepSeconds(AdPlaceholderPresenter::RewardedSeconds + 1.0f);
    EXPECT_EQ(Store().GetInt("town_upgrade_level_Building"), 1);
    EXPECT_EQ(GemWallet::GetGemCount(), 5) << "no gems are taken";
    EXPECT_EQ(Events("town_upgrade"),
              std::vector<std::string>{"source=rewarded_video type=Building level=1"});
    EXPECT_EQ(Find<PlotRenderer>().ShownBuilding(), 1);

    // Closed before its end: the level stays and the panel is drawn again.
    TapUpgrade(B::Building);
    ASSERT_TRUE(presenter.screen->ActiveInHierarchy());
    // The level and the offer stay the same after a closed video, so the text is emptied by hand;
    // only a new drawing can bring it back.
    Panel(B::Building).upgradeCostUI->text.clear();
    Tap(*presenter.closeButton);
    game.StepSeconds(0.5f);
    EXPECT_EQ(Store().GetInt("town_upgrade_level_Building"), 1);
    EXPECT_EQ(Cost(B::Building), "<sprite=0> FREE");

    // A video that ends after the top was reached another way gives no level past it.
    TapUpgrade(B::Building);
    ASSERT_TRUE(presenter.screen->ActiveInHierarchy());
    // Raises the level in the store while the video is still running. The reward has to look at
    // the level again when it arrives, and not count on from the 1 at which the video was started.
    Store().SetInt("town_upgrade_level_Building", 3);
    game.StepSeconds(AdPlaceholderPresenter::RewardedSeconds + 1.0f);
    EXPECT_EQ(Store().GetInt("town_upgrade_level_Building"), 3);
    EXPECT_EQ(Cost(B::Building), "MAX");
    // Still the one event from the first video, so the reward that came too late is not reported
    // as an upgrade.
    EXPECT_EQ(Events("town_upgrade").size(), 1u);
    Store().SetInt("town_upgrade_level_Building", 1);
    // The panel still shows MAX after the store was set back by hand. It has to be drawn again so
    // that its button takes the next tap.
    Aspect(B::Building).RenderUpgradePanel();

    // No video to be had: nothing happens.
    engine::AdManager::Instance().SetMode(engine::AdMode::Never);
    TapUpgrade(B::Building);
    game.StepSeconds(1.0f);
    EXPECT_FALSE(presenter.screen->ActiveInHierarchy());
    EXPECT_EQ(Store().GetInt("town_upgrade_level_Building"), 1);
    EXPECT_EQ(Events("town_upgrade").size(), 1u);
}

TEST_F(TownScene, TheHighestLevelShowsMaxAndItsButtonDoesNothing) {
    Own(3, 3, 7); // a stored level past the top counts as the top
    Store().SetInt("town_gem_count", 999);
    OpenTown();
    for (B type : kTownUpgradeTypes) {
        EXPECT_EQ(Cost(type), "MAX");
        EXPECT_FALSE(Panel(type).upgradeButton->interactable);
        // Called directly because a tap on the disabled button would not get this far. The upgrade
        // itself has to refuse at the top level, even with gems to spare.
        Aspect(type).Upgrade();
    }
    EXPECT_EQ(GemWallet::GetGemCount(), 999);
    EXPECT_EQ(Store().GetInt("town_upgrade_level_Building"), 3);
    EXPECT_TRUE(Events("town_upgrade").empty());
    // Buying a plot already owned does nothing either.
    Find<PlotOwnershipManager>().BuyPlot();
    // The buy button is hidden from an owner, so the call is made directly; the price must not be
    // taken a second time.
    EXPECT_EQ(GemWallet::GetGemCount(), 999);
    // The stored landscape level 7 is shown with the look of level 3, the highest.
    EXPECT_EQ(Find<PlotRenderer>().ShownEnvironment(), 3);
}

TEST_F(TownScene, ThePlotShowsTheLooksOfItsLevelsAndTheForSaleLotWithoutOwner) {
    struct Case {
        bool owned;
        int building, landscape;
        int shownBuilding, shownEnvironment;
    };
    // An owned plot shows the look with the number of its level. Look 4 is the lot for sale, and
    // the first case has levels 2 and 3 stored to show that they do not matter without an owner.
    const Case cases[] = {
        {false, 2, 3, 4, 4}, {true, 0, 0, 0, 0}, {true, 1, 1, 1, 1}, {true, 3, 3, 3, 3}, {true, 2, 0, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.owned << " " << c.building << "/" << c.landscape);
        Own(c.building, 0, c.landscape);
        if (!c.owned)
            Store().SetString("town_owns_plot", "False");
        OpenTown();
        PlotRenderer& plot = Find<PlotRenderer>();
        // The building has one object for each look, so the look's number is also the index of the
        // single object that is on.
        EXPECT_EQ(plot.ShownBuilding(), c.shownBuilding);
        EXPECT_EQ(plot.ShownEnvironment(), c.shownEnvironment);
        // Exactly the look's objects are on.
        for (std::size_t i = 0; i < plot.bldObjects.size(); ++i)
            EXPECT_EQ(plot.bldObjects[i]->ActiveSelf(), static_cast<int>(i) == c.shownBuilding) << i;
        // A landscape look is a list of on and off flags over the same objects, so one object can
        // belong to several looks. The list needs a flag for every environment object, since both
        // are read with the same index.
        const auto& flags = plot.environmentList[static_cast<std::size_t>(c.shownEnvironment)].states;
        for (std::size_t i = 0; i < plot.envObjects.size(); ++i)
            EXPECT_EQ(plot.envObjects[i]->ActiveSelf(), flags[i]) << i;
        // Leaves the town so that the next case opens it afresh and draws the plot from the newly
        // stored levels.
        engine::World::Get().LoadScene("Main");
        game.StepFrames(2);
    }
}

TEST_F(TownScene, TheHourlyIncomeAddsThePlotAndEveryLevel) {
    struct Case {
        bool owned;
        int building, income, landscape;
        int perHour;
    };
    // The rows with a single level show what each part adds to the plot's 2: a building level 2,
    // an income level 1 and a landscape level 5. Levels add up, so the second income level brings
    // 3 on top of the first 1. Without the plot even the highest levels earn nothing.
    const Case cases[] = {{true, 0, 0, 0, 2},  {true, 1, 0, 0, 4},  {true, 0, 1, 0, 3}, {true, 0, 0, 1, 7},
                          {true, 2, 2, 2, 27}, {true, 3, 3, 3, 56}, {false, 3, 3, 3, 0}};
    OpenTown();
    IncomeManager& income = Find<IncomeManager>();
    for (const Case& c : cases) {
        Own(c.building, c.income, c.landscape);
        if (!c.owned)
            Store().SetString("town_owns_plot", "False");
        // The scene stays open through all cases. The calculation reads the store on each call, so
        // the new levels count without loading the town again.
        EXPECT_EQ(income.CalculateIncomePerHour(), c.perHour) << c.building << c.income << c.landscape;
    }
    // The last case left the plot without an owner. The label changes with this call, not with the
    // write to the store.
    income.UpdateIncome();
    EXPECT_EQ(Find<IncomeDisplay>().incomeText->text, "0/h");
    // The interval is an hour divided by the income, so an income of 0 makes it infinite and no
    // payout ever falls due.
    EXPECT_TRUE(std::isinf(income.GetIncomeInterval()));
}

TEST_F(TownScene, WhileOpenTheTownPaysOneGemPerIntervalOfGameTime) {
    Own(0, 0, 0); // 2 gems an hour: one every 1800 s
    OpenTown();
    engine::Time::SetTargetFrameRate(4); // coarse frames: half an hour of game time in a few thousand
    const int before = GemWallet::GetGemCount();
    // OpenTown has already spent half a second in the town, so this stops shortly before the 1800
    // seconds are full, and the two seconds below carry it past them. The margins are wider than a
    // frame of a quarter second.
    game.StepSeconds(1799.0f);
    EXPECT_EQ(GemWallet::GetGemCount(), before);
    game.StepSeconds(2.0f);
    EXPECT_EQ(GemWallet::GetGemCount(), before + 1);
    EXPECT_EQ(Find<GemDisplay>().gemText->text, std::to_string(before + 1));
}

TEST_F(TownScene, LeavingSavesTheLeavingTimeAndTheCloseButtonGoesBackToTheShop) {
    OpenTown();
    EXPECT_FALSE(Store().HasKey("town_last_played")) << "a first visit";
    engine::UnixClock::SetOverride(kNow + 60);
    // Losing the focus saves the time although the town stays open. The clock was moved on by a
    // minute first, so the stored text shows when it was written.
    engine::WindowEvents::ReportFocus(false);
    EXPECT_EQ(Store().GetString("town_last_played"), LocalText(kNow + 60));
    engine::WindowEvents::ReportFocus(true);

    // Another minute on, so that the time written on leaving cannot be mistaken for the one saved
    // when the focus was lost.
    engine::UnixClock::SetOverride(kNow + 120);
    Tap(*Find<BackButtonListener>().GetComponent<engine::Button>());
    EXPECT_EQ(Events("town_close_clicked").size(), 1u);
    ASSERT_TRUE(game.StepUntil([] { return engine::World::Get().ActiveSceneName() == "Main"; }, 2));
    EXPECT_EQ(Store().GetString("town_last_played"), LocalText(kNow + 120)) << "written when the town went";
}

} // namespace
