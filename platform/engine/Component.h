// Component: behaviour attached to a scene object, with the engine's lifecycle hooks.
//
// Lifecycle, in order:
// - Awake: once, when added to an active object, or at the object's first activation. While a scene is being
//   built, Awake waits until the whole scene is built, so the scene-wired fields are set by then.
// - OnEnable / OnDisable: whenever the component becomes active and enabled, or stops being so.
// - Start: once, before the first Update the component receives.
// - Update, then LateUpdate: every frame while active and enabled.
// - OnDestroy: when the component, its object or its scene is destroyed (at the end of the frame).
#pragma once

#include "platform/engine/ComponentType.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

#include <cstdint>
#include <typeinfo>

namespace engine {

class SceneObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    SceneObject& GetSceneObject() const { return *_sceneObject; }
    Transform& GetTransform() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Starts a timed sequence owned by this component; it stops when the component is destroyed or disabled.
    // Refused, with a warning, while the object is inactive or the component disabled.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class World;
    friend int component_type::ClassIdOf(const Component& component);

    // Private, so no override can call them: the world learns from a call that a class has no such work
    // and stops calling it. Overrides may be declared protected or public.
    virtual void Update();
    virtual void LateUpdate();

    SceneObject* _sceneObject = nullptr;
    // What AddComponent made (component_type::ClassId), and the order of attaching, which the world's
    // lookups keep.
    int _classId = -1;
    std::uint64_t _attachOrder = 0;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false; // OnEnable ran and OnDisable has not yet
    bool _destroyPending = false;
    bool _noUpdate = false;     // the class has no Update of its own
    bool _noLateUpdate = false; // nor a LateUpdate
};

} // namespace engine
