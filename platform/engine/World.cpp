// The world: objects and their lifecycle, the order of one frame, destruction at the end of the frame,
// scenes.
//
// [SECTION] Instance
// [SECTION] Objects
// [SECTION] Lifecycle
// [SECTION] Destruction
// [SECTION] Scenes
// [SECTION] Frames
// [SECTION] Lookups
//
// Destruction of an object runs in three passes over its whole subtree, parents before children: OnDisable of
// every enabled component, then OnDestroy of every awoken one, then the routines stop, the life tokens are
// marked destroyed (handles and owned event handlers go null together) and the memory is freed. During
// OnDestroy every object of the subtree is still reachable, so cleanup code may talk to its children.
#include "platform/engine/World.h"

#include "platform/base/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
std::unique_ptr<World>& Instance() {
    static std::unique_ptr<World> world;
    return world;
}

// Handlers of OnDestroy may destroy more objects; this bounds a chain that keeps feeding itself.
constexpr int kMaxDestroyPasses = 64;

void CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.GetTransform().Children())
        CollectSubtree(child->GetSceneObject(), out);
}

void MarkDestroyed(const Object& object) {
    object.Life()->destroyed = true;
}
} // namespace

// [SECTION] Instance

World::World() : _routines(std::make_unique<RoutineScheduler>()), _tweens(std::make_unique<TweenManager>()) {}

World::~World() {
    // Routines and tweens hold handles into objects: they go first. No lifecycle calls at this point.
    _routines->Clear();
    _tweens->Clear();
    StructureChanged();
    for (auto& object : _objects)
        object->_transform.Orphan();
    _objects.clear();
}

World& World::Get() {
    auto& world = Instance();
    if (!world)
        world = std::make_unique<World>();
    return *world;
}

void World::Reset() {
    auto& world = Instance();
    if (!world) {
        Time::Reset();
        return;
    }
    // Objects get their OnDisable/OnDestroy as in a scene unload, while the world is still reachable.
    world->DestroyAllObjects();
    world->_routines->Clear();
    world->_tweens->Clear();
    auto scenes = std::move(world->_scenes);
    world.reset();
    Get()._scenes = std::move(scenes);
    Time::Reset();
}

// [SECTION] Objects

SceneObject& World::CreateObject(std::string name, Transform* parent) {
    int scene = parent ? parent->GetSceneObject().SceneId() : _activeSceneId;
    StructureChanged();
    _objects.push_back(std::make_unique<SceneObject>(std::move(name), scene));
    SceneObject& object = *_objects.back();
    object._createOrder = _nextCreateOrder++;
    if (parent) {
        // It takes the parent's activity: it has no components yet to be told.
        object._transform.JoinAsNew(*parent);
        object._activeInHierarchy = parent->GetSceneObject()._activeInHierarchy;
    }
    return object;
}

void World::Destroy(SceneObject& object) {
    if (object._destroyPending)
        return;
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree);
    for (SceneObject* o : subtree)
        o->_destroyPending = true;
    RunningChanged();
    _destroyQueue.emplace_back(object);
}

void World::Destroy(Component& component) {
    if (component._destroyPending)
        return;
    component._destroyPending = true;
    RunningChanged();
    _componentDestroyQueue.emplace_back(component);
}

void World::DontDestroyOnLoad(SceneObject& object) {
    Transform& root = object.GetTransform().Root();
    if (&root != &object.GetTransform())
        Log::Warning("DontDestroyOnLoad keeps the root of '{}', not the child alone", object.Name());
    root.GetSceneObject()._sceneId = kPersistentScene;
}

std::vector<SceneObject*> World::Objects() const {
    std::vector<SceneObject*> found;
    found.reserve(_objects.size());
    for (const auto& object : _objects)
        if (!object->_destroyPending)
            found.push_back(object.get());
    return found;
}

// [SECTION] Lifecycle

void World::NotifyAttached(Component& component) {
    StructureChanged();
    component._attachOrder = _nextAttachOrder++;
    List(component);
    if (_buildDepth > 0)
        _pendingAwake.emplace_back(component);
    UpdateLifecycle(component);
}

void World::UpdateLifecycle(Component& c) {
    if (c.IsDestroyed())
        return;
    SceneObject& object = *c._sceneObject;
    // While a scene is being built nothing is called: the builder is still wiring fields.
    if (_buildDepth > 0 && !c._awoken)
        return;
    if (!c._awoken && object.ActiveInHierarchy()) {
        c._awoken = true;
        c.Awake();
    }
    bool shouldRun = c._awoken && c._enabled && object.ActiveInHierarchy() && !c._destroyPending;
    if (shouldRun && !c._enabledCalled) {
        SetRunning(c, true);
        RunningChanged();
        c.OnEnable();
    } else if (!shouldRun && c._enabledCalled) {
        SetRunning(c, false);
        RunningChanged();
        _routines->StopAllOf(c);
        c.OnDisable();
    }
}

void World::ActivationChanged(SceneObject& object) {
    StructureChanged();
    // Handles: a lifecycle call may destroy what comes after it.
    std::vector<Ref<Component>> components;
    CollectActivated(object, components);
    for (const auto& ref : components)
        if (Component* c = ref.Get())
            UpdateLifecycle(*c);
}

void World::CollectActivated(SceneObject& object, std::vector<Ref<Component>>& components) const {
    // While a scene is being built its components wait for the end of the build (UpdateLifecycle leaves
    // them alone): only those awoken before can change.
    for (const auto& c : object._components)
        if (_buildDepth == 0 || c->_awoken)
            components.emplace_back(c.get());
    // Objects inactive themselves stay inactive whatever their parent does: their subtree is left alone.
    for (Transform* child : object._transform._children)
        if (child->GetSceneObject()._activeSelf)
            CollectActivated(child->GetSceneObject(), components);
}

void World::BeginBuild() {
    ++_buildDepth;
}

void World::EndBuild() {
    if (_buildDepth == 0)
        return;
    if (--_buildDepth > 0)
        return;
    // Awake in creation order; components added by these Awakes are handled as they are added.
    auto pending = std::move(_pendingAwake);
    _pendingAwake.clear();
    for (const auto& ref : pending)
        if (Component* c = ref.Get())
            UpdateLifecycle(*c);
}

// [SECTION] Destruction

void World::ProcessDestroys() {
    for (int pass = 0; pass < kMaxDestroyPasses; ++pass) {
        if (_destroyQueue.empty() && _componentDestroyQueue.empty())
            return;
        auto components = std::move(_componentDestroyQueue);
        auto objects = std::move(_destroyQueue);
        _componentDestroyQueue.clear();
        _destroyQueue.clear();
        for (const auto& ref : components)
            if (Component* c = ref.Get())
                DestroyComponentNow(*c);
        for (const auto& ref : objects)
            if (SceneObject* o = ref.Get())
                DestroyNow(*o);
        FreeDestroyedObjects();
    }
    Log::Error("Objects kept destroying more objects for {} passes; the rest waits for the next frame",
               kMaxDestroyPasses);
}

void World::DestroyNow(SceneObject& root) {
    RunningChanged();
    std::vector<SceneObject*> subtree;
    CollectSubtree(root, subtree);
    for (SceneObject* o : subtree)
        o->_destroyPending = true;

    std::vector<Component*> components;
    for (SceneObject* o : subtree)
        for (const auto& c : o->_components)
            components.push_back(c.get());
    for (Component* c : components) {
        c->_destroyPending = true;
        if (c->_enabledCalled) {
            StopRunningForFree(*c);
            _routines->StopAllOf(*c);
            c->OnDisable();
        }
    }
    for (Component* c : components)
        if (c->_awoken)
            c->OnDestroy();

    // Handlers above may have added children or components: take the subtree again.
    subtree.clear();
    CollectSubtree(root, subtree);
    std::vector<Component*> freedComponents;
    for (SceneObject* o : subtree) {
        o->_freeing = true;
        for (const auto& c : o->_components) {
            // Added by the handlers above to a new child: out of the running list before it is freed.
            if (c->_enabledCalled)
                StopRunningForFree(*c);
            _routines->StopAllOf(*c);
            MarkDestroyed(*c);
            freedComponents.push_back(c.get());
        }
        MarkDestroyed(*o);
    }
    Unlist(freedComponents);
    root.GetTransform().DetachFromParent();
    for (SceneObject* o : subtree)
        o->_transform.Orphan();
    RunningChanged();
    _freeingObjects = true;
}

void World::FreeDestroyedObjects() {
    // The memory of a pass's objects goes at once: one sweep over the objects rather than one per root.
    if (!_freeingObjects)
        return;
    _freeingObjects = false;
    std::erase_if(_running, [](const Component* c) { return !c->_enabledCalled; });
    std::vector<std::unique_ptr<SceneObject>> freed;
    std::erase_if(_objects, [&](std::unique_ptr<SceneObject>& o) {
        if (!o->_freeing)
            return false;
        freed.push_back(std::move(o));
        return true;
    });
}

void World::DestroyComponentNow(Component& c) {
    if (c._enabledCalled) {
        SetRunning(c, false);
        _routines->StopAllOf(c);
        c.OnDisable();
    }
    if (c._awoken)
        c.OnDestroy();
    _routines->StopAllOf(c);
    MarkDestroyed(c);
    RunningChanged();
    Unlist({&c});
    auto& list = c._sceneObject->_components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        std::unique_ptr<Component> freed = std::move(*it);
        list.erase(it);
    }
}

void World::DestroyAllObjects() {
    // Handlers may create objects while others go; a few rounds empty the world.
    for (int round = 0; round < kMaxDestroyPasses && !_objects.empty(); ++round) {
        for (const auto& object : _objects)
            if (!object->GetTransform().Parent())
                Destroy(*object);
        ProcessDestroys();
    }
    _pendingAwake.clear();
}

// [SECTION] Scenes

void World::RegisterScene(std::string name, SceneBuilder builder) {
    for (auto& scene : _scenes)
        if (scene.name == name) {
            scene.builder = std::move(builder);
            return;
        }
    _scenes.push_back({std::move(name), std::move(builder)});
}

void World::LoadScene(std::string_view name) {
    for (std::size_t i = 0; i < _scenes.size(); ++i)
        if (_scenes[i].name == name) {
            _requestedScene = static_cast<int>(i);
            return;
        }
    Log::Error("Scene '{}' couldn't be loaded because it has not been registered", name);
}

void World::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(_scenes.size())) {
        Log::Error("Scene with build index {} couldn't be loaded: there are {} scenes", buildIndex,
                   _scenes.size());
        return;
    }
    _requestedScene = buildIndex;
}

void World::LoadSceneImmediately(std::string_view name) {
    // Inside a frame (or a scene build) the objects being worked on must stay alive: the load waits for the
    // end of the frame.
    LoadScene(name);
    if (_inFrame || _buildDepth > 0 || _requestedScene < 0)
        return;
    int index = std::exchange(_requestedScene, -1);
    ProcessDestroys();
    BuildScene(static_cast<std::size_t>(index));
}

int World::ActiveSceneIndex() const {
    for (std::size_t i = 0; i < _scenes.size(); ++i)
        if (_scenes[i].name == _activeSceneName)
            return static_cast<int>(i);
    return -1;
}

void World::BuildScene(std::size_t index) {
    for (int round = 0; round < kMaxDestroyPasses; ++round) {
        bool any = false;
        for (const auto& object : _objects)
            if (!object->GetTransform().Parent() && object->SceneId() != kPersistentScene) {
                Destroy(*object);
                any = true;
            }
        if (!any)
            break;
        ProcessDestroys();
    }
    _activeSceneId = _nextSceneId++;
    _activeSceneName = _scenes[index].name;
    // A copy: the builder may register scenes.
    SceneBuilder builder = _scenes[index].builder;
    BeginBuild();
    if (builder)
        builder();
    EndBuild();
    _sceneAwaitsFirstFrame = true;
    sceneLoaded.Invoke(_activeSceneName);
}

// [SECTION] Frames

void World::SetRunning(Component& c, bool running) {
    c._enabledCalled = running;
    const auto before = [](const Component* a, const Component* b) { return ListedBefore(*a, *b); };
    if (running) {
        // Mostly a component of the newest object: it goes at the end.
        if (_running.empty() || ListedBefore(*_running.back(), c))
            _running.push_back(&c);
        else
            _running.insert(std::upper_bound(_running.begin(), _running.end(), &c, before), &c);
        return;
    }
    auto it = std::lower_bound(_running.begin(), _running.end(), &c, before);
    if (it != _running.end() && *it == &c)
        _running.erase(it);
}

void World::StopRunningForFree(Component& c) {
    // A pass frees whole subtrees: their components leave _running in one sweep before the memory goes
    // (FreeDestroyedObjects) rather than one erase each. Until then they stay in place, so the list stays in
    // lookup order for whatever the handlers start or stop meanwhile, and they never run again (they are
    // marked for destruction).
    c._enabledCalled = false;
}

void World::UpdateLiveLists() {
    // Kept while no component started or stopped running and nothing was marked for destruction (objects
    // made, moved or switched without that change nothing here); raw pointers are safe for the rest of the
    // frame: nothing is freed before its end.
    if (_liveListsAt == _liveChanges)
        return;
    _liveToStart.clear();
    _liveUpdates.clear();
    _liveLateUpdates.clear();
    for (Component* c : _running) {
        if (c->_destroyPending || c->_sceneObject->_destroyPending || !c->_sceneObject->ActiveInHierarchy())
            continue;
        if (!c->_started)
            _liveToStart.push_back(c);
        if (!c->_noUpdate)
            _liveUpdates.push_back(c);
        if (!c->_noLateUpdate)
            _liveLateUpdates.push_back(c);
    }
    _liveListsAt = _liveChanges;
}

void World::Step(float realSeconds) {
    _inFrame = true;
    _sceneAwaitsFirstFrame = false;
    RunHooks(HookPhase::FrameStart);
    Time::BeginFrame(realSeconds);
    RunHooks(HookPhase::FixedUpdate);

    // Components added from here on first start and update next frame. The lists change only in
    // UpdateLiveLists, so they are walked in place; indices keep that safe whatever a hook does.
    UpdateLiveLists();
    for (std::size_t i = 0; i < _liveToStart.size(); ++i)
        if (Component* c = _liveToStart[i]; !c->_started && c->_enabledCalled && !c->_destroyPending) {
            c->_started = true;
            c->Start();
        }
    // Every one of them has started now, or has stopped running (which changed the structure).
    _liveToStart.clear();
    bool emptyFound = false;
    for (std::size_t i = 0; i < _liveUpdates.size(); ++i) {
        Component* c = _liveUpdates[i];
        if (c->_started && c->_enabledCalled && !c->_destroyPending && !c->_sceneObject->_destroyPending) {
            c->Update();
            emptyFound = emptyFound || c->_noUpdate;
        }
    }
    if (emptyFound)
        std::erase_if(_liveUpdates, [](const Component* c) { return c->_noUpdate; });

    _routines->Resume();
    _tweens->Advance(Time::DeltaTime(), Time::UnscaledDeltaTime());

    UpdateLiveLists();
    emptyFound = false;
    for (std::size_t i = 0; i < _liveLateUpdates.size(); ++i)
        if (Component* c = _liveLateUpdates[i]; c->_started) {
            c->LateUpdate();
            emptyFound = emptyFound || c->_noLateUpdate;
        }
    if (emptyFound)
        std::erase_if(_liveLateUpdates, [](const Component* c) { return c->_noLateUpdate; });

    RunEndOfFrame();
    _inFrame = false;
}

void World::RunEndOfFrame() {
    ProcessDestroys();
    if (_requestedScene >= 0) {
        int index = std::exchange(_requestedScene, -1);
        BuildScene(static_cast<std::size_t>(index));
    }
    RunHooks(HookPhase::FrameEnd);
}

void World::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        Step(1.0f / static_cast<float>(Time::TargetFrameRate()));
}

void World::StepSeconds(float gameSeconds) {
    const double until = Time::GameTime() + gameSeconds - 1e-5;
    // Under a time scale of 0 game time stands still: stop after as many frames as the real seconds take.
    const long realFrames = static_cast<long>(std::ceil(gameSeconds * Time::TargetFrameRate() - 1e-3));
    for (long frame = 0; Time::GameTime() < until; ++frame) {
        if (Time::TimeScale() <= 0 && frame >= realFrames)
            return;
        StepFrames(1);
    }
}

ListenerId World::AddHook(std::function<void()> hook, HookPhase phase) {
    const bool empty = !hook;
    _hooks.push_back(std::make_unique<Hook>(Hook{_nextHookId, std::move(hook), phase, empty}));
    return _nextHookId++;
}

ListenerId World::AddFrameStartHook(std::function<void()> hook) {
    return AddHook(std::move(hook), HookPhase::FrameStart);
}

ListenerId World::AddFixedUpdateHook(std::function<void()> hook) {
    return AddHook(std::move(hook), HookPhase::FixedUpdate);
}

ListenerId World::AddFrameEndHook(std::function<void()> hook) {
    return AddHook(std::move(hook), HookPhase::FrameEnd);
}

void World::RemoveHook(ListenerId id) {
    for (auto& hook : _hooks)
        if (hook->id == id)
            hook->removed = true;
    SweepRemovedHooks();
}

void World::SweepRemovedHooks() {
    if (_hookDepth == 0)
        std::erase_if(_hooks, [](const auto& h) { return h->removed; });
}

void World::RunHooks(HookPhase phase) {
    ++_hookDepth;
    // Hooks added meanwhile first run next frame. Each hook is called where it lies (not copied: that cost
    // an allocation per hook per frame): a hook sits in its own allocation, so adding hooks does not move
    // it, and a removed one is only marked until no hook runs, so it may remove itself.
    const std::size_t count = _hooks.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Hook& hook = *_hooks[i]; hook.phase == phase && !hook.removed)
            hook.fn();
    --_hookDepth;
    SweepRemovedHooks();
}

// [SECTION] Lookups

SceneObject* World::Find(std::string_view name) const {
    for (const auto& object : _objects)
        if (!object->_destroyPending && object->Name() == name)
            return object.get();
    return nullptr;
}

SceneObject* World::FindWithTag(std::string_view tag) const {
    for (const auto& object : _objects)
        if (!object->_destroyPending && object->CompareTag(tag))
            return object.get();
    return nullptr;
}

bool World::ListedBefore(const Component& a, const Component& b) {
    const std::uint64_t objectA = a._sceneObject->_createOrder;
    const std::uint64_t objectB = b._sceneObject->_createOrder;
    return objectA != objectB ? objectA < objectB : a._attachOrder < b._attachOrder;
}

World::ClassLists& World::ClassListsOf(const Component& component) const {
    const auto id = static_cast<std::size_t>(component._classId);
    if (id >= _classLists.size())
        _classLists.resize(id + 1);
    ClassLists& lists = _classLists[id];
    for (; lists.checked < _typeListOrder.size(); ++lists.checked)
        if (TypeList* list = _typeListOrder[lists.checked]; list->isA(component))
            lists.lists.push_back(list);
    return lists;
}

World::TypeList& World::TypeListOf(int queryId, component_type::IsAFunction isA) const {
    const auto id = static_cast<std::size_t>(queryId);
    if (id >= _typeLists.size())
        _typeLists.resize(id + 1);
    if (_typeLists[id])
        return *_typeLists[id];
    _typeLists[id] = std::make_unique<TypeList>();
    TypeList& list = *_typeLists[id];
    list.isA = isA;
    _typeListOrder.push_back(&list);
    // From here on attaching keeps it; what exists now is taken in lookup order.
    for (const auto& object : _objects)
        for (const auto& c : object->_components) {
            if (c->IsDestroyed())
                continue; // its object's memory goes at the end of the destruction pass
            ClassListsOf(*c);
            if (isA(*c))
                list.members.push_back(c.get());
        }
    return list;
}

void World::List(Component& component) {
    for (TypeList* list : ClassListsOf(component).lists) {
        auto& members = list->members;
        // Mostly a new object's component, which goes last.
        if (members.empty() || ListedBefore(*members.back(), component))
            members.push_back(&component);
        else
            members.insert(
                std::upper_bound(members.begin(), members.end(), &component,
                                 [](const Component* a, const Component* b) { return ListedBefore(*a, *b); }),
                &component);
    }
}

void World::Unlist(const std::vector<Component*>& components) {
    // The components are marked destroyed: each list they are in drops them in one pass.
    std::vector<TypeList*> touched;
    std::vector<bool> classSeen(_classLists.size());
    for (const Component* c : components) {
        ClassLists& lists = ClassListsOf(*c);
        const auto id = static_cast<std::size_t>(c->_classId);
        if (id < classSeen.size() && classSeen[id])
            continue;
        if (id < classSeen.size())
            classSeen[id] = true;
        for (TypeList* list : lists.lists)
            if (std::find(touched.begin(), touched.end(), list) == touched.end())
                touched.push_back(list);
    }
    for (TypeList* list : touched)
        std::erase_if(list->members, [](const Component* c) { return c->IsDestroyed(); });
}

std::vector<SceneObject*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    for (const auto& object : _objects)
        if (!object->_destroyPending && object->CompareTag(tag))
            found.push_back(object.get());
    return found;
}

} // namespace engine
