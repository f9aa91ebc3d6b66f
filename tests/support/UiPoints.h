// Screen points of interface elements, for tests that tap them with the finger.
#pragma once

#include "platform/engine/Math.h"

namespace engine {
class Component;
class Transform;
} // namespace engine

namespace testing_support {

// The centre of the element's rectangle on the screen (the element's object must carry a UiRect).
engine::Vector2 ScreenCentreOf(const engine::Component& element);
engine::Vector2 ScreenCentreOf(const engine::Transform& element);

} // namespace testing_support
