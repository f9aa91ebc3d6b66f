// A level's payment, price and change, read from the document's texts.
#include "game/config/LevelConfig.h"
#include "tests/support/Amount.h"

#include <gtest/gtest.h>

using engine::Decimal;

namespace {

using testing_support::D;

std::vector<Decimal> Ds(std::initializer_list<const char*> texts) {
    std::vector<Decimal> values;
    for (const char* text : texts)
        values.push_back(D(text));
    return values;
}

LevelConfig Paying(std::vector<std::string> payments, std::string price = "0") {
    LevelConfig config;
    config.payments = std::move(payments);
    config.productPrice = std::move(price);
    return config;
}

struct PaymentCase {
    std::vector<std::string> payments;
    std::vector<Decimal> expected;
};

TEST(LevelConfigTests, PaymentExpandsEntriesAndStopsAtTheFirstUnreadableOne) {
    const PaymentCase cases[] = {
        {{"2x20", "1x5"}, Ds({"20", "20", "5"})},
        {{"3x0.1"}, Ds({"0.1", "0.1", "0.1"})},
        {{"0x20", "1x1"}, Ds({"1"})},
        {{"-2x5", "1x10"}, Ds({"10"})},
        {{"1x5", "20", "1x10"}, Ds({"5"})},            // no x
        {{"1x5", "2y5", "1x10"}, Ds({"5"})},           // no x either
        {{"40000x1", "1x10"}, {}},                     // the count is not a 16-bit integer
        {{"1xfive"}, {}},                              // the denomination is not a number
        {{"1x5x2"}, {}},                               // two x
        {{" 2x1", "1x 0.25"}, Ds({"1", "1", "0.25"})}, // written after a comma and a space
        {{"1X5"}, {}},                                 // the letter is a small x
        {{}, {}},
    };
    for (const auto& c : cases) {
        const LevelConfig config = Paying(c.payments);
        EXPECT_EQ(config.payment(), c.expected) << ::testing::PrintToString(c.payments);
    }
}

TEST(LevelConfigTests, TotalPaymentSumsThePiecesExactly) {
    EXPECT_EQ(Paying({"2x20", "1x5"}).totalPayment(), Decimal(45));
    EXPECT_EQ(Paying({"3x0.1"}).totalPayment(), D("0.3"));
    EXPECT_EQ(Paying({}).totalPayment(), Decimal(0));
}

TEST(LevelConfigTests, ChangeOwedIsPaymentMinusPriceToTheCent) {
    const struct {
        std::vector<std::string> payments;
        const char* price;
        const char* change;
    } cases[] = {
        {{"1x5"}, "2.99", "2.01"}, {{"1x20"}, "12.35", "7.65"},
        {{"3x0.1"}, "0.3", "0"},   {{"1x50", "1x0.05", "1x0.1"}, "46.8", "3.35"},
        {{"5x50"}, "249", "1"},
    };
    for (const auto& c : cases) {
        const LevelConfig config = Paying(c.payments, c.price);
        const Decimal change = config.totalPayment() - config.price();
        EXPECT_EQ(change, D(c.change)) << c.price;
        EXPECT_EQ(change.ToString("0.00"), D(c.change).ToString("0.00"));
    }
}

TEST(LevelConfigTests, PriceComesFromTheRushHourTheFruitRewardOrTheText) {
    LevelConfig fruits = Paying({}, "2.50");
    fruits.fruitsMechanicConfig = FruitsMechanicConfig{20, 7, 10005};
    EXPECT_EQ(fruits.price(), Decimal(7));
    EXPECT_TRUE(fruits.IsFruitsMechanicConfig());
    fruits.fruitsMechanicConfig->Reward = 0;
    EXPECT_EQ(fruits.price(), D("2.50"));

    LevelConfig rush = Paying({}, "99");
    rush.rushHourConfig = RushHourConfig{1, 40, 30, {Paying({}, "1.25"), Paying({}, "3")}};
    EXPECT_EQ(rush.price(), D("4.25"));
    EXPECT_TRUE(rush.IsRushHourLevel());
    rush.rushHourConfig->Reward = 0;
    EXPECT_FALSE(rush.IsRushHourLevel());

    EXPECT_EQ(Paying({}, "not a price").price(), Decimal(0));
}

TEST(LevelConfigTests, OnlyTheTenDenominationsAreCashUnits) {
    for (const char* unit : {"0.01", "0.05", "0.1", "0.10", "0.25", "0.5", "1", "5.00", "10", "20", "50"})
        EXPECT_TRUE(LevelConfig::IsValidCashUnit(D(unit))) << unit;
    for (const char* unit : {"0", "0.02", "0.2", "2", "25", "100", "-1", "0.001"})
        EXPECT_FALSE(LevelConfig::IsValidCashUnit(D(unit))) << unit;
}

TEST(LevelConfigTests, ErrorMessagesNameTheProductAndTheDay) {
    EXPECT_EQ(LevelConfig::CreateErrorMessage("too little", "Teddy Bear", 3),
              "Error in product Teddy Bear on day 3: too little");
    EXPECT_EQ(LevelConfig::CreateErrorMessage("too little", "Teddy Bear", 0),
              "Error in product Teddy Bear: too little");
}

TEST(LevelConfigTests, ValidateReportsEveryPaymentProblemOfACashSale) {
    LevelConfig config = Paying({"1x5", "1x3", "0x1", "oops", "1x50"}, "9.99");
    config.product = ProductTemplate{1, "Ukulele"};
    EXPECT_EQ(config.Validate(4, 2),
              (std::vector<std::string>{
                  "Error in product Ukulele on day 4: level 2: payment entry \"1x3\": 3 is "
                  "not a banknote or coin",
                  "Error in product Ukulele on day 4: level 2: payment entry \"0x1\" adds no "
                  "money",
                  "Error in product Ukulele on day 4: level 2: payment entry \"oops\" cannot "
                  "be read (count x denomination); the 1 entries after it are ignored",
              }));
    config.payments = {"1x5", "2x1"};
    EXPECT_EQ(config.Validate(4),
              (std::vector<std::string>{
                  "Error in product Ukulele on day 4: the payment 7 is below the price 9.99"}));

    config.isPayingWithCard = true;
    EXPECT_TRUE(config.Validate(4).empty());

    LevelConfig noPayment = Paying({}, "3");
    EXPECT_EQ(
        noPayment.Validate(1),
        (std::vector<std::string>{"Error in product no product on day 1: a cash sale with no payment"}));
    noPayment.theftConfig = TheftConfig{0.3, 2};
    EXPECT_TRUE(noPayment.Validate(1).empty());
}

} // namespace
