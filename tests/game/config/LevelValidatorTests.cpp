// The designer's check of a levels document, and `exact-change levels validate`.
#include "BuildInfo.h"
#include "app/LevelsCommand.h"
#include "game/config/LevelValidator.h"
#include "tests/game/config/CatalogueFixture.h"

#include <gtest/gtest.h>

using engine::Json;
using namespace catalogue_test;

namespace {

std::vector<std::string> Problems(const Json& document) {
    return LevelValidator(Products(3)).Validate(document).problems;
}

TEST(LevelValidatorTests, ReportsEachProblemAsTheCatalogueWritesIt) {
    Json document = Json::parse(R"({
        "MinimumVersion": "1.2.3.4.5",
        "Unlocks": [{"RequiredSale": 5, "Category": 0}, {"RequiredSale": 3, "Category": 9}],
        "Days": [{"Levels": [
            {"Product": 1, "Price": 7.5, "CashPayment": "1x5"},
            {"Product": 2, "Price": 3, "CashPayment": "1x3"},
            {"Product": 3, "Price": 10, "Card": true, "CashPayment": "1x20"},
            {"Product": 2, "Price": 4},
            {"Product": 42, "Price": 1, "CashPayment": "1x5"},
            {"Product": 10012, "Price": 1, "CashPayment": "1x5", "Scale": {"PerPiece": 0.5, "Total": 1.5}},
            {"Product": 1, "Price": 1, "CashPayment": "1x5", "RushHour": {"Cost": 5, "Reward": 20, "Duration": 30}},
            {"Product": 1, "Price": 1, "CashPayment": "1x5", "Key": 7},
            {"Product": 1, "Price": 1, "CashPayment": "2y5,1x5"},
            {"Product": "1", "Price": 1, "CashPayment": "1x5"},
            {"Product": 0, "Price": 0, "FruitsMechanic": {"Duration": 20, "Reward": 5, "Fruit": 3}},
            {"Product": 1, "Price": 0, "Theft": {"MoneyDemand": 1.5, "FingerPeriod": 2}, "Key": 5},
            {"Product": 1, "Price": 2.999, "CashPayment": "1x5", "Customers": "kid,adults"}
        ]}]
    })");
    const std::vector<std::string> expected = {
        R"(Error in product <document>: MinimumVersion "1.2.3.4.5" is not two to four dot-separated numbers)",
        "Error in product P1 on day 1: level 1: the payment 5 is below the price 7.5",
        R"(Error in product P2 on day 1: level 2: payment entry "1x3": 3 is not a banknote or coin)",
        "Error in product P3 on day 1: level 3: a card payment that also lists cash",
        "Error in product P2 on day 1: level 4: a cash sale with no payment",
        "Error in product #42 on day 1: level 5: product number 42 is not in the product list (1 to 3)",
        "Error in product fruit 12 (weighed) on day 1: level 6: the weighed product 10012 is not 10000 plus "
        "a "
        "fruit type of 0 to 9",
        "Error in product rush hour on day 1: level 7: a rush hour without entries",
        "Error in product P1 on day 1: level 8: a chest key on 7, which is not a banknote slot (1, 5, 10, 20 "
        "or 50)",
        R"(Error in product P1 on day 1: level 9: payment entry "2y5" cannot be read (count x denomination); the 1 entries after it are ignored)",
        R"(Error in product no product on day 1: level 10: Product should be a whole number, not "1")",
        "Error in product fruit mini-game on day 1: level 11: the mini-game's Fruit 3 is not 10000 plus a "
        "fruit "
        "type of 0 to 9",
        "Error in product thief on day 1: level 12: the thief demands 1.5 of the drawer's banknotes; at most "
        "1 is "
        "possible",
        "Error in product thief on day 1: level 12: a chest key on a level where no change is given, so it "
        "cannot "
        "be picked up",
        "Error in product P1 on day 1: level 13: the price 2.999 is not in whole cents, so no change can be "
        "given",
        R"(Error in product P1 on day 1: level 13: the customer "adults" is not an id, adult or kid)",
        "Error in product category 9: unlock 2: the category is not one of 0 to 8",
        "Error in product category 9: unlock 2: unlock thresholds out of order (3 after 5)",
    };
    EXPECT_EQ(Problems(document), expected);
}

TEST(LevelValidatorTests, DocumentsWithoutDaysOrWithEmptyDaysAreReported) {
    EXPECT_EQ(
        Problems(Json::array()),
        (std::vector<std::string>{"Error in product <document>: the levels document is not a JSON object"}));
    EXPECT_EQ(Problems(Json::parse(R"({"Days": [{"Levels": []}]})")),
              (std::vector<std::string>{"Error in product <document> on day 1: the day has no levels"}));
    EXPECT_EQ(Problems(Json::parse(R"({"Days": 3})")),
              (std::vector<std::string>{"Error in product <document>: Days should be a list, not 3",
                                        "Error in product <document>: the levels document has no days"}));
}

class LevelsCommandTests : public CatalogueTest {
protected:
    struct Run {
        int exitCode;
        std::string out, err;
    };
    Run Validate(const std::string& path) {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const int exitCode = app::RunLevelsCommand({"validate", path});
        std::string out = ::testing::internal::GetCapturedStdout();
        return {exitCode, out, ::testing::internal::GetCapturedStderr()};
    }
    void SetUp() override {
        CatalogueTest::SetUp();
        // The command checks product numbers against the shipped product list.
        const auto products =
            engine::ReadTextFile(std::string(engine::build::kAssetsDirectory) + "/products.json");
        ASSERT_TRUE(products);
        ASSERT_TRUE(engine::WriteTextFileAtomically(dir.File("products.json"), *products));
    }
};

TEST_F(LevelsCommandTests, ExitCodesTellCleanFromFaultyFromUnreadable) {
    const std::string clean = dir.File("clean.json");
    ASSERT_TRUE(engine::WriteTextFileAtomically(clean, Document({{Sale(1, 2.99, "1x5")}}).dump()));
    Run run = Validate(clean);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, clean + ": 1 days, 1 levels, no problems\n");

    const std::string faulty = dir.File("faulty.json");
    ASSERT_TRUE(engine::WriteTextFileAtomically(
        faulty, Document({{Sale(1, 7.5, "1x5"), Sale(99, 1, "1x5")}}).dump()));
    run = Validate(faulty);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out,
              "Error in product Teddy Bear on day 1: level 1: the payment 5 is below the price 7.5\n"
              "Error in product #99 on day 1: level 2: product number 99 is not in the product list (1 "
              "to 35)\n" +
                  faulty + ": 1 days, 2 levels, 2 problems\n");

    const std::string broken = dir.File("broken.json");
    ASSERT_TRUE(engine::WriteTextFileAtomically(broken, "{\"Days\": [\n  {\"Levels\": [}\n]}"));
    run = Validate(broken);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("Cannot parse " + broken + ": "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("(byte 26)"), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty());

    EXPECT_EQ(Validate(dir.File("missing.json")).exitCode, 2);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(app::RunLevelsCommand({"check", clean}), 2);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("Usage"), std::string::npos);
}

} // namespace

TEST(LevelValidatorTests, AScaleTotalNeedingMorePiecesThanTheBasketHoldsIsReported) {
    Json document = Json::parse(R"({"Days": [{"Levels": [
            {"Product": 10001, "Price": 1, "CashPayment": "1x5", "Scale": {"PerPiece": 0.5, "Total": 4.5}},
            {"Product": 10001, "Price": 1, "CashPayment": "1x5", "Scale": {"PerPiece": 0.5, "Total": 5}}
        ]}]})");
    EXPECT_EQ(
        Problems(document),
        (std::vector<std::string>{"Error in product Kiwi (weighed) on day 1: level 2: a Total of 5 needs 10 "
                                  "pieces of 0.5, more than the basket's 9"}));
}
