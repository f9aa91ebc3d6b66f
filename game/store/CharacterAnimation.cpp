// Poses of the store characters: advanced every frame from the animator's parameters, shown when drawn.
#include "game/store/CharacterAnimation.h"

#include "game/store/Customer.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>

using engine::Vector3;

namespace {

// How quickly a pose gives way to the next (per second, exponential).
constexpr float kBlendRate = 10.0f;
// Standing idle, a character breathes so slowly that its limbs move less than a pixel a frame: it takes a
// new pose this many times a second, and the frames between show the same one (and need not be redrawn).
constexpr float kIdlePosesPerSecond = 20.0f;
// Leaning over the counter: the arms reach forward onto the counter top, the legs stay upright under the
// hips and the head tips back so the face turns up toward the player above.
constexpr float kLeanArmPitch = -25.0f;
constexpr float kLeanLookUp = 25.0f;

Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return Vector3::Lerp(a, b, t);
}

void SetEuler(const engine::Ref<engine::SceneObject>& part, Vector3 euler) {
    if (part)
        part->GetTransform().SetLocalEulerAngles(euler);
}

} // namespace

CharacterAnimation::Clip CharacterAnimation::ClipOfState(int characterState) {
    switch (characterState) {
    case Customer::StateWalking:
        return Clip::Walk;
    case Customer::StateCheer:
        return Clip::Cheer;
    case Customer::StateCheerAlternative:
        return Clip::CheerAlternative;
    case Customer::StateCrouching:
        return Clip::Crouch;
    default:
        return Clip::Idle;
    }
}

void CharacterAnimation::Start() {
    if (body)
        _bodyRest = body->GetTransform().LocalPosition();
    _clip = entryClip;
    _current = PoseAt(0);
    Apply(_current);
    if (animator) {
        animator->animate.AddListener(*this, [this](engine::Animator& a, float dt) { Animate(a, dt); });
        engine::Renderer::AddFramePreparer(*this, [this] { ShowPose(); });
    }
}

void CharacterAnimation::Play(Clip clip) {
    if (clip == _clip)
        return;
    // The new clip blends in from the pose the old one has now.
    SettleCurrent();
    _clip = clip;
    _clipTime = 0;
    _blend = 0;
}

void CharacterAnimation::ReadParameters(engine::Animator& a) {
    // Nothing set since the last look: the triggers were consumed then, and the state is the one seen.
    if (_parametersRead == a.ParameterWrites())
        return;
    _parametersRead = a.ParameterWrites();
    // Triggers first; a state set in the same frame (Crouch sets both) agrees with its trigger.
    if (a.ConsumeTrigger("Walk"))
        Play(Clip::Walk);
    if (a.ConsumeTrigger("Idle"))
        Play(Clip::Idle);
    if (a.ConsumeTrigger("Caught"))
        Play(Clip::Caught);
    if (a.ConsumeTrigger("Catch"))
        Play(Clip::Catch);
    if (a.ConsumeTrigger("Crouch"))
        Play(Clip::Crouch);
    if (!a.HasParameter("CharacterState"))
        return;
    const int state = a.GetInteger("CharacterState");
    if (_lastState != state) {
        _lastState = state;
        Play(ClipOfState(state));
    }
}

void CharacterAnimation::Animate(engine::Animator& a, float deltaTime) {
    ReadParameters(a);
    _clipTime += deltaTime;
    // Blend in game time (not the animator's speed) so slow shoppers still change pose smoothly.
    const float t = 1.0f - std::exp(-kBlendRate * std::max(deltaTime, 0.0f) / std::max(a.speed, 0.05f));
    _blend = std::min(1.0f, _blend + t);
    // Blended in, the pose is the clip's own exactly, so a held pose keeps every value.
    if (_blend >= 1.0f) {
        _currentIsClipPose = true;
    } else {
        // Blending, _current holds the pose blended so far (Play settled it when the blend began).
        const Pose target = PoseAt(_clipTime);
        _current.leftArm = Lerp(_current.leftArm, target.leftArm, t);
        _current.rightArm = Lerp(_current.rightArm, target.rightArm, t);
        _current.leftLeg = Lerp(_current.leftLeg, target.leftLeg, t);
        _current.rightLeg = Lerp(_current.rightLeg, target.rightLeg, t);
        _current.head = Lerp(_current.head, target.head, t);
        _current.bodyLift = engine::mathf::Lerp(_current.bodyLift, target.bodyLift, t);
        _current.bodyPitch = engine::mathf::Lerp(_current.bodyPitch, target.bodyPitch, t);
    }
    // The lean moves at a steady speed, in game time, so it is complete when the camera's turn is.
    const float leanStep = std::max(deltaTime, 0.0f) / LeanDuration;
    _lean += std::clamp(std::clamp(counterLean, 0.0f, 1.0f) - _lean, -leanStep, leanStep);
    _poseShown = false;
}

void CharacterAnimation::SettleCurrent() {
    if (!_currentIsClipPose)
        return;
    _current = PoseAt(_clipTime);
    _currentIsClipPose = false;
}

void CharacterAnimation::ShowPose() {
    if (_poseShown)
        return;
    SettleCurrent();
    Apply(_current);
    _poseShown = true;
}

CharacterAnimation::Pose CharacterAnimation::PoseAt(float t) const {
    Pose p;
    switch (_clip) {
    case Clip::Idle: {
        t = std::floor(t * kIdlePosesPerSecond) / kIdlePosesPerSecond;
        const float breath = std::sin(t * 2.0f);
        p.leftArm = {0, 0, -4 - 2 * breath};
        p.rightArm = {0, 0, 4 + 2 * breath};
        p.head = {2 * std::sin(t * 0.9f), 6 * std::sin(t * 0.6f), 0};
        p.bodyLift = 0.004f * breath;
        break;
    }
    case Clip::Walk: {
        const float swing = std::sin(t * 8.0f);
        p.leftLeg = {28 * swing, 0, 0};
        p.rightLeg = {-28 * swing, 0, 0};
        p.leftArm = {-24 * swing, 0, -6};
        p.rightArm = {24 * swing, 0, 6};
        p.bodyLift = 0.02f * std::fabs(std::cos(t * 8.0f));
        p.head = {2, 0, 0};
        break;
    }
    case Clip::Cheer: {
        // Both arms up, hopping.
        const float hop = std::fabs(std::sin(t * 6.0f));
        p.leftArm = {0, 0, -150 - 15 * hop};
        p.rightArm = {0, 0, 150 + 15 * hop};
        p.bodyLift = 0.09f * hop;
        p.leftLeg = {-10 * hop, 0, 0};
        p.rightLeg = {-10 * hop, 0, 0};
        p.head = {-10, 0, 0};
        break;
    }
    case Clip::CheerAlternative: {
        // One arm waving high, the other fist pumping.
        const float wave = std::sin(t * 9.0f);
        p.rightArm = {0, 0, 160 + 20 * wave};
        p.leftArm = {-70 - 40 * std::fabs(std::sin(t * 4.5f)), 0, -10};
        p.head = {-6, 0, 8 * wave};
        p.bodyLift = 0.015f * std::fabs(wave);
        break;
    }
    case Clip::Crouch: {
        p.leftLeg = {-80, 0, -8};
        p.rightLeg = {-80, 0, 8};
        p.leftArm = {-120, 0, -20};
        p.rightArm = {-120, 0, 20};
        p.head = {25, 0, 0};
        p.bodyPitch = 20;
        p.bodyLift = -0.42f * hipHeight;
        break;
    }
    case Clip::Caught: {
        // Hands up, trembling.
        const float shake = std::sin(t * 30.0f);
        p.leftArm = {0, 0, -165 + 3 * shake};
        p.rightArm = {0, 0, 165 - 3 * shake};
        p.head = {12, 0, 3 * shake};
        break;
    }
    case Clip::Catch: {
        // Pointing at the thief, the other hand on the hip.
        p.rightArm = {-95 + 4 * std::sin(t * 3.0f), 0, 0};
        p.leftArm = {0, 0, -40};
        p.head = {0, 0, 0};
        break;
    }
    }
    return p;
}

void CharacterAnimation::Apply(const Pose& pose) {
    // Eased, so the bend starts and ends softly.
    const float lean = _lean * _lean * (3 - 2 * _lean);
    const Vector3 arms{kLeanArmPitch * lean, 0, 0}, legs{-leanPitch * lean, 0, 0};
    const Shown now{{pose.leftArm + arms, pose.rightArm + arms, pose.leftLeg + legs, pose.rightLeg + legs,
                     pose.head - Vector3{(leanPitch + kLeanLookUp) * lean, 0, 0}},
                    _bodyRest + Vector3{0, pose.bodyLift, leanStep * lean},
                    {pose.bodyPitch + leanPitch * lean, 0, 0}};
    // A part whose values are exactly those it shows keeps them (a pose held, a limb at rest): its world
    // matrix stays kept.
    const Shown* shown = _shown ? &*_shown : nullptr;
    const engine::Ref<engine::SceneObject>* parts[5] = {&leftArm, &rightArm, &leftLeg, &rightLeg, &head};
    for (int i = 0; i < 5; ++i)
        if (!shown || shown->parts[i] != now.parts[i])
            SetEuler(*parts[i], now.parts[i]);
    if (body) {
        if (!shown || shown->bodyPosition != now.bodyPosition)
            body->GetTransform().SetLocalPosition(now.bodyPosition);
        if (!shown || shown->bodyEuler != now.bodyEuler)
            body->GetTransform().SetLocalEulerAngles(now.bodyEuler);
    }
    _shown = now;
}
