// FruitsMechanicOfferView: the mini-game's offer card. It can only be accepted.
#pragma once

#include "game/ui/FadeInOutBehaviour.h"
#include "platform/ui/Button.h"

#include <functional>

class FruitsMechanicOfferView : public FadeInOutBehaviour {
public:
    // Scene-wired: the accept button.
    engine::Ref<engine::Button> acceptButton;

    void Open(std::function<void()> onResponded);
    // The accept button: the card fades out, then the answer is passed on (once).
    void Accept();

private:
    std::function<void()> _onResponded;
};
