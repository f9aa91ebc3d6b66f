// UiIcons: the built-in icons and rounded corners, drawn into RGBA textures at the size they cover on screen
// and cached, so they stay sharp at any window size.
//
// Sizes are bucketed (steps of about 12%), so a pulsing icon reuses a few textures instead of drawing a new
// one every frame; the image draws the bucket's texture scaled to its exact size.
#pragma once

#include "platform/render/Texture.h"
#include "platform/ui/Sprite.h"

#include <cstdint>
#include <vector>

namespace engine {

class UiIcons {
public:
    static constexpr int kMinPixelSize = 8;
    static constexpr int kMaxPixelSize = 1024;

    // The smallest cached size at least `pixelSize` (clamped to the range above).
    static int BucketSize(int pixelSize);
    // A square texture of the icon at BucketSize(pixelSize); null for UiIcon::None.
    static TextureHandle Texture(UiIcon icon, int pixelSize);
    // A (2r + 2)-pixel square with corners rounded by r pixels: a nine-slice source for rounded rectangles.
    static TextureHandle RoundedCorners(int radiusPixels);

    // Draws the icon into size × size RGBA pixels (rows from the top), without caching.
    static void Rasterize(UiIcon icon, int size, std::vector<std::uint8_t>& rgba);

    static void Clear();
    static std::size_t CachedCount();
};

} // namespace engine
