// Tweens: values animated over time on the engine clock, and sequences of them.
//
// A tween is owned by the world's TweenManager and refers to a target object; when the target is destroyed,
// the tween is dropped silently (no callback runs into a dead object). Start values are read when the tween
// first plays, after its delay. Tweens advance once per frame after the routines, in game time unless
// SetRealTime(true). Handles are cheap to copy; every operation on a finished or killed tween does nothing.
//
//     engine::tween::MoveLocal(transform, {0, 0.0009f, -0.007f}, 0.25f)
//         .SetEase(engine::Ease::OutQuad)
//         .OnComplete([this] { ... });
//
// Completion callbacks capture `this` safely only when the tween's target is `this` or something it owns
// (or a child object): the tween then dies with it.
#pragma once

#include "platform/engine/Ease.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

#include <cstdint>
#include <functional>

namespace engine {

class Transform;

enum class LoopType {
    Restart,     // each loop starts again from the start value
    Yoyo,        // every other loop runs backwards
    Incremental, // each loop continues from where the last ended (by the same change)
};

enum class RotateMode {
    Fast,          // the shortest way to the end rotation
    FastBeyond360, // exactly the Euler change given, full turns included
    LocalAxisAdd,  // adds the Euler change to the current rotation, about local axes
};

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::uint64_t id) : _id(id) {}

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    // loops: number of times to play (1 = once), -1 = forever.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Real time ignores the time scale (and runs while the game is paused by it).
    TweenHandle& SetRealTime(bool realTime = true);
    // The end value is an offset from the start value.
    TweenHandle& SetRelative(bool relative = true);
    TweenHandle& OnStart(std::function<void()> callback);
    TweenHandle& OnUpdate(std::function<void()> callback);
    TweenHandle& OnStepComplete(std::function<void()> callback);
    TweenHandle& OnComplete(std::function<void()> callback);
    TweenHandle& OnKill(std::function<void()> callback);

    // Stops the tween; with complete, first jumps to its end and runs OnComplete.
    void Kill(bool complete = false);
    // Jumps to the end (of the last loop; infinite loops end their current loop) and runs OnComplete.
    void Complete();
    void Pause();
    void Play();
    // Back to the start, playing, with the delay again.
    void Restart();

    // Alive: not finished and not killed.
    bool IsActive() const;
    bool IsPlaying() const;
    // One loop's duration, without the delay.
    float Duration() const;
    float Elapsed() const;
    std::uint64_t Id() const { return _id; }
    explicit operator bool() const { return IsActive(); }

protected:
    std::uint64_t _id = 0;
};

// A timeline of tweens, intervals and callbacks, played as one tween. Tweens added to a sequence are driven
// by it (and must not also be played on their own).
class Sequence : public TweenHandle {
public:
    Sequence() = default;
    explicit Sequence(std::uint64_t id) : TweenHandle(id) {}

    // Adds at the end of the timeline.
    Sequence& Append(TweenHandle tween);
    // Adds at the start time of the last appended (or joined) item.
    Sequence& Join(TweenHandle tween);
    // Adds at the start, moving everything else later.
    Sequence& Prepend(TweenHandle tween);
    Sequence& Insert(float atSeconds, TweenHandle tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);
};

namespace tween {

// Generic tweens of a value reached through a getter and a setter; `target` is what the tween belongs to
// (killed by target, dropped when it is destroyed).
TweenHandle To(const Object& target, std::function<float()> get, std::function<void(float)> set, float end,
               float duration);
TweenHandle To(const Object& target, std::function<Vector2()> get, std::function<void(Vector2)> set,
               Vector2 end, float duration);
TweenHandle To(const Object& target, std::function<Vector3()> get, std::function<void(Vector3)> set,
               Vector3 end, float duration);
TweenHandle To(const Object& target, std::function<Color()> get, std::function<void(Color)> set, Color end,
               float duration);
// A value from `from` to `to`, handed to `update` every frame.
TweenHandle Float(const Object& target, float from, float to, float duration,
                  std::function<void(float)> update);

// Transform tweens; their target is the transform's scene object.
TweenHandle Move(Transform& transform, Vector3 end, float duration);
TweenHandle MoveLocal(Transform& transform, Vector3 end, float duration);
TweenHandle MoveX(Transform& transform, float end, float duration);
TweenHandle MoveY(Transform& transform, float end, float duration);
TweenHandle MoveZ(Transform& transform, float end, float duration);
TweenHandle MoveLocalX(Transform& transform, float end, float duration);
TweenHandle MoveLocalY(Transform& transform, float end, float duration);
TweenHandle MoveLocalZ(Transform& transform, float end, float duration);
TweenHandle Rotate(Transform& transform, Vector3 endEuler, float duration,
                   RotateMode mode = RotateMode::Fast);
TweenHandle RotateLocal(Transform& transform, Vector3 endEuler, float duration,
                        RotateMode mode = RotateMode::Fast);
TweenHandle RotateQuaternion(Transform& transform, Quaternion end, float duration);
TweenHandle Scale(Transform& transform, Vector3 end, float duration);
TweenHandle Scale(Transform& transform, float end, float duration);
TweenHandle ScaleX(Transform& transform, float end, float duration);
TweenHandle ScaleY(Transform& transform, float end, float duration);
// Arcs to `end` in `jumps` hops of height `power`.
TweenHandle Jump(Transform& transform, Vector3 end, float power, int jumps, float duration);
// Shakes the local position around where it was; strength in world units, vibrato = shakes per second,
// randomness in degrees (0–180); with fadeOut the shake dies down towards the end.
TweenHandle ShakePosition(Transform& transform, float duration, float strength = 1, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true);
TweenHandle ShakeRotation(Transform& transform, float duration, float strength = 90, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true);
// Scales by `punch` and springs back; vibrato = oscillations, elasticity 0–1.
TweenHandle PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                       float elasticity = 1);

Sequence CreateSequence(const Object& target);
// Calls `callback` after `seconds` (game time unless realTime); dropped if `target` is destroyed first.
TweenHandle DelayedCall(const Object& target, float seconds, std::function<void()> callback,
                        bool realTime = false);

// Every tween of the target (sequences too); returns how many were killed.
int Kill(const Object& target, bool complete = false);
bool IsTweening(const Object& target);

} // namespace tween

// Drives every tween of the world. Owned by the world.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Once per frame, after the routines.
    void Advance(float gameDelta, float realDelta);
    void Clear();
    std::size_t ActiveCount() const;

    struct Impl;
    Impl& GetImpl() { return *_impl; }

private:
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
