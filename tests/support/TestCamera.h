// The main camera the engine-layer tests look through: above and behind the origin, tilted down 30°.
#pragma once

#include "platform/render/Camera.h"

namespace testing_support {

// Creates it in the running world, tagged "MainCamera" so Camera::Main() finds it.
engine::Camera& CreateTestCamera();

} // namespace testing_support
