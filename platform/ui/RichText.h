// RichText: lays out a label's text with its tags into runs of one style and colour and inline sprites,
// measured with the game's fonts; plain computation, no window needed.
//
// Tags understood (anything else, and any malformed tag, shows as written):
//   <color=#RRGGBB> <color=#RRGGBBAA> … </color>   colour of the text (the label's colour outside); also
//   the names black, blue, green, grey, orange, purple, red, white and yellow
//   <b> … </b>                                      bold
//   <size=N> <size=N%> … </size>                    size in canvas units, or relative to the current size
//   <sprite=N>                                      inline sprite N of the sprite table (0: the money icon),
//                                                   a square as high as the line
//   <br>                                            a line break (as is '\n')
//
// Coordinates are pixels in the text box: x right from its left edge, y DOWN from its top edge (text flows
// down). The label turns them into its local space.
#pragma once

#include "platform/engine/Math.h"
#include "platform/render/FontCache.h"
#include "platform/ui/Sprite.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class VerticalAlignment { Top, Middle, Bottom };
enum class TextWrap { Wrap, NoWrap };

struct RichTextStyle {
    FontStyle fontStyle = FontStyle::Regular;
    // Em size of the text in pixels.
    int pixelSize = 32;
    // Pixels per canvas unit, for <size=N>.
    float pixelsPerUnit = 1;
    // Colour of text outside colour tags.
    Color color = Color::White();
    // Distance between baselines as a multiple of the font's line height.
    float lineSpacing = 1;
    // With false, tags are plain text.
    bool richText = true;
};

struct RichTextBox {
    float width = 0;
    float height = 0;
    TextAlignment alignment = TextAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
    TextWrap wrap = TextWrap::Wrap;
};

// Text of one style, size and colour on one line.
struct TextRun {
    std::string text;
    FontStyle fontStyle = FontStyle::Regular;
    int pixelSize = 0;
    Color color = Color::White();
    // The colour came from a colour tag (otherwise it is the style's, and the label's own colour applies).
    bool tagged = false;
    float x = 0;
    float y = 0; // top of the run's texture: its baseline is `ascent` lower
    float width = 0;
    float height = 0;
    int line = 0;
};

struct SpritePlacement {
    int index = 0;
    float x = 0;
    float y = 0; // top edge
    float size = 0;
    int line = 0;
};

struct RichTextLayout {
    std::vector<TextRun> runs;
    std::vector<SpritePlacement> sprites;
    // The extent of the text, before alignment in the box.
    float width = 0;
    float height = 0;
    int lineCount = 0;
    // The text fits the box (always true in width for wrapped text whose words fit).
    bool fits = true;
};

class RichText {
public:
    static RichTextLayout Layout(std::string_view text, const RichTextStyle& style, const RichTextBox& box);

    // The sprites <sprite=N> draws; sprite 0 is the coin icon until replaced.
    static void SetSprite(int index, Sprite sprite);
    // An empty sprite for an index never set.
    static Sprite GetSprite(int index);
};

} // namespace engine
