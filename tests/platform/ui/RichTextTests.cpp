// Rich-text layout: tags to runs and sprites, measured with the real fonts, wrapped and aligned in a box.
#include "platform/render/FontCache.h"
#include "platform/ui/RichText.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::FontCache;
using engine::FontStyle;
using engine::RichText;
using engine::RichTextBox;
using engine::RichTextLayout;
using engine::RichTextStyle;
using engine::TextAlignment;

// Even on purpose: the 50% size tag below must land on exactly 20 pixels.
constexpr int kSize = 40;

// Expected positions are measured from the font at run time instead of being written as numbers,
// so they hold whatever the font's widths are. The default size has to match the one Lay uses, or
// every x compared with it is off.
float Width(const std::string& text, FontStyle style = FontStyle::Regular, int size = kSize) {
    return static_cast<float>(FontCache::MeasureText(text, style, size).width);
}

// The default box is 2000 by 2000, far wider than the short strings laid out here, so nothing
// wraps unless a test passes a narrower box.
RichTextLayout Lay(const std::string& text, RichTextBox box = {2000, 2000}, RichTextStyle style = {}) {
    // A size of 32 is read as "not set" and becomes kSize, while any other size is kept. A test
    // therefore cannot lay text out at 32 pixels through this helper.
    style.pixelSize = style.pixelSize == 32 ? kSize : style.pixelSize;
    return RichText::Layout(text, style, box);
}

// Texts come out in the order of the layout's runs. Sprites are not among them, so tests look at
// those separately.
std::vector<std::string> Texts(const RichTextLayout& layout) {
    std::vector<std::string> texts;
    for (const auto& run : layout.runs)
        texts.push_back(run.text);
    return texts;
}

class RichTextTest : public ::testing::Test {
protected:
    // A line height of 0 is taken to mean the font did not load. Skipping here also keeps the test
    // body from running, where every measured width would be meaningless.
    void SetUp() override {
        if (FontCache::Metrics(FontStyle::Regular, kSize).lineHeight == 0)
            GTEST_SKIP() << "the game's font is not available";
    }
};

TEST_F(RichTextTest, ColourTagsSplitRunsThatAdvanceAlongOneBaseline) {
    RichTextLayout layout = Lay("Total <color=#F7B500>$12.50</color> now <color=#00FF0080>ok</color>");
    // Blanks stay with the run they were written in, so "Total " and " now " carry theirs into the
    // widths added up below. The assertion stops the test before r[3] is read from a shorter list.
    ASSERT_EQ(Texts(layout), (std::vector<std::string>{"Total ", "$12.50", " now ", "ok"}));
    const auto& r = layout.runs;
    EXPECT_FALSE(r[0].tagged);
    EXPECT_TRUE(r[1].tagged);
    EXPECT_EQ(r[1].color, Color::FromHex("#F7B500"));
    EXPECT_FALSE(r[2].tagged) << "the closing tag goes back to the label's colour";
    // The last two hex digits are the alpha: 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(r[3].color.a, 128 / 255.0f, 1e-3f);
    EXPECT_FLOAT_EQ(r[0].x, 0);
    EXPECT_FLOAT_EQ(r[1].x, Width("Total "));
    EXPECT_FLOAT_EQ(r[2].x, r[1].x + Width("$12.50"));
    EXPECT_FLOAT_EQ(r[3].x, r[2].x + Width(" now "));
    for (const auto& run : r) {
        EXPECT_EQ(run.line, 0);
        EXPECT_FLOAT_EQ(run.y, 0);
    }
    EXPECT_EQ(layout.lineCount, 1);
    // The width is where the last run ends, not the 2000 of the box.
    EXPECT_FLOAT_EQ(layout.width, r[3].x + Width("ok"));
}

TEST_F(RichTextTest, ColourTagsTakeTheUsualNames) {
    // The third tag quotes its value; the quotes must not become part of the name.
    RichTextLayout layout = Lay("<color=white>a</color><color=red>b</color><color=\"black\">c</color>");
    ASSERT_EQ(Texts(layout), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(layout.runs[0].color, Color::White());
    EXPECT_EQ(layout.runs[1].color, Color::FromHex("#FF0000"));
    EXPECT_EQ(layout.runs[2].color, Color::FromHex("#000000"));
}

TEST_F(RichTextTest, SpriteIsASquareAsHighAsTheLineAndPushesTheTextOn) {
    RichTextLayout layout = Lay("<sprite=0>    X3");
    const auto metrics = FontCache::Metrics(FontStyle::Regular, kSize);
    ASSERT_EQ(layout.sprites.size(), 1u);
    const auto& sprite = layout.sprites[0];
    EXPECT_EQ(sprite.index, 0);
    EXPECT_FLOAT_EQ(sprite.x, 0);
    EXPECT_FLOAT_EQ(sprite.size, static_cast<float>(metrics.lineHeight));
    // Centred on the letters' box.
    EXPECT_NEAR(sprite.y + sprite.size / 2, (metrics.ascent + metrics.descent) / 2.0f, 0.5f);
    ASSERT_EQ(Texts(layout), std::vector<std::string>{"    X3"}) << "the blanks after the sprite are kept";
    // The sprite advances the line by exactly its own size, with no gap added. The four blanks
    // belong to the run, so the run starts right at the sprite's edge and only the X3 appears
    // further on.
    EXPECT_FLOAT_EQ(layout.runs[0].x, sprite.size);

    // Sprites follow text just as well, and the money icon is sprite 0.
    RichTextLayout after = Lay("Pay <sprite=0>");
    ASSERT_EQ(after.sprites.size(), 1u);
    EXPECT_FLOAT_EQ(after.sprites[0].x, Width("Pay "));
    EXPECT_EQ(RichText::GetSprite(0).icon, engine::UiIcon::Coin);
}

TEST_F(RichTextTest, UnknownAndMalformedTagsShowAsWritten) {
    // Among the cases are an unknown tag with its closing tag, an unknown colour name, hex colours
    // with too few or impossible digits, a sprite index that is no number, a bare less-than sign
    // and an empty size. Each must survive whole, as a single run with no text lost.
    const char* texts[] = {
        "a <foo>b</foo>", "<color=reddish>c", "<color=#12>x",     "<sprite=x>",
        "1 < 2",          "<size=>s",         "<color=#GGHHII>z",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        RichTextLayout layout = Lay(text);
        ASSERT_EQ(layout.runs.size(), 1u);
        EXPECT_EQ(layout.runs[0].text, text);
        EXPECT_TRUE(layout.sprites.empty());
    }
    RichTextStyle plain;
    // With rich text switched off, even a well-formed tag is plain text.
    plain.richText = false;
    EXPECT_EQ(Texts(Lay("<b>x</b>", {2000, 2000}, plain)), std::vector<std::string>{"<b>x</b>"});
}

TEST_F(RichTextTest, BoldAndSizeRunsShareTheBaseline) {
    RichTextLayout layout = Lay("<b>Big</b> <size=50%>small</size> <size=30>units</size>");
    // The blanks between the tags take their room but draw nothing.
    ASSERT_EQ(Texts(layout), (std::vector<std::string>{"Big", "small", "units"}));
    // The bold tag closes before the blank, so the word is measured in bold and the blank in
    // regular.
    EXPECT_FLOAT_EQ(layout.runs[1].x, Width("Big", FontStyle::Bold) + Width(" "));
    const auto& big = layout.runs.front();
    EXPECT_EQ(big.fontStyle, FontStyle::Bold);
    const engine::TextRun* small = &layout.runs[1];
    EXPECT_EQ(small->pixelSize, kSize / 2);
    EXPECT_EQ(small->fontStyle, FontStyle::Regular);
    // A run's y is its top, so adding the ascent of its own font and size gives the baseline. The
    // 20-pixel run has to start lower than the 40-pixel one for the two sums to agree.
    float bigBaseline = big.y + FontCache::Metrics(FontStyle::Bold, kSize).ascent;
    float smallBaseline = small->y + FontCache::Metrics(FontStyle::Regular, kSize / 2).ascent;
    EXPECT_FLOAT_EQ(bigBaseline, smallBaseline);
    EXPECT_EQ(layout.runs.back().pixelSize, 30) << "<size=N> is in canvas units (one pixel per unit here)";
}

TEST_F(RichTextTest, WrapsAtSpacesAndAlignsEachLine) {
    // Four pixels of slack let "one two" fit despite rounding, yet leave no room for another blank
    // and "three".
    const float box = Width("one two") + 4;
    struct Case {
        TextAlignment alignment;
        // Gives the expected x of a line from the box width and the line's own width. A plain
        // function pointer is enough because the lambdas capture nothing.
        float (*offset)(float box, float line);
    };
    const Case cases[] = {
        {TextAlignment::Left, [](float, float) { return 0.0f; }},
        {TextAlignment::Center, [](float b, float l) { return (b - l) / 2; }},
        {TextAlignment::Right, [](float b, float l) { return b - l; }},
    };
    for (const Case& c : cases) {
        RichTextLayout layout = Lay("one two three", {box, 500, c.alignment});
        ASSERT_EQ(layout.lineCount, 2);
        // The blank at the break belongs to neither run. If it stayed on the first line, the
        // centred and right-aligned offsets would be computed from a wider line and shift left.
        ASSERT_EQ(Texts(layout), (std::vector<std::string>{"one two", "three"}));
        EXPECT_FLOAT_EQ(layout.runs[0].x, c.offset(box, Width("one two")));
        EXPECT_FLOAT_EQ(layout.runs[1].x, c.offset(box, Width("three")));
        EXPECT_EQ(layout.runs[1].line, 1);
        // In a layout y grows downwards, so the second line has the larger y, by one line height.
        EXPECT_FLOAT_EQ(layout.runs[1].y - layout.runs[0].y,
                        static_cast<float>(FontCache::Metrics(FontStyle::Regular, kSize).lineHeight));
        EXPECT_TRUE(layout.fits);
    }
    RichTextLayout unwrapped =
        Lay("one two three",
            {box, 500, TextAlignment::Left, engine::VerticalAlignment::Top, engine::TextWrap::NoWrap});
    // Without wrapping the text stays on one line that is wider than the box, and the layout
    // reports that through fits.
    EXPECT_EQ(unwrapped.lineCount, 1);
    EXPECT_FALSE(unwrapped.fits);
}

TEST_F(RichTextTest, LineBreaksWordsLongerThanTheBoxAndVerticalAlignment) {
    RichTextLayout breaks = Lay("a\nb<br>c");
    EXPECT_EQ(breaks.lineCount, 3);
    EXPECT_EQ(Texts(breaks), (std::vector<std::string>{"a", "b", "c"}));

    // Room for three letters but not a fourth, so the eight break as 3, 3 and 2, which makes the
    // three lines expected.
    const float box = Width("WWW") + 1;
    RichTextLayout longWord = Lay("WWWWWWWW", {box, 1000});
    EXPECT_EQ(longWord.lineCount, 3);
    for (const auto& run : longWord.runs)
        EXPECT_LE(run.width, box);

    RichTextLayout middle = Lay("x", {200, 300, TextAlignment::Left, engine::VerticalAlignment::Middle});
    // The space left over is split evenly above and below the text, so the first line starts at
    // half of it.
    EXPECT_FLOAT_EQ(middle.runs[0].y, (300 - middle.height) / 2);
    RichTextLayout bottom = Lay("x", {200, 300, TextAlignment::Left, engine::VerticalAlignment::Bottom});
    EXPECT_FLOAT_EQ(bottom.runs[0].y + bottom.height, 300);
}

} // namespace
