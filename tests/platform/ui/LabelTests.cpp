// Labels: their own inline sprites before the shared table.
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

namespace {

using engine::Sprite;
using engine::UiIcon;

TEST(LabelTest, ALabelsOwnSpritesComeBeforeTheSharedTable) {
    engine::Label gem, plain;
    gem.sprites = {Sprite::FromIcon(UiIcon::Gem), Sprite{}};
    EXPECT_EQ(gem.InlineSprite(0).icon, UiIcon::Gem);
    EXPECT_EQ(plain.InlineSprite(0).icon, UiIcon::Coin) << "the shared table's money icon";
    // An empty entry and an index past the list fall back to the shared table.
    EXPECT_EQ(gem.InlineSprite(1), engine::RichText::GetSprite(1));
    EXPECT_EQ(gem.InlineSprite(7), engine::RichText::GetSprite(7));
    EXPECT_EQ(gem.InlineSprite(-1), engine::RichText::GetSprite(-1));
    gem.sprites[0] = Sprite::FromIcon(UiIcon::Video);
    EXPECT_EQ(gem.InlineSprite(0).icon, UiIcon::Video);
}

} // namespace
