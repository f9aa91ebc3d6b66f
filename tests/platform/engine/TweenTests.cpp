// Tweens and eases: end values stepped frame by frame, loops, sequences, kills and tweens outliving targets.
#include "platform/engine/Tween.h"
#include "tests/platform/engine/WorldFixture.h"

#include <gmock/gmock.h>

using namespace engine;
using ::testing::ElementsAre;

namespace {

// Checks each axis on its own, so a failure names the one that is off. The default tolerance of
// 1e-4 leaves room for rounding summed over many frame steps.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// One row of the curve table. `expected` may leave the range 0 to 1, as the back eases do: InBack
// at 0.5 gives -0.0876975.
struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

class EaseTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, MatchesTheStandardCurve) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
    // Both ends are checked for every row, whatever the curve does between them. An InExpo worked
    // out as 2^(10(t - 1)) alone would give about 0.00098 at 0 and miss this tolerance.
    EXPECT_NEAR(Evaluate(c.ease, 0), 0, 1e-5f);
    EXPECT_NEAR(Evaluate(c.ease, 1), 1, 1e-5f);
}

// The in-out eases sampled at 0.25 give half of their in curve at 0.5: InOutCubic is 0.125 / 2 =
// 0.0625. InOutBack is the exception, since half of -0.0876975 is not -0.0996818: it swings out
// further. The out eases mirror the in ones: OutQuad at 0.5 is 1 - 0.25 = 0.75.
INSTANTIATE_TEST_SUITE_P(
    Eases, EaseTable,
    ::testing::Values(EaseCase{Ease::Linear, 0.3f, 0.3f}, EaseCase{Ease::InSine, 0.5f, 0.2928932f},
                      EaseCase{Ease::OutSine, 0.5f, 0.7071068f}, EaseCase{Ease::InOutSine, 0.25f, 0.1464466f},
                      EaseCase{Ease::InQuad, 0.5f, 0.25f}, EaseCase{Ease::OutQuad, 0.5f, 0.75f},
                      EaseCase{Ease::InOutQuad, 0.25f, 0.125f}, EaseCase{Ease::InOutQuad, 0.75f, 0.875f},
                      EaseCase{Ease::InCubic, 0.5f, 0.125f}, EaseCase{Ease::OutCubic, 0.5f, 0.875f},
                      EaseCase{Ease::InOutCubic, 0.25f, 0.0625f}, EaseCase{Ease::InQuart, 0.5f, 0.0625f},
                      EaseCase{Ease::OutQuart, 0.5f, 0.9375f}, EaseCase{Ease::InOutQuart, 0.25f, 0.03125f},
                      EaseCase{Ease::InExpo, 0.5f, 0.03125f}, EaseCase{Ease::OutExpo, 0.5f, 0.96875f},
                      EaseCase{Ease::InOutExpo, 0.25f, 0.015625f}, EaseCase{Ease::InBack, 0.5f, -0.0876975f},
                      EaseCase{Ease::OutBack, 0.5f, 1.0876975f},
                      EaseCase{Ease::InOutBack, 0.25f, -0.0996818f}));

// The base constructor resets the world before these members are initialised, so the object
// belongs to the fresh world. `transform` must stay below `object`, because members initialise in
// the order they are declared. TearDown resets the world while `calls` still exists, so a callback
// fired by that reset would still have a list to write to.
class TweenTest : public enginetest::WorldTest {
protected:
    SceneObject& object = CreateObject("tweened");
    Transform& transform = object.GetTransform();
    std::vector<std::string> calls;
    // The text is copied into the callback because it runs frames after this call has returned.
    // The callback reaches `calls` through `this`, so the fixture has to outlive the tween.
    std::function<void()> Note(std::string what) {
        return [this, what] { calls.push_back(what); };
    }
};

TEST_F(TweenTest, MoveReachesItsEndOnTheFrameItsTimeIsUp) {
    transform.SetLocalPosition({1, 0, 0});
    TweenHandle move =
        tween::MoveLocal(transform, {3, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete(Note("done"));
    EXPECT_FLOAT_EQ(move.Duration(), 0.5f);
    // A frame is 1/60 s, so the 0.5 s move takes 30 frames. After 15 of them x is 1 + (3 - 1) *
    // 0.5 = 2.
    world().StepFrames(15);
    ExpectNear(transform.LocalPosition(), {2, 0, 0});
    // Frame 29 is one short of the end. Rounding in the summed frame times must not complete the
    // tween here, nor put it off beyond frame 30.
    world().StepFrames(14);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(move.IsActive());
    world().StepFrames(1);
    // Compared without tolerance, unlike the halfway point: the last step has to land on the given
    // end, not on an interpolated value close to it.
    EXPECT_EQ(transform.LocalPosition(), (Vector3{3, 0, 0})) << "the end value exactly";
    EXPECT_THAT(calls, ElementsAre("done"));
    EXPECT_FALSE(move.IsActive());
    // A finished tween also has to leave the world's list, not just stop moving its target.
    EXPECT_EQ(world().Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, DelayedTweenReadsItsStartWhenItBegins) {
    tween::MoveX(transform, 10, 1).SetDelay(0.5f).SetEase(Ease::Linear).OnStart(Note("start"));
    world().StepFrames(10);
    // Frame 10 is still inside the delay of 30 frames. The y of 7 shows later that the tween
    // drives x alone.
    transform.SetPosition({4, 7, 0});
    // Frame 30 ends the delay: the start callback has run, but x is still at its starting 4.
    world().StepFrames(20);
    EXPECT_THAT(calls, ElementsAre("start"));
    ExpectNear(transform.Position(), {4, 7, 0});
    // Half of the one second gives 4 + (10 - 4) * 0.5 = 7. A start read at creation, when x was 0,
    // would give 5 instead.
    world().StepFrames(30);
    // Halfway from where it was when the delay ended.
    ExpectNear(transform.Position(), {7, 7, 0});
}

TEST_F(TweenTest, TransformTweensEndWhereAsked) {
    transform.SetLocalScale({2, 2, 2});
    tween::Scale(transform, 3.0f, 0.2f);
    tween::Rotate(transform, {0, 90, 0}, 0.2f);
    // The end is an offset from the start here. The object has not moved yet, so offset and end
    // position are the same numbers.
    tween::Move(transform, {1, 2, 3}, 0.2f).SetRelative();
    world().StepSeconds(0.2f);
    ExpectNear(transform.LocalScale(), {3, 3, 3});
    ExpectNear(transform.Position(), {1, 2, 3});
    ExpectNear(transform.EulerAngles(), {0, 90, 0}, 1e-2f);

    // Two hops in 0.4 s take 0.2 s each, so the first is at its top after 0.1 s, at the starting y
    // of 2 plus the height of 2.
    tween::Jump(transform, {5, 2, 3}, 2, 2, 0.4f).SetEase(Ease::Linear);
    world().StepSeconds(0.1f);
    EXPECT_NEAR(transform.Position().y, 2 + 2, 1e-3f) << "top of the first hop";
    world().StepSeconds(0.3f);
    ExpectNear(transform.Position(), {5, 2, 3});

    tween::ShakePosition(transform, 0.4f, 1);
    tween::PunchScale(transform, {1, 1, 1}, 0.4f);
    world().StepSeconds(0.2f);
    // The halfway offsets are not tied to exact numbers. It is enough that position and scale
    // together are more than 0.01 away from rest.
    EXPECT_GT(Vector3::Distance(transform.LocalPosition(), {5, 2, 3}) +
                  Vector3::Distance(transform.LocalScale(), {3, 3, 3}),
              0.01f);
    // At 0.4 s both effects have to give back the values they started from, without leaving a
    // remainder behind.
    world().StepSeconds(0.2f);
    ExpectNear(transform.LocalPosition(), {5, 2, 3});
    ExpectNear(transform.LocalScale(), {3, 3, 3});
}

struct RotateCase {
    RotateMode mode;
    // Read back as an angle from 0 to 360, so a turn to -45° shows up as 315.
    float halfwayZ;
};

// The fixture is already a gtest Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class RotateModes : public TweenTest, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(RotateModes, TurnTheWayTheModeSays) {
    tween::RotateLocal(transform, {0, 0, 270}, 1, GetParam().mode).SetEase(Ease::Linear);
    // The modes can only be told apart on the way, since each ends at 270. The short way is at
    // -45°, read as 315, and the long way at 135.
    world().StepSeconds(0.5f);
    EXPECT_NEAR(transform.LocalEulerAngles().z, GetParam().halfwayZ, 0.05f);
    world().StepSeconds(0.5f);
    EXPECT_NEAR(transform.LocalEulerAngles().z, 270, 0.05f);
}

// From an unturned object, adding 270° passes the same 135 as turning to 270° the long way, so the
// last two rows agree.
INSTANTIATE_TEST_SUITE_P(Modes, RotateModes,
                         ::testing::Values(RotateCase{RotateMode::Fast, 315},          // the short way: -90°
                                           RotateCase{RotateMode::FastBeyond360, 135}, // the whole 270°
                                           RotateCase{RotateMode::LocalAxisAdd, 135}));

TEST_F(TweenTest, FastBeyond360TurnsFullCircles) {
    int updates = 0;
    tween::RotateLocal(transform, {0, 0, 720}, 1, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .OnUpdate([&] { ++updates; });
    // A quarter of 720° is 180°. Taken the short way, 720° would be no turn at all and z would
    // stay at 0.
    world().StepSeconds(0.25f);
    EXPECT_NEAR(transform.LocalEulerAngles().z, 180, 0.05f);
    // One update per frame: 0.25 s is 15 frames.
    EXPECT_EQ(updates, 15);
}

struct LoopCase {
    // Becomes the last part of the gtest name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    LoopType type;
    // Counts every pass, the first included: 3 loops of 0.5 s end at 1.5 s. -1 repeats without
    // end.
    int loops;
    float at;       // seconds after the start (loops of 0.5 s, linear 0 → 1)
    float expected; // the value then
};

class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, PlayEachLoopAsTheirTypeSays) {
    const LoopCase& c = GetParam();
    // Starts outside the tween's values. From 0, the yoyo row that ends at 0 would pass even if
    // the setter never ran.
    float value = -1;
    int steps = 0;
    tween::Float(object, 0, 1, 0.5f, [&](float v) { value = v; })
        .SetEase(Ease::Linear)
        .SetLoops(c.loops, c.type)
        .OnStepComplete([&] { ++steps; });
    world().StepSeconds(c.at);
    EXPECT_NEAR(value, c.expected, 1e-4f);
    // Counts the loops finished by then, the last one included: 0.6 s gives 1.2, so 1 step. The
    // small addition keeps a quotient a hair under a whole number from being cut down to the one
    // below.
    EXPECT_EQ(steps, static_cast<int>(c.at / 0.5f + 1e-3f));
}

// Incremental at 1.25 s has two full loops behind it and is halfway through the third: 2 + 0.5 =
// 2.5. Yoyo at 0.6 s is a fifth of the way back: 1 - 0.2 = 0.8. A restart loop that has ended
// stays at 1 and does not wrap to 0.
INSTANTIATE_TEST_SUITE_P(Loops, TweenLoops,
                         ::testing::Values(LoopCase{"restartMidway", LoopType::Restart, 3, 0.75f, 0.5f},
                                           LoopCase{"restartEnd", LoopType::Restart, 3, 1.5f, 1},
                                           LoopCase{"yoyoBackwards", LoopType::Yoyo, 2, 0.6f, 0.8f},
                                           LoopCase{"yoyoEndsAtStart", LoopType::Yoyo, 2, 1, 0},
                                           LoopCase{"incrementalMidway", LoopType::Incremental, 3, 1.25f,
                                                    2.5f},
                                           LoopCase{"incrementalEnd", LoopType::Incremental, 3, 1.5f, 3},
                                           LoopCase{"foreverYoyo", LoopType::Yoyo, -1, 5.25f, 0.5f}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(TweenTest, CompleteEndsAnEndlessTweenAtTheEndOfItsLoop) {
    float value = -1;
    TweenHandle forever = tween::Float(object, 0, 1, 0.5f, [&](float v) { value = v; })
                              .SetLoops(-1, LoopType::Incremental)
                              .SetEase(Ease::Linear)
                              .OnComplete(Note("complete"))
                              .OnKill(Note("kill"));
    // Two loops are done and the third is halfway, so the value is 2.5. An endless tween has no
    // last loop, so Complete goes to the end of the current one, 3.
    world().StepSeconds(1.25f);
    forever.Complete();
    EXPECT_NEAR(value, 3, 1e-4f);
    // Completing also ends the tween, so both callbacks run, the completion first.
    EXPECT_THAT(calls, ElementsAre("complete", "kill"));
    EXPECT_FALSE(forever.IsActive());
}

TEST_F(TweenTest, SequencePlaysAppendJoinIntervalAndCallbacksOnTime) {
    float a = 0, b = 0, c = 0;
    std::vector<std::uint64_t> callbackFrames;
    Sequence s = tween::CreateSequence(object);
    // On the timeline `a` runs from 0 to 1 s and `b` from 0 to 0.5 s. The interval lasts until 1.5
    // s, where the appended callback sits, and `c` runs from there to 2 s. The callback inserted
    // at 0.25 s is added last but fires first.
    s.Append(tween::Float(object, 0, 1, 1, [&](float v) { a = v; }).SetEase(Ease::Linear))
        .Join(tween::Float(object, 0, 1, 0.5f, [&](float v) { b = v; }).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .AppendCallback([&] { callbackFrames.push_back(Time::FrameCount()); })
        .Append(tween::Float(object, 0, 1, 0.5f, [&](float v) { c = v; }).SetEase(Ease::Linear))
        .InsertCallback(0.25f, [&] { callbackFrames.push_back(Time::FrameCount()); })
        .OnComplete(Note("sequence"));
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
    world().StepSeconds(0.5f);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    EXPECT_NEAR(b, 1, 1e-4f) << "joined at the start of the first";
    // This is 1.75 s in, so `c` has run 0.25 s of its 0.5 s.
    world().StepSeconds(1.25f);
    EXPECT_NEAR(a, 1, 1e-4f);
    EXPECT_NEAR(c, 0.5f, 1e-4f);
    // 0.25 s is frame 15 and 1.5 s is frame 90, counted from the world's reset.
    EXPECT_THAT(callbackFrames, ElementsAre(15u, 90u));
    EXPECT_TRUE(calls.empty());
    world().StepSeconds(0.25f);
    EXPECT_THAT(calls, ElementsAre("sequence"));
    EXPECT_EQ(world().Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, PrependAndInsertPlaceTweensOnTheTimeline) {
    std::vector<std::string> order;
    Sequence s = tween::CreateSequence(object);
    // Each prepend pushes what is already there back. The prepended call ends up at 0.25 to 0.5 s
    // and the appended one at 0.5 to 1 s, while the inserted one stays at 0 to 0.1 s. A delayed
    // call fires at its end, hence 0.1, 0.5 and 1 s.
    s.Append(tween::DelayedCall(object, 0.5f, [&] { order.push_back("appended"); }))
        .Prepend(tween::DelayedCall(object, 0.25f, [&] { order.push_back("prepended"); }))
        .PrependInterval(0.25f)
        .Insert(0, tween::DelayedCall(object, 0.1f, [&] { order.push_back("inserted"); }));
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    world().StepSeconds(0.5f);
    EXPECT_THAT(order, ElementsAre("inserted", "prepended"));
    world().StepSeconds(0.5f);
    EXPECT_THAT(order, ElementsAre("inserted", "prepended", "appended"));
}

TEST_F(TweenTest, RestartingSequenceLoopsRewindsItsTweens) {
    transform.SetLocalPosition({0, 0, 0});
    Sequence s = tween::CreateSequence(object);
    s.Append(tween::MoveLocalX(transform, 1, 0.5f).SetEase(Ease::Linear))
        .Append(tween::MoveLocalX(transform, 3, 0.5f).SetEase(Ease::Linear))
        .SetLoops(2);
    // A quarter second into the second loop the first move is halfway from 0 to 1. Starting from
    // 3, where the first loop left the object, it would be at 2.
    world().StepSeconds(1.25f);
    EXPECT_NEAR(transform.LocalPosition().x, 0.5f, 1e-4f);
    world().StepSeconds(0.75f);
    EXPECT_NEAR(transform.LocalPosition().x, 3, 1e-4f);
}

// Forward, a timeline skips its pass back; a stop and a turn back (a yoyo loop) must still put the tweens
// back, later ones first, and fire the callbacks it passes only once.
TEST_F(TweenTest, TimelinesGoingBackAndForthPutTheirTweensBack) {
    transform.SetLocalPosition({0, 0, 0});
    int middle = 0;
    Sequence s = tween::CreateSequence(object);
    s.Append(tween::MoveLocalX(transform, 1, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++middle; })
        .Append(tween::MoveLocalX(transform, 3, 0.5f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    // The second move starts from the 1 the first one reached: 1 + (3 - 1) * 0.5 = 2.
    world().StepSeconds(0.75f);
    EXPECT_NEAR(transform.LocalPosition().x, 2, 1e-4f);
    // Stopped clock: the same place again.
    Time::SetTimeScale(0);
    world().StepFrames(3);
    EXPECT_NEAR(transform.LocalPosition().x, 2, 1e-4f);
    Time::SetTimeScale(1);
    // Into the second loop, running back: the later tween goes back first, then the earlier one.
    world().StepSeconds(0.5f);
    // At 1.25 s the yoyo has come back to 0.75 s on the timeline, the same place as before.
    EXPECT_NEAR(transform.LocalPosition().x, 2, 1e-4f);
    world().StepSeconds(0.5f);
    EXPECT_NEAR(transform.LocalPosition().x, 0.5f, 1e-4f);
    // The callback at 0.5 s is passed once forward and once on the way back, but counts only the
    // first time.
    EXPECT_EQ(middle, 1);
}

TEST_F(TweenTest, KillByTargetCompletesOrStopsWhereItIs) {
    SceneObject& other = CreateObject("other");
    tween::MoveLocal(transform, {4, 0, 0}, 1).OnComplete(Note("complete")).OnKill(Note("kill"));
    tween::Scale(transform, 2.0f, 1).OnComplete(Note("scaled"));
    TweenHandle untouched = tween::MoveLocal(other.GetTransform(), {1, 0, 0}, 1);
    world().StepFrames(10);
    EXPECT_TRUE(tween::IsTweening(object));
    // Asking for completion moves each tween to its end before dropping it. The result is the
    // number of tweens killed, those on the object's transform included.
    EXPECT_EQ(tween::Kill(object, true), 2);
    EXPECT_EQ(transform.LocalPosition(), (Vector3{4, 0, 0}));
    EXPECT_EQ(transform.LocalScale(), (Vector3{2, 2, 2}));
    EXPECT_THAT(calls, ElementsAre("complete", "kill", "scaled"));
    EXPECT_FALSE(tween::IsTweening(object));
    EXPECT_TRUE(untouched.IsActive());

    calls.clear();
    tween::MoveLocal(transform, {0, 0, 0}, 1).OnComplete(Note("complete")).OnKill(Note("kill"));
    world().StepFrames(30);
    // Read rather than worked out, because no ease is set here and the middle of the default curve
    // is not this test's concern.
    Vector3 halfway = transform.LocalPosition();
    EXPECT_EQ(tween::Kill(object), 1);
    // Runs well past the planned end, so a tween that was only paused or left in the list would
    // show.
    world().StepFrames(60);
    EXPECT_EQ(transform.LocalPosition(), halfway);
    EXPECT_THAT(calls, ElementsAre("kill"));
}

TEST_F(TweenTest, RealTimeTweenRunsWhileTheGameIsStopped) {
    float game = 0, real = 0;
    tween::Float(object, 0, 1, 0.5f, [&](float v) { game = v; }).SetEase(Ease::Linear);
    tween::Float(object, 0, 1, 0.5f, [&](float v) { real = v; }).SetEase(Ease::Linear).SetRealTime();
    bool called = false;
    // The last argument puts the delayed call on real time, like the second tween.
    tween::DelayedCall(
        object, 0.25f, [&] { called = true; }, true);
    Time::SetTimeScale(0);
    // 15 frames are 0.25 s of real time: half of the tween, and exactly the delay of the call.
    world().StepFrames(15);
    EXPECT_NEAR(real, 0.5f, 1e-4f);
    EXPECT_EQ(game, 0);
    EXPECT_TRUE(called);
}

TEST_F(TweenTest, TweensOfADestroyedTargetAreDroppedSilently) {
    tween::MoveLocal(transform, {1, 1, 1}, 0.5f).OnComplete(Note("complete")).OnKill(Note("kill"));
    tween::DelayedCall(object, 0.1f, Note("delayed"));
    Sequence s = tween::CreateSequence(object);
    s.AppendInterval(1).AppendCallback(Note("sequence"));
    // One frame gets the tweens going before their target goes away.
    world().StepFrames(1);
    Destroy(object);
    // Passes every due time, the sequence's 1 s included. Not even the kill callback may run for a
    // lost target.
    world().StepFrames(60);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(world().Tweens().ActiveCount(), 0u);
    EXPECT_FALSE(s.IsActive());
    s.Kill(true); // harmless on a dropped tween
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweensWhileTweensAdvance) {
    TweenHandle self;
    TweenHandle next = tween::Float(object, 0, 1, 1, [](float) {}).OnKill(Note("next killed"));
    self = tween::Float(object, 0, 1, 1, [](float) {}).OnUpdate([&] {
        // The rest of this callback still uses its captures after the tween has been killed, so
        // the tween must not free the callback while it runs.
        self.Kill();
        next.Kill();
        tween::DelayedCall(object, 0, Note("made in a callback")).OnComplete([&] {
            calls.push_back("made in a callback");
            // Kills with completion from inside a completion: the tween that is just completing
            // must not complete a second time.
            tween::Kill(object, true);
        });
    });
    // `next` was made first, so it advanced before the kill; `self` dies inside its own callback.
    world().StepFrames(3);
    EXPECT_THAT(calls, ElementsAre("next killed", "made in a callback"));
    EXPECT_EQ(world().Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, PausePlayAndRestart) {
    float value = 0;
    TweenHandle t = tween::Float(object, 0, 1, 1, [&](float v) { value = v; }).SetEase(Ease::Linear);
    world().StepSeconds(0.25f);
    t.Pause();
    // Paused time does not count: after resuming, both value and elapsed time go on from 0.25.
    world().StepSeconds(0.5f);
    EXPECT_NEAR(value, 0.25f, 1e-4f);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    world().StepSeconds(0.25f);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-4f);
    // Writes the start value at once, without waiting for a frame, and keeps playing.
    t.Restart();
    EXPECT_EQ(value, 0);
    world().StepSeconds(0.25f);
    EXPECT_NEAR(value, 0.25f, 1e-4f);
}

} // namespace
