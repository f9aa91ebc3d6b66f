// The rig's poses: standing idle, a character keeps breathing, but takes a new pose only 20 times a second,
// so the frames between leave its parts (and the picture) as they were.
#include "StoreFixture.h"

namespace {

using engine::Vector3;

class CharacterAnimationTest : public store_tests::StoreTest {};

TEST_F(CharacterAnimationTest, StandingIdleBreathesInTwentyPosesASecond) {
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
    world().StepFrames(1);

    // Two seconds of frames at the game's rate; the parts' values after each.
    const int frames = 2 * engine::Time::TargetFrameRate();
    struct Shown {
        Vector3 head, arm, body;
    };
    auto shown = [&] {
        return Shown{rig.head->GetTransform().LocalEulerAngles(),
                     rig.leftArm->GetTransform().LocalEulerAngles(),
                     rig.body->GetTransform().LocalPosition()};
    };
    Shown last = shown();
    int changes = 0;
    for (int i = 0; i < frames; ++i) {
        world().StepFrames(1);
        const Shown now = shown();
        const bool changed = now.head != last.head || now.arm != last.arm || now.body != last.body;
        changes += changed;
        last = now;
    }
    EXPECT_EQ(rig.CurrentClip(), CharacterAnimation::Clip::Idle);
    // Every pose shows for whole frames; still alive, it changes every twentieth of a second.
    EXPECT_LE(changes, 41);
    EXPECT_GE(changes, 38);
}

} // namespace
