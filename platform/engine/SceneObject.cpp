// Scene objects: activation, layers and components; their lifecycle is driven by the world.
#include "platform/engine/SceneObject.h"

#include "platform/engine/World.h"

namespace engine {

SceneObject::SceneObject(std::string name, int sceneId) : _name(std::move(name)), _sceneId(sceneId) {}

// The world unlinks the hierarchy before it deletes objects, so nothing here touches parents or children.
SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
    _layer = std::clamp(layer, 0, 31);
}

bool SceneObject::ActiveInHierarchy() const {
    for (const Transform* t = &_transform; t; t = t->Parent())
        if (!t->GetSceneObject()._activeSelf)
            return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active)
        return;
    bool wasActive = ActiveInHierarchy();
    _activeSelf = active;
    if (ActiveInHierarchy() != wasActive)
        NotifyActivationChanged();
}

int SceneObject::SceneId() const {
    const Transform* t = &_transform;
    while (t->Parent())
        t = t->Parent();
    return t->GetSceneObject()._sceneId;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->_sceneObject = this;
    Component& added = *component;
    _components.push_back(std::move(component));
    World::Get().NotifyAttached(added);
}

void SceneObject::NotifyActivationChanged() {
    World::Get().ActivationChanged(*this);
}

} // namespace engine
