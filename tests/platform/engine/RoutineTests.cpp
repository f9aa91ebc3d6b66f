// Routines: waits stepped frame by frame in game and real time, nesting, and stopping with their owner.
#include "tests/platform/engine/WorldFixture.h"

#include <gmock/gmock.h>

using namespace engine;
using ::testing::ElementsAre;

namespace {

// Notes when its frame is destroyed: a stopped routine must free its locals.
struct FrameGuard {
    bool* destroyed;
    ~FrameGuard() { *destroyed = true; }
};

// What the routines did, kept outside the component so that tests can read it after its destruction.
struct Trace {
    std::vector<std::string> log;
    // Frame in which each step ran.
    std::vector<std::uint64_t> frames;
};

// Each routine is one pattern of waiting, nesting or stopping. They write to the Trace by
// reference, and "never" marks a step that must not be reached.
class Runner : public Component {
public:
    explicit Runner(Trace& trace) : log(trace.log), frames(trace.frames) {}
    std::vector<std::string>& log;
    std::vector<std::uint64_t>& frames;

    Routine WaitGame(float seconds) {
        co_await WaitForSeconds{seconds};
        frames.push_back(Time::FrameCount());
    }
    Routine WaitReal(float seconds) {
        co_await WaitForSecondsRealtime{seconds};
        frames.push_back(Time::FrameCount());
    }
    Routine Guarded(bool* destroyed) {
        // A local of the coroutine frame, so its destructor runs both when the body ends and when
        // a suspended frame is thrown away.
        FrameGuard guard{destroyed};
        log.push_back("before");
        co_await WaitForSeconds{1};
        log.push_back("after");
    }
    Routine Child(float seconds) {
        log.push_back("child starts");
        // With zero seconds the wait is skipped altogether, so the child ends without suspending.
        // Waiting for zero seconds would cost a frame instead.
        if (seconds > 0)
            co_await WaitForSeconds{seconds};
        log.push_back("child ends");
    }
    Routine Parent(float childSeconds) {
        log.push_back("parent starts");
        co_await Child(childSeconds);
        log.push_back("parent resumes");
        frames.push_back(Time::FrameCount());
    }
    Routine Frames() {
        co_await NextFrame{};
        frames.push_back(Time::FrameCount());
        co_await WaitForSeconds{0};
        frames.push_back(Time::FrameCount());
    }
    Routine Until(const bool* flag) {
        co_await WaitUntil{[flag] { return *flag; }};
        frames.push_back(Time::FrameCount());
    }
    Routine StopsItself() {
        log.push_back("stopping");
        // Stopping from inside does not cut the body short here: it runs on to the next wait and
        // is not resumed from it.
        StopAllRoutines();
        co_await NextFrame{};
        log.push_back("never");
    }
    Routine ChildStopsAll() {
        log.push_back("child stops all");
        StopAllRoutines();
        // Awaited after everything was stopped, so this child must not even log "child starts".
        co_await Child(1);
        log.push_back("never");
    }
    Routine ParentOfStopper() {
        co_await NextFrame{};
        co_await ChildStopsAll();
        log.push_back("never");
    }
    Routine DestroysOwner() {
        co_await NextFrame{};
        // The owner lives until the end of the frame, so the routine can still reach its next
        // wait; it is never resumed after that.
        Destroy(GetSceneObject());
        co_await NextFrame{};
        log.push_back("never");
    }
};

class RoutineTest : public enginetest::WorldTest {
protected:
    // Must come before runner, whose initialiser passes a reference to it.
    Trace trace;
    Runner& runner = CreateObject("runner").AddComponent<Runner>(trace);
};

struct WaitCase {
    const char* name;
    bool realTime;
    float timeScale;
    float seconds;
    std::uint64_t expectedFrame; // 0 = never within 200 frames
};

class RoutineWaits : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaits, ResumeOnTheFirstFrameTheTimeHasPassed) {
    const WaitCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    // The frame count starts at 0 for each test, so the frame noted by the routine equals the
    // number of frames it waited.
    runner.StartRoutine(c.realTime ? runner.WaitReal(c.seconds) : runner.WaitGame(c.seconds));
    world().StepFrames(200);
    if (c.expectedFrame == 0)
        EXPECT_TRUE(trace.frames.empty());
    else
        EXPECT_THAT(trace.frames, ElementsAre(c.expectedFrame));
}

// A frame lasts 1/60 s, so 0.5 s takes 30 frames. At half speed game time gains 1/120 s a frame
// and the same wait takes 60, while real time ignores the scale: 30 frames at half speed, and 60
// for 1 s with game time stopped. A wait of zero still resumes on frame 1, not at once.
INSTANTIATE_TEST_SUITE_P(
    Waits, RoutineWaits,
    ::testing::Values(WaitCase{"game", false, 1, 0.5f, 30}, WaitCase{"gameHalfSpeed", false, 0.5f, 0.5f, 60},
                      WaitCase{"gameStopped", false, 0, 0.5f, 0}, WaitCase{"zeroWaitsAFrame", false, 1, 0, 1},
                      WaitCase{"real", true, 1, 0.5f, 30}, WaitCase{"realHalfSpeed", true, 0.5f, 0.5f, 30},
                      WaitCase{"realStopped", true, 0, 1, 60}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
    bool destroyed = false;
    RoutineHandle handle = runner.StartRoutine(runner.Guarded(&destroyed));
    EXPECT_THAT(trace.log, ElementsAre("before"));
    EXPECT_TRUE(world().Routines().IsRunning(handle));
    world().StepSeconds(1);
    EXPECT_THAT(trace.log, ElementsAre("before", "after"));
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(world().Routines().IsRunning(handle));
    // A finished routine leaves the scheduler by itself, without a call to stop it.
    EXPECT_EQ(world().Routines().Count(), 0u);
}

TEST_F(RoutineTest, NextFrameAndZeroSecondsEachWaitOneFrame) {
    runner.StartRoutine(runner.Frames());
    world().StepFrames(3);
    // Started on frame 0, it resumes on frame 1 from NextFrame. The zero-second wait begun there
    // is not over in that same frame, so it ends on frame 2.
    EXPECT_THAT(trace.frames, ElementsAre(1u, 2u));
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrame) {
    bool flag = false;
    runner.StartRoutine(runner.Until(&flag));
    world().StepFrames(3);
    // Set between frames 3 and 4, so frame 4 is the first to see it. The second step shows that
    // the routine does not run again.
    flag = true;
    world().StepFrames(2);
    EXPECT_THAT(trace.frames, ElementsAre(4u));
    bool already = true;
    // Five frames have been stepped by now and none follows, so the 5 below is noted inside
    // StartRoutine itself.
    runner.StartRoutine(runner.Until(&already));
    EXPECT_THAT(trace.frames, ElementsAre(4u, 5u)) << "a condition that holds does not wait";
}

TEST_F(RoutineTest, NestedRoutineResumesItsParentInTheFrameItEnds) {
    runner.StartRoutine(runner.Parent(0.5f));
    EXPECT_THAT(trace.log, ElementsAre("parent starts", "child starts"));
    world().StepFrames(30);
    EXPECT_THAT(trace.log, ElementsAre("parent starts", "child starts", "child ends", "parent resumes"));
    // The child's 0.5 s ends on frame 30, and the parent notes that same frame: returning from a
    // child costs no extra frame.
    EXPECT_THAT(trace.frames, ElementsAre(30u));
}

TEST_F(RoutineTest, NestedRoutineThatNeverWaitsLetsTheParentGoOn) {
    RoutineHandle handle = runner.StartRoutine(runner.Parent(0));
    EXPECT_THAT(trace.log, ElementsAre("parent starts", "child starts", "child ends", "parent resumes"));
    EXPECT_FALSE(handle) << "finished at once";
}

struct StopCase {
    const char* name;
    std::function<void(Runner&)> stop;
};

class RoutineStops : public RoutineTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RoutineStops, StopAndFreeTheFrameWithTheirOwner) {
    bool destroyed = false;
    RoutineHandle handle = runner.StartRoutine(runner.Guarded(&destroyed));
    // A second routine, suspended inside its child, checks that stopping clears a whole nested
    // chain and not just a single frame.
    runner.StartRoutine(runner.Parent(5));
    world().StepFrames(1);
    GetParam().stop(runner);
    // 120 frames are 2 s, past the 1 s wait of Guarded, so a routine that survived would log
    // "after". The parent's 5 s are not reached; the count of zero is what shows it is gone. These
    // frames also let a deferred Destroy take effect.
    world().StepFrames(120);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(world().Routines().IsRunning(handle));
    EXPECT_EQ(world().Routines().Count(), 0u);
    EXPECT_THAT(trace.log, ElementsAre("before", "parent starts", "child starts"));
}

INSTANTIATE_TEST_SUITE_P(
    Owners, RoutineStops,
    ::testing::Values(StopCase{"destroyed", [](Runner& r) { Destroy(r.GetSceneObject()); }},
                      StopCase{"componentDestroyed", [](Runner& r) { Destroy(r); }},
                      StopCase{"deactivated", [](Runner& r) { r.GetSceneObject().SetActive(false); }},
                      StopCase{"disabled", [](Runner& r) { r.SetEnabled(false); }},
                      StopCase{"stoppedAll", [](Runner& r) { r.StopAllRoutines(); }}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(RoutineTest, StopsOneRoutineByItsHandle) {
    bool destroyed = false;
    RoutineHandle handle = runner.StartRoutine(runner.Guarded(&destroyed));
    runner.StartRoutine(runner.WaitGame(0.1f));
    runner.StopRoutine(handle);
    EXPECT_FALSE(handle);
    // The frame is freed within StopRoutine, before any further frame is stepped.
    EXPECT_TRUE(destroyed);
    // The 0.1 s wait of the other routine is 6 frames, so 10 are enough for it to finish.
    world().StepFrames(10);
    EXPECT_EQ(trace.frames.size(), 1u) << "the other routine goes on";
    runner.StopRoutine(handle); // stale handles are harmless
}

TEST_F(RoutineTest, RoutineMayStopItselfOrDestroyItsOwner) {
    runner.StartRoutine(runner.StopsItself());
    runner.StartRoutine(runner.ParentOfStopper());
    world().StepFrames(1);
    // The first routine logs and stops itself before the second is started, so it does not affect
    // the second. That one stops from within its child on frame 1, which must end the waiting
    // parent too: neither logs "never".
    EXPECT_THAT(trace.log, ElementsAre("stopping", "child stops all"));
    EXPECT_EQ(world().Routines().Count(), 0u);
    // The Ref turns null when the component dies, whereas the plain reference runner would dangle,
    // so it is not used after the frames below.
    Ref<Runner> handle = runner;
    runner.StartRoutine(runner.DestroysOwner());
    world().StepFrames(5);
    EXPECT_FALSE(handle);
    EXPECT_EQ(world().Routines().Count(), 0u);
}

TEST_F(RoutineTest, InactiveObjectStartsNoRoutine) {
    runner.GetSceneObject().SetActive(false);
    // The routine object is created by the call to WaitGame, but the runner declines it: the
    // handle is empty and nothing is scheduled, even for a wait of zero.
    EXPECT_FALSE(runner.StartRoutine(runner.WaitGame(0)));
    EXPECT_EQ(world().Routines().Count(), 0u);
}

} // namespace
