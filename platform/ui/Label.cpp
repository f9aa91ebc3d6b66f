// Labels: a cached rich-text layout in screen pixels, drawn run by run from the font cache.
#include "platform/ui/Label.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/UiIcons.h"
#include "platform/ui/UiPainter.h"
#include "platform/ui/UiRect.h"

#include <cmath>
#include <optional>

namespace engine {

namespace {
int ToPixels(float units, float pixelsPerUnit) {
    return static_cast<int>(std::lround(units * pixelsPerUnit));
}
} // namespace

const RichTextLayout& Label::UpdateLayout(float pixelsPerUnit) {
    UiRect* rect = GetComponent<UiRect>();
    Vector2 size = rect ? rect->Size() : Vector2{};
    LayoutKey key{text,
                  fontSize,
                  fontSizeMin,
                  fontSizeMax,
                  lineSpacing,
                  fontStyle,
                  alignment,
                  verticalAlignment,
                  sizing,
                  wrap,
                  richText,
                  ToPixels(size.x, pixelsPerUnit),
                  ToPixels(size.y, pixelsPerUnit),
                  pixelsPerUnit};
    if (key == _key)
        return _layout;
    _key = key;

    RichTextStyle style;
    style.fontStyle = fontStyle;
    style.pixelsPerUnit = pixelsPerUnit;
    style.lineSpacing = lineSpacing;
    style.richText = richText;
    RichTextBox box{static_cast<float>(key.boxWidth), static_cast<float>(key.boxHeight), alignment,
                    verticalAlignment, rect ? wrap : TextWrap::NoWrap};
    auto layoutAt = [&](int pixels) {
        style.pixelSize = std::max(pixels, FontCache::kMinPixelSize);
        return RichText::Layout(text, style, box);
    };

    int chosen = ToPixels(fontSize, pixelsPerUnit);
    // The layout at `chosen`, when the search below made it.
    std::optional<RichTextLayout> made;
    if (sizing == TextSizing::AutoFit) {
        int lo = std::max(ToPixels(fontSizeMin, pixelsPerUnit), FontCache::kMinPixelSize);
        int hi = std::max(ToPixels(fontSizeMax, pixelsPerUnit), lo);
        // The largest size that fits; the smallest when none does. Most texts fit at the largest, which is
        // tried first: every size tried measures the words again (and loads their glyphs at that size).
        chosen = lo;
        if (RichTextLayout largest = layoutAt(hi); largest.fits) {
            chosen = hi;
            made = std::move(largest);
            lo = hi + 1;
        } else {
            --hi;
        }
        while (lo <= hi) {
            int mid = lo + (hi - lo) / 2;
            if (RichTextLayout at = layoutAt(mid); at.fits) {
                chosen = mid;
                made = std::move(at);
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    _layout = made ? std::move(*made) : layoutAt(chosen);
    _laidOutSize = pixelsPerUnit > 0
                       ? static_cast<float>(std::max(chosen, FontCache::kMinPixelSize)) / pixelsPerUnit
                       : fontSize;
    return _layout;
}

Sprite Label::InlineSprite(int index) const {
    if (index >= 0 && static_cast<std::size_t>(index) < sprites.size() &&
        !sprites[static_cast<std::size_t>(index)].IsEmpty())
        return sprites[static_cast<std::size_t>(index)];
    return RichText::GetSprite(index);
}

void Label::Draw(UiPainter& painter, const UiDrawState& state) {
    const float ppu = painter.PixelsPerUnit();
    if (text.empty() || ppu <= 1e-4f || !state.rect)
        return;
    const Color base = FinalColor(state);
    if (base.a <= 0)
        return;
    const RichTextLayout& layout = UpdateLayout(ppu);
    const Rect r = state.rect->LocalRect();
    // The text box's top-left corner in local units; layout pixels go right and down from it.
    auto place = [&](float x, float y, float width, float height) {
        return Rect{r.x + x / ppu, r.YMax() - (y + height) / ppu, width / ppu, height / ppu};
    };
    for (const TextRun& run : layout.runs) {
        RasterizedText rendered = FontCache::Render(run.text, run.fontStyle, run.pixelSize);
        if (!rendered)
            continue;
        Color c = base;
        if (run.tagged)
            c = {run.color.r * state.tint.r, run.color.g * state.tint.g, run.color.b * state.tint.b,
                 run.color.a * base.a};
        painter.AddQuad(
            place(run.x, run.y, static_cast<float>(rendered.width), static_cast<float>(rendered.height)), c,
            rendered.texture);
    }
    // Sprites keep their own colours; only the label's alpha (and the groups') reaches them.
    const Color spriteColor{state.tint.r, state.tint.g, state.tint.b, base.a};
    for (const SpritePlacement& placement : layout.sprites) {
        Sprite sprite = InlineSprite(placement.index);
        Rect dest = place(placement.x, placement.y, placement.size, placement.size);
        if (sprite.texture)
            painter.AddQuad(dest, spriteColor, sprite.texture, sprite.uv);
        else if (sprite.icon != UiIcon::None)
            painter.AddQuad(dest, spriteColor,
                            UiIcons::Texture(sprite.icon, static_cast<int>(std::ceil(placement.size))));
    }
}

} // namespace engine
