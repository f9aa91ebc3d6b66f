// Rect: an axis-aligned rectangle in screen points (origin bottom-left, y up), or in texture coordinates.
#pragma once

#include "platform/engine/Math.h"

#include <algorithm>

namespace engine {

struct Rect {
    // The corner with the smallest x and y (the bottom-left one on screen).
    float x = 0, y = 0;
    float width = 0, height = 0;

    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x < XMax() && p.y >= y && p.y < YMax(); }
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    // The overlap of two rectangles (empty, with zero size, when they do not overlap).
    static Rect Intersect(const Rect& a, const Rect& b) {
        float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

} // namespace engine
