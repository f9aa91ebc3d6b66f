// Animator parameters, change notifications, triggers and the per-frame hook.
#include "RenderTestScene.h"
#include "platform/render/Animator.h"

namespace {

using engine::Animator;

// Checks an animator by recording what it reports: the fixture adds one to a scene object and
// appends each changed parameter's name to a list, which the tests compare as a whole, order
// included. Parameters are set directly, while triggers are consumed from a listener that runs as
// the world steps frames.
class AnimatorTest : public render_tests::RenderScene {
protected:
    void SetUp() override {
        RenderScene::SetUp();
        animator = &engine::CreateObject("Customer").AddComponent<Animator>();
        animator->parameterChanged.AddListener([this](const std::string& name) { changes.push_back(name); });
    }
    Animator* animator = nullptr;
    std::vector<std::string> changes;
};

TEST_F(AnimatorTest, ParametersNotifyOnlyRealChanges) {
    animator->SetBool("Walk", true);
    animator->SetBool("Walk", true);
    animator->SetInteger("Mood", 3);
    animator->SetFloat("Speed", 0.5f);
    animator->SetFloat("Speed", 0.5f);
    animator->SetBool("Walk", false);
    // Seven reads and writes of state come down to four entries: the repeated true and the
    // repeated 0.5 add nothing, while turning Walk off adds it a second time.
    EXPECT_EQ(changes, (std::vector<std::string>{"Walk", "Mood", "Speed", "Walk"}));
    EXPECT_FALSE(animator->GetBool("Walk"));
    EXPECT_EQ(animator->GetInteger("Mood"), 3);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f);
    EXPECT_FALSE(animator->HasParameter("Crouch"));
    EXPECT_FALSE(animator->GetBool("Crouch"));
}

TEST_F(AnimatorTest, TriggerIsSeenOnceByTheDriverEachFrameHook) {
    int cheers = 0;
    float animated = 0;
    animator->speed = 2;
    animator->animate.AddListener(*animator, [&](Animator& a, float dt) {
        cheers += a.ConsumeTrigger("Cheer") ? 1 : 0;
        animated += dt;
    });
    animator->SetTrigger("Cheer");
    animator->SetTrigger("Cheer"); // set twice before a frame: still one cheer
    engine::World::Get().StepFrames(3);
    EXPECT_EQ(cheers, 1);
    // The hook receives time already scaled by speed: three frames of 1/60 s at speed 2 add up to
    // 0.1.
    EXPECT_NEAR(animated, 3 * 2 / 60.0f, 1e-5f);
    // Setting a trigger notifies even when it is already set, unlike the value setters, and
    // consuming it adds no entry.
    EXPECT_EQ(changes, (std::vector<std::string>{"Cheer", "Cheer"}));

    animator->SetTrigger("Cheer");
    animator->ResetTrigger("Cheer");
    engine::World::Get().StepFrames(1);
    EXPECT_EQ(cheers, 1);
}

} // namespace
