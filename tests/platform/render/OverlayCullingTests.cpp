// What of the overlay an opaque quad drawn after it paints over: hidden only where nothing of it could show.
#include "platform/render/OverlayCulling.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::DrawList;
using engine::OverlayCulling;
using engine::Rect;

constexpr int kWidth = 1080, kHeight = 1920;
const Color kCream = Color::FromRgb(255, 227, 163);

// Textures of one pixel, for textured commands: draws with different ones stay apart.
engine::TextureHandle Pixel(int which = 0) {
    static engine::TextureHandle textures[2] = {
        engine::Texture::Create(1, 1, std::vector<std::uint8_t>{255, 255, 255, 255}),
        engine::Texture::Create(1, 1, std::vector<std::uint8_t>{0, 0, 0, 255})};
    return textures[which];
}

// The indices drawn of command `command`.
std::vector<std::uint32_t> Drawn(const DrawList& list, const OverlayCulling& culling, std::size_t command) {
    const OverlayCulling::Range& r = culling.Ranges()[command];
    const std::vector<std::uint32_t>& from = r.ownIndices ? list.Indices() : culling.Indices();
    return {from.begin() + r.offset, from.begin() + r.offset + r.count};
}

TEST(OverlayCullingTest, WhatAnOpaqueQuadDrawnLaterCoversEntirelyIsNotDrawn) {
    // The first draw (a strip wider than the screen, clipped by it), then the covering quad last.
    struct Case {
        std::string name;
        Rect under;
        bool textured;
        Color cover;
        Rect coverRect;
        bool clipCover;
        bool hidden;
    };
    const Rect banner{0, 0, 1080, 200};
    const std::vector<Case> cases = {
        {"strip wider than the screen under a banner as wide as the screen",
         {-420, 0, 1920, 200},
         false,
         kCream,
         banner,
         false,
         true},
        {"textured icon inside the banner", {100, 50, 96, 96}, true, kCream, banner, false, true},
        {"strip reaching above the banner", {0, 0, 1080, 201}, false, kCream, banner, false, false},
        {"banner not quite opaque",
         {0, 0, 1080, 200},
         false,
         Color{1, 0.9f, 0.6f, 0.99f},
         banner,
         false,
         false},
        {"banner clipped to its lower half", {0, 0, 1080, 200}, false, kCream, banner, true, false},
        {"strip inside the clipped banner's half", {0, 0, 1080, 100}, false, kCream, banner, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        if (c.textured)
            list.AddTexture(Pixel(), c.under);
        else
            list.AddRect(c.under, Color::White());
        // Something in between keeps the two in separate commands.
        list.AddTexture(Pixel(1), {2000, 2000, 10, 10});
        if (c.clipCover)
            list.PushClip({0, 0, 1080, 100});
        list.AddRect(c.coverRect, c.cover);
        if (c.clipCover)
            list.PopClip();
        OverlayCulling culling;
        culling.Find(list, kWidth, kHeight);
        ASSERT_EQ(culling.Ranges().size(), list.Commands().size());
        EXPECT_EQ(culling.Ranges().front().count == 0, c.hidden);
        // The cover itself is always drawn whole.
        EXPECT_EQ(Drawn(list, culling, list.Commands().size() - 1).size(), 6u);
    }
}

TEST(OverlayCullingTest, WithinOneCommandOnlyTrianglesBeforeTheQuadAreCulled) {
    DrawList list;
    list.AddRect({0, 0, 1920, 200}, Color::White());         // hidden by the banner after it
    list.AddRect({0, 0, 1080, 200}, kCream);                 // the banner
    list.AddRect({10, 10, 50, 50}, Color::FromRgb(0, 0, 0)); // over the banner: drawn
    list.AddRect({0, 0, 1080, 200}, Color{1, 1, 1, 0.5f});   // see-through: hides nothing
    ASSERT_EQ(list.Commands().size(), 1u);
    OverlayCulling culling;
    culling.Find(list, kWidth, kHeight);
    const std::vector<std::uint32_t> drawn = Drawn(list, culling, 0);
    const std::vector<std::uint32_t> expected(list.Indices().begin() + 6, list.Indices().end());
    EXPECT_EQ(drawn, expected);
}

TEST(OverlayCullingTest, OnlyTwoTrianglesSplitAlongADiagonalMakeACover) {
    const Color white = Color::White();
    auto vertex = [&](float x, float y) {
        return engine::DrawVertex{{x, y}, engine::Rgba8::From(white), {}};
    };
    const std::vector<engine::DrawVertex> corners = {vertex(0, 0), vertex(100, 0), vertex(100, 100),
                                                     vertex(0, 100)};
    struct Case {
        std::string name;
        std::vector<std::uint32_t> indices;
        bool cover;
    };
    const std::vector<Case> cases = {
        {"split along a diagonal", {0, 1, 2, 0, 2, 3}, true},
        {"the other diagonal", {1, 2, 3, 1, 3, 0}, true},
        // Sharing a side, the two leave a wedge of the square uncovered.
        {"sharing a side", {0, 1, 2, 0, 1, 3}, false},
        {"the same triangle twice", {0, 1, 2, 0, 1, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        list.AddRect({20, 20, 10, 10}, Color::Red());
        list.AddTexture(Pixel(), {2000, 2000, 10, 10});
        list.AddTriangles(corners, c.indices);
        OverlayCulling culling;
        culling.Find(list, kWidth, kHeight);
        EXPECT_EQ(culling.Ranges().front().count == 0, c.cover);
    }
}

} // namespace
