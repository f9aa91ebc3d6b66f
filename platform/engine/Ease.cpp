// The easing curves: the usual polynomial, sine, exponential and overshooting "back" shapes.
#include "platform/engine/Ease.h"

#include "platform/engine/Math.h"

#include <cmath>

namespace engine {

namespace {
// How deep the back eases dip: with this value InBack falls to about -0.1 near t = 0.42, a tenth
// of the whole change, before it rises.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Makes an in-out curve from an ease-in: the first half is the curve at half size, the second the
// same turned about (0.5, 0.5). Quad at t = 0.75 gives 1 - 0.25 / 2 = 0.875.
float InOut(float t, float (*in)(float)) {
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}
float Quad(float t) {
    return t * t;
}
float Cubic(float t) {
    return t * t * t;
}
float Quart(float t) {
    return t * t * t * t;
}
} // namespace

// Does not clamp t; only the exponential cases guard their ends.
float Evaluate(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
        return std::sin(t * kPi / 2);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
        return Quad(t);
    case Ease::OutQuad:
        return 1 - Quad(1 - t);
    case Ease::InOutQuad:
        return InOut(t, Quad);
    case Ease::InCubic:
        return Cubic(t);
    case Ease::OutCubic:
        return 1 - Cubic(1 - t);
    case Ease::InOutCubic:
        return InOut(t, Cubic);
    case Ease::InQuart:
        return Quart(t);
    case Ease::OutQuart:
        return 1 - Quart(1 - t);
    case Ease::InOutQuart:
        return InOut(t, Quart);
    case Ease::InExpo:
        // The power alone would give 2^-10, about 0.001, at t = 0, so the start is forced to
        // exactly 0.
        return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
        return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
        if (t <= 0)
            return 0;
        if (t >= 1)
            return 1;
        return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InBack:
        return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
        float u = t - 1;
        // InBack mirrored: 1 - InBack(1 - t), written with u = t - 1.
        return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
        float u = 2 * t;
        if (t < 0.5f)
            return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
        // Moves u from [1, 2] to [-1, 0], so the halves meet at 0.5 and t = 1 gives exactly 1.
        u -= 2;
        return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
    }
    }
    return t;
}

} // namespace engine
