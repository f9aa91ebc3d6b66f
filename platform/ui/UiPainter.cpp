// Local quads to screen triangles, with convex clipping for fills and pixel snapping for sharp edges.
#include "platform/ui/UiPainter.h"

#include <cmath>

namespace engine {

namespace {

// Turns rectangles in an element's local space into screen triangles on the draw list.
// SetTransform stores the matrix and what is derived from it, AddQuad builds the corners and cuts
// them by each clip piece, and Emit maps the result to the screen and writes the triangles. The
// matrix and the clip stay in force until replaced, so both must be set before the quads they
// apply to.
float Cross(Vector2 a, Vector2 b, Vector2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Positive when the corners run counter-clockwise with y up, negative the other way.
float SignedArea(const UiPainter::Polygon& polygon) {
    float area = 0;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
        area += polygon[j].x * polygon[i].y - polygon[i].x * polygon[j].y;
    return area * 0.5f;
}

} // namespace

void UiPainter::SetTransform(const Matrix4x4& localToScreen) {
    _toScreen = localToScreen;
    const float* m = localToScreen.m;
    // The screen length of the local y axis, which holds under rotation too.
    _pixelsPerUnit = std::sqrt(m[4] * m[4] + m[5] * m[5]);
    _axisAligned = std::fabs(m[1]) < 1e-5f && std::fabs(m[4]) < 1e-5f;
}

void UiPainter::AddQuad(const Rect& local, Color color, const TextureHandle& texture, const Rect& uv) {
    if (local.IsEmpty() || color.a <= 0)
        return;
    // Texture rows run from the top, local y runs up: the quad's top edge takes uv.y.
    std::vector<Vertex> quad{{{local.x, local.y}, {uv.x, uv.YMax()}},
                             {{local.XMax(), local.y}, {uv.XMax(), uv.YMax()}},
                             {{local.XMax(), local.YMax()}, {uv.XMax(), uv.y}},
                             {{local.x, local.YMax()}, {uv.x, uv.y}}};
    if (_clip.empty()) {
        Emit(quad, color, texture, true);
        return;
    }
    // Each piece cuts the whole quad afresh, so overlapping pieces draw their shared area twice.
    for (const Polygon& piece : _clip) {
        if (piece.size() < 3)
            continue;
        // Makes the inside positive for either winding of the piece.
        const float orientation = SignedArea(piece) >= 0 ? 1.0f : -1.0f;
        std::vector<Vertex> polygon = quad;
        // Sutherland–Hodgman against each edge of the convex piece, carrying the texture coordinates along.
        for (std::size_t e = 0; e < piece.size() && !polygon.empty(); ++e) {
            Vector2 a = piece[e], b = piece[(e + 1) % piece.size()];
            std::vector<Vertex> kept;
            for (std::size_t i = 0; i < polygon.size(); ++i) {
                const Vertex& current = polygon[i];
                const Vertex& next = polygon[(i + 1) % polygon.size()];
                float dc = Cross(a, b, current.position) * orientation;
                float dn = Cross(a, b, next.position) * orientation;
                if (dc >= 0)
                    kept.push_back(current);
                if ((dc >= 0) != (dn >= 0)) {
                    // The signs differ here, so the divisor is not zero: dc = 3 and dn = -1 cross
                    // at t = 0.75.
                    float t = dc / (dc - dn);
                    kept.push_back({Vector2::Lerp(current.position, next.position, t),
                                    Vector2::Lerp(current.uv, next.uv, t)});
                }
            }
            polygon = std::move(kept);
        }
        if (polygon.size() >= 3)
            Emit(polygon, color, texture, false);
    }
}

void UiPainter::Emit(const std::vector<Vertex>& polygon, Color color, const TextureHandle& texture,
                     bool snap) {
    std::vector<DrawVertex> vertices;
    vertices.reserve(polygon.size());
    const Rgba8 rgba = Rgba8::From(color);
    for (const Vertex& v : polygon) {
        Vector3 p = _toScreen.MultiplyPoint({v.position.x, v.position.y, 0});
        Vector2 screen{p.x, p.y};
        // Clipped polygons arrive with snap off, because rounding their corners would bend slanted
        // cuts.
        if (snap && _axisAligned)
            screen = {std::round(screen.x), std::round(screen.y)};
        vertices.push_back({screen, rgba, v.uv});
    }
    std::uint32_t first = _list.AddVertices(vertices);
    std::vector<std::uint32_t> indices;
    indices.reserve((polygon.size() - 2) * 3);
    // A fan from the first corner, valid because the polygon is convex: a quad gives 0-1-2 and
    // 0-2-3.
    for (std::uint32_t i = 1; i + 1 < polygon.size(); ++i) {
        indices.push_back(first);
        indices.push_back(first + i);
        indices.push_back(first + i + 1);
    }
    _list.AddIndices(indices, texture);
}

} // namespace engine
