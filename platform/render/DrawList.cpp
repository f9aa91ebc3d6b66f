// Appending triangles to a draw list, merging consecutive ones that share a texture and a clip.
#include "platform/render/DrawList.h"

namespace engine {

// Collects triangles in one shared vertex array and one index array, and divides the indices into
// commands, each a run with a single texture and clip. Rectangles and textures become quads, quads
// become triangles, and CommandFor decides whether these extend the last command or start another.
// Whoever calls CommandFor must append its indices and raise indexCount before the next call, or
// the runs no longer match the array.
void DrawList::Clear() {
    _vertices.clear();
    _indices.clear();
    _commands.clear();
    _clipStack.clear();
}

void DrawList::Reserve(std::size_t vertices, std::size_t indices) {
    _vertices.reserve(vertices);
    _indices.reserve(indices);
}

bool DrawList::CurrentClip(Rect& clip) const {
    if (_clipStack.empty())
        return false;
    clip = _clipStack.back();
    return true;
}

void DrawList::PushClip(const Rect& rect) {
    // Each entry is already cut down by those below it, so the top alone is the effective clip and
    // popping restores the previous one.
    _clipStack.push_back(_clipStack.empty() ? rect : Rect::Intersect(_clipStack.back(), rect));
}

void DrawList::PopClip() {
    // A pop without a matching push is ignored.
    if (!_clipStack.empty())
        _clipStack.pop_back();
}

DrawCommand& DrawList::CommandFor(const TextureHandle& texture) {
    Rect clip{};
    bool clipped = CurrentClip(clip);
    if (!_commands.empty()) {
        DrawCommand& last = _commands.back();
        // Only the last command is compared: joining an earlier one would change the drawing
        // order. The rectangles matter only when clipping is on.
        if (last.texture == texture && last.clipped == clipped && (!clipped || last.clip == clip))
            return last;
    }
    DrawCommand& command = _commands.emplace_back();
    command.texture = texture;
    command.clipped = clipped;
    command.clip = clip;
    // Taken before the caller appends, so the run starts at its first new index.
    command.indexOffset = static_cast<std::uint32_t>(_indices.size());
    return command;
}

std::uint32_t DrawList::AddVertices(std::span<const DrawVertex> vertices) {
    auto first = static_cast<std::uint32_t>(_vertices.size());
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    return first;
}

void DrawList::AddIndices(std::span<const std::uint32_t> indices, const TextureHandle& texture) {
    if (indices.empty())
        return;
    // Indices are stored as given, already counted from the start of the list; unlike in
    // AddTriangles, an incomplete last triangle is not dropped.
    DrawCommand& command = CommandFor(texture);
    _indices.insert(_indices.end(), indices.begin(), indices.end());
    command.indexCount += static_cast<std::uint32_t>(indices.size());
}

void DrawList::AddTriangles(std::span<const DrawVertex> vertices, std::span<const std::uint32_t> indices,
                            const TextureHandle& texture) {
    // Returning before CommandFor avoids leaving a command with no indices.
    if (indices.size() < 3)
        return;
    DrawCommand& command = CommandFor(texture);
    auto base = AddVertices(vertices);
    // Drops an incomplete last triangle: 8 indices become 6.
    std::size_t count = indices.size() - indices.size() % 3;
    // The caller counts from its own first vertex; with 4 vertices already stored, its index 2
    // becomes 6.
    for (std::size_t i = 0; i < count; ++i)
        _indices.push_back(base + indices[i]);
    command.indexCount += static_cast<std::uint32_t>(count);
}

void DrawList::AddQuad(const std::array<DrawVertex, 4>& corners, const TextureHandle& texture) {
    // Both triangles share the diagonal from corner 0 to corner 2, hence the need for corners in
    // order around the quad.
    static constexpr std::uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
    AddTriangles(corners, kQuad, texture);
}

void DrawList::AddRect(const Rect& rect, Color color) {
    AddTexture(nullptr, rect, color);
}

void DrawList::AddTexture(const TextureHandle& texture, const Rect& dest, Color tint, const Rect& uv) {
    Rgba8 c = Rgba8::From(tint);
    // Texture rows run downwards, screen points upwards: the top of the image goes to the top of `dest`.
    AddQuad({DrawVertex{{dest.x, dest.y}, c, {uv.x, uv.YMax()}},
             DrawVertex{{dest.XMax(), dest.y}, c, {uv.XMax(), uv.YMax()}},
             DrawVertex{{dest.XMax(), dest.YMax()}, c, {uv.XMax(), uv.y}},
             DrawVertex{{dest.x, dest.YMax()}, c, {uv.x, uv.y}}},
            texture);
}

} // namespace engine
