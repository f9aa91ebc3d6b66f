// FingerPath: the screen points a finger passed over since the last frame, so that what it crossed is seen
// however far one frame moved it (a slow machine's long frame carries the finger a long way in one go).
//
// The way between two frames is taken as straight, walked in even steps at most `spacing` apart, ending at
// the new point; the old point itself is not walked again.
#pragma once

#include "platform/engine/Math.h"

#include <algorithm>
#include <cmath>

class FingerPath {
public:
    // A way longer than this many steps is walked in this many (a jump across the whole screen).
    static constexpr int MaxSteps = 64;

    // Calls `visit` (screen point) for each point along the way from `from` to `to`, `to` last; once, with
    // `to`, when the finger did not move.
    template <class Visit>
    static void Walk(engine::Vector2 from, engine::Vector2 to, float spacing, Visit&& visit) {
        const float length = engine::Vector2::Distance(from, to);
        const int steps =
            spacing > 0 ? std::clamp(static_cast<int>(std::ceil(length / spacing)), 1, MaxSteps) : 1;
        for (int i = 1; i < steps; ++i)
            visit(engine::Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        visit(to);
    }
};
