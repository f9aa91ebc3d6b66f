// The banner strip's height follows the screen it was laid out for.
#include "game/ui/BannerWhitePanelAdjuster.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/UiRect.h"
#include "tests/platform/engine/WorldFixture.h"

#include <gtest/gtest.h>

namespace {

// Lays out a strip object at several screen sizes and checks its width and height after a frame.
// At 750 by 1334 the height expected is 150, while 540 by 960 expects 200, so height does not
// simply scale with screen width.
class BannerWhitePanelAdjusterTest : public enginetest::WorldTest {
protected:
    // The screen size is set through a static call and outlives the test, so it is put back here.
    ~BannerWhitePanelAdjusterTest() override { engine::Screen::SetSize(1080, 1920); }
};

TEST_F(BannerWhitePanelAdjusterTest, TheStripIsAsHighAsTheBanner) {
    struct Case {
        int width, height;
        float banner;
    };
    for (Case c : {Case{750, 1334, 150}, Case{1080, 1920, 200}, Case{1080, 2340, 200}, Case{540, 960, 200}}) {
        engine::Screen::SetSize(c.width, c.height);
        engine::SceneObject& strip = engine::CreateObject("strip");
        auto& rect = strip.AddComponent<engine::UiRect>();
        strip.AddComponent<BannerWhitePanelAdjuster>();
        world().StepFrames(1);
        EXPECT_EQ(rect.Size().x, BannerWhitePanelAdjuster::Width) << c.height;
        EXPECT_EQ(rect.Size().y, c.banner) << c.height;
    }
}

} // namespace
