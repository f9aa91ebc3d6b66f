// The pointer's pressed / held / released sequence, fed through the same queue as the mouse and touches.
#include "RenderTestScene.h"
#include "platform/engine/Time.h"

namespace {

using engine::Input;
using engine::Vector2;

struct PointerFrame {
    bool pressed, held, released;
    Vector2 position;
};

PointerFrame Step() {
    engine::World::Get().StepFrames(1);
    return {Input::PointerPressed(), Input::PointerHeld(), Input::PointerReleased(),
            Input::PointerPosition()};
}

void Expect(const PointerFrame& frame, bool pressed, bool held, bool released, Vector2 position) {
    EXPECT_EQ(frame.pressed, pressed);
    EXPECT_EQ(frame.held, held);
    EXPECT_EQ(frame.released, released);
    EXPECT_EQ(frame.position, position);
}

using InputTest = render_tests::RenderScene;

TEST_F(InputTest, PressHoldMoveReleaseSequence) {
    Input::InjectPress({100, 200});
    Expect(Step(), true, true, false, {100, 200});
    Expect(Step(), false, true, false, {100, 200});
    Input::InjectMove({120, 260});
    Expect(Step(), false, true, false, {120, 260});
    Input::InjectRelease({130, 270});
    Expect(Step(), false, false, true, {130, 270});
    Expect(Step(), false, false, false, {130, 270});
}

TEST_F(InputTest, TapWithinOneFrameIsPressedThenReleasedNextFrame) {
    Input::InjectPress({10, 10});
    Input::InjectRelease({10, 10});
    Input::InjectPress({50, 50});
    Input::InjectRelease({60, 60});
    Expect(Step(), true, true, false, {10, 10});
    Expect(Step(), false, false, true, {10, 10});
    Expect(Step(), true, true, false, {50, 50});
    Expect(Step(), false, false, true, {60, 60});
    EXPECT_TRUE(Input::IsIdle());
}

// However many events a long frame takes, the frame of a press or a release sees the pointer where the
// button changed; what followed comes with the next frame.
TEST_F(InputTest, TheFrameOfAPressOrReleaseSeesWhereItHappened) {
    Input::InjectPress({10, 10});
    Input::InjectMove({20, 20});
    Input::InjectMove({30, 30});
    Expect(Step(), true, true, false, {10, 10});
    Input::InjectMove({40, 40});
    Input::InjectRelease({50, 50});
    Input::InjectMove({60, 60});
    Expect(Step(), false, false, true, {50, 50});
    Expect(Step(), false, false, false, {60, 60});
    EXPECT_TRUE(Input::IsIdle());
}

TEST_F(InputTest, RepeatedPressWhileHeldOnlyMovesThePointer) {
    Input::InjectPress({10, 10});
    Step();
    Input::InjectPress({20, 20});
    Expect(Step(), false, true, false, {20, 20});
}

TEST_F(InputTest, ScheduledDragPlaysOutOnTheEngineClock) {
    // 60 frames a second: the press lands on the next frame, the release half a second of moves later.
    Input::ScheduleDrag({0, 0}, {100, 50}, 0.5f, 5);
    Expect(Step(), true, true, false, {0, 0});
    int frames = 1;
    bool releasedAtEnd = false;
    while (!Input::IsIdle() && frames < 100) {
        PointerFrame frame = Step();
        ++frames;
        EXPECT_TRUE(frame.held || frame.released);
        releasedAtEnd = frame.released;
    }
    EXPECT_TRUE(releasedAtEnd);
    EXPECT_EQ(Input::PointerPosition(), (Vector2{100, 50}));
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 33);
}

TEST_F(InputTest, InputSurvivesAWorldReset) {
    engine::World::Reset();
    Input::InjectPress({5, 5});
    Expect(Step(), true, true, false, {5, 5});
}

} // namespace
