// TextMesh: a line (or lines) of text standing in the 3D scene — price tags, the drawer's display, slot
// labels, banknote values. A quad in the object's XY plane facing −Z (towards a camera looking along +Z),
// upright.
//
// The text is rasterised at the size it covers on screen, so it stays crisp as the camera turns and zooms,
// and again only when the text, style or that size changes noticeably; the colour is a tint (fades and
// colour tweens never rasterise).
#pragma once

#include "platform/engine/Math.h"
#include "platform/render/FontCache.h"
#include "platform/render/Renderable.h"

#include <string>

namespace engine {

// Which point of the text sits at the object's position.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class TextMesh : public Renderable {
public:
    std::string text;
    Color color = Color::White();
    FontStyle fontStyle = FontStyle::Regular;
    // World height of one em, before the object's scale.
    float characterSize = 0.1f;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment alignment = TextAlignment::Center;

    void Paint(ScenePainter& painter) override;

    // Rasterises now at `pixelSize` (ems in pixels) unless that is already the current texture; the
    // renderer calls it with the on-screen size.
    const RasterizedText& Rasterize(int pixelSize);
    // The texture of the last paint; empty before the first one and for empty text.
    const RasterizedText& Rasterized() const { return _rasterized; }
    int PixelSize() const { return _pixelSize; }
    // Width and height of the quad in local units, from the last rasterised texture.
    Vector2 LocalSize() const;

private:
    RasterizedText _rasterized;
    std::string _renderedText;
    FontStyle _renderedStyle = FontStyle::Regular;
    TextAlignment _renderedAlignment = TextAlignment::Center;
    int _pixelSize = 0;
};

} // namespace engine
