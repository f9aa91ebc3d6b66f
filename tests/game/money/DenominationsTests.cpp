// The denomination table and its questions, over every denomination and the amounts between them.
#include "game/money/Denominations.h"
#include "tests/support/Amount.h"

#include <gtest/gtest.h>

using engine::Decimal;

namespace {

using testing_support::D;

// One row of expected answers. The numbers are kept as text so that each one goes through the
// decimal parser and none passes through a float.
struct DenominationCase {
    const char* value;
    const char* text;
    CashType type;
    const char* lower;  // "0" when none
    const char* higher; // "0" when none
};

// Rows run in ascending order, coins at 0 to 4 and banknotes at 5 to 9. The order matters because
// a row's position is also the index expected from the table.
const DenominationCase kTable[] = {
    {"0.01", "0.01", CashType::Coin, "0", "0.05"},  {"0.05", "0.05", CashType::Coin, "0.01", "0.1"},
    {"0.1", "0.1", CashType::Coin, "0.05", "0.25"}, {"0.25", "0.25", CashType::Coin, "0.1", "0.5"},
    {"0.5", "0.5", CashType::Coin, "0.25", "1"},    {"1", "1", CashType::Banknote, "0.5", "5"},
    {"5", "5", CashType::Banknote, "1", "10"},      {"10", "10", CashType::Banknote, "5", "20"},
    {"20", "20", CashType::Banknote, "10", "50"},   {"50", "50", CashType::Banknote, "20", "0"},
};

} // namespace

TEST(DenominationsTest, EveryDenominationAnswersItsQuestions) {
    // A fatal check, because the loop below indexes kTable by position and must not run with
    // tables of different length.
    ASSERT_EQ(Denominations::Values().size(), std::size(kTable));
    for (int i = 0; i < Denominations::Count; ++i) {
        const DenominationCase& c = kTable[i];
        SCOPED_TRACE(c.value);
        const Decimal value = D(c.value);
        EXPECT_EQ(Denominations::At(i), value);
        // Equality ignores trailing zeros, so the written form needs its own check.
        EXPECT_EQ(Denominations::At(i).ToString(), c.text);
        EXPECT_EQ(Denominations::IndexOf(value), i);
        EXPECT_EQ(Denominations::CashTypeOf(value), c.type);
        EXPECT_EQ(Denominations::IsBanknote(value), c.type == CashType::Banknote);
        EXPECT_EQ(Denominations::IsCoin(value), c.type == CashType::Coin);
        EXPECT_TRUE(Denominations::IsOfCashType(value, CashType::All));
        EXPECT_TRUE(Denominations::IsOfCashType(value, c.type));
        EXPECT_FALSE(Denominations::IsOfCashType(value, c.type == CashType::Coin ? CashType::Banknote
                                                                                 : CashType::Coin));
        EXPECT_EQ(Denominations::GetNearestLowerMoney(value), D(c.lower));
        EXPECT_EQ(Denominations::GetNearestHigherMoney(value), D(c.higher));
        // The limit is inclusive: an amount that is itself a denomination is paid with that very
        // piece.
        EXPECT_EQ(Denominations::GetHighestMoneyToPayBack(value), value);
    }
}

TEST(DenominationsTest, LookupsCompareNumericallyButTextsKeepTheTablesPlaces) {
    EXPECT_EQ(Denominations::IndexOf(D("0.10")), 2);
    EXPECT_EQ(Denominations::IndexOf(D("20.00")), 8);
    EXPECT_EQ(Denominations::Text(D("0.10")), "0.1");
    EXPECT_EQ(Denominations::Text(D("0.500")), "0.5");
    EXPECT_EQ(Denominations::Text(D("5.0")), "5");
    // The answer is the table's own entry and not the argument handed back, so 0.10 comes out
    // written as 0.1.
    EXPECT_EQ(Denominations::GetHighestMoneyToPayBack(D("0.10")).ToString(), "0.1");
    // Covers zero, a gap between coins, a gap between banknotes, a value above the largest and a
    // negative one.
    for (const char* outside : {"0", "0.02", "2", "100", "-1"})
        EXPECT_FALSE(Denominations::IsDenomination(D(outside))) << outside;
    // Neighbours exist only for denominations: 2 lies between 1 and 5, yet the answer is zero and
    // not 1.
    EXPECT_EQ(Denominations::GetNearestLowerMoney(D("2")), Decimal::Zero());
}

TEST(DenominationsTest, HighestMoneyToPayBackIsTheLargestPieceNotAboveTheAmount) {
    // Amounts under the smallest coin, zero and negatives included, still answer 0.01, so a caller
    // can get a piece larger than the amount. Just under a denomination the answer drops a step:
    // 49.99 gives 20, since 50 is a cent too much.
    const struct {
        const char* amount;
        const char* piece;
    } cases[] = {
        {"7", "5"},        {"0.30", "0.25"}, {"0.07", "0.05"},  {"0", "0.01"},
        {"0.005", "0.01"}, {"-3", "0.01"},   {"75", "50"},      {"49.99", "20"},
        {"1.01", "1"},     {"0.99", "0.5"},  {"0.011", "0.01"}, {"1000000", "50"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Denominations::GetHighestMoneyToPayBack(D(c.amount)), D(c.piece)) << c.amount;
}
