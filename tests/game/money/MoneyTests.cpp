// The moves of a banknote or coin, stepped through game time: each ends exactly where it should.
#include "game/money/Money.h"
#include "game/money/MoneySpawner.h"
#include "platform/engine/World.h"

#include <gtest/gtest.h>

using engine::Decimal;
using engine::Vector3;
using engine::World;

namespace {

// The slack unit for timed waits. It matches the 60 steps a second that lets three frames stand
// for 0.05 s in the shake test.
constexpr float kFrame = 1.0f / 60.0f;

// Compares axis by axis within 1e-5, wide enough for float rounding but too tight for a move that
// stops a little short of its target.
void ExpectAt(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

class MoneyTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        // Pieces are children of the spawner, which sits away from the origin as in a level.
        engine::SceneObject& object = engine::CreateObject("Spawner");
        // The offset makes local and world coordinates of a piece differ, so a move that mixes up
        // the two spaces misses its target.
        object.GetTransform().SetPosition({0.4f, 0.9f, -0.2f});
        spawner = &object.AddComponent<MoneySpawner>();
        money = &spawner->SpawnMoney(Decimal::Parse("5"));
        money->GetTransform().SetPosition(kOnCounter);
    }
    void TearDown() override { World::Reset(); }

    // Steps until `seconds` of game time have passed, and one frame more so the move has surely finished.
    static void Wait(float seconds) { World::Get().StepSeconds(seconds + kFrame); }
    Vector3 Position() const { return money->GetTransform().Position(); }

    static constexpr Vector3 kOnCounter{0.1f, 1.0f, 0.3f};
    MoneySpawner* spawner = nullptr;
    Money* money = nullptr;
};

} // namespace

TEST_F(MoneyTest, MovesEndExactlyAtTheirTargets) {
    money->MoveTo({1, 2, 3});
    World::Get().StepFrames(3);
    EXPECT_NE(Position().x, 1.0f); // still on its way
    Wait(Money::MoveDuration);
    ExpectAt(Position(), {1, 2, 3});

    money->MoveToLocal({0.5f, 0, 0});
    Wait(Money::MoveDuration);
    ExpectAt(money->GetTransform().LocalPosition(), {0.5f, 0, 0});

    // MoveBy is checked with no frame stepped in between, so it has to take effect at once. It
    // adds to the local position: 0.5 + 0.1 = 0.6 and 0 - 0.1 = -0.1.
    money->MoveBy({0.1f, 0, -0.1f});
    ExpectAt(money->GetTransform().LocalPosition(), {0.6f, 0, -0.1f});
}

TEST_F(MoneyTest, PickingUpRemembersWhereItLayAndLiftsByState) {
    const struct {
        GameState state;
        float height;
    } cases[] = {
        {GameState::InsertMoney, 1.15f},
        {GameState::RefundChange, 1.25f},
        {GameState::GetPayment, 1.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        // The round before left the piece lifted with its collider off. Without putting both back,
        // the remembered position would be the lifted one and the collider check would pass by
        // itself.
        money->GetTransform().SetPosition(kOnCounter);
        money->EnableCollider(true);
        money->SelectedToMove(c.state);
        EXPECT_FALSE(money->IsColliderEnabled());
        ExpectAt(money->GetInitialPos(), kOnCounter);
        Wait(Money::LiftDuration);
        ExpectAt(Position(), {kOnCounter.x, c.height, kOnCounter.z});
    }

    money->EnableCollider(true);
    // The piece is not put back here, so it starts at the 1.25 height of the last case, and that
    // is the position it must remember. The target's y of 0 is ignored, and z ends 0.01 beyond the
    // given 1.
    money->SelectedToMoveOnRefund({2, 0, 1});
    EXPECT_FALSE(money->IsColliderEnabled());
    ExpectAt(money->GetInitialPos(), {kOnCounter.x, 1.25f, kOnCounter.z});
    Wait(Money::LiftDuration);
    ExpectAt(Position(), {2, 1.25f, 1.01f});
}

TEST_F(MoneyTest, ARefusedPieceShakesAndReturnsToWhereItWasPickedUp) {
    money->SelectedToMove(GameState::RefundChange);
    money->MoveTo({1, 1.25f, 1}); // still moving when the drop is refused
    World::Get().StepFrames(2);
    // The shake swings around wherever the interrupted move had got to, so x is read just before
    // the refusal.
    const float x = money->GetTransform().LocalPosition().x;
    money->PlaceBack();
    EXPECT_TRUE(money->IsColliderEnabled());

    World::Get().StepFrames(3); // the first shake's 0.05 s
    EXPECT_NEAR(money->GetTransform().LocalPosition().x, x - Money::ShakeDistance, 2e-3f);
    Wait(Money::ShakeDuration + Money::ReturnDuration);
    // The way back leads to the spot recorded by SelectedToMove, not to the interrupted MoveTo
    // target.
    ExpectAt(Position(), kOnCounter);
    EXPECT_TRUE(money->GetSceneObject().ActiveSelf());
}

TEST_F(MoneyTest, TakenAwayPiecesAreHiddenNotDestroyed) {
    money->SelectedToMove(GameState::RefundChange);
    money->PlaceBackAndRemoveSelf();
    // Stops two frames short of the end to show the piece is still visible. The Wait that follows
    // steps three frames and so crosses the end by one.
    World::Get().StepSeconds(Money::RemoveDuration - 2 * kFrame);
    EXPECT_TRUE(money->GetSceneObject().ActiveSelf());
    Wait(2 * kFrame);
    EXPECT_FALSE(money->GetSceneObject().ActiveSelf());

    Money& other = spawner->SpawnMoney(Decimal::Parse("0.25"));
    other.GoThereAndRemoveSelf({3, 1, 0});
    World::Get().StepSeconds(Money::RemoveDuration - 2 * kFrame);
    EXPECT_TRUE(other.GetSceneObject().ActiveSelf());
    Wait(2 * kFrame);
    ExpectAt(other.GetTransform().Position(), {3, 1, 0});
    EXPECT_FALSE(other.GetSceneObject().ActiveSelf());
    EXPECT_FALSE(other.GetSceneObject().IsPendingDestroy());
}

TEST_F(MoneyTest, MovesDieWithThePiece) {
    // The Ref turns false once its object is destroyed, while the raw pointer would give no sign
    // of it.
    engine::Ref<Money> piece = money;
    // Two moves are started and cut off by Destroy. Stepping on afterwards shows that neither
    // touches the destroyed piece when its time would have come.
    money->GoThereAndRemoveSelf({3, 1, 0});
    money->PlaceBackAndRemoveSelf();
    engine::Destroy(money->GetSceneObject());
    Wait(Money::ReturnDuration * 2);
    EXPECT_FALSE(piece);
}
