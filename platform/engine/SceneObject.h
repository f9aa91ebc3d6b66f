// SceneObject: a named thing in a scene, with a tag, a physics layer, an active flag, a transform and
// components. Made with World::CreateObject; destroyed with Destroy (at the end of the frame) or with its
// scene.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject final : public Object {
public:
    SceneObject(std::string name, int sceneId);
    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    // Physics layer, 0 to 31; values outside are clamped.
    int Layer() const { return _layer; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return _activeSelf; }
    // Active itself and every ancestor active (kept up to date by SetActive and SetParent).
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Runs OnEnable/OnDisable (and a pending Awake) of every component whose state changes, children
    // included.
    void SetActive(bool active);

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    // The scene the object belongs to (its root's, once parented); kPersistentScene for objects kept across
    // loads.
    int SceneId() const;
    bool IsPendingDestroy() const { return _destroyPending; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component), component_type::ClassId<T>());
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (!c->_destroyPending && component_type::IsA<T>(*c))
                return component_type::Cast<T>(c.get());
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        ForEachComponent<T>([&found](T* c) { found.push_back(c); });
        return found;
    }
    // Calls `f` with each component GetComponents<T> lists, in that order, without making the list; `f`
    // must not add components to the object.
    template <class T, class F>
    void ForEachComponent(F&& f) const {
        for (const auto& c : _components)
            if (!c->_destroyPending && component_type::IsA<T>(*c))
                f(component_type::Cast<T>(c.get()));
    }
    // Depth first, this object first; inactive objects only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class World;
    friend class Transform;
    void Attach(std::unique_ptr<Component> component, int classId);
    // GetComponentsInChildren into one list (rather than a list per object, copied up).
    template <class T>
    void AppendComponentsInChildren(bool includeInactive, std::vector<T*>& found) const;
    // Reparenting can change whether the object is active in the hierarchy.
    void NotifyActivationChanged();
    // Takes the activity in the hierarchy from the parent, and hands a change down to the children.
    void RefreshActiveInHierarchy();

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyPending = false;
    bool _freeing = false; // destroyed; its memory goes at the end of the destruction pass
    int _sceneId;
    // The order of creation, which the world's lookups keep.
    std::uint64_t _createOrder = 0;
    Transform _transform{*this};
    std::vector<std::unique_ptr<Component>> _components;
};

template <class T>
T* Component::GetComponent() const {
    return _sceneObject->GetComponent<T>();
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy())
        return nullptr;
    if (T* t = GetComponent<T>())
        return t;
    for (Transform* child : _transform.Children())
        if (T* t = child->GetSceneObject().GetComponentInChildren<T>(includeInactive))
            return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    AppendComponentsInChildren(includeInactive, found);
    return found;
}

template <class T>
void SceneObject::AppendComponentsInChildren(bool includeInactive, std::vector<T*>& found) const {
    if (!includeInactive && !ActiveInHierarchy())
        return;
    ForEachComponent<T>([&found](T* c) { found.push_back(c); });
    for (Transform* child : _transform.Children())
        child->GetSceneObject().AppendComponentsInChildren(includeInactive, found);
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const Transform* t = &_transform; t; t = t->Parent())
        if (T* c = t->GetSceneObject().GetComponent<T>())
            return c;
    return nullptr;
}

} // namespace engine
