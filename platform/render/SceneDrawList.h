// SceneDrawList: one frame of the 3D view as the GPU draws it — the camera's matrices, the lighting, and one
// draw a visible mesh, in drawing order.
//
// Drawing order: by sortingOrder first (lower drawn first, and each higher order drawn over everything
// below it, whatever the depth); within one order the opaque draws go first, nearest first, with depth
// testing and depth writes, then the transparent ones farthest first (by the depth of their bounds'
// centre), tested against the depth but not writing it. Building the list is plain CPU work, so it can be
// built and inspected without a window.
#pragma once

#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/SceneLighting.h"

#include <cstddef>
#include <vector>

namespace engine {

struct SceneDraw {
    MeshHandle mesh;
    Matrix4x4 localToWorld;
    Material material;
    int sortingOrder = 0;
    // Of the mesh's bounds centre, from the camera along its forward axis.
    float depth = 0;
    // Blended over what is behind (a colour alpha below 1, or a texture with see-through pixels).
    bool transparent = false;
    // The transform mirrors (negative determinant), which turns the winding round.
    bool mirrored = false;
};

struct SceneView {
    Matrix4x4 worldToView;
    // View space (camera at the origin looking along +Z, y up) to GL's clip space.
    Matrix4x4 projection;
    SceneLighting lighting;
    int width = 1, height = 1;

    // A perspective projection into `projection`'s space: GL's normalised depth runs from −1 at the near
    // plane to 1 at the far one.
    static Matrix4x4 Perspective(float tanHalfX, float tanHalfY, float nearPlane, float farPlane);
};

class SceneDrawList {
public:
    void Clear();
    void SetView(const SceneView& view) { _view = view; }
    void Add(SceneDraw draw);
    // Puts the draws into drawing order (see above); stable for equal keys.
    void Sort();

    const SceneView& View() const { return _view; }
    const std::vector<SceneDraw>& Draws() const { return _draws; }
    std::size_t TriangleCount() const { return _triangles; }
    bool IsEmpty() const { return _draws.empty(); }

private:
    SceneView _view;
    std::vector<SceneDraw> _draws;
    std::vector<SceneDraw> _sorted;
    std::vector<std::size_t> _order;
    std::size_t _triangles = 0;
};

} // namespace engine
