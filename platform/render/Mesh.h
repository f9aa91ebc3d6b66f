// Mesh: triangles of a shape in its local space, and the procedural shapes the game is built from.
//
// Winding: a triangle's front is the side from which its corners run clockwise (so the cross product
// (b − a) × (c − a) points out of the front). Back faces are culled unless the material is double-sided.
// The built-in shapes are made once and shared; scale them with the transform.
#pragma once

#include "platform/engine/Math.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

struct MeshVertex {
    Vector3 position{};
    Vector3 normal{};
    // (0, 0) is the texture's top-left.
    Vector2 uv{};
};

class Mesh;
using MeshHandle = std::shared_ptr<const Mesh>;

class Mesh {
public:
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices; // three per triangle
    // A sphere holding every vertex, for culling, and the box holding every vertex (lowest and highest
    // corner), for where the mesh may land on screen.
    Vector3 boundsCenter{};
    float boundsRadius = 0;
    Vector3 boundsMin{}, boundsMax{};

    // A mesh from vertices and triangles; out-of-range indices drop their triangle.
    static MeshHandle Create(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);

    // 1 × 1 × 1, centred; each face carries the whole texture.
    static MeshHandle Box();
    // 1 × 1 in the XY plane, centred, facing −Z (towards a camera looking along +Z); upright texture.
    static MeshHandle Quad();
    // Radius 0.5 in the XZ plane, facing up (+Y); the texture's top towards +Z.
    static MeshHandle Disc(int segments = 24);
    // Radius 0.5, from y = −0.5 to 0.5, with caps (a coin is a flattened cylinder).
    static MeshHandle Cylinder(int segments = 24);
    // Diameter 1.
    static MeshHandle Sphere(int rings = 8, int segments = 16);
    // Along Y: 2 tall in all, radius 0.5 (hemispheres on a cylinder).
    static MeshHandle Capsule(int segments = 16, int capRings = 4);
    // A slab of `size` (x × y × z) whose four vertical edges are rounded with `cornerRadius` (clamped to
    // half the shorter side): banknotes, trays, buttons, counters. Top and bottom carry the texture.
    static MeshHandle RoundedSlab(Vector3 size, float cornerRadius, int cornerSegments = 4);

    std::size_t TriangleCount() const { return indices.size() / 3; }

private:
    void ComputeBounds();
};

} // namespace engine
