// The rig's poses: standing idle, a character keeps breathing, but takes a new pose only 20 times a second,
// so the frames between leave its parts (and the picture) as they were. The parts take the pose when a frame
// is drawn: a rig drawn now and then shows exactly what one drawn every frame shows.
#include "StoreFixture.h"
#include "game/store/Customer.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <vector>

namespace {

using engine::Vector3;

class CharacterAnimationTest : public store_tests::StoreTest {
protected:
    // A character with a body, a head, arms and legs, as the builders wire it.
    CharacterAnimation& MakeRig() {
        engine::SceneObject& character = engine::CreateObject("Character");
        auto& animator = character.AddComponent<engine::Animator>();
        auto& rig = character.AddComponent<CharacterAnimation>();
        rig.animator = animator;
        auto part = [&](const char* name) -> engine::Ref<engine::SceneObject> {
            return engine::CreateObject(name, &character.GetTransform());
        };
        rig.body = part("Body");
        rig.head = part("Head");
        rig.leftArm = part("LeftArm");
        rig.rightArm = part("RightArm");
        rig.leftLeg = part("LeftLeg");
        rig.rightLeg = part("RightLeg");
        return rig;
    }

    // What the rig's parts show.
    struct Shown {
        Vector3 head, leftArm, rightArm, leftLeg, rightLeg, bodyPosition, bodyEuler;
        friend bool operator==(const Shown&, const Shown&) = default;
    };
    static Shown ShownBy(const CharacterAnimation& rig) {
        auto euler = [](const engine::Ref<engine::SceneObject>& part) {
            return part->GetTransform().LocalEulerAngles();
        };
        return {euler(rig.head),    euler(rig.leftArm),  euler(rig.rightArm),
                euler(rig.leftLeg), euler(rig.rightLeg), rig.body->GetTransform().LocalPosition(),
                euler(rig.body)};
    }

    // Plays walking, idle, crouching, a cheer and a lean over the counter (blends between them included),
    // drawing every frame or only those it looks at; the parts at each frame of `looks`.
    std::vector<Shown> Play(const std::vector<int>& looks, bool drawEveryFrame) {
        CharacterAnimation& rig = MakeRig();
        engine::Animator& animator = *rig.animator;
        std::vector<Shown> seen;
        for (int frame = 0; frame <= looks.back(); ++frame) {
            if (frame == 10)
                animator.SetTrigger("Walk");
            if (frame == 40)
                animator.SetInteger("CharacterState", Customer::StateIdle);
            if (frame == 44)
                rig.counterLean = 1;
            if (frame == 70)
                animator.SetTrigger("Crouch");
            if (frame == 75)
                animator.SetInteger("CharacterState", Customer::StateCheer);
            world().StepFrames(1);
            const bool look = std::find(looks.begin(), looks.end(), frame) != looks.end();
            if (drawEveryFrame || look)
                engine::Renderer::BuildFrame();
            if (look)
                seen.push_back(ShownBy(rig));
        }
        return seen;
    }
};

TEST_F(CharacterAnimationTest, StandingIdleBreathesInTwentyPosesASecond) {
    CharacterAnimation& rig = MakeRig();
    world().StepFrames(1);
    engine::Renderer::BuildFrame();

    // Two seconds of frames at the game's rate, each drawn; the parts' values after each.
    const int frames = 2 * engine::Time::TargetFrameRate();
    Shown last = ShownBy(rig);
    int changes = 0;
    for (int i = 0; i < frames; ++i) {
        world().StepFrames(1);
        engine::Renderer::BuildFrame();
        const Shown now = ShownBy(rig);
        changes += now != last;
        last = now;
    }
    EXPECT_EQ(rig.CurrentClip(), CharacterAnimation::Clip::Idle);
    // Every pose shows for whole frames; still alive, it changes every twentieth of a second.
    EXPECT_LE(changes, 41);
    EXPECT_GE(changes, 38);
}

TEST_F(CharacterAnimationTest, DrawnNowAndThenTheRigShowsWhatEveryFrameWouldShow) {
    // Looks inside blends (just after each change), between them and after a long undrawn stretch.
    const std::vector<int> looks = {5, 12, 30, 41, 43, 60, 72, 77, 79, 140};
    const std::vector<Shown> everyFrame = Play(looks, true);
    engine::World::Reset();
    const std::vector<Shown> sometimes = Play(looks, false);
    ASSERT_EQ(everyFrame.size(), looks.size());
    ASSERT_EQ(sometimes.size(), looks.size());
    for (std::size_t i = 0; i < looks.size(); ++i)
        EXPECT_TRUE(everyFrame[i] == sometimes[i]) << "frame " << looks[i];
    // The script moves the rig: the looks are not all one pose.
    EXPECT_FALSE(everyFrame.front() == everyFrame.back());
}

TEST_F(CharacterAnimationTest, UndrawnFramesLeaveThePartsAsTheyWere) {
    CharacterAnimation& rig = MakeRig();
    world().StepFrames(1);
    engine::Renderer::BuildFrame();
    const Shown drawn = ShownBy(rig);
    rig.animator->SetTrigger("Walk");
    world().StepFrames(20);
    EXPECT_TRUE(ShownBy(rig) == drawn);
    engine::Renderer::BuildFrame();
    EXPECT_FALSE(ShownBy(rig) == drawn);
}

} // namespace
