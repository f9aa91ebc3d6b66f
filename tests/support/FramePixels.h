// FramePixels: the frame the offscreen display drew, read back, with colour look-ups at screen points.
#pragma once

#include "platform/engine/Math.h"
#include "platform/render/DrawList.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace testing_support {

struct FramePixels {
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;

    // The open display's last frame drawn again (empty when none is open).
    static FramePixels Read();

    // At a pixel of the target, origin bottom-left (the screen point when there are no bars).
    engine::Rgba8 At(int x, int y) const;
    engine::Rgba8 At(engine::Vector2 p) const { return At(static_cast<int>(p.x), static_cast<int>(p.y)); }
    // Pixels within `radius` of `colour` (each channel) inside the rectangle, or the whole frame.
    int Count(engine::Rgba8 colour, int radius, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) const;
    bool Matches(const std::function<bool(engine::Rgba8)>& test, int x0, int y0, int x1, int y1) const;
};

bool Near(engine::Rgba8 a, engine::Rgba8 b, int radius);

} // namespace testing_support
