// Levels that cannot be played as written: what `levels validate` says of them and what the game plays
// instead.
#include "game/config/LevelValidator.h"
#include "platform/base/Log.h"
#include "tests/game/config/CatalogueFixture.h"

#include <gtest/gtest.h>

using engine::Decimal;
using engine::Json;
using namespace catalogue_test;

namespace {

// Puts level documents that cannot be played through both the validator and the config handler,
// and checks that they speak of the same problem. Each row of kCases becomes one parameterized
// test: its level is checked directly, validated inside a document, then served as the remote
// level with a playable shipped level behind it. The plain tests cover a shipped document with bad
// levels of its own and one whose levels are all playable. Documents are written before
// MakeHandler is called.
class UnplayableLevelTests : public CatalogueTest {};

struct UnplayableCase {
    const char* name;
    const char* level; // one level of the document, as JSON
    // Compared with the first problem found, so a later problem in the same level would not
    // satisfy the case. List entries count from 1: the only sale of a rush hour is
    // "RushHour.Levels[1]".
    const char* field; // the field the problem names
};

// Some rows fail by arithmetic. TooLittleMoney pays 20 for a price of 30, and EndlessWeighing
// needs 100 / 0.0001 = 1,000,000 pieces to reach its total.
const UnplayableCase kCases[] = {
    {"SubCentPrice", R"({"Product": 1, "Price": 4.005, "CashPayment": "1x5"})", "Price"},
    {"TinyPrice", R"({"Product": 1, "Price": 0.001, "CashPayment": "1x5"})", "Price"},
    {"RepeatingPrice", R"({"Product": 1, "Price": 3.3333333333, "CashPayment": "1x5"})", "Price"},
    {"NegativePrice", R"({"Product": 1, "Price": -1000000, "CashPayment": "1x5"})", "Price"},
    {"PriceBeyondDecimals", R"({"Product": 1, "Price": 1e300, "CashPayment": "1x5"})", "Price"},
    {"PieceThatIsNoDenomination", R"({"Product": 1, "Price": 3, "CashPayment": "1x7"})", "CashPayment"},
    {"AbsurdCount", R"({"Product": 1, "Price": 3, "CashPayment": "30000x50"})", "CashPayment"},
    {"TooLittleMoney", R"({"Product": 1, "Price": 30, "CashPayment": "1x20"})", "CashPayment"},
    {"UnreadableShort", R"({"Product": 1, "Price": 3, "CashPayment": "1y5"})", "CashPayment"},
    {"NoPayment", R"({"Product": 1, "Price": 3})", "CashPayment"},
    {"WeightlessPieces", R"({"Product": 10002, "Price": 3, "CashPayment": "1x5",
                             "Scale": {"PerPiece": 0, "Total": 1}})",
     "Scale.PerPiece"},
    {"EndlessWeighing", R"({"Product": 10002, "Price": 3, "CashPayment": "1x5",
                            "Scale": {"PerPiece": 0.0001, "Total": 100}})",
     "Scale.Total"},
    {"RushHourSaleBelowACent", R"({"Product": 1, "Price": 3, "CashPayment": "1x5",
                                   "RushHour": {"Cost": 1, "Reward": 5, "Duration": 30,
                                                "Levels": [{"Product": 1, "Price": 0.005}]}})",
     "RushHour.Levels[1].Price"},
    {"RushHourWithoutTime", R"({"Product": 1, "Price": 3, "CashPayment": "1x5",
                                "RushHour": {"Cost": 1, "Reward": 5, "Duration": 0,
                                             "Levels": [{"Product": 1, "Price": 1}]}})",
     "RushHour.Duration"},
    {"RushHourWithoutEntries", R"({"Product": 1, "Price": 3, "CashPayment": "1x5",
                                   "RushHour": {"Cost": 1, "Reward": 5, "Duration": 30, "Levels": []}})",
     "RushHour.Levels"},
    {"NegativeTimeLimit", R"({"Product": 1, "Price": 3, "CashPayment": "1x5", "TimeLimit": -5})",
     "TimeLimit"},
};

class UnplayableCaseTests : public UnplayableLevelTests,
                            public ::testing::WithParamInterface<UnplayableCase> {};

// The same check speaks for the validator and decides for the game.
TEST_P(UnplayableCaseTests, IsFoundReportedAndNeverPlayedAsWritten) {
    // The same parsed level feeds the direct check, the validator and the remote document, so all
    // three judge identical input.
    const Json level = Json::parse(GetParam().level);
    const auto record = engine::FromJson<levels_json::Level>(level);
    const LevelConfig written = JsonConfigAdaptor::CreateLevelConfig(record, Products(3));
    const auto problems = LevelValidator::FindUnplayable(record, written);
    // Must stop the test here, because front() on an empty list is undefined.
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems.front().field, GetParam().field);

    const auto validation = LevelValidator(Products(3)).Validate(Document({{level}}));
    // A report line may hold more than the message, so finding the message inside one of the lines
    // is enough.
    bool reported = false;
    for (const std::string& line : validation.problems)
        reported = reported || line.find(problems.front().message) != std::string::npos;
    EXPECT_TRUE(reported) << "levels validate names it";

    // A remote document's unplayable level is played as the shipped document has it, with one line.
    WriteLocal(Document({{Sale(2, 6, "1x10")}}));
    // No case is priced at 6 or paid with a 10, so seeing those values below proves that the
    // shipped level was played.
    SetRemote(Document({{level}}));
    engine::LogCapture log;
    ConfigHandler handler = MakeHandler(3);
    const LevelConfig played = handler.GetLevelConfig(1, 1);
    // Asking again must not log the replacement a second time.
    handler.GetLevelConfig(1, 1);
    EXPECT_EQ(played.price(), Decimal(6));
    EXPECT_EQ(played.payment(), (std::vector<Decimal>{10}));
    const std::string line = fmt::format("Day 1 level 1 cannot be played as written ({}: ", GetParam().field);
    // Both searches meet at one position only if the text does not repeat; the next check requires
    // that the replacement was logged.
    EXPECT_EQ(log.Text().find(line), log.Text().rfind(line)) << "one line: " << log.Text();
    EXPECT_TRUE(log.Contains("playing the shipped document's level instead.")) << log.Text();
}

// The case names become test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Levels, UnplayableCaseTests, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

// The replacement keeps the product and repairs the rest: 4.005 becomes 4.01, and the negative
// price becomes 5.00. For 182.50, three 50s give only 150, so one more 50 brings the payment to
// 200.
TEST_F(UnplayableLevelTests, TheShippedDocumentsOwnBadLevelBecomesAPlainSaleOfItsProduct) {
    WriteLocal(Document({{Json::parse(R"({"Product": 2, "Price": 4.005, "CashPayment": "1x7"})"),
                          Json::parse(R"({"Product": 3, "Price": -20, "CashPayment": "30000x50"})"),
                          Json::parse(R"({"Product": 1, "Price": 182.5, "CashPayment": "1x100"})")}}));
    ConfigHandler handler = MakeHandler(3);
    const struct {
        int level;
        const char* product;
        const char* price;
        std::vector<std::string> payments;
    } expected[] = {
        {1, "P2", "4.01", {"1x5"}}, {2, "P3", "5.00", {"1x5"}}, {3, "P1", "182.50", {"3x50", "1x50"}}};
    for (const auto& e : expected) {
        const LevelConfig played = handler.GetLevelConfig(1, e.level);
        ASSERT_TRUE(played.product) << e.level;
        EXPECT_EQ(played.product->name, e.product) << e.level;
        EXPECT_EQ(played.productPrice, e.price) << e.level;
        EXPECT_EQ(played.payments, e.payments) << e.level;
        EXPECT_TRUE(played.totalPayment() >= played.price()) << e.level;
    }
}

// A free sale, a free card sale and a theft level with neither price nor payment all count as
// playable.
TEST_F(UnplayableLevelTests, PlayableLevelsAndTheShippedCatalogueAreLeftAsWritten) {
    WriteLocal(Document(
        {{Sale(1, 2.5, "1x5"), Sale(2, 0, "1x1"), Json::parse(R"({"Product": 1, "Price": 0, "Card": true})"),
          Json::parse(R"({"Product": 1, "Theft": {"MoneyDemand": 0.5, "FingerPeriod": 2}})")}}));
    ConfigHandler handler = MakeHandler(3);
    engine::LogCapture log;
    for (int level = 1; level <= 4; ++level)
        handler.GetLevelConfig(1, level);
    EXPECT_FALSE(log.Contains("cannot be played")) << log.Text();
    // An untouched price keeps its written form "2.5", whereas a replaced one is given two
    // decimals, as in "182.50".
    EXPECT_EQ(handler.GetLevelConfig(1, 1).productPrice, "2.5");
}

} // namespace
