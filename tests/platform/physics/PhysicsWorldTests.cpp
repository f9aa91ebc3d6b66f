// Tests for the rigid-body world: outcomes of produce-sized bodies on boxes, in a bucket and behind a gate,
// the touch callbacks, the layer filter and repeatability. Outcomes only, never exact positions.
#include "platform/engine/Tween.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/BoxCollider.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::BoxCollider;
using engine::Collision;
using engine::PhysicsWorld;
using engine::Rigidbody;
using engine::SceneObject;
using engine::SphereCollider;
using engine::Vector3;

// Drives the physics world through small scenes: a test builds boxes and spheres as scene objects,
// advances simulated time with Run, then checks positions, callbacks or counts against loose
// bounds. The fixture resets the engine world before and after every test, and the references
// handed out by Box and Ball are good only until the next reset. The width below decides the
// expected heights, since a sphere at rest has its centre 0.04 above the surface that holds it.
constexpr float kProduce = 0.08f; // across

class PhysicsWorldTest : public ::testing::Test {
protected:
    void SetUp() override { engine::World::Reset(); }
    void TearDown() override { engine::World::Reset(); }

    // A solid box of full size `size`, static or (with a kinematic body) moved by its transform.
    SceneObject& Box(const char* name, Vector3 position, Vector3 size, bool kinematic = false) {
        SceneObject& object = engine::CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetLocalScale(size);
        object.AddComponent<BoxCollider>().collidesWithBodies = true;
        if (kinematic)
            object.AddComponent<Rigidbody>().isKinematic = true;
        return object;
    }
    // The collider radius is in local units and the object's scale turns it into world size: 0.5 ×
    // 0.08 gives a radius of 0.04.
    Rigidbody& Ball(Vector3 position, int layer = 0) {
        SceneObject& object = engine::CreateObject("Produce");
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetLocalScale({kProduce, kProduce, kProduce});
        object.AddComponent<SphereCollider>().radius = 0.5f;
        return object.AddComponent<Rigidbody>();
    }
    // An open box: a floor 1 × 1 at y = 0 and four walls `height` high.
    void Bucket(float half, float height) {
        // The centre lies half a thickness below zero, which puts the top face at y = 0. The extra
        // 0.2 of width carries the floor under the walls: with half = 0.15 it reaches x = ±0.25,
        // the walls' outer faces, while their inner faces stand at ±0.15.
        Box("Floor", {0, -0.05f, 0}, {2 * half + 0.2f, 0.1f, 2 * half + 0.2f});
        Box("Left", {-half - 0.05f, height / 2, 0}, {0.1f, height, 2 * half});
        Box("Right", {half + 0.05f, height / 2, 0}, {0.1f, height, 2 * half});
        Box("Back", {0, height / 2, -half - 0.05f}, {2 * half, height, 0.1f});
        Box("Front", {0, height / 2, half + 0.05f}, {2 * half, height, 0.1f});
    }
    static void Run(float seconds) { engine::World::Get().StepSeconds(seconds); }
};

TEST_F(PhysicsWorldTest, ASphereDroppedOnABoxComesToRestOnIt) {
    Box("Shelf", {0, 0, 0}, {0.5f, 0.1f, 0.5f});
    Rigidbody& ball = Ball({0.02f, 0.4f, 0});
    Run(0.2f);
    EXPECT_LT(ball.Velocity().y, -0.5f) << "it falls";
    // The speed had to be read in flight; this longer run gives the ball time to land, settle and
    // fall asleep. The top face is at 0.05, so the centre should end near 0.05 + 0.04 = 0.09.
    Run(4);
    const Vector3 p = ball.GetTransform().Position();
    EXPECT_NEAR(p.y, 0.05f + kProduce / 2, 0.01f) << "resting on the top face";
    EXPECT_LT(std::abs(p.x), 0.25f);
    EXPECT_TRUE(ball.IsSleeping());
}

TEST_F(PhysicsWorldTest, ThirtyPouredIntoABoxStayInsideAndNoneFallsThroughTheFloor) {
    Bucket(0.15f, 0.2f);
    std::vector<Rigidbody*> balls;
    for (int i = 0; i < 30; ++i) {
        // The drop points walk a 3 × 3 grid and repeat after nine balls: i = 5 gives x = 0.05, z =
        // 0. Neighbouring points are only 0.05 apart, less than a ball's width, so the run after
        // each drop is what lets the previous ball move clear.
        balls.push_back(&Ball({(i % 3 - 1) * 0.05f, 0.4f, ((i / 3) % 3 - 1) * 0.05f}));
        Run(0.1f);
    }
    Run(4);
    for (Rigidbody* ball : balls) {
        const Vector3 p = ball->GetTransform().Position();
        EXPECT_GT(p.y, 0.0f) << "above the floor";
        EXPECT_LT(std::abs(p.x), 0.15f);
        EXPECT_LT(std::abs(p.z), 0.15f);
    }
}

TEST_F(PhysicsWorldTest, ALiftedGateLetsRestingSpheresRollOut) {
    // A chute sloping down towards +x, closed by a gate at its lower end.
    SceneObject& chute = Box("Chute", {0, 0, 0}, {0.6f, 0.02f, 0.2f});
    // Box sets only position and scale, so the tilt is added here. A negative turn about z lowers
    // the +x end.
    chute.GetTransform().SetEulerAngles({0, 0, -12});
    // The gate spans y from -0.02 to 0.18 and the tilted chute's top is near -0.04 there, so the
    // gap of about 0.02 is too small for a ball 0.08 wide. It is kinematic because the tween below
    // moves its transform.
    SceneObject& gate = Box("Gate", {0.25f, 0.08f, 0}, {0.02f, 0.2f, 0.2f}, true);
    std::vector<Rigidbody*> balls;
    for (int i = 0; i < 4; ++i)
        balls.push_back(&Ball({-0.15f + i * 0.09f, 0.12f, 0}));
    Run(2);
    for (Rigidbody* ball : balls)
        EXPECT_LT(ball->GetTransform().Position().x, 0.25f) << "held by the closed gate";
    // The last ball created starts furthest down the slope, at x = 0.12. Against the gate's near
    // face at 0.24 its centre should stop around 0.20.
    EXPECT_GT(balls.back()->GetTransform().Position().x, 0.15f) << "the first one rests against it";

    engine::tween::Move(gate.GetTransform(), gate.GetTransform().Position() + Vector3{0, 0.8f, 0}, 0.25f);
    Run(3);
    int out = 0;
    // The 0.3 mark lies beyond the chute's lower end, at about 0.3 × cos 12° = 0.293, so a counted
    // ball has left the chute.
    for (Rigidbody* ball : balls)
        out += ball->GetTransform().Position().x > 0.3f ? 1 : 0;
    EXPECT_EQ(out, 4) << "every piece rolled past the raised gate";
}

TEST_F(PhysicsWorldTest, TouchCallbacksNameTheOtherColliderAndItsTag) {
    SceneObject& ground = Box("Floor", {0, 0, 0}, {1, 0.1f, 1});
    ground.SetTag("Ground");
    SceneObject& bomber = engine::CreateObject("Bomber");
    bomber.SetTag("FruitBomber");
    bomber.GetTransform().SetPosition({0, 0.3f, 0});
    bomber.GetTransform().SetLocalScale({0.3f, 0.05f, 0.3f});
    auto& trigger = bomber.AddComponent<BoxCollider>();
    trigger.collidesWithBodies = true;
    trigger.isTrigger = true;

    // The trigger spans y from 0.275 to 0.325 and the ground's top is at 0.05. The ball is clear
    // of the trigger once its centre is below 0.235 and meets the ground only at 0.09, which fixes
    // the order of the three events.
    Rigidbody& ball = Ball({0, 0.6f, 0});
    std::vector<std::string> seen;
    const auto log = [&seen](const char* what) {
        return [&seen, what](const Collision& c) {
            seen.push_back(std::string(what) + " " + c.GetSceneObject().Tag());
        };
    };
    ball.onTriggerEnter.AddListener(log("trigger-enter"));
    ball.onTriggerExit.AddListener(log("trigger-exit"));
    ball.onCollisionEnter.AddListener(log("enter"));
    int stays = 0;
    ball.onCollisionStay.AddListener(
        [&stays](const Collision& c) { stays += c.CompareTag("Ground") ? 1 : 0; });
    Run(3);
    // Further entries are allowed, as a bounce may touch the ground again; the fatal check
    // protects the indexing that follows.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0], "trigger-enter FruitBomber");
    EXPECT_EQ(seen[1], "trigger-exit FruitBomber");
    EXPECT_EQ(seen[2], "enter Ground");
    EXPECT_GT(stays, 10) << "resting on the ground keeps touching it";
    // Had the trigger held the ball up, its centre would be at about 0.325 + 0.04 = 0.365.
    EXPECT_LT(ball.GetTransform().Position().y, 0.2f) << "the trigger pushed nothing";
}

TEST_F(PhysicsWorldTest, TheLayerMatrixLetsChosenLayersPassThrough) {
    PhysicsWorld::IgnoreLayerCollision(15, 4);
    // The pair is queried in the opposite order to show that the rule is symmetric.
    EXPECT_TRUE(PhysicsWorld::GetIgnoreLayerCollision(4, 15));
    EXPECT_FALSE(PhysicsWorld::GetIgnoreLayerCollision(0, 4));
    SceneObject& shelf = Box("Shelf", {0, 0, 0}, {1, 0.1f, 1});
    shelf.SetLayer(4);
    Box("Floor", {0, -1, 0}, {1, 0.1f, 1});
    Rigidbody& passes = Ball({-0.2f, 0.3f, 0}, 15);
    Rigidbody& rests = Ball({0.2f, 0.3f, 0}, 0);
    Run(2);
    EXPECT_LT(passes.GetTransform().Position().y, -0.5f) << "layer 15 falls through layer 4";
    EXPECT_GT(rests.GetTransform().Position().y, 0.0f);

    // A body that changes layer meets what its new layer meets.
    Rigidbody& late = Ball({0, 0.3f, 0}, 15);
    // One short run simulates the ball under its old layer while it is still above the shelf. A
    // longer one would let it drop through before the layer changes.
    Run(0.05f);
    late.GetSceneObject().SetLayer(0);
    Run(2);
    EXPECT_GT(late.GetTransform().Position().y, 0.0f);
}

TEST_F(PhysicsWorldTest, TwoRunsFromTheSameStartAreIdentical) {
    // The reset at the start destroys the previous pour's bodies, so positions are copied out and
    // returned by value instead of keeping the body pointers. The offsets repeat after 5 and 3
    // balls, which gives all 15 a different starting point.
    const auto pour = [this] {
        engine::World::Reset();
        Bucket(0.12f, 0.15f);
        std::vector<Rigidbody*> balls;
        for (int i = 0; i < 15; ++i) {
            balls.push_back(&Ball({0.01f * (i % 5), 0.35f, -0.01f * (i % 3)}));
            Run(0.15f);
        }
        Run(1);
        std::vector<Vector3> positions;
        for (Rigidbody* ball : balls)
            positions.push_back(ball->GetTransform().Position());
        return positions;
    };
    const std::vector<Vector3> first = pour();
    EXPECT_EQ(first, pour());
}

TEST_F(PhysicsWorldTest, AHiddenBodyLeavesTheWorldAndComesBackAtRest) {
    Box("Floor", {0, 0, 0}, {1, 0.1f, 1});
    Rigidbody& ball = Ball({0, 1, 0});
    Run(0.3f);
    // Static colliders count too: the floor and the ball make two, and hiding the ball leaves one.
    EXPECT_EQ(PhysicsWorld::SimulatedCount(), 2);
    ball.GetSceneObject().SetActive(false);
    Run(0.1f);
    EXPECT_EQ(PhysicsWorld::SimulatedCount(), 1);
    ball.GetTransform().SetPosition({0, 0.5f, 0});
    ball.GetSceneObject().SetActive(true);
    // A single short step separates the cases: 0.2 s of falling already exceeds a speed of 0.5 in
    // the first test, so a speed kept from the 0.3 s fall would break the 0.3 limit.
    Run(1.0f / 60);
    EXPECT_GT(ball.Velocity().y, -0.3f) << "no speed carried over from before it was hidden";
    // A kinematic body is not moved by gravity; frozen bodies stay put.
    ball.isKinematic = true;
    Run(1);
    // The tolerance covers the little the ball fell in the step before it became kinematic.
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.02f);
}

} // namespace
