// PhysicsWorld: the scene's colliders and bodies mirrored into a Bullet dynamics world and stepped there.
//
// Every frame the mirror is brought up to date (new, changed, moved and vanished colliders), the fixed steps
// run (kinematic bodies glide from their last pose to their transform's pose across the frame's steps, so
// a tweened gate pushes what rests on it), touches are compared step by step with those of the step before,
// the dynamic bodies' poses go back to their transforms, and the touch callbacks are raised last, when the
// world is consistent again.
#include "platform/physics/PhysicsWorld.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/BoxCollider.h"

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <algorithm>
#include <array>
#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
namespace physics_detail {

namespace {

// Solver units per world unit: produce of 0.08 units is 0.8 to the solver, well above its margins and
// contact tolerances (a few hundredths of a unit), and its gravity is scaled alike, so the motion is the
// same in world units.
constexpr float kScale = 10.0f;
// Contact points closer than this (solver units) count as touching.
constexpr float kTouchDistance = 0.02f;

btVector3 ToSolver(Vector3 v) {
    return {v.x * kScale, v.y * kScale, v.z * kScale};
}
Vector3 FromSolver(const btVector3& v) {
    return {v.x() / kScale, v.y() / kScale, v.z() / kScale};
}
btQuaternion ToSolver(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
Quaternion FromSolver(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

enum class Kind { Static, Kinematic, Dynamic };

// What a collider asks of the solver; a change rebuilds its solver object.
struct Shape {
    bool sphere = false;
    Vector3 extent{}; // sphere: radius in x; box: half sizes (world units, scale applied)
    Vector3 center{}; // offset from the object's origin in its rotated frame (scale applied)
    bool trigger = false;
    Kind kind = Kind::Static;
    float mass = 0;
    friend bool operator==(const Shape&, const Shape&) = default;
};

// Pairs the broadphase keeps: layers that meet (each side's layer in the other's mask), and at least one
// side that moves by itself (static and kinematic objects never need to be tested against each other).
struct LayerFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
            (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0)
            return false;
        const auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
        const auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
        return !(objectA->isStaticOrKinematicObject() && objectB->isStaticOrKinematicObject());
    }
};

} // namespace

// One collider in the solver.
struct Entry {
    std::uint64_t id = 0; // creation order: keeps every ordering independent of addresses
    Ref<Component> collider;
    Ref<Rigidbody> body;
    Shape shape;
    int layer = 0;
    std::unique_ptr<btCollisionShape> solverShape;
    std::unique_ptr<btCollisionObject> object;
    btRigidBody* rigid = nullptr; // the object, when it is a rigid body
    // The object's pose as last written (dynamic) or reached (kinematic, static).
    Vector3 position{};
    Quaternion rotation{};
    // Kinematic: where this frame's steps glide to.
    Vector3 targetPosition{};
    Quaternion targetRotation{};
    bool seen = false;
    bool listened = false; // its body has a touch handler, as of the last mirroring
};

namespace {

// The solver's pools of contacts and pair algorithms. Bullet's defaults hold 4096 of each, allocated and
// threaded into free lists when a simulation is made (at every scene load: some 2 ms, and megabytes never
// touched again); a scene has a few hundred contacts at most, and a full pool goes on from the heap.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

} // namespace

class Simulation {
public:
    Simulation()
        : _configuration(PoolSizes()), _dispatcher(&_configuration),
          _world(&_dispatcher, &_broadphase, &_solver, &_configuration) {
        _layerMasks.fill(0xFFFFFFFFu);
        _world.setGravity(ToSolver(_gravity));
        _world.getPairCache()->setOverlapFilterCallback(&_filter);
        // Sleeping bodies keep their bounds; only moving ones are refitted each step.
        _world.setForceUpdateAllAabbs(false);
        // Five passes (rather than ten) settle a pile of produce as calmly, warm-started from the step
        // before, in half the time.
        _world.getSolverInfo().m_numIterations = 5;
        // Produce against walls and floors is a sphere against a box: solved in closed form rather than by
        // the general convex search.
        _boxSphere.m_swapped = true;
        _dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &_sphereBox);
        _dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &_boxSphere);
        // A body that has barely moved for half a second sleeps until something touches it.
        gDeactivationTime = 0.5f;
    }
    ~Simulation() {
        for (auto& entry : _entries)
            _world.removeCollisionObject(entry->object.get());
    }

    Vector3 gravity() const { return _gravity; }
    void SetGravity(Vector3 gravity) {
        _gravity = gravity;
        _world.setGravity(ToSolver(gravity));
    }
    void IgnoreLayerCollision(int a, int b, bool ignore) {
        if (a < 0 || a > 31 || b < 0 || b > 31)
            return;
        const auto set = [ignore](std::uint32_t& mask, int layer) {
            mask = ignore ? mask & ~(1u << layer) : mask | (1u << layer);
        };
        set(_layerMasks[static_cast<std::size_t>(a)], b);
        set(_layerMasks[static_cast<std::size_t>(b)], a);
        _masksChanged = true;
    }
    bool IgnoresLayerCollision(int a, int b) const {
        if (a < 0 || a > 31 || b < 0 || b > 31)
            return false;
        return (_layerMasks[static_cast<std::size_t>(a)] & (1u << b)) == 0;
    }
    int Count() const { return static_cast<int>(_entries.size()); }

    void Step() {
        Sync();
        _accumulated += Time::DeltaTime();
        int steps = static_cast<int>(std::floor(_accumulated / PhysicsWorld::FixedStep + 1e-6));
        if (steps > PhysicsWorld::MaxStepsPerFrame) {
            steps = PhysicsWorld::MaxStepsPerFrame;
            _accumulated = 0;
        } else {
            _accumulated = std::max(0.0, _accumulated - steps * static_cast<double>(PhysicsWorld::FixedStep));
        }
        // Without a body that moves by itself the solver has nothing to do: static and kinematic objects
        // are never paired, so no contact or touch can arise (the kinematic bodies still glide along).
        const bool anyDynamic = std::any_of(_entries.begin(), _entries.end(),
                                            [](const auto& e) { return e->shape.kind == Kind::Dynamic; });
        for (int i = 0; i < steps; ++i) {
            MoveKinematic(static_cast<float>(i + 1) / static_cast<float>(steps));
            if (anyDynamic)
                _world.stepSimulation(PhysicsWorld::FixedStep, 0, PhysicsWorld::FixedStep);
            CompareTouches();
        }
        WriteBack();
        Dispatch();
    }

private:
    // [SECTION] Mirroring the scene

    static std::uint32_t Group(int layer) { return 1u << layer; }

    void Sync() {
        for (auto& entry : _entries)
            entry->seen = false;
        // Which objects and components exist, are active and enabled changes only with the world's
        // structure number: while it stands still, the colliders found before and their bodies stand too.
        const std::uint64_t structure = World::StructureNumber();
        _sameStructure = structure == _structure;
        _structure = structure;
        // Vanished colliders go first, so a new component at a freed address is never taken for an old one.
        if (!_sameStructure)
            RemoveIf([](const Entry& e) {
                Component* c = e.collider.Get();
                return !c || !c->IsActiveAndEnabled() || e.body.Get() != BodyOf(*c);
            });
        World& world = World::Get();
        for (SphereCollider* sphere : world.ObjectsOfType<SphereCollider>())
            if (sphere->Enabled())
                Mirror(*sphere);
        for (BoxCollider* box : world.ObjectsOfType<BoxCollider>())
            if (box->Enabled() && box->collidesWithBodies)
                Mirror(*box);
        RemoveIf([](const Entry& e) { return !e.seen; });
        _masksChanged = false;
    }

    static Rigidbody* BodyOf(const Component& collider) {
        Rigidbody* body = collider.GetSceneObject().GetComponent<Rigidbody>();
        return body && body->Enabled() ? body : nullptr;
    }

    static Shape Common(const Component& collider, const Rigidbody* body, Vector3 center, bool trigger) {
        Shape shape;
        const Transform& t = collider.GetTransform();
        shape.center = Vector3::Scale(center, t.LossyScale());
        shape.trigger = trigger;
        if (body) {
            shape.kind = body->isKinematic ? Kind::Kinematic : Kind::Dynamic;
            shape.mass = shape.kind == Kind::Dynamic ? std::max(body->mass, 1e-4f) : 0.0f;
        }
        return shape;
    }
    static Shape Describe(const SphereCollider& sphere, const Rigidbody* body) {
        Shape shape = Common(sphere, body, sphere.center, sphere.isTrigger);
        const Vector3 scale = Abs(sphere.GetTransform().LossyScale());
        shape.sphere = true;
        shape.extent = {std::fabs(sphere.radius) * std::max({scale.x, scale.y, scale.z}), 0, 0};
        return shape;
    }
    static Shape Describe(const BoxCollider& box, const Rigidbody* body) {
        Shape shape = Common(box, body, box.center, box.isTrigger);
        shape.extent = Abs(Vector3::Scale(box.size, box.GetTransform().LossyScale())) * 0.5f;
        return shape;
    }

    template <class C>
    void Mirror(C& collider) {
        Entry* entry = nullptr;
        if (auto found = _byCollider.find(&collider); found != _byCollider.end())
            entry = found->second;
        const Shape shape =
            Describe(collider, entry && _sameStructure ? entry->body.Get() : BodyOf(collider));
        if (entry && !(entry->shape == shape)) {
            Erase(*entry);
            entry = nullptr;
        }
        if (!entry)
            entry = &Create(collider, shape);
        entry->seen = true;
        Update(*entry);
    }

    Entry& Create(Component& collider, const Shape& shape) {
        auto entry = std::make_unique<Entry>();
        entry->id = _nextId++;
        entry->collider = collider;
        entry->body = BodyOf(collider);
        entry->shape = shape;
        entry->layer = collider.GetSceneObject().Layer();
        const Transform& t = collider.GetTransform();
        entry->position = entry->targetPosition = t.Position();
        entry->rotation = entry->targetRotation = t.Rotation();
        if (shape.sphere)
            entry->solverShape = std::make_unique<btSphereShape>(std::max(shape.extent.x, 1e-4f) * kScale);
        else
            entry->solverShape = std::make_unique<btBoxShape>(ToSolver(shape.extent));

        const btTransform pose = SolverPose(*entry, entry->position, entry->rotation);
        if (shape.kind == Kind::Static) {
            entry->object = std::make_unique<btCollisionObject>();
            entry->object->setCollisionShape(entry->solverShape.get());
            entry->object->setWorldTransform(pose);
            entry->object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            // The moving body's own surface decides: the solver multiplies frictions and bounces, and adds
            // each side's rolling friction times the other's friction.
            entry->object->setFriction(1);
            entry->object->setRestitution(1);
            entry->object->setRollingFriction(0);
            // Static objects count as asleep, so bodies asleep on them are not tested against them each step.
            entry->object->forceActivationState(ISLAND_SLEEPING);
        } else {
            btVector3 inertia(0, 0, 0);
            if (shape.kind == Kind::Dynamic)
                entry->solverShape->calculateLocalInertia(shape.mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(shape.mass, nullptr, entry->solverShape.get(),
                                                          inertia);
            info.m_startWorldTransform = pose;
            auto rigid = std::make_unique<btRigidBody>(info);
            entry->rigid = rigid.get();
            if (shape.kind == Kind::Kinematic) {
                rigid->setCollisionFlags(rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
                rigid->setActivationState(DISABLE_DEACTIVATION);
                rigid->setFriction(1);
                rigid->setRestitution(1);
                rigid->setRollingFriction(0);
            } else {
                rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
                const float size = Size(shape) * kScale;
                // Fast small bodies are swept, so a fall never passes through a thin wall.
                rigid->setCcdMotionThreshold(size);
                rigid->setCcdSweptSphereRadius(size * 0.4f);
                // A body that has barely moved for half a second sleeps until something touches it.
                rigid->setSleepingThresholds(0.1f * kScale, 2.5f);
                if (Rigidbody* body = entry->body.Get()) {
                    rigid->setLinearVelocity(ToSolver(body->_velocity));
                    rigid->setAngularVelocity(btVector3(body->_angularVelocity.x, body->_angularVelocity.y,
                                                        body->_angularVelocity.z));
                }
            }
            entry->object = std::move(rigid);
        }
        if (shape.trigger)
            entry->object->setCollisionFlags(entry->object->getCollisionFlags() |
                                             btCollisionObject::CF_NO_CONTACT_RESPONSE);
        entry->object->setUserPointer(entry.get());
        Add(*entry);
        Entry& added = *entry;
        _byCollider[&collider] = entry.get();
        _entries.push_back(std::move(entry));
        return added;
    }

    void Add(Entry& entry) {
        const std::uint32_t mask = _layerMasks[static_cast<std::size_t>(entry.layer)];
        const int group = static_cast<int>(Group(entry.layer));
        if (entry.rigid)
            _world.addRigidBody(entry.rigid, group, static_cast<int>(mask));
        else
            _world.addCollisionObject(entry.object.get(), group, static_cast<int>(mask));
    }

    template <class Predicate>
    void RemoveIf(Predicate predicate) {
        std::vector<Entry*> doomed;
        for (auto& entry : _entries)
            if (predicate(*entry))
                doomed.push_back(entry.get());
        for (Entry* entry : doomed)
            Erase(*entry);
    }

    void Erase(Entry& entry) {
        // A destroyed collider's address may already be taken by a new one: the map is searched by entry.
        for (auto it = _byCollider.begin(); it != _byCollider.end(); ++it)
            if (it->second == &entry) {
                _byCollider.erase(it);
                break;
            }
        WakeTouching(entry.object.get());
        _world.removeCollisionObject(entry.object.get());
        if (Rigidbody* body = entry.body.Get()) {
            // A body that leaves the world comes back at rest.
            body->_velocity = body->_angularVelocity = Vector3::Zero();
            body->_sleeping = false;
        }
        const std::uint64_t id = entry.id;
        std::erase_if(_touching, [id](const Touch& t) { return t.a == id || t.b == id; });
        std::erase_if(_entries, [&entry](const auto& e) { return e.get() == &entry; });
    }

    // A body's radius, or its box's smallest half size.
    static float Size(const Shape& shape) {
        return shape.sphere ? shape.extent.x : std::min({shape.extent.x, shape.extent.y, shape.extent.z});
    }

    static btTransform SolverPose(const Entry& entry, Vector3 position, Quaternion rotation) {
        return btTransform(ToSolver(rotation), ToSolver(position + rotation * entry.shape.center));
    }

    // Brings one solver object in line with its component and transform.
    void Update(Entry& entry) {
        Component& collider = *entry.collider;
        const int layer = collider.GetSceneObject().Layer();
        if (layer != entry.layer || _masksChanged) {
            _world.removeCollisionObject(entry.object.get());
            entry.layer = layer;
            Add(entry);
        }
        Rigidbody* body = entry.body.Get();
        entry.listened = body && HasHandlers(*body);
        const Transform& t = collider.GetTransform();
        const Vector3 position = t.Position();
        const Quaternion rotation = t.Rotation();
        switch (entry.shape.kind) {
        case Kind::Static:
            if (position != entry.position || !(rotation == entry.rotation)) {
                entry.position = position;
                entry.rotation = rotation;
                entry.object->setWorldTransform(SolverPose(entry, position, rotation));
                _world.updateSingleAabb(entry.object.get());
                WakeTouching(entry.object.get());
            }
            break;
        case Kind::Kinematic:
            entry.targetPosition = position;
            entry.targetRotation = rotation;
            if (position != entry.position || !(rotation == entry.rotation))
                WakeTouching(entry.object.get());
            break;
        case Kind::Dynamic:
            UpdateDynamic(entry, position, rotation);
            break;
        }
    }

    void UpdateDynamic(Entry& entry, Vector3 position, Quaternion rotation) {
        btRigidBody& rigid = *entry.rigid;
        Rigidbody& body = *entry.body;
        if (position != entry.position || !(rotation == entry.rotation)) {
            // Moved by something else than the solver: it is put there.
            entry.position = position;
            entry.rotation = rotation;
            const btTransform pose = SolverPose(entry, position, rotation);
            rigid.setWorldTransform(pose);
            rigid.setInterpolationWorldTransform(pose);
            rigid.activate(true);
        }
        rigid.setFriction(body.friction);
        rigid.setRestitution(body.bounciness);
        // Rolling friction is a lever arm to the solver: given as a share of the body's size, a ball on a
        // slope steeper than that share rolls.
        rigid.setRollingFriction(std::max(body.rollingFriction, 0.0f) * Size(entry.shape) * kScale);
        rigid.setDamping(std::clamp(body.linearDamping, 0.0f, 1.0f),
                         std::clamp(body.angularDamping, 0.0f, 1.0f));
        const bool moves = !body.frozen;
        rigid.setLinearFactor(moves ? btVector3(1, 1, 1) : btVector3(0, 0, 0));
        rigid.setAngularFactor(moves ? btVector3(1, 1, 1) : btVector3(0, 0, 0));
        rigid.setGravity(moves && body.useGravity ? ToSolver(_gravity) : btVector3(0, 0, 0));
        if (!moves) {
            rigid.setLinearVelocity(btVector3(0, 0, 0));
            rigid.setAngularVelocity(btVector3(0, 0, 0));
        }
        if (body._velocitySet)
            rigid.setLinearVelocity(ToSolver(body._velocity));
        if (body._angularVelocitySet)
            rigid.setAngularVelocity(
                btVector3(body._angularVelocity.x, body._angularVelocity.y, body._angularVelocity.z));
        if (std::exchange(body._wakeRequested, false))
            rigid.activate(true);
        body._velocitySet = body._angularVelocitySet = false;
    }

    static bool HasHandlers(Rigidbody& body) {
        for (const Event<const Collision&>* event :
             {&body.onCollisionEnter, &body.onCollisionStay, &body.onCollisionExit, &body.onTriggerEnter,
              &body.onTriggerStay, &body.onTriggerExit})
            if (Listened(*event))
                return true;
        return false;
    }

    // Bodies asleep against `object` wake up when it moves or goes: the solver itself only wakes bodies that
    // something pushes.
    void WakeTouching(const btCollisionObject* object) {
        const int manifolds = _dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            btPersistentManifold* manifold = _dispatcher.getManifoldByIndexInternal(i);
            const btCollisionObject* a = manifold->getBody0();
            const btCollisionObject* b = manifold->getBody1();
            if (a != object && b != object)
                continue;
            btCollisionObject* other = const_cast<btCollisionObject*>(a == object ? b : a);
            if (!other->isStaticOrKinematicObject())
                other->activate(true);
        }
    }

    // [SECTION] Stepping

    // Kinematic bodies at fraction `along` of their way from the last step's pose to this frame's.
    void MoveKinematic(float along) {
        for (auto& entry : _entries) {
            if (entry->shape.kind != Kind::Kinematic)
                continue;
            const Vector3 position = Vector3::Lerp(entry->position, entry->targetPosition, along);
            const Quaternion rotation = Quaternion::Slerp(entry->rotation, entry->targetRotation, along);
            // The solver takes the kinematic velocity from the interpolation pose to the world pose.
            entry->rigid->setInterpolationWorldTransform(entry->rigid->getWorldTransform());
            entry->rigid->setWorldTransform(SolverPose(*entry, position, rotation));
            if (along >= 1) {
                entry->position = entry->targetPosition;
                entry->rotation = entry->targetRotation;
            }
        }
    }

    // Entries are only erased while the scene is mirrored, which also drops their touches, so a touch's
    // entries stay valid from one step to the next.
    struct Touch {
        std::uint64_t a = 0, b = 0; // entry ids, a < b
        Entry* entryA = nullptr;
        Entry* entryB = nullptr;
        Vector3 point{};
        friend bool operator<(const Touch& x, const Touch& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; }
        bool Same(const Touch& o) const { return a == o.a && b == o.b; }
    };
    enum class Phase { Enter, Stay, Exit };
    struct Pending {
        Ref<Rigidbody> body;
        Ref<Component> other;
        Vector3 point{};
        Phase phase = Phase::Enter;
        bool trigger = false;
    };

    void CompareTouches() {
        std::vector<Touch>& now = _now;
        now.clear();
        const int manifolds = _dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            const btPersistentManifold* manifold = _dispatcher.getManifoldByIndexInternal(i);
            auto* a = static_cast<Entry*>(manifold->getBody0()->getUserPointer());
            auto* b = static_cast<Entry*>(manifold->getBody1()->getUserPointer());
            if (!a || !b)
                continue;
            for (int p = 0; p < manifold->getNumContacts(); ++p) {
                const btManifoldPoint& point = manifold->getContactPoint(p);
                if (point.getDistance() <= kTouchDistance) {
                    if (b->id < a->id)
                        std::swap(a, b);
                    now.push_back({a->id, b->id, a, b, FromSolver(point.getPositionWorldOnB())});
                    break;
                }
            }
        }
        std::sort(now.begin(), now.end());
        now.erase(
            std::unique(now.begin(), now.end(), [](const Touch& x, const Touch& y) { return x.Same(y); }),
            now.end());
        // Merge the two sorted lists: only in `now` entered, in both stayed, only in `_touching` left.
        std::size_t i = 0, j = 0;
        while (i < now.size() || j < _touching.size()) {
            if (j == _touching.size() || (i < now.size() && now[i] < _touching[j])) {
                Queue(now[i++], Phase::Enter);
            } else if (i == now.size() || _touching[j] < now[i]) {
                Queue(_touching[j++], Phase::Exit);
            } else {
                Queue(now[i], Phase::Stay);
                ++i;
                ++j;
            }
        }
        std::swap(_touching, now);
    }

    void Queue(const Touch& touch, Phase phase) {
        Entry* a = touch.entryA;
        Entry* b = touch.entryB;
        if (!a->listened && !b->listened)
            return;
        const bool trigger = a->shape.trigger || b->shape.trigger;
        if (Rigidbody* body = a->body.Get(); body && Listened(EventOf(*body, phase, trigger)))
            _pending.push_back({a->body, b->collider, touch.point, phase, trigger});
        if (Rigidbody* body = b->body.Get(); body && Listened(EventOf(*body, phase, trigger)))
            _pending.push_back({b->body, a->collider, touch.point, phase, trigger});
    }

    static Event<const Collision&>& EventOf(Rigidbody& body, Phase phase, bool trigger) {
        if (trigger)
            return phase == Phase::Enter  ? body.onTriggerEnter
                   : phase == Phase::Stay ? body.onTriggerStay
                                          : body.onTriggerExit;
        return phase == Phase::Enter  ? body.onCollisionEnter
               : phase == Phase::Stay ? body.onCollisionStay
                                      : body.onCollisionExit;
    }
    // Every event carries one empty handler of its own; more means someone listens.
    static bool Listened(const Event<const Collision&>& event) { return event.ListenerCount() > 1; }

    void WriteBack() {
        for (auto& entry : _entries) {
            if (entry->shape.kind != Kind::Dynamic)
                continue;
            Rigidbody* body = entry->body.Get();
            Component* collider = entry->collider.Get();
            if (!body || !collider)
                continue;
            const btTransform& pose = entry->rigid->getWorldTransform();
            const Quaternion rotation = FromSolver(pose.getRotation());
            Transform& t = collider->GetTransform();
            t.SetPosition(FromSolver(pose.getOrigin()) - rotation * entry->shape.center);
            t.SetRotation(rotation);
            entry->position = t.Position();
            entry->rotation = t.Rotation();
            body->_velocity = FromSolver(entry->rigid->getLinearVelocity());
            const btVector3& spin = entry->rigid->getAngularVelocity();
            body->_angularVelocity = {spin.x(), spin.y(), spin.z()};
            body->_sleeping = !entry->rigid->isActive();
        }
    }

    void Dispatch() {
        std::vector<Pending> pending = std::move(_pending);
        _pending.clear();
        for (const Pending& p : pending) {
            Rigidbody* body = p.body.Get();
            Component* other = p.other.Get();
            if (!body || !other)
                continue;
            EventOf(*body, p.phase, p.trigger).Invoke(Collision{other, p.point});
        }
    }

    LayerFilter _filter;
    btSphereBoxCollisionAlgorithm::CreateFunc _sphereBox, _boxSphere;
    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher;
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world;
    Vector3 _gravity{0, -9.81f, 0};
    std::array<std::uint32_t, 32> _layerMasks{};
    bool _masksChanged = false;
    std::uint64_t _structure = 0;
    bool _sameStructure = false;
    // In creation order (ids ascending).
    std::vector<std::unique_ptr<Entry>> _entries;
    std::unordered_map<const Component*, Entry*> _byCollider;
    std::uint64_t _nextId = 1;
    double _accumulated = 0;
    std::vector<Touch> _touching;
    std::vector<Touch> _now; // the step's touches, kept to spare an allocation a step
    std::vector<Pending> _pending;
};

namespace {

// The simulation of the running world; it dies with the world (its step hook holds it).
std::weak_ptr<Simulation> g_simulation;

Simulation& Current() {
    if (std::shared_ptr<Simulation> running = g_simulation.lock())
        return *running;
    auto simulation = std::make_shared<Simulation>();
    g_simulation = simulation;
    World::Get().AddFixedUpdateHook([simulation] { simulation->Step(); });
    return *simulation;
}

} // namespace
} // namespace physics_detail

void PhysicsWorld::Attach() {
    physics_detail::Current();
}

Vector3 PhysicsWorld::Gravity() {
    return physics_detail::Current().gravity();
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
    physics_detail::Current().SetGravity(gravity);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    physics_detail::Current().IgnoreLayerCollision(a, b, ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) {
    return physics_detail::Current().IgnoresLayerCollision(a, b);
}

int PhysicsWorld::SimulatedCount() {
    return physics_detail::Current().Count();
}

} // namespace engine
