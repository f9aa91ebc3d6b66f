// UiPainter: puts an interface element's quads, given in the element's local space, onto the overlay draw
// list in screen points.
//
// Quads are axis-aligned in local space; the element's matrix may scale and turn them. When the matrix is
// only a scale and a move (no rotation), edges land on whole pixels so flat edges and text stay sharp.
// Clip pieces (convex polygons in local space) cut every quad added while they are set: fills use them.
#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/render/DrawList.h"

#include <vector>

namespace engine {

class UiPainter {
public:
    explicit UiPainter(DrawList& list) : _list(list) {}

    void SetTransform(const Matrix4x4& localToScreen);
    const Matrix4x4& Transform() const { return _toScreen; }
    // Screen pixels per local unit along the element's vertical axis (0 for a flattened element).
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    bool IsAxisAligned() const { return _axisAligned; }

    // A quad over `local`; `uv` is the part of the texture shown (ignored without a texture).
    void AddQuad(const Rect& local, Color color, const TextureHandle& texture = nullptr,
                 const Rect& uv = {0, 0, 1, 1});

    using Polygon = std::vector<Vector2>;
    void SetClip(std::vector<Polygon> pieces) { _clip = std::move(pieces); }
    void ClearClip() { _clip.clear(); }

private:
    struct Vertex {
        Vector2 position; // local
        Vector2 uv;
    };
    void Emit(const std::vector<Vertex>& polygon, Color color, const TextureHandle& texture, bool snap);

    DrawList& _list;
    Matrix4x4 _toScreen;
    float _pixelsPerUnit = 1;
    bool _axisAligned = true;
    std::vector<Polygon> _clip;
};

} // namespace engine
