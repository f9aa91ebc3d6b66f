// The categories' pictures: a few soft-edged shapes each, on a 0–1 square with y pointing down.
#include "game/ui/CategoryPictures.h"

#include "platform/engine/Math.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

namespace {

using engine::Color;

// A point, or a pair of half sizes, in units where the picture's side is 1.
struct P {
    float x, y;
};

enum class Kind { Circle, Box, Ring, Capsule };

// One shape: a circle (a = centre, r), a rounded box (a = centre, b = half size, r = corner), a ring
// (a = centre, r, b.x = half width) or a capsule (a to b, r).
struct Shape {
    Kind kind;
    P a;
    P b;
    float r;
    Color color;
};

float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// Gives the signed distance from p to the shape's edge: negative inside, 0 on the edge, positive
// outside. Rasterize turns it into coverage, so each kind must answer in the same picture units. A
// circle of radius 0.4 gives -0.4 at its centre and 0.1 at a point 0.5 away.
float Distance(const Shape& s, P p) {
    switch (s.kind) {
    case Kind::Circle:
        return Length(p.x - s.a.x, p.y - s.a.y) - s.r;
    case Kind::Ring:
        // Measures from the middle line of the band, less half its width. With radius 0.4 and half
        // width 0.02, a point 0.41 from the centre gives 0.01 - 0.02 = -0.01, so it is inside.
        return std::fabs(Length(p.x - s.a.x, p.y - s.a.y) - s.r) - s.b.x;
    case Kind::Box: {
        // Both are measured from an inner box, smaller by the corner radius on each side. With
        // half width 0.2 and corner 0.08, a point 0.15 across from the centre gives 0.15 - 0.2 +
        // 0.08 = 0.03.
        const float qx = std::fabs(p.x - s.a.x) - s.b.x + s.r, qy = std::fabs(p.y - s.a.y) - s.b.y + s.r;
        // Outside the inner box the first term is the distance to it, which rounds the corners;
        // inside, the second term is the negative distance to its nearest side. Taking off r moves
        // the edge back out to the full size.
        return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - s.r;
    }
    case Kind::Capsule: {
        const float px = p.x - s.a.x, py = p.y - s.a.y, bx = s.b.x - s.a.x, by = s.b.y - s.a.y;
        // The place of the nearest point along a to b, clamped so that the ends come out round.
        // The floor under the squared length avoids a division by zero when a and b coincide and
        // the capsule is just a circle.
        const float h = std::clamp((px * bx + py * by) / std::max(bx * bx + by * by, 1e-9f), 0.0f, 1.0f);
        return Length(px - bx * h, py - by * h) - s.r;
    }
    }
    // Far enough outside that nothing would be drawn.
    return 1;
}

Shape Circle(P c, float r, Color color) {
    return {Kind::Circle, c, {}, r, color};
}
Shape Box(P c, P half, float corner, Color color) {
    return {Kind::Box, c, half, corner, color};
}
// The half width travels in b.x; b.y has no use for a ring.
Shape Ring(P c, float r, float halfWidth, Color color) {
    return {Kind::Ring, c, {halfWidth, 0}, r, color};
}
Shape Capsule(P a, P b, float r, Color color) {
    return {Kind::Capsule, a, b, r, color};
}

Color Hex(const char* text) {
    return Color::FromHex(text);
}

// Lists the shapes from back to front. Rasterize lays each one over those before it, so reordering
// them changes the picture.
std::vector<Shape> Shapes(ItemCategory category) {
    switch (category) {
    case ItemCategory::toys: // a beach ball
        // The ring comes after the white stripe and covers its corners: they lie about 0.41 from
        // the centre, past the disc's 0.4 but within the ring's band of 0.38 to 0.42.
        return {Circle({0.5f, 0.5f}, 0.4f, Hex("#FF5C8A")),
                Box({0.5f, 0.5f}, {0.4f, 0.09f}, 0, Hex("#FFFFFF")),
                Capsule({0.5f, 0.1f}, {0.5f, 0.9f}, 0.07f, Hex("#3D8BFF")),
                Ring({0.5f, 0.5f}, 0.4f, 0.02f, Hex("#26324A")), Circle({0.5f, 0.5f}, 0.07f, Hex("#F7B500"))};
    case ItemCategory::spirits: // a bottle
        return {Box({0.5f, 0.62f}, {0.2f, 0.3f}, 0.08f, Hex("#3DBE6B")),
                Box({0.5f, 0.26f}, {0.07f, 0.14f}, 0.03f, Hex("#3DBE6B")),
                Box({0.5f, 0.12f}, {0.08f, 0.05f}, 0.02f, Hex("#26324A")),
                Box({0.5f, 0.64f}, {0.16f, 0.1f}, 0.02f, Hex("#FFF8EE"))};
    case ItemCategory::instruments: // a guitar
        return {Capsule({0.56f, 0.1f}, {0.52f, 0.52f}, 0.045f, Hex("#8A5A2B")),
                Circle({0.44f, 0.6f}, 0.17f, Hex("#FF8A3D")), Circle({0.4f, 0.76f}, 0.21f, Hex("#FF8A3D")),
                Circle({0.42f, 0.68f}, 0.06f, Hex("#26324A")),
                Box({0.565f, 0.09f}, {0.06f, 0.05f}, 0.02f, Hex("#26324A"))};
    case ItemCategory::shoes: // a trainer
        return {Box({0.36f, 0.46f}, {0.17f, 0.18f}, 0.1f, Hex("#3D8BFF")),
                Box({0.5f, 0.62f}, {0.38f, 0.13f}, 0.12f, Hex("#3D8BFF")),
                Box({0.5f, 0.76f}, {0.4f, 0.05f}, 0.04f, Hex("#FFFFFF")),
                Capsule({0.42f, 0.5f}, {0.56f, 0.5f}, 0.025f, Hex("#FFFFFF"))};
    case ItemCategory::perfumes: // a perfume flask
        return {Box({0.5f, 0.64f}, {0.27f, 0.24f}, 0.1f, Hex("#FF9EC0")),
                Box({0.5f, 0.33f}, {0.06f, 0.08f}, 0.02f, Hex("#F7B500")),
                Circle({0.5f, 0.2f}, 0.09f, Hex("#F7B500")), Circle({0.42f, 0.58f}, 0.07f, Hex("#FFFFFF"))};
    case ItemCategory::bags: // a handbag
        // Only the top of the ring shows, as the handle: the body painted over it begins at y =
        // 0.65 - 0.24 = 0.41.
        return {Ring({0.5f, 0.38f}, 0.18f, 0.035f, Hex("#8A5A2B")),
                Box({0.5f, 0.65f}, {0.34f, 0.24f}, 0.08f, Hex("#B25CFF")),
                Box({0.5f, 0.52f}, {0.34f, 0.04f}, 0, Hex("#8A3DCC")),
                Circle({0.5f, 0.58f}, 0.04f, Hex("#F7B500"))};
    case ItemCategory::electronics: // a phone
        return {Box({0.5f, 0.5f}, {0.22f, 0.4f}, 0.07f, Hex("#26324A")),
                Box({0.5f, 0.47f}, {0.18f, 0.31f}, 0.02f, Hex("#3D8BFF")),
                Circle({0.5f, 0.84f}, 0.03f, Hex("#B8BCC6"))};
    case ItemCategory::homeappliances: // a washing machine
        return {Box({0.5f, 0.52f}, {0.32f, 0.38f}, 0.06f, Hex("#E8ECF2")),
                Box({0.5f, 0.2f}, {0.32f, 0.06f}, 0.04f, Hex("#B8BCC6")),
                Ring({0.5f, 0.58f}, 0.19f, 0.04f, Hex("#26324A")),
                Circle({0.5f, 0.58f}, 0.15f, Hex("#6FB7FF")), Circle({0.7f, 0.2f}, 0.03f, Hex("#FF5C8A"))};
    case ItemCategory::plants: // a pot plant
        return {Capsule({0.5f, 0.62f}, {0.5f, 0.3f}, 0.025f, Hex("#2E8B4F")),
                Circle({0.36f, 0.36f}, 0.13f, Hex("#3DBE6B")),
                Circle({0.64f, 0.34f}, 0.13f, Hex("#3DBE6B")),
                Circle({0.5f, 0.22f}, 0.13f, Hex("#5FD98A")),
                Box({0.5f, 0.76f}, {0.22f, 0.15f}, 0.05f, Hex("#FF8A3D")),
                Box({0.5f, 0.62f}, {0.26f, 0.04f}, 0.03f, Hex("#E0702A"))};
    }
    // A category without a drawing of its own gets a plain grey disc.
    return {Circle({0.5f, 0.5f}, 0.4f, Hex("#B8BCC6"))};
}

// Built on first use, so it does not depend on the order in which static objects are set up.
std::map<std::pair<int, bool>, engine::TextureHandle>& Cache() {
    static std::map<std::pair<int, bool>, engine::TextureHandle> cache;
    return cache;
}

engine::Sprite Cached(ItemCategory category, bool silhouette) {
    // The lookup inserts an empty handle for a new key, and the reference lets the texture made
    // below land straight in the cache.
    auto& texture = Cache()[{static_cast<int>(category), silhouette}];
    // Drawn when first shown: a headless run never draws them.
    if (!texture)
        texture = engine::Texture::CreatePainted(
            CategoryPictures::PixelSize, CategoryPictures::PixelSize, [category, silhouette] {
                std::vector<std::uint8_t> rgba;
                CategoryPictures::Rasterize(category, silhouette, CategoryPictures::PixelSize, rgba);
                return rgba;
            });
    return engine::Sprite::FromTexture(texture);
}

} // namespace

// Works out each pixel by itself, blending the shapes over it and then writing straight, not
// premultiplied, alpha. Whatever the buffer held before is discarded. The size must be positive,
// as it is cast to an unsigned count and divided by.
void CategoryPictures::Rasterize(ItemCategory category, bool silhouette, int size,
                                 std::vector<std::uint8_t>& rgba) {
    const std::vector<Shape> shapes = Shapes(category);
    const Color grey = Hex("#C9CDD6");
    rgba.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 0);
    const float pixel = 1.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples the middle of the pixel: at size 256, column 0 is taken at 0.5 / 256.
            const P p{(static_cast<float>(x) + 0.5f) * pixel, (static_cast<float>(y) + 0.5f) * pixel};
            float r = 0, g = 0, b = 0, a = 0;
            for (const Shape& shape : shapes) {
                // Dividing by the pixel's size gives the distance in pixels, so an edge fades over
                // one pixel: coverage is 1 from half a pixel inside, 0.5 on the edge and 0 from
                // half a pixel outside.
                const float coverage = std::clamp(0.5f - Distance(shape, p) / pixel, 0.0f, 1.0f);
                if (coverage <= 0)
                    continue;
                const Color c = silhouette ? grey : shape.color;
                // Over: the shape on top of what is drawn so far (premultiplied sums).
                r = c.r * coverage + r * (1 - coverage);
                g = c.g * coverage + g * (1 - coverage);
                b = c.b * coverage + b * (1 - coverage);
                // Two shapes that each half cover a pixel give 0.5 + 0.5 × 0.5 = 0.75, so alpha
                // cannot pass 1.
                a = coverage + a * (1 - coverage);
            }
            const std::size_t i =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) *
                4;
            auto byte = [](float v) {
                // The added half rounds to the nearest value: 0.5 gives 127.5 + 0.5 = 128.
                return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
            };
            // The sums are weighted by coverage, so dividing by alpha brings back the plain
            // colour. A pixel no shape touched has alpha 0 and takes 0 instead of a division by
            // zero.
            rgba[i] = byte(a > 0 ? r / a : 0);
            rgba[i + 1] = byte(a > 0 ? g / a : 0);
            rgba[i + 2] = byte(a > 0 ? b / a : 0);
            rgba[i + 3] = byte(a);
        }
}

engine::Sprite CategoryPictures::Picture(ItemCategory category) {
    return Cached(category, false);
}

engine::Sprite CategoryPictures::Silhouette(ItemCategory category) {
    return Cached(category, true);
}
