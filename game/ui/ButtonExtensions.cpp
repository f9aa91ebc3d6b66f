// Button pulses, shakes and captions.
#include "game/ui/ButtonExtensions.h"

#include "game/ui/StartedSequence.h"
#include "platform/base/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

// Runs endless tweens on a button's transform and sets its caption. Shake leaves its sequence in a
// StartedSequence component on the button, which is how StopAnimations finds it later.
// ScaleUpAndDown leaves no such record, so a caller that wants to end the pulse must keep the
// returned handle.
engine::TweenHandle ButtonExtensions::ScaleUpAndDown(engine::Button& button) {
    return engine::tween::Scale(button.GetTransform(), PulseScale, PulseDuration)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

engine::Sequence ButtonExtensions::Shake(engine::Button& button) {
    engine::Log::Info("Started to shake");
    engine::Transform& transform = button.GetTransform();
    auto tilt = [&transform](float degrees, float duration) {
        return engine::tween::RotateLocal(transform, {0, 0, degrees}, duration).SetEase(engine::Ease::Linear);
    };
    engine::Sequence sequence = engine::tween::CreateSequence(button.GetSceneObject());
    // The tilt keeps one speed of 100 degrees a second: 5 degrees in 0.05 s at both ends, 10
    // degrees from side to side in 0.1 s. With the pause, a round lasts 0.4 + 0.5 = 0.9 s.
    sequence.Append(tilt(ShakeAngle, 0.05f))
        .Append(tilt(-ShakeAngle, 0.1f))
        .Append(tilt(ShakeAngle, 0.1f))
        .Append(tilt(-ShakeAngle, 0.1f))
        .Append(tilt(0, 0.05f))
        .AppendInterval(ShakePause);
    sequence.SetLoops(-1);
    button.GetSceneObject().AddComponent<StartedSequence>().sequence = sequence;
    return sequence;
}

bool ButtonExtensions::StopAnimations(engine::Button& button) {
    auto* started = button.GetComponent<StartedSequence>();
    // With no shake held, the transform is left as it is.
    if (!started)
        return false;
    started->Stop();
    // The holder goes with its sequence, so the next StopAnimations reaches the next shake.
    engine::Destroy(*started);
    // A sequence can be stopped in mid-tilt, so the pose is put back by hand. A button whose
    // resting scale is not 1 would lose that scale here.
    engine::Transform& transform = button.GetTransform();
    transform.SetLocalScale(engine::Vector3::One());
    transform.SetLocalRotation(engine::Quaternion::Identity());
    return true;
}

bool ButtonExtensions::Localise(engine::Button& button, LocalisationKey key,
                                std::initializer_list<TextArgument> arguments) {
    auto* label = button.GetSceneObject().GetComponentInChildren<engine::Label>(true);
    if (!label)
        return false;
    label->text = arguments.size() == 0 ? Localiser::Get(key) : Localiser::Get(key, arguments);
    return true;
}
