// Shared set-up of the interface tests: a fresh world and screen, a camera, and builders for canvases and
// elements laid out in canvas units.
#pragma once

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Input.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiRect.h"
#include "tests/support/TestCamera.h"

#include <gtest/gtest.h>

namespace ui_tests {

class UiScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Reset();
        engine::Input::Reset();
        engine::UiInput::Reset();
        engine::Renderer::Reset();
        engine::Screen::SetSize(1080, 1920);
        camera = &testing_support::CreateTestCamera();
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::UiInput::Reset();
        engine::World::Reset();
        engine::Renderer::Reset();
        engine::Screen::SetSize(1080, 1920);
    }

    engine::Canvas& MakeCanvas(const char* name = "Canvas", int sortOrder = 0) {
        auto& canvas = engine::CreateObject(name).AddComponent<engine::Canvas>();
        canvas.sortOrder = sortOrder;
        return canvas;
    }
    // A centre-anchored element of `size` at `position` (canvas units) under `parent`.
    engine::UiRect& MakeRect(engine::UiRect& parent, const char* name, engine::Vector2 position,
                             engine::Vector2 size) {
        auto& object = engine::CreateObject(name, &parent.GetTransform());
        auto& rect = object.AddComponent<engine::UiRect>();
        rect.sizeDelta = size;
        rect.SetAnchoredPosition(position);
        return rect;
    }
    engine::Image& MakeImage(engine::UiRect& parent, const char* name, engine::Vector2 position,
                             engine::Vector2 size, engine::Color color = engine::Color::White()) {
        auto& image = MakeRect(parent, name, position, size).GetSceneObject().AddComponent<engine::Image>();
        image.color = color;
        return image;
    }

    static void Step(int frames = 1) { engine::World::Get().StepFrames(frames); }
    // The screen point of a canvas point on a 1080 × 1920 screen (canvas units are pixels there).
    static engine::Vector2 Screen(engine::Vector2 canvasPoint) {
        return engine::Canvas::CanvasToScreenPoint(canvasPoint);
    }

    engine::Camera* camera = nullptr;
};

} // namespace ui_tests
