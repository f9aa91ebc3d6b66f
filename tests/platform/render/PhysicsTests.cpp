// Raycasts through screen points against oriented box colliders, filtered by layer.
#include "RenderTestScene.h"
#include "platform/render/BoxCollider.h"
#include "platform/render/Physics.h"

namespace {

using engine::BoxCollider;
using engine::Physics;
using engine::RaycastHit;
using engine::Vector3;

// Boxes are turned about two axes, scaled unevenly and shifted from their object's origin, so a
// raycast that leaves out any part of the transform gives a wrong point or normal.
class PhysicsTest : public render_tests::RenderScene {
protected:
    BoxCollider& MakeBox(const char* name, Vector3 position, int layer = 0) {
        engine::SceneObject& object = engine::CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles({0, 25, 10});
        object.GetTransform().SetLocalScale({0.4f, 0.1f, 0.25f});
        object.SetLayer(layer);
        auto& box = object.AddComponent<BoxCollider>();
        box.center = {0.1f, 0, 0};
        return box;
    }
    // Goes from the world to the screen and back to a ray, so the tests cover the camera's two
    // conversions together with the raycast.
    engine::Ray RayTo(Vector3 world) const {
        return camera->ScreenPointToRay(camera->WorldToScreenPoint(world));
    }
    // Aims at the middle of the box, not at the object's origin: the local centre of 0.1 becomes
    // 0.04 along the box's own x axis after the scale of 0.4.
    engine::Ray RayTo(const BoxCollider& box) const {
        return RayTo(box.GetTransform().TransformPoint(box.center));
    }
};

TEST_F(PhysicsTest, RayThroughAnObjectsScreenPointHitsItsTopFace) {
    BoxCollider& box = MakeBox("Coin", {0.2f, 0, 0.3f}, 8);
    // Half a unit above the centre is the top face of a box of size 1, before the object's scale
    // of 0.1 makes it 0.05.
    Vector3 topCentre = box.GetTransform().TransformPoint(box.center + Vector3{0, 0.5f, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(RayTo(topCentre), 100, engine::LayerMaskOf(8), hit));
    EXPECT_EQ(hit.collider, &box);
    EXPECT_EQ(&hit.GetSceneObject(), &box.GetSceneObject());
    EXPECT_NEAR(Vector3::Distance(hit.point, topCentre), 0, 1e-4f);
    // A product of 1 needs a normal of unit length that points straight out of the face, in spite
    // of the uneven scale.
    EXPECT_NEAR(Vector3::Dot(hit.normal, box.GetTransform().Up()), 1, 1e-4f);
    // The distance is counted from the camera's position, not from the near plane.
    EXPECT_NEAR(hit.distance, Vector3::Distance(camera->GetTransform().Position(), topCentre), 1e-4f);
}

TEST_F(PhysicsTest, LayerMaskDistanceAndSideOfTheBoxDecideAHit) {
    BoxCollider& box = MakeBox("Slot", {0, 0, 0.5f}, 14);
    RaycastHit hit;
    // The layers on either side of 14 must not match; the next line adds 14 itself and hits.
    EXPECT_FALSE(Physics::Raycast(RayTo(box), 100, engine::LayerMaskOf(13) | engine::LayerMaskOf(15), hit));
    EXPECT_TRUE(Physics::Raycast(RayTo(box), 100, engine::LayerMaskOf(13) | engine::LayerMaskOf(14), hit));
    EXPECT_FALSE(Physics::Raycast(RayTo(box), 1.0f, engine::kAllLayers, hit)); // the box is farther than 1
    // Well beside the box, and pointing away from it.
    EXPECT_FALSE(Physics::Raycast(RayTo(Vector3{0.6f, 0, 0.5f}), 100, engine::kAllLayers, hit));
    // The same line with its direction turned round: the box now lies behind the origin of the ray
    // and must not count.
    engine::Ray away = RayTo(box);
    away.direction = -away.direction;
    EXPECT_FALSE(Physics::Raycast(away, 100, engine::kAllLayers, hit));
}

TEST_F(PhysicsTest, NearestEnabledActiveColliderWins) {
    // Both on the camera's line of sight; the far one is made first so creation order cannot decide.
    Vector3 cameraPosition = camera->GetTransform().Position();
    // The ray passes through each object's origin, which is still inside the shifted box: with a
    // centre of 0.1 and a half size of 0.5 the box runs from -0.4 to 0.6 in local x.
    Vector3 direction = camera->GetTransform().Forward();
    BoxCollider& far = MakeBox("Far", cameraPosition + direction * 3.0f);
    BoxCollider& near = MakeBox("Near", cameraPosition + direction * 2.0f);
    engine::Ray ray(cameraPosition, direction);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, 100, engine::kAllLayers, hit));
    EXPECT_EQ(hit.collider, &near);
    // RaycastAll gives the hits sorted by distance, nearest first, though the far box was made
    // first.
    auto all = Physics::RaycastAll(ray, 100, engine::kAllLayers);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider, &near);
    EXPECT_EQ(all[1].collider, &far);

    // A collider drops out in two ways, by being disabled itself and by its object being inactive.
    // Enabling the near one again brings its hit back.
    near.SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(ray, 100, engine::kAllLayers, hit));
    EXPECT_EQ(hit.collider, &far);
    far.GetSceneObject().SetActive(false);
    EXPECT_FALSE(Physics::Raycast(ray, 100, engine::kAllLayers, hit));
    near.SetEnabled(true);
    ASSERT_TRUE(Physics::Raycast(ray, 100, engine::kAllLayers, hit));
    EXPECT_EQ(hit.collider, &near);
}

TEST_F(PhysicsTest, ChildColliderFollowsItsParentsTransform) {
    engine::SceneObject& drawer = engine::CreateObject("Drawer");
    drawer.GetTransform().SetPosition({0.5f, 0, 1});
    drawer.GetTransform().SetEulerAngles({0, 90, 0});
    engine::SceneObject& slot = engine::CreateObject("Slot", &drawer.GetTransform());
    slot.GetTransform().SetLocalPosition({0.3f, 0, 0});
    auto& box = slot.AddComponent<BoxCollider>();
    box.size = {0.1f, 0.1f, 0.1f};
    // Turned by 90° about Y, the child's local +X points along world −Z.
    Vector3 expected{0.5f, 0, 0.7f};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(RayTo(expected), 100, engine::kAllLayers, hit));
    EXPECT_EQ(hit.collider, &box);
    // This is where the box would be if the parent's turn went the other way, 0.6 from its true
    // place and far outside its size of 0.1.
    EXPECT_FALSE(Physics::Raycast(RayTo(Vector3{0.5f, 0, 1.3f}), 100, engine::kAllLayers, hit));
}

} // namespace
