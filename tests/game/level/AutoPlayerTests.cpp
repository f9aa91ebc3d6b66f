// The automated player end to end: it plays levels through the finger alone, breaks money when the
// drawer lacks the piece to give, reports one line per level and stops after the requested number, with
// the progress and the drawer saved.
#include "game/level/ApplicationManager.h"
#include "game/level/AutoPlayer.h"
#include "game/level/GameController.h"
#include "game/level/StoredDrawerHelper.h"
#include "game/money/CashRegister.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/UIController.h"
#include "platform/base/KeyValueStore.h"
#include "platform/render/Input.h"
#include "tests/support/Amount.h"
#include "tests/support/LevelSceneHarness.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using engine::Decimal;
using testing_support::LevelSceneHarness;
using testing_support::LevelsDocument;

namespace {

using testing_support::D;

struct PrintedLines {
    std::vector<std::string> lines;
    AutoPlayOptions Options(int levels) {
        AutoPlayOptions options;
        options.levels = levels;
        options.print = [this](std::string_view line) { lines.emplace_back(line); };
        return options;
    }
};

} // namespace

TEST(AutoPlayerTest, PlaysTheShippedLevelsAndStopsWithProgressSaved) {
    PrintedLines run; // outlives the harness, which prints the summary when it ends the session
    LevelSceneHarness game;
    EnableAutoPlay(run.Options(3));
    game.Start();

    ASSERT_TRUE(game.StepUntil([] { return AutoPlayDone(); }, 120));
    EXPECT_TRUE(engine::Input::QuitRequested());
    ASSERT_EQ(AutoPlayResults().size(), 3u);
    // The shipped first day: 4 for a 5, 3 for a 5, 8 for a 10.
    const std::vector<std::pair<const char*, const char*>> sales = {{"4", "1"}, {"3", "2"}, {"8", "2"}};
    for (std::size_t i = 0; i < sales.size(); ++i) {
        const AutoPlayLevelResult& r = AutoPlayResults()[i];
        EXPECT_EQ(r.day, 1);
        EXPECT_EQ(r.level, static_cast<int>(i) + 1);
        EXPECT_EQ(r.price, D(sales[i].first));
        EXPECT_EQ(r.changeGiven, D(sales[i].second));
        EXPECT_EQ(r.mistakes, 0);
        EXPECT_GT(r.seconds, 3.0);
    }
    ASSERT_EQ(run.lines.size(), 4u);
    EXPECT_EQ(run.lines[0], FormatAutoPlayLine(AutoPlayResults()[0]));
    EXPECT_NE(run.lines[3].find("autoplay: 3 levels, revenue 15.00"), std::string::npos) << run.lines[3];

    auto& store = engine::KeyValueStore::Instance();
    EXPECT_EQ(store.GetInt("dayv3", 1), 1);
    EXPECT_EQ(store.GetInt("levelv3", 0), 4);
    EXPECT_EQ(ApplicationManager::CurrentMoney(), D("15"));
    EXPECT_EQ(store.GetInt(CashRegister::IsRegisterMoneySetKey, -1), 1);
}

TEST(AutoPlayerTest, BreaksALargerPieceWhenTheDrawerLacksTheOneToGive) {
    // Change of 1 with no ones and no coins in the drawer: the customer's own 5 has to be broken.
    const std::string empty = R"({"Cent1": 0, "Cent5": 0, "Cent10": 0, "Cent25": 0, "Cent50": 0,
                                  "Dollar1": 0, "Dollar5": 0, "Dollar10": 0, "Dollar20": 0, "Dollar50": 0})";
    PrintedLines run;
    LevelSceneHarness game(LevelsDocument({R"({"Product": 1, "Price": 4, "CashPayment": "1x5"})",
                                           R"({"Product": 2, "Price": 2, "CashPayment": "1x5"})"},
                                          empty));
    EnableAutoPlay(run.Options(1));
    game.Start();

    ASSERT_TRUE(game.StepUntil([] { return AutoPlayResults().size() == 1; }, 60));
    const AutoPlayLevelResult& r = AutoPlayResults()[0];
    EXPECT_EQ(r.changeGiven, D("1"));
    EXPECT_EQ(r.mistakes, 0);
    // The 5 became five ones, one of which went to the customer (as saved at the level's end; a level
    // counts once its end screens are over).
    auto& store = engine::KeyValueStore::Instance();
    EXPECT_EQ(store.GetInt(StoredDrawerHelper::MoneyInRegisterKey(D("5")), -1), 0);
    EXPECT_EQ(store.GetInt(StoredDrawerHelper::MoneyInRegisterKey(D("1")), -1), 4);
}

// A stray tap on the gear opened the settings over the menu: the automated player closes them and starts.
TEST(AutoPlayerTest, ClosesTheSettingsOpenedOverTheMenuAndPlaysOn) {
    PrintedLines run;
    LevelSceneHarness game(LevelsDocument({R"({"Product": 1, "Price": 4, "CashPayment": "1x5"})"}));
    game.Start();
    engine::Ref<SettingsPanel> settings = game.Controller().uiController->settingsPanel;
    game.Controller().uiController->OnClickSettings();
    game.StepSeconds(0.5f);
    ASSERT_TRUE(settings->IsShown());
    EnableAutoPlay(run.Options(1));
    // Closed before the start tap: the level is played (and the next scene loaded, the panel with it).
    ASSERT_TRUE(game.StepUntil([&] { return !settings || !settings->IsShown(); }, 10));
    ASSERT_TRUE(game.StepUntil([] { return AutoPlayResults().size() == 1; }, 60));
}
