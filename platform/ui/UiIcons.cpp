// The built-in icons as signed distance shapes, sampled once per pixel with a one-pixel soft edge.
#include "platform/ui/UiIcons.h"

#include "platform/engine/Math.h"
#include "platform/render/FontCache.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

namespace engine {

// [SECTION] Distance shapes (unit square, y up; negative inside)

namespace {

// Turns an icon and a pixel size into an RGBA texture. Shape combines circles, boxes, capsules and
// polygons into one signed distance and colour per point; Rasterize asks it at each pixel centre
// and turns the distance into alpha. UiIcons::Texture rounds the size to a bucket, looks in the
// shared cache and rasterizes only on a miss. RoundedCorners has its own map in that cache and
// measures its box in pixels instead of unit lengths.
struct P {
    float x, y;
};
P Sub(P a, P b) {
    return {a.x - b.x, a.y - b.y};
}
float Dot(P a, P b) {
    return a.x * b.x + a.y * b.y;
}
float Len(P a) {
    return std::sqrt(Dot(a, a));
}

float Circle(P p, P c, float r) {
    return Len(Sub(p, c)) - r;
}
// The absolute value folds the disc's inside onto its outside, leaving a band from r - halfWidth
// to r + halfWidth: 0.40 and 0.08 cover radii 0.32 to 0.48.
float Ring(P p, P c, float r, float halfWidth) {
    return std::fabs(Circle(p, c, r)) - halfWidth;
}
// A capsule: the segment a–b thickened by r.
float Segment(P p, P a, P b, float r) {
    P pa = Sub(p, a), ba = Sub(b, a);
    // The nearest point's position along the segment, held between its ends. The tiny floor avoids
    // 0/0 when a equals b; the capsule is then a plain circle.
    float h = std::clamp(Dot(pa, ba) / std::max(Dot(ba, ba), 1e-9f), 0.0f, 1.0f);
    return Len(Sub(pa, {ba.x * h, ba.y * h})) - r;
}
// `half` reaches the outer edge, rounding included: q is measured from a box shrunk by the radius,
// and the final subtraction grows it back. At the centre of a 0.48 box with radius 0.15, q is
// -0.33 and the result -0.48.
float Box(P p, P c, P half, float radius) {
    P q{std::fabs(p.x - c.x) - half.x + radius, std::fabs(p.y - c.y) - half.y + radius};
    P outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return Len(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
// Keeps the smallest squared distance to an edge and flips the sign at each edge crossed, so
// corners may run in either direction. Neighbouring corners must differ, or Dot(e, e) is zero.
template <std::size_t N>
float Polygon(P p, const std::array<P, N>& v) {
    float d = Dot(Sub(p, v[0]), Sub(p, v[0]));
    float s = 1.0f;
    for (std::size_t i = 0, j = N - 1; i < N; j = i, ++i) {
        P e = Sub(v[j], v[i]), w = Sub(p, v[i]);
        float h = std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
        P b = Sub(w, {e.x * h, e.y * h});
        d = std::min(d, Dot(b, b));
        // Each edge includes its lower end and excludes its upper one, so a corner shared by two
        // edges is not counted twice. Horizontal edges never flip the sign.
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
            s = -s;
    }
    return s * std::sqrt(d);
}
float Union(float a, float b) {
    return std::min(a, b);
}
// Negating b swaps its inside and outside, so the result is negative only inside a and outside b.
float Cut(float a, float b) {
    return std::max(a, -b);
}
// An arc of a ring: the ring limited to `halfAngle` radians either side of the +x axis.
float Arc(P p, P c, float r, float halfWidth, float halfAngle) {
    P d = Sub(p, c);
    float angle = std::fabs(std::atan2(d.y, d.x));
    // Multiplying the excess angle by the distance from the centre turns radians into a length, so
    // the arc's ends can be compared with the ring's edges.
    return std::max(Ring(p, c, r, halfWidth), (angle - halfAngle) * Len(d));
}

struct Sample {
    float distance;
    Color color = Color::White();
};

// The cone ends at x = 0.5, leaving the right half free for the waves of SoundOn or the cross of
// SoundOff.
float Speaker(P p) {
    std::array<P, 6> body{P{0.10f, 0.38f}, P{0.28f, 0.38f}, P{0.50f, 0.17f},
                          P{0.50f, 0.83f}, P{0.28f, 0.62f}, P{0.10f, 0.62f}};
    return Polygon(p, body);
}

// A brilliant seen from the side: a crown of three facets over a pavilion of three, each its own shade, in a
// dark rim so it reads on light and dark plates.
Sample GemFacets(P p, float pixel) {
    const P left{0.06f, 0.60f}, right{0.94f, 0.60f}, tableLeft{0.28f, 0.84f}, tableRight{0.72f, 0.84f};
    const P girdleLeft{0.37f, 0.60f}, girdleRight{0.63f, 0.60f}, tip{0.5f, 0.08f};
    const std::array<P, 5> outline{tableLeft, tableRight, right, tip, left};
    // This distance alone decides the silhouette; the facets below only choose the colour.
    const float d = Polygon(p, outline);
    using Tri = std::array<P, 3>;
    const std::pair<Tri, Color> facets[] = {
        {Tri{left, tableLeft, girdleLeft}, Color::FromRgb(120, 214, 255)},
        {Tri{tableRight, right, girdleRight}, Color::FromRgb(90, 184, 240)},
        {Tri{left, girdleLeft, tip}, Color::FromRgb(46, 140, 222)},
        {Tri{girdleLeft, girdleRight, tip}, Color::FromRgb(80, 176, 246)},
        {Tri{girdleRight, right, tip}, Color::FromRgb(28, 104, 196)},
    };
    // The table (the top facet) unless a triangle holds the point.
    Color color = Color::FromRgb(196, 244, 255);
    // The lowest signed distance wins: a facet holding the point is negative there while the
    // others are not. On a tie the earlier facet stays.
    float best = Polygon(p, std::array<P, 4>{tableLeft, tableRight, girdleRight, girdleLeft});
    for (const auto& [corners, shade] : facets)
        if (const float inside = Polygon(p, corners); inside < best) {
            best = inside;
            color = shade;
        }
    // 0 in the dark band, 1 further in, with the change centred 0.04 inside the edge. At size 100
    // a pixel is 0.01, so d = -0.035 gives 0, -0.04 gives 0.5 and -0.045 gives 1.
    const float rim = mathf::Clamp01(0.5f - (d + 0.04f) / pixel);
    return {d, Color::Lerp(Color::FromRgb(14, 64, 140), color, rim)};
}

// `pixel` is one pixel in unit lengths, for the soft edges between colours inside an icon.
Sample Shape(UiIcon icon, P p, float pixel) {
    switch (icon) {
    case UiIcon::None:
        // `pixel` is at most 1, so a distance of 1 lies at least a whole pixel outside and alpha
        // is 0 at every size.
        return {1};
    case UiIcon::Circle:
        return {Circle(p, {0.5f, 0.5f}, 0.48f)};
    case UiIcon::Ring:
        return {Ring(p, {0.5f, 0.5f}, 0.40f, 0.08f)};
    case UiIcon::RoundedRect:
        return {Box(p, {0.5f, 0.5f}, {0.48f, 0.48f}, 0.15f)};
    case UiIcon::Star: {
        std::array<P, 10> v{};
        // Ten corners, 36 degrees apart from straight up, alternate between the outer radius (even
        // i) and the inner one (odd i).
        for (int i = 0; i < 10; ++i) {
            float a = kPi / 2 + static_cast<float>(i) * kPi / 5;
            float r = i % 2 == 0 ? 0.49f : 0.2f;
            v[static_cast<std::size_t>(i)] = {0.5f + r * std::cos(a), 0.53f + r * std::sin(a)};
        }
        return {Polygon(p, v)};
    }
    case UiIcon::Check:
        // Both strokes share the point (0.40, 0.27), so their round ends merge into a smooth
        // elbow.
        return {Union(Segment(p, {0.16f, 0.52f}, {0.40f, 0.27f}, 0.085f),
                      Segment(p, {0.40f, 0.27f}, {0.85f, 0.75f}, 0.085f))};
    case UiIcon::Cross:
        return {Union(Segment(p, {0.2f, 0.2f}, {0.8f, 0.8f}, 0.085f),
                      Segment(p, {0.2f, 0.8f}, {0.8f, 0.2f}, 0.085f))};
    case UiIcon::Arrow: {
        std::array<P, 3> head{P{0.50f, 0.84f}, P{0.94f, 0.5f}, P{0.50f, 0.16f}};
        // The shaft runs past the head's base at x = 0.5, which hides its round end inside the
        // head.
        return {Union(Segment(p, {0.1f, 0.5f}, {0.6f, 0.5f}, 0.09f), Polygon(p, head))};
    }
    case UiIcon::Hand: {
        // The index finger points up; the other fingers curl in on the right, the thumb on the left.
        float d = Segment(p, {0.40f, 0.52f}, {0.40f, 0.875f}, 0.1f);
        d = Union(d, Box(p, {0.56f, 0.30f}, {0.25f, 0.25f}, 0.13f));
        d = Union(d, Segment(p, {0.57f, 0.46f}, {0.57f, 0.56f}, 0.085f));
        d = Union(d, Segment(p, {0.69f, 0.44f}, {0.69f, 0.52f}, 0.075f));
        d = Union(d, Segment(p, {0.79f, 0.40f}, {0.79f, 0.46f}, 0.06f));
        d = Union(d, Segment(p, {0.34f, 0.28f}, {0.21f, 0.42f}, 0.085f));
        // A dark outline keeps the white hand readable over any background.
        const float outline = 0.035f;
        // The outline is taken from the inside of the shape, so the hand's silhouette does not
        // grow.
        float inside = mathf::Clamp01(0.5f - (d + outline) / pixel);
        return {d, Color::Lerp(Color::FromRgb(40, 40, 48), Color::White(), inside)};
    }
    case UiIcon::Coin: {
        float d = Circle(p, {0.5f, 0.5f}, 0.48f);
        // The face is 0.10 smaller in radius than the coin, which leaves the darker rim. Rasterize
        // stamps the dollar sign afterwards.
        float face = Circle(p, {0.5f, 0.5f}, 0.38f);
        Color rim = Color::FromRgb(222, 150, 20);
        Color inner = Color::FromRgb(255, 204, 64);
        return {d, Color::Lerp(rim, inner, mathf::Clamp01(0.5f - face / pixel))};
    }
    case UiIcon::Key: {
        // The hole is cut before the shaft joins, so it cannot bite into it. The shaft's round end
        // starts at x = 0.38, just past the hole's edge at 0.365.
        float d = Cut(Circle(p, {0.28f, 0.5f}, 0.2f), Circle(p, {0.28f, 0.5f}, 0.085f));
        d = Union(d, Segment(p, {0.44f, 0.5f}, {0.9f, 0.5f}, 0.06f));
        d = Union(d, Box(p, {0.80f, 0.40f}, {0.035f, 0.09f}, 0.01f));
        d = Union(d, Box(p, {0.68f, 0.42f}, {0.035f, 0.07f}, 0.01f));
        return {d};
    }
    case UiIcon::Lock: {
        float body = Box(p, {0.5f, 0.33f}, {0.32f, 0.25f}, 0.06f);
        // 0.56 - p.y is positive below y = 0.56, so the max keeps only the ring above that height.
        // The body's top is at 0.58, so the two overlap without a gap.
        float shackle = std::max(Ring(p, {0.5f, 0.62f}, 0.2f, 0.06f), 0.56f - p.y);
        float hole = Union(Circle(p, {0.5f, 0.37f}, 0.065f), Box(p, {0.5f, 0.27f}, {0.028f, 0.08f}, 0.01f));
        return {Union(Cut(body, hole), shackle)};
    }
    case UiIcon::Gear: {
        P d = Sub(p, {0.5f, 0.5f});
        float angle = std::atan2(d.y, d.x);
        // The cosine peaks eight times per turn, giving eight teeth. The gain and clamp flatten
        // the wave, so the radius rests at 0.46 on a tooth and 0.30 in a gap, with short slopes
        // between.
        float teeth = std::clamp(2.5f * std::cos(8 * angle), -1.0f, 1.0f);
        float outer = Len(d) - (0.38f + 0.08f * teeth);
        return {Cut(outer, Circle(p, {0.5f, 0.5f}, 0.14f))};
    }
    case UiIcon::SoundOn:
        return {Union(Speaker(p), Union(Arc(p, {0.5f, 0.5f}, 0.18f, 0.045f, 0.8f),
                                        Arc(p, {0.5f, 0.5f}, 0.34f, 0.045f, 0.8f)))};
    case UiIcon::SoundOff:
        return {Union(Speaker(p), Union(Segment(p, {0.64f, 0.36f}, {0.88f, 0.64f}, 0.045f),
                                        Segment(p, {0.64f, 0.64f}, {0.88f, 0.36f}, 0.045f)))};
    case UiIcon::Gem:
        return GemFacets(p, pixel);
    case UiIcon::Video: {
        std::array<P, 3> play{P{0.40f, 0.69f}, P{0.70f, 0.5f}, P{0.40f, 0.31f}};
        // The play triangle is a hole: what lies behind the icon shows through it.
        return {Cut(Box(p, {0.5f, 0.5f}, {0.46f, 0.34f}, 0.1f), Polygon(p, play))};
    }
    case UiIcon::Crown: {
        std::array<P, 7> points{P{0.14f, 0.30f}, P{0.10f, 0.70f}, P{0.32f, 0.50f}, P{0.5f, 0.80f},
                                P{0.68f, 0.50f}, P{0.90f, 0.70f}, P{0.86f, 0.30f}};
        float d = Union(Polygon(p, points), Box(p, {0.5f, 0.22f}, {0.37f, 0.07f}, 0.03f));
        d = Union(d, Union(Circle(p, {0.10f, 0.72f}, 0.06f), Circle(p, {0.90f, 0.72f}, 0.06f)));
        return {Union(d, Circle(p, {0.5f, 0.83f}, 0.065f))};
    }
    case UiIcon::House: {
        std::array<P, 5> outline{P{0.14f, 0.08f}, P{0.86f, 0.08f}, P{0.86f, 0.52f}, P{0.5f, 0.88f},
                                 P{0.14f, 0.52f}};
        float d = Union(Polygon(p, outline), Box(p, {0.7f, 0.74f}, {0.06f, 0.12f}, 0.01f));
        // The door starts at y = 0.05, below the house's base at 0.08, so it is open at the bottom
        // and its lower rounded corners fall outside the house.
        return {Cut(d, Box(p, {0.5f, 0.2f}, {0.1f, 0.15f}, 0.03f))};
    }
    case UiIcon::Vibration: {
        // The absolute value turns the solid box into an outline reaching 0.035 to either side of
        // its edge.
        float phone = std::fabs(Box(p, {0.5f, 0.5f}, {0.17f, 0.31f}, 0.06f)) - 0.035f;
        // A segment of zero length, which draws a dot of radius 0.03.
        float d = Union(phone, Segment(p, {0.5f, 0.27f}, {0.5f, 0.27f}, 0.03f));
        for (float side : {-1.0f, 1.0f}) {
            d = Union(d, Segment(p, {0.5f + side * 0.28f, 0.36f}, {0.5f + side * 0.28f, 0.64f}, 0.035f));
            d = Union(d, Segment(p, {0.5f + side * 0.40f, 0.43f}, {0.5f + side * 0.40f, 0.57f}, 0.035f));
        }
        return {d};
    }
    case UiIcon::Banknote: {
        float note = Box(p, {0.5f, 0.5f}, {0.46f, 0.27f}, 0.05f);
        float window = Ring(p, {0.5f, 0.5f}, 0.13f, 0.035f);
        float corners = Union(Circle(p, {0.17f, 0.66f}, 0.045f), Circle(p, {0.83f, 0.34f}, 0.045f));
        return {Cut(note, Union(window, corners))};
    }
    case UiIcon::Floor: {
        std::array<P, 4> floor{P{0.04f, 0.14f}, P{0.96f, 0.14f}, P{0.78f, 0.80f}, P{0.22f, 0.80f}};
        float grout = Union(Segment(p, {0.09f, 0.36f}, {0.91f, 0.36f}, 0.025f),
                            Segment(p, {0.15f, 0.58f}, {0.85f, 0.58f}, 0.025f));
        // These seams lean inwards towards the top to follow the narrowing floor; with the two
        // level seams they divide it into three by three tiles.
        grout = Union(grout, Union(Segment(p, {0.35f, 0.14f}, {0.41f, 0.80f}, 0.025f),
                                   Segment(p, {0.65f, 0.14f}, {0.59f, 0.80f}, 0.025f)));
        return {Cut(Polygon(p, floor), grout)};
    }
    case UiIcon::Drawer: {
        // The post spans y 0.60 to 0.72, overlapping the display's bottom at 0.70 and the body's
        // top at 0.62, so the three join.
        float display =
            Union(Box(p, {0.5f, 0.80f}, {0.22f, 0.10f}, 0.03f), Box(p, {0.5f, 0.66f}, {0.05f, 0.06f}, 0));
        float body = Box(p, {0.5f, 0.42f}, {0.40f, 0.20f}, 0.05f);
        float keys = Union(Box(p, {0.32f, 0.48f}, {0.07f, 0.05f}, 0.01f),
                           Box(p, {0.5f, 0.48f}, {0.07f, 0.05f}, 0.01f));
        keys = Union(keys, Box(p, {0.68f, 0.48f}, {0.07f, 0.05f}, 0.01f));
        float drawer = Box(p, {0.5f, 0.14f}, {0.44f, 0.07f}, 0.03f);
        float handle = Box(p, {0.5f, 0.14f}, {0.10f, 0.022f}, 0.01f);
        return {Union(Union(display, Cut(body, keys)), Cut(drawer, handle))};
    }
    }
    // An icon value without a case draws nothing, as None does.
    return {1};
}

void Put(std::vector<std::uint8_t>& rgba, std::size_t i, Color c, float alpha) {
    rgba[i] = static_cast<std::uint8_t>(mathf::Clamp01(c.r) * 255 + 0.5f);
    rgba[i + 1] = static_cast<std::uint8_t>(mathf::Clamp01(c.g) * 255 + 0.5f);
    rgba[i + 2] = static_cast<std::uint8_t>(mathf::Clamp01(c.b) * 255 + 0.5f);
    rgba[i + 3] = static_cast<std::uint8_t>(mathf::Clamp01(alpha * c.a) * 255 + 0.5f);
}

// The coin carries a dollar sign from the bold font, pressed into its face.
void StampDollar(std::vector<std::uint8_t>& rgba, int size) {
    // The glyph is asked for at 58% of the icon: 58 for size 100. The floor of 4 takes effect at
    // sizes of 6 and below.
    RasterizedText glyph = FontCache::Render("$", FontStyle::Bold, std::max(4, size * 58 / 100));
    if (!glyph)
        return;
    const auto& pixels = glyph.texture->Pixels();
    const Color ink = Color::FromRgb(170, 105, 10);
    // Negative when the glyph is larger than the icon; the bounds test in the loop then drops the
    // overhang.
    int ox = (size - glyph.width) / 2, oy = (size - glyph.height) / 2;
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x) {
            int tx = ox + x, ty = oy + y;
            if (tx < 0 || ty < 0 || tx >= size || ty >= size)
                continue;
            // Only the glyph's alpha is read, as the strength of the ink; its own colour is
            // ignored.
            float a = pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(glyph.width) +
                              static_cast<std::size_t>(x)) *
                                 4 +
                             3] /
                      255.0f;
            std::size_t i = (static_cast<std::size_t>(ty) * static_cast<std::size_t>(size) +
                             static_cast<std::size_t>(tx)) *
                            4;
            // The three colour bytes are blended and alpha is left alone, so the coin's outline
            // stays as drawn.
            for (int k = 0; k < 3; ++k) {
                float base = rgba[i + static_cast<std::size_t>(k)] / 255.0f;
                float inkValue = k == 0 ? ink.r : (k == 1 ? ink.g : ink.b);
                rgba[i + static_cast<std::size_t>(k)] =
                    static_cast<std::uint8_t>(mathf::Lerp(base, inkValue, a) * 255 + 0.5f);
            }
        }
}

// [SECTION] Cache

struct IconCache {
    // Keyed by icon and bucket size, not by the size requested.
    std::map<std::pair<UiIcon, int>, TextureHandle> icons;
    std::map<int, TextureHandle> corners;
};

IconCache& Cache() {
    static IconCache cache;
    return cache;
}

// Limits the icon map only; the corner map is not counted against it.
constexpr std::size_t kMaxCachedIcons = 160;

} // namespace

// Climbs from the minimum by about 12%, rounded up: 8, 9, 11, 13, 15 and so on, so a request for
// 12 gets 13. Requests below the minimum get the minimum.
int UiIcons::BucketSize(int pixelSize) {
    int size = kMinPixelSize;
    while (size < pixelSize && size < kMaxPixelSize)
        size = std::max(size + 1, static_cast<int>(std::ceil(static_cast<float>(size) * 1.12f)));
    // The last step may jump past the maximum.
    return std::min(size, kMaxPixelSize);
}

void UiIcons::Rasterize(UiIcon icon, int size, std::vector<std::uint8_t>& rgba) {
    // Zero or negative sizes become one pixel, so the buffer is never empty and the division below
    // is valid.
    size = std::max(size, 1);
    // Replaces whatever the buffer held; pixels the icon does not touch stay transparent black.
    rgba.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 0);
    const float pixel = 1.0f / static_cast<float>(size);
    for (int row = 0; row < size; ++row)
        for (int col = 0; col < size; ++col) {
            // Samples the pixel's centre and flips y, because rows run down while shapes have y
            // up: at size 8, row 0 samples y = 0.9375.
            P p{(static_cast<float>(col) + 0.5f) * pixel, 1.0f - (static_cast<float>(row) + 0.5f) * pixel};
            Sample s = Shape(icon, p, pixel);
            // A centre on the edge gets 0.5; half a pixel inside gives 1 and half a pixel outside
            // gives 0.
            float alpha = mathf::Clamp01(0.5f - s.distance / pixel);
            if (alpha > 0)
                Put(rgba,
                    (static_cast<std::size_t>(row) * static_cast<std::size_t>(size) +
                     static_cast<std::size_t>(col)) *
                        4,
                    s.color, alpha);
        }
    // Must follow the loop, since the stamp blends with the finished coin colours.
    if (icon == UiIcon::Coin)
        StampDollar(rgba, size);
}

TextureHandle UiIcons::Texture(UiIcon icon, int pixelSize) {
    if (icon == UiIcon::None)
        return nullptr;
    int size = BucketSize(pixelSize);
    IconCache& cache = Cache();
    auto key = std::make_pair(icon, size);
    if (auto found = cache.icons.find(key); found != cache.icons.end())
        return found->second;
    // Checked on a miss just before the insert, so the map never holds more than the limit.
    if (cache.icons.size() >= kMaxCachedIcons)
        cache.icons.clear(); // textures in use live on through their handles
    std::vector<std::uint8_t> rgba;
    Rasterize(icon, size, rgba);
    TextureHandle texture = Texture::Create(size, size, rgba);
    cache.icons[key] = texture;
    return texture;
}

TextureHandle UiIcons::RoundedCorners(int radiusPixels) {
    int r = std::clamp(radiusPixels, 1, kMaxPixelSize / 2);
    IconCache& cache = Cache();
    if (auto found = cache.corners.find(r); found != cache.corners.end())
        return found->second;
    // Two corners of r pixels plus two pixels between them for the nine-slice centre: r = 4 gives
    // a side of 10.
    const int size = 2 * r + 2;
    // Every pixel starts white and only alpha changes below, so the cut corners stay white under
    // their transparency.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 255);
    const float half = static_cast<float>(size) / 2;
    for (int row = 0; row < size; ++row)
        for (int col = 0; col < size; ++col) {
            P p{static_cast<float>(col) + 0.5f, static_cast<float>(row) + 0.5f};
            // Lengths are already in pixels, so the distance needs no division. Pixels along the
            // straight sides have d = -0.5 and stay fully opaque.
            float d = Box(p, {half, half}, {half, half}, static_cast<float>(r));
            rgba[(static_cast<std::size_t>(row) * static_cast<std::size_t>(size) +
                  static_cast<std::size_t>(col)) *
                     4 +
                 3] = static_cast<std::uint8_t>(mathf::Clamp01(0.5f - d) * 255 + 0.5f);
        }
    TextureHandle texture = Texture::Create(size, size, rgba);
    cache.corners[r] = texture;
    return texture;
}

void UiIcons::Clear() {
    Cache().icons.clear();
    Cache().corners.clear();
}

std::size_t UiIcons::CachedCount() {
    return Cache().icons.size() + Cache().corners.size();
}

} // namespace engine
