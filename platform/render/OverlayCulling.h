// OverlayCulling: the parts of the overlay that an opaque rectangle drawn after them paints over entirely,
// so that the renderer need not draw them (a strip behind a banner that covers it, a panel under a
// full-screen one).
//
// A rectangle hides when it is a flat-coloured quad (no texture) whose four corners have full alpha: two
// triangles over the corners of an axis-aligned rectangle, split along a diagonal. Such a quad replaces
// every pixel it covers, so a flat triangle drawn before it (in an earlier command, or earlier in its own),
// or a whole textured command, whose pixels all lie inside it is never seen. "Its pixels" are those of its
// vertices' box within the play area and within its clip as the renderer's scissor has it; the hiding quad
// counts only within its own. Plain CPU work, testable without a GPU.
//
//     OverlayCulling culling;
//     culling.Find(overlay, width, height);
//     const OverlayCulling::Range& range = culling.Ranges()[i];   // what to draw of command i
#pragma once

#include "platform/render/DrawList.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class OverlayCulling {
public:
    // What to draw of a command: `count` indices from `offset`, in the overlay's own indices or (`ownIndices`
    // false) in this culling's Indices().
    struct Range {
        bool ownIndices = true;
        std::uint32_t offset = 0, count = 0;
    };

    // Looks at `overlay` as drawn over a play area of `width` × `height` pixels.
    void Find(const DrawList& overlay, int width, int height);

    // One per command of the overlay, in order; a count of 0: nothing of it shows.
    const std::vector<Range>& Ranges() const { return _ranges; }
    // The indices of the commands that are drawn only in part.
    const std::vector<std::uint32_t>& Indices() const { return _indices; }

private:
    struct Box {
        float x0, y0, x1, y1;
        bool Inside(const Box& o) const { return o.x0 <= x0 && o.y0 <= y0 && x1 <= o.x1 && y1 <= o.y1; }
        bool IsEmpty() const { return x1 <= x0 || y1 <= y0; }
    };
    // A hiding quad: the command and the index of its first triangle's first index there.
    struct Cover {
        std::size_t command;
        std::uint32_t at;
        Box box;
    };
    // Whether a cover drawn after index `at` of command `command` contains `box`.
    bool Covered(std::size_t command, std::uint32_t at, const Box& box) const;

    std::vector<Range> _ranges;
    std::vector<std::uint32_t> _indices;
    std::vector<Cover> _covers;
    std::vector<Box> _limits;
};

} // namespace engine
