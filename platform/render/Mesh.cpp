// Procedural meshes, built once per set of parameters and shared.
//
// [SECTION] Building helpers
// [SECTION] Shapes
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <map>
#include <string>

namespace engine {

// [SECTION] Building helpers

namespace {

// Generates the vertices and triangles of simple solids and flat shapes. A shape function clamps
// its parameters, makes a text key from them and asks Cached for the mesh; on a miss, its lambda
// fills a Builder, directly or through Cap and LatitudeBand, and Finish passes the lists to
// Mesh::Create, which filters the indices and computes the bounds. Triangles may be given in
// either winding, because Builder turns each one to face a given direction. Vertices must be added
// before the triangles that use them, since that test reads their positions.
struct Builder {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    std::uint32_t Vertex(Vector3 p, Vector3 n, Vector2 uv) {
        vertices.push_back({p, n, uv});
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }
    // Orients the triangle so that its front faces `outward`.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, Vector3 outward) {
        // The sign of the cross product tells which way the corners wind. For (0,0,0), (1,0,0),
        // (0,0,1) it is (0,-1,0); with outward (0,1,0) the dot product is -1, so b and c change
        // places. A triangle without area gives 0 and keeps its order.
        Vector3 pa = vertices[a].position, pb = vertices[b].position, pc = vertices[c].position;
        if (Vector3::Dot(Vector3::Cross(pb - pa, pc - pa), outward) < 0)
            std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    // Orients by the corners' own normals (smooth surfaces).
    void SmoothTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        Triangle(a, b, c, vertices[a].normal + vertices[b].normal + vertices[c].normal);
    }
    // Corners must follow one another round the edge, in either direction; the quad is split along
    // the diagonal from a to c.
    void SmoothQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        SmoothTriangle(a, b, c);
        SmoothTriangle(a, c, d);
    }
    // Moves both lists out, so a Builder is good for one mesh.
    MeshHandle Finish() { return Mesh::Create(std::move(vertices), std::move(indices)); }
};

// Shared meshes by their parameters; they live for the program.
template <class Make>
MeshHandle Cached(const std::string& key, Make make) {
    // Being inside a template, this map exists once for each type of Make, and every lambda has
    // its own type, so each shape function has a separate map. The key must therefore name all the
    // parameters its lambda captures, or two different meshes would share one entry.
    static std::map<std::string, MeshHandle> cache;
    auto found = cache.find(key);
    if (found != cache.end())
        return found->second;
    return cache.emplace(key, make()).first->second;
}

// Maps the rectangle centred on the origin to 0..1, with v falling as z grows. On a slab 2 wide
// and 4 deep, the corner x = 1, z = 2 gets (1, 0) and the centre gets (0.5, 0.5).
Vector2 TopUv(Vector3 p, float width, float depth) {
    return {p.x / width + 0.5f, 0.5f - p.z / depth};
}

// Flat cap of a closed outline in the XZ plane at height y, facing up (+1) or down (−1).
void Cap(Builder& b, const std::vector<Vector2>& outline, float y, float facing, float width, float depth) {
    Vector3 normal{0, facing, 0};
    // The cap is a fan around this point, so the outline must be visible in full from the origin,
    // as a convex one around it is. The cap adds vertices of its own, because the sides need other
    // normals at the same positions.
    std::uint32_t centre = b.Vertex({0, y, 0}, normal, {0.5f, 0.5f});
    std::uint32_t first = static_cast<std::uint32_t>(b.vertices.size());
    for (Vector2 p : outline) {
        Vector3 position{p.x, y, p.y};
        b.Vertex(position, normal, TopUv(position, width, depth));
    }
    auto count = static_cast<std::uint32_t>(outline.size());
    // The remainder closes the ring: with four points, the last triangle joins point 3 to point 0.
    for (std::uint32_t i = 0; i < count; ++i)
        b.Triangle(centre, first + i, first + (i + 1) % count, normal);
}

// The starting point is not repeated at the end; callers close the ring themselves.
std::vector<Vector2> Circle(int segments, float radius) {
    std::vector<Vector2> outline;
    for (int i = 0; i < segments; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        outline.push_back({std::cos(a) * radius, std::sin(a) * radius});
    }
    return outline;
}

// Rings of latitude from `fromLat` to `toLat` (radians, −π/2 south pole to π/2 north pole) on a sphere of
// radius r centred at (0, yOffset, 0); shared vertices give smooth shading.
void LatitudeBand(Builder& b, int segments, int rings, float r, float fromLat, float toLat, float yOffset,
                  float vFrom, float vTo) {
    std::uint32_t start = static_cast<std::uint32_t>(b.vertices.size());
    for (int ring = 0; ring <= rings; ++ring) {
        float t = static_cast<float>(ring) / static_cast<float>(rings);
        float lat = fromLat + (toLat - fromLat) * t;
        // One vertex more than there are segments: the last column lies on the first but has u = 1
        // instead of 0, so a texture does not run backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            float u = static_cast<float>(s) / static_cast<float>(segments);
            float lon = u * 2 * kPi;
            Vector3 n{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
            b.Vertex(n * r + Vector3{0, yOffset, 0}, n, {u, vFrom + (vTo - vFrom) * t});
        }
    }
    auto row = static_cast<std::uint32_t>(segments + 1);
    for (int ring = 0; ring < rings; ++ring)
        for (int s = 0; s < segments; ++s) {
            // Lower left corner of the quad in the vertex grid. With start 0 and 8 segments a row
            // holds 9 vertices, so ring 1, segment 2 gives a = 11 and the corners 11, 12, 21 and
            // 20.
            std::uint32_t a = start + static_cast<std::uint32_t>(ring) * row + static_cast<std::uint32_t>(s);
            // At a pole one edge of the quad has no length: emit only the triangle that has area.
            bool southPole = ring == 0 && fromLat <= -kPi / 2 + 1e-4f;
            bool northPole = ring == rings - 1 && toLat >= kPi / 2 - 1e-4f;
            // At the south pole a and a + 1 coincide, which empties this triangle; at the north
            // pole a + row and a + row + 1 do, which empties the other.
            if (!southPole)
                b.SmoothTriangle(a, a + 1, a + row + 1);
            if (!northPole)
                b.SmoothTriangle(a, a + row + 1, a + row);
        }
}

} // namespace

// Takes over the vertices but copies the indices triangle by triangle, leaving out those that
// point past the last vertex. With 4 vertices, the indices 0 1 2, 0 2 4, 3 keep just the first
// triangle: 4 is out of range and the lone 3 completes no triangle.
MeshHandle Mesh::Create(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices) {
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = std::move(vertices);
    auto count = static_cast<std::uint32_t>(mesh->vertices.size());
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
        if (indices[i] < count && indices[i + 1] < count && indices[i + 2] < count)
            mesh->indices.insert(mesh->indices.end(), {indices[i], indices[i + 1], indices[i + 2]});
    mesh->ComputeBounds();
    return mesh;
}

// Does not run by itself when vertices change later; call it again then. Without vertices the
// bounds stay as they were.
void Mesh::ComputeBounds() {
    if (vertices.empty())
        return;
    Vector3 lo = vertices[0].position, hi = lo;
    for (const auto& v : vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
    }
    boundsMin = lo;
    boundsMax = hi;
    boundsCenter = (lo + hi) * 0.5f;
    boundsRadius = 0;
    // Needs a second pass because the centre is known after the first. Measuring to the vertices
    // can give a tighter sphere than the box's half diagonal: about 0.5 instead of 0.71 for a disc
    // of 32 segments.
    for (const auto& v : vertices)
        boundsRadius = std::max(boundsRadius, Vector3::Distance(v.position, boundsCenter));
}

// [SECTION] Shapes

MeshHandle Mesh::Box() {
    return Cached("box", [] {
        Builder b;
        const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        // Faces share no vertices, 24 in all, so each keeps its flat normal and a full 0..1
        // texture square.
        for (Vector3 n : normals) {
            // Two axes across the face, chosen so that the texture is upright seen from outside.
            Vector3 up = std::fabs(n.y) > 0.5f ? Vector3{0, 0, n.y} : Vector3{0, 1, 0};
            Vector3 right = Vector3::Cross(n, up); // left-handed: the right of a viewer facing the face
            Vector3 centre = n * 0.5f;
            std::uint32_t first = static_cast<std::uint32_t>(b.vertices.size());
            // Corners run lower left, lower right, upper right, upper left as seen from outside,
            // with v = 0 along the upper edge.
            b.Vertex(centre + (-right - up) * 0.5f, n, {0, 1});
            b.Vertex(centre + (right - up) * 0.5f, n, {1, 1});
            b.Vertex(centre + (right + up) * 0.5f, n, {1, 0});
            b.Vertex(centre + (-right + up) * 0.5f, n, {0, 0});
            b.Triangle(first, first + 1, first + 2, n);
            b.Triangle(first, first + 2, first + 3, n);
        }
        return b.Finish();
    });
}

MeshHandle Mesh::Quad() {
    return Cached("quad", [] {
        Builder b;
        // Faces a viewer who looks along +z; with back faces culled it is not drawn from the other
        // side.
        Vector3 n{0, 0, -1};
        b.Vertex({-0.5f, -0.5f, 0}, n, {0, 1});
        b.Vertex({0.5f, -0.5f, 0}, n, {1, 1});
        b.Vertex({0.5f, 0.5f, 0}, n, {1, 0});
        b.Vertex({-0.5f, 0.5f, 0}, n, {0, 0});
        b.Triangle(0, 1, 2, n);
        b.Triangle(0, 2, 3, n);
        return b.Finish();
    });
}

MeshHandle Mesh::Disc(int segments) {
    // Clamping comes before the key is made, so requests for 1 and 3 segments share one mesh;
    // fewer than 3 points enclose no area.
    segments = std::clamp(segments, 3, 256);
    return Cached(fmt::format("disc {}", segments), [segments] {
        Builder b;
        Cap(b, Circle(segments, 0.5f), 0, 1, 1, 1);
        return b.Finish();
    });
}

MeshHandle Mesh::Cylinder(int segments) {
    segments = std::clamp(segments, 3, 256);
    return Cached(fmt::format("cylinder {}", segments), [segments] {
        Builder b;
        auto outline = Circle(segments, 0.5f);
        Cap(b, outline, 0.5f, 1, 1, 1);
        Cap(b, outline, -0.5f, -1, 1, 1);
        std::uint32_t first = static_cast<std::uint32_t>(b.vertices.size());
        // Goes one step past the outline to repeat its first point with u = 1. Side vertices are
        // separate from the caps' because their normals point outwards, which keeps the rim sharp.
        for (int i = 0; i <= segments; ++i) {
            Vector2 p = outline[static_cast<std::size_t>(i % segments)];
            Vector3 n = Vector3{p.x, 0, p.y}.Normalized();
            float u = static_cast<float>(i) / static_cast<float>(segments);
            b.Vertex({p.x, 0.5f, p.y}, n, {u, 0});
            b.Vertex({p.x, -0.5f, p.y}, n, {u, 1});
        }
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
            // Top and bottom vertices alternate, so a + 2 and a + 3 are the next pair; the quad
            // takes them in the order round its edge.
            std::uint32_t a = first + i * 2;
            b.SmoothQuad(a, a + 1, a + 3, a + 2);
        }
        return b.Finish();
    });
}

MeshHandle Mesh::Sphere(int rings, int segments) {
    // Two rings are the least that work: a single one would touch both poles, and LatitudeBand
    // would skip both triangles of each quad.
    rings = std::clamp(rings, 2, 64);
    segments = std::clamp(segments, 3, 128);
    return Cached(fmt::format("sphere {} {}", rings, segments), [rings, segments] {
        Builder b;
        LatitudeBand(b, segments, rings, 0.5f, -kPi / 2, kPi / 2, 0, 1, 0);
        return b.Finish();
    });
}

MeshHandle Mesh::Capsule(int segments, int capRings) {
    segments = std::clamp(segments, 3, 128);
    capRings = std::clamp(capRings, 1, 32);
    return Cached(fmt::format("capsule {} {}", segments, capRings), [segments, capRings] {
        Builder b;
        // The hemispheres are centred at y = -0.5 and 0.5, so the capsule is 2 high and 1 wide.
        // From bottom to top, v falls from 1 to 0.75 over the lower cap, to 0.25 along the
        // cylinder and to 0 over the upper cap.
        LatitudeBand(b, segments, capRings, 0.5f, -kPi / 2, 0, -0.5f, 1, 0.75f);
        // The cylinder between the hemispheres: the equator ring of each, joined.
        std::uint32_t first = static_cast<std::uint32_t>(b.vertices.size());
        for (int s = 0; s <= segments; ++s) {
            float u = static_cast<float>(s) / static_cast<float>(segments);
            float lon = u * 2 * kPi;
            // The same horizontal normal as the hemispheres have at their equators, so shading
            // runs on across the joints although the vertices are separate.
            Vector3 n{std::cos(lon), 0, std::sin(lon)};
            b.Vertex(n * 0.5f + Vector3{0, -0.5f, 0}, n, {u, 0.75f});
            b.Vertex(n * 0.5f + Vector3{0, 0.5f, 0}, n, {u, 0.25f});
        }
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            std::uint32_t a = first + s * 2;
            b.SmoothQuad(a, a + 2, a + 3, a + 1);
        }
        LatitudeBand(b, segments, capRings, 0.5f, 0, kPi / 2, 0.5f, 0.25f, 0);
        return b.Finish();
    });
}

MeshHandle Mesh::RoundedSlab(Vector3 size, float cornerRadius, int cornerSegments) {
    cornerSegments = std::clamp(cornerSegments, 1, 32);
    // Half the shorter side is the most that fits: a 2 by 1 slab asked for 0.8 gets 0.5. The
    // limited radius goes into the key, so larger requests find the same mesh.
    float radius = std::clamp(cornerRadius, 0.0f, 0.5f * std::min(size.x, size.z));
    return Cached(fmt::format("slab {} {} {} {} {}", size.x, size.y, size.z, radius, cornerSegments), [=] {
        Builder b;
        // The outline, counter-clockwise seen from above, with the outward normal of each point.
        std::vector<Vector2> outline, normals;
        // Centres of the corner arcs, one radius in from the sides: 2 by 1 with radius 0.2 gives
        // 0.8 and 0.3.
        float hx = size.x * 0.5f - radius, hz = size.z * 0.5f - radius;
        const Vector2 centres[4] = {{hx, hz}, {-hx, hz}, {-hx, -hz}, {hx, -hz}};
        for (int corner = 0; corner < 4; ++corner)
            for (int s = 0; s <= cornerSegments; ++s) {
                // Each corner sweeps a quarter turn from where the last one ended. With 4
                // segments, corner 1 at s = 2 is 1.5 quarter turns, 135 degrees. With radius 0 a
                // corner's points coincide while their normals still turn, which leaves sharp
                // edges.
                float a = (static_cast<float>(corner) +
                           static_cast<float>(s) / static_cast<float>(cornerSegments)) *
                          kPi * 0.5f;
                Vector2 n{std::cos(a), std::sin(a)};
                outline.push_back(centres[corner] + n * radius);
                normals.push_back(n);
            }
        float hy = size.y * 0.5f;
        Cap(b, outline, hy, 1, size.x, size.z);
        Cap(b, outline, -hy, -1, size.x, size.z);
        // Sides: each outline point twice (top, bottom); the straight edges between corners stay flat
        // because both of their ends carry that edge's normal.
        std::uint32_t first = static_cast<std::uint32_t>(b.vertices.size());
        // Length around the slab as if its corners were square. Rounding shortens the real
        // outline, so u then ends below 1: a 2 by 2 slab with radius 1 stops just under 0.79.
        float perimeter = 2 * (size.x + size.z);
        float along = 0;
        for (std::size_t i = 0; i <= outline.size(); ++i) {
            std::size_t k = i % outline.size();
            // On the extra last step k is back at 0 while i - 1 is the final point, so the closing
            // edge is measured as well.
            if (i > 0)
                along += Vector2::Distance(outline[k], outline[i - 1]);
            Vector3 n{normals[k].x, 0, normals[k].y};
            float u = along / perimeter;
            b.Vertex({outline[k].x, hy, outline[k].y}, n, {u, 0});
            b.Vertex({outline[k].x, -hy, outline[k].y}, n, {u, 1});
        }
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(outline.size()); ++i) {
            std::uint32_t a = first + i * 2;
            b.SmoothQuad(a, a + 1, a + 3, a + 2);
        }
        return b.Finish();
    });
}

} // namespace engine
