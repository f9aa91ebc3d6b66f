// Label: text in the game's font, laid out in its rectangle with the rich-text tags (RichText.h), drawn at
// the pixel size it covers on screen so it is sharp at any window size.
//
// The layout is kept and only redone when the text, a setting, the rectangle or the on-screen size changes;
// rendered runs come from the font cache, white, tinted at draw time, so colour changes and fades cost
// nothing. Labels do not catch touches unless raycastTarget is set (a label on a button lets the press reach
// the button's image below it).
#pragma once

#include "platform/render/FontCache.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"

#include <string>
#include <vector>

namespace engine {

enum class TextSizing {
    Fixed,   // fontSize
    AutoFit, // the largest size from fontSizeMin to fontSizeMax at which the text fits the rectangle
};

class Label : public Graphic {
public:
    Label() { raycastTarget = false; }

    std::string text;
    // Em size in canvas units.
    float fontSize = 36;
    FontStyle fontStyle = FontStyle::Regular;
    TextAlignment alignment = TextAlignment::Center;
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
    TextSizing sizing = TextSizing::Fixed;
    float fontSizeMin = 18;
    float fontSizeMax = 72;
    // Distance between baselines as a multiple of the font's line height.
    float lineSpacing = 1;
    TextWrap wrap = TextWrap::Wrap;
    bool richText = true;
    // The label's own inline sprites: <sprite=N> shows entry N when there is one that is not empty, else
    // sprite N of the shared table (RichText::SetSprite). Two labels can so show different icons for the
    // same tag, and a label can switch its icons without touching its text.
    std::vector<Sprite> sprites;

    // The sprite <sprite=index> shows in this label.
    Sprite InlineSprite(int index) const;

    void Draw(UiPainter& painter, const UiDrawState& state) override;

    // Lays the text out for `pixelsPerUnit` screen pixels per canvas unit (the canvas scale times the
    // element's scale) unless that layout is already current; Draw calls it with the on-screen value.
    const RichTextLayout& UpdateLayout(float pixelsPerUnit);
    // The last layout, in pixels of the text box.
    const RichTextLayout& Layout() const { return _layout; }
    // The size, in canvas units, the last layout used (the fitted one with AutoFit).
    float LaidOutFontSize() const { return _laidOutSize; }

private:
    struct LayoutKey {
        std::string text;
        float fontSize = 0, fontSizeMin = 0, fontSizeMax = 0, lineSpacing = 0;
        FontStyle fontStyle = FontStyle::Regular;
        TextAlignment alignment = TextAlignment::Center;
        VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
        TextSizing sizing = TextSizing::Fixed;
        TextWrap wrap = TextWrap::Wrap;
        bool richText = true;
        int boxWidth = -1, boxHeight = -1;
        float pixelsPerUnit = 0;
        friend bool operator==(const LayoutKey&, const LayoutKey&) = default;
    };

    LayoutKey _key;
    RichTextLayout _layout;
    float _laidOutSize = 0;
};

} // namespace engine
