// The in-level layer's red alert: three flashes up to 0.4 alpha, then gone.
#include "game/ui/GamePanel.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "tests/platform/engine/WorldFixture.h"

#include <gtest/gtest.h>

namespace {

// Shows the alert on a hidden red image and samples its alpha as time is stepped. The image starts
// inactive, becomes active and fully clear at the call, and must stay active through the clear
// moments between flashes.
class GamePanelTest : public enginetest::WorldTest {};

TEST_F(GamePanelTest, TheRedAlertFlashesThreeTimesThenHides) {
    auto& panel = engine::CreateObject("panel").AddComponent<GamePanel>();
    engine::SceneObject& red = engine::CreateObject("red", &panel.GetTransform());
    red.AddComponent<engine::UiRect>();
    auto& image = red.AddComponent<engine::Image>();
    red.SetActive(false);
    panel.redImage = image;

    panel.ShowRedAlert();
    EXPECT_TRUE(red.ActiveSelf());
    EXPECT_FLOAT_EQ(image.color.a, 0);
    EXPECT_FLOAT_EQ(image.color.r, 1);
    EXPECT_FLOAT_EQ(image.color.g, 0);
    // Peaks at 0.25, 0.75 and 1.25 s, clear between them.
    float now = 0;
    for (auto [at, alpha] :
         {std::pair{0.25f, 0.4f}, {0.5f, 0.0f}, {0.75f, 0.4f}, {1.0f, 0.0f}, {1.25f, 0.4f}}) {
        // Sample times are absolute, so each step covers just the gap since the last one.
        world().StepSeconds(at - now);
        now = at;
        EXPECT_NEAR(image.color.a, alpha, 0.03f) << "at " << at;
        EXPECT_TRUE(red.ActiveSelf());
    }
    // A flash takes 0.5 s, so three end at 1.5 s; this step reaches 1.55 s.
    world().StepSeconds(0.3f);
    EXPECT_FALSE(red.ActiveSelf());
}

} // namespace
