// Collecting and ordering the 3D view's draws.
#include "platform/render/SceneDrawList.h"

#include <algorithm>
#include <iterator>
#include <numeric>

namespace engine {

// Supplies the projection matrix and gathers one frame's draws with a running triangle total. Sort
// orders indices first, then moves each draw once into a spare vector and swaps it in, so large
// draws are not shuffled during the comparison.
Matrix4x4 SceneView::Perspective(float tanHalfX, float tanHalfY, float nearPlane, float farPlane) {
    Matrix4x4 p{};
    std::fill(std::begin(p.m), std::end(p.m), 0.0f);
    p.m[0] = 1.0f / tanHalfX;
    p.m[5] = 1.0f / tanHalfY;
    // With near 1 and far 3 this is 2 and m[14] is -3: depth 1 gives -1 / 1 = -1, and depth 3
    // gives 3 / 3 = 1.
    p.m[10] = (farPlane + nearPlane) / (farPlane - nearPlane);
    // Copies the view depth into w, which makes the later divide shrink distant things.
    p.m[11] = 1.0f;
    p.m[14] = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
    return p;
}

void SceneDrawList::Clear() {
    _draws.clear();
    _triangles = 0;
}

void SceneDrawList::Add(SceneDraw draw) {
    _triangles += draw.mesh ? draw.mesh->TriangleCount() : 0;
    _draws.push_back(std::move(draw));
}

void SceneDrawList::Sort() {
    _order.resize(_draws.size());
    std::iota(_order.begin(), _order.end(), std::size_t{0});
    std::stable_sort(_order.begin(), _order.end(), [this](std::size_t a, std::size_t b) {
        const SceneDraw& p = _draws[a];
        const SceneDraw& q = _draws[b];
        if (p.sortingOrder != q.sortingOrder)
            return p.sortingOrder < q.sortingOrder;
        if (p.transparent != q.transparent)
            return !p.transparent;
        // Opaque: near first, so the depth test spares the shading of what is hidden. Transparent: far first.
        return p.transparent ? p.depth > q.depth : p.depth < q.depth;
    });
    _sorted.clear();
    _sorted.reserve(_draws.size());
    for (std::size_t i : _order)
        _sorted.push_back(std::move(_draws[i]));
    _draws.swap(_sorted);
    _sorted.clear();
}

} // namespace engine
