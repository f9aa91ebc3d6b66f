// The town as drawn: each look of the plot shows on screen, and the looks differ from one another.
#include "game/scenes/GameScenes.h"
#include "platform/base/KeyValueStore.h"
#include "platform/engine/World.h"
#include "platform/render/Display.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "tests/support/FramePixels.h"
#include "tests/support/LevelSceneHarness.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testing_support::FramePixels;

// One state of the plot to draw: `owned` goes into the ownership key and `level` into the three
// upgrade keys, while `name` labels a failure.
struct Look {
    const char* name;
    bool owned;
    int level; // every aspect's
};

// The plot's part of the frame: the middle of the screen between the HUD and the panels.
std::vector<engine::Rgba8> PlotPixels(const FramePixels& frame) {
    // Takes every second pixel in both directions. A 270 by 480 frame gives rows 216 to 324 and
    // columns 54 to 214, so 55 * 81 = 4455 samples.
    std::vector<engine::Rgba8> pixels;
    for (int y = frame.height * 45 / 100; y < frame.height * 68 / 100; y += 2)
        for (int x = frame.width * 20 / 100; x < frame.width * 80 / 100; x += 2)
            pixels.push_back(frame.At(x, y));
    return pixels;
}

TEST(TownRenderTest, ForSaleAndEachBuiltLookClearlyDiffer) {
    const Look looks[] = {{"for sale", false, 0}, {"0/0/0", true, 0}, {"1/1/1", true, 1}, {"3/3/3", true, 3}};
    std::vector<std::vector<engine::Rgba8>> shown;
    {
        // The harness lives in this inner block so that the game is gone before the display is
        // closed and the renderer reset below.
        testing_support::LevelSceneHarness game({}, {{"is_town_enabled", "true"}});
        std::string error;
        ASSERT_TRUE(engine::Display::Open(
            {.mode = engine::DisplayMode::Offscreen, .width = 270, .height = 480}, &error))
            << error;
        game.Start();
        auto& store = engine::KeyValueStore::Instance();
        for (const Look& look : looks) {
            // Ownership and levels are written before the scene is loaded, and the town is loaded
            // anew for each look, so it starts from the stored values.
            store.SetString("town_owns_plot", look.owned ? "True" : "False");
            for (const char* key :
                 {"town_upgrade_level_Building", "town_upgrade_level_Income", "town_upgrade_level_Landscape"})
                store.SetInt(key, look.level);
            engine::World::Get().LoadScene("Town");
            // The load is only requested above; stepping carries it out and gives the town a
            // second to settle before the picture.
            game.StepSeconds(1.0f);
            ASSERT_EQ(engine::World::Get().ActiveSceneName(), "Town");
            const FramePixels frame = FramePixels::Read();
            ASSERT_GT(frame.width, 0);
            // The samples are copied out, so the comparison further down needs neither game nor
            // display.
            shown.push_back(PlotPixels(frame));
        }
    }
    engine::Display::Close();
    engine::Renderer::Reset();
    // Starting b after a compares each pair once: four looks make six pairs.
    for (std::size_t a = 0; a < shown.size(); ++a)
        for (std::size_t b = a + 1; b < shown.size(); ++b) {
            int different = 0;
            for (std::size_t i = 0; i < shown[a].size(); ++i)
                different += testing_support::Near(shown[a][i], shown[b][i], 24) ? 0 : 1;
            // More than an eighth of the samples must differ: with 4455 samples, 4455 / 8 = 556,
            // so at least 557.
            EXPECT_GT(different, static_cast<int>(shown[a].size()) / 8)
                << looks[a].name << " and " << looks[b].name << " look alike";
        }
}

} // namespace
