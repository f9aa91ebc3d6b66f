// A panel with a label drawn by the real offscreen display: the text shows up where the label is.
#include "UiTestScene.h"
#include "platform/render/Display.h"
#include "platform/render/FontCache.h"
#include "platform/ui/Label.h"

#include <vector>

// The GL driver keeps a few allocations for the life of the process; they are not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libGLX\nleak:libEGL\nleak:libgallium\nleak:_dri.so\nleak:libLLVM\nleak:swrast\n";
}

namespace {

using engine::Color;
using engine::Display;

class CanvasDisplayTest : public ui_tests::UiScene {
protected:
    void SetUp() override {
        UiScene::SetUp();
        std::string error;
        if (!Display::Open({.mode = engine::DisplayMode::Offscreen, .width = 540, .height = 960}, &error))
            GTEST_SKIP() << "no offscreen display: " << error;
        if (engine::FontCache::Metrics(engine::FontStyle::Bold, 30).lineHeight == 0)
            GTEST_SKIP() << "the game's font is not available";
    }
    void TearDown() override {
        Display::Close();
        UiScene::TearDown();
    }
};

TEST_F(CanvasDisplayTest, LabelOnAPanelLeavesInkWhereItStands) {
    const Color panelColor = Color::FromRgb(30, 60, 160);
    engine::Canvas& canvas = MakeCanvas();
    engine::Image& panel = MakeImage(canvas, "Panel", {0, 200}, {800, 500}, panelColor);
    panel.cornerRadius = 40;
    auto& title = MakeRect(*panel.GetComponent<engine::UiRect>(), "Title", {0, 120}, {700, 140});
    auto& label = title.GetSceneObject().AddComponent<engine::Label>();
    label.text = "<b>LEVEL</b> <color=#F7B500>COMPLETED</color>";
    label.fontSize = 64;
    auto& reward = MakeRect(*panel.GetComponent<engine::UiRect>(), "Reward", {0, -80}, {700, 120});
    auto& amount = reward.GetSceneObject().AddComponent<engine::Label>();
    amount.text = "<sprite=0> 12.50";
    amount.fontSize = 80;

    Step(); // the display draws at the frame's end
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    ASSERT_TRUE(Display::ReadPixels(rgba, width, height));
    ASSERT_EQ(width, 540);
    auto isPanel = [&](int x, int y) {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(height - 1 - y) * width + x) * 4];
        return std::abs(p[0] - 30) < 4 && std::abs(p[1] - 60) < 4 && std::abs(p[2] - 160) < 4;
    };
    auto inkIn = [&](engine::Rect r) {
        int ink = 0, panelPixels = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.YMax()); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.XMax()); ++x)
                (isPanel(x, y) ? panelPixels : ink)++;
        return std::pair{ink, panelPixels};
    };
    // The panel shows around the labels, and both labels put ink in their own rectangles.
    EXPECT_TRUE(isPanel(270, 470));
    for (engine::UiRect* r : {&title, &reward}) {
        auto [ink, panelPixels] = inkIn(r->ScreenRect());
        EXPECT_GT(ink, 200);
        EXPECT_GT(panelPixels, ink) << "text, not a filled box";
    }
}

} // namespace
