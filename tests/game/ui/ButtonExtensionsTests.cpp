// Button animations on real objects stepped through time: shakes held one per StartedSequence, stopped one
// at a time, the pulse, and captions.
#include "BuildInfo.h"
#include "game/ui/ButtonExtensions.h"
#include "game/ui/StartedSequence.h"
#include "platform/base/Log.h"
#include "platform/base/TextResources.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiRect.h"
#include "tests/platform/engine/WorldFixture.h"

#include <gtest/gtest.h>

namespace {

// Drives the button animations by stepping world time and reading the button's transform, its
// components and the log. The fixture builds one button with its rect, and two helpers turn raw
// state into numbers that can be compared: running shakes and a signed tilt. Time moves only when
// a test steps it, so the order of steps and checks is part of each expectation.
class ButtonExtensionsTest : public enginetest::WorldTest {
protected:
    ButtonExtensionsTest() {
        engine::SceneObject& object = engine::CreateObject("button");
        object.AddComponent<engine::UiRect>();
        button = &object.AddComponent<engine::Button>();
    }
    // Each running shake is held by its own StartedSequence component on the button's object, so
    // counting components counts shakes.
    std::size_t Shakes() const { return button->GetSceneObject().GetComponents<StartedSequence>().size(); }
    // Euler angles may come back as 0 to 360, so anything above 180 is folded to the negative
    // side: 355 becomes -5, while 5 stays 5.
    float Tilt() const {
        float z = button->GetTransform().LocalEulerAngles().z;
        return z > 180 ? z - 360 : z;
    }
    engine::Button* button = nullptr;
};

TEST_F(ButtonExtensionsTest, EachShakeRunsItsOwnSequenceAndStopAnimationsStopsOne) {
    engine::LogCapture log;
    ButtonExtensions::Shake(*button);
    world().StepSeconds(0.05f);
    EXPECT_NEAR(Tilt(), ButtonExtensions::ShakeAngle, 0.5f);

    // The handle is kept so that the test can tell which of the two shakes survives the first
    // stop.
    engine::Sequence second = ButtonExtensions::Shake(*button);
    EXPECT_EQ(Shakes(), 2u);
    std::size_t lines = 0;
    // Each search starts one character past the last hit. Starting at the hit itself would find it
    // again and never end.
    for (std::size_t at = log.Text().find("Started to shake"); at != std::string::npos;
         at = log.Text().find("Started to shake", at + 1))
        ++lines;
    EXPECT_EQ(lines, 2u);

    // One stop leaves the other shake running.
    EXPECT_TRUE(ButtonExtensions::StopAnimations(*button));
    // The count is read after a frame has passed, not straight after the stop.
    world().StepFrames(1);
    EXPECT_EQ(Shakes(), 1u);
    EXPECT_TRUE(second.IsActive());
    world().StepSeconds(1.0f);
    EXPECT_TRUE(second.IsActive());

    // The second stop ends it and puts the button back upright at its size.
    button->GetTransform().SetLocalScale({1.2f, 1.2f, 1});
    // The scale was moved to 1.2 by hand just before, so reading 1 afterwards shows that the stop
    // resets size as well as tilt.
    EXPECT_TRUE(ButtonExtensions::StopAnimations(*button));
    EXPECT_FALSE(second.IsActive());
    EXPECT_FLOAT_EQ(Tilt(), 0);
    EXPECT_FLOAT_EQ(button->GetTransform().LocalScale().x, 1);
    world().StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Tilt(), 0);
    EXPECT_EQ(Shakes(), 0u);
    // With no shake left to stop, the call reports false.
    EXPECT_FALSE(ButtonExtensions::StopAnimations(*button));
}

TEST_F(ButtonExtensionsTest, AShakeWigglesThenPausesAndRepeats) {
    ButtonExtensions::Shake(*button);
    // +5 at 0.05 s, −5 at 0.15 s, +5 at 0.25 s, −5 at 0.35 s, upright at 0.4 s and through the pause.
    struct Point {
        float at;
        float tilt;
    };
    float now = 0;
    // The +5 tilt at 0.05 s returns at 0.95 s, which makes one cycle 0.9 s: 0.4 s of wiggle and
    // 0.5 s of rest.
    for (Point p : {Point{0.05f, 5}, Point{0.15f, -5}, Point{0.25f, 5}, Point{0.35f, -5}, Point{0.4f, 0},
                    Point{0.85f, 0}, Point{0.95f, 5}}) {
        // The points hold absolute times, so only the difference is stepped: from 0.05 to 0.15 s
        // that is 0.1 s.
        world().StepSeconds(p.at - now);
        now = p.at;
        EXPECT_NEAR(Tilt(), p.tilt, 1.0f) << "at " << p.at;
    }
}

TEST_F(ButtonExtensionsTest, ThePulseScalesUpAndBackForever) {
    ButtonExtensions::ScaleUpAndDown(*button);
    world().StepSeconds(ButtonExtensions::PulseDuration);
    EXPECT_NEAR(button->GetTransform().LocalScale().x, ButtonExtensions::PulseScale, 0.01f);
    world().StepSeconds(ButtonExtensions::PulseDuration);
    EXPECT_NEAR(button->GetTransform().LocalScale().x, 1.0f, 0.01f);
    // Two legs have run already, and seven more make nine. An odd number of legs ends at the
    // enlarged size, an even one at 1.
    world().StepSeconds(ButtonExtensions::PulseDuration * 7);
    EXPECT_NEAR(button->GetTransform().LocalScale().x, ButtonExtensions::PulseScale, 0.01f);
}

TEST_F(ButtonExtensionsTest, LocaliseWritesTheFirstLabelUnderTheButton) {
    engine::TextResources::SetRoot(engine::build::kAssetsDirectory);
    Localiser::Init(engine::SystemLanguage::English);
    EXPECT_FALSE(ButtonExtensions::Localise(*button, LocalisationKey::OK));
    engine::SceneObject& first = engine::CreateObject("caption", &button->GetTransform());
    auto& caption = first.AddComponent<engine::Label>();
    first.SetActive(false);
    auto& cost = engine::CreateObject("cost", &button->GetTransform()).AddComponent<engine::Label>();
    // The first label's object is inactive and still receives the text, so the search must include
    // inactive children. The second label stays empty.
    EXPECT_TRUE(ButtonExtensions::Localise(*button, LocalisationKey::DAY_X, {7}));
    EXPECT_EQ(caption.text, "Day 7");
    EXPECT_EQ(cost.text, "");
}

} // namespace
