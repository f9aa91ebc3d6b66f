// The size of the render target, shared by the pointer, the camera and the interface.
#include "platform/render/Screen.h"

#include <algorithm>

namespace engine {

namespace {
int g_width = Screen::kReferenceWidth;
int g_height = Screen::kReferenceHeight;
} // namespace

int Screen::Width() {
    return g_width;
}
int Screen::Height() {
    return g_height;
}
float Screen::Aspect() {
    return static_cast<float>(g_width) / static_cast<float>(g_height);
}

float Screen::ReferenceScale() {
    return std::min(static_cast<float>(g_width) / kReferenceWidth,
                    static_cast<float>(g_height) / kReferenceHeight);
}

void Screen::SetSize(int width, int height) {
    g_width = std::max(width, 1);
    g_height = std::max(height, 1);
}

} // namespace engine
