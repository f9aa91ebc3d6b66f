// Keying the price on the terminal.
#include "game/level/AutoPlayCard.h"

#include "game/level/GameController.h"
#include "game/money/PosMachine.h"
#include "platform/engine/Tween.h"
#include "platform/render/Camera.h"

// Finds the screen position of one terminal key per call. It keeps no place in the price itself:
// RequiredInput names the key that is due, so each call follows what the terminal has taken so
// far.
std::optional<engine::Vector2> AutoPlayCard::NextTap(GameController& controller, const engine::Camera& camera,
                                                     const AutoPlayChoices& choices) {
    PosMachine* terminal = controller.posMachine.Get();
    if (!terminal || terminal->IsCompleted() || engine::tween::IsTweening(terminal->GetSceneObject()))
        return std::nullopt;
    int value = terminal->RequiredInput();
    if (choices.Is("card", "wrong") && !_wrongTapped) {
        // Set before the wrong key is chosen, so the next call goes back to the expected one. An
        // expected 7 gives 0 here, and an expected 0 gives 1.
        _wrongTapped = true;
        // Any digit but the one expected (confirm is wrong too while digits remain).
        value = value == PosMachineButton::ConfirmValue || value != 0 ? 0 : 1;
        if (value == terminal->RequiredInput())
            value = 1;
    }
    PosMachineButton* key = terminal->Button(value);
    if (!key)
        return std::nullopt;
    const engine::Vector3 p = camera.WorldToScreenPoint(key->GetTransform().Position());
    return engine::Vector2{p.x, p.y};
}
