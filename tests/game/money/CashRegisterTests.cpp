// The cash drawer on real scene objects: a whole cash sale with its display, change taken back, exchanges,
// the drawer's questions, skins, the video refill, the chest key and the saved counts.
#include "game/level/StoredDrawerHelper.h"
#include "game/services/Localiser.h"
#include "tests/game/money/DrawerFixture.h"

#include <gtest/gtest.h>

using namespace drawertest;
using engine::Color;
using engine::Decimal;

namespace {

// The screen is black while idle or still adding up a payment, green once the payment is complete,
// and yellow while change is owed.
const Color kBlack = Color::Black();
const Color kGreen = CashRegister::PaidColor;
const Color kYellow = CashRegister::ChangeOwedColor;

// Both labels are read through the localiser, so the expected text follows the active language
// instead of fixing one.
std::string Total() {
    return Localiser::Get(LocalisationKey::CASH_REGISTER_DISPLAY_TOTAL);
}
std::string Change() {
    return Localiser::Get(LocalisationKey::CASH_REGISTER_DISPLAY_CHANGE);
}

} // namespace

// Walks one sale through its phases: the payment adds up to 20, the switch to refund shows 20 -
// 12.35 = 7.65, and the pieces moved out bring that to zero. Display() gives label, separator and
// amount joined by bars; "|-|" is the idle screen, seen before the total starts and after the last
// piece of change, and "||" the cleared one.
TEST_F(DrawerTest, TwentyPaidForTwelveThirtyFiveCountsUpThenHandsBackTheChangeToZero) {
    CashRegister& cash = InitializedDrawer();
    cash.SetProductPrice(D("12.35"));
    cash.SetCustomerPayment(D("20"));
    Counter entered, paidBack;
    std::vector<bool> collected;
    cash.onCashEnteredRegister.AddListener([&] { entered(); });
    cash.onAllPaymentCollected.AddListener([&](bool hadMistake) { collected.push_back(hadMistake); });
    cash.onPaidBackAllChange.AddListener([&] { paidBack(); });
    EXPECT_EQ(Display(), "|-|");
    cash.ShowTotalZero();
    EXPECT_EQ(Display(), Total() + "|:|$0.00");

    struct Step {
        const char* piece;
        const char* display;
        Color color;
    };
    const Step payment[] = {{"10", "$10.00", kBlack}, {"5", "$15.00", kBlack}, {"5", "$20.00", kGreen}};
    for (const Step& step : payment) {
        SCOPED_TRACE(step.display);
        Money& money = Piece(step.piece);
        ASSERT_TRUE(Slot(step.piece).InsertMoney(money, InsertMoneyReason::take_from_customer));
        EXPECT_EQ(Display(), Total() + "|:|" + step.display);
        EXPECT_EQ(DisplayColor(), step.color);
    }
    // onCashEnteredRegister fires for each of the three pieces, onAllPaymentCollected only when
    // the 20 is reached. Comparing with a vector of one false checks both the number of calls and
    // the argument.
    EXPECT_EQ(entered.count, 3);
    EXPECT_EQ(collected, std::vector<bool>{false});
    // Dark text over the green screen.
    EXPECT_EQ(cash.moneyText->color, cash.displayTextOnLitColor);

    // The test sets the game state by hand and then tells the drawer. These are separate steps,
    // and it is SwitchToRefundState that brings up the change label and amount.
    state = GameState::RefundChange;
    cash.SwitchToRefundState();
    EXPECT_EQ(Display(), Change() + "|:|$7.65");
    EXPECT_EQ(DisplayColor(), kYellow);
    for (const engine::Ref<Money>& money : cash.AllMoneyInRegister())
        EXPECT_FALSE(money->IsColliderEnabled());

    // The pieces go from large to small: 7.65 - 5 = 2.65, then 1.65, 0.65, 0.15 and 0.05. The
    // final 0.05 is left out of the table because it ends the refund, and the screen then returns
    // to idle instead of showing $0.00.
    const Step change[] = {{"5", "$2.65", kYellow},
                           {"1", "$1.65", kYellow},
                           {"1", "$0.65", kYellow},
                           {"0.5", "$0.15", kYellow},
                           {"0.1", "$0.05", kYellow}};
    for (const Step& step : change) {
        SCOPED_TRACE(step.display);
        cash.MoneyMovedOut(Slot(step.piece).SpawnMoney());
        EXPECT_EQ(Display(), Change() + "|:|" + step.display);
        EXPECT_EQ(DisplayColor(), step.color);
    }
    // Nothing may be reported while 0.05 is still owed; the event belongs to the piece that brings
    // the amount to exactly zero.
    EXPECT_EQ(paidBack.count, 0);
    cash.MoneyMovedOut(Slot("0.05").SpawnMoney());
    EXPECT_EQ(paidBack.count, 1);
    EXPECT_EQ(Display(), "|-|");
    EXPECT_EQ(DisplayColor(), kBlack);
    EXPECT_EQ(cash.moneyText->color, cash.displayTextColor);
    EXPECT_EQ(cash.GetCurrentRequiredChange(), Decimal::Zero());
    cash.ClearCashRegisterDisplay();
    EXPECT_EQ(Display(), "||");
}

// The same 5 is offered twice. The wrong compartment refuses it with the error sound but leaves
// the piece usable, and the slip is remembered: when the right compartment then completes the
// payment, the event carries true.
TEST_F(DrawerTest, AWrongDropIsReportedWithTheCompletedPayment) {
    CashRegister& cash = InitializedDrawer();
    cash.SetCustomerPayment(D("5"));
    std::vector<bool> collected;
    cash.onAllPaymentCollected.AddListener([&](bool hadMistake) { collected.push_back(hadMistake); });
    Money& five = Piece("5");
    EXPECT_FALSE(Slot("10").InsertMoney(five, InsertMoneyReason::take_from_customer));
    EXPECT_EQ(Mixer().LastStarted().clip, audio->error);
    EXPECT_TRUE(Slot("5").InsertMoney(five, InsertMoneyReason::take_from_customer));
    EXPECT_EQ(collected, std::vector<bool>{true});
    EXPECT_TRUE(cash.HadMistake());
}

TEST_F(DrawerTest, ChangeTakenBackRaisesTheAmountOwedWithItsOwnSound) {
    CashRegister& cash = InitializedDrawer();
    cash.SetProductPrice(D("12.35"));
    cash.SetCustomerPayment(D("20"));
    Slot("20").InsertMoney(Piece("20"), InsertMoneyReason::take_from_customer);
    state = GameState::RefundChange;
    cash.SwitchToRefundState();
    cash.MoneyMovedOut(Slot("1").SpawnMoney());
    ASSERT_EQ(Display(), Change() + "|:|$6.65");
    // Attached after the 20 went in, so the counter sees the taken-back pieces alone. They must
    // not be announced as cash entering the register.
    Counter entered;
    cash.onCashEnteredRegister.AddListener([&] { entered(); });

    struct Case {
        const char* piece;
        const char* display;
        // A pointer to member lets the table name a clip field, while the clip itself is read from
        // the fixture's audio object at the check.
        std::shared_ptr<const engine::AudioClip> AudioController::*sound;
    };
    const Case cases[] = {{"1", "$7.65", &AudioController::moneyPlaced},
                          {"0.25", "$7.90", &AudioController::coinPlaced}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.piece);
        // The count is compared as well as the clip, because LastStarted alone would hide a second
        // sound started by the same drop.
        const std::uint64_t before = Mixer().StartedCount();
        ASSERT_TRUE(Slot(c.piece).InsertMoney(Piece(c.piece), InsertMoneyReason::take_back_change));
        EXPECT_EQ(Display(), Change() + "|:|" + c.display);
        EXPECT_EQ(DisplayColor(), kYellow);
        EXPECT_EQ(Mixer().StartedCount(), before + 1);
        EXPECT_EQ(Mixer().LastStarted().clip, audio->*c.sound);
    }
    EXPECT_FLOAT_EQ(Mixer().LastStarted().volume, audio->volume);
    EXPECT_EQ(entered.count, 0);
}

// The input handling's part of an exchange, as it does it: take a piece out of `from`, drop it on `into`,
// and let the source count one piece less when it lets go.
struct ExchangeCase {
    const char* from;
    const char* into;
    int fromCount; // pieces in the source compartment before the piece is taken out
    // A compartment's value with the signed change in its number of pieces. Compartments not
    // listed must keep their count, so an empty list means that nothing moves.
    std::vector<std::pair<const char*, int>> changes;
    bool allowed;
};

TEST_F(DrawerTest, ExchangesBreakAndCombinePiecesWithoutMakingOrLosingMoney) {
    // The value taken out must equal the value put in: a 0.25 gives 2 x 0.1 + 0.05, and a 50 gives
    // 2 x 20 + 10. Four 1s cannot make a 5, so that case is refused.
    const ExchangeCase cases[] = {
        {"5", "1", 1, {{"5", -1}, {"1", 5}}, true},
        {"1", "5", 5, {{"1", -5}, {"5", 1}}, true},
        {"1", "5", 4, {}, false},
        {"0.25", "0.1", 2, {{"0.25", -1}, {"0.1", 2}, {"0.05", 1}}, true},
        {"50", "20", 1, {{"50", -1}, {"20", 2}, {"10", 1}}, true},
        // Three 0.1 cover a 0.25; the 0.05 left over comes back.
        {"0.1", "0.25", 3, {{"0.1", -3}, {"0.25", 1}, {"0.05", 1}}, true},
    };
    for (const ExchangeCase& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " into " + c.into + " from " + std::to_string(c.fromCount));
        // Three pieces go everywhere except the source compartment, whose count comes from the
        // case and decides whether there is enough to combine.
        std::vector<int> counts(CashRegister::SlotCount, 3);
        for (int i = 0; i < CashRegister::SlotCount; ++i)
            if (CashRegister::SlotOrder()[static_cast<std::size_t>(i)] == D(c.from))
                counts[static_cast<std::size_t>(i)] = c.fromCount;
        CashRegister& cash = InitializedDrawer(counts);
        state = GameState::RefundChange;
        // A price of 3 paid with a 5 leaves 2 owed, and an exchange inside the drawer must leave
        // that figure alone.
        cash.SetProductPrice(D("3"));
        cash.SetCustomerPayment(D("5"));
        Slot("5").InsertMoney(Piece("5"), InsertMoneyReason::take_from_customer);
        cash.SwitchToRefundState();
        // Taken after the 5 has gone in, so the differences measured below come from the exchange
        // and not from the payment.
        std::map<std::string, int> before;
        for (const engine::Ref<CashRegisterSlot>& slot : cash.slots)
            before[slot->GetValue().ToString()] = slot->moneyCount;
        int exchanged = 0;
        cash.onExchangeMoney.AddListener([&](CashRegisterSlot& into, Money& from) {
            EXPECT_EQ(&into, &Slot(c.into));
            EXPECT_EQ(from.value, D(c.from));
            ++exchanged;
        });

        // The drop is made even when CanExchange says no; a refused exchange must then raise no
        // event and change no count.
        EXPECT_EQ(cash.CanExchange(D(c.from), D(c.into)), c.allowed);
        Money& piece = Slot(c.from).SpawnMoney();
        Slot(c.into).TriggerExchange(piece);
        // SpawnMoney does not lower the source's count by itself: the refused case spawns a piece
        // and still expects unchanged counts. The release does that, so it is skipped on refusal.
        // Breaking a larger piece asks for the count to be redrawn at once, combining smaller ones
        // for a later redraw.
        if (c.allowed)
            Slot(c.from).MoneyReleasedForRefund(D(c.from) > D(c.into) ? CountRedraw::Now
                                                                      : CountRedraw::Later);
        // Time for a redraw requested as Later to happen before the count labels are compared.
        Seconds(1);

        EXPECT_EQ(exchanged, c.allowed ? 1 : 0);
        EXPECT_EQ(cash.GetCurrentRequiredChange(), D("2"));
        Decimal value;
        for (const engine::Ref<CashRegisterSlot>& slot : cash.slots) {
            const std::string name = slot->GetValue().ToString();
            int expected = before[name];
            for (const auto& [changed, by] : c.changes)
                if (D(changed) == slot->GetValue())
                    expected += by;
            EXPECT_EQ(slot->moneyCount, expected) << name;
            EXPECT_EQ(slot->countText->text, std::to_string(expected)) << name;
            // Sums value times change in count over the drawer. For 0.1 into 0.25 that is -3 x 0.1
            // + 0.25 + 0.05 = 0.
            value += slot->GetValue() * (slot->moneyCount - before[name]);
        }
        EXPECT_EQ(value, Decimal::Zero());
        // Each case needs a fresh drawer. The reset also comes while c and exchanged, which the
        // listener holds by reference, are still alive.
        engine::World::Reset();
    }
}

// The result must be strictly higher than the given value and have at least the requested number
// of pieces; zero means none qualifies. With two 20s and one 50, a 7 finds the 20 for one or two
// pieces but nothing for three. From 0.05 the search passes the empty 0.1, 0.25 and 0.5 and
// reaches 1, so it goes by value and not by slot order.
TEST_F(DrawerTest, NearestHigherMoneyOwnedSkipsCompartmentsWithTooFewPieces) {
    // 1, 5, 10, 20, 50, then the coins.
    CashRegister& cash = InitializedDrawer({4, 0, 0, 2, 1, 0, 3, 0, 0, 0});
    struct Case {
        const char* value;
        int atLeast;
        const char* expected;
    };
    const Case cases[] = {
        {"7", 1, "20"},      {"7", 2, "20"},   {"7", 3, "0"},   {"20", 1, "50"}, {"50", 1, "0"},
        {"0.01", 1, "0.05"}, {"0.05", 1, "1"}, {"0.5", 4, "1"}, {"0.5", 5, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cash.GetNearestHigherMoneyOwned(D(c.value), c.atLeast), D(c.expected))
            << c.value << " at least " << c.atLeast;
    EXPECT_TRUE(cash.HasThatMoney(D("20")));
    EXPECT_FALSE(cash.HasThatMoney(D("10")));
    EXPECT_EQ(cash.GetCurrentMoneyCount(D("0.05")), 3);
    // A value without a compartment counts as zero pieces, and 0.10 finds the 0.1 compartment
    // because values are compared as numbers, not as text.
    EXPECT_EQ(cash.GetCurrentMoneyCount(D("0.07")), 0);
    EXPECT_EQ(cash.GetSlot(D("0.10")), &Slot("0.1"));
}

TEST_F(DrawerTest, AFirstRunStartsFromTheStartingCountsWithDecorationInEveryCompartment) {
    CashRegister& cash = InitializedDrawer();
    ASSERT_EQ(cash.slots.size(), 10u);
    for (int i = 0; i < CashRegister::SlotCount; ++i) {
        const CashRegisterSlot& slot = *cash.slots[static_cast<std::size_t>(i)];
        SCOPED_TRACE(slot.GetValue());
        EXPECT_EQ(slot.GetValue(), CashRegister::SlotOrder()[static_cast<std::size_t>(i)]);
        EXPECT_EQ(slot.moneyCount, kStartingCounts[static_cast<std::size_t>(i)]);
        EXPECT_EQ(slot.countText->text, std::to_string(slot.moneyCount));
        // The size of the stack depends on IsCoin, not on moneyCount. Five banknote compartments
        // with one piece and five coin compartments with six give the 35 pieces expected below.
        EXPECT_EQ(slot.MoneyStack().size(), slot.IsCoin ? 6u : 1u);
        EXPECT_FALSE(slot.willShowRewarded);
    }
    EXPECT_EQ(cash.AllMoneyInRegister().size(), 35u);
    EXPECT_TRUE(cash.skins[0]->ActiveSelf());
    EXPECT_FALSE(cash.skins[1]->ActiveSelf());
    // Nothing is saved before the level ends.
    EXPECT_FALSE(engine::KeyValueStore::Instance().HasKey(CashRegister::IsRegisterMoneySetKey));
}

TEST_F(DrawerTest, SavedCountsComeBackInTheNextLevelsDrawerAndMakeTheTotals) {
    CashRegister& first = InitializedDrawer();
    const std::vector<int> counts = {2, 0, 3, 1, 0, 7, 0, 4, 9, 1};
    // Counts are written straight into the slots, in slot order; SaveMoneyData then stores each
    // under a key ending in its value, so index 8 becomes MoneyInRegister_0.25 with 9.
    for (std::size_t i = 0; i < counts.size(); ++i)
        first.slots[i]->moneyCount = counts[i];
    first.SaveMoneyData();
    EXPECT_EQ(engine::KeyValueStore::Instance().GetInt("MoneyInRegister_0.25"), 9);
    EXPECT_EQ(engine::KeyValueStore::Instance().GetInt("IsRegisterMoneySet"), 1);

    // The next level: a new scene and the store read back from its file.
    engine::World::Reset();
    // Closing and reopening sends the counts through the file, so values held only in memory would
    // be lost here.
    engine::KeyValueStore::Close();
    engine::KeyValueStore::Open(storePath);
    // The starting counts passed in are fives, a number absent from the saved list, so a drawer
    // that ignored the store would fail at each compartment.
    CashRegister& next = InitializedDrawer({5, 5, 5, 5, 5, 5, 5, 5, 5, 5});
    for (std::size_t i = 0; i < counts.size(); ++i)
        EXPECT_EQ(next.slots[i]->moneyCount, counts[i]) << next.slots[i]->GetValue();
    // Banknotes: 2 x 1 + 3 x 10 + 1 x 20 = 52. Coins: 7 x 0.01 + 4 x 0.1 + 9 x 0.25 + 1 x 0.5 =
    // 3.22.
    EXPECT_EQ(CashRegister::GetTotalCash(CashType::Banknote), D("52"));
    EXPECT_EQ(CashRegister::GetTotalCash(CashType::Coin), D("3.22"));
    EXPECT_EQ(CashRegister::GetTotalCash(CashType::All), D("55.22"));

    // An emptied drawer (a new day) stays empty rather than starting over.
    engine::World::Reset();
    StoredDrawerHelper::EmptyCashRegister();
    CashRegister& emptied = InitializedDrawer();
    for (const engine::Ref<CashRegisterSlot>& slot : emptied.slots)
        EXPECT_EQ(slot->moneyCount, 0);
    EXPECT_EQ(CashRegister::GetTotalCash(CashType::All), Decimal::Zero());
}

TEST_F(DrawerTest, SkinsAreClampedAndTheirScreenTakesOverTheDisplay) {
    CashRegister& cash = InitializedDrawer();
    const int last = static_cast<int>(cash.skins.size()) - 1;
    ASSERT_EQ(last, 2);
    // Each pair is the requested index and the one expected to be active: 7 falls back to the last
    // skin, 2, and -3 to the first.
    const int cases[][2] = {{1, 1}, {7, last}, {-3, 0}, {last, last}};
    for (const auto& c : cases) {
        cash.SetSkin(c[0]);
        for (int i = 0; i <= last; ++i)
            EXPECT_EQ(cash.skins[static_cast<std::size_t>(i)]->ActiveSelf(), i == c[1]) << c[0];
        EXPECT_EQ(cash.moneyBackground, cash.screens[static_cast<std::size_t>(c[1])]);
    }
    engine::World::Reset();
    // The choice has to be in the store before the drawer is built, since no SetSkin call follows.
    engine::KeyValueStore::Instance().SetInt(CashRegister::SelectedRegisterKey, 1);
    EXPECT_TRUE(InitializedDrawer().skins[1]->ActiveSelf());
}

TEST_F(DrawerTest, BanknoteCompartmentsFromTheRemoteValueUpOfferAVideoRefillWhenEmpty) {
    engine::RemoteConfigStore::Instance().Set("rewarded_video_on_slots", "20");
    engine::AdManager::Instance().SetMode(engine::AdMode::Always);
    engine::AdManager::Instance().Initialize({"rewarded"}, {}, {});
    AdsAPI::Init();
    Frames(1);
    // The 20, 50 and 0.01 compartments start empty. Only the two banknotes reach the remote value
    // of 20, so they show the video layer in place of the plain empty one, while the 0.01 keeps
    // the empty layer.
    CashRegister& cash = InitializedDrawer({1, 1, 1, 0, 0, 0, 5, 5, 5, 5});
    for (const char* value : {"1", "5", "10", "0.01"})
        EXPECT_FALSE(Slot(value).willShowRewarded) << value;
    for (const char* value : {"20", "50"})
        EXPECT_TRUE(Slot(value).willShowRewarded) << value;
    EXPECT_TRUE(Slot("20").videoLayer->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(Slot("20").noMoneyLayer->ActiveSelf());
    EXPECT_TRUE(Slot("0.01").noMoneyLayer->ActiveSelf());

    state = GameState::RefundChange;
    Slot("20").ClickOnSlot();
    EXPECT_EQ(cash.activeRewardedVideoSlot, &Slot("20"));
    // A second press while the video plays asks for nothing more.
    Slot("50").ClickOnSlot();
    EXPECT_EQ(cash.activeRewardedVideoSlot, &Slot("20"));
    Seconds(1);
    EXPECT_EQ(cash.activeRewardedVideoSlot, nullptr);
    EXPECT_EQ(Slot("20").moneyCount, 20);
    EXPECT_EQ(Slot("20").countText->text, "20");
    EXPECT_FALSE(Slot("20").videoLayer->GetSceneObject().ActiveSelf());
    EXPECT_EQ(Slot("50").moneyCount, 0);

    // No video to show: the compartment stays empty and can ask again later.
    engine::AdManager::Instance().SetMode(engine::AdMode::Never);
    Slot("50").ClickOnSlot();
    Seconds(1);
    EXPECT_EQ(Slot("50").moneyCount, 0);
    EXPECT_EQ(cash.activeRewardedVideoSlot, nullptr);
}

TEST_F(DrawerTest, TheChestKeyLiesWhereTheLevelsEntrySaysAndIsCollectedOnce) {
    CashRegister& cash = InitializedDrawer();
    // The first number is a compartment index and the other two are matched against the arguments.
    // Both {2, 2, 3} and {0, 2, 3} fit 2 and 3; the earlier entry wins, which puts the key at
    // index 2, the 10.
    const KeyConfig keys[] = {{4, 1, 2}, {2, 2, 3}, {0, 2, 3}, {12, 3, 1}};
    cash.SetChestConfig(keys, 2, 3);
    for (int i = 0; i < CashRegister::SlotCount; ++i)
        EXPECT_EQ(cash.slots[static_cast<std::size_t>(i)]->HasKey, i == 2) << i;
    Counter collected;
    cash.onKeyCollected.AddListener([&] { collected(); });
    CashRegisterSlot& ten = Slot("10");
    EXPECT_TRUE(ten.chestKey->GetSceneObject().ActiveSelf());
    ten.ClickOnSlot();
    // The second press finds the key already taken and must not raise the event again.
    ten.ClickOnSlot();
    EXPECT_EQ(collected.count, 1);
    EXPECT_TRUE(ten.chestKey->animator->GetTrigger(RegisterChestKey::CollectTrigger));
    Seconds(1.3f);
    EXPECT_FALSE(ten.chestKey->GetSceneObject().ActiveSelf());

    // An entry naming a compartment the drawer lacks places nothing.
    cash.SetChestConfig(keys, 3, 1);
    // Index 12 lies beyond the last compartment, 9. The key placed by the earlier call must be
    // gone too, so a new configuration clears the old one.
    for (const engine::Ref<CashRegisterSlot>& slot : cash.slots)
        EXPECT_FALSE(slot->HasKey);
}

TEST_F(DrawerTest, ATheftTakesTheDemandAndReportsWhenItIsPaid) {
    CashRegister& cash = InitializedDrawer();
    state = GameState::RefundChange;
    // No customer payment is needed: the demand becomes both the amount owed and the product
    // price. After the 5, 6 - 5 = 1 remains, and the 1 completes it through the same event as
    // ordinary change.
    cash.SwitchToTheftState(D("6"));
    Counter paid;
    cash.onPaidBackAllChange.AddListener([&] { paid(); });
    cash.ThiefGotMoney(Slot("5").SpawnMoney());
    EXPECT_EQ(cash.GetCurrentRequiredChange(), D("1"));
    cash.ThiefGotMoney(Slot("1").SpawnMoney());
    EXPECT_EQ(paid.count, 1);
    EXPECT_EQ(cash.GetProductPrice(), D("6"));
}
