// An offscreen display of a given size for one test, closed (and the renderer reset) afterwards.
#pragma once

#include "platform/render/Display.h"
#include "platform/render/Renderer.h"

#include <gtest/gtest.h>
#include <string>

namespace testing_support {

class OffscreenDisplay {
public:
    explicit OffscreenDisplay(int width = 540, int height = 960) {
        std::string error;
        opened = engine::Display::Open(
            {.mode = engine::DisplayMode::Offscreen, .width = width, .height = height}, &error);
        EXPECT_TRUE(opened) << error;
    }
    ~OffscreenDisplay() {
        engine::Display::Close();
        engine::Renderer::Reset();
    }
    OffscreenDisplay(const OffscreenDisplay&) = delete;
    OffscreenDisplay& operator=(const OffscreenDisplay&) = delete;

    bool opened = false;
};

} // namespace testing_support
