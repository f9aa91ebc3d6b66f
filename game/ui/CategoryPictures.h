// CategoryPictures: the product categories' pictures, drawn in code (a ball for toys, a bottle for spirits,
// a guitar for instruments…) for the unlock panel and the category progress bar. Each is drawn once per
// run into a texture, when first shown, and kept.
#pragma once

#include "game/config/ItemCategory.h"
#include "platform/ui/Sprite.h"

#include <cstdint>
#include <vector>

class CategoryPictures {
public:
    static constexpr int PixelSize = 256;

    // The picture in its colours.
    static engine::Sprite Picture(ItemCategory category);
    // The same shape in one flat grey, the empty part of a progress bar.
    static engine::Sprite Silhouette(ItemCategory category);
    // Draws the picture into size × size RGBA pixels (rows from the top), without caching.
    static void Rasterize(ItemCategory category, bool silhouette, int size, std::vector<std::uint8_t>& rgba);
};
