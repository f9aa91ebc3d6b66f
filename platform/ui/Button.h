// Button: a pointer target that raises onClick when a press on it is released over it, and shrinks a
// little while it is held down.
//
// Put it on an object with an Image (or any raycast target in its branch): touches reach the button
// through its graphics. While not interactable it ignores presses but still catches them, so they do not
// fall through to the game behind, and its branch is drawn dimmed.
#pragma once

#include "platform/engine/Event.h"
#include "platform/ui/PointerTarget.h"

namespace engine {

class Button : public PointerTarget {
public:
    bool interactable = true;
    // The branch's scale while the button is held with the pointer over it.
    float pressedScale = 0.95f;
    // Multiplies the branch's colours while not interactable.
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.6f};
    // Raised on a release over the button that was pressed on it.
    Event<> onClick;

    bool IsInteractable() const override { return interactable; }
    void OnPointerDown(Vector2 screen) override;
    void OnPointerUp(Vector2 screen, bool inside) override;
    void OnPointerClick(Vector2 screen) override;
    float VisualScale() const override { return _visualScale; }
    Color Tint() const override { return interactable ? Color::White() : disabledTint; }

    // Held down by the pointer, which is over it.
    bool IsPressed() const;

protected:
    void Update() override;
    void OnDisable() override;

private:
    float _visualScale = 1;
};

} // namespace engine
