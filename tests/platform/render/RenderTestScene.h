// Shared set-up of the render tests: a fresh world, a 1080 × 1920 screen and a main camera looking down.
#pragma once

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Input.h"
#include "platform/render/Screen.h"
#include "tests/support/TestCamera.h"

#include <gtest/gtest.h>

namespace render_tests {

class RenderScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Reset();
        engine::Input::Reset();
        engine::Screen::SetSize(1080, 1920);
        camera = &testing_support::CreateTestCamera();
        camera->fieldOfView = 50;
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::World::Reset();
    }

    engine::Camera* camera = nullptr;
};

} // namespace render_tests
