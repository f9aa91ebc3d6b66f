// The procedural animation of a store character: reads the character's animator parameters ("CharacterState",
// the triggers "Walk", "Idle", "Caught", "Catch", "Crouch") and poses the rig — body, head, arms and legs —
// for walking, standing idle, two cheers, crouching, being caught and catching. Poses blend into one another.
//
// The clip, its time, the blend and the lean advance every frame; the rig's parts take the pose only when a
// frame is drawn (a frame preparer, Renderer.h), since nothing but the picture reads them: a run that draws
// nothing poses nothing, and every drawn frame shows exactly the pose of a rig posed every frame.
//
// The rig's parts are scene-wired by the character's builder; each limb is a pivot object at its joint
// (shoulder or hip) whose children hang down along -y, and the character faces its local +z.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/Animator.h"

#include <cstdint>
#include <optional>

class CharacterAnimation : public engine::Component {
public:
    enum class Clip { Idle, Walk, Cheer, CheerAlternative, Crouch, Caught, Catch };

    // Scene-wired.
    engine::Ref<engine::Animator> animator;
    // Lifted and lowered as a whole (bobbing, jumping, crouching); its rest position is kept.
    engine::Ref<engine::SceneObject> body;
    engine::Ref<engine::SceneObject> head;
    engine::Ref<engine::SceneObject> leftArm, rightArm, leftLeg, rightLeg;
    // Hip height, for how far a crouch lowers the body.
    float hipHeight = 0.8f;
    // What the character does before any parameter is set: idle shoppers and customers stand, the thief and
    // the police officer arrive walking.
    Clip entryClip = Clip::Idle;
    // How far the character leans over the counter in front of it, from 0 (upright) to 1 (bent forward at
    // the hips, hands on the counter, looking up at the player). The pose follows it smoothly over
    // LeanDuration, on top of whatever clip plays. CounterLean sets it.
    float counterLean = 0;
    static constexpr float LeanDuration = 0.5f;
    static constexpr float GrownUpLeanPitch = 50.0f;
    static constexpr float MaxLeanPitch = 60.0f;
    static constexpr float ChildLeanStep = 0.3f;
    // The lean's shape, set by the character's builder: grown-ups bend forward at the hips by leanPitch
    // degrees; children, whose heads barely clear the counter, step up to it by leanStep instead.
    float leanPitch = GrownUpLeanPitch;
    float leanStep = 0;

    Clip CurrentClip() const { return _clip; }
    static Clip ClipOfState(int characterState);

protected:
    // In Start, not Awake: characters made during play are wired after their components were added.
    void Start() override;

private:
    struct Pose {
        engine::Vector3 leftArm{}, rightArm{}, leftLeg{}, rightLeg{}, head{};
        float bodyLift = 0;
        float bodyPitch = 0;
    };
    void Animate(engine::Animator& animator, float deltaTime);
    void ReadParameters(engine::Animator& animator);
    void Play(Clip clip);
    Pose PoseAt(float t) const;
    // Makes _current hold the clip's own pose when it was left to be worked out.
    void SettleCurrent();
    // Before a frame is drawn: the rig takes the pose of the last frame, if it does not show it yet.
    void ShowPose();
    void Apply(const Pose& pose);

    Clip _clip = Clip::Idle;
    std::optional<int> _lastState;
    float _clipTime = 0;
    float _blend = 1;
    Pose _current{};
    // Blended in, the pose is the clip's own at _clipTime: it is worked out only when it is needed (shown, or
    // blended from), and _current holds it only once this is false.
    bool _currentIsClipPose = false;
    // The rig shows the pose of the last frame.
    bool _poseShown = true;
    float _lean = 0;
    // What the rig shows now: the five limbs' angles (arms, legs, head), the body's place and angles.
    struct Shown {
        engine::Vector3 parts[5];
        engine::Vector3 bodyPosition, bodyEuler;
    };
    std::optional<Shown> _shown;
    engine::Vector3 _bodyRest{};
    // The animator's parameter writes when they were last read.
    std::optional<std::uint64_t> _parametersRead;
};
