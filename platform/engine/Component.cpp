// Components: enabling and the routines they own; the lifecycle calls come from the world.
#include "platform/engine/Component.h"

#include "platform/base/Log.h"
#include "platform/engine/World.h"

namespace engine {

void Component::Update() {
    _noUpdate = true;
}

void Component::LateUpdate() {
    _noLateUpdate = true;
}

Transform& Component::GetTransform() const {
    return _sceneObject->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    World::Get().UpdateLifecycle(*this);
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _sceneObject->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // An inactive object's routines would be stopped at once; say so instead of pretending.
    if (!_sceneObject->ActiveInHierarchy() || !_enabled) {
        Log::Warning("Routine not started: '{}' is inactive or disabled", _sceneObject->Name());
        return {};
    }
    return World::Get().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    World::Get().Routines().Stop(handle);
    handle = {};
}

void Component::StopAllRoutines() {
    World::Get().Routines().StopAllOf(*this);
}

namespace component_type {

namespace {
int g_nextClassId = 0;
int g_nextQueryId = 0;
} // namespace

int NextClassId() {
    return g_nextClassId++;
}

int NextQueryId() {
    return g_nextQueryId++;
}

int ClassIdOf(const Component& component) {
    return component._classId;
}

} // namespace component_type

} // namespace engine
