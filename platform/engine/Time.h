// The engine clock: game time (scaled by the time scale) and real time, advanced once per frame.
//
// Values are those of the current frame: valid from the start of a frame until the next one begins.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    // Seconds of game time since the last frame (real delta × time scale).
    static float DeltaTime();
    // Seconds of real time since the last frame, unaffected by the time scale.
    static float UnscaledDeltaTime();
    // Game time since start-up: the sum of every frame's DeltaTime.
    static double GameTime();
    // Real time since start-up: the sum of every frame's UnscaledDeltaTime.
    static double RealTime();
    static std::uint64_t FrameCount();

    static float TimeScale();
    static void SetTimeScale(float scale);
    // Frames per second the frame loop aims at; also the step of the deterministic clock.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // For the frame loop only: begins a frame that lasted `realSeconds`.
    static void BeginFrame(float realSeconds);
    // For tests and a fresh world: everything back to zero, time scale 1, 60 fps.
    static void Reset();
};

} // namespace engine
