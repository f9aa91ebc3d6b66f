// Finding the overlay's opaque quads and what they paint over.
#include "platform/render/OverlayCulling.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// After every index of a command: only later commands' quads count.
constexpr std::uint32_t kAfterAll = std::numeric_limits<std::uint32_t>::max();
} // namespace

// Scans the covers for one drawn later whose box holds this one on all four sides. Callers pass a
// box already cut to its command's limit, since only pixels that can be painted matter. An empty
// box counts as not covered, so a command with no pixels inside its limit keeps its range.
bool OverlayCulling::Covered(std::size_t command, std::uint32_t at, const Box& box) const {
    if (box.IsEmpty())
        return false;
    for (const Cover& cover : _covers)
        if ((cover.command > command || (cover.command == command && cover.at > at)) && box.Inside(cover.box))
            return true;
    return false;
}

void OverlayCulling::Find(const DrawList& overlay, int width, int height) {
    const std::vector<DrawCommand>& commands = overlay.Commands();
    const std::vector<DrawVertex>& vertices = overlay.Vertices();
    const std::vector<std::uint32_t>& indices = overlay.Indices();
    // Results of an earlier call end here; clearing keeps the vectors' capacity for the next fill.
    _ranges.clear();
    _indices.clear();
    _covers.clear();
    _limits.clear();
    const Box view{0, 0, static_cast<float>(width), static_cast<float>(height)};
    auto intersect = [](const Box& a, const Box& b) {
        return Box{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
    };
    // The box starts inside out, so the first vertex sets all four sides. With no indices it stays
    // that way and counts as empty.
    auto boxOf = [&](const std::uint32_t* first, std::uint32_t count) {
        Box box{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
        for (std::uint32_t i = 0; i < count; ++i) {
            const Vector2 p = vertices[first[i]].position;
            box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x),
                   std::max(box.y1, p.y)};
        }
        return box;
    };
    auto same = [](Vector2 u, Vector2 v) { return u.x == v.x && u.y == v.y; };

    for (const DrawCommand& command : commands) {
        // Where the command can paint: the play area, within its clip as the scissor has it (whole pixels,
        // rounded outwards).
        Box limit = view;
        // A clip from x = 10.4 with a width of 20.2 ends at 30.6, so it gives 10 to 31.
        if (command.clipped)
            limit = intersect(limit, {std::floor(command.clip.x), std::floor(command.clip.y),
                                      std::ceil(command.clip.x + command.clip.width),
                                      std::ceil(command.clip.y + command.clip.height)});
        const std::size_t c = _limits.size();
        // Stored before textured commands are skipped, so that the second loop can look up a limit
        // by command index.
        _limits.push_back(limit);
        if (command.texture)
            continue;
        // Looks at two triangles but steps by one, so a quad is found even after an odd number of
        // triangles.
        for (std::uint32_t t = 0; t + 6 <= command.indexCount; t += 3) {
            const std::uint32_t* a = &indices[command.indexOffset + t];
            const DrawVertex* v[6];
            bool opaque = true;
            for (int k = 0; k < 6; ++k) {
                v[k] = &vertices[a[k]];
                opaque = opaque && v[k]->color.a == 255;
            }
            if (!opaque)
                continue;
            // Two corners in both triangles (the diagonal), one in each alone.
            Vector2 both[3], first{}, second{};
            // Two identical triangles share three corners, hence the room in `both`; the count
            // check below rejects them.
            int shared = 0, onlyFirst = 0, onlySecond = 0;
            for (int i = 0; i < 3; ++i) {
                const Vector2 u = v[i]->position, w = v[3 + i]->position;
                if (same(u, v[3]->position) || same(u, v[4]->position) || same(u, v[5]->position))
                    both[shared++] = u;
                else
                    first = u, ++onlyFirst;
                if (!same(w, v[0]->position) && !same(w, v[1]->position) && !same(w, v[2]->position))
                    second = w, ++onlySecond;
            }
            if (shared != 2 || onlyFirst != 1 || onlySecond != 1)
                continue;
            // Triangles (0,0) (10,0) (10,4) and (0,0) (10,4) (0,4) share p = (0,0) and q = (10,4).
            // The lone corners (10,0) and (0,4) are then {q.x, p.y} and {p.x, q.y}, so the pair
            // fills the rectangle. Comparison is exact: corners that differ slightly make no
            // cover.
            const Vector2 p = both[0], q = both[1];
            const bool diagonal = p.x != q.x && p.y != q.y;
            const bool corners = (same(first, {p.x, q.y}) && same(second, {q.x, p.y})) ||
                                 (same(first, {q.x, p.y}) && same(second, {p.x, q.y}));
            if (diagonal && corners)
                _covers.push_back({c, t,
                                   intersect({std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x),
                                              std::max(p.y, q.y)},
                                             limit)});
        }
    }

    // Needs the finished list of covers, because a cover hides what comes before it.
    for (std::size_t c = 0; c < commands.size(); ++c) {
        const DrawCommand& command = commands[c];
        const std::uint32_t* first = indices.data() + command.indexOffset;
        // Starts as the whole command in the overlay's own indices. Flat commands take the
        // whole-command test too, which spares them the test per triangle when a later command
        // hides everything.
        Range range{true, command.indexOffset, command.indexCount};
        // A textured command is hidden as a whole or drawn as a whole.
        if (Covered(c, kAfterAll, intersect(boxOf(first, command.indexCount), _limits[c]))) {
            range.count = 0;
        } else if (!command.texture) {
            // Flat: each triangle on its own, the commands with hidden ones drawn from a list of their own.
            const auto start = static_cast<std::uint32_t>(_indices.size());
            bool partial = false;
            for (std::uint32_t t = 0; t + 3 <= command.indexCount; t += 3) {
                // Passing t keeps a quad from hiding itself: one starting at index 6 has triangles
                // at 6 and 9, neither before 6, while those at 0 and 3 can be hidden by it.
                if (Covered(c, t, intersect(boxOf(first + t, 3), _limits[c])))
                    partial = true;
                else
                    _indices.insert(_indices.end(), first + t, first + t + 3);
            }
            // If every triangle was hidden, nothing was appended and the count is 0. If none was,
            // the copies are taken back and the command keeps its own indices.
            if (partial)
                range = {false, start, static_cast<std::uint32_t>(_indices.size()) - start};
            else
                _indices.resize(start);
        }
        _ranges.push_back(range);
    }
}

} // namespace engine
