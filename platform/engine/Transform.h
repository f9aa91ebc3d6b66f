// Position, rotation and scale of a scene object, relative to its parent, and the parent/child hierarchy.
#pragma once

#include "platform/engine/Math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

// Column-major 4×4 matrix (m[column * 4 + row]) for composing transforms and for the renderer.
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    Matrix4x4 Inverse() const;
    Vector3 MultiplyPoint(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
};

// Embedded in its SceneObject and destroyed with it. A Transform pointer is valid for as long as its object.
class Transform {
public:
    explicit Transform(SceneObject& owner) : _owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& GetSceneObject() const { return _owner; }

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p) {
        _localPosition = p;
        Moved();
    }
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion r) {
        _localRotation = r;
        Moved();
    }
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 s) {
        _localScale = s;
        Moved();
    }

    // World space. The world matrix, rotation and scale are kept while neither this transform's local
    // values nor any ancestor's change.
    Vector3 Position() const;
    void SetPosition(Vector3 p);
    Quaternion Rotation() const {
        if (!_parent)
            return _localRotation;
        WorldMatrix();
        return _worldRotation;
    }
    void SetRotation(Quaternion r);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // The world scale, ignoring any skew from rotated parents.
    Vector3 LossyScale() const {
        if (!_parent)
            return _localScale;
        WorldMatrix();
        return _worldScale;
    }

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }

    Matrix4x4 LocalToWorldMatrix() const { return WorldMatrix(); }
    // A number that changes whenever the world matrix does, and only then (never reused, by any
    // transform): what was worked out from the matrix at the same number still holds.
    std::uint64_t WorldStamp() const {
        WorldMatrix();
        return _worldStamp;
    }
    // The inverse of the world matrix, kept alike (moving a child or casting a ray at a box asks for it).
    Matrix4x4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorldMatrix().MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return WorldToLocalMatrix().MultiplyPoint(world); }
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }

    void Translate(Vector3 worldOffset) { SetPosition(Position() + worldOffset); }
    void Rotate(Vector3 eulerDegrees) { SetLocalRotation(_localRotation * Quaternion::Euler(eulerDegrees)); }

    Transform* Parent() const { return _parent; }
    // With worldPositionStays the object keeps its world position, rotation and scale; otherwise it keeps
    // its local values. A null parent makes it a root. Parenting to itself or a descendant is refused.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children.at(static_cast<std::size_t>(index)); }
    // The direct child with that name, or a path "a/b/c"; null when there is none.
    Transform* Find(std::string_view nameOrPath) const;
    int SiblingIndex() const;
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform& ancestor) const;
    Transform& Root();

private:
    friend class SceneObject;
    friend class World;
    void DetachFromParent();
    // For an object just made (no components, children or world placement to keep): joins `parent`'s
    // children, without the work SetParent does for an existing object. Its world values start stale.
    void JoinAsNew(Transform& parent) {
        _parent = &parent;
        parent._children.push_back(this);
    }
    // For an object being freed: no parent, no children.
    void Orphan() {
        _parent = nullptr;
        _children.clear();
        _stale = true;
    }
    const Matrix4x4& WorldMatrix() const {
        if (_stale)
            UpdateWorld();
        return _world;
    }
    void UpdateWorld() const;
    // The world values of this transform and of everything under it are out of date.
    void Moved() {
        if (!_stale)
            MarkSubtreeStale();
    }
    void MarkSubtreeStale();

    SceneObject& _owner;
    Vector3 _localPosition{};
    Quaternion _localRotation{};
    Vector3 _localScale = Vector3::One();
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    // The world values as last computed (every computation takes a new stamp). A change marks the
    // transform and its descendants stale; marking stops at a stale one, since everything under a stale
    // transform is stale too (a transform brings its parent up to date before itself). So a query of an
    // unchanged transform costs nothing, and a change costs a walk only over what was queried since.
    mutable Matrix4x4 _world;
    mutable Quaternion _worldRotation{};
    mutable Vector3 _worldScale = Vector3::One();
    mutable std::uint64_t _worldStamp = 0; // 0: never computed
    mutable bool _stale = true;
    mutable Matrix4x4 _worldInverse;
    mutable std::uint64_t _inverseStamp = 0; // the world stamp _worldInverse was taken at; 0: never
};

} // namespace engine
