// Banknotes and coins: sizes, colours, faces painted at run time, and the pieces built from them.
//
// [SECTION] Looks of each value
// [SECTION] Painting faces
// [SECTION] Meshes and pieces
#include "game/scenes/MoneyPrefab.h"

#include "game/money/Denominations.h"
#include "platform/engine/World.h"
#include "platform/render/BoxCollider.h"
#include "platform/render/FontCache.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

using engine::Color;
using engine::Decimal;
using engine::Vector3;

namespace {

// [SECTION] Looks of each value

constexpr float kBanknoteWidth = 0.156f;
constexpr float kBanknoteDepth = 0.066f;
constexpr float kBanknoteThickness = 0.0012f;
constexpr float kBanknoteCorner = 0.003f;
// Touch targets reach this far beyond a piece, and this high above and below it.
constexpr float kBanknoteTouchMargin = 0.01f;
constexpr float kCoinTouchScale = 1.6f;
// Coins keep their real sizes relative to each other but are drawn this much larger than life, so that
// even the smallest reads and takes a finger on a phone's screen.
constexpr float kCoinDiameterScale = 3.5f;
constexpr float kCoinThicknessScale = 1.6f;
constexpr float kTouchHeight = 0.012f;

struct Look {
    const char* value;
    const char* words; // printed on banknotes
    Color color;       // the note's colour, or the coin's metal
    float diameter;    // coins
    float thickness;   // coins
};

// Coins after their real sizes; each banknote value in its own bright colour.
const std::array<Look, Denominations::Count> kLooks{{
    {"0.01", "", Color::FromHex("#C8733A"), 0.0191f, 0.0015f},
    {"0.05", "", Color::FromHex("#BFC6CF"), 0.0212f, 0.0020f},
    {"0.1", "", Color::FromHex("#DCE1E8"), 0.0179f, 0.0014f},
    {"0.25", "", Color::FromHex("#C9CFD8"), 0.0243f, 0.0018f},
    {"0.5", "", Color::FromHex("#EBB93A"), 0.0306f, 0.0022f},
    {"1", "ONE DOLLAR", Color::FromHex("#4FAF5B"), 0, 0},
    {"5", "FIVE DOLLARS", Color::FromHex("#3F8FE0"), 0, 0},
    {"10", "TEN DOLLARS", Color::FromHex("#F08A2C"), 0, 0},
    {"20", "TWENTY DOLLARS", Color::FromHex("#9561D6"), 0, 0},
    {"50", "FIFTY DOLLARS", Color::FromHex("#E2474B"), 0, 0},
}};

const Look& LookOf(const Decimal& value) {
    const int index = std::max(0, Denominations::IndexOf(value));
    return kLooks[static_cast<std::size_t>(index)];
}

Color Mix(Color a, Color b, float t) {
    Color c = Color::Lerp(a, b, t);
    c.a = 1;
    return c;
}

Color Darker(Color c, float amount) {
    return Mix(c, Color::Black(), amount);
}

Color Lighter(Color c, float amount) {
    return Mix(c, Color::White(), amount);
}

// [SECTION] Painting faces

// |sin(angle)| where it is below `limit` (< 0.5), else something at least `limit`: the sine's distance from
// zero is that of the angle from the nearest multiple of π, so most of a face needs no sine at all.
float NearZeroSine(float angle, float limit) {
    constexpr float kPi = 3.14159265358979f;
    const float fromZero = std::fabs(angle - kPi * std::nearbyint(angle / kPi));
    // sin(t) > limit once t passes limit·1.1 (for limit < 0.5).
    return fromZero > limit * 1.1f ? limit : std::sin(fromZero);
}

// An RGBA picture painted on the CPU, then handed to the renderer as a texture.
class Canvas {
public:
    Canvas(int width, int height)
        : _width(width), _height(height), _pixels(std::size_t(width * height) * 4, 0) {}

    int Width() const { return _width; }
    int Height() const { return _height; }

    // Blends `color` over the pixel with its alpha times `coverage`.
    void Blend(int x, int y, Color color, float coverage = 1) {
        if (x < 0 || y < 0 || x >= _width || y >= _height)
            return;
        const float a = engine::mathf::Clamp01(color.a * coverage);
        std::uint8_t* p = &_pixels[(std::size_t(y) * std::size_t(_width) + std::size_t(x)) * 4];
        // The mixes are never negative, so adding a half and truncating rounds them (std::lround is a call
        // a channel, and a note face has some 600,000 of these).
        auto mix = [a](std::uint8_t under, float over) {
            return static_cast<std::uint8_t>(under * (1 - a) + engine::mathf::Clamp01(over) * 255 * a + 0.5f);
        };
        p[0] = mix(p[0], color.r);
        p[1] = mix(p[1], color.g);
        p[2] = mix(p[2], color.b);
        p[3] = static_cast<std::uint8_t>(p[3] * (1 - a) + 255 * a + 0.5f);
    }

    template <class Shade>
    void Paint(Shade shade) {
        for (int y = 0; y < _height; ++y)
            for (int x = 0; x < _width; ++x)
                shade(x, y);
    }

    void FillRect(int x0, int y0, int x1, int y1, Color color) {
        for (int y = std::max(0, y0); y < std::min(_height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(_width, x1); ++x)
                Blend(x, y, color);
    }

    // A band `width` pixels wide just inside the rectangle.
    void FrameRect(int x0, int y0, int x1, int y1, int width, Color color) {
        FillRect(x0, y0, x1, y0 + width, color);
        FillRect(x0, y1 - width, x1, y1, color);
        FillRect(x0, y0 + width, x0 + width, y1 - width, color);
        FillRect(x1 - width, y0 + width, x1, y1 - width, color);
    }

    // An ellipse, or a ring of it when `ring` > 0; edges are smoothed over one pixel.
    void Ellipse(float cx, float cy, float rx, float ry, Color color, float ring = 0) {
        const int x0 = static_cast<int>(cx - rx - 2), x1 = static_cast<int>(cx + rx + 2);
        const int y0 = static_cast<int>(cy - ry - 2), y1 = static_cast<int>(cy + ry + 2);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f - cx) / rx;
                const float dy = (static_cast<float>(y) + 0.5f - cy) / ry;
                // Distance from the edge in pixels, roughly.
                const float edge = (1 - std::sqrt(dx * dx + dy * dy)) * std::min(rx, ry);
                float coverage = engine::mathf::Clamp01(edge + 0.5f);
                if (ring > 0)
                    coverage = std::min(coverage, engine::mathf::Clamp01(ring - edge + 0.5f));
                if (coverage > 0)
                    Blend(x, y, color, coverage);
            }
    }

    // Text centred on (cx, cy), tinted `color`.
    void Text(std::string_view text, engine::FontStyle style, int pixelSize, float cx, float cy,
              Color color) {
        const engine::RasterizedText glyphs = engine::FontCache::Render(text, style, pixelSize);
        if (!glyphs)
            return;
        const std::vector<std::uint8_t>& source = glyphs.texture->Pixels();
        const int left = static_cast<int>(std::lround(cx - glyphs.width * 0.5f));
        const int top = static_cast<int>(std::lround(cy - glyphs.height * 0.5f));
        for (int y = 0; y < glyphs.height; ++y)
            for (int x = 0; x < glyphs.width; ++x) {
                const std::uint8_t alpha =
                    source[(std::size_t(y) * std::size_t(glyphs.width) + std::size_t(x)) * 4 + 3];
                if (alpha)
                    Blend(left + x, top + y, color, alpha / 255.0f);
            }
    }

    std::vector<std::uint8_t> TakePixels() { return std::move(_pixels); }

private:
    int _width;
    int _height;
    std::vector<std::uint8_t> _pixels;
};

// How a money skin paints a note of a given colour: the ground under the print, the print's lines and ink,
// the frame and the medallion, and what covers the ground.
enum class Ground { Waves, Foil, Stripes };

struct NotePaint {
    Color ground, line, ink, frame, medallion;
    Ground pattern = Ground::Waves;
};

// A colour's brown-toned grey, as old photographs have it.
Color Sepia(Color c, float lift) {
    const float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return Lighter(Mix(Color::FromHex("#3B2A1A"), Color::FromHex("#F3E2C0"), l), lift);
}

NotePaint PaintOf(Color color, int skin) {
    switch (skin) {
    case 1: { // pastel: soft, chalky colours with a grey-blue print
        const Color soft = Lighter(color, 0.45f);
        return {Lighter(color, 0.8f), soft.WithAlpha(0.5f), Darker(soft, 0.42f), soft, Lighter(color, 0.9f)};
    }
    case 2: { // gold foil: a gold sheet with a sheen, the value's colour kept on the frame and the ink
        const Color gold = Color::FromHex("#E2B33C");
        return {gold,
                Darker(gold, 0.25f).WithAlpha(0.45f),
                Darker(Mix(color, gold, 0.35f), 0.5f),
                Mix(color, gold, 0.45f),
                Lighter(gold, 0.55f),
                Ground::Foil};
    }
    case 3: { // neon night: glowing lines on a night-blue note
        const Color neon = Lighter(color, 0.25f);
        return {Color::FromHex("#141726"), neon.WithAlpha(0.55f), Lighter(color, 0.55f), neon,
                Color::FromHex("#22263A")};
    }
    case 4: // sepia: an old print in browns
        return {Sepia(color, 0.55f), Sepia(color, 0).WithAlpha(0.35f), Darker(Sepia(color, 0), 0.5f),
                Sepia(color, 0), Sepia(color, 0.8f)};
    case 5: // candy stripes: white and the value's colour in diagonal bands
        return {Color::White(), color.WithAlpha(0.25f), Darker(color, 0.45f),
                color,          Lighter(color, 0.85f),  Ground::Stripes};
    default: // the notes' own look
        return {Lighter(color, 0.62f), color.WithAlpha(0.35f), Darker(color, 0.45f), color,
                Lighter(color, 0.85f)};
    }
}

// Landscape, 3.5 pixels per millimetre: a pale ground in the note's colour with fine wavy lines, a frame,
// a medallion carrying the value, the value in every corner and the value in words. The skin changes the
// colours and what covers the ground.
constexpr int kNoteFaceWidth = 546, kNoteFaceHeight = 231, kCoinFaceSize = 128;

std::vector<std::uint8_t> PaintBanknote(const Decimal& value, const Look& look, int skin) {
    Canvas canvas(kNoteFaceWidth, kNoteFaceHeight);
    const int w = canvas.Width(), h = canvas.Height();
    const NotePaint paint = PaintOf(look.color, skin);
    const Color ground = paint.ground;
    const Color ink = paint.ink;
    const Color line = paint.line;
    const Color stripe = Lighter(look.color, 0.35f);
    // Two families of waves crossing, like the fine print that makes notes hard to copy: a line where
    // sin(fx·0.11 + 5·sin(fy·0.045)) or sin(fy·0.16 + 4·sin(fx·0.035)) comes near zero. The inner waves
    // depend on one coordinate each and are worked out once a row or column.
    std::vector<float> columnWave(static_cast<std::size_t>(w));
    for (int x = 0; x < w; ++x)
        columnWave[static_cast<std::size_t>(x)] = 4.0f * std::sin(static_cast<float>(x) * 0.035f);
    float rowWave = 0;
    canvas.Paint([&](int x, int y) {
        const float fx = static_cast<float>(x), fy = static_cast<float>(y);
        switch (paint.pattern) {
        case Ground::Waves:
            canvas.Blend(x, y, ground);
            break;
        case Ground::Foil: {
            // A broad diagonal sheen over the sheet.
            const float sheen = 0.5f + 0.5f * std::sin((fx + fy * 1.4f) * 0.012f);
            canvas.Blend(x, y, Mix(Darker(ground, 0.12f), Lighter(ground, 0.45f), sheen * sheen));
            break;
        }
        case Ground::Stripes: {
            const float band = (fx + fy) / 34.0f;
            canvas.Blend(x, y, (band - std::floor(band)) < 0.5f ? ground : stripe);
            break;
        }
        }
        if (x == 0)
            rowWave = 5.0f * std::sin(fy * 0.045f);
        const float a = NearZeroSine(fx * 0.11f + rowWave, 0.16f);
        const float b = NearZeroSine(fy * 0.16f + columnWave[static_cast<std::size_t>(x)], 0.12f);
        if (a < 0.16f)
            canvas.Blend(x, y, line, 1 - a / 0.16f);
        if (b < 0.12f)
            canvas.Blend(x, y, line.WithAlpha(line.a * 0.63f), 1 - b / 0.12f);
    });
    canvas.FrameRect(0, 0, w, h, 12, paint.frame);
    canvas.FrameRect(18, 18, w - 18, h - 18, 3, ink.WithAlpha(0.8f));

    const std::string number = value.ToString("0");
    // The medallion, and the rosettes on either side.
    const float cx = w * 0.5f, cy = h * 0.5f;
    canvas.Ellipse(cx, cy, 70, 84, paint.medallion);
    canvas.Ellipse(cx, cy, 70, 84, paint.frame, 6);
    canvas.Ellipse(cx, cy, 60, 74, ink.WithAlpha(0.5f), 1.5f);
    canvas.Text(number, engine::FontStyle::Bold, number.size() > 1 ? 92 : 118, cx, cy - 4, ink);
    for (float side : {0.2f, 0.8f}) {
        const float rx = w * side;
        for (int ring = 0; ring < 5; ++ring)
            canvas.Ellipse(rx, cy, 46.0f - ring * 8.0f, 46.0f - ring * 8.0f, paint.frame.WithAlpha(0.75f),
                           2.0f);
    }
    canvas.Text("$", engine::FontStyle::Bold, 40, w * 0.8f, cy, ink);
    canvas.Text("EXACT CHANGE", engine::FontStyle::Bold, 20, cx, 34, ink);
    canvas.Text(look.words, engine::FontStyle::Bold, 22, cx, h - 36.0f, ink);
    for (float x : {54.0f, w - 54.0f})
        for (float y : {46.0f, h - 46.0f})
            canvas.Text(number, engine::FontStyle::Bold, 40, x, y, ink);
    return canvas.TakePixels();
}

// A struck coin: the metal shaded from a highlight at the top left, a raised rim, and the value in cents.
std::vector<std::uint8_t> PaintCoin(const Decimal& value, const Look& look) {
    Canvas canvas(kCoinFaceSize, kCoinFaceSize);
    const float c = kCoinFaceSize / 2, r = kCoinFaceSize / 2;
    const Color rim = Darker(look.color, 0.28f);
    canvas.Paint([&](int x, int y) {
        const float dx = (static_cast<float>(x) + 0.5f - c) / r, dy = (static_cast<float>(y) + 0.5f - c) / r;
        const float light = engine::mathf::Clamp01(0.5f - 0.45f * (dx + dy) * 0.7f);
        canvas.Blend(x, y, Mix(Darker(look.color, 0.12f), Lighter(look.color, 0.45f), light));
    });
    canvas.Ellipse(c, c, 62, 62, rim, 7);
    canvas.Ellipse(c, c, 50, 50, rim.WithAlpha(0.6f), 1.5f);
    const std::string cents = (value * 100).ToString("0") + "\xC2\xA2"; // the cent sign
    canvas.Text(cents, engine::FontStyle::Bold, cents.size() > 4 ? 40 : 46, c, c, Darker(look.color, 0.5f));
    return canvas.TakePixels();
}

// [SECTION] Meshes and pieces

// A shape whose rim takes the texture's edge colour instead of a smear of the whole face.
engine::MeshHandle WithPlainRim(const engine::Mesh& shape, Vector3 scale, engine::Vector2 rimUv) {
    std::vector<engine::MeshVertex> vertices = shape.vertices;
    for (engine::MeshVertex& vertex : vertices) {
        vertex.position = Vector3::Scale(vertex.position, scale);
        if (std::fabs(vertex.normal.y) < 0.5f)
            vertex.uv = rimUv;
    }
    return engine::Mesh::Create(std::move(vertices), shape.indices);
}

engine::MeshHandle PieceMesh(const Decimal& value) {
    static std::map<int, engine::MeshHandle> meshes;
    const int index = std::max(0, Denominations::IndexOf(value));
    if (auto found = meshes.find(index); found != meshes.end())
        return found->second;
    const Vector3 size = MoneyPieceSize(value);
    engine::MeshHandle mesh =
        Denominations::IsBanknote(value)
            ? WithPlainRim(*engine::Mesh::RoundedSlab({kBanknoteWidth, kBanknoteThickness, kBanknoteDepth},
                                                      kBanknoteCorner),
                           Vector3::One(), {0.01f, 0.5f})
            : WithPlainRim(*engine::Mesh::Cylinder(28), size, {0.5f, 0.015f});
    return meshes.emplace(index, mesh).first->second;
}

} // namespace

Vector3 MoneyPieceSize(const Decimal& value) {
    if (Denominations::IsBanknote(value))
        return {kBanknoteWidth, kBanknoteThickness, kBanknoteDepth};
    const Look& look = LookOf(value);
    const float diameter = look.diameter * kCoinDiameterScale;
    return {diameter, look.thickness * kCoinThicknessScale, diameter};
}

engine::TextureHandle MoneyFaceTexture(const Decimal& value, int skin) {
    static std::map<std::pair<int, int>, engine::TextureHandle> faces;
    const int index = std::max(0, Denominations::IndexOf(value));
    const Decimal denomination = Denominations::At(index);
    // Coins have no skins.
    const int paintedSkin =
        Denominations::IsBanknote(denomination) ? std::clamp(skin, 0, MoneySkinCount - 1) : 0;
    const std::pair key{index, paintedSkin};
    if (auto found = faces.find(key); found != faces.end())
        return found->second;
    // Painted when first drawn: a skin's five faces are made when it is put on, and most are not on
    // screen until money changes hands.
    const Look& look = LookOf(value);
    engine::TextureHandle face =
        Denominations::IsBanknote(denomination)
            ? engine::Texture::CreatePainted(kNoteFaceWidth, kNoteFaceHeight,
                                             [denomination, &look, paintedSkin] {
                                                 return PaintBanknote(denomination, look, paintedSkin);
                                             })
            : engine::Texture::CreatePainted(kCoinFaceSize, kCoinFaceSize,
                                             [denomination, &look] { return PaintCoin(denomination, look); });
    return faces.emplace(key, face).first->second;
}

engine::Color MoneyColor(const Decimal& value) {
    return LookOf(value).color;
}

engine::Material MoneyPieceMaterial(const Decimal& value) {
    return engine::Material::Textured(MoneyFaceTexture(value));
}

BanknoteMaterials MoneySkin(int skin) {
    BanknoteMaterials materials;
    auto face = [skin](int value) {
        return engine::Material::Textured(MoneyFaceTexture(Decimal(value), skin));
    };
    materials.Dollar1 = face(1);
    materials.Dollar5 = face(5);
    materials.Dollar10 = face(10);
    materials.Dollar20 = face(20);
    materials.Dollar50 = face(50);
    return materials;
}

BanknoteMaterials StandardMoneySkin() {
    return MoneySkin(0);
}

engine::SceneObject& BuildMoneyPiece(const Decimal& value, engine::Transform& parent) {
    engine::SceneObject& piece = engine::CreateObject("Money " + Denominations::Text(value), &parent);
    piece.SetTag("Money");
    piece.AddComponent<engine::MeshRenderer>(PieceMesh(value), MoneyPieceMaterial(value));
    auto& collider = piece.AddComponent<engine::BoxCollider>();
    const Vector3 size = MoneyPieceSize(value);
    collider.size = Denominations::IsBanknote(value)
                        ? Vector3{size.x + kBanknoteTouchMargin, kTouchHeight, size.z + kBanknoteTouchMargin}
                        : Vector3{size.x * kCoinTouchScale, kTouchHeight, size.z * kCoinTouchScale};
    return piece;
}

void UseMoneyPrefab(MoneySpawner& spawner) {
    spawner.moneyFactory = [](const Decimal& value, engine::Transform& parent) -> engine::SceneObject& {
        return BuildMoneyPiece(value, parent);
    };
}
