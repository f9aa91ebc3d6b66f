// FrameDamage: the parts of the play area a frame has to draw again, found by comparing its draws with those
// of the frame before.
//
// A frame shown every frame is drawn into a frame buffer that keeps its pixels; where nothing that lands on
// a pixel changed, the pixel is still right. A draw counts as changed when anything it is drawn from differs
// (mesh, transform, material, texture or its pixels, sorting order; for the overlay its vertices, texture,
// clip and place in the list); the area to redraw is then where it was and where it is now, taken from the
// screen bounds of its mesh's box (overlay: of its vertices). A different view, lighting, clear
// colour or target size redraws everything. Drawing a damaged area again means clearing it and drawing,
// clipped to it, every draw whose bounds meet it, in the usual order, so its pixels are those of a whole
// frame. Plain CPU work, testable without a GPU.
//
//     FrameDamage damage;
//     if (damage.Compare(scene, overlay, clear, target) == FrameDamage::Result::Everything) { ... }
//     for (const PixelRect& r : damage.Rects()) { ... draw the draws whose SceneBounds() meet r ... }
#pragma once

#include "platform/render/DrawList.h"
#include "platform/render/SceneDrawList.h"

#include <cstdint>
#include <vector>

namespace engine {

// Pixels x0 ≤ x < x1, y0 ≤ y < y1 of the play area, origin bottom-left.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool IsEmpty() const { return x1 <= x0 || y1 <= y0; }
    long long Area() const { return IsEmpty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    bool Meets(const PixelRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    PixelRect Union(const PixelRect& o) const;
    PixelRect Intersection(const PixelRect& o) const;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

class FrameDamage {
public:
    enum class Result { Everything, Parts, Nothing };

    // At most this many separate areas are redrawn; more are merged.
    static constexpr std::size_t kMaxRects = 4;

    // Compares the frame with the one compared last; `width` × `height` is the play area in pixels (the
    // whole target including any bars is `targetWidth` × `targetHeight`). Parts: Rects() holds the areas to
    // draw again. Everything: the whole target must be drawn (also the first time, and after Forget).
    Result Compare(const SceneDrawList& scene, const DrawList& overlay, Color clear, int width, int height,
                   int targetWidth, int targetHeight);
    // The next Compare answers Everything (the kept pixels are lost or were never drawn).
    void Forget();

    const std::vector<PixelRect>& Rects() const { return _rects; }
    // Of the frame compared last, per scene draw and per overlay command (same order as the lists): where
    // it may land, in play-area pixels (empty: nowhere on screen).
    const std::vector<PixelRect>& SceneBounds() const { return _sceneBounds; }
    const std::vector<PixelRect>& OverlayBounds() const { return _overlayBounds; }

private:
    // What a draw is drawn from, held so that the addresses stay those of the same objects.
    struct Record {
        std::uint64_t key = 0;
        MeshHandle mesh;
        TextureHandle texture;
        PixelRect bounds;
    };
    struct Frame {
        std::vector<Record> records;
        std::uint64_t globals = 0;
        bool valid = false;
    };

    static void Merge(std::vector<PixelRect>& rects);

    Frame _last, _next;
    std::vector<PixelRect> _rects;
    std::vector<PixelRect> _sceneBounds, _overlayBounds;
    std::vector<std::size_t> _order;
    std::vector<bool> _matched;
};

} // namespace engine
