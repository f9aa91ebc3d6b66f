// A key's tap and glow.
#include "game/money/PosMachineButton.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"

namespace {
// Passes a key's tap on through its event and plays a short green flash on the key's material.
// Awake saves the emission the material starts with, and Glow begins and ends at that saved
// colour.
const engine::Color kGlow = engine::Color::FromHex("#3DDC84");
} // namespace

void PosMachineButton::Awake() {
    _meshRenderer = GetComponent<engine::MeshRenderer>();
    if (_meshRenderer)
        _restEmission = _meshRenderer->material.emission;
}

void PosMachineButton::Press() {
    onPress(*this, value);
}

void PosMachineButton::Glow() {
    engine::MeshRenderer* renderer = _meshRenderer.Get();
    if (!renderer)
        return;
    // A second tap can arrive while the key is still flashing. Ending that flash and restoring the
    // rest colour first makes the new one start clean instead of fighting over the emission.
    engine::tween::Kill(*renderer);
    renderer->material.emission = _restEmission;
    const engine::Color rest = _restEmission;
    engine::Ref<engine::MeshRenderer> ref = renderer;
    auto set = [ref, rest](float t) {
        if (engine::MeshRenderer* r = ref.Get())
            r->material.emission = engine::Color::Lerp(rest, kGlow, t);
    };
    engine::tween::CreateSequence(*renderer)
        .Append(engine::tween::Float(*renderer, 0, 1, GlowHalfDuration, set))
        .Append(engine::tween::Float(*renderer, 1, 0, GlowHalfDuration, set))
        .AppendCallback([ref, rest] {
            if (engine::MeshRenderer* r = ref.Get())
                r->material.emission = rest;
        });
}
