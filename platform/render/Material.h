// Material: how a mesh's surface looks — base colour with alpha, emission, an optional texture, lighting and
// culling. A plain value: each renderer holds its own copy, so changing one never changes another.
#pragma once

#include "platform/engine/Math.h"
#include "platform/render/Texture.h"

namespace engine {

enum class Shading {
    Lit,   // base colour × (ambient + directional light), per vertex
    Unlit, // base colour as it is (labels, particles, screens)
};

enum class CullMode {
    Back, // faces turned away from the camera are not drawn
    None, // both sides drawn (thin cards, quads seen from behind)
};

struct Material {
    // Base colour; its alpha fades the whole surface (tween::Fade).
    Color color = Color::White();
    // Added to the lit colour (alpha ignored); black is no emission. A glowing display sets it.
    Color emission = Color::Black();
    // Multiplied by the shaded colour; null for a flat colour.
    TextureHandle texture;
    Shading shading = Shading::Lit;
    CullMode cull = CullMode::Back;

    friend bool operator==(const Material&, const Material&) = default;

    static Material Colored(Color color, Shading shading = Shading::Lit) {
        Material m;
        m.color = color;
        m.shading = shading;
        return m;
    }
    static Material Textured(TextureHandle texture, Color tint = Color::White(),
                             Shading shading = Shading::Lit) {
        Material m;
        m.color = tint;
        m.texture = std::move(texture);
        m.shading = shading;
        return m;
    }
};

} // namespace engine
