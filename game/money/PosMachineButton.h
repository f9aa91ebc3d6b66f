// One key of the card terminal: a digit 0 to 9, or the confirm key (value 100). Tapped through the level's
// touch input, it tells the terminal; a correct key glows green for a moment.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/render/MeshRenderer.h"

class PosMachineButton : public engine::Component {
public:
    static constexpr int ConfirmValue = 100;
    static constexpr float GlowHalfDuration = 0.15f;

    engine::Event<PosMachineButton&, int> onPress;
    // Set in the scene: 0–9, or ConfirmValue.
    int value = 0;

    // The key was tapped.
    void Press();
    // Its emission goes to green and back, then returns to what it was.
    void Glow();

protected:
    void Awake() override;

private:
    engine::Ref<engine::MeshRenderer> _meshRenderer;
    engine::Color _restEmission = engine::Color::Black();
};
