// A drawer compartment on real scene objects stepped through time: labels, inserts and refusals, the coin
// heaps, the counting animation, the overlays, the glow and the key.
#include "tests/game/money/DrawerFixture.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace drawertest;
using engine::Color;
using engine::Vector3;

TEST_F(DrawerTest, CompartmentsKnowTheirExactValueAndShowItsLabel) {
    InitializedDrawer();
    struct Case {
        const char* value;
        const char* label;
        bool coin;
    };
    const Case cases[] = {{"1", "$1", false},   {"5", "$5", false},   {"10", "$10", false},
                          {"20", "$20", false}, {"50", "$50", false}, {"0.01", "1c", true},
                          {"0.05", "5c", true}, {"0.1", "10c", true}, {"0.25", "25c", true},
                          {"0.5", "50c", true}};
    // The table follows the drawer's slot order, banknotes before coins, because the index pairs
    // each case with its compartment.
    for (int i = 0; i < CashRegister::SlotCount; ++i) {
        const Case& c = cases[i];
        CashRegisterSlot& slot = *drawer->slots[static_cast<std::size_t>(i)];
        SCOPED_TRACE(c.value);
        EXPECT_EQ(slot.GetValue(), D(c.value));
        // Besides comparing the number, this pins its text, so ten cents has to read "0.1" and not
        // "0.10".
        EXPECT_EQ(slot.GetValue().ToString(), c.value);
        EXPECT_EQ(slot.IsCoin, c.coin);
        EXPECT_EQ(slot.moneyText->text, c.label);
        EXPECT_EQ(slot.moneyTextRewarded->text, c.label);
        // Coin compartments are on layer 8 and banknote compartments on layer 9.
        EXPECT_EQ(slot.GetSceneObject().Layer(), c.coin ? 8 : 9);
        EXPECT_TRUE(slot.GetSceneObject().CompareTag("CashRegisterSlot"));
    }
}

TEST_F(DrawerTest, APieceOfTheRightValueIsLaidInAndAnyOtherIsRefusedWithTheCrossMark) {
    InitializedDrawer();
    int inserted = 0, mistakes = 0;
    Slot("0.1").onMoneyInsert.AddListener([&](Money&, InsertMoneyReason) { ++inserted; });
    Slot("10").madeMistakeWhileInsertion.AddListener([&] { ++mistakes; });

    Money& dime = Piece("0.1");
    EXPECT_TRUE(Slot("0.1").InsertMoney(dime, InsertMoneyReason::take_from_customer));
    // A coin compartment is set up with five pieces, so one more makes six.
    EXPECT_EQ(Slot("0.1").moneyCount, 6);
    EXPECT_EQ(Slot("0.1").countText->text, "6");
    EXPECT_EQ(inserted, 1);

    Money& five = Piece("5");
    // Kept to show that a refusal leaves the piece exactly where it was lying.
    const Vector3 lying = five.GetTransform().Position();
    EXPECT_FALSE(Slot("10").InsertMoney(five, InsertMoneyReason::take_from_customer));
    EXPECT_EQ(mistakes, 1);
    EXPECT_EQ(Events("insert_incorrect_slot"), 1);
    // The refused five is counted nowhere: neither in the compartment it was dropped on nor in the
    // one for its value.
    EXPECT_EQ(Slot("10").moneyCount, 1);
    EXPECT_EQ(Slot("5").moneyCount, 1);
    EXPECT_EQ(five.GetTransform().Position(), lying);
    engine::SceneObject& mark = Slot("10").crossmark->GetSceneObject();
    EXPECT_TRUE(mark.ActiveSelf());
    // The mark is fully opaque at 0.1 s, still active at 1.3 s and switched off by 1.6 s.
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(Slot("10").crossmark->color.a, 1.0f);
    Seconds(1.2f);
    EXPECT_TRUE(mark.ActiveSelf());
    Seconds(0.3f);
    EXPECT_FALSE(mark.ActiveSelf());

    // The banknote put in settles flat in its compartment.
    Money& ten = Piece("10");
    // Turned by 35 degrees beforehand, so that lying straight at the end shows the insert
    // corrected the rotation.
    ten.GetTransform().SetEulerAngles({0, 35, 0});
    ASSERT_TRUE(Slot("10").InsertMoney(ten, InsertMoneyReason::take_from_customer));
    Seconds(0.3f);
    EXPECT_TRUE(ten.GetTransform().IsChildOf(Slot("10").GetTransform()));
    const Vector3 local = ten.GetTransform().LocalPosition();
    EXPECT_NEAR(local.y, CashRegisterSlot::InsertedBanknotePosition.y, 1e-5f);
    EXPECT_NEAR(local.z, CashRegisterSlot::InsertedBanknotePosition.z, 1e-5f);
    EXPECT_NEAR(
        engine::Quaternion::Angle(ten.GetTransform().Rotation(), Slot("10").GetTransform().Rotation()), 0,
        0.01f);
}

TEST_F(DrawerTest, CoinsPileUpInTwoHeapsThatGrowInTurn) {
    // A compartment with no decoration, so the heaps start with the inserted coins.
    InitializedDrawer();
    CashRegisterSlot& quarters = Slot("0.25");
    std::vector<engine::Ref<Money>> stack = quarters.MoneyStack();
    // Six pieces lie here before the first insert; the four added below bring the stack to ten.
    ASSERT_EQ(stack.size(), 6u);
    // Decoration laid at set-up starts from the compartment's origin: left heap, right heap, then above.
    const Vector3 origin = quarters.GetTransform().Position();
    const Vector3 first = stack[0]->GetTransform().Position() - origin;
    const Vector3 second = stack[1]->GetTransform().Position() - origin;
    // The left heap is centred on x = -0.02 and the right one on 0.02, each coin up to 0.005 to
    // either side.
    EXPECT_TRUE(first.x >= -0.025f && first.x <= -0.015f && first.z >= -0.036f && first.z <= 0) << first.x;
    EXPECT_TRUE(second.x >= 0.015f && second.x <= 0.025f && second.z >= -0.02f && second.z <= 0) << second.x;
    EXPECT_NEAR(first.y, -0.01f, 1e-5f);

    // Every later coin, inserted where the finger dropped it, lands a step above the coin two before it.
    for (int i = 0; i < 4; ++i) {
        Money& coin = Piece("0.25");
        ASSERT_TRUE(quarters.InsertMoney(coin, InsertMoneyReason::take_from_customer));
        // The coin needs time to land before its position means anything. The stack is then
        // fetched again, since the vector held here does not grow by itself.
        Seconds(0.3f);
        stack = quarters.MoneyStack();
    }
    // Heaps alternate, so coin 2 lies on coin 0 and coin 3 on coin 1. Comparing neighbours would
    // measure the distance between the heaps instead of the height of a step.
    for (std::size_t k = 2; k < stack.size(); ++k) {
        SCOPED_TRACE(k);
        const Vector3 step = stack[k]->GetTransform().Position() - stack[k - 2]->GetTransform().Position();
        // Sideways and in height a step may stray by 0.005; the extra 0.0001 allows for rounding.
        // Depth must not change within a heap.
        EXPECT_LE(std::fabs(step.x), 0.0051f);
        EXPECT_NEAR(step.y, 0.01f, 0.0051f);
        EXPECT_NEAR(step.z, 0, 1e-5f);
    }
    EXPECT_EQ(stack.size(), 10u);
    EXPECT_TRUE(stack[9]->GetTransform().IsChildOf(quarters.GetTransform()));
}

TEST_F(DrawerTest, ACountChangeRunsTheNumberThroughTenStepsAfterAShortWait) {
    struct Case {
        int start;
        int change;
        bool emptyAfter;
    };
    const Case cases[] = {{6, -4, false}, {6, -6, true}, {0, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " by " + std::to_string(c.change));
        // Only the first compartment varies; the others get the same counts in each case.
        InitializedDrawer({c.start, 1, 1, 1, 1, 5, 5, 5, 5, 5});
        CashRegisterSlot& ones = Slot("1");
        const int target = c.start + c.change;
        ones.IncreaseCount(c.change);
        // The count itself changes at once and only the display lags behind. Going from 6 by -4,
        // moneyCount is already 2 while the label still reads 6, and the empty overlay also waits
        // for the animation.
        EXPECT_EQ(ones.moneyCount, target);
        EXPECT_EQ(ones.countText->text, std::to_string(c.start));
        EXPECT_FALSE(ones.noMoneyLayer->ActiveSelf());

        // The animation begins 0.05 s later, holds the old number 0.15 s, then runs ten steps, one a frame.
        int waited = 0;
        while (!ones.IsCountAnimating() && waited < 10) {
            Frames(1);
            ++waited;
        }
        // At 60 frames a second 0.05 s is three frames; one frame either way is accepted.
        EXPECT_GE(waited, 2);
        EXPECT_LE(waited, 4);
        std::vector<int> shown;
        // The cap of 60 keeps an animation that never ends from hanging the test.
        while (ones.IsCountAnimating() && shown.size() < 60) {
            shown.push_back(std::stoi(ones.countText->text));
            Frames(1);
        }
        // At 60 frames a second the 0.15 s hold is nine frames, and ten steps make nineteen,
        // within the 18 to 21 allowed.
        EXPECT_GE(shown.size(), 18u);
        EXPECT_LE(shown.size(), 21u);
        // One fewer than the nine frames of the hold, which leaves room for rounding.
        for (std::size_t i = 0; i < 8; ++i)
            EXPECT_EQ(shown[i], c.start) << i;
        // The number may repeat from frame to frame but must not turn back, whichever way it runs.
        for (std::size_t i = 1; i < shown.size(); ++i)
            EXPECT_TRUE(c.change < 0 ? shown[i] <= shown[i - 1] : shown[i] >= shown[i - 1]) << i;
        EXPECT_EQ(ones.countText->text, std::to_string(target));
        EXPECT_EQ(ones.noMoneyLayer->ActiveSelf(), c.emptyAfter);
        EXPECT_EQ(ones.countBg->material.color,
                  (c.emptyAfter ? ones.bgPassiveSprite : ones.bgActiveSprite).color);
        EXPECT_FALSE(ones.IsCountAnimating());
        // Each case builds its drawer in a fresh world. This has to come last, because the
        // compartment used above belongs to the old one.
        engine::World::Reset();
    }
}

TEST_F(DrawerTest, TheOverlaysFollowTheCountAndTheRefillOffer) {
    InitializedDrawer();
    CashRegisterSlot& slot = Slot("20");
    struct Case {
        int count;
        bool offersRefill;
        bool empty;
        bool video;
    };
    // A count of zero or below is empty. The refill offer then replaces the empty overlay with the
    // video one, so the two never show together; with money left, the offer shows neither.
    const Case cases[] = {{3, false, false, false},
                          {0, false, true, false},
                          {-1, false, true, false},
                          {0, true, false, true},
                          {2, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + (c.offersRefill ? " with refill" : ""));
        // The fields are set directly, so the screen has to be updated by hand.
        slot.moneyCount = c.count;
        slot.willShowRewarded = c.offersRefill;
        slot.UpdateScreen();
        EXPECT_EQ(slot.countText->text, std::to_string(c.count));
        EXPECT_EQ(slot.noMoneyLayer->ActiveSelf(), c.empty);
        EXPECT_EQ(slot.videoLayer->GetSceneObject().ActiveSelf(), c.video);
        const bool hasMoney = c.count > 0;
        EXPECT_EQ(slot.countBg->material.color,
                  (hasMoney ? slot.bgActiveSprite : slot.bgPassiveSprite).color);
        EXPECT_EQ(slot.HasMoney(), hasMoney);
    }

    // A refill: both overlays go, the count becomes 20 and is counted up from 0.
    slot.RewardedSucceed();
    // The last case left 2 in the compartment, yet the result is 20 and not 22: a refill sets the
    // count and does not add to it.
    EXPECT_EQ(slot.moneyCount, 20);
    EXPECT_FALSE(slot.videoLayer->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(slot.noMoneyLayer->ActiveSelf());
    EXPECT_EQ(slot.countText->text, "0");
    // Long enough for the wait, the hold and the ten steps of the count.
    Seconds(0.5f);
    EXPECT_EQ(slot.countText->text, "20");

    // Pressing an empty compartment with neither key nor refill offer does nothing.
    int requests = 0;
    Slot("5").onRewardedRequest.AddListener([&](CashRegisterSlot&) { ++requests; });
    Slot("5").moneyCount = 0;
    Slot("5").ClickOnSlot();
    EXPECT_EQ(requests, 0);
}

TEST_F(DrawerTest, AnInsertedPieceMakesTheCompartmentGlowGreenAndSettleBack) {
    InitializedDrawer();
    CashRegisterSlot& slot = Slot("1");
    engine::MeshRenderer& glow = *slot.background;
    // Read before the first insert, while the compartment is not yet glowing.
    const Color rest = glow.material.emission;
    ASSERT_TRUE(slot.InsertMoney(Piece("1"), InsertMoneyReason::take_from_customer));
    // Near the height of the glow: the emission is strongly green and the background half visible.
    // At rest its alpha is 0.
    Seconds(0.14f);
    EXPECT_GT(glow.material.emission.g, 0.7f);
    EXPECT_FLOAT_EQ(glow.material.color.a, 0.5f);
    // A second piece while glowing starts again from the resting colour, not from green.
    ASSERT_TRUE(slot.InsertMoney(Piece("1"), InsertMoneyReason::take_from_customer));
    Seconds(0.4f);
    EXPECT_FALSE(slot.IsGlowing());
    EXPECT_EQ(glow.material.emission, rest);
    EXPECT_FLOAT_EQ(glow.material.color.a, 0.0f);
}

TEST_F(DrawerTest, ReleasingATakenPieceCountsOneLessAndTellsTheDrawer) {
    CashRegister& cash = InitializedDrawer();
    Counter released;
    cash.onMoneyReleased.AddListener([&] { released(); });
    CashRegisterSlot& slot = Slot("0.5");
    Money& piece = slot.SpawnMoney();
    EXPECT_EQ(piece.value, D("0.5"));
    EXPECT_TRUE(piece.GetTransform().IsChildOf(slot.GetTransform()));
    // Spawning a piece does not lower the count; only releasing it does.
    EXPECT_EQ(slot.moneyCount, 5);
    // Later lowers the count to 4 but leaves the label at 5. The next release redraws at once, so
    // the label jumps from 5 to 3 and catches up with both.
    slot.MoneyReleasedForRefund(CountRedraw::Later);
    EXPECT_EQ(slot.moneyCount, 4);
    EXPECT_EQ(slot.countText->text, "5");
    slot.MoneyReleasedForRefund(CountRedraw::Now);
    EXPECT_EQ(slot.countText->text, "3");
    // The drawer is told of each release, whether or not the label was redrawn.
    EXPECT_EQ(released.count, 2);

    slot.HighlightExchange(true);
    EXPECT_TRUE(slot.exchangeHighlighter->ActiveSelf());
    slot.HighlightExchange(false);
    EXPECT_FALSE(slot.exchangeHighlighter->ActiveSelf());
}
