// The town's ways in from the level scene: every N levels by itself, and the main menu's button.
#include "game/scenes/LevelSceneObjects.h"
#include "game/services/Localiser.h"
#include "game/town/AutomaticTownOpener.h"
#include "game/ui/SideButton.h"
#include "game/ui/UIController.h"
#include "platform/base/RemoteConfigStore.h"
#include "tests/game/town/TownFixture.h"

namespace {

using testing_support::TownFixture;

// Checks when the town opens by itself, first by asking the opener level by level and then through
// the real level scene, and checks the menu button that opens it by hand. Both paths end in the
// Town scene and leave one analytics event. The remote settings and the last shown level live in
// shared stores, so the order of the writes inside a test decides what the opener sees.
class TownEntry : public TownFixture {};

TEST_F(TownEntry, EveryNLevelsTheTownOpensOnceAtEachMultiple) {
    auto& remote = engine::RemoteConfigStore::Instance();
    remote.Set("town_show_every_n_levels", "5");
    auto opensAt = [](int level) {
        // The opener's answer and the record of it are separate here: the lambda stores the level
        // after a yes, and the second visit to level 5 is refused because 5 is already stored.
        const bool open = AutomaticTownOpener::ShouldOpen(level);
        if (open)
            Store().SetInt(AutomaticTownOpener::LastShownKey, level);
        return open;
    };
    std::vector<int> opened;
    for (int level = 1; level <= 12; ++level)
        for (int visit = 0; visit < 2; ++visit) // the level scene loads again (a restart)
            if (opensAt(level))
                opened.push_back(level);
    EXPECT_EQ(opened, (std::vector<int>{5, 10}));

    remote.Set("town_show_every_n_levels", "1");
    // The loop left 10 under this key. Removing it brings back the stored default, so level 1
    // counts as already shown and level 2 is the first one due.
    Store().DeleteKey(AutomaticTownOpener::LastShownKey);
    EXPECT_FALSE(opensAt(1)) << "the stored default is 1";
    EXPECT_TRUE(opensAt(2));
    remote.Set("town_show_every_n_levels", "0");
    EXPECT_FALSE(opensAt(3));
    remote.Set("town_show_every_n_levels", "1");
    remote.Set("is_town_enabled", "false");
    // Level 3 would be due with an interval of 1 and 2 as the last shown level, so the refusal
    // comes from the switched-off town.
    EXPECT_FALSE(opensAt(3));
}

TEST_F(TownEntry, TheLevelSceneOpensTheTownByItselfAtTheLevelDue) {
    engine::RemoteConfigStore::Instance().Set("town_show_every_n_levels", "2");
    // The level must be stored before the scene loads, because the opening is decided while the
    // level scene starts. Level 2 is a multiple of the interval 2.
    Store().SetInt("levelv3", 2);
    engine::World::Get().LoadScene("Main");
    ASSERT_TRUE(game.StepUntil([] { return engine::World::Get().ActiveSceneName() == "Town"; }, 3));
    EXPECT_EQ(Store().GetInt(AutomaticTownOpener::LastShownKey), 2);
    EXPECT_EQ(Events("town_open_automatically").size(), 1u);
    ASSERT_EQ(analytics->Records().back().name, "town_open_automatically");
    EXPECT_EQ(analytics->Records().back().level, 2);
}

TEST_F(TownEntry, TheMenuButtonIsCaptionedAndTakesThePlayerToTheTown) {
    UIController& ui = game.Ui();
    SideButton& button = *ui.townButton;
    ASSERT_TRUE(button.GetSceneObject().ActiveInHierarchy());
    engine::Label* caption = button.GetSceneObject().GetComponentInChildren<engine::Label>();
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->text, Localiser::Get(LocalisationKey::TOWN));
    // The literal text is checked as well, since the comparison above would also pass if the
    // lookup gave the same wrong text to both sides.
    EXPECT_EQ(caption->text, "Town");
    game.StepSeconds(1.0f); // the side buttons have slid in
    game.Tap(testing_support::ScreenCentreOf(button));
    ASSERT_TRUE(game.StepUntil([] { return engine::World::Get().ActiveSceneName() == "Town"; }, 3));
    EXPECT_EQ(Events("town_open_button_clicked").size(), 1u);
}

} // namespace
