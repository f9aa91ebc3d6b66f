// The camera's conversions between world, viewport and screen points.
#include "RenderTestScene.h"
#include "platform/engine/Transform.h"

#include <cmath>

namespace {

using engine::Vector3;
using render_tests::RenderScene;

// Checks camera conversions by going out and back: a world point becomes a screen point, which
// must lead back to the same world point and to a ray through it. Known field-of-view edges pin
// down the scale, and the last test covers which camera counts as the main one. The comparison
// works per component, so in screen points the tolerance applies to pixels in x and y but to world
// units in z.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

using CameraTest = RenderScene;

TEST_F(CameraTest, WorldAndScreenPointsConvertBothWaysAtTheGamesViews) {
    struct Case {
        float pitch, fieldOfView;
        Vector3 world;
    };
    const Case cases[] = {
        {30, 60, {0, 0, 0}},           {62.8f, 60, {0.3f, 0, 0.2f}}, {37.5f, 60, {-0.4f, 0.1f, 0.5f}},
        {30, 37.84922f, {1, 0.5f, 3}}, {62.8f, 1, {0, 0, 0.3f}},     {0, 90, {-2, 1, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " fov " << c.fieldOfView);
        camera->GetTransform().SetEulerAngles({c.pitch, 0, 0});
        camera->fieldOfView = c.fieldOfView;
        Vector3 screen = camera->WorldToScreenPoint(c.world);
        ExpectNear(camera->ScreenToWorldPoint(screen), c.world, 1e-3f);
        // The ray through the screen point passes through the world point.
        engine::Ray ray = camera->ScreenPointToRay(screen);
        // Projecting the point onto the ray gives the distance to its nearest point on the ray,
        // provided the direction has unit length. GetPoint then returns the world point only if
        // the ray really passes through it.
        float along = Vector3::Dot(c.world - ray.origin, ray.direction);
        ExpectNear(ray.GetPoint(along), c.world, 1e-3f);
    }
}

TEST_F(CameraTest, ScreenEdgesAreTheEdgesOfTheFieldOfView) {
    camera->GetTransform().SetPosition({0, 0, 0});
    camera->GetTransform().SetRotation(engine::Quaternion::Identity());
    camera->fieldOfView = 60;
    // The field of view is the vertical angle, so half of it gives the half height: tan 30° × 2 is
    // about 1.155. The width follows from the 1080 × 1920 screen, about 0.650.
    float halfHeight = std::tan(30 * engine::kDegToRad) * 2; // at depth 2
    float halfWidth = halfHeight * 1080.0f / 1920.0f;
    ExpectNear(camera->WorldToScreenPoint({0, 0, 2}), {540, 960, 2}, 1e-2f);
    ExpectNear(camera->WorldToScreenPoint({0, halfHeight, 2}), {540, 1920, 2}, 1e-2f);
    ExpectNear(camera->WorldToScreenPoint({-halfWidth, -halfHeight, 2}), {0, 0, 2}, 1e-2f);
    // Viewport points run from 0 to 1 instead of in pixels, hence the tighter tolerance; the depth
    // of 2 passes through unchanged.
    ExpectNear(camera->WorldToViewportPoint({halfWidth, 0, 2}), {1, 0.5f, 2}, 1e-5f);
    // Screen y grows upwards, world y too.
    EXPECT_GT(camera->WorldToScreenPoint({0, 0.1f, 2}).y, 960);
}

TEST_F(CameraTest, TiltedCameraSeesTheCounterPlaneWhereThePointerIs) {
    // The pointer's world point at the depth of minus the camera's z lies on the ray through the pointer.
    camera->GetTransform().SetEulerAngles({62.8f, 0, 0});
    Vector3 screen{700, 400, -camera->GetTransform().Position().z};
    Vector3 world = camera->ScreenToWorldPoint(screen);
    ExpectNear(camera->WorldToScreenPoint(world), screen, 1e-2f);
    Vector3 forward = camera->GetTransform().Forward();
    // The third screen component is depth along the camera's forward axis, not the distance to the
    // camera, so it is compared with a projection.
    EXPECT_NEAR(Vector3::Dot(world - camera->GetTransform().Position(), forward), screen.z, 1e-4f);
}

TEST_F(CameraTest, MainPrefersTheTaggedActiveCamera) {
    engine::SceneObject& other = engine::CreateObject("Other Camera");
    other.AddComponent<engine::Camera>();
    // The second camera gets no tag, so it is chosen only after the first one's object is hidden.
    // Disabling the component rules a camera out as well, and with none left the result is null.
    EXPECT_EQ(engine::Camera::Main(), camera);
    camera->GetSceneObject().SetActive(false);
    EXPECT_EQ(engine::Camera::Main(), other.GetComponent<engine::Camera>());
    other.GetComponent<engine::Camera>()->SetEnabled(false);
    EXPECT_EQ(engine::Camera::Main(), nullptr);
}

} // namespace
