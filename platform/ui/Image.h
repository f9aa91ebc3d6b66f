// Image: a rectangle of flat colour (with rounded corners if asked), a texture or a built-in icon, tinted by
// its colour, optionally filled only in part (progress bars and rings).
#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace engine {

enum class FillMethod {
    None,
    Horizontal,
    Vertical,
    Radial360, // a full turn about the centre
};

// Where the fill starts: Left/Right for horizontal fills, Bottom/Top for vertical ones, and for radial fills
// the edge whose middle the sweep starts from.
enum class FillOrigin { Left, Right, Bottom, Top };

enum class FillDirection { Clockwise, CounterClockwise };

class Image : public Graphic {
public:
    // Empty: the image is its colour.
    Sprite sprite;
    // Rounds the corners of a flat-colour image, in canvas units (at most half the shorter side).
    float cornerRadius = 0;

    FillMethod fillMethod = FillMethod::None;
    FillOrigin fillOrigin = FillOrigin::Left;
    FillDirection fillDirection = FillDirection::Clockwise;
    // 0–1 of the image shown by the fill (1 without a fill method).
    float fillAmount = 1;

    // Fits a sprite inside the rectangle at its own aspect, centred, instead of stretching it.
    bool preserveAspect = false;

    void Draw(UiPainter& painter, const UiDrawState& state) override;

    // The part of `rect` the picture covers (the fitted rectangle with preserveAspect).
    Rect DrawnRect(const Rect& rect) const;
};

} // namespace engine
