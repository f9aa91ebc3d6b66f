// `exact-change --bench`: frame costs of the running scene on the offscreen display, and start-up time.
#pragma once

#include <chrono>

namespace app {

// The moment main() began (taken on first call; main calls it first thing).
std::chrono::steady_clock::time_point ProcessStart();

// Marks the end of one start-up phase (a string literal); --bench prints the phases with their durations.
void MarkStartup(const char* phase);

// Runs `frames` frames of the loaded scene, then prints the median CPU time of update plus building the
// draw lists, the median whole rendered frame, and the time from process start to the first rendered frame.
void RunFrameBench(int frames);

} // namespace app
