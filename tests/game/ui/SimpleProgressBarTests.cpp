// Progress bars take whole percentages and shares alike.
#include "game/ui/SimpleProgressBar.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "tests/platform/engine/WorldFixture.h"

#include <gtest/gtest.h>

namespace {

// Feeds the bar ints as whole percentages and floats as shares, and reads the result from the
// linked image's fill amount. Results stay within 0 to 1: 140 gives 1 and -0.5 gives 0.
class SimpleProgressBarTest : public enginetest::WorldTest {};

TEST_F(SimpleProgressBarTest, PercentagesAndSharesFillTheBar) {
    engine::SceneObject& object = engine::CreateObject("bar");
    auto& bar = object.AddComponent<SimpleProgressBar>();
    auto& fill = object.AddComponent<engine::Image>();
    bar.FillBar = fill;
    struct Case {
        int percent;
        float fill;
    };
    // The percent field is an int, so 1 means one percent and fills 0.01, not the whole bar.
    for (Case c : {Case{0, 0}, Case{1, 0.01f}, Case{50, 0.5f}, Case{99, 0.99f}, Case{100, 1}, Case{140, 1}}) {
        bar.SetPercent(c.percent);
        EXPECT_FLOAT_EQ(fill.fillAmount, c.fill) << c.percent << "%";
    }
    bar.SetPercent(0.25f);
    EXPECT_FLOAT_EQ(fill.fillAmount, 0.25f);
    bar.SetPercent(-0.5f);
    EXPECT_FLOAT_EQ(fill.fillAmount, 0);
}

} // namespace
