// FontCache: the game's fonts (DejaVu Sans regular and bold) and text rasterised into textures, shared by
// the text meshes of the 3D view and the interface's labels.
//
// Sizes are em sizes in pixels (the height of the font's em square, like a CSS font-size); render text at
// the size it covers on screen for crisp glyphs. Rendered glyphs are WHITE with the coverage in alpha: give
// the colour as the vertex/material tint (DrawList::AddTexture's tint, Material::color), so a change of
// colour or a fade never renders again. Rendered texts are cached (least recently used go first).
//
// For rich text, lay out runs yourself: MeasureText each run (same style and size), place them by the
// advance widths on a common baseline (Metrics().ascent below the line's top), Render each run and tint it.
//
//     RasterizedText label = FontCache::Render("$12.50", FontStyle::Bold, 48);
//     overlay.AddTexture(label.texture, {x, y, float(label.width), float(label.height)}, gold);
//
// Needs no display. When a font file is missing, Render gives an empty result and logs one warning.
#pragma once

#include "platform/render/Texture.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class FontStyle { Regular, Bold };
enum class TextAlignment { Left, Center, Right };

struct FontMetrics {
    int ascent = 0;     // pixels above the baseline
    int descent = 0;    // pixels below it (positive)
    int lineHeight = 0; // distance between baselines of consecutive lines
};

struct TextSize {
    int width = 0;
    int height = 0;
};

struct RasterizedText {
    TextureHandle texture; // null for empty text or a missing font
    int width = 0;
    int height = 0;
    explicit operator bool() const { return texture != nullptr; }
};

class FontCache {
public:
    // Sizes are clamped to this range.
    static constexpr int kMinPixelSize = 4;
    static constexpr int kMaxPixelSize = 512;

    // Where DejaVuSans.ttf and DejaVuSans-Bold.ttf are; by default the assets' "fonts" folder.
    static void SetFontsDirectory(std::string directory);

    static FontMetrics Metrics(FontStyle style, int pixelSize);
    // One line's size (newlines are not taken apart); zero for empty text.
    static TextSize MeasureText(std::string_view utf8, FontStyle style, int pixelSize);
    // Lines are split at '\n' and aligned within the widest.
    static RasterizedText Render(std::string_view utf8, FontStyle style, int pixelSize,
                                 TextAlignment alignment = TextAlignment::Left);

    // Opens each font file once to see that text can be drawn with it: the file that cannot be read or is no
    // font, with why ("…/DejaVuSans.ttf: Couldn't open …"); nothing when both open.
    static std::optional<std::string> CheckFontFiles();

    // Closes the fonts and drops the cached texts (their textures live on while someone holds them).
    static void Clear();
    static std::size_t CachedTextCount();
};

} // namespace engine
