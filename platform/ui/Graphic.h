// Graphic: something an interface element draws (an image or a label), with a colour and whether it
// catches touches.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class UiPainter;
class UiRect;

// What the canvas hands a graphic to draw with: the element's rectangle and the alpha and tint of the
// canvas groups and buttons above it (the painter holds the element's matrix).
struct UiDrawState {
    UiRect* rect = nullptr;
    float alpha = 1;
    Color tint = Color::White();
};

class Graphic : public Component {
public:
    Color color = Color::White();
    // Catches touches over its rectangle (even where it is fully transparent: an invisible image makes a
    // tap area).
    bool raycastTarget = true;

    // The element's colour with the state's tint and alpha applied.
    Color FinalColor(const UiDrawState& state) const {
        return {color.r * state.tint.r, color.g * state.tint.g, color.b * state.tint.b,
                color.a * state.tint.a * state.alpha};
    }
    // Called by the canvas once per drawn frame, in drawing order.
    virtual void Draw(UiPainter& painter, const UiDrawState& state) = 0;
};

} // namespace engine
