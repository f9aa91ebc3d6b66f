// Collecting and ordering the 3D view's draws.
#include "platform/render/SceneDrawList.h"

#include <algorithm>
#include <numeric>

namespace engine {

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
