// DrawList: triangles in screen space, in drawing order, grouped into commands by texture and clip rectangle.
//
// The renderer fills one list for the 3D view (sorted far to near) and one for the OVERLAY, which interface
// code fills in submission order and which is drawn above the 3D view. Building a list is plain CPU work; the
// display backend only submits it, so lists can be built and inspected without a window.
//
// Conventions:
// - positions are screen points (Screen.h: pixels, origin bottom-left, y up);
// - texture coordinates run from (0, 0) at the image's top-left to (1, 1) at its bottom-right;
// - the vertex colour multiplies the texture (white shows it unchanged) and carries the alpha;
// - overlay triangles are never culled, so any winding works;
// - a clip rectangle (PushClip) limits everything added until the matching PopClip; nested clips intersect.
//
//     overlay.AddRect({40, 1700, 300, 120}, Color::FromHex("#F7B500"));
//     overlay.AddTexture(label.texture, {60, 1720, label.width, label.height});
#pragma once

#include "platform/engine/Math.h"
#include "platform/render/Rect.h"
#include "platform/render/Texture.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

struct Rgba8 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    static Rgba8 From(Color color) {
        auto byte = [](float v) { return static_cast<std::uint8_t>(mathf::Clamp01(v) * 255.0f + 0.5f); };
        return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    }
    friend constexpr bool operator==(Rgba8, Rgba8) = default;
};

struct DrawVertex {
    Vector2 position{};
    Rgba8 color{};
    Vector2 uv{};
};

struct DrawCommand {
    TextureHandle texture; // null: flat colour
    bool clipped = false;
    Rect clip{};
    std::uint32_t indexOffset = 0;
    std::uint32_t indexCount = 0;
};

class DrawList {
public:
    void Clear();

    // Triangles from `indices` into `vertices` (three per triangle).
    void AddTriangles(std::span<const DrawVertex> vertices, std::span<const std::uint32_t> indices,
                      const TextureHandle& texture = nullptr);
    // Two triangles over four corners given in order around the quad.
    void AddQuad(const std::array<DrawVertex, 4>& corners, const TextureHandle& texture = nullptr);
    void AddRect(const Rect& rect, Color color);
    // The part `uv` of the texture stretched over `dest`, tinted by `tint`.
    void AddTexture(const TextureHandle& texture, const Rect& dest, Color tint = Color::White(),
                    const Rect& uv = {0, 0, 1, 1});

    void PushClip(const Rect& rect);
    void PopClip();
    // The current clip, if any.
    bool CurrentClip(Rect& clip) const;

    // Low level, for builders that share vertices between many triangles: AddVertices returns the index of
    // the first vertex added; AddIndices takes indices into the whole list's vertices.
    std::uint32_t AddVertices(std::span<const DrawVertex> vertices);
    void AddIndices(std::span<const std::uint32_t> indices, const TextureHandle& texture);
    // Reserves room, to spare reallocations in lists built every frame.
    void Reserve(std::size_t vertices, std::size_t indices);

    const std::vector<DrawVertex>& Vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& Indices() const { return _indices; }
    const std::vector<DrawCommand>& Commands() const { return _commands; }
    std::size_t TriangleCount() const { return _indices.size() / 3; }
    bool IsEmpty() const { return _indices.empty(); }

private:
    DrawCommand& CommandFor(const TextureHandle& texture);

    std::vector<DrawVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::vector<DrawCommand> _commands;
    std::vector<Rect> _clipStack;
};

} // namespace engine
