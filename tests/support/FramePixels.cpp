// Reading the offscreen frame back for pixel checks.
#include "tests/support/FramePixels.h"

#include "platform/render/Display.h"

#include <algorithm>
#include <cstdlib>

namespace testing_support {

// Copies the display's frame into a buffer of four bytes a pixel and answers colour questions
// about it. Count and Matches clip their rectangle to the frame and look up each pixel through At.
// A failed read leaves a frame of zero size, where scans find nothing.
FramePixels FramePixels::Read() {
    FramePixels frame;
    if (!engine::Display::ReadPixels(frame.rgba, frame.width, frame.height))
        frame = {};
    return frame;
}

engine::Rgba8 FramePixels::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return {0, 0, 0, 0};
    // Rows are stored from the top while y counts from the bottom: in a 4 by 3 frame, (1, 0) is in
    // row 2, at byte (2 * 4 + 1) * 4 = 36.
    std::size_t i = (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)) *
                    4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

// Alpha takes no part in the comparison.
bool Near(engine::Rgba8 a, engine::Rgba8 b, int radius) {
    return std::abs(a.r - b.r) <= radius && std::abs(a.g - b.g) <= radius && std::abs(a.b - b.b) <= radius;
}

bool FramePixels::Matches(const std::function<bool(engine::Rgba8)>& test, int x0, int y0, int x1,
                          int y1) const {
    for (int y = std::max(y0, 0); y < std::min(y1, height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, width); ++x)
            if (test(At(x, y)))
                return true;
    return false;
}

int FramePixels::Count(engine::Rgba8 colour, int radius, int x0, int y0, int x1, int y1) const {
    if (x1 < 0)
        x1 = width;
    if (y1 < 0)
        y1 = height;
    int count = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, width); ++x)
            count += Near(At(x, y), colour, radius) ? 1 : 0;
    return count;
}

} // namespace testing_support
