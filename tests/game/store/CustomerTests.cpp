// The store characters' moves end where they should, with the animation the animator parameters ask for.
#include "StoreFixture.h"
#include "game/store/Customer.h"

namespace {

using Clip = CharacterAnimation::Clip;
using engine::Vector3;
using store_tests::ExpectNear;
using store_tests::Yaw;

// Each test makes one character 2 units left of the origin, asks it for a move or a pose, steps
// the world and reads position, yaw, animator state and clip. A call sets the animator's parameter
// at once, but the clip is read only after at least one more frame, so a test that looks at the
// clip steps first.
class CustomerTest : public store_tests::StoreTest {
protected:
    Customer& Make(Clip entry = Clip::Idle, float startingAngle = 90) {
        Customer& c =
            store_tests::Character(7, false, true, entry).Create(nullptr, {-2, 0, 0}, [&](Customer& x) {
                x.StartingAngle = startingAngle;
            });
        world().StepFrames(1);
        return c;
    }
    static Clip ClipOf(const Customer& c) { return c.GetComponent<CharacterAnimation>()->CurrentClip(); }
};

TEST_F(CustomerTest, FacesItsStartingAngleAndStandsUntilAsked) {
    Customer& c = Make(Clip::Idle, 90);
    EXPECT_NEAR(Yaw(c.GetTransform()), 90, 1e-3f);
    EXPECT_FALSE(c.GetAnimator()->GetBool("Female"));
    EXPECT_EQ(ClipOf(c), Clip::Idle);
}

// Each move is checked twice: at half its time it must not have arrived, and 0.05 s after its time
// it must stand at its end. For the check-out that is 1 s and 2.05 s.
TEST_F(CustomerTest, MovesEndWhereTheyShould) {
    struct Case {
        const char* name;
        void (*move)(Customer&);
        float seconds;
        Vector3 end;
        float yaw;
        Clip clip;
        // The clip the character is made with. The thief and the police come in already walking,
        // and the move alone must bring them to Idle and Catch.
        Clip entry;
    };
    const Case cases[] = {
        {"check-out",
         [](Customer& c) { c.MoveToCheckOut(); },
         2.0f,
         {0.5f, 0, 0},
         180,
         Clip::Idle,
         Clip::Idle},
        {"thief",
         [](Customer& c) { c.MoveToCheckOutThief(); },
         1.25f,
         {0, 0, 0},
         180,
         Clip::Idle,
         Clip::Walk},
        {"police",
         [](Customer& c) {
             c.MoveToCheckOutPolice({-0.35f, 0, 0.35f});
         },
         1.75f,
         {-0.35f, 0, 0.35f},
         180,
         Clip::Catch,
         Clip::Walk},
        {"leave left",
         [](Customer& c) { c.LeaveFromLeft(); },
         1.25f,
         {-1.5f, 0, 0},
         270,
         Clip::Walk,
         Clip::Idle},
        {"leave left walking",
         [](Customer& c) { c.LeaveFromLeftWalk(); },
         1.25f,
         {-1.5f, 0, 0},
         270,
         Clip::Walk,
         Clip::Idle},
        {"leave right",
         [](Customer& c) { c.LeaveFromRight(); },
         1.75f,
         {1.5f, 0, 0},
         90,
         Clip::Walk,
         Clip::Idle},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A fresh world for each case, so that no character or running move of the previous case
        // is left.
        engine::World::Reset();
        Customer& c = Make(test.entry);
        // Set away from the origin on purpose: the check-out case must end here, while the thief
        // ends at the origin and so shows that his move does not use this field.
        c.checkOutPosition = {0.5f, 0, 0};
        test.move(c);
        world().StepSeconds(test.seconds * 0.5f);
        EXPECT_GT(Vector3::Distance(c.GetTransform().Position(), test.end), 1e-3f) << "arrived early";
        world().StepSeconds(test.seconds * 0.5f + 0.05f);
        ExpectNear(c.GetTransform().Position(), test.end);
        EXPECT_NEAR(Yaw(c.GetTransform()), test.yaw, 0.01f);
        world().StepFrames(1);
        EXPECT_EQ(ClipOf(c), test.clip);
    }
}

TEST_F(CustomerTest, WalksWhileGoingToTheCounterAndIdlesThere) {
    Customer& c = Make();
    c.MoveToCheckOut();
    world().StepSeconds(0.5f);
    EXPECT_EQ(c.GetAnimator()->GetInteger("CharacterState"), Customer::StateWalking);
    EXPECT_EQ(ClipOf(c), Clip::Walk);
    // 0.5 + 1.6 = 2.1 s, just past the 2 s the walk to the counter takes.
    world().StepSeconds(1.6f);
    EXPECT_EQ(c.GetAnimator()->GetInteger("CharacterState"), Customer::StateIdle);
}

TEST_F(CustomerTest, ANewMoveReplacesTheRunningOne) {
    Customer& c = Make();
    c.MoveToCheckOut();
    world().StepSeconds(0.5f);
    c.LeaveFromLeft();
    // Long enough for both moves: the leave needs 1.25 s, and the walk-in, had it gone on, would
    // have ended 1.5 s from here and turned the clip to Idle.
    world().StepSeconds(2.0f);
    ExpectNear(c.GetTransform().Position(), {-1.5f, 0, 0});
    EXPECT_EQ(ClipOf(c), Clip::Walk); // the walk-in's closing StandIdle never ran
}

TEST_F(CustomerTest, PosesFollowTheParameters) {
    Customer& c = Make();
    c.GoHappy();
    // GoHappy may choose either cheer, so the state is read back and decides which clip to expect.
    const int cheer = c.GetAnimator()->GetInteger("CharacterState");
    EXPECT_TRUE(cheer == Customer::StateCheer || cheer == Customer::StateCheerAlternative);
    world().StepFrames(1);
    EXPECT_EQ(ClipOf(c), cheer == Customer::StateCheer ? Clip::Cheer : Clip::CheerAlternative);
    c.Crouch();
    world().StepFrames(1);
    EXPECT_EQ(c.GetAnimator()->GetInteger("CharacterState"), Customer::StateCrouching);
    EXPECT_EQ(ClipOf(c), Clip::Crouch);
    c.GetCaught();
    world().StepFrames(1);
    EXPECT_EQ(ClipOf(c), Clip::Caught);
    c.StandIdle();
    world().StepFrames(1);
    EXPECT_EQ(ClipOf(c), Clip::Idle);
}

TEST_F(CustomerTest, BothCheersComeUp) {
    bool seen[2] = {false, false};
    Customer& c = Make();
    // Stops as soon as both cheers were seen. With even odds, 64 draws would show just one of them
    // about once in 2^63 runs.
    for (int i = 0; i < 64 && !(seen[0] && seen[1]); ++i) {
        c.GoHappy();
        // The distance from StateCheer is the index, so the two cheer states must be neighbouring
        // values with StateCheer the lower; otherwise this writes outside the array.
        seen[c.GetAnimator()->GetInteger("CharacterState") - Customer::StateCheer] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

} // namespace
