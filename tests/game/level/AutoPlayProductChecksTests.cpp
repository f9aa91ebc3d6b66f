// The automated player through the product checks: it taps the tag off, steers the scanner onto the tag and
// holds it there, with and without sliding off once mid-scan.
#include "game/level/AutoPlayer.h"
#include "game/level/GameController.h"
#include "platform/base/KeyValueStore.h"
#include "tests/support/LevelSceneHarness.h"

#include <gtest/gtest.h>

using testing_support::LevelSceneHarness;
using testing_support::LevelsDocument;

namespace {

// Lets the automated player play `levels` levels of the harness's document with `choices`, and checks that
// it finished them all. The printed lines are kept so a failure says where the player stopped.
void AutoPlayLevels(LevelSceneHarness& game, int levels, const char* choicesText) {
    // The print callback refers to this vector, so the game must not be stepped with these options
    // after the function returns.
    std::vector<std::string> lines;
    AutoPlayOptions options;
    options.levels = levels;
    options.print = [&](std::string_view line) { lines.emplace_back(line); };
    std::string error;
    auto choices = AutoPlayChoices::Parse(choicesText, error);
    // Unknown choices give no value and fill `error`; stopping here keeps the dereference below
    // valid.
    ASSERT_TRUE(choices) << error;
    options.choices = *choices;
    EnableAutoPlay(options);
    game.Start();

    ASSERT_TRUE(game.StepUntil([] { return AutoPlayDone(); }, 180)) << (lines.empty() ? "" : lines.back());
    // One result is kept per finished level, so a shorter list means that a level was not counted.
    ASSERT_EQ(AutoPlayResults().size(), static_cast<std::size_t>(levels));
}

} // namespace

namespace {

// The parameter is the choices text handed to the automated player.
class AutoPlayScanTest : public ::testing::TestWithParam<const char*> {};

TEST_P(AutoPlayScanTest, FinishesTagAndBarcodeLevels) {
    LevelSceneHarness game(LevelsDocument({
        R"({"Product": 18, "Price": 9.99, "CashPayment": "1x10", "Barcode": true})",
        R"({"Product": 14, "Price": 54.9, "CashPayment": "1x50,1x5", "Alarm": true, "Barcode": true})",
        R"({"Product": 23, "Price": 8.75, "CashPayment": "1x10", "Alarm": true})",
    }));
    AutoPlayLevels(game, 3, GetParam());
    // A failed ASSERT leaves only AutoPlayLevels, not its caller, so the test has to stop itself
    // before reading the results.
    if (::testing::Test::HasFatalFailure())
        return;
    // Sliding off the tag once mid-scan must not count as a mistake either.
    for (const auto& r : AutoPlayResults())
        EXPECT_EQ(r.mistakes, 0) << FormatAutoPlayLine(r);
    // Playing the barcode levels must also have stored their tutorial as shown.
    EXPECT_EQ(engine::KeyValueStore::Instance().GetInt("barcodev2", 0), 1);
}

INSTANTIATE_TEST_SUITE_P(Choices, AutoPlayScanTest, ::testing::Values("scan=hold", "scan=interrupt"),
                         [](const ::testing::TestParamInfo<const char*>& p) {
                             // Drops the five characters of "scan=", since a test name may not
                             // contain "=": "scan=hold" becomes "hold".
                             return std::string(p.param).substr(5);
                         });

} // namespace

namespace {

// One way of weighing: the test's name, the player's choices, and the text set as the remote value
// scalable_item_variance.
struct ScaleRun {
    const char* name;
    const char* choices;
    const char* variance;
};

class AutoPlayScaleTest : public ::testing::TestWithParam<ScaleRun> {};

// The totals divide evenly into pieces: 1.5 / 0.5 = 3 for the first level and 1.5 / 0.25 = 6 for
// the second.
TEST_P(AutoPlayScaleTest, WeighsAndSells) {
    LevelSceneHarness game(
        LevelsDocument({
            R"({"Product": 10002, "Price": 2.4, "CashPayment": "1x5", "Scale": {"PerPiece": 0.5, "Total": 1.5}})",
            R"({"Product": 10007, "Price": 1.85, "CashPayment": "2x1", "Scale": {"PerPiece": 0.25, "Total": 1.5}})",
        }),
        {{"scalable_item_variance", GetParam().variance}});
    AutoPlayLevels(game, 2, GetParam().choices);
    if (::testing::Test::HasFatalFailure())
        return;
    EXPECT_EQ(engine::KeyValueStore::Instance().GetInt("scalev1", 0), 1);
}

INSTANTIATE_TEST_SUITE_P(Choices, AutoPlayScaleTest,
                         ::testing::Values(ScaleRun{"Exact", "scale=exact", "0"},
                                           ScaleRun{"Overshoot", "scale=overshoot", "10"}),
                         [](const ::testing::TestParamInfo<ScaleRun>& p) {
                             return std::string(p.param.name);
                         });

} // namespace

namespace {

// Pairs the choices text with the number of mistakes expected on each level, not over the whole
// run.
class AutoPlayCardTest : public ::testing::TestWithParam<std::pair<const char*, int>> {};

// The second level adds an alarm tag and a barcode, so the terminal is also reached after the
// product checks.
TEST_P(AutoPlayCardTest, KeysThePriceOnTheTerminal) {
    LevelSceneHarness game(LevelsDocument({
        R"({"Product": 24, "Price": 29.99, "Card": true})",
        R"({"Product": 25, "Price": 149.99, "Card": true, "Barcode": true, "Alarm": true})",
    }));
    AutoPlayLevels(game, 2, GetParam().first);
    if (::testing::Test::HasFatalFailure())
        return;
    for (const auto& r : AutoPlayResults()) {
        EXPECT_TRUE(r.card);
        // Keying a wrong price costs exactly one mistake per level, and the player must still
        // finish both sales.
        EXPECT_EQ(r.mistakes, GetParam().second) << FormatAutoPlayLine(r);
        EXPECT_NE(FormatAutoPlayLine(r).find(", card, "), std::string::npos);
    }
    EXPECT_EQ(engine::KeyValueStore::Instance().GetInt("posMachinev2", 0), 1);
}

INSTANTIATE_TEST_SUITE_P(Choices, AutoPlayCardTest,
                         ::testing::Values(std::make_pair("card=right", 0), std::make_pair("card=wrong", 1)),
                         [](const ::testing::TestParamInfo<std::pair<const char*, int>>& p) {
                             // "card=" is five characters long as well, which leaves "right" and
                             // "wrong" as names.
                             return std::string(p.param.first).substr(5);
                         });

} // namespace
