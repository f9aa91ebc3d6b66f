// Painting the thief news pictures: soft-edged shapes (discs, rounded boxes, thick strokes) blended into a
// small RGBA canvas, made once and shared, painted when first shown.
#include "game/scenes/TheftNewsPictures.h"

#include "platform/engine/Math.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

using engine::Color;

namespace {

// Paints three fixed 480 by 300 pictures in software and hands each out as a sprite. Each picture
// function has a paint routine that fills a Painter from back to front, since a later shape covers
// an earlier one, and ends with Finish, which turns the float colours into bytes. Disc, Box and
// Stroke only supply a distance to their outline; Fill does the clipping and the soft edge, and
// Blend the mixing. The sprite sits in a function-local static, so it is created at the first call
// and shared by later ones.
constexpr int kWidth = 480;
constexpr int kHeight = 300;

Color Hex(const char* hex) {
    return Color::FromHex(hex);
}

// A canvas of straight colours; (0, 0) is the top-left pixel, y grows downward.
class Painter {
public:
    Painter() : _pixels(static_cast<std::size_t>(kWidth * kHeight), Color{0, 0, 0, 1}) {}

    // A vertical gradient over rows y0 to y1.
    void Gradient(float y0, float y1, Color top, Color bottom) {
        for (int y = std::max(0, static_cast<int>(y0)); y < std::min(kHeight, static_cast<int>(y1)); ++y) {
            // For rows 0 to 230, row 115 gives 115 / 230 = 0.5, halfway between the colours. The
            // result overwrites the pixels instead of blending, so gradients belong before shapes.
            const float t = (static_cast<float>(y) - y0) / std::max(1.0f, y1 - y0);
            for (int x = 0; x < kWidth; ++x)
                At(x, y) = Color::Lerp(top, bottom, t);
        }
    }
    void Disc(float cx, float cy, float r, Color c) {
        Fill(cx - r, cy - r, cx + r, cy + r, c,
             [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; });
    }
    // A glow: a disc whose alpha falls off from the centre.
    void Glow(float cx, float cy, float r, Color c) {
        for (int y = std::max(0, static_cast<int>(cy - r)); y < std::min(kHeight, static_cast<int>(cy + r));
             ++y)
            for (int x = std::max(0, static_cast<int>(cx - r));
                 x < std::min(kWidth, static_cast<int>(cx + r)); ++x) {
                const float d =
                    std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
                // The loops walk a square, so its corners lie outside the circle. There 1 - d / r
                // is negative and its square positive, which would tint the corners without this
                // test. Inside, half the radius gives a quarter of the alpha.
                if (d < r)
                    Blend(x, y, c, c.a * (1 - d / r) * (1 - d / r));
            }
    }
    void Box(float x0, float y0, float x1, float y1, float radius, Color c) {
        const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        // The corner radius is taken off the half sizes, leaving an inner box that the radius is
        // added back around. The road dash from (10, 276) to (60, 284) with radius 4 gives hx = 21
        // and hy = 0; the middle of its right edge has qx = 4 and a distance of 4 - 4 = 0.
        const float hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
        Fill(x0, y0, x1, y1, c, [=](float x, float y) {
            const float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
            return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
                   radius;
        });
    }
    // A stroke with round ends from (ax, ay) to (bx, by).
    void Stroke(float ax, float ay, float bx, float by, float width, Color c) {
        const float r = width / 2;
        Fill(std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r, c,
             [=](float x, float y) {
                 const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
                 const float len2 = dx * dx + dy * dy;
                 // Finds the nearest point of the segment as a fraction of its length; clamping to
                 // 0..1 is what rounds the ends. From (160, 120) to (210, 120) the point (220,
                 // 120) gives 1.2, cut to 1, and so is measured from the end. Equal end points
                 // leave a dot.
                 const float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
                 return std::hypot(px - dx * t, py - dy * t) - r;
             });
    }

    std::vector<std::uint8_t> Finish() const {
        std::vector<std::uint8_t> rgba(_pixels.size() * 4);
        for (std::size_t i = 0; i < _pixels.size(); ++i) {
            const Color& c = _pixels[i];
            rgba[i * 4 + 0] = ToByte(c.r);
            rgba[i * 4 + 1] = ToByte(c.g);
            rgba[i * 4 + 2] = ToByte(c.b);
            rgba[i * 4 + 3] = 255;
        }
        return rgba;
    }

private:
    static std::uint8_t ToByte(float v) {
        // Clamping comes before the cast, because converting a float outside the byte's range is
        // undefined. Adding 0.5 rounds to the nearest: 0.5 becomes 128.
        return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
    Color& At(int x, int y) { return _pixels[static_cast<std::size_t>(y * kWidth + x)]; }
    void Blend(int x, int y, Color c, float alpha) {
        Color& p = At(x, y);
        // The alpha argument alone decides the mix; c.a is ignored here, so callers multiply it in
        // themselves.
        p = Color::Lerp(p, Color{c.r, c.g, c.b, 1}, std::clamp(alpha, 0.0f, 1.0f));
    }
    // Covers the pixels of the box whose signed distance is below 0, with a one-pixel soft edge.
    template <class Distance>
    void Fill(float x0, float y0, float x1, float y1, Color c, Distance distance) {
        for (int y = std::max(0, static_cast<int>(y0) - 1); y < std::min(kHeight, static_cast<int>(y1) + 2);
             ++y)
            for (int x = std::max(0, static_cast<int>(x0) - 1);
                 x < std::min(kWidth, static_cast<int>(x1) + 2); ++x) {
                const float d = distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                // Coverage runs from 0 at half a pixel outside to 1 at half a pixel inside, with
                // 0.5 on the outline itself.
                if (d < 0.5f)
                    Blend(x, y, c, c.a * std::min(1.0f, 0.5f - d));
            }
    }

    std::vector<Color> _pixels;
};

// A picture painted when it is first shown (the news panel is hidden until a thief comes).
engine::Sprite Painted(std::vector<std::uint8_t> (*paint)()) {
    // The painter is a plain function pointer, so the lambdas passed in can't capture anything. It
    // has to return 480 * 300 * 4 = 576000 bytes, as Finish does.
    return engine::Sprite::FromTexture(engine::Texture::CreatePainted(kWidth, kHeight, paint));
}

const Color kSkin = Hex("#E8B894");
const Color kThiefCloth = Hex("#2B2B33");
const Color kMask = Hex("#14161C");
const Color kInk = Hex("#1B1F2A");

// The thief's head: face, beanie with its brim, the mask with eyes.
void ThiefHead(Painter& p, float cx, float cy, float r, bool worried) {
    // All measures scale with r, and the order matters: the beanie and the mask cover parts of the
    // face disc. For r = 50 at y = 142 the brim ends at 136 and the mask starts at 138, leaving a
    // thin strip of skin.
    p.Disc(cx, cy, r, kSkin);
    p.Box(cx - r * 1.02f, cy - r * 1.05f, cx + r * 1.02f, cy - r * 0.2f, r * 0.75f, kThiefCloth);
    p.Box(cx - r * 1.08f, cy - r * 0.38f, cx + r * 1.08f, cy - r * 0.12f, r * 0.12f, Hex("#3A3F47"));
    p.Box(cx - r * 0.98f, cy - r * 0.08f, cx + r * 0.98f, cy + r * 0.3f, r * 0.15f, kMask);
    for (float side : {-1.0f, 1.0f}) {
        p.Disc(cx + side * r * 0.38f, cy + r * 0.11f, r * 0.14f, Color::White());
        p.Disc(cx + side * r * 0.38f, cy + r * 0.13f, r * 0.07f, kInk);
    }
    if (worried)
        p.Stroke(cx - r * 0.25f, cy + r * 0.62f, cx + r * 0.25f, cy + r * 0.55f, r * 0.1f, Hex("#8E3B46"));
    else
        p.Stroke(cx - r * 0.28f, cy + r * 0.52f, cx + r * 0.28f, cy + r * 0.6f, r * 0.1f, Hex("#8E3B46"));
}

} // namespace

namespace theft_news {

engine::Sprite CaughtPicture() {
    static const engine::Sprite sprite = Painted([] {
        Painter p;
        p.Gradient(0, 230, Hex("#CFC6B8"), Hex("#B9AE9D"));
        p.Gradient(230, kHeight, Hex("#8C8273"), Hex("#766C5F"));
        // Bricks in the cell's back wall.
        for (int row = 0; row < 7; ++row)
            for (int col = -1; col < 8; ++col) {
                // Odd rows shift by half a brick; starting at column -1 fills the gap this leaves
                // at the left edge, with a brick from x = -32 to 32.
                const float x = static_cast<float>(col) * 70 + (row % 2 ? 35.0f : 0.0f);
                const float y = static_cast<float>(row) * 32 + 6;
                p.Box(x + 3, y, x + 67, y + 28, 4, Hex("#C3B8A7"));
            }
        // The thief, hands on the bars.
        p.Box(172, 196, 308, kHeight + 40, 46, kThiefCloth);
        for (int stripe = 0; stripe < 4; ++stripe)
            p.Box(176, 214 + stripe * 22.0f, 304, 224 + stripe * 22.0f, 4, Hex("#4A4F5A"));
        ThiefHead(p, 240, 142, 50, true);
        // 150 and 330 are the centres of the third and sixth bars. A hand is 34 wide and a bar 15,
        // so the bars painted later leave skin showing on both sides.
        p.Disc(150, 196, 17, kSkin);
        p.Disc(330, 196, 17, kSkin);
        // The bars in front.
        for (int bar = 0; bar < 8; ++bar) {
            const float x = 30 + static_cast<float>(bar) * 60;
            p.Stroke(x, -10, x, kHeight + 10, 15, Hex("#4B515C"));
            p.Stroke(x - 3, -10, x - 3, kHeight + 10, 3, Hex("#8A919D"));
        }
        p.Box(0, 40, kWidth, 56, 6, Hex("#4B515C"));
        p.Box(0, 252, kWidth, 268, 6, Hex("#4B515C"));
        return p.Finish();
    });
    return sprite;
}

engine::Sprite StalledPicture() {
    static const engine::Sprite sprite = Painted([] {
        Painter p;
        p.Gradient(0, 200, Hex("#27325A"), Hex("#6F7FA8"));
        p.Gradient(200, kHeight, Hex("#4A4F57"), Hex("#363A41"));
        for (int dash = 0; dash < 6; ++dash)
            p.Box(dash * 90.0f + 10, 276, dash * 90.0f + 60, 284, 4, Hex("#E8E2D0"));
        // The shop's lit window behind.
        p.Box(300, 70, 470, 200, 6, Hex("#F2D48A"));
        p.Box(312, 82, 458, 200, 4, Hex("#FFE7A8"));
        // The police car, its lights glowing.
        p.Glow(205, 96, 120, Hex("#FF3B3B").WithAlpha(0.55f));
        // Both glows come before the bodywork, which hides their lower parts. Between x = 155 and
        // 325 they overlap and the blue mixes over the red.
        p.Glow(275, 96, 120, Hex("#3B7BFF").WithAlpha(0.55f));
        for (int line = 0; line < 3; ++line)
            p.Stroke(12, 170 + line * 24.0f, 70, 170 + line * 24.0f, 6, Hex("#FFFFFF").WithAlpha(0.6f));
        p.Box(90, 165, 400, 248, 26, Hex("#F4F6FA"));
        p.Box(90, 196, 400, 216, 4, Hex("#2F5DA8"));
        p.Box(150, 114, 338, 172, 22, Hex("#F4F6FA"));
        p.Box(164, 124, 238, 166, 10, Hex("#9FC6EC"));
        p.Box(250, 124, 324, 166, 10, Hex("#9FC6EC"));
        p.Box(196, 98, 238, 116, 7, Hex("#FF3B3B"));
        p.Box(246, 98, 288, 116, 7, Hex("#3B7BFF"));
        p.Box(92, 178, 112, 194, 6, Hex("#FFE27A"));
        for (float x : {160.0f, 330.0f}) {
            p.Disc(x, 248, 28, kInk);
            p.Disc(x, 248, 12, Hex("#9AA1AD"));
        }
        return p.Finish();
    });
    return sprite;
}

engine::Sprite RobbedPicture() {
    static const engine::Sprite sprite = Painted([] {
        Painter p;
        p.Gradient(0, 230, Hex("#F6E7C4"), Hex("#EAD3A4"));
        p.Gradient(230, kHeight, Hex("#B8A27E"), Hex("#A08A67"));
        // The shop's door, left open.
        p.Box(26, 40, 150, 236, 8, Hex("#8C5A3C"));
        p.Box(38, 52, 138, 236, 6, Hex("#BFE3F2"));
        p.Disc(128, 150, 6, Hex("#F2C14E"));
        // Speed lines behind the running thief.
        for (int line = 0; line < 4; ++line)
            p.Stroke(160, 120 + line * 30.0f, 210 - line * 8.0f, 120 + line * 30.0f, 7, Hex("#FFFFFF"));
        // Legs mid-stride, body leaning forward, one arm swinging.
        p.Stroke(262, 200, 222, 262, 26, Hex("#3A3F47"));
        p.Stroke(270, 200, 318, 250, 26, Hex("#3A3F47"));
        p.Box(200, 252, 236, 272, 9, kInk);
        p.Box(310, 240, 346, 260, 9, kInk);
        p.Stroke(250, 132, 272, 200, 62, kThiefCloth);
        p.Stroke(244, 150, 212, 190, 18, kThiefCloth);
        p.Disc(208, 194, 11, kSkin);
        ThiefHead(p, 262, 92, 36, false);
        // The bag of money over the shoulder, notes flying out.
        p.Stroke(276, 140, 318, 96, 16, kThiefCloth);
        // The bag hides the arm's end, which lies about 45 from the bag's centre against a radius
        // of 58.
        p.Disc(350, 128, 58, Hex("#C8A165"));
        p.Box(330, 62, 370, 82, 8, Hex("#A9824C"));
        p.Disc(350, 134, 24, Hex("#F2C14E"));
        p.Disc(350, 134, 16, Hex("#E0A92E"));
        p.Box(392, 52, 436, 72, 4, Hex("#6DBE7A"));
        p.Box(410, 90, 454, 110, 4, Hex("#6DBE7A"));
        p.Box(398, 150, 442, 170, 4, Hex("#6DBE7A"));
        return p.Finish();
    });
    return sprite;
}

} // namespace theft_news
