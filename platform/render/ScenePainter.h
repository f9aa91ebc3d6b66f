// ScenePainter: turns meshes into the 3D view's screen-space triangles on the CPU — transform, light, clip,
// cull, and sort far to near (the painter's algorithm; there is no depth buffer).
//
// Lighting: one directional light plus ambient, per vertex (Lambert); flat faces (boxes) come out flat.
// Sorting: by sortingOrder first (lower drawn first), then by each triangle's FARTHEST corner (largest depth
// first), then by the order triangles were added. Sorting by the farthest corner keeps small things lying on
// large surfaces (money on the counter, a label on a box, a box on the floor) above them, which sorting by
// centres gets wrong. Known limits: triangles that cut through each other, and long thin triangles pointing
// at the camera next to small ones, can be drawn in the wrong order; split such meshes or set sortingOrder.
// Triangles crossing the near plane are clipped; triangles wholly behind it, beyond the far plane or off
// screen are dropped, and whole meshes are culled by their bounding sphere first.
#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/render/DrawList.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

#include <cstdint>
#include <vector>

namespace engine {

class Camera;

struct SceneLighting {
    // The way the light travels (from above, slightly from the camera's side).
    Vector3 direction = Vector3{0.3f, -1.0f, 0.6f}.Normalized();
    Color color = Color::White();
    float intensity = 0.65f;
    Color ambient = {0.45f, 0.45f, 0.47f, 1};
    friend bool operator==(const SceneLighting&, const SceneLighting&) = default;
};

// What the painter made of one mesh, kept by the mesh's renderer: while the mesh, its material, its sorting
// order, its place in the world and relative to the camera, and the view's settings are all unchanged,
// painting it again only
// copies this (most of a scene stands still from one frame to the next).
class PaintedMesh {
private:
    friend class ScenePainter;
    struct Triangle {
        std::uint32_t a, b, c; // into the kept vertices
        std::uint32_t depthKey;
    };
    std::uint64_t _settings = 0; // the view settings it was made under; 0: nothing kept
    MeshHandle _mesh;            // held, so that no other mesh can take its address
    // Its place seen from the camera, and in the world (which the lighting depends on).
    Matrix4x4 _toView;
    Matrix4x4 _localToWorld;
    Material _material;
    int _sortingOrder = 0;
    bool _culled = false;
    std::vector<DrawVertex> _vertices;
    std::vector<Triangle> _triangles;
};

class ScenePainter {
public:
    // Starts a view of `camera` onto a width × height pixel target.
    void Begin(const Camera& camera, int width, int height, const SceneLighting& lighting);
    void AddMesh(const Mesh& mesh, const Matrix4x4& localToWorld, const Material& material,
                 int sortingOrder = 0);
    // The same, painted again from `kept` when nothing that shapes it changed since, and kept there.
    void AddMesh(const MeshHandle& mesh, const Matrix4x4& localToWorld, const Material& material,
                 int sortingOrder, PaintedMesh& kept);
    // Sorts what was added since Begin and writes it to `out` (which is cleared first).
    void Finish(DrawList& out);

    // For renderables while they paint.
    Vector3 CameraPosition() const { return _cameraPosition; }
    Quaternion CameraRotation() const { return _cameraRotation; }
    // Screen pixels per world unit for something at `world`, facing the camera; 0 when behind it.
    float PixelsPerUnit(Vector3 world) const;

    // Of the last view.
    std::size_t MeshCount() const { return _meshes; }
    std::size_t CulledMeshCount() const { return _culledMeshes; }
    std::size_t TriangleCount() const { return _order.size(); }

private:
    struct Triangle {
        std::uint32_t a, b, c;
        std::uint32_t texture;
        int sortingOrder;
    };
    struct ClipVertex {
        Vector3 view;
        Color color;
        Vector2 uv;
    };

    bool IsOutside(Vector3 centre, float radius) const;
    Vector2 Project(Vector3 view) const;
    Color Shade(Vector3 worldNormal, const Material& material) const;
    std::uint32_t TextureSlot(const TextureHandle& texture);
    void Emit(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t texture, bool cullBack,
              bool mirrored, int sortingOrder, float depth);
    void ClipAndEmit(const ClipVertex (&corners)[3], std::uint32_t texture, bool cullBack, bool mirrored,
                     int sortingOrder);
    void SortForDrawing();
    void Keep(PaintedMesh& kept, std::size_t firstVertex, std::size_t firstTriangle) const;
    void AddKept(const PaintedMesh& kept);
    // Numbers the view's settings (target size, field of view, clip planes, lighting): a new number
    // whenever one of them changes, unique across painters.
    std::uint64_t _settings = 0;

    Matrix4x4 _view;
    Vector3 _cameraPosition{};
    Quaternion _cameraRotation{};
    float _width = 1, _height = 1;
    float _scaleX = 1, _scaleY = 1; // 1 / tan of the half angles
    float _tanHalfY = 1, _tanHalfX = 1;
    float _near = 0.1f, _far = 1000;
    SceneLighting _lighting;
    Vector3 _towardsLight{};

    std::vector<DrawVertex> _vertices;
    std::vector<Triangle> _triangles;
    // One entry a triangle: its depth key (far first) in the high half, its index in the low half.
    std::vector<std::uint64_t> _order;
    int _lowestOrder = 0, _highestOrder = 0;
    std::vector<TextureHandle> _textures;
    // Scratch of the mesh being added, and of the sort; kept across frames so that building a view
    // allocates nothing once they have grown.
    std::vector<Vector3> _views;
    std::vector<Color> _colors;
    std::vector<std::uint64_t> _sorted;
    std::vector<std::uint32_t> _orderCounts;
    std::vector<std::uint32_t> _indices;
    std::size_t _meshes = 0, _culledMeshes = 0;
};

} // namespace engine
