// World: every scene object of the running game, the frame's order of work, and the scenes.
//
// One frame (Step):
//   1. frame-start hooks (input is read here), Time advances
//   2. Start of components that have not started, then Update of every active component
//   3. routines resume, tweens advance
//   4. LateUpdate
//   5. end of frame: destruction of objects and components marked with Destroy, a requested scene load,
//      then frame-end hooks (drawing, flushing the key-value store)
// Everything runs on the game thread; nothing here is locked.
#pragma once

#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TweenManager;

inline constexpr int kPersistentScene = -1;

class World {
public:
    using SceneBuilder = std::function<void()>;

    // The running world; created on first use.
    static World& Get();
    // Destroys every object (persistent ones too), routines and tweens, forgets the registered scenes'
    // active state and resets the clock. For tests and for a clean shutdown.
    static void Reset();

    // A new root object in the active scene (or a child of `parent`, in the parent's scene).
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Marks for destruction at the end of the frame; children go with their parent.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    // Keeps the object (a root; its children come along) alive across scene loads.
    void DontDestroyOnLoad(SceneObject& object);

    // Scenes: built in code by a registered builder, in registration order (their build index).
    void RegisterScene(std::string name, SceneBuilder builder);
    // Replaces every non-persistent object with the named scene at the end of this frame.
    // An unknown name logs an error and loads nothing.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    // Loads now, outside any frame (start-up, tests); inside a frame or a scene build it waits for the end of
    // the frame like LoadScene.
    void LoadSceneImmediately(std::string_view name);
    const std::string& ActiveSceneName() const { return _activeSceneName; }
    int ActiveSceneIndex() const;
    int ActiveSceneId() const { return _activeSceneId; }
    // Raised after a scene was built and its components awoken.
    Event<const std::string&> sceneLoaded;
    // From a scene's build until its first frame has run (its components started and updated once): while
    // it holds, what the scene would show is not final yet (the display does not present it).
    bool SceneAwaitsFirstFrame() const { return _sceneAwaitsFirstFrame; }

    // Objects made between BeginBuild and EndBuild are awoken together at EndBuild, after wiring.
    void BeginBuild();
    void EndBuild();

    // Runs one frame that lasted `realSeconds` of real time.
    void Step(float realSeconds);
    // Steps `frames` frames of 1 / target frame rate each (the deterministic clock).
    void StepFrames(int frames);
    // Steps whole frames until at least `gameSeconds` of game time have passed.
    void StepSeconds(float gameSeconds);

    // Hooks of the engine's own services (input, rendering, the store's flush); they never outlive the
    // world, and owners remove them with RemoveHook.
    ListenerId AddFrameStartHook(std::function<void()> hook);
    // Runs every frame right after the clock advanced and before any Update (the physics step).
    ListenerId AddFixedUpdateHook(std::function<void()> hook);
    ListenerId AddFrameEndHook(std::function<void()> hook);
    void RemoveHook(ListenerId id);

    // Lookups over every live object, in creation order (a type's components in the order they were added
    // to their object). Types are looked up in a list the world keeps per type, not by a search.
    SceneObject* Find(std::string_view name) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : ListOf<T>())
            if (Counts(*c, includeInactive))
                return component_type::Cast<T>(c);
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (Component* c : ListOf<T>())
            if (Counts(*c, includeInactive))
                found.push_back(component_type::Cast<T>(c));
        return found;
    }
    // FindObjectsOfType without the search: the list is kept until an object or a component is created,
    // marked for destruction, destroyed, activated or deactivated, and is valid until then. For queries made
    // every frame (the renderables, the cameras, the canvases); do not change the world while iterating it.
    template <class T>
    const std::vector<T*>& ObjectsOfType(bool includeInactive = false) const {
        struct Kept {
            std::uint64_t structure = 0;
            std::vector<T*> found;
        };
        static Kept kept[2];
        Kept& k = kept[includeInactive ? 1 : 0];
        if (k.structure != s_structure) {
            k.found = FindObjectsOfType<T>(includeInactive);
            k.structure = s_structure;
        }
        return k.found;
    }
    // A number that changes whenever an object or a component is created, destroyed, activated,
    // deactivated, enabled or disabled: lists and lookups kept from a frame with the same number still hold.
    static std::uint64_t StructureNumber() { return s_structure; }
    // Every live object, roots and children, in creation order.
    std::vector<SceneObject*> Objects() const;

    RoutineScheduler& Routines() { return *_routines; }
    TweenManager& Tweens() { return *_tweens; }

    World();
    ~World();

private:
    friend class SceneObject;
    friend class Component;
    void NotifyAttached(Component& component);
    // Every live component that is a T, destroyed ones included until they are freed, in lookup order.
    template <class T>
    const std::vector<Component*>& ListOf() const {
        return TypeListOf(component_type::QueryId<T>(), &component_type::IsAThunk<T>).members;
    }
    static bool Counts(const Component& c, bool includeInactive) {
        return !c._destroyPending && !c._sceneObject->_destroyPending &&
               (includeInactive || c._sceneObject->ActiveInHierarchy());
    }
    struct TypeList {
        component_type::IsAFunction isA = nullptr;
        std::vector<Component*> members;
    };
    // The lists a component class belongs to; `checked` counts the lists (in _typeListOrder) it was tested
    // against.
    struct ClassLists {
        std::vector<TypeList*> lists;
        std::size_t checked = 0;
    };
    static bool ListedBefore(const Component& a, const Component& b);
    TypeList& TypeListOf(int queryId, component_type::IsAFunction isA) const;
    ClassLists& ClassListsOf(const Component& component) const;
    void List(Component& component);
    // Before the components' memory goes.
    void Unlist(const std::vector<Component*>& components);
    void ActivationChanged(SceneObject& object);
    // The components of `object` and of its descendants that follow its activity, depth first.
    void CollectActivated(SceneObject& object, std::vector<Ref<Component>>& components) const;
    // Brings a component's Awake/OnEnable/OnDisable in line with its enabled flag and its object's activity.
    void UpdateLifecycle(Component& component);
    void RunEndOfFrame();
    void ProcessDestroys();
    void DestroyNow(SceneObject& object);
    void FreeDestroyedObjects();
    void DestroyComponentNow(Component& component);
    void DestroyAllObjects();
    void BuildScene(std::size_t index);
    enum class HookPhase { FrameStart, FixedUpdate, FrameEnd };
    void RunHooks(HookPhase phase);
    void UpdateLiveLists();
    // Sets the component's OnEnable-ran flag and keeps _running in step with it.
    void SetRunning(Component& component, bool running);
    // SetRunning(component, false) for a component of a subtree being destroyed.
    static void StopRunningForFree(Component& component);
    // Every change to which objects and components exist, or which are active, takes a new number (unique
    // across worlds, so lists kept from an earlier world are never taken for current).
    static void StructureChanged() { ++s_structure; }
    // A change that may alter which components run (OnEnable/OnDisable called, marked for destruction,
    // destroyed): the structure moves on, and the live lists are taken again.
    void RunningChanged() {
        StructureChanged();
        ++_liveChanges;
    }
    inline static std::uint64_t s_structure = 1;

    std::vector<std::unique_ptr<SceneObject>> _objects;
    std::vector<Ref<Component>> _pendingAwake; // while building
    // Every component whose OnEnable ran and OnDisable has not yet, in lookup order (ListedBefore): the
    // live lists are taken from it rather than from every object.
    std::vector<Component*> _running;
    // The components that run (enabled, on active objects), as of change number _liveListsAt: those not
    // started yet, those with an Update, those with a LateUpdate. _liveChanges counts the changes to which
    // components run (OnEnable/OnDisable called, marked for destruction, destroyed).
    std::vector<Component*> _liveToStart;
    std::vector<Component*> _liveUpdates;
    std::vector<Component*> _liveLateUpdates;
    std::uint64_t _liveChanges = 1;
    std::uint64_t _liveListsAt = 0;
    std::uint64_t _nextCreateOrder = 1;
    std::uint64_t _nextAttachOrder = 1;
    mutable std::vector<std::unique_ptr<TypeList>> _typeLists; // by query id
    mutable std::vector<TypeList*> _typeListOrder;             // in the order they were made
    mutable std::vector<ClassLists> _classLists;               // by class id
    std::vector<Ref<SceneObject>> _destroyQueue;
    std::vector<Ref<Component>> _componentDestroyQueue;
    bool _inFrame = false;
    bool _freeingObjects = false; // DestroyNow left objects for FreeDestroyedObjects
    bool _sceneAwaitsFirstFrame = false;
    int _hookDepth = 0;
    int _buildDepth = 0;
    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };
    std::vector<SceneEntry> _scenes;
    std::string _activeSceneName;
    int _activeSceneId = 0;
    int _nextSceneId = 1;
    int _requestedScene = -1;
    std::unique_ptr<RoutineScheduler> _routines;
    std::unique_ptr<TweenManager> _tweens;
    struct Hook {
        ListenerId id;
        std::function<void()> fn;
        HookPhase phase;
        bool removed = false; // kept (and never run again) until no hook runs
    };
    ListenerId AddHook(std::function<void()> hook, HookPhase phase);
    void SweepRemovedHooks();
    std::vector<std::unique_ptr<Hook>> _hooks;
    ListenerId _nextHookId = 1;
};

// Shorthands for the world's most used operations.
inline SceneObject& CreateObject(std::string name, Transform* parent = nullptr) {
    return World::Get().CreateObject(std::move(name), parent);
}
inline void Destroy(SceneObject& object) {
    World::Get().Destroy(object);
}
inline void Destroy(Component& component) {
    World::Get().Destroy(component);
}

} // namespace engine
