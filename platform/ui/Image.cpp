// Images: flat, rounded (nine slices of a generated corner), textured or iconic, with partial fills.
#include "platform/ui/Image.h"

#include "platform/ui/UiIcons.h"
#include "platform/ui/UiPainter.h"
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The fill as convex pieces of local space (none when the whole image shows).
std::vector<UiPainter::Polygon> FillPieces(const Rect& r, FillMethod method, FillOrigin origin,
                                           FillDirection direction, float amount) {
    std::vector<UiPainter::Polygon> pieces;
    if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
        Rect part = r;
        if (method == FillMethod::Horizontal) {
            part.width = r.width * amount;
            if (origin == FillOrigin::Right)
                part.x = r.XMax() - part.width;
        } else {
            part.height = r.height * amount;
            if (origin == FillOrigin::Top)
                part.y = r.YMax() - part.height;
        }
        pieces.push_back(
            {{part.x, part.y}, {part.XMax(), part.y}, {part.XMax(), part.YMax()}, {part.x, part.YMax()}});
        return pieces;
    }
    // Radial: wedges of at most a quarter turn, each a triangle reaching well past the rectangle.
    float start = origin == FillOrigin::Top      ? kPi / 2
                  : origin == FillOrigin::Right  ? 0
                  : origin == FillOrigin::Bottom ? -kPi / 2
                                                 : kPi;
    float sign = direction == FillDirection::Clockwise ? -1.0f : 1.0f;
    float sweep = amount * 2 * kPi;
    Vector2 c = r.Center();
    float reach = 2 * std::sqrt(r.width * r.width + r.height * r.height) + 1;
    const int steps = static_cast<int>(std::ceil(sweep / (kPi / 2) - 1e-4f));
    for (int i = 0; i < steps; ++i) {
        float a0 = start + sign * (kPi / 2) * static_cast<float>(i);
        float a1 = start + sign * std::min(sweep, (kPi / 2) * static_cast<float>(i + 1));
        pieces.push_back({c, c + Vector2{std::cos(a0), std::sin(a0)} * reach,
                          c + Vector2{std::cos(a1), std::sin(a1)} * reach});
    }
    return pieces;
}

// A flat rectangle with rounded corners: nine pieces of a generated corner texture, so the corners keep
// their pixel size however large the rectangle.
void AddRounded(UiPainter& painter, const Rect& r, float radius, Color color) {
    float ppu = painter.PixelsPerUnit();
    int px = static_cast<int>(std::lround(std::min({radius, r.width / 2, r.height / 2}) * ppu));
    if (px < 1 || ppu <= 0) {
        painter.AddQuad(r, color);
        return;
    }
    TextureHandle corners = UiIcons::RoundedCorners(px);
    const float size = static_cast<float>(2 * px + 2);
    const float local = static_cast<float>(px) / ppu;
    const float xs[4] = {r.x, r.x + local, r.XMax() - local, r.XMax()};
    const float ys[4] = {r.y, r.y + local, r.YMax() - local, r.YMax()};
    // Texture columns: the corner's px texels, then the middle sampled between two solid texels.
    const float us[4] = {0, px / size, (px + 2) / size, 1};
    const float um[2] = {(px + 0.5f) / size, (px + 1.5f) / size};
    for (int iy = 0; iy < 3; ++iy)
        for (int ix = 0; ix < 3; ++ix) {
            Rect piece{xs[ix], ys[iy], xs[ix + 1] - xs[ix], ys[iy + 1] - ys[iy]};
            if (piece.IsEmpty())
                continue;
            // The middle piece only ever samples solid white texels: drawn flat, it is the same colour, and
            // the renderer sees it is opaque.
            if (ix == 1 && iy == 1) {
                painter.AddQuad(piece, color);
                continue;
            }
            float u0 = ix == 1 ? um[0] : us[ix], u1 = ix == 1 ? um[1] : us[ix + 1];
            // Rows: texture v runs down while local y runs up, so the bottom row of pieces is the last.
            int ty = 2 - iy;
            float v0 = ty == 1 ? um[0] : us[ty], v1 = ty == 1 ? um[1] : us[ty + 1];
            painter.AddQuad(piece, color, corners, {u0, v0, u1 - u0, v1 - v0});
        }
}

} // namespace

Rect Image::DrawnRect(const Rect& rect) const {
    if (!preserveAspect || sprite.IsEmpty() || rect.IsEmpty())
        return rect;
    float aspect = sprite.Aspect();
    if (rect.width / rect.height > aspect) {
        float w = rect.height * aspect;
        return {rect.x + (rect.width - w) / 2, rect.y, w, rect.height};
    }
    float h = rect.width / aspect;
    return {rect.x, rect.y + (rect.height - h) / 2, rect.width, h};
}

void Image::Draw(UiPainter& painter, const UiDrawState& state) {
    Color c = FinalColor(state);
    if (c.a <= 0 || !state.rect)
        return;
    float amount = fillMethod == FillMethod::None ? 1.0f : mathf::Clamp01(fillAmount);
    if (amount <= 0)
        return;
    Rect r = DrawnRect(state.rect->LocalRect());
    if (r.IsEmpty())
        return;
    if (amount < 1)
        painter.SetClip(FillPieces(r, fillMethod, fillOrigin, fillDirection, amount));

    if (sprite.texture) {
        painter.AddQuad(r, c, sprite.texture, sprite.uv);
    } else if (sprite.icon != UiIcon::None) {
        float px = std::max(r.width, r.height) * painter.PixelsPerUnit();
        painter.AddQuad(r, c, UiIcons::Texture(sprite.icon, static_cast<int>(std::ceil(px))));
    } else if (cornerRadius > 0) {
        AddRounded(painter, r, cornerRadius, c);
    } else {
        painter.AddQuad(r, c);
    }
    painter.ClearClip();
}

} // namespace engine
