// Comparing a frame's draws with the last frame's, and the screen areas where they differ.
#include "platform/render/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {

PixelRect PixelRect::Union(const PixelRect& o) const {
    if (IsEmpty())
        return o;
    if (o.IsEmpty())
        return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelRect PixelRect::Intersection(const PixelRect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

namespace {

// The 32 bits of a value, as std::bit_cast would give them (the browser build's library has no bit_cast).
template <class T>
std::uint64_t Bits32(const T& value) {
    static_assert(sizeof(T) == sizeof(std::uint32_t));
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// A 64-bit digest of everything a draw is drawn from; equal digests are taken as equal draws.
class Digest {
public:
    explicit Digest(std::uint64_t tag) : _h(tag * 0x9E3779B97F4A7C15ull) {}
    Digest& Add(std::uint64_t v) {
        _h ^= v + 0x9E3779B97F4A7C15ull + (_h << 6) + (_h >> 2);
        _h *= 0xBF58476D1CE4E5B9ull;
        _h ^= _h >> 31;
        return *this;
    }
    Digest& Add(float v) { return Add(Bits32(v)); }
    Digest& Add(const void* p) {
        return Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p)));
    }
    Digest& Add(Color c) { return Add(c.r).Add(c.g).Add(c.b).Add(c.a); }
    Digest& Add(Vector3 v) { return Add(v.x).Add(v.y).Add(v.z); }
    Digest& Add(const Matrix4x4& m) {
        for (float v : m.m)
            Add(v);
        return *this;
    }
    Digest& Add(const TextureHandle& t) {
        return Add(t.get()).Add(static_cast<std::uint64_t>(t ? t->Version() : 0));
    }
    std::uint64_t Value() const { return _h; }

private:
    std::uint64_t _h;
};

constexpr int kMargin = 2;

PixelRect Whole(int width, int height) {
    return {0, 0, width, height};
}

// Pixels a float rectangle in play-area pixels may touch, with a margin for rounding, within the play area.
PixelRect Covering(float x0, float y0, float x1, float y1, int width, int height) {
    if (!(x1 >= x0 && y1 >= y0))
        return {};
    const float big = 1e7f;
    auto floorTo = [&](float v) { return static_cast<int>(std::floor(std::clamp(v, -big, big))) - kMargin; };
    auto ceilTo = [&](float v) { return static_cast<int>(std::ceil(std::clamp(v, -big, big))) + kMargin; };
    return PixelRect{floorTo(x0), floorTo(y0), ceilTo(x1), ceilTo(y1)}.Intersection(Whole(width, height));
}

// Where a scene draw may land: the corners of its mesh's box, projected; the whole play area when the box
// reaches behind the camera.
PixelRect SceneBoundsOf(const SceneDraw& draw, const Matrix4x4& viewProjection, int width, int height) {
    const Matrix4x4 p = viewProjection * draw.localToWorld;
    const Vector3 lo = draw.mesh->boundsMin, hi = draw.mesh->boundsMax;
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (int corner = 0; corner < 8; ++corner) {
        const float x = (corner & 1) ? hi.x : lo.x;
        const float y = (corner & 2) ? hi.y : lo.y;
        const float z = (corner & 4) ? hi.z : lo.z;
        const float cx = p.m[0] * x + p.m[4] * y + p.m[8] * z + p.m[12];
        const float cy = p.m[1] * x + p.m[5] * y + p.m[9] * z + p.m[13];
        const float cw = p.m[3] * x + p.m[7] * y + p.m[11] * z + p.m[15];
        if (!(cw > 1e-4f))
            return Whole(width, height);
        const float sx = (cx / cw * 0.5f + 0.5f) * static_cast<float>(width);
        const float sy = (cy / cw * 0.5f + 0.5f) * static_cast<float>(height);
        x0 = std::min(x0, sx);
        y0 = std::min(y0, sy);
        x1 = std::max(x1, sx);
        y1 = std::max(y1, sy);
    }
    return Covering(x0, y0, x1, y1, width, height);
}

PixelRect OverlayBoundsOf(const DrawList& overlay, const DrawCommand& command, int width, int height) {
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (std::uint32_t i = 0; i < command.indexCount; ++i) {
        const DrawVertex& v = overlay.Vertices()[overlay.Indices()[command.indexOffset + i]];
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    PixelRect bounds = Covering(x0, y0, x1, y1, width, height);
    if (command.clipped)
        bounds =
            bounds.Intersection(Covering(command.clip.x, command.clip.y, command.clip.x + command.clip.width,
                                         command.clip.y + command.clip.height, width, height));
    return bounds.IsEmpty() ? PixelRect{} : bounds;
}

} // namespace

void FrameDamage::Forget() {
    _last = {};
}

FrameDamage::Result FrameDamage::Compare(const SceneDrawList& scene, const DrawList& overlay, Color clear,
                                         int width, int height, int targetWidth, int targetHeight) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    const SceneView& view = scene.View();
    const Matrix4x4 viewProjection = view.projection * view.worldToView;
    Digest globals(1);
    globals.Add(view.worldToView).Add(view.projection).Add(clear);
    globals.Add(view.lighting.direction).Add(view.lighting.color).Add(view.lighting.intensity);
    globals.Add(view.lighting.ambient);
    for (int v : {width, height, targetWidth, targetHeight, view.width, view.height})
        globals.Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(v)));
    // Each sorting order present has its slice of the depth range: another set of orders moves every
    // depth, and with it which of two surfaces in the same place wins.
    for (std::size_t i = 0; i < scene.Draws().size(); ++i)
        if (i == 0 || scene.Draws()[i].sortingOrder != scene.Draws()[i - 1].sortingOrder)
            globals.Add(
                static_cast<std::uint64_t>(static_cast<std::uint32_t>(scene.Draws()[i].sortingOrder)));

    _next.records.clear();
    _next.globals = globals.Value();
    _next.valid = true;
    _sceneBounds.clear();
    _overlayBounds.clear();
    for (const SceneDraw& draw : scene.Draws()) {
        const Material& m = draw.material;
        Digest d(2);
        d.Add(draw.mesh.get()).Add(draw.localToWorld).Add(m.color).Add(m.emission).Add(m.texture);
        d.Add(static_cast<std::uint64_t>(m.shading)).Add(static_cast<std::uint64_t>(m.cull));
        d.Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(draw.sortingOrder)));
        d.Add(static_cast<std::uint64_t>(draw.transparent)).Add(static_cast<std::uint64_t>(draw.mirrored));
        _sceneBounds.push_back(SceneBoundsOf(draw, viewProjection, width, height));
        _next.records.push_back({d.Value(), draw.mesh, m.texture, _sceneBounds.back()});
    }
    // The overlay is painted in list order, so a command's place in the list is part of it.
    std::uint64_t place = 0;
    for (const DrawCommand& command : overlay.Commands()) {
        Digest d(3);
        d.Add(++place).Add(command.texture).Add(static_cast<std::uint64_t>(command.clipped));
        if (command.clipped)
            d.Add(command.clip.x).Add(command.clip.y).Add(command.clip.width).Add(command.clip.height);
        for (std::uint32_t i = 0; i < command.indexCount; ++i) {
            const DrawVertex& v = overlay.Vertices()[overlay.Indices()[command.indexOffset + i]];
            d.Add(v.position.x).Add(v.position.y).Add(v.uv.x).Add(v.uv.y);
            d.Add(Bits32(v.color));
        }
        _overlayBounds.push_back(OverlayBoundsOf(overlay, command, width, height));
        _next.records.push_back({d.Value(), nullptr, command.texture, _overlayBounds.back()});
    }

    const bool everything = !_last.valid || _last.globals != _next.globals;
    _rects.clear();
    if (!everything) {
        // Each draw of this frame takes an equal one of the last frame; what is left over on either side
        // changed, where it was and where it is.
        _order.resize(_last.records.size());
        for (std::size_t i = 0; i < _order.size(); ++i)
            _order[i] = i;
        std::sort(_order.begin(), _order.end(),
                  [&](std::size_t a, std::size_t b) { return _last.records[a].key < _last.records[b].key; });
        _matched.assign(_last.records.size(), false);
        for (const Record& record : _next.records) {
            auto first =
                std::lower_bound(_order.begin(), _order.end(), record.key,
                                 [&](std::size_t i, std::uint64_t k) { return _last.records[i].key < k; });
            bool found = false;
            for (auto it = first; it != _order.end() && _last.records[*it].key == record.key; ++it)
                if (!_matched[*it]) {
                    _matched[*it] = found = true;
                    break;
                }
            if (!found && !record.bounds.IsEmpty())
                _rects.push_back(record.bounds);
        }
        for (std::size_t i = 0; i < _last.records.size(); ++i)
            if (!_matched[i] && !_last.records[i].bounds.IsEmpty())
                _rects.push_back(_last.records[i].bounds);
    }
    std::swap(_last, _next);
    if (everything)
        return Result::Everything;
    Merge(_rects);
    if (_rects.empty())
        return Result::Nothing;
    // Past most of the screen, one whole frame costs less than several clipped ones.
    long long area = 0;
    for (const PixelRect& r : _rects)
        area += r.Area();
    if (area * 10 > static_cast<long long>(width) * height * 6) {
        _rects.clear();
        return Result::Everything;
    }
    return Result::Parts;
}

void FrameDamage::Merge(std::vector<PixelRect>& rects) {
    // Overlapping or touching areas become one; then the pair that wastes least when joined, until few
    // enough are left.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const PixelRect& a = rects[i];
                const PixelRect& b = rects[j];
                if (a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1) {
                    rects[i] = a.Union(b);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
            }
    }
    while (rects.size() > kMaxRects) {
        std::size_t bestI = 0, bestJ = 1;
        long long bestWaste = std::numeric_limits<long long>::max();
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const long long waste = rects[i].Union(rects[j]).Area() - rects[i].Area() - rects[j].Area();
                if (waste < bestWaste) {
                    bestWaste = waste;
                    bestI = i;
                    bestJ = j;
                }
            }
        rects[bestI] = rects[bestI].Union(rects[bestJ]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestJ));
        // A join may now overlap a third area.
        Merge(rects);
    }
}

} // namespace engine
