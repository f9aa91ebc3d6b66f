// Idle income on returning to the town: the time away, the cap, the return screen and collecting it.
#include "game/town/GemAnimator.h"
#include "game/ui/AdPlaceholderPresenter.h"
#include "platform/services/AdManager.h"
#include "tests/game/town/TownFixture.h"

#include <optional>

namespace {

using testing_support::TownFixture;

// Follows the idle income from the saved leaving time to the gem balance. Each test writes levels
// and a leaving time into the store and then opens the town, because the income is worked out for
// the absence that ends there. The calculator's result decides whether the return screen shows,
// and the buttons held by the gem animator pay it out plain or multiplied. A payout may happen
// once per absence, and a video closed early must leave the offer open.
class ReturnIncome : public TownFixture {};

TEST_F(ReturnIncome, TheTimeAwayAtTheCurrentIncomeUpToTheCap) {
    constexpr std::int64_t kMinute = 60, kHour = 3600, kDay = 86400;
    struct Case {
        const char* name;
        bool owned;
        int building, income, landscape;
        std::optional<std::int64_t> secondsAgo; // nothing: no leaving time saved
        int idle;
    };
    // Parts of a gem are dropped: 29 minutes at 2 an hour make 0.97 and pay 0, while 31 minutes
    // make 1.03 and pay 1. The 11 an hour are 2 for the plot, 1 + 3 for two income levels and 5
    // for one landscape level. Two hours at 56 make 112, cut to the cap of 50. A hundred years are
    // 3153600000 seconds, more than a 32-bit int holds, and put the leaving time before 1970.
    const Case cases[] = {
        {"first visit", true, 0, 0, 0, std::nullopt, 0},
        {"29 minutes at 2/h", true, 0, 0, 0, 29 * kMinute, 0},
        {"31 minutes at 2/h", true, 0, 0, 0, 31 * kMinute, 1},
        {"exactly 1 hour at 11/h", true, 0, 2, 1, kHour, 11},
        {"2 hours at 56/h, capped", true, 3, 3, 3, 2 * kHour, 50},
        {"no plot", false, 3, 3, 3, 2 * kHour, 0},
        {"clock set back a day", true, 3, 3, 3, -kDay, 0},
        {"a hundred years away", true, 3, 3, 3, 100 * 365 * kDay, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Own also marks the plot as owned, so the case without a plot has to overwrite that mark
        // afterwards.
        Own(c.building, c.income, c.landscape);
        if (!c.owned)
            Store().SetString("town_owns_plot", "False");
        if (c.secondsAgo)
            LeftSecondsAgo(*c.secondsAgo);
        else
            Store().DeleteKey("town_last_played");
        OpenTown();
        ReturnIncomeCalculator& calculator = Find<ReturnIncomeCalculator>();
        EXPECT_EQ(calculator.GetIdleIncome(), c.idle);
        EXPECT_EQ(calculator.returnScreen->ActiveSelf(), c.idle > 0) << "the screen shows only with gems";
        // Leaving the town writes a new leaving time. The scene must be gone before the next case
        // fills the store, or that write could replace the case's own value.
        engine::World::Get().LoadScene("Main");
        game.StepFrames(2);
    }
}

TEST_F(ReturnIncome, AnUnreadableLeavingTimeEarnsNothing) {
    Own(3, 3, 3);
    // A date in another form than the one FormatUsGeneral writes. The levels are at the top, so
    // the zero cannot come from a lack of income.
    Store().SetString("town_last_played", "01.03.2025 08:00:00");
    OpenTown();
    EXPECT_EQ(Find<ReturnIncomeCalculator>().GetIdleIncome(), 0);
    EXPECT_FALSE(Find<ReturnIncomeCalculator>().returnScreen->ActiveSelf());
}

TEST_F(ReturnIncome, CollectingPlainAddsTheIdleIncomeAndSavesTheLeavingTime) {
    Own(3, 3, 3);
    LeftSecondsAgo(2 * 3600);
    OpenTown();
    auto& display = Find<ReturnIncomeDisplay>();
    EXPECT_EQ(display.defaultIncomeText->text, "    <sprite=0>  50");
    // The offer for a video is the plain income times the built-in multiplier: 50 * 3 = 150.
    EXPECT_EQ(display.multipliedIncomeText->text, "    <sprite=0>  150");
    EXPECT_EQ(display.multiplierText->text, "<sprite=0>\tX3");
    EXPECT_EQ(display.multiplierText->InlineSprite(0).icon, engine::UiIcon::Video);
    EXPECT_EQ(display.defaultIncomeText->InlineSprite(0).icon, engine::UiIcon::Gem);

    Tap(*Find<GemAnimator>().defaultBtn);
    // The 40 gems of a new player plus the 50 collected.
    EXPECT_EQ(GemWallet::GetGemCount(), 90);
    EXPECT_EQ(Events("town_collect_gems"),
              std::vector<std::string>{"isMultipliedOfferAccepted=False gemsBeforeClaim=40 claimedGems=50"});
    EXPECT_FALSE(display.GetSceneObject().ActiveSelf());
    EXPECT_EQ(Store().GetString("town_last_played"),
              engine::CalendarClock::FormatUsGeneral(engine::CalendarClock::ToLocal(kNow)))
        << "a killed program cannot pay this absence again";
    // The gems fly to the balance and are gone again.
    const auto& pool = Find<GemAnimator>().Pool();
    // Checked before the loop below, which would pass without looking at anything if the pool were
    // empty.
    ASSERT_EQ(pool.size(), static_cast<std::size_t>(GemAnimator::PoolSize));
    game.StepSeconds(2.5f);
    for (const auto& gem : pool)
        EXPECT_FALSE(gem->ActiveSelf());
}

TEST_F(ReturnIncome, CollectingWithAVideoMultipliesAndAFailedVideoLeavesTheScreen) {
    Own(3, 3, 3);
    LeftSecondsAgo(2 * 3600);
    OpenTown();
    auto& animator = Find<GemAnimator>();
    auto& presenter = Find<AdPlaceholderPresenter>();
    // Closed before its end: nothing is given and the screen stays.
    Tap(*animator.adBtn);
    ASSERT_TRUE(presenter.screen->ActiveInHierarchy());
    Tap(*presenter.closeButton);
    // Time for the closed video's result to reach the return screen before the balance is read.
    game.StepSeconds(0.5f);
    EXPECT_EQ(GemWallet::GetGemCount(), 40);
    EXPECT_TRUE(Find<ReturnIncomeDisplay>().GetSceneObject().ActiveSelf());
    EXPECT_TRUE(Events("town_collect_gems").empty());

    Tap(*animator.adBtn);
    // One second more than the video's length lets it end by itself, which is what earns the
    // reward: 40 + 150 = 190.
    game.StepSeconds(AdPlaceholderPresenter::RewardedSeconds + 1.0f);
    EXPECT_EQ(GemWallet::GetGemCount(), 190);
    EXPECT_EQ(Events("town_collect_gems"),
              std::vector<std::string>{"isMultipliedOfferAccepted=True gemsBeforeClaim=40 claimedGems=150"});
    EXPECT_FALSE(Find<ReturnIncomeDisplay>().GetSceneObject().ActiveSelf());
    // The plain button no longer pays.
    Find<ReturnIncomeCalculator>().GiveDefault();
    // GiveDefault is called directly because the screen with its button is already hidden, so the
    // calculator itself has to refuse a second payout.
    EXPECT_EQ(GemWallet::GetGemCount(), 190);
}

} // namespace
