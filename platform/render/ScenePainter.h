// ScenePainter: collects the 3D view's draws for one frame — what the renderables add, seen from the camera.
//
// Each mesh becomes one draw of its GPU copy (the display backend uploads every mesh once and draws it
// with its transform); whole meshes outside the view are culled by their bounding sphere here. The GPU
// sorts out what covers what with its depth buffer; sortingOrder still puts a higher order over everything
// of a lower one (SceneDrawList.h). Lighting (one directional light plus ambient, per vertex) and emission
// are worked out by the GPU from the material.
#pragma once

#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/SceneDrawList.h"
#include "platform/render/SceneLighting.h"

#include <cstddef>

namespace engine {

class Camera;

class ScenePainter {
public:
    // Starts a view of `camera` onto a width × height pixel target.
    void Begin(const Camera& camera, int width, int height, const SceneLighting& lighting);
    void AddMesh(const MeshHandle& mesh, const Matrix4x4& localToWorld, const Material& material,
                 int sortingOrder = 0);
    // Sorts what was added since Begin into drawing order and moves it to `out` (which is cleared first).
    void Finish(SceneDrawList& out);

    // For renderables while they paint.
    Vector3 CameraPosition() const { return _cameraPosition; }
    Quaternion CameraRotation() const { return _cameraRotation; }
    // Screen pixels per world unit for something at `world`, facing the camera; 0 when behind it.
    float PixelsPerUnit(Vector3 world) const;

    // Of the last view.
    std::size_t MeshCount() const { return _meshes; }
    std::size_t CulledMeshCount() const { return _culledMeshes; }
    std::size_t TriangleCount() const { return _list.TriangleCount(); }

private:
    bool IsOutside(Vector3 centre, float radius) const;

    SceneView _view;
    Vector3 _cameraPosition{};
    Quaternion _cameraRotation{};
    float _height = 1;
    float _tanHalfY = 1, _tanHalfX = 1;
    float _near = 0.1f, _far = 1000;
    SceneDrawList _list;
    std::size_t _meshes = 0, _culledMeshes = 0;
};

} // namespace engine
