// The turning decoration: its three turns add up on one object instead of overwriting one another.
#include "game/ui/Rotator.h"
#include "platform/engine/SceneObject.h"
#include "tests/platform/engine/WorldFixture.h"

#include <gtest/gtest.h>

namespace {

class RotatorTest : public enginetest::WorldTest {};

TEST_F(RotatorTest, AllThreeTurnsRunTogetherAndSwingBack) {
    auto& rotator = engine::CreateObject("decoration").AddComponent<Rotator>();
    world().StepSeconds(Rotator::SideDuration);
    // The side turns have reached 90°; the vertical one is on its way back after 8 s.
    const engine::Vector3 angles = rotator.Angles();
    EXPECT_NEAR(angles.x, Rotator::SideTurn, 0.5f);
    EXPECT_NEAR(angles.z, Rotator::SideTurn, 0.5f);
    EXPECT_GT(angles.y, 0);
    EXPECT_LT(angles.y, Rotator::VerticalTurn);
    const engine::Quaternion expected = engine::Quaternion::Euler(angles);
    EXPECT_LT(engine::Quaternion::Angle(rotator.GetTransform().LocalRotation(), expected), 0.5f);

    world().StepSeconds(Rotator::SideDuration);
    EXPECT_NEAR(rotator.Angles().x, 0, 0.5f);
    EXPECT_NEAR(rotator.Angles().z, 0, 0.5f);
}

} // namespace
