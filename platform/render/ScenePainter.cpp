// The 3D view's draws: culling by bounding sphere, transparency, and the camera's projection.
#include "platform/render/ScenePainter.h"

#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Turns meshes into scene draws. Begin stores the camera's view, projection and clip distances and
// empties the list; AddMesh culls against them and appends a draw; Finish sorts the list and swaps
// it out. Begin must come first, since culling, depth and PixelsPerUnit all read what it stores.
Vector3 Column(const Matrix4x4& m, int column) {
    return {m.m[column * 4 + 0], m.m[column * 4 + 1], m.m[column * 4 + 2]};
}

// The transforms of a scene are rotations, scales and translations: no projective part to divide by.
Vector3 AffinePoint(const Matrix4x4& m, Vector3 p) {
    return {m.m[0] * p.x + m.m[4] * p.y + m.m[8] * p.z + m.m[12],
            m.m[1] * p.x + m.m[5] * p.y + m.m[9] * p.z + m.m[13],
            m.m[2] * p.x + m.m[6] * p.y + m.m[10] * p.z + m.m[14]};
}

} // namespace

void ScenePainter::Begin(const Camera& camera, int width, int height, const SceneLighting& lighting) {
    _cameraPosition = camera.GetTransform().Position();
    _cameraRotation = camera.GetTransform().Rotation();
    const float w = static_cast<float>(std::max(width, 1));
    _height = static_cast<float>(std::max(height, 1));
    _tanHalfY = camera.TanHalfFieldOfView();
    // Widens the vertical tangent by the aspect ratio: a 1600 by 800 view doubles it.
    _tanHalfX = _tanHalfY * w / _height;
    _near = std::max(camera.nearClipPlane, 1e-4f);
    // Keeps far at least twice near, so Perspective never divides by a zero or negative range.
    _far = std::max(camera.farClipPlane, _near * 2);
    _view.worldToView = camera.WorldToCameraMatrix();
    _view.projection = SceneView::Perspective(_tanHalfX, _tanHalfY, _near, _far);
    _view.lighting = lighting;
    _view.width = std::max(width, 1);
    _view.height = std::max(height, 1);
    _list.Clear();
    _list.SetView(_view);
    _meshes = _culledMeshes = 0;
}

float ScenePainter::PixelsPerUnit(Vector3 world) const {
    float depth = AffinePoint(_view.worldToView, world).z;
    // At height 1000, depth 10 and tangent 0.5 this gives 1000 / 10 = 100 pixels a unit. Points at
    // or before the near plane give 0, which also avoids dividing by zero.
    return depth <= _near ? 0.0f : _height / (2.0f * depth * _tanHalfY);
}

bool ScenePainter::IsOutside(Vector3 c, float r) const {
    if (c.z + r < _near || c.z - r > _far)
        return true;
    // Side planes of the view through the camera, as unit normals pointing out of the view.
    auto outside = [&](float across, float tanHalf) {
        float length = std::sqrt(1 + tanHalf * tanHalf);
        // Signed distance from the side plane: with tangent 1, depth 10 and across 12 it is 2 /
        // 1.41, about 1.41, so radius 1 is outside and radius 2 is kept.
        return (across - c.z * tanHalf) / length > r;
    };
    return outside(c.x, _tanHalfX) || outside(-c.x, _tanHalfX) || outside(c.y, _tanHalfY) ||
           outside(-c.y, _tanHalfY);
}

void ScenePainter::AddMesh(const MeshHandle& mesh, const Matrix4x4& localToWorld, const Material& material,
                           int sortingOrder) {
    if (!mesh || mesh->indices.empty() || material.color.a <= 0.001f)
        return;
    ++_meshes;
    Vector3 axisX = Column(localToWorld, 0), axisY = Column(localToWorld, 1), axisZ = Column(localToWorld, 2);
    // The largest axis scale keeps the sphere around an unevenly scaled mesh: scales 1, 3 and 2
    // use 3.
    float scale = std::max({axisX.Magnitude(), axisY.Magnitude(), axisZ.Magnitude()});
    Vector3 centre = AffinePoint(_view.worldToView, AffinePoint(localToWorld, mesh->boundsCenter));
    if (IsOutside(centre, mesh->boundsRadius * scale)) {
        ++_culledMeshes;
        return;
    }
    SceneDraw draw;
    draw.mesh = mesh;
    draw.localToWorld = localToWorld;
    draw.material = material;
    draw.sortingOrder = sortingOrder;
    draw.depth = centre.z;
    draw.transparent = material.color.a < 0.999f || (material.texture && material.texture->HasTransparency());
    // The triple product of the axes is the determinant of the 3x3 part, negative for an odd
    // number of mirrored axes.
    draw.mirrored = Vector3::Dot(axisX, Vector3::Cross(axisY, axisZ)) < 0;
    _list.Add(std::move(draw));
}

void ScenePainter::Finish(SceneDrawList& out) {
    _list.Sort();
    // Hands the draws over without copying; the list that comes back holds the caller's old draws
    // and view, so both are replaced below.
    std::swap(out, _list);
    _list.Clear();
    _list.SetView(_view);
}

} // namespace engine
