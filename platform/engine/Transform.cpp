// Matrices, world-space conversions and the parent/child hierarchy of transforms.
#include "platform/engine/Transform.h"

#include "platform/base/Log.h"
#include "platform/engine/SceneObject.h"

#include <algorithm>

namespace engine {

// [SECTION] Matrix4x4

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    // Rotating the already scaled axes makes a point get scaled first, then rotated, then moved by
    // the fourth column.
    Vector3 right = rotation * Vector3{scale.x, 0, 0};
    Vector3 up = rotation * Vector3{0, scale.y, 0};
    Vector3 forward = rotation * Vector3{0, 0, scale.z};
    Matrix4x4 r;
    const Vector3 columns[4] = {right, up, forward, position};
    for (int c = 0; c < 4; ++c) {
        // Storage is column by column, element (row, c) at m[c * 4 + row], so the translation
        // lands in m[12] to m[14]. The bottom row becomes 0, 0, 0, 1. The product, the inverse and
        // the Multiply methods index by the same layout.
        r.m[c * 4 + 0] = columns[c].x;
        r.m[c * 4 + 1] = columns[c].y;
        r.m[c * 4 + 2] = columns[c].z;
        r.m[c * 4 + 3] = c == 3 ? 1.0f : 0.0f;
    }
    return r;
}

// Column c of the result is `a` applied to column c of `b`, so the product applies `b` first.
// UpdateWorld relies on this when it writes parent * local.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a.m[k * 4 + row] * b.m[c * 4 + k];
            r.m[c * 4 + row] = sum;
        }
    return r;
}

Matrix4x4 Matrix4x4::Inverse() const {
    // Cofactor expansion; a singular matrix (a zero scale) gives the zero matrix rather than NaNs.
    const float* a = m;
    // Holds the transposed cofactors, not yet divided by the determinant.
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands along the first stored column, a[0] to a[3], reusing the cofactors already computed
    // for it.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4x4 r;
    // The determinant grows with the cube of a uniform scale: a scale of 1e-7 gives about 1e-21
    // and already counts as singular.
    if (std::fabs(det) < 1e-20f) {
        std::fill(std::begin(r.m), std::end(r.m), 0.0f);
        return r;
    }
    for (int i = 0; i < 16; ++i)
        r.m[i] = inv[i] / det;
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
    float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    // A TRS matrix gives w = 1 and skips the division. The zero matrix from a failed Inverse gives
    // w = 0 and yields the origin instead of dividing by zero.
    if (w != 1.0f && std::fabs(w) > 1e-20f)
        return {x / w, y / w, z / w};
    return {x, y, z};
}

// Leaves out the translation column and w, so directions and offsets turn and scale but do not
// move.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

// [SECTION] World space

namespace {
// A zero divisor gives 0 rather than infinity; SetParent needs this under a parent with a
// flattened axis.
float SafeDivide(float a, float b) {
    return std::fabs(b) > 1e-12f ? a / b : 0.0f;
}
} // namespace

Vector3 Transform::Position() const {
    // Only the parent's matrix is needed, because the local position is already expressed in the
    // parent's space.
    return _parent ? _parent->WorldMatrix().MultiplyPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(_parent ? _parent->WorldToLocalMatrix().MultiplyPoint(p) : p);
}

void Transform::SetRotation(Quaternion r) {
    // World rotation is parent * local, so the parent's inverse must multiply from the left;
    // quaternion products do not commute.
    SetLocalRotation(_parent ? Quaternion::Inverse(_parent->Rotation()) * r : r);
}

namespace {
// Shared by all transforms and raised before use, so the first stamp given out is 1.
std::uint64_t g_lastWorldStamp = 0;
} // namespace

void Transform::UpdateWorld() const {
    Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
    if (_parent) {
        _world = _parent->WorldMatrix() * local;
        // The parent's cached fields are read directly here and are only as fresh as the
        // WorldMatrix call above left them, so keep that call first.
        _worldRotation = _parent->_worldRotation * _localRotation;
        // Multiplied per axis without regard to rotation: parent (2, 1, 1) and local (1, 3, 1)
        // give (2, 3, 1) however the child is turned.
        _worldScale = Vector3::Scale(_parent->_worldScale, _localScale);
    } else {
        _world = local;
        _worldRotation = _localRotation;
        _worldScale = _localScale;
    }
    _stale = false;
    // A new stamp outdates the cached inverse without computing another one until it is asked for.
    _worldStamp = ++g_lastWorldStamp;
}

// Stops at children that are already stale, which is right only while a stale transform has no
// fresh descendants. Code that clears _stale must bring the ancestors up to date first.
void Transform::MarkSubtreeStale() {
    _stale = true;
    for (Transform* child : _children)
        if (!child->_stale)
            child->MarkSubtreeStale();
}

Matrix4x4 Transform::WorldToLocalMatrix() const {
    const Matrix4x4& world = WorldMatrix();
    // Compared only after WorldMatrix has been called, since a refresh there changes _worldStamp.
    // Repeated calls for an unchanged transform reuse the stored inverse.
    if (_inverseStamp != _worldStamp) {
        _worldInverse = world.Inverse();
        _inverseStamp = _worldStamp;
    }
    return _worldInverse;
}

// [SECTION] Hierarchy

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent)
        return;
    // Walks up from the new parent. A cycle would leave the loops that climb to the root, such as
    // Root and SceneId, without an end.
    if (parent && parent->IsChildOf(*this)) {
        Log::Warning("Cannot parent '{}' to itself or one of its children", _owner.Name());
        return;
    }
    bool wasActive = _owner.ActiveInHierarchy();
    Vector3 position, scale;
    Quaternion rotation;
    // World values must be read before the links change; afterwards they would be computed from
    // the new parent. Without worldPositionStays the local values are kept and the object may
    // jump.
    if (worldPositionStays) {
        position = Position();
        rotation = Rotation();
        scale = LossyScale();
    }
    // The object stays in the scene it was in until it joins a new parent's.
    int scene = _owner.SceneId();

    DetachFromParent();
    _parent = parent;
    if (parent) {
        parent->_children.push_back(this);
        scene = parent->GetSceneObject().SceneId();
    }
    // SceneId reads the root's value, so this matters once the object is a root itself: detached
    // from a tree in scene 3, it stays in scene 3 even if it was created in scene 1.
    _owner._sceneId = scene;
    _owner.RefreshActiveInHierarchy();
    // Under another parent (or none) the world values are new.
    MarkSubtreeStale();

    if (worldPositionStays) {
        // These setters convert through _parent, which is the new one by now.
        SetPosition(position);
        SetRotation(rotation);
        // World scale 6 under a parent of scale 2 becomes local scale 3; an axis on which the
        // parent's scale is zero becomes 0.
        Vector3 parentScale = parent ? parent->LossyScale() : Vector3::One();
        SetLocalScale({SafeDivide(scale.x, parentScale.x), SafeDivide(scale.y, parentScale.y),
                       SafeDivide(scale.z, parentScale.z)});
    }
    // Comes last, so whatever reacts to the change finds the links, scene, activity and placement
    // already final.
    if (_owner.ActiveInHierarchy() != wasActive)
        _owner.NotifyActivationChanged();
}

// Changes only the links and staleness; SetParent takes care of the scene and the active state.
// The erase keeps the other siblings in order.
void Transform::DetachFromParent() {
    if (!_parent)
        return;
    std::erase(_parent->_children, this);
    _parent = nullptr;
    MarkSubtreeStale();
}

// Matches one path segment per level, against direct children only: "Arm/Hand" finds the child
// "Arm", then "Hand" among its children. Inactive objects are found too.
Transform* Transform::Find(std::string_view nameOrPath) const {
    const Transform* current = this;
    while (current) {
        std::size_t slash = nameOrPath.find('/');
        std::string_view name = nameOrPath.substr(0, slash);
        const Transform* next = nullptr;
        // The first sibling with the name wins and there is no backtracking: if two children are
        // called "Arm" and only the second has a "Hand", "Arm/Hand" gives null.
        for (Transform* child : current->_children)
            if (child->GetSceneObject().Name() == name) {
                next = child;
                break;
            }
        if (!next || slash == std::string_view::npos)
            return const_cast<Transform*>(next);
        current = next;
        nameOrPath.remove_prefix(slash + 1);
    }
    return nullptr;
}

int Transform::SiblingIndex() const {
    // Roots have no siblings to be ordered among here.
    if (!_parent)
        return 0;
    auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
    return static_cast<int>(it - _parent->_children.begin());
}

// Sibling order decides which match Find and the depth-first component searches meet first. World
// values do not depend on it, so nothing is marked stale. Do not call this while looping over the
// parent's children.
void Transform::SetAsLastSibling() {
    if (!_parent)
        return;
    std::erase(_parent->_children, this);
    _parent->_children.push_back(this);
}

void Transform::SetAsFirstSibling() {
    if (!_parent)
        return;
    std::erase(_parent->_children, this);
    _parent->_children.insert(_parent->_children.begin(), this);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Like the hierarchy queries of most engines, an object counts as a child of itself.
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor)
            return true;
    return false;
}

// A transform without a parent is its own root.
Transform& Transform::Root() {
    Transform* t = this;
    while (t->_parent)
        t = t->_parent;
    return *t;
}

} // namespace engine
