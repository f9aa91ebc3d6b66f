// Rotator: keeps a decoration turning: three endless back-and-forth turns about its own axes, started when
// it starts (360° about the vertical over 8 s, 90° about the horizontal and 90° about the depth axis over
// 10 s each, all easing in).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class Rotator : public engine::Component {
public:
    static constexpr float VerticalTurn = 360.0f, VerticalDuration = 8.0f;
    static constexpr float SideTurn = 90.0f, SideDuration = 10.0f;

    // The angles added to the starting rotation, in degrees about x, y and z.
    engine::Vector3 Angles() const { return _angles; }

protected:
    void Start() override;

private:
    void Apply();

    engine::Quaternion _baseRotation{};
    engine::Vector3 _angles{};
};
