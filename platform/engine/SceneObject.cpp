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

void SceneObject::RefreshActiveInHierarchy() {
    const Transform* parent = _transform.Parent();
    const bool active = _activeSelf && (!parent || parent->GetSceneObject()._activeInHierarchy);
    if (active == _activeInHierarchy)
        return;
    _activeInHierarchy = active;
    for (Transform* child : _transform.Children())
        child->GetSceneObject().RefreshActiveInHierarchy();
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active)
        return;
    const bool wasActive = _activeInHierarchy;
    _activeSelf = active;
    // The whole subtree is current before any OnEnable/OnDisable runs.
    RefreshActiveInHierarchy();
    if (_activeInHierarchy != wasActive)
        NotifyActivationChanged();
}

int SceneObject::SceneId() const {
    const Transform* t = &_transform;
    while (t->Parent())
        t = t->Parent();
    return t->GetSceneObject()._sceneId;
}

void SceneObject::Attach(std::unique_ptr<Component> component, int classId) {
    component->_sceneObject = this;
    component->_classId = classId;
    Component& added = *component;
    // Most objects carry one to four components: one allocation rather than one per growth.
    if (_components.empty())
        _components.reserve(4);
    _components.push_back(std::move(component));
    World::Get().NotifyAttached(added);
}

void SceneObject::NotifyActivationChanged() {
    World::Get().ActivationChanged(*this);
}

} // namespace engine
