// The tween engine: tween state, value tracks for every kind of tween, sequences and the per-frame advance.
//
// [SECTION] State
// [SECTION] Tracks
// [SECTION] Playing
// [SECTION] Sequences
// [SECTION] Manager
// [SECTION] Handles
// [SECTION] Factories
//
// A tween's position is its loop index and the time into that loop. Callbacks may create, kill and complete
// tweens (themselves included) while tweens advance: nothing is freed until the advance is over, and tweens
// made meanwhile first advance on the next frame.
#include "platform/engine/Tween.h"

#include "platform/base/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {
// Float deltas summed in double drift a little: 30 frames of 1/60 s must finish a tween of 0.5 s.
constexpr double kTimeEpsilon = 1e-5;
// A zero-length loop repeated forever would spin: at most this many loops pass in one frame.
constexpr int kMaxLoopsPerAdvance = 1000;

void Call(const std::function<void()>& callback) {
    if (callback) {
        auto copy = callback; // the callback may replace itself
        copy();
    }
}
} // namespace

// [SECTION] State

// How a tween reads its start value and writes its value.
struct Track {
    virtual ~Track() = default;
    // When the tween first plays, after its delay.
    virtual void Begin(bool relative) = 0;
    // eased: the eased progress of this loop; increments: completed loops to add (incremental loops).
    virtual void Apply(float eased, int increments) = 0;
};

struct TweenState {
    std::uint64_t id = 0;
    std::weak_ptr<ObjectLife> target;
    const ObjectLife* targetKey = nullptr;

    double duration = 0; // one loop
    double delay = 0;
    int loops = 1; // -1 = forever
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool realTime = false;
    bool relative = false;
    std::unique_ptr<Track> track;

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    double delayLeft = 0;
    int loopIndex = 0;
    double local = 0; // time into the current loop
    bool started = false;
    bool playing = true;
    bool killed = false;
    bool completing = false;
    bool completedFired = false; // inside a sequence: the end was reached and not left again

    // Sequences.
    bool isSequence = false;
    std::uint64_t parentSequence = 0;
    struct Item {
        double at = 0;
        std::uint64_t child = 0; // 0 for a callback
        std::function<void()> callback;
        bool fired = false;
        // The child's state as found at the manager's compaction number `foundAt` (it stays at that
        // address until a compaction frees it): a sequence looks its children up every frame.
        TweenState* found = nullptr;
        std::uint64_t foundAt = 0;
    };
    std::vector<Item> items;
    double lastAppendAt = 0;
    double sequencePosition = 0;
    // False only when no started child is past its time at sequencePosition (the timeline's pass going back
    // would then do nothing until it goes back), as the last pass forward found.
    bool mayRewind = true;
    // Counts the renders of this timeline, so a pass can tell that a callback rendered it meanwhile.
    std::uint64_t sequenceRenders = 0;

    bool TargetAlive() const {
        // One thread: a life that has not expired is still there to be read (no lock needed).
        return !target.expired() && !targetKey->destroyed;
    }
    int PlayedLoops() const { return loops < 0 ? 1 : std::max(1, loops); }
    // Delay and every loop: the length of the tween inside a sequence.
    double TotalLength() const { return delay + duration * PlayedLoops(); }
    double Elapsed() const { return loopIndex * duration + local; }
};

// [SECTION] Tracks

namespace {

Color operator+(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
Color operator-(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
Color operator*(Color a, float s) {
    return {a.r * s, a.g * s, a.b * s, a.a * s};
}

// A value reached through a getter and a setter, from its value at the start to `end`.
template <class T>
struct ValueTrack final : Track {
    std::function<T()> get;
    std::function<void(T)> set;
    T end;
    T start{};
    T change{};
    ValueTrack(std::function<T()> g, std::function<void(T)> s, T e)
        : get(std::move(g)), set(std::move(s)), end(e) {}
    void Begin(bool relative) override {
        start = get();
        change = relative ? end : end - start;
    }
    void Apply(float eased, int increments) override {
        set(start + change * static_cast<float>(increments) + change * eased);
    }
};

// A value from a fixed start handed to a callback.
struct FloatTrack final : Track {
    float from, to, change = 0;
    std::function<void(float)> update;
    FloatTrack(float f, float t, std::function<void(float)> u) : from(f), to(t), update(std::move(u)) {}
    void Begin(bool relative) override { change = relative ? to : to - from; }
    void Apply(float eased, int increments) override {
        update(from + change * (static_cast<float>(increments) + eased));
    }
};

enum class Space { World, Local };

Quaternion GetRotation(Transform& t, Space space) {
    return space == Space::World ? t.Rotation() : t.LocalRotation();
}
void SetRotation(Transform& t, Space space, Quaternion q) {
    if (space == Space::World)
        t.SetRotation(q);
    else
        t.SetLocalRotation(q);
}

struct RotateTrack final : Track {
    Transform& transform;
    Space space;
    RotateMode mode;
    Vector3 endEuler;
    bool quaternionEnd = false;
    Quaternion endRotation;
    Quaternion start, end;
    Vector3 startEuler, changeEuler;
    RotateTrack(Transform& t, Space s, RotateMode m, Vector3 e)
        : transform(t), space(s), mode(m), endEuler(e) {}
    void Begin(bool relative) override {
        start = GetRotation(transform, space);
        startEuler = start.EulerAngles();
        if (quaternionEnd) {
            end = relative ? start * endRotation : endRotation;
            return;
        }
        Vector3 target = relative ? startEuler + endEuler : endEuler;
        end = Quaternion::Euler(target);
        changeEuler = target - startEuler;
    }
    void Apply(float eased, int increments) override {
        Quaternion q;
        if (!quaternionEnd && mode == RotateMode::FastBeyond360) {
            q = Quaternion::Euler(startEuler + changeEuler * (static_cast<float>(increments) + eased));
        } else if (!quaternionEnd && mode == RotateMode::LocalAxisAdd) {
            q = start * Quaternion::Euler(endEuler * (static_cast<float>(increments) + eased));
        } else {
            q = Quaternion::Slerp(start, end, eased);
            // Each incremental loop turns once more by the whole change.
            Quaternion step = end * Quaternion::Inverse(start);
            for (int i = 0; i < increments; ++i)
                q = step * q;
        }
        SetRotation(transform, space, q);
    }
};

struct JumpTrack final : Track {
    Transform& transform;
    Vector3 endParam;
    float power;
    int jumps;
    Vector3 start, end;
    JumpTrack(Transform& t, Vector3 e, float p, int j)
        : transform(t), endParam(e), power(p), jumps(std::max(1, j)) {}
    void Begin(bool relative) override {
        start = transform.Position();
        end = relative ? start + endParam : endParam;
    }
    void Apply(float eased, int) override {
        float hops = mathf::Clamp01(eased) * static_cast<float>(jumps);
        float f = eased >= 1 ? 0 : hops - std::floor(hops);
        Vector3 p = Vector3::Lerp(start, end, eased) + Vector3::Up() * (power * 4 * f * (1 - f));
        transform.SetPosition(p);
    }
};

// Random offsets that die down to nothing at the end: a shake returns exactly to where it started.
struct ShakeTrack final : Track {
    Transform& transform;
    bool rotation;
    float strength, randomness;
    int shakes;
    bool fadeOut;
    Vector3 startPosition;
    Quaternion startRotation;
    std::vector<Vector3> points; // offsets at i / shakes; the first and last are zero
    ShakeTrack(Transform& t, bool r, float duration, float s, int vibrato, float rnd, bool fade)
        : transform(t), rotation(r), strength(s), randomness(std::clamp(rnd, 0.0f, 180.0f)),
          shakes(std::max(2, static_cast<int>(std::lround(std::max(1, vibrato) * duration)))), fadeOut(fade) {
    }
    void Begin(bool) override {
        startPosition = transform.LocalPosition();
        startRotation = transform.LocalRotation();
        RandomGenerator random(static_cast<std::uint32_t>(Random::Range(0, INT_MAX)));
        points.assign(static_cast<std::size_t>(shakes) + 1, Vector3::Zero());
        Vector3 direction = random.InsideUnitSphere().Normalized();
        if (direction.SqrMagnitude() == 0)
            direction = Vector3::Right();
        for (int i = 1; i < shakes; ++i) {
            // Roughly the opposite way each time, turned by up to `randomness`.
            Vector3 turned = -direction + random.InsideUnitSphere() * (randomness / 90.0f);
            direction = turned.SqrMagnitude() > 1e-6f ? turned.Normalized() : -direction;
            float fade = fadeOut ? 1.0f - static_cast<float>(i - 1) / static_cast<float>(shakes) : 1.0f;
            points[static_cast<std::size_t>(i)] = direction * (strength * fade);
        }
    }
    void Apply(float eased, int) override {
        float along = mathf::Clamp01(eased) * static_cast<float>(shakes);
        int segment = std::min(shakes - 1, static_cast<int>(along));
        Vector3 offset =
            Vector3::Lerp(points[static_cast<std::size_t>(segment)],
                          points[static_cast<std::size_t>(segment) + 1], along - static_cast<float>(segment));
        if (rotation)
            transform.SetLocalRotation(startRotation * Quaternion::Euler(offset));
        else
            transform.SetLocalPosition(startPosition + offset);
    }
};

// A damped spring around the start scale: out by `punch`, back past the start by `elasticity`, and home.
struct PunchTrack final : Track {
    Transform& transform;
    Vector3 punch;
    int vibrato;
    float elasticity;
    Vector3 start;
    PunchTrack(Transform& t, Vector3 p, int v, float e)
        : transform(t), punch(p), vibrato(std::max(1, v)), elasticity(mathf::Clamp01(e)) {}
    void Begin(bool) override { start = transform.LocalScale(); }
    void Apply(float eased, int) override {
        float t = mathf::Clamp01(eased);
        float wave = std::sin(2 * kPi * static_cast<float>(vibrato) * t);
        if (wave < 0)
            wave *= elasticity;
        transform.SetLocalScale(start + punch * (wave * (1 - t)));
    }
};

} // namespace

// [SECTION] Playing

struct TweenManager::Impl {
    std::vector<std::unique_ptr<TweenState>> tweens;
    std::unordered_map<std::uint64_t, TweenState*> byId;
    // Ids are never reused, not even by the next world, so a stale handle can never reach a new tween.
    static inline std::uint64_t nextId = 1;
    int depth = 0; // > 0 while tweens advance or callbacks run: nothing is freed

    // Counts the compactions that freed tweens.
    std::uint64_t compactions = 1;

    TweenState* Find(std::uint64_t id) {
        auto it = byId.find(id);
        return it != byId.end() && !it->second->killed ? it->second : nullptr;
    }
    // Find for a sequence's item, from what the item kept while no compaction freed anything.
    TweenState* Find(TweenState::Item& item) {
        if (item.foundAt != compactions) {
            auto it = byId.find(item.child);
            item.found = it != byId.end() ? it->second : nullptr;
            item.foundAt = compactions;
        }
        return item.found && !item.found->killed ? item.found : nullptr;
    }
    TweenState* FindLive(TweenState::Item& item) {
        TweenState* t = Find(item);
        if (t && !t->TargetAlive()) {
            Drop(*t);
            return nullptr;
        }
        return t;
    }
    // A live tween whose target still exists; a tween whose target is gone is dropped here, silently.
    TweenState* FindLive(std::uint64_t id) {
        TweenState* t = Find(id);
        if (t && !t->TargetAlive()) {
            Drop(*t);
            return nullptr;
        }
        return t;
    }

    TweenState& Create(const Object& target, float duration) {
        auto tween = std::make_unique<TweenState>();
        tween->id = nextId++;
        tween->target = target.Life();
        tween->targetKey = target.Life().get();
        tween->duration = std::max(0.0f, duration);
        TweenState& created = *tween;
        byId[created.id] = &created;
        tweens.push_back(std::move(tween));
        return created;
    }

    void Drop(TweenState& t) {
        if (t.killed)
            return;
        t.killed = true;
        for (const auto& item : t.items)
            if (TweenState* child = Find(item.child))
                Drop(*child);
    }

    void Kill(TweenState& t) {
        if (t.killed)
            return;
        Drop(t);
        ++depth;
        Call(t.onKill);
        --depth;
    }

    void Begin(TweenState& t) {
        t.started = true;
        t.delayLeft = 0;
        if (t.track)
            t.track->Begin(t.relative);
        Call(t.onStart);
    }

    // Applies the tween at its loop index and time into the loop.
    void Render(TweenState& t) {
        const double d = t.duration;
        const bool backwards = t.loopType == LoopType::Yoyo && t.loopIndex % 2 == 1;
        const double position = backwards ? d - t.local : t.local;
        const float progress = d > 0 ? static_cast<float>(position / d) : 1.0f;
        const float eased = Evaluate(t.ease, progress);
        if (t.track)
            t.track->Apply(eased, t.loopType == LoopType::Incremental ? t.loopIndex : 0);
        if (t.isSequence)
            RenderSequence(t, eased * d);
    }

    void Finish(TweenState& t) {
        // OnComplete may complete or kill its own tween (by target, say): it must not finish twice.
        t.completing = true;
        t.completedFired = true;
        Call(t.onComplete);
        Kill(t);
    }

    // A top-level tween's frame.
    void Advance(TweenState& t, double dt) {
        if (t.delayLeft > 0) {
            t.delayLeft -= dt;
            if (t.delayLeft > kTimeEpsilon)
                return;
            dt = std::max(0.0, -t.delayLeft);
            t.delayLeft = 0;
        }
        if (!t.started) {
            Begin(t);
            if (t.killed || !t.playing)
                return;
        }
        for (int loop = 0; loop < kMaxLoopsPerAdvance; ++loop) {
            const double d = t.duration;
            if (d > 0 && t.local + dt < d - kTimeEpsilon) {
                t.local += dt;
                Render(t);
                Call(t.onUpdate);
                return;
            }
            dt = std::max(0.0, dt - (d - t.local));
            t.local = d;
            Render(t);
            Call(t.onUpdate);
            Call(t.onStepComplete);
            if (t.killed)
                return;
            if (t.loops >= 0 && t.loopIndex + 1 >= t.loops) {
                Finish(t);
                return;
            }
            ++t.loopIndex;
            t.local = 0;
            if (t.isSequence) {
                for (auto& item : t.items)
                    item.fired = false;
                // Restarting a timeline rewinds what it played; a yoyo turns round where it is.
                if (t.loopType != LoopType::Yoyo)
                    Render(t);
            }
            if (d <= 0)
                return;
        }
    }

    // Puts a tween of a sequence at `time` of its own timeline (without its delay), firing its callbacks.
    void Goto(TweenState& t, double time) {
        const double d = t.duration;
        const int loops = t.PlayedLoops();
        const double total = d * loops;
        time = std::clamp(time, 0.0, total);
        const int previousLoop = t.loopIndex;
        if (d <= 0 || time >= total - kTimeEpsilon) {
            t.loopIndex = loops - 1;
            t.local = d;
        } else {
            t.loopIndex = std::min(loops - 1, static_cast<int>(std::floor((time + kTimeEpsilon) / d)));
            t.local = std::clamp(time - t.loopIndex * d, 0.0, d);
        }
        Render(t);
        Call(t.onUpdate);
        for (int i = previousLoop; i < t.loopIndex; ++i)
            Call(t.onStepComplete);
        const bool atEnd = time >= total - kTimeEpsilon;
        if (atEnd && !t.completedFired) {
            t.completedFired = true;
            Call(t.onStepComplete);
            Call(t.onComplete);
        } else if (!atEnd) {
            t.completedFired = false;
        }
    }

    // [SECTION] Sequences

    void RenderSequence(TweenState& s, double position) {
        const double previous = s.sequencePosition;
        s.sequencePosition = position;
        const std::uint64_t render = ++s.sequenceRenders;
        // Going back: later tweens first, so that earlier ones leave their values last. The pass acts only on
        // a child past its time or a callback fired past the place: with the timeline not going back (times
        // only grow with it) and no child left past its time, it has nothing to do.
        const bool rewind = position < previous || s.mayRewind;
        s.mayRewind = true; // until the pass forward finds otherwise
        for (std::size_t i = rewind ? s.items.size() : 0; i-- > 0;) {
            auto& item = s.items[i];
            if (!item.child) {
                if (item.fired && position < item.at - kTimeEpsilon)
                    item.fired = false;
                continue;
            }
            TweenState* child = FindLive(item);
            if (!child || !child->started)
                continue;
            double time = std::max(0.0, position - item.at - child->delay);
            if (time < child->Elapsed() - kTimeEpsilon)
                Goto(*child, time);
            if (s.killed)
                return;
        }
        if (position < previous)
            return;
        bool leftPast = false;
        for (std::size_t i = 0; i < s.items.size(); ++i) {
            if (!s.items[i].child) {
                if (!s.items[i].fired && position >= s.items[i].at - kTimeEpsilon) {
                    s.items[i].fired = true;
                    Call(s.items[i].callback);
                }
            } else if (TweenState* child = FindLive(s.items[i])) {
                double time = position - s.items[i].at - child->delay;
                if (!(time < -kTimeEpsilon)) {
                    bool first = !child->started;
                    if (first)
                        Begin(*child);
                    if (!child->killed &&
                        (first || time > child->Elapsed() + kTimeEpsilon || !child->completedFired))
                        Goto(*child, time);
                }
                // The test of the pass going back, at this place.
                leftPast =
                    leftPast || (child->started && std::max(0.0, time) < child->Elapsed() - kTimeEpsilon);
            }
            if (s.killed)
                return;
        }
        s.mayRewind = leftPast || s.sequenceRenders != render;
    }

    TweenState* SequenceFor(std::uint64_t id) {
        TweenState* s = Find(id);
        return s && s->isSequence && !s->started ? s : nullptr;
    }

    // Takes a tween into a sequence at `at`; refuses tweens already in one or already playing.
    bool Adopt(TweenState& s, std::uint64_t childId, double at) {
        TweenState* child = Find(childId);
        if (!child || child == &s || child->parentSequence || child->started) {
            Log::Warning("A tween can join one sequence only, before it has started");
            return false;
        }
        child->parentSequence = s.id;
        TweenState::Item item;
        item.at = at;
        item.child = childId;
        Insert(s, std::move(item));
        s.duration = std::max(s.duration, at + child->TotalLength());
        return true;
    }

    void Insert(TweenState& s, TweenState::Item item) {
        // Items stay in timeline order; equal times keep the order they were added in.
        auto it = std::upper_bound(s.items.begin(), s.items.end(), item.at,
                                   [](double at, const TweenState::Item& other) { return at < other.at; });
        s.items.insert(it, std::move(item));
    }

    void Shift(TweenState& s, double by) {
        for (auto& item : s.items)
            item.at += by;
        s.lastAppendAt += by;
        s.duration += by;
    }

    void Compact() {
        if (depth > 0)
            return;
        const std::size_t erased = std::erase_if(tweens, [this](const std::unique_ptr<TweenState>& t) {
            if (!t->killed)
                return false;
            byId.erase(t->id);
            return true;
        });
        if (erased > 0)
            ++compactions;
    }
};

// [SECTION] Manager

TweenManager::TweenManager() : _impl(std::make_unique<Impl>()) {}
TweenManager::~TweenManager() = default;

void TweenManager::Advance(float gameDelta, float realDelta) {
    Impl& impl = *_impl;
    ++impl.depth;
    const std::size_t count = impl.tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenState& t = *impl.tweens[i];
        if (t.killed || t.parentSequence || !t.playing)
            continue;
        if (!t.TargetAlive()) {
            impl.Drop(t);
            continue;
        }
        impl.Advance(t, t.realTime ? realDelta : gameDelta);
    }
    --impl.depth;
    impl.Compact();
}

void TweenManager::Clear() {
    for (auto& t : _impl->tweens)
        t->killed = true;
    _impl->Compact();
}

std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(_impl->tweens.begin(), _impl->tweens.end(),
                      [](const auto& t) { return !t->killed && !t->parentSequence && t->TargetAlive(); }));
}

// [SECTION] Handles

namespace {
TweenManager::Impl& Tweens() {
    return World::Get().Tweens().GetImpl();
}

// Runs `change` on the live tween of `id`, if any.
template <class F>
void With(std::uint64_t id, F&& change) {
    if (TweenState* t = Tweens().FindLive(id))
        change(*t);
}
} // namespace

TweenHandle& TweenHandle::SetEase(Ease ease) {
    With(_id, [&](TweenState& t) { t.ease = ease; });
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    With(_id, [&](TweenState& t) {
        if (t.started)
            return;
        t.delay = std::max(0.0f, seconds);
        t.delayLeft = t.delay;
    });
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    With(_id, [&](TweenState& t) {
        t.loops = loops < 0 ? -1 : std::max(1, loops);
        t.loopType = type;
    });
    return *this;
}

TweenHandle& TweenHandle::SetRealTime(bool realTime) {
    With(_id, [&](TweenState& t) { t.realTime = realTime; });
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    With(_id, [&](TweenState& t) { t.relative = relative; });
    return *this;
}

TweenHandle& TweenHandle::OnStart(std::function<void()> callback) {
    With(_id, [&](TweenState& t) { t.onStart = std::move(callback); });
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
    With(_id, [&](TweenState& t) { t.onUpdate = std::move(callback); });
    return *this;
}

TweenHandle& TweenHandle::OnStepComplete(std::function<void()> callback) {
    With(_id, [&](TweenState& t) { t.onStepComplete = std::move(callback); });
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    With(_id, [&](TweenState& t) { t.onComplete = std::move(callback); });
    return *this;
}

TweenHandle& TweenHandle::OnKill(std::function<void()> callback) {
    With(_id, [&](TweenState& t) { t.onKill = std::move(callback); });
    return *this;
}

void TweenHandle::Kill(bool complete) {
    if (complete) {
        Complete();
        return;
    }
    TweenManager::Impl& impl = Tweens();
    if (TweenState* t = impl.FindLive(_id))
        impl.Kill(*t);
    impl.Compact();
}

void TweenHandle::Complete() {
    TweenManager::Impl& impl = Tweens();
    TweenState* t = impl.FindLive(_id);
    // Tweens inside a sequence are completed by it.
    if (!t || t->completing || t->parentSequence)
        return;
    t->completing = true;
    ++impl.depth;
    if (!t->started)
        impl.Begin(*t);
    if (!t->killed) {
        if (t->loops >= 0)
            t->loopIndex = t->loops - 1;
        t->local = t->duration;
        impl.Render(*t);
        Call(t->onUpdate);
        Call(t->onStepComplete);
        if (!t->killed)
            impl.Finish(*t);
    }
    --impl.depth;
    impl.Compact();
}

void TweenHandle::Pause() {
    With(_id, [](TweenState& t) { t.playing = false; });
}

void TweenHandle::Play() {
    With(_id, [](TweenState& t) { t.playing = true; });
}

void TweenHandle::Restart() {
    TweenManager::Impl& impl = Tweens();
    TweenState* t = impl.FindLive(_id);
    if (!t || t->parentSequence)
        return;
    ++impl.depth;
    if (t->started) {
        // Back to the start values first, so the delay waits where the tween began.
        t->loopIndex = 0;
        t->local = 0;
        impl.Render(*t);
    }
    for (auto& item : t->items)
        item.fired = false;
    t->delayLeft = t->delay;
    t->playing = true;
    t->completedFired = false;
    --impl.depth;
    impl.Compact();
}

bool TweenHandle::IsActive() const {
    return Tweens().FindLive(_id) != nullptr;
}

bool TweenHandle::IsPlaying() const {
    TweenState* t = Tweens().FindLive(_id);
    return t && t->playing;
}

float TweenHandle::Duration() const {
    TweenState* t = Tweens().FindLive(_id);
    return t ? static_cast<float>(t->duration) : 0.0f;
}

float TweenHandle::Elapsed() const {
    TweenState* t = Tweens().FindLive(_id);
    return t ? static_cast<float>(t->Elapsed()) : 0.0f;
}

Sequence& Sequence::Append(TweenHandle tween) {
    TweenManager::Impl& impl = Tweens();
    if (TweenState* s = impl.SequenceFor(_id)) {
        double at = s->duration;
        if (impl.Adopt(*s, tween.Id(), at))
            s->lastAppendAt = at;
    }
    return *this;
}

Sequence& Sequence::Join(TweenHandle tween) {
    TweenManager::Impl& impl = Tweens();
    if (TweenState* s = impl.SequenceFor(_id))
        impl.Adopt(*s, tween.Id(), s->lastAppendAt);
    return *this;
}

Sequence& Sequence::Prepend(TweenHandle tween) {
    TweenManager::Impl& impl = Tweens();
    TweenState* s = impl.SequenceFor(_id);
    TweenState* child = impl.Find(tween.Id());
    if (s && child && child != s && !child->parentSequence && !child->started) {
        impl.Shift(*s, child->TotalLength());
        impl.Adopt(*s, tween.Id(), 0);
    }
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, TweenHandle tween) {
    TweenManager::Impl& impl = Tweens();
    if (TweenState* s = impl.SequenceFor(_id))
        impl.Adopt(*s, tween.Id(), std::max(0.0f, atSeconds));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenState* s = Tweens().SequenceFor(_id))
        s->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    TweenManager::Impl& impl = Tweens();
    if (TweenState* s = impl.SequenceFor(_id))
        impl.Shift(*s, std::max(0.0f, seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (TweenState* s = Tweens().SequenceFor(_id))
        InsertCallback(static_cast<float>(s->duration), std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    TweenManager::Impl& impl = Tweens();
    if (TweenState* s = impl.SequenceFor(_id)) {
        TweenState::Item item;
        item.at = std::max(0.0f, atSeconds);
        item.callback = std::move(callback);
        s->duration = std::max(s->duration, item.at);
        impl.Insert(*s, std::move(item));
    }
    return *this;
}

// [SECTION] Factories

namespace tween {

namespace {
TweenHandle Make(const Object& target, float duration, std::unique_ptr<Track> track,
                 Ease ease = kDefaultEase) {
    TweenState& t = Tweens().Create(target, duration);
    t.track = std::move(track);
    t.ease = ease;
    return TweenHandle(t.id);
}

template <class T>
TweenHandle MakeValue(const Object& target, std::function<T()> get, std::function<void(T)> set, T end,
                      float duration) {
    return Make(target, duration, std::make_unique<ValueTrack<T>>(std::move(get), std::move(set), end));
}

// One coordinate of a vector property, leaving the others to whatever else moves them.
TweenHandle MakeAxis(Transform& transform, Vector3 (Transform::*get)() const, void (Transform::*set)(Vector3),
                     float Vector3::*axis, float end, float duration) {
    return MakeValue<float>(
        transform.GetSceneObject(), [&transform, get, axis] { return (transform.*get)().*axis; },
        [&transform, get, set, axis](float v) {
            Vector3 p = (transform.*get)();
            p.*axis = v;
            (transform.*set)(p);
        },
        end, duration);
}
} // namespace

TweenHandle To(const Object& target, std::function<float()> get, std::function<void(float)> set, float end,
               float duration) {
    return MakeValue(target, std::move(get), std::move(set), end, duration);
}
TweenHandle To(const Object& target, std::function<Vector2()> get, std::function<void(Vector2)> set,
               Vector2 end, float duration) {
    return MakeValue(target, std::move(get), std::move(set), end, duration);
}
TweenHandle To(const Object& target, std::function<Vector3()> get, std::function<void(Vector3)> set,
               Vector3 end, float duration) {
    return MakeValue(target, std::move(get), std::move(set), end, duration);
}
TweenHandle To(const Object& target, std::function<Color()> get, std::function<void(Color)> set, Color end,
               float duration) {
    return MakeValue(target, std::move(get), std::move(set), end, duration);
}

TweenHandle Float(const Object& target, float from, float to, float duration,
                  std::function<void(float)> update) {
    return Make(target, duration, std::make_unique<FloatTrack>(from, to, std::move(update)));
}

TweenHandle Move(Transform& transform, Vector3 end, float duration) {
    return MakeValue<Vector3>(
        transform.GetSceneObject(), [&transform] { return transform.Position(); },
        [&transform](Vector3 p) { transform.SetPosition(p); }, end, duration);
}
TweenHandle MoveLocal(Transform& transform, Vector3 end, float duration) {
    return MakeValue<Vector3>(
        transform.GetSceneObject(), [&transform] { return transform.LocalPosition(); },
        [&transform](Vector3 p) { transform.SetLocalPosition(p); }, end, duration);
}
TweenHandle MoveX(Transform& t, float end, float duration) {
    return MakeAxis(t, &Transform::Position, &Transform::SetPosition, &Vector3::x, end, duration);
}
TweenHandle MoveY(Transform& t, float end, float duration) {
    return MakeAxis(t, &Transform::Position, &Transform::SetPosition, &Vector3::y, end, duration);
}
TweenHandle MoveZ(Transform& t, float end, float duration) {
    return MakeAxis(t, &Transform::Position, &Transform::SetPosition, &Vector3::z, end, duration);
}
TweenHandle MoveLocalX(Transform& t, float end, float duration) {
    return MakeAxis(t, &Transform::LocalPosition, &Transform::SetLocalPosition, &Vector3::x, end, duration);
}
TweenHandle MoveLocalY(Transform& t, float end, float duration) {
    return MakeAxis(t, &Transform::LocalPosition, &Transform::SetLocalPosition, &Vector3::y, end, duration);
}
TweenHandle MoveLocalZ(Transform& t, float end, float duration) {
    return MakeAxis(t, &Transform::LocalPosition, &Transform::SetLocalPosition, &Vector3::z, end, duration);
}

TweenHandle Rotate(Transform& transform, Vector3 endEuler, float duration, RotateMode mode) {
    return Make(transform.GetSceneObject(), duration,
                std::make_unique<RotateTrack>(transform, Space::World, mode, endEuler));
}
TweenHandle RotateLocal(Transform& transform, Vector3 endEuler, float duration, RotateMode mode) {
    return Make(transform.GetSceneObject(), duration,
                std::make_unique<RotateTrack>(transform, Space::Local, mode, endEuler));
}
TweenHandle RotateQuaternion(Transform& transform, Quaternion end, float duration) {
    auto track = std::make_unique<RotateTrack>(transform, Space::World, RotateMode::Fast, Vector3::Zero());
    track->quaternionEnd = true;
    track->endRotation = end;
    return Make(transform.GetSceneObject(), duration, std::move(track));
}

TweenHandle Scale(Transform& transform, Vector3 end, float duration) {
    return MakeValue<Vector3>(
        transform.GetSceneObject(), [&transform] { return transform.LocalScale(); },
        [&transform](Vector3 s) { transform.SetLocalScale(s); }, end, duration);
}
TweenHandle Scale(Transform& transform, float end, float duration) {
    return Scale(transform, Vector3{end, end, end}, duration);
}
TweenHandle ScaleX(Transform& t, float end, float duration) {
    return MakeAxis(t, &Transform::LocalScale, &Transform::SetLocalScale, &Vector3::x, end, duration);
}
TweenHandle ScaleY(Transform& t, float end, float duration) {
    return MakeAxis(t, &Transform::LocalScale, &Transform::SetLocalScale, &Vector3::y, end, duration);
}

TweenHandle Jump(Transform& transform, Vector3 end, float power, int jumps, float duration) {
    return Make(transform.GetSceneObject(), duration,
                std::make_unique<JumpTrack>(transform, end, power, jumps));
}

TweenHandle ShakePosition(Transform& transform, float duration, float strength, int vibrato, float randomness,
                          bool fadeOut) {
    return Make(
        transform.GetSceneObject(), duration,
        std::make_unique<ShakeTrack>(transform, false, duration, strength, vibrato, randomness, fadeOut),
        Ease::Linear);
}
TweenHandle ShakeRotation(Transform& transform, float duration, float strength, int vibrato, float randomness,
                          bool fadeOut) {
    return Make(
        transform.GetSceneObject(), duration,
        std::make_unique<ShakeTrack>(transform, true, duration, strength, vibrato, randomness, fadeOut),
        Ease::Linear);
}
TweenHandle PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Make(transform.GetSceneObject(), duration,
                std::make_unique<PunchTrack>(transform, punch, vibrato, elasticity), Ease::Linear);
}

Sequence CreateSequence(const Object& target) {
    TweenState& s = Tweens().Create(target, 0);
    s.isSequence = true;
    s.ease = Ease::Linear;
    return Sequence(s.id);
}

TweenHandle DelayedCall(const Object& target, float seconds, std::function<void()> callback, bool realTime) {
    TweenState& t = Tweens().Create(target, seconds);
    t.ease = Ease::Linear;
    t.realTime = realTime;
    t.onComplete = std::move(callback);
    return TweenHandle(t.id);
}

int Kill(const Object& target, bool complete) {
    TweenManager::Impl& impl = Tweens();
    const ObjectLife* key = target.Life().get();
    std::vector<std::uint64_t> ids;
    for (const auto& t : impl.tweens)
        if (!t->killed && !t->parentSequence && t->targetKey == key)
            ids.push_back(t->id);
    int killed = 0;
    for (std::uint64_t id : ids) {
        TweenHandle handle(id);
        if (!handle.IsActive())
            continue;
        handle.Kill(complete);
        ++killed;
    }
    return killed;
}

bool IsTweening(const Object& target) {
    const ObjectLife* key = target.Life().get();
    for (const auto& t : Tweens().tweens)
        if (!t->killed && !t->parentSequence && t->targetKey == key && t->TargetAlive())
            return true;
    return false;
}

} // namespace tween

} // namespace engine
