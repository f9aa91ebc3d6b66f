// FruitsMechanicLostView: the mini-game's lost card, with its one button that restarts the attempt.
#pragma once

#include "game/ui/FadeInOutBehaviour.h"
#include "platform/ui/Button.h"

#include <functional>

class FruitsMechanicLostView : public FadeInOutBehaviour {
public:
    // Scene-wired: the restart button.
    engine::Ref<engine::Button> restartButton;

    void Open(std::function<void()> onRestart);
    // The restart button: the card fades out, then the attempt restarts (once).
    void Restart();

private:
    std::function<void()> restartFruitMechanic;
};
