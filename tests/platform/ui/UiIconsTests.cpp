// The built-in icons: each draws a shape of its own, and textures are shared within a size bucket.
#include "platform/ui/UiIcons.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

using engine::UiIcon;
using engine::UiIcons;

TEST(UiIconsTest, EveryIconCoversPartOfItsSquareAndDiffersFromTheOthers) {
    const UiIcon icons[] = {
        UiIcon::Circle,  UiIcon::Ring,     UiIcon::RoundedRect, UiIcon::Star,  UiIcon::Check, UiIcon::Cross,
        UiIcon::Arrow,   UiIcon::Hand,     UiIcon::Coin,        UiIcon::Key,   UiIcon::Lock,  UiIcon::Gear,
        UiIcon::SoundOn, UiIcon::SoundOff, UiIcon::Vibration,   UiIcon::Gem,   UiIcon::Video, UiIcon::Crown,
        UiIcon::House,   UiIcon::Banknote, UiIcon::Floor,       UiIcon::Drawer};
    // Holds each icon's whole pixel buffer. An insert that reports false means an earlier icon
    // drew exactly the same bytes.
    std::set<std::vector<std::uint8_t>> seen;
    for (UiIcon icon : icons) {
        SCOPED_TRACE(static_cast<int>(icon));
        std::vector<std::uint8_t> rgba;
        UiIcons::Rasterize(icon, 48, rgba);
        ASSERT_EQ(rgba.size(), 48u * 48u * 4u);
        int opaque = 0, clear = 0, partial = 0;
        // Starts at byte 3 and steps by 4, so only alpha is counted and the icon's colour plays no
        // part.
        for (std::size_t i = 3; i < rgba.size(); i += 4)
            (rgba[i] == 255 ? opaque : rgba[i] == 0 ? clear : partial)++;
        // 48 * 48 / 20 is 115 in whole numbers, so more than about a twentieth of the square must
        // be solid.
        EXPECT_GT(opaque, 48 * 48 / 20) << "a visible shape";
        EXPECT_GT(clear, 20) << "not a filled square";
        EXPECT_GT(partial, 0) << "soft edges";
        EXPECT_TRUE(seen.insert(rgba).second) << "an icon of its own";
    }
}

TEST(UiIconsTest, TexturesAreSharedWithinABucketAndGrowWithTheScreen) {
    // Starts from an empty cache, so textures left by other tests play no part.
    UiIcons::Clear();
    auto a = UiIcons::Texture(UiIcon::Star, 100);
    EXPECT_EQ(UiIcons::Texture(UiIcon::Star, UiIcons::BucketSize(100)), a);
    EXPECT_GE(a->Width(), 100);
    // Sizes are rounded up to a bucket, never down, and by less than 13 percent here: a request
    // for 100 gives 100 to 112 pixels.
    EXPECT_LT(a->Width(), 113);
    auto small = UiIcons::Texture(UiIcon::Star, 50);
    EXPECT_NE(small, a);
    EXPECT_LT(small->Width(), a->Width());
    EXPECT_EQ(UiIcons::Texture(UiIcon::None, 50), nullptr);
    // Requests beyond the largest size are capped to it.
    EXPECT_EQ(UiIcons::BucketSize(100000), UiIcons::kMaxPixelSize);
}

} // namespace
