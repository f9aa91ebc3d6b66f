// Sprite: what an image shows — part of a texture, or one of the interface's built-in icons.
#pragma once

#include "platform/render/Rect.h"
#include "platform/render/Texture.h"

#include <utility>

namespace engine {

// Icons drawn by the engine itself (UiIcons.h), so the interface needs no image files. They are white
// (tint them with the image's colour) except the coin, the hand and the gem, which carry their own colours.
enum class UiIcon {
    None,
    Circle,
    Ring,
    RoundedRect,
    Star,
    Check,
    Cross,
    Arrow, // points right; turn it with the object's Z rotation
    Hand,  // points up, the fingertip at the top edge, 40% from the left: put the pivot there
    Coin,  // the money icon
    Key,
    Lock,
    Gear,
    SoundOn,
    SoundOff,
    Vibration,
    Gem,   // a faceted blue gem, the town's currency
    Video, // a play sign on a screen: "watch a video"
    Crown, // a three-pointed crown on a band
    House,
    Banknote, // a note with a round portrait window
    Floor,    // a tiled floor seen from above at a slant: a store's background
    Drawer,   // a cash register: the display on top, the body, the drawer below
};

struct Sprite {
    TextureHandle texture;
    // Texture coordinates of the part shown ((0, 0) top-left, (1, 1) bottom-right).
    Rect uv{0, 0, 1, 1};
    UiIcon icon = UiIcon::None;

    static Sprite FromTexture(TextureHandle texture, Rect uv = {0, 0, 1, 1}) {
        return {std::move(texture), uv, UiIcon::None};
    }
    static Sprite FromIcon(UiIcon icon) { return {nullptr, {0, 0, 1, 1}, icon}; }

    bool IsEmpty() const { return !texture && icon == UiIcon::None; }
    // Width over height of what is shown (icons are square).
    float Aspect() const {
        if (!texture)
            return 1.0f;
        float h = uv.height * static_cast<float>(texture->Height());
        return h > 0 ? uv.width * static_cast<float>(texture->Width()) / h : 1.0f;
    }
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

} // namespace engine
