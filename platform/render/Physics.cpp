// Ray against oriented boxes: the ray is taken into each box's local space, where the box is axis-aligned.
#include "platform/render/Physics.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/render/BoxCollider.h"
#include "platform/render/FrameHook.h"
#include "platform/render/TriggerListener.h"

#include <algorithm>
#include <cmath>

namespace engine {

SceneObject& RaycastHit::GetSceneObject() const {
    return collider->GetSceneObject();
}
Transform& RaycastHit::GetTransform() const {
    return collider->GetTransform();
}

bool Physics::IntersectCollider(const Ray& ray, BoxCollider& collider, float maxDistance, RaycastHit& hit) {
    const Transform& transform = collider.GetTransform();
    Matrix4x4 toLocal = transform.WorldToLocalMatrix();
    // An affine map keeps the ray's parameter: t in local space is still the world distance, because the
    // direction is mapped without being normalised again.
    Vector3 origin = toLocal.MultiplyPoint(ray.origin);
    Vector3 direction = toLocal.MultiplyVector(ray.direction);
    Vector3 half = Vector3::Scale(collider.size, Vector3{0.5f, 0.5f, 0.5f});
    Vector3 lo = collider.center - half, hi = collider.center + half;

    float tEnter = -1e30f, tExit = 1e30f;
    int enterAxis = -1;
    float enterSign = 0;
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {direction.x, direction.y, direction.z};
    const float mn[3] = {lo.x, lo.y, lo.z};
    const float mx[3] = {hi.x, hi.y, hi.z};
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(d[axis]) < 1e-12f) {
            if (o[axis] < mn[axis] || o[axis] > mx[axis])
                return false;
            continue;
        }
        float t0 = (mn[axis] - o[axis]) / d[axis];
        float t1 = (mx[axis] - o[axis]) / d[axis];
        float sign = -1; // entering through the low face
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1;
        }
        if (t0 > tEnter) {
            tEnter = t0;
            enterAxis = axis;
            enterSign = sign;
        }
        tExit = std::min(tExit, t1);
        if (tEnter > tExit)
            return false;
    }
    if (tEnter < 0 || tEnter > maxDistance || enterAxis < 0)
        return false;

    Vector3 localNormal{};
    (enterAxis == 0 ? localNormal.x : enterAxis == 1 ? localNormal.y : localNormal.z) = enterSign;
    hit.collider = &collider;
    hit.distance = tEnter;
    hit.point = ray.GetPoint(tEnter);
    hit.normal = (transform.Rotation() * localNormal).Normalized();
    return true;
}

namespace {
// Colliders that take part in queries, with their layer in the mask.
template <class Visit>
void ForEachCandidate(LayerMask layerMask, Visit visit) {
    // The kept list: rays are cast many times a frame, and the world seldom changes between them.
    for (BoxCollider* collider : World::Get().ObjectsOfType<BoxCollider>()) {
        const SceneObject& object = collider->GetSceneObject();
        if (!collider->Enabled() || object.IsPendingDestroy() || !(layerMask & LayerMaskOf(object.Layer())))
            continue;
        visit(*collider);
    }
}
} // namespace

bool Physics::Raycast(const Ray& ray, float maxDistance, LayerMask layerMask, RaycastHit& hit) {
    bool found = false;
    RaycastHit best;
    best.distance = maxDistance;
    ForEachCandidate(layerMask, [&](BoxCollider& collider) {
        RaycastHit candidate;
        if (IntersectCollider(ray, collider, best.distance, candidate) &&
            (!found || candidate.distance < best.distance)) {
            best = candidate;
            found = true;
        }
    });
    if (found)
        hit = best;
    return found;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask layerMask) {
    std::vector<RaycastHit> hits;
    ForEachCandidate(layerMask, [&](BoxCollider& collider) {
        RaycastHit candidate;
        if (IntersectCollider(ray, collider, maxDistance, candidate))
            hits.push_back(candidate);
    });
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

// [SECTION] Overlap and triggers

namespace {

// A box in world space, worked out once per trigger step rather than once per pair.
struct WorldBox {
    Vector3 center;
    Vector3 axes[3];    // half axes
    Vector3 normals[3]; // face normals (unnormalised)
    // Every point of the box lies within this distance of its centre; only for solid boxes (no face
    // normal vanishing, so the face axes alone can tell them apart from anything far away).
    float reach = 0;
    bool solid = false;
};

WorldBox WorldBoxOf(const BoxCollider& box) {
    WorldBox w;
    box.WorldHalfAxes(w.axes);
    w.center = box.WorldCenter();
    w.normals[0] = Vector3::Cross(w.axes[1], w.axes[2]);
    w.normals[1] = Vector3::Cross(w.axes[2], w.axes[0]);
    w.normals[2] = Vector3::Cross(w.axes[0], w.axes[1]);
    w.reach = w.axes[0].Magnitude() + w.axes[1].Magnitude() + w.axes[2].Magnitude();
    w.solid = w.normals[0].SqrMagnitude() > 1e-12f && w.normals[1].SqrMagnitude() > 1e-12f &&
              w.normals[2].SqrMagnitude() > 1e-12f;
    return w;
}

// Separating axes of two parallelepipeds: the three face normals of each and the nine cross products of
// their edges. The boxes are apart exactly when one of these axes separates their projections.
bool Overlap(const WorldBox& a, const WorldBox& b) {
    const Vector3 between = b.center - a.center;
    // Two solid boxes further apart than they reach (by a margin far above the test's own) cannot touch.
    if (a.solid && b.solid) {
        const float reach = a.reach + b.reach + 1e-3f;
        if (between.SqrMagnitude() > reach * reach)
            return false;
    }
    auto separates = [&](Vector3 axis) {
        const float length = axis.Magnitude();
        if (length < 1e-9f)
            return false; // parallel edges give no axis of their own
        float ra = 0, rb = 0;
        for (int i = 0; i < 3; ++i) {
            ra += std::fabs(Vector3::Dot(a.axes[i], axis));
            rb += std::fabs(Vector3::Dot(b.axes[i], axis));
        }
        // A small margin relative to the axis length keeps exactly touching faces in contact.
        return std::fabs(Vector3::Dot(between, axis)) > ra + rb + 1e-6f * length;
    };
    for (int i = 0; i < 3; ++i)
        if (separates(a.normals[i]) || separates(b.normals[i]))
            return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separates(Vector3::Cross(a.axes[i], b.axes[j])))
                return false;
    return true;
}

} // namespace

bool Physics::BoxesOverlap(const BoxCollider& a, const BoxCollider& b) {
    return Overlap(WorldBoxOf(a), WorldBoxOf(b));
}

namespace {

struct Contact {
    Ref<BoxCollider> trigger; // a trigger box of the pair
    Ref<BoxCollider> other;   // the box it touches (itself a trigger or not)
};

// A candidate box as last worked out: current while its transform's world stamp, centre and size are.
struct KeptBox {
    std::uint64_t stamp = 0;
    Vector3 center{}, size{};
    WorldBox box;
};

struct TriggerState {
    std::vector<Contact> contacts;
    FrameHook hook;
    // Kept between steps while the world's structure number stands: the colliders on active objects (in
    // the kept list's order) and their boxes; the step's takers and triggers (indices into `candidates`)
    // and the contacts they made. When nothing of that changed, the overlaps are the same.
    std::uint64_t structure = 0;
    std::vector<BoxCollider*> candidates;
    std::vector<KeptBox> boxes;
    std::vector<std::size_t> taking, triggers;
    std::vector<Contact> found;
    bool foundValid = false;
    // Lists a step fills and drops, kept so that a step allocates nothing.
    std::vector<std::size_t> nowTaking, nowTriggers;
    std::vector<Contact> spare;
};

TriggerState& Triggers() {
    static TriggerState state;
    return state;
}

// Whether the collider's object takes part (its own enabled flag is looked at every step).
bool OnLiveObject(const BoxCollider& collider) {
    const SceneObject& object = collider.GetSceneObject();
    return !collider.IsDestroyed() && !object.IsPendingDestroy() && object.ActiveInHierarchy();
}

enum class Phase { Enter, Stay, Exit };

void Tell(TriggerListener& listener, BoxCollider& other, Phase phase) {
    switch (phase) {
    case Phase::Enter:
        listener.OnTriggerEnter(other);
        break;
    case Phase::Stay:
        listener.OnTriggerStay(other);
        break;
    case Phase::Exit:
        listener.OnTriggerExit(other);
        break;
    }
}

// Tells the listeners on `self`'s object that `self` touches `other`: those there when the telling starts
// (a handler may add or destroy components). An object has one listener or none, as a rule: then no list
// of them is made.
void Tell(BoxCollider& self, BoxCollider& other, Phase phase) {
    const SceneObject& object = self.GetSceneObject();
    std::size_t listeners = 0;
    object.ForEachComponent<TriggerListener>([&](TriggerListener*) { ++listeners; });
    if (listeners == 1) {
        Tell(*object.GetComponent<TriggerListener>(), other, phase);
        return;
    }
    for (TriggerListener* listener : object.GetComponents<TriggerListener>())
        Tell(*listener, other, phase);
}

void TellBoth(const Contact& contact, Phase phase) {
    BoxCollider* trigger = contact.trigger.Get();
    BoxCollider* other = contact.other.Get();
    if (!trigger || !other)
        return;
    Tell(*trigger, *other, phase);
    // A handler may have destroyed the other side meanwhile.
    if (contact.trigger && contact.other)
        Tell(*other, *trigger, phase);
}

bool SamePair(const Contact& c, const BoxCollider* a, const BoxCollider* b) {
    return (c.trigger.Get() == a && c.other.Get() == b) || (c.trigger.Get() == b && c.other.Get() == a);
}

bool HasContact(const std::vector<Contact>& contacts, const BoxCollider* a, const BoxCollider* b) {
    return std::any_of(contacts.begin(), contacts.end(), [&](const Contact& c) { return SamePair(c, a, b); });
}

} // namespace

void Physics::AttachTriggerStep() {
    TriggerState& state = Triggers();
    if (state.hook.IsAttached())
        return;
    // A new world: contacts of the old one are gone with it.
    state.contacts.clear();
    state.structure = 0;
    state.foundValid = false;
    state.hook.Attach(FramePhase::Start, [] { StepTriggers(); });
}

std::size_t Physics::ContactCount() {
    return Triggers().contacts.size();
}

void Physics::StepTriggers() {
    TriggerState& state = Triggers();
    if (state.structure != World::StructureNumber()) {
        state.structure = World::StructureNumber();
        state.candidates.clear();
        for (BoxCollider* collider : World::Get().ObjectsOfType<BoxCollider>())
            if (OnLiveObject(*collider))
                state.candidates.push_back(collider);
        state.boxes.assign(state.candidates.size(), KeptBox{});
        state.foundValid = false;
    }
    // Enabled and trigger flags are read every step: they may change without a structure change.
    std::vector<std::size_t>& taking = state.nowTaking; // indices into candidates
    std::vector<std::size_t>& triggers = state.nowTriggers;
    taking.clear();
    triggers.clear();
    for (std::size_t i = 0; i < state.candidates.size(); ++i)
        if (state.candidates[i]->Enabled()) {
            if (state.candidates[i]->isTrigger)
                triggers.push_back(i);
            taking.push_back(i);
        }
    bool same = state.foundValid && taking == state.taking && triggers == state.triggers;
    if (!triggers.empty())
        for (std::size_t i : taking) {
            const BoxCollider& collider = *state.candidates[i];
            KeptBox& kept = state.boxes[i];
            const std::uint64_t stamp = collider.GetTransform().WorldStamp();
            if (kept.stamp != stamp || kept.center != collider.center || kept.size != collider.size) {
                kept.stamp = stamp;
                kept.center = collider.center;
                kept.size = collider.size;
                kept.box = WorldBoxOf(collider);
                same = false;
            }
        }

    if (!same) {
        state.found.clear();
        for (std::size_t t : triggers)
            for (std::size_t o : taking) {
                BoxCollider* trigger = state.candidates[t];
                BoxCollider* other = state.candidates[o];
                // A pair of triggers is taken once.
                if (o != t && Overlap(state.boxes[t].box, state.boxes[o].box) &&
                    !HasContact(state.found, trigger, other))
                    state.found.push_back({trigger, other});
            }
        state.taking.swap(taking);
        state.triggers.swap(triggers);
        state.foundValid = true;
    }
    const std::vector<Contact>& now = state.found;

    // Contacts are settled before anyone hears of them, so handlers that end contacts see a current list.
    std::vector<Contact> before;
    before.swap(state.spare);
    before.swap(state.contacts);
    state.contacts = now;
    for (const Contact& contact : before)
        if (!HasContact(now, contact.trigger.Get(), contact.other.Get()))
            TellBoth(contact, Phase::Exit);
    for (const Contact& contact : now) {
        // A handler earlier in this step may have ended this contact already.
        if (!HasContact(state.contacts, contact.trigger.Get(), contact.other.Get()))
            continue;
        if (!HasContact(before, contact.trigger.Get(), contact.other.Get()))
            TellBoth(contact, Phase::Enter);
        if (HasContact(state.contacts, contact.trigger.Get(), contact.other.Get()))
            TellBoth(contact, Phase::Stay);
    }
}

void Physics::EndContactsOf(BoxCollider& collider) {
    TriggerState& state = Triggers();
    std::vector<Contact> ended;
    std::erase_if(state.contacts, [&](const Contact& c) {
        if (c.trigger.Get() != &collider && c.other.Get() != &collider)
            return false;
        ended.push_back(c);
        return true;
    });
    for (const Contact& contact : ended)
        TellBoth(contact, Phase::Exit);
}

} // namespace engine
