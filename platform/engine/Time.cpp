// The engine clock's state: one frame's deltas and the running totals.
#include "platform/engine/Time.h"

namespace engine {

namespace {
struct Clock {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double gameTime = 0;
    double realTime = 0;
    std::uint64_t frameCount = 0;
    float timeScale = 1;
    int targetFrameRate = 60;
};

Clock& State() {
    static Clock clock;
    return clock;
}
} // namespace

float Time::DeltaTime() {
    return State().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
double Time::GameTime() {
    return State().gameTime;
}
double Time::RealTime() {
    return State().realTime;
}
std::uint64_t Time::FrameCount() {
    return State().frameCount;
}
float Time::TimeScale() {
    return State().timeScale;
}

void Time::SetTimeScale(float scale) {
    State().timeScale = scale < 0 ? 0 : scale;
}

int Time::TargetFrameRate() {
    return State().targetFrameRate;
}

void Time::SetTargetFrameRate(int framesPerSecond) {
    // Zero or less means "as fast as possible" to a frame loop; the deterministic clock still needs a step.
    State().targetFrameRate = framesPerSecond > 0 ? framesPerSecond : 60;
}

void Time::BeginFrame(float realSeconds) {
    Clock& clock = State();
    if (realSeconds < 0)
        realSeconds = 0;
    clock.unscaledDeltaTime = realSeconds;
    clock.deltaTime = realSeconds * clock.timeScale;
    clock.gameTime += clock.deltaTime;
    clock.realTime += realSeconds;
    ++clock.frameCount;
}

void Time::Reset() {
    State() = Clock{};
}

} // namespace engine
