// One camera set-up shared by the render and interface tests.
#include "tests/support/TestCamera.h"

#include "platform/engine/World.h"

namespace testing_support {

engine::Camera& CreateTestCamera() {
    engine::SceneObject& object = engine::CreateObject("Main Camera");
    object.SetTag("MainCamera");
    object.GetTransform().SetPosition({0, 1.2f, -2.0f});
    object.GetTransform().SetEulerAngles({30, 0, 0});
    return object.AddComponent<engine::Camera>();
}

} // namespace testing_support
