// The level-end panels on their own, stepped through time: the category bar's fill and percentage, the
// end-of-day lose-it delay in real time, the close reported once, the tip-box slots, the unlock puffs and
// the money flight.
#include "BuildInfo.h"
#include "game/config/CategoryConfig.h"
#include "game/modes/TipboxBonusLabel.h"
#include "game/modes/TipboxBonusPanel.h"
#include "game/money/UIMoneyPool.h"
#include "game/progression/EndOfDayPanel.h"
#include "game/progression/SuccessPanel.h"
#include "game/progression/SuccessProgressBar.h"
#include "game/progression/UnlockEffects.h"
#include "game/services/AdsAPI.h"
#include "game/services/Localiser.h"
#include "platform/base/KeyValueStore.h"
#include "platform/base/RemoteConfigStore.h"
#include "platform/base/TextResources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/ParticleBurst.h"
#include "platform/services/AdManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiRect.h"
#include "tests/platform/engine/WorldFixture.h"

#include <gtest/gtest.h>

using engine::Decimal;
using engine::SceneObject;

namespace {

// Gives each test a bare canvas to build a panel on by hand, without the level scene. The store,
// remote values, ads, texts and clock are global, so they are brought to a known state before each
// test.
class LevelEndPanelsTest : public enginetest::WorldTest {
protected:
    LevelEndPanelsTest() {
        engine::KeyValueStore::OpenInMemory();
        engine::RemoteConfigStore::Instance().Clear();
        engine::AdManager::Reset();
        AdsAPI::ResetState();
        // The ads wrapper is set up before the ad manager is initialised, because the manager
        // reports that it is ready on a later frame and the wrapper has to be there to hear it.
        AdsAPI::Init();
        engine::AdManager::Instance().Initialize({"rewarded"}, {"banner"}, {"interstitial"});
        // The assets folder is set before the localiser, which needs it to find its texts.
        engine::TextResources::SetRoot(engine::build::kAssetsDirectory);
        Localiser::Init(engine::SystemLanguage::English);
        engine::Time::Reset();
        SceneObject& canvas = engine::CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        _canvas = &canvas.GetTransform();
    }
    ~LevelEndPanelsTest() override {
        // The time scale is global and one test stops it. Restoring it here, and not just in that
        // test, keeps the clock running for the next one even when an ASSERT has ended the test
        // early.
        engine::Time::SetTimeScale(1);
        AdsAPI::ResetState();
        engine::RemoteConfigStore::Instance().Clear();
    }

    // Without a parent the element goes straight under the canvas.
    SceneObject& Element(const char* name, engine::Transform* parent = nullptr) {
        SceneObject& object = engine::CreateObject(name, parent ? parent : _canvas);
        object.AddComponent<engine::UiRect>();
        return object;
    }
    engine::Label& NewLabel(engine::Transform& parent) {
        return Element("Label", &parent).AddComponent<engine::Label>();
    }
    engine::Button& NewButton(engine::Transform& parent) {
        SceneObject& object = Element("Button", &parent);
        object.AddComponent<engine::Image>();
        return object.AddComponent<engine::Button>();
    }

    // The canvas belongs to the world; this is just the place where new elements are hung.
    engine::Transform* _canvas = nullptr;
};

// One sale count within a category's range, with the fractions and labels the bar should start
// from and end on.
struct BarCase {
    const char* name;
    int count, rangeStart, rangeEnd;
    float start, target;
    const char* firstLabel;
    const char* lastLabel;
};

} // namespace

TEST_F(LevelEndPanelsTest, TheCategoryBarFillsFromThePreviousSaleToThisOneAndCountsUp) {
    // The bar starts where the previous sale left it: sale 25 of 0 to 50 goes from 24/50 to 25/50.
    // For the first sale of 3 to 7 the previous one would be at -1/4, which is held at 0. A range
    // of 7 to 7 has no width to divide by and counts as full.
    const BarCase cases[] = {
        {"halfway", 25, 0, 50, 24.0f / 50, 25.0f / 50, "48%", "50%"},
        {"98 percent stops at 98", 49, 0, 50, 48.0f / 50, 49.0f / 50, "96%", "98%"},
        {"the unlocking sale reads 100", 50, 0, 50, 49.0f / 50, 1, "98%", "100%"},
        {"first sale of a range", 3, 3, 7, 0, 0, "0%", "0%"},
        {"a range of zero width is full", 7, 7, 7, 1, 1, "100%", "100%"},
    };
    for (const BarCase& c : cases) {
        SceneObject& object = Element("Bar");
        auto& bar = object.AddComponent<SuccessProgressBar>();
        bar.fillImage = Element("Fill", &object.GetTransform()).AddComponent<engine::Image>();
        bar.backgroundImage = Element("Back", &object.GetTransform()).AddComponent<engine::Image>();
        bar.percentText = NewLabel(object.GetTransform());
        // One frame lets the new components start before data is put into them.
        world().StepFrames(1);

        bar.SetData(c.count, CategoryConfig{c.rangeStart, c.rangeEnd, "plants", ""});
        EXPECT_FLOAT_EQ(bar.StartFraction(), c.start) << c.name;
        EXPECT_FLOAT_EQ(bar.TargetFraction(), c.target) << c.name;
        // The fill stands at the old fraction as soon as the data is set, and moves after its
        // delay. Without this check a bar that jumped straight to the target would pass the ones
        // at the end.
        EXPECT_FLOAT_EQ(bar.fillImage->fillAmount, c.start) << c.name;
        EXPECT_EQ(bar.percentText->text, c.firstLabel) << c.name;
        EXPECT_TRUE(bar.fillImage->sprite.texture) << c.name << ": the category's picture";
        // The last 1.2 s are slack, so the label has finished counting as well as the fill.
        world().StepSeconds(SuccessProgressBar::FillDelay + SuccessProgressBar::FillDuration + 1.2f);
        EXPECT_NEAR(bar.fillImage->fillAmount, c.target, 1e-4) << c.name;
        EXPECT_EQ(bar.percentText->text, c.lastLabel) << c.name;
        engine::Destroy(object);
        // The destroyed bar is gone after this frame, so the next case begins with a clean canvas.
        world().StepFrames(1);
    }
}

TEST_F(LevelEndPanelsTest, TheLevelCompletePanelShowsItsAmountsAndClosesOnceAfterItsPause) {
    // Runs the whole sequence twice, without a pause before the collect button and with one of 2
    // s, since the close has to behave the same in both.
    for (const char* delay : {"0", "2"}) {
        // Has to be set before Show, which is where the delay takes effect.
        engine::RemoteConfigStore::Instance().Set("level_complete_claim_delay", delay);
        SceneObject& object = Element("SuccessPanel");
        auto& group = object.AddComponent<engine::CanvasGroup>();
        auto& panel = object.AddComponent<SuccessPanel>();
        engine::Transform& t = object.GetTransform();
        panel.fadeGroup = group;
        panel.Revenue = NewLabel(t);
        panel.TotalAmount = NewLabel(t);
        panel.rewardedTitle = NewLabel(t);
        panel.rewardedText = NewLabel(t);
        panel.titleBonus = NewLabel(t);
        panel.Title = NewLabel(t);
        panel.collectButton = NewButton(t);
        panel.rewardedButton = NewButton(t);
        // The panel starts hidden, so Show itself has to switch it on.
        object.SetActive(false);

        int closed = 0, rewarded = 0;
        // Income 12.50, total 100 before that income, video factor 3 and career bonus 10. The
        // reward offered is 12.50 × 3 = 37.50, and the total still reads 100.00, since the income
        // is added after the collect.
        panel.Show(
            Decimal::Parse("12.50"), Decimal::Parse("100"), 5, std::nullopt, 3, 10, [&] { ++rewarded; },
            [&] { ++closed; });
        EXPECT_EQ(panel.Revenue->text, "<sprite=0> 12.50");
        EXPECT_EQ(panel.rewardedText->text, "<sprite=0> 37.50");
        EXPECT_EQ(panel.rewardedTitle->text, "<sprite=0>    X3");
        EXPECT_EQ(panel.TotalAmount->text, "100.00");
        EXPECT_EQ(panel.titleBonus->text, "Career bonus +10% included");
        // The collect button shows at once without a delay, after it with one.
        EXPECT_EQ(panel.collectButton->GetSceneObject().ActiveInHierarchy(), std::string(delay) == "0")
            << delay;
        // Just past the longer delay of 2 s, so the button has to be there in both rounds.
        world().StepSeconds(2.1f);
        ASSERT_TRUE(panel.collectButton->GetSceneObject().ActiveInHierarchy()) << delay;

        // Called directly, twice in a row, like a fast double tap: the handler has to guard itself
        // and not lean on the button being disabled.
        panel.HandleCollectTapped();
        panel.HandleCollectTapped();
        EXPECT_FALSE(panel.collectButton->interactable);
        EXPECT_FALSE(panel.rewardedButton->interactable);
        // Once the income is collected the video offer is over as well, so this starts nothing and
        // the rewarded count stays 0.
        panel.HandleRewardedTapped();
        world().StepSeconds(SuccessPanel::TotalRiseDelay + 0.05f);
        // 100 plus the plain income of 12.50, not the tripled one.
        EXPECT_EQ(panel.TotalAmount->text, "112.50");
        // The total has risen but the panel is still in its pause: the close is reported after
        // CloseDelay and not with the tap.
        EXPECT_EQ(closed, 0);
        world().StepSeconds(SuccessPanel::CloseDelay + SuccessPanel::FadeOutDuration + 0.1f);
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(rewarded, 0);
        EXPECT_FALSE(object.ActiveInHierarchy());
        // A late video success changes nothing either.
        panel.OnRewardedSucceed();
        world().StepSeconds(3);
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(rewarded, 0);
        engine::Destroy(object);
        world().StepFrames(1);
    }
}

TEST_F(LevelEndPanelsTest, AWatchedVideoMultipliesTheIncomeBeforeTheClose) {
    SceneObject& object = Element("SuccessPanel");
    auto& panel = object.AddComponent<SuccessPanel>();
    engine::Transform& t = object.GetTransform();
    // The labels and parts this test does not look at are left unset, and the panel has to work
    // without them.
    panel.fadeGroup = object.AddComponent<engine::CanvasGroup>();
    panel.TotalAmount = NewLabel(t);
    panel.collectButton = NewButton(t);
    panel.rewardedButton = NewButton(t);
    SceneObject& poolObject = Element("Pool");
    panel.uiMoneyPool = poolObject.AddComponent<UIMoneyPool>();
    std::vector<std::string> calls;
    panel.Show(
        Decimal::Parse("12.50"), Decimal::Parse("100"), 5, std::nullopt, 3, 0,
        [&] { calls.push_back("rewarded"); }, [&] { calls.push_back("closed"); });
    world().StepFrames(2); // the ad manager reports that it is ready
    panel.HandleRewardedTapped();
    // Has to hold before going on: without a pending video the steps below would be waiting for
    // nothing.
    ASSERT_TRUE(AdsAPI::IsRewardedVideoPending());
    // Without a presenter the stand-in finishes the video on a later frame, watched.
    world().StepFrames(3);
    // 12.5 × 3. The tripled income replaces the plain one, so the total below goes from 100 to
    // 137.50 and not to 150.
    EXPECT_EQ(panel.CurrentRevenue(), Decimal::Parse("37.5"));
    EXPECT_FALSE(panel.collectButton->interactable);
    world().StepSeconds(SuccessPanel::TotalRiseDelay + 0.05f);
    EXPECT_EQ(panel.TotalAmount->text, "137.50");
    world().StepSeconds(SuccessPanel::CloseDelay + 0.1f);
    // The order matters here: the reward is reported when the video has been watched, the close
    // after the pause that follows.
    EXPECT_EQ(calls, (std::vector<std::string>{"rewarded", "closed"}));
}

TEST_F(LevelEndPanelsTest, LoseItAnswersOnlyAfterTheDelayInRealTimeAndTheFirstCloseWins) {
    SceneObject& object = Element("EndOfDayPanel");
    auto& panel = object.AddComponent<EndOfDayPanel>();
    engine::Transform& t = object.GetTransform();
    panel.fadeGroup = object.AddComponent<engine::CanvasGroup>();
    panel.DayTitle = NewLabel(t);
    panel.TotalRevenue = NewLabel(t);
    panel.rewardedText = NewLabel(t);
    panel.bonusText = NewLabel(t);
    panel.loseItText = NewLabel(t);
    panel.rewardedButton = NewButton(t);
    panel.loseItButton = NewButton(t);
    panel.uiMoneyPool = Element("Pool").AddComponent<UIMoneyPool>();
    std::vector<std::string> calls;
    // The arguments begin with the tip box bonus in percent and then the day, here 7 and 1. The
    // reward of 8.394 is shown cut to two decimals, as 8.39.
    panel.Render(
        7, 1, Decimal::Parse("22.38"), Decimal::Parse("8.394"), [&] { calls.push_back("rewarded"); },
        [&] { calls.push_back("closed"); });
    EXPECT_EQ(panel.DayTitle->text, "Day 1 done!");
    EXPECT_EQ(panel.bonusText->text, "Tip box bonus: +7%");
    EXPECT_EQ(panel.rewardedText->text, "<sprite=0> 8.39");
    EXPECT_EQ(panel.loseItText->text, "");

    // The game is paused: game time stands still, the delay still runs out in real time.
    engine::Time::SetTimeScale(0);
    world().StepFrames(60); // one real second of the two
    // Too early, and the tap is dropped, not kept for later: when the delay has run out, the panel
    // still has not closed.
    panel.HandleLoseItTapped();
    EXPECT_FALSE(panel.IsLoseItReady());
    EXPECT_TRUE(calls.empty());
    // 60 and 70 frames at 60 a second come to about 2.17 s, just past the delay of 2 s.
    world().StepFrames(70);
    EXPECT_TRUE(panel.IsLoseItReady());
    EXPECT_EQ(panel.loseItText->text, "No, thanks");
    engine::Time::SetTimeScale(1);

    // The video is watched, and lose it is tapped during the closing pause: one close, no second.
    panel.HandleRewardedTapped();
    world().StepFrames(3);
    // The reward is in but the close is still pending, which is the gap the next tap aims at.
    ASSERT_EQ(calls, (std::vector<std::string>{"rewarded"}));
    panel.HandleLoseItTapped();
    // The extra second beyond the two delays gives a second close time to appear, if the tap had
    // caused one.
    world().StepSeconds(EndOfDayPanel::TotalRiseDelay + EndOfDayPanel::CloseDelay + 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"rewarded", "closed"}));
    EXPECT_FALSE(object.ActiveInHierarchy());
}

TEST_F(LevelEndPanelsTest, TheTipBoxSlotsShowTheStoreLevelsUpToTheNewStore) {
    SceneObject& object = Element("TipBox");
    auto& panel = object.AddComponent<TipboxBonusPanel>();
    // The slots are built by hand in order, as their place in the list decides which level they
    // stand for.
    for (int i = 0; i < TipboxBonusPanel::SlotCount; ++i) {
        SceneObject& slotObject = Element("Slot", &object.GetTransform());
        auto& slot = slotObject.AddComponent<TipboxBonusLabel>();
        slot.levelText = NewLabel(slotObject.GetTransform());
        slot.bonusText = NewLabel(slotObject.GetTransform());
        slot.indexBg = slotObject.AddComponent<engine::Image>();
        panel.labels.emplace_back(slot);
    }
    const std::vector<int> bonuses = {5, 7, 10, 12, 15, 17, 20, 22, 25, 25, 27};
    int closes = 0;
    // The store is at level 1 of 10, so the first slot is the active one and nothing in between
    // has to be hidden.
    panel.Show(bonuses, 1, 1, 10, false, [&] { ++closes; });
    for (int i = 0; i < TipboxBonusPanel::SlotCount; ++i) {
        TipboxBonusLabel& slot = *panel.labels[static_cast<std::size_t>(i)];
        EXPECT_TRUE(slot.GetSceneObject().ActiveInHierarchy()) << i;
        EXPECT_EQ(slot.levelText->text, std::to_string(i + 1));
        // Each level's slot shows the bonus that level gives the tips.
        if (i < 9) {
            // Slot i stands for level i + 1 and reads entry i + 1 of the list: slot 0 shows
            // bonuses[1], 7%, and slot 8 shows bonuses[9], 25%. The entry at 0 is not shown, and
            // the tenth slot has a text of its own instead of a bonus.
            EXPECT_EQ(slot.bonusText->text,
                      "+" + std::to_string(bonuses[static_cast<std::size_t>(i + 1)]) + "% tips ");
        }
        EXPECT_EQ(slot.IsActiveSlot(), i == 0) << i;
    }
    EXPECT_EQ(panel.labels[9]->bonusText->text, "New store");
    EXPECT_TRUE(engine::tween::IsTweening(panel.labels[0]->GetSceneObject())) << "the reached level pops";
    EXPECT_FALSE(engine::tween::IsTweening(panel.labels[1]->GetSceneObject()));

    // A short store in the last shop: the levels in between stay hidden; a short list reads its last entry.
    panel.Show({5, 7}, 1, 3, 4, true, [&] { ++closes; });
    // Levels 1 to 3 take the first three slots, and the step to the new store takes the last slot
    // instead of the fourth.
    const bool shown[] = {true, true, true, false, false, false, false, false, false, true};
    for (int i = 0; i < TipboxBonusPanel::SlotCount; ++i)
        EXPECT_EQ(panel.labels[static_cast<std::size_t>(i)]->GetSceneObject().ActiveInHierarchy(), shown[i])
            << i;
    // Slot 2 would read entry 3, but the list ends at entry 1, so it shows that last one, 7%.
    EXPECT_EQ(panel.labels[2]->bonusText->text, "+7% tips ");
    // In the last shop no new store follows, so the final slot changes its text and is still
    // shown.
    EXPECT_EQ(panel.labels[9]->bonusText->text, "Coming soon");
    EXPECT_TRUE(panel.labels[2]->IsActiveSlot());
    EXPECT_FALSE(panel.labels[9]->IsActiveSlot());
    // The first tap closes and the second finds the panel done, so the count is 1 over both calls
    // of Show.
    panel.HandleOKTapped();
    panel.HandleOKTapped();
    EXPECT_EQ(closes, 1);
}

TEST_F(LevelEndPanelsTest, FivePuffsOnTwoPositionsGoOneTwoOneTwoOne) {
    SceneObject& object = engine::CreateObject("UnlockEffects");
    auto& effects = object.AddComponent<UnlockEffects>();
    for (int i = 0; i < 5; ++i) {
        SceneObject& puff = engine::CreateObject("Puff", &object.GetTransform());
        effects.puffs.emplace_back(puff.AddComponent<engine::ParticleBurst>());
        // The puffs start switched off, so being active later proves that Animate has started
        // them.
        puff.SetActive(false);
    }
    const std::vector<engine::Vector3> positions = {{1, 2, 3}, {-4, 5, 6}};
    effects.Animate(positions);
    for (int i = 0; i < 5; ++i) {
        // The positions are used in turn: puffs 0, 2 and 4 go to the first, puffs 1 and 3 to the
        // second. No puff is left over when there are fewer positions than puffs.
        const engine::Vector3 at = positions[static_cast<std::size_t>(i % 2)];
        engine::ParticleBurst& puff = *effects.puffs[static_cast<std::size_t>(i)];
        const engine::Vector3 p = puff.GetTransform().Position();
        EXPECT_TRUE(puff.GetSceneObject().ActiveInHierarchy());
        // Just x is scattered, by at most SideJitter to either side, with 1e-4 for rounding. y is
        // exact, and z is moved by a fixed amount towards the camera, which lies on the side of
        // smaller z.
        EXPECT_NEAR(p.x, at.x, UnlockEffects::SideJitter + 1e-4) << i;
        EXPECT_FLOAT_EQ(p.y, at.y) << i;
        EXPECT_FLOAT_EQ(p.z, at.z - UnlockEffects::TowardsCamera) << i;
    }
}

TEST_F(LevelEndPanelsTest, AMoneyFlightHidesItsFortyIconsWithinItsLongestFlight) {
    SceneObject& poolObject = Element("Pool");
    auto& pool = poolObject.AddComponent<UIMoneyPool>();
    // The pool makes its icons by calling this with the parent they should hang under, so the test
    // can hand it plain images instead of the real icon.
    pool.moneyIconTemplate = [this](engine::Transform& parent) -> SceneObject& {
        SceneObject& icon = Element("Icon", &parent);
        icon.AddComponent<engine::Image>();
        return icon;
    };
    SceneObject& target = Element("Target");
    pool.moneyTarget = target.GetComponent<engine::UiRect>();
    // One frame for the pool to start, after the template and the target have been set.
    world().StepFrames(1);
    // The second flight shows that the icons are used again: the list has to stay at IconCount and
    // not grow to twice that.
    for (int flight = 0; flight < 2; ++flight) {
        pool.AnimateMoneyIncome({300, 300});
        EXPECT_EQ(pool.moneyList.size(), static_cast<std::size_t>(UIMoneyPool::IconCount));
        EXPECT_EQ(pool.VisibleIconCount(), UIMoneyPool::IconCount);
        world().StepSeconds(0.5f);
        EXPECT_GT(pool.VisibleIconCount(), 0);
        // Together with the 0.5 s above this makes 2.25 + 0.05 s, so even the icon with the
        // longest flight has landed and is hidden.
        world().StepSeconds(UIMoneyPool::MaxFlightSeconds - 0.5f + 0.05f);
        EXPECT_EQ(pool.VisibleIconCount(), 0) << "flight " << flight;
    }
    // Pins the constant itself, since the steps above are worked out from it and would follow a
    // changed value without failing.
    EXPECT_FLOAT_EQ(UIMoneyPool::MaxFlightSeconds, 2.25f);
}
